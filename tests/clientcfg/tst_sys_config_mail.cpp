// The e-mail page: what a test mail needs before it goes, that it goes with the values on the
// page to each filled recipient on its own, that it stores nothing, and which characters the
// address edits take.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sys_config_mail.h"

#include "custom_check.h"
#include "custom_edit.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using cfgtest::ButtonWithText;
using cfgtest::Store;
using cfgtest::Stored;

namespace {

// Looks up a CustomEdit by its object name with Qt's findChild, which yields null when no child
// has that name; callers use the result at once, so each name passed must match an edit on the
// page.
CustomEdit* Edit(QWidget* pPage, const char* pszName)
{
    return pPage->findChild<CustomEdit*>(QLatin1String(pszName));
}

// The letters in the data folder's mail/, oldest first.
QStringList Letters(const testsupport::TestSite& site)
{
    // The tests count the files written here to tell how many letters the service sent, so a
    // refused send shows up as a missing file.
    QDir dir(site.folder() + QStringLiteral("mail"));
    QStringList lst;
    // Only regular *.eml files are read, in name order; a folder that does not exist yet gives an
    // empty list, so the count is 0 before any mail has gone.
    for (const QString& strName : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(strName));
        // A letter that cannot be opened is left out, which lowers the count rather than stopping
        // the test.
        if (file.open(QIODevice::ReadOnly))
            lst << QString::fromUtf8(file.readAll());
    }
    return lst;
}

// Sets all seven edits every time, so no value loaded from a stored record is left behind.
void Fill(QWidget* pPage, const QString& strServer, const QString& strUser, const QString& strPassword,
          const QStringList& lstReceivers)
{
    Edit(pPage, "SMTPSvr")->setText(strServer);
    Edit(pPage, "Username")->setText(strUser);
    Edit(pPage, "Password")->setText(strPassword);
    // The sender is fixed; the letter checks look for this exact address in the From header.
    Edit(pPage, "Sender")->setText(QStringLiteral("cctv@example.com"));
    // QStringList::value returns an empty string past the list's end, so a one-entry list leaves
    // Receiver2 and Receiver3 blank. A list whose first entry is an empty QString leaves Receiver1
    // blank instead.
    Edit(pPage, "Receiver1")->setText(lstReceivers.value(0));
    Edit(pPage, "Receiver2")->setText(lstReceivers.value(1));
    Edit(pPage, "Receiver3")->setText(lstReceivers.value(2));
}

} // namespace

class TestSysConfigMail : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs this after every test row. It drops any dialog handler a row did not use and clears
    // faults injected with FailNext, so neither carries into the next row.
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }

    // The rows fill the fields one more at a time, so each expected message names the first field
    // still empty: server, then user, then password, then recipient. The last row turns
    // authentication off with user and password empty and still only asks for the recipient, so
    // the log-in fields are skipped then.
    void checkInputOrder_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("auth");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("message");
        QTest::newRow("no server first") << "" << true << "" << "" << "" << "Please enter the SMTP server address.";
        QTest::newRow("then the user") << "smtp.example.com" << true << "" << "" << ""
                                       << "Please enter the username.";
        QTest::newRow("then the password") << "smtp.example.com" << true << "ops" << "" << ""
                                           << "Please enter the password.";
        QTest::newRow("then a recipient") << "smtp.example.com" << true << "ops" << "pw" << ""
                                          << "Please enter the recipient's address.";
        QTest::newRow("log-in not needed without authentication")
            << "smtp.example.com" << false << "" << "" << "" << "Please enter the recipient's address.";
    }

    void checkInputOrder()
    {
        QFETCH(QString, server);
        QFETCH(bool, auth);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, receiver);
        QFETCH(QString, message);
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigMail page(nullptr);
        page.show();
        Fill(&page, server, user, password, {receiver});
        // The box starts checked, as the rows with auth true show through the Username check
        // below, so one click turns authentication off.
        if (!auth)
            cfgtest::ClickBox(page.findChild<CustomCheck*>(QStringLiteral("UseAuth")));
        // The Username edit is enabled only while authentication is on.
        QCOMPARE(Edit(&page, "Username")->isEnabled(), auth);
        // Counts are reset just before the click, so the zero checked below covers only this send
        // attempt.
        SimControl::ResetCallCounts();
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Send Test Email")), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{message});
        // Kind 0 is the error kind; the failure test below shows 0 for a failure and 1 for a
        // success.
        QCOMPARE(messages.Kinds(), QList<int>{0});
        // A page-side check that fails stops the send before the service is ever called.
        QCOMPARE(SimControl::CallCount("SendMail"), 0);
    }

    void onlyRecipient2GetsOneLetter()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigMail page(nullptr);
        Fill(&page, QStringLiteral("smtp.example.com"), QStringLiteral("ops"), QStringLiteral("pw"),
             {QString(), QStringLiteral("ops@example.com")});
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Send Test Email")), Qt::LeftButton);
        // Exactly one message: the blank Receiver1 and Receiver3 produce neither a letter nor a
        // message.
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Successfully sent mail to [ops@example.com].")});
        const QStringList lstLetters = Letters(site);
        QCOMPARE(lstLetters.size(), 1);
        // Headers end in CRLF; the whole letter is printed if the check fails, to help find the
        // cause.
        QVERIFY2(lstLetters.first().contains(QStringLiteral("To: ops@example.com\r\n")), qPrintable(lstLetters.first()));
        QVERIFY(lstLetters.first().contains(QStringLiteral("Subject: Test Mail\r\n")));
        QVERIFY(lstLetters.first().contains(QStringLiteral("From: cctv@example.com\r\n")));
    }

    void aFailureDoesNotStopTheOthers()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigMail page(nullptr);
        Fill(&page, QStringLiteral("smtp.example.com"), QStringLiteral("ops"), QStringLiteral("pw"),
             {QStringLiteral("a@example.com"), QStringLiteral("b@example.com"), QStringLiteral("c@example.com")});
        SimControl::FailNext("SendMail", 1, 2041);
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Send Test Email")), Qt::LeftButton);
        const QStringList lstShown = messages.All();
        // One message per recipient: each filled address is sent and reported on its own.
        QCOMPARE(lstShown.size(), 3);
        // The bar elides long texts; the code's text follows the address.
        QVERIFY2(lstShown.at(0).startsWith(QStringLiteral("Failed to send mail to [a@example.com].(")
                                           + TxtErrCode::GetInstance()->GetErrorText(2041).left(30)),
                 qPrintable(lstShown.at(0)));
        QCOMPARE(lstShown.mid(1), (QStringList{QStringLiteral("Successfully sent mail to [b@example.com]."),
                                               QStringLiteral("Successfully sent mail to [c@example.com].")}));
        // One error followed by two successes, in recipient order.
        QCOMPARE(messages.Kinds(), (QList<int>{0, 1, 1}));
        // The failed send writes no file, so only b and c leave letters.
        QCOMPARE(Letters(site).size(), 2);
    }

    // The settings handed with a test mail are checked by the service; the stored defaults are
    // not, so that linkage mails keep going out.
    void serviceChecksOnlyGivenSettings_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("code");
        // Each incomplete row leaves exactly one gap and expects the code the service returns for
        // it. The complete row expects 0.
        QTest::newRow("no server") << "" << "pw" << "a@example.com" << 2040;
        QTest::newRow("no password") << "smtp.example.com" << "" << "a@example.com" << 2041;
        QTest::newRow("no at sign") << "smtp.example.com" << "pw" << "example.com" << 2042;
        QTest::newRow("complete") << "smtp.example.com" << "pw" << "a@example.com" << 0;
    }

    // Calls the service directly with a hand-built record, with no page involved.
    void serviceChecksOnlyGivenSettings()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QString, receiver);
        QFETCH(int, code);
        testsupport::TestSite site;
        CEmailParam param;
        param.m_strSmtpServer = server.toStdString();
        // The user is fixed, so only the server, password and receiver decide the code.
        param.m_strUser = "ops";
        param.m_strPassword = password.toStdString();
        param.m_strReceiver1 = receiver.toStdString();
        CEmailLetter letter;
        letter.m_strSubject = "s";
        QCOMPARE(site.svc()->SendMail(param, letter), code);
        // A refused call writes no letter; a complete one writes one.
        QCOMPARE(Letters(site).size(), code == 0 ? 1 : 0);
        // Record 202 at its defaults (no server, authentication on) still carries a linkage mail.
        QCOMPARE(site.svc()->SendMail(letter), 0);
        // The one-argument call adds a letter in every row, so the total is one more than after
        // the first call.
        QCOMPARE(Letters(site).size(), code == 0 ? 2 : 1);
    }

    void testMailStoresNothing()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        CEmailParam stored;
        stored.m_strSmtpServer = "old.example.com";
        stored.m_strPassword = "secret";
        // Stores a record whose server and password differ from what the page will send.
        QCOMPARE(Store(SYS_CFG_EMAIL, stored), 0);
        SysConfigMail page(nullptr);
        // The page loads the stored password into its edit.
        QCOMPARE(Edit(&page, "Password")->text(), QStringLiteral("secret"));
        Fill(&page, QStringLiteral("new.example.com"), QStringLiteral("ops"), QStringLiteral("pw"),
             {QStringLiteral("a@example.com")});
        QTest::mouseClick(ButtonWithText(&page, QStringLiteral("Send Test Email")), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Successfully sent mail to [a@example.com].")});
        // After a successful test mail with new values, the stored record still equals the old one
        // field for field.
        QCOMPARE(Stored<CEmailParam>(SYS_CFG_EMAIL), stored);
    }

    void untouchedPasswordSurvivesASave()
    {
        testsupport::TestSite site;
        CEmailParam stored;
        stored.m_strPassword = "secret";
        QCOMPARE(Store(SYS_CFG_EMAIL, stored), 0);
        SysConfigMail page(nullptr);
        Edit(&page, "SMTPSvr")->setText(QStringLiteral("smtp.example.com"));
        // Only the server edit was changed; the password edit still holds the stored value.
        QCOMPARE(page.SaveConfig(), 0);
        CEmailParam expected = stored;
        expected.m_strSmtpServer = "smtp.example.com";
        // The record saved is the stored one with only the server replaced, so the unchanged
        // password is written back as it was.
        QCOMPARE(Stored<CEmailParam>(SYS_CFG_EMAIL), expected);
    }

    void addressEditsTakeAddresses_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("recipient address") << "Receiver1" << "ops@example.com" << "ops@example.com";
        QTest::newRow("sender address") << "Sender" << "cctv+1@example.com" << "cctv+1@example.com";
        QTest::newRow("server") << "SMTPSvr" << "smtp.example.com" << "smtp.example.com";
        QTest::newRow("no blank") << "Receiver3" << "ops @example.com" << "ops@example.com";
    }

    void addressEditsTakeAddresses()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        testsupport::TestSite site;
        SysConfigMail page(nullptr);
        // The row holds the object name as a QString, while Edit takes a Latin-1 char pointer.
        CustomEdit* pEdit = Edit(&page, edit.toLatin1().constData());
        // Clears any stored value first, so the typed text is all the edit holds.
        pEdit->clear();
        // Typed key by key, as an operator would type, so the edit's filtering of characters
        // applies.
        QTest::keyClicks(pEdit, typed);
        QCOMPARE(pEdit->text(), shown);
    }
};

TORVEL_TEST_MAIN(TestSysConfigMail)
#include "tst_sys_config_mail.moc"

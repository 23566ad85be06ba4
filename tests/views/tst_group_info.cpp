// The group-name dialog: its captions, the names it accepts and refuses on confirm, and cancel.

#include "TestMain.h"
#include "group_info.h"

#include "UiWatch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::Messages;

class TestGroupInfo : public QObject
{
    Q_OBJECT

private slots:
    // A new Messages recorder is made before every test function and every data row, so each row's
    // checks on All() and Kinds() see only the messages that row caused.
    void init() { m_pMessages.reset(new Messages); }
    void cleanup()
    {
        // This runs before the recorder is dropped, so a WhenShown callback left over from one row
        // cannot act on a dialog shown in the next row.
        testsupport::StopWatching();
        m_pMessages.reset();
    }

    void captions();
    void confirmChecksTheName_data();
    void confirmChecksTheName();
    void fieldTakesAtMost64Characters();
    void cancelAndCloseReject_data();
    void cancelAndCloseReject();

private:
    std::unique_ptr<Messages> m_pMessages;
};

// This checks the state of a new group first: the title, a size of 300 by 162, no context help
// button, an "Add" caption and an empty name. It then checks that SetGroupName switches the same
// button to "OK" and fills the edit field with the name.
void TestGroupInfo::captions()
{
    GroupInfo dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Group Info"));
    QCOMPARE(dlg.size(), QSize(300, 162));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("oGroupInfoLabel"))->text(), QStringLiteral("Name"));
    auto* pOk = dlg.findChild<QPushButton*>(QStringLiteral("btnOk"));
    QVERIFY(pOk);
    QCOMPARE(pOk->text(), QStringLiteral("Add"));
    QVERIFY(dlg.GetGroupName().isEmpty());
    // An existing name is edited, no longer added.
    dlg.SetGroupName(QStringLiteral("North gate"));
    QCOMPARE(pOk->text(), QStringLiteral("OK"));
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"))->text(), QStringLiteral("North gate"));
    QCOMPARE(dlg.GetGroupName(), QStringLiteral("North gate"));
}

void TestGroupInfo::confirmChecksTheName_data()
{
    QTest::addColumn<QString>("strName");
    QTest::addColumn<bool>("bAccepted");
    QTest::addColumn<QString>("strMessage");
    // The limit is counted in UTF-16 units: 63 are accepted and 64 are refused. Names are not
    // trimmed, so "  Yard  " comes back unchanged and "   " counts as a name. An empty name is the
    // only other case that is refused.
    QTest::newRow("empty") << QString() << false << "The name cannot be empty.";
    QTest::newRow("one character") << "A" << true << QString();
    QTest::newRow("spaces kept") << "  Yard  " << true << QString();
    QTest::newRow("63 characters") << QString(63, QLatin1Char('x')) << true << QString();
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << false << "The name too long.";
    // Each of these characters is a single UTF-16 unit, so 63 of them sit exactly at the limit.
    QTest::newRow("63 Chinese characters") << QString(63, QChar(0x95E8)) << true << QString();
    QTest::newRow("spaces only") << "   " << true << QString();
    // A character outside the basic plane takes two of the 63 places.
    const QString strOutside = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("outside the basic plane, 63 units")
        << QString(61, QLatin1Char('x')) + strOutside << true << QString();
    // 62 letters plus the two units of the character make 64 units, one over the limit.
    QTest::newRow("outside the basic plane, 64 units")
        << QString(62, QLatin1Char('x')) + strOutside << false << "The name too long.";
}

void TestGroupInfo::confirmChecksTheName()
{
    QFETCH(QString, strName);
    QFETCH(bool, bAccepted);
    QFETCH(QString, strMessage);
    GroupInfo dlg;
    // The dialog is shown, and the spy is made before the click, so that a refused confirm can be
    // seen as "still visible and no finished signal".
    dlg.show();
    QSignalSpy spyFinished(&dlg, &QDialog::finished);
    dlg.SetGroupName(strName);
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    if (bAccepted) {
        QCOMPARE(spyFinished.count(), 1);
        // The argument of finished is the result code, and 1 is QDialog::Accepted.
        QCOMPARE(spyFinished.at(0).at(0).toInt(), 1);
        QCOMPARE(dlg.GetGroupName(), strName);
        QVERIFY(m_pMessages->All().isEmpty());
    } else {
        QCOMPARE(spyFinished.count(), 0);
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_pMessages->All(), QStringList{strMessage});
        // A refusal gives exactly one message, of kind 0, and the dialog stays open for a new try.
        QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    }
}

void TestGroupInfo::fieldTakesAtMost64Characters()
{
    GroupInfo dlg;
    auto* pEdit = dlg.findChild<QLineEdit*>(QStringLiteral("oGroupInfoAddEdit"));
    // The field stops at 64 characters, one more than confirm accepts. A 64-character name can
    // therefore be typed but is refused with "The name too long." on confirm.
    QTest::keyClicks(pEdit, QString(70, QLatin1Char('y')));
    QCOMPARE(pEdit->text().size(), 64);
    QCOMPARE(pEdit->toolTip(), QStringLiteral("1 to 64 characters"));
}

void TestGroupInfo::cancelAndCloseReject_data()
{
    QTest::addColumn<bool>("bTitleClose");
    QTest::newRow("cancel button") << false;
    QTest::newRow("title bar close") << true;
}

void TestGroupInfo::cancelAndCloseReject()
{
    QFETCH(bool, bTitleClose);
    GroupInfo dlg;
    dlg.SetGroupName(QStringLiteral("Kept"));
    // exec() runs its own event loop, so the cancel or close has to come from a callback that
    // fires once the dialog is shown. Either way exec() returns 0 (Rejected), the set name makes
    // no difference and no message appears.
    testsupport::WhenShown<GroupInfo>([bTitleClose](GroupInfo* pDlg) {
        if (bTitleClose)
            pDlg->OnCloseWindow();
        else
            pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    QCOMPARE(dlg.exec(), 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

TORVEL_TEST_MAIN(TestGroupInfo)
#include "tst_group_info.moc"

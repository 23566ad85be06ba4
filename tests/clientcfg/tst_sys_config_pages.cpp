// The snapshot, recording, start-up and service pages: their folder choosers, the fields they
// carry without showing, the hidden operating-system login and the time-sync confirmation.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sys_config_dlg.h"
#include "sys_config_pic.h"
#include "sys_config_rec.h"
#include "sys_config_service.h"
#include "sys_config_start.h"

#include "custom_check.h"
#include "custom_edit.h"
#include "my_messag_box.h"

#include "SimControl.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

using cfgtest::ButtonWithText;
using cfgtest::Store;
using cfgtest::Stored;

namespace {

// Shown when a chosen folder is longer than the edit accepts; the rows below show that limit lies
// between 128 and 129 characters.
const QString kTooLong = QStringLiteral("The path is too long. Please select a valid one.");

// Answers the next folder chooser with strFolder, or cancels it when strFolder is empty.
void AnswerFolder(const QString& strFolder)
{
    // Captured by value because the handler runs later, inside the Browse click.
    testsupport::WhenShown<QFileDialog>([strFolder](QFileDialog* pChooser) {
        if (strFolder.isEmpty()) {
            // An empty folder stands for the operator cancelling the chooser.
            pChooser->reject();
            return;
        }
        // The chooser is set to the folder and accepted, as if the operator had picked it.
        pChooser->setDirectory(strFolder);
        static_cast<QDialog*>(pChooser)->accept();
    });
}

// A folder whose path has exactly nLength characters, made under strBase.
QString FolderOfLength(const QString& strBase, int nLength)
{
    // The path gets filler characters until its whole length is nLength. For example, a
    // 20-character base with nLength 128 gets 128 - 20 - 1 = 107 'f's, and 20 + 1 + 107 = 128.
    const QString strPath = strBase + QLatin1Char('/') + QString(nLength - strBase.length() - 1, QLatin1Char('f'));
    // Creates the folder, with any missing parents, so the chooser has a real folder to show.
    QDir().mkpath(strPath);
    return strPath;
}

} // namespace

class TestSysConfigPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testsupport::StopWatching();
        // Also undoes the product name set in autoLoginNamesTheProduct.
        SimControl::ResetCustomizedInfo();
        SimControl::ClearFaults();
    }

    void folderChoosers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("other"); // the edit the chooser must not touch
        QTest::addColumn<int>("length");    // 0: cancel, 1: the root folder
        QTest::addColumn<bool>("taken");
        const struct
        {
            const char* pszName;
            const char* pszButton;
            const char* pszEdit;
            const char* pszOther;
        } kChoosers[] = {{"snapshot", "btnImgBrowse", "oImgPath", ""},
                         {"local recording", "btnLocalBrowse", "oLocalPath", "oDownPath"},
                         {"downloads", "btnDownBrowse", "oDownPath", "oLocalPath"}};
        for (const auto& chooser : kChoosers) {
            auto row = [&](const char* pszCase, int nLength, bool bTaken) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(chooser.pszName), QLatin1String(pszCase))))
                    << chooser.pszButton << chooser.pszEdit << chooser.pszOther << nLength << bTaken;
            };
            // Each chooser gets four rows, twelve in all: the limit itself, one character past it,
            // the root folder and a cancel.
            row("128 characters", 128, true);
            row("129 characters", 129, false);
            row("root", 1, true);
            row("cancelled", 0, false);
        }
    }

    void folderChoosers()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(QString, other);
        QFETCH(int, length);
        QFETCH(bool, taken);
        testsupport::TestSite site;
        testsupport::Messages messages;
        QTemporaryDir dir;
        QWidget* pPage = nullptr;
        std::unique_ptr<QWidget> page;
        // The snapshot Browse button is on the picture page; both recording buttons are on the
        // recording page.
        if (button == QLatin1String("btnImgBrowse"))
            page.reset(new SysConfigPic);
        else
            page.reset(new SysConfigRec);
        pPage = page.get();
        // Shown so the layouts give the widgets the geometry that the Browse search below
        // compares.
        pPage->show();
        auto* pEdit = pPage->findChild<CustomEdit*>(edit);
        const QString strBefore = pEdit->text();
        const QString strOtherBefore = other.isEmpty() ? QString() : pPage->findChild<CustomEdit*>(other)->text();

        QString strFolder;
        if (length == 1)
            strFolder = QStringLiteral("/");
        else if (length > 1)
            strFolder = FolderOfLength(QDir(dir.path()).canonicalPath(), length);
        AnswerFolder(strFolder);
        QPushButton* pBrowse = nullptr;
        // Picks the Browse button on the same parent whose vertical centre lies within 8 pixels of
        // the edit's, which finds the button on the edit's row. If several match, the last one
        // wins.
        for (QPushButton* p : pPage->findChildren<QPushButton*>()) {
            // The style sheet's name is shared; the layouts keep each Browse beside its edit.
            if (p->text() == QLatin1String("Browse...") &&
                qAbs(p->geometry().center().y() - pEdit->geometry().center().y()) < 8 &&
                p->parentWidget() == pEdit->parentWidget())
                pBrowse = p;
        }
        QVERIFY(pBrowse);
        // The chooser runs modally inside the click.
        QTest::mouseClick(pBrowse, Qt::LeftButton);

        if (taken) {
            // An accepted folder is shown with a trailing slash, so a 128-character path fills the
            // edit with 129 characters. The root folder stays "/".
            const QString strExpected = length == 1 ? QStringLiteral("/") : strFolder + QLatin1Char('/');
            QCOMPARE(pEdit->text(), strExpected);
            QVERIFY(messages.All().isEmpty());
        } else {
            QCOMPARE(pEdit->text(), strBefore);
            // A cancel leaves the edit as it was and shows nothing; a folder that is too long
            // leaves it as it was and shows kTooLong.
            QCOMPARE(messages.All(), length > 0 ? QStringList{kTooLong} : QStringList());
        }
        // The chooser writes only into its own edit.
        if (!other.isEmpty())
            QCOMPARE(pPage->findChild<CustomEdit*>(other)->text(), strOtherBefore);
    }

    void recordingCarriesWhatItDoesNotShow()
    {
        testsupport::TestSite site;
        CRecordParam rec;
        // Both pairs are stored unequal, and the speed and reserved fields are set to values the
        // page does not show.
        rec.m_nLocalFormat = 1;
        rec.m_nLocalFormat2 = 0;
        rec.m_nDownFormat = 0;
        rec.m_nDownFormat2 = 1;
        rec.m_nDownSpeed = 2;
        rec.m_nReserved = 77;
        QCOMPARE(Store(SYS_CFG_RECORD, rec), 0);
        SysConfigRec page;
        SimControl::ResetCallCounts();
        // An unequal pair is stored equal at the first save, though nothing was changed.
        QCOMPARE(page.SaveConfig(), 0);
        // The first save writes once, though nothing on the page was changed.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 1);
        const CRecordParam stored = Stored<CRecordParam>(SYS_CFG_RECORD);
        QCOMPARE(stored.m_nLocalFormat, 1);
        // The second field of each pair takes the first field's value: the local pair becomes 1
        // and 1, the download pair 0 and 0.
        QCOMPARE(stored.m_nLocalFormat2, 1);
        QCOMPARE(stored.m_nDownFormat, 0);
        QCOMPARE(stored.m_nDownFormat2, 0);
        QCOMPARE(stored.m_nDownSpeed, 2);
        // The speed and the reserved field go back unchanged.
        QCOMPARE(stored.m_nReserved, 77);
        QCOMPARE(page.SaveConfig(), 0);
        // Once the pairs are equal, a save with nothing changed makes no further store call.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 1);
    }

    void autoLoginNamesTheProduct_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("text");
        QTest::newRow("demo") << "Torvel"
                              << "Enable Auto Login to Torvel";
        // The product name is appended to a fixed prefix, so an empty name leaves the trailing
        // space.
        QTest::newRow("empty") << ""
                               << "Enable Auto Login to ";
    }

    void autoLoginNamesTheProduct()
    {
        QFETCH(QString, product);
        QFETCH(QString, text);
        testsupport::TestSite site;
        CCustomizedInfo custom;
        custom.m_strProductName = product.toStdString();
        // The name is set before the page is built, and the box text is checked straight after
        // construction.
        SimControl::SetCustomizedInfo(custom);
        SysConfigStart page;
        QCOMPARE(cfgtest::CheckText(page.findChild<CustomCheck*>(QStringLiteral("EnableAutoLogin"))), text);
    }

    // The operating-system login is hidden: a record the operator cannot correct there neither
    // holds the dialog back nor is rewritten by it.
    void aHiddenSystemLoginIsKept_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("on without a user") << ""
                                           << "secret";
        // Both values are longer than the hidden edits would take, and they must be stored back at
        // full length.
        QTest::newRow("user longer than its edit") << QString(40, QLatin1Char('u')) << QString(130, QLatin1Char('p'));
    }

    void aHiddenSystemLoginIsKept()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        testsupport::TestSite site;
        testsupport::Messages messages;
        CStartupParam start;
        // The operating-system log-in is on, in both rows.
        start.m_bAutoLoginSys = 1;
        start.m_strSysUser = user.toStdString();
        start.m_strSysPassword = password.toStdString();
        start.m_strServer = "10.0.0.9";
        QCOMPARE(Store(SYS_CFG_STARTUP, start), 0);
        SysConfigDlg dlg(3, nullptr);
        dlg.show();
        QWidget* pPage = dlg.findChild<SysConfigStart*>();
        // The frame holding the operating-system log-in is hidden, so the operator cannot correct
        // these values.
        QVERIFY(pPage->findChild<QFrame*>(QStringLiteral("frameWinSysInfo"))->isHidden());
        // Changing a visible box gives the OK click something to save.
        cfgtest::ClickBox(pPage->findChild<CustomCheck*>(QStringLiteral("EnableAutoLogin")));
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Client configurations saved successfully.")});
        // The save is neither blocked by the empty or overlong hidden values nor held back by a
        // message; the dialog closes.
        QVERIFY(!dlg.isVisible());
        CStartupParam expected = start;
        expected.m_bAutoLogin = 1;
        // Only the visible box changed in the stored record; the hidden user, password and server
        // are kept exactly.
        QCOMPARE(Stored<CStartupParam>(SYS_CFG_STARTUP), expected);
    }

    void syncAsksBeforeSwitchingOn_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void syncAsksBeforeSwitchingOn()
    {
        QFETCH(bool, yes);
        testsupport::TestSite site;
        SysConfigService page;
        page.show();
        auto* pSync = page.findChild<CustomCheck*>(QStringLiteral("EnableSync"));
        auto* pInterval = page.findChild<QComboBox*>(QStringLiteral("oInterval"));
        // With synchronisation off, which is the default, the interval cannot be chosen.
        QVERIFY(!pInterval->isEnabled());
        QString strAsked;
        // Answers the next question box with Yes or No and records its text in strAsked.
        testsupport::AnswerQuestion(yes, &strAsked);
        cfgtest::ClickBox(pSync);
        QCOMPARE(strAsked, QStringLiteral("The device time will sync with your PC. Continue?"));
        // Answering No leaves the box unchecked and the interval disabled.
        QCOMPARE(pSync->isChecked(), yes);
        QCOMPARE(pInterval->isEnabled(), yes);
        QCOMPARE(page.SaveConfig(), 0);
        // The stored flag is 1 after a Yes and 0 after a No.
        QCOMPARE(Stored<CServiceParam>(SYS_CFG_SERVICE).m_bAutoTimeSync, yes ? 1 : 0);

        // Unchecking asks nothing.
        if (yes) {
            bool bAsked = false;
            // The watcher would record any box that appears, and reject it.
            testsupport::WhenShown<MyMessagBox>([&bAsked](MyMessagBox* pBox) {
                bAsked = true;
                pBox->reject();
            });
            cfgtest::ClickBox(pSync);
            // Waits briefly, so that a box opened just after the click would still be caught
            // before the check.
            QTest::qWait(50);
            QVERIFY(!bAsked);
            QVERIFY(!pInterval->isEnabled());
        }
    }

    void loadingWithSyncOnAsksNothing()
    {
        testsupport::TestSite site;
        CServiceParam service;
        service.m_bAutoTimeSync = 1;
        service.m_nSyncInterval = 240;
        service.m_strReserved2 = "kept";
        QCOMPARE(Store(SYS_CFG_SERVICE, service), 0);
        bool bAsked = false;
        // Registered before the page is built, so a question asked while loading would be seen.
        testsupport::WhenShown<MyMessagBox>([&bAsked](MyMessagBox* pBox) {
            bAsked = true;
            pBox->reject();
        });
        SysConfigService page;
        page.show();
        QTest::qWait(50);
        QVERIFY(!bAsked);
        QVERIFY(page.findChild<CustomCheck*>(QStringLiteral("EnableSync"))->isChecked());
        QVERIFY(page.findChild<QComboBox*>(QStringLiteral("oInterval"))->isEnabled());
        // The interval items carry their value in minutes as item data; the stored 240 is selected
        // on load.
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("oInterval"))->currentData().toInt(), 240);
        // With the synchronisation off, the interval shown is still stored; reserved fields travel.
        page.findChild<QComboBox*>(QStringLiteral("oInterval"))->setCurrentIndex(0);
        // Unchecking here asks nothing, as the test above shows.
        cfgtest::ClickBox(page.findChild<CustomCheck*>(QStringLiteral("EnableSync")));
        QCOMPARE(page.SaveConfig(), 0);
        CServiceParam expected = service;
        expected.m_bAutoTimeSync = 0;
        // The first item's value, 5, is stored even with synchronisation off. The reserved text
        // travels unchanged.
        expected.m_nSyncInterval = 5;
        QCOMPARE(Stored<CServiceParam>(SYS_CFG_SERVICE), expected);
        // Drops the watcher, which was never used, before the test ends.
        testsupport::StopWatching();
    }
};

TORVEL_TEST_MAIN(TestSysConfigPages)
#include "tst_sys_config_pages.moc"

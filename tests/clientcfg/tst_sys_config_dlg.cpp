// The client-configuration dialog: its tree, and how OK, Apply, Cancel and each page's Default
// store the records, stopping at the first failure and never rewriting what nobody changed.

#include "TestMain.h"
#include "clientcfg_test_kit.h"
#include "sys_config_dlg.h"

#include "custom_check.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "SvcTypes.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

using cfgtest::ButtonWithText;
using cfgtest::Store;
using cfgtest::Stored;

namespace {

// Every armed failure in this file returns this code except the refused-right case, so FailureText
// can rebuild the exact message the dialog shows.
const int kCode = SVC_ERR_DB_OPERATION;

// The dialog's page stack. Its indexes are the same numbers passed to the SysConfigDlg constructor
// and held in PageInfo::nStack, and the tree test expects nine of them.
QStackedWidget* StackOf(SysConfigDlg& dlg)
{
    return dlg.findChild<QStackedWidget*>(QStringLiteral("oStackedWidget"));
}

// The six pages that store a record: their stack index and record id, in the order they store.
struct PageInfo
{
    // The data-row name, and the key on which Change, Shown, ChangeStored and AtDefaults all
    // branch.
    const char* pszName;
    // The index in the stack, not the position in kPages. Indexes 4, 6 and 8 have no entry here.
    int nStack;
    int nId;
    // Chooses the prefix FailureText expects when this page's own Default fails. It is true for
    // log and service, which report system rather than client configurations.
    bool bSystemTexts;
};
// The order is relied on. aFailedStoreStopsTheLaterPages expects video, at position 0, to be
// stored first, and positions 1 to 5 to be the pages left unstored when the second store fails.
const PageInfo kPages[] = {{"video", 0, SYS_CFG_VIDEO, false},      {"snapshot", 1, SYS_CFG_SNAPSHOT, false},
                           {"recording", 2, SYS_CFG_RECORD, false}, {"startup", 3, SYS_CFG_STARTUP, false},
                           {"log", 5, SYS_CFG_LOG, true},           {"service", 7, SYS_CFG_SERVICE, true}};

// A linear search by name. A name not in kPages yields the video entry instead of failing.
const PageInfo& Page(const QString& strName)
{
    for (const PageInfo& info : kPages) {
        if (strName == QLatin1String(info.pszName))
            return info;
    }
    return kPages[0];
}

// Looks the combo up by object name and gives null when the page has none;
// valuesNoListOffersSurvive checks for that before using it.
QComboBox* Combo(QWidget* pPage, const char* pszName)
{
    return pPage->findChild<QComboBox*>(QLatin1String(pszName));
}

// One change an operator makes on the page, away from the defaults.
void Change(QWidget* pPage, const QString& strPage)
{
    if (strPage == QLatin1String("video"))
        Combo(pPage, "cbxProcess")->setCurrentIndex(Combo(pPage, "cbxProcess")->findData(1));
    else if (strPage == QLatin1String("snapshot"))
        Combo(pPage, "SnapNumber")->setCurrentIndex(Combo(pPage, "SnapNumber")->findData(5));
    else if (strPage == QLatin1String("recording"))
        Combo(pPage, "oLocalFmt")->setCurrentIndex(1);
    else if (strPage == QLatin1String("startup"))
        cfgtest::ClickBox(pPage->findChild<CustomCheck*>(QStringLiteral("EnableAutoLogin")));
    else if (strPage == QLatin1String("log"))
        Combo(pPage, "oOpLog")->setCurrentIndex(Combo(pPage, "oOpLog")->findData(3));
    else if (strPage == QLatin1String("service"))
        Combo(pPage, "oInterval")->setCurrentIndex(Combo(pPage, "oInterval")->findData(120));
}

// What the page shows of the field that Change touches.
QVariant Shown(QWidget* pPage, const QString& strPage)
{
    if (strPage == QLatin1String("video"))
        return Combo(pPage, "cbxProcess")->currentData();
    if (strPage == QLatin1String("snapshot"))
        return Combo(pPage, "SnapNumber")->currentData();
    if (strPage == QLatin1String("recording"))
        return Combo(pPage, "oLocalFmt")->currentIndex();
    if (strPage == QLatin1String("startup"))
        return pPage->findChild<CustomCheck*>(QStringLiteral("EnableAutoLogin"))->isChecked();
    if (strPage == QLatin1String("log"))
        return Combo(pPage, "oOpLog")->currentData();
    return Combo(pPage, "oInterval")->currentData();
}

// The change has reached the service.
bool ChangeStored(const QString& strPage)
{
    if (strPage == QLatin1String("video"))
        return Stored<CVideoParam>(SYS_CFG_VIDEO).m_nProcessMode == 1;
    if (strPage == QLatin1String("snapshot"))
        return Stored<CSnapshotParam>(SYS_CFG_SNAPSHOT).m_nSnapCount == 5;
    if (strPage == QLatin1String("recording")) {
        const CRecordParam rec = Stored<CRecordParam>(SYS_CFG_RECORD);
        return rec.m_nLocalFormat == 1 && rec.m_nLocalFormat2 == 1;
    }
    if (strPage == QLatin1String("startup"))
        return Stored<CStartupParam>(SYS_CFG_STARTUP).m_bAutoLogin == 1;
    if (strPage == QLatin1String("log"))
        return Stored<CLogParam>(SYS_CFG_LOG).m_nOperLogKeep == 3;
    return Stored<CServiceParam>(SYS_CFG_SERVICE).m_nSyncInterval == 120;
}

// Compares the whole stored record with a default-constructed one, so any field left over from the
// earlier edits makes this false.
bool AtDefaults(const QString& strPage)
{
    if (strPage == QLatin1String("video"))
        return Stored<CVideoParam>(SYS_CFG_VIDEO) == CVideoParam();
    if (strPage == QLatin1String("snapshot"))
        return Stored<CSnapshotParam>(SYS_CFG_SNAPSHOT) == CSnapshotParam();
    if (strPage == QLatin1String("recording"))
        return Stored<CRecordParam>(SYS_CFG_RECORD) == CRecordParam();
    if (strPage == QLatin1String("startup"))
        return Stored<CStartupParam>(SYS_CFG_STARTUP) == CStartupParam();
    if (strPage == QLatin1String("log"))
        return Stored<CLogParam>(SYS_CFG_LOG) == CLogParam();
    return Stored<CServiceParam>(SYS_CFG_SERVICE) == CServiceParam();
}

// For example, on the log page this gives "Failed to save system configurations. " followed by the
// service's text for kCode.
QString FailureText(bool bSystemTexts)
{
    return (bSystemTexts ? QStringLiteral("Failed to save system configurations. ")
                         : QStringLiteral("Failed to save client configurations. ")) +
           TxtErrCode::GetInstance()->GetErrorText(kCode);
}

} // namespace

class TestSysConfigDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row. It drops any pending chooser or question answer, and clears armed
    // faults that were never used, such as the one okWithoutChangesStoresNothing arms on purpose,
    // so neither reaches the next row.
    void cleanup()
    {
        testsupport::StopWatching();
        SimControl::ClearFaults();
    }

    // The rows cover the first and the last stack index.
    void opensAtTheAskedPageWithNothingSelected_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("video") << 0;
        QTest::newRow("e-mail") << 8;
    }

    // A page is shown while the tree has no selection, and the tree holds three top-level groups.
    void opensAtTheAskedPageWithNothingSelected()
    {
        QFETCH(int, page);
        testsupport::TestSite site;
        SysConfigDlg dlg(page, nullptr);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Client Configuration"));
        QCOMPARE(StackOf(dlg)->count(), 9);
        QCOMPARE(StackOf(dlg)->currentIndex(), page);
        auto* pTree = dlg.findChild<QTreeWidget*>(QStringLiteral("oTreeWidget"));
        QVERIFY(pTree->selectedItems().isEmpty());
        QCOMPARE(pTree->topLevelItemCount(), 3);
    }

    // A group shows its first child's page: Audio & Video shows 0, System shows 3 and Operation
    // shows 4. The stack order differs from the tree order, since Alarm is 4 while Startup is 3
    // and Log is 5.
    void aClickShowsItsPage_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("child"); // -1: the group itself
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        QTest::newRow("Audio & Video") << 0 << -1 << "Audio & Video" << 0;
        QTest::newRow("Video") << 0 << 0 << "Video" << 0;
        QTest::newRow("Snapshot") << 0 << 1 << "Snapshot" << 1;
        QTest::newRow("Recording") << 0 << 2 << "Recording" << 2;
        QTest::newRow("System") << 1 << -1 << "System" << 3;
        QTest::newRow("Startup") << 1 << 0 << "Startup" << 3;
        QTest::newRow("Log") << 1 << 1 << "Log" << 5;
        QTest::newRow("Maintenance") << 1 << 2 << "Maintenance" << 6;
        QTest::newRow("Operation") << 2 << -1 << "Operation" << 4;
        QTest::newRow("Alarm") << 2 << 0 << "Alarm" << 4;
        QTest::newRow("Service") << 2 << 1 << "Service" << 7;
        QTest::newRow("Email") << 2 << 2 << "Email" << 8;
    }

    void aClickShowsItsPage()
    {
        QFETCH(int, group);
        QFETCH(int, child);
        QFETCH(QString, text);
        QFETCH(int, shown);
        testsupport::TestSite site;
        // Opens on a page other than the expected one, so the click has to change the stack. That
        // page is 5, or 0 when the expected page is 5.
        SysConfigDlg dlg(shown == 5 ? 0 : 5, nullptr);
        // Enlarged so every item is in view; an item out of view has an empty visualItemRect,
        // which the check below would reject.
        dlg.resize(900, 700);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* pTree = dlg.findChild<QTreeWidget*>(QStringLiteral("oTreeWidget"));
        QTreeWidgetItem* pItem = pTree->topLevelItem(group);
        if (child >= 0)
            pItem = pItem->child(child);
        QCOMPARE(pItem->text(0), text);
        const QRect rc = pTree->visualItemRect(pItem);
        QVERIFY(!rc.isEmpty());
        // Clicks the viewport at the item's centre, as the operator does, so the dialog's own
        // click handling picks the page.
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        QCOMPARE(StackOf(dlg)->currentIndex(), shown);
    }

    void rowsAreTwentyFourPixelsHigh()
    {
        testsupport::TestSite site;
        SysConfigDlg dlg(0, nullptr);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* pTree = dlg.findChild<QTreeWidget*>(QStringLiteral("oTreeWidget"));
        for (int g = 0; g < pTree->topLevelItemCount(); ++g) {
            QTreeWidgetItem* pGroup = pTree->topLevelItem(g);
            // Each group must be expanded; a collapsed group's children would have empty rects and
            // heights of 0 rather than 24.
            QVERIFY(pGroup->isExpanded());
            QCOMPARE(pTree->visualItemRect(pGroup).height(), 24);
            for (int c = 0; c < pGroup->childCount(); ++c)
                QCOMPARE(pTree->visualItemRect(pGroup->child(c)).height(), 24);
        }
    }

    void okWithoutChangesStoresNothing()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigDlg dlg(0, nullptr);
        dlg.show();
        // A store would fail: nothing may try one.
        SimControl::FailNext("SetSysConfig", 1, kCode);
        // The zero call count is the real check. The armed failure makes sure that any store the
        // dialog did attempt would also fail visibly.
        SimControl::ResetCallCounts();
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        // The success message still appears although nothing was written.
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Client configurations saved successfully.")});
    }

    void storeProtocol_data()
    {
        QTest::addColumn<QString>("page");
        for (const PageInfo& info : kPages)
            QTest::newRow(info.pszName) << QString::fromLatin1(info.pszName);
    }

    // Runs one page through the whole sequence: Apply, a failed Default, a Default answered No, a
    // Default answered Yes, then Cancel. Each step starts from the state the previous one left.
    void storeProtocol()
    {
        QFETCH(QString, page);
        const PageInfo& info = Page(page);
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigDlg dlg(info.nStack, nullptr);
        dlg.show();
        QWidget* pPage = StackOf(dlg)->widget(info.nStack);
        Change(pPage, page);
        // A change on the page alone writes nothing; only Apply, OK or Default reach the service.
        QVERIFY(!ChangeStored(page));

        // Apply twice stores once.
        SimControl::ResetCallCounts();
        QPushButton* pApply = ButtonWithText(&dlg, QStringLiteral("Apply"));
        QTest::mouseClick(pApply, Qt::LeftButton);
        QTest::mouseClick(pApply, Qt::LeftButton);
        // One call for two clicks means the second Apply found nothing new to write.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 1);
        QVERIFY(ChangeStored(page));
        QVERIFY(dlg.isVisible());

        // A failed Default changes no widget and tells the code.
        Change(pPage, page);
        const QVariant shown = Shown(pPage, page);
        messages.Clear();
        // Default goes through ResetSysConfig rather than SetSysConfig, so the failure is armed
        // there.
        SimControl::FailNext("ResetSysConfig", 1, kCode);
        // Answers Yes to the confirmation that Default asks, so the reset is actually attempted.
        testsupport::AnswerQuestion(true);
        QTest::mouseClick(ButtonWithText(pPage, QStringLiteral("Default")), Qt::LeftButton);
        QCOMPARE(Shown(pPage, page), shown);
        QCOMPARE(messages.All(), QStringList{FailureText(info.bSystemTexts)});
        // A failure is reported as message kind 0, while the successful Default below is kind 1.
        QCOMPARE(messages.Kinds(), QList<int>{0});
        QVERIFY(ChangeStored(page));

        // Default answered No does nothing; Yes stores the defaults at once, and Cancel keeps them.
        testsupport::AnswerQuestion(false);
        QTest::mouseClick(ButtonWithText(pPage, QStringLiteral("Default")), Qt::LeftButton);
        QVERIFY(ChangeStored(page));
        messages.Clear();
        testsupport::AnswerQuestion(true);
        QTest::mouseClick(ButtonWithText(pPage, QStringLiteral("Default")), Qt::LeftButton);
        QVERIFY(AtDefaults(page));
        QCOMPARE(messages.Kinds(), QList<int>{1});
        // The defaults were already stored when Yes was answered, so Cancel finds nothing to undo.
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("Cancel")), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(AtDefaults(page));
    }

    // A store refused for want of the right keeps the changed value on its page, to apply again.
    void refusedApplyKeepsTheChange_data()
    {
        QTest::addColumn<QString>("page");
        for (const PageInfo& info : kPages)
            QTest::newRow(info.pszName) << QString::fromLatin1(info.pszName);
    }

    void refusedApplyKeepsTheChange()
    {
        QFETCH(QString, page);
        const PageInfo& info = Page(page);
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigDlg dlg(info.nStack, nullptr);
        dlg.show();
        QWidget* pPage = StackOf(dlg)->widget(info.nStack);
        Change(pPage, page);
        const QVariant shown = Shown(pPage, page);
        // Unlike kCode, the right is refused. Whatever the page, the expected text carries the
        // client prefix, because the failure comes through the dialog's Apply.
        SimControl::FailNext("SetSysConfig", 1, SVC_ERR_NO_RIGHT);
        QPushButton* pApply = ButtonWithText(&dlg, QStringLiteral("Apply"));
        QTest::mouseClick(pApply, Qt::LeftButton);
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Failed to save client configurations. ") +
                                             TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NO_RIGHT)});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        QVERIFY(dlg.isVisible());
        QCOMPARE(Shown(pPage, page), shown);
        QVERIFY(!ChangeStored(page));
        // No new Change is made. The second Apply still stores, so the page must still hold the
        // value as unsaved after the refusal.
        QTest::mouseClick(pApply, Qt::LeftButton);
        QVERIFY(ChangeStored(page));
    }

    void aFailedStoreStopsTheLaterPages()
    {
        testsupport::TestSite site;
        testsupport::Messages messages;
        SysConfigDlg dlg(0, nullptr);
        dlg.show();
        // Changes all six pages at once so that OK has six records to store in kPages order.
        for (const PageInfo& info : kPages)
            Change(StackOf(dlg)->widget(info.nStack), QString::fromLatin1(info.pszName));
        // Arranged so that the first store succeeds and the second fails, which the two asserted
        // calls and the stored video record bear out.
        SimControl::FailAfter("SetSysConfig", 1, 1, kCode);
        SimControl::ResetCallCounts();
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 2);
        QVERIFY(ChangeStored(QStringLiteral("video")));
        for (int i = 1; i < 6; ++i)
            QVERIFY2(!ChangeStored(QString::fromLatin1(kPages[i].pszName)), kPages[i].pszName);
        QCOMPARE(messages.All(), QStringList{FailureText(false)});
        QCOMPARE(messages.Kinds(), QList<int>{0});

        // Again: the stored page is not written twice; the failed one and those after it are.
        messages.Clear();
        SimControl::ResetCallCounts();
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        // Five calls: the six pages minus video, whose record was stored on the first OK and is
        // not written again.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 5);
        for (const PageInfo& info : kPages)
            QVERIFY2(ChangeStored(QString::fromLatin1(info.pszName)), info.pszName);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Client configurations saved successfully.")});
    }

    // A stored value that no list offers shows no item and is not rewritten by a save.
    void valuesNoListOffersSurvive_data()
    {
        // Each row names one page and combo to check. The test body stores every unoffered value
        // in all rows, so any row also checks that no other page rewrites its record.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("combo");
        QTest::newRow("process mode 2") << "video"
                                        << "cbxProcess";
        QTest::newRow("hidden policy 4") << "video"
                                         << "cbxPolicy";
        QTest::newRow("snap count 20") << "snapshot"
                                       << "SnapNumber";
        QTest::newRow("snap interval 0") << "snapshot"
                                         << "SnapInterval";
        QTest::newRow("local format 5") << "recording"
                                        << "oLocalFmt";
        QTest::newRow("download format -1") << "recording"
                                            << "oDownFmt";
        QTest::newRow("retention 9") << "log"
                                     << "oAlarmLog";
        QTest::newRow("interval 7") << "service"
                                    << "oInterval";
    }

    void valuesNoListOffersSurvive()
    {
        QFETCH(QString, page);
        QFETCH(QString, combo);
        testsupport::TestSite site;
        // Video gets process mode 2 and policy 4, neither of which its lists offer, the same kind
        // of values the other records get below.
        CVideoParam video;
        video.m_nProcessMode = 2;
        video.m_nStreamPolicy = 4;
        QCOMPARE(Store(SYS_CFG_VIDEO, video), 0);
        CSnapshotParam snap;
        snap.m_nSnapCount = 20;
        snap.m_nSnapInterval = 0;
        QCOMPARE(Store(SYS_CFG_SNAPSHOT, snap), 0);
        CRecordParam rec;
        rec.m_nLocalFormat = 5;
        rec.m_nLocalFormat2 = 5;
        rec.m_nDownFormat = -1;
        rec.m_nDownFormat2 = -1;
        QCOMPARE(Store(SYS_CFG_RECORD, rec), 0);
        CLogParam log;
        log.m_nAlarmLogKeep = 9;
        QCOMPARE(Store(SYS_CFG_LOG, log), 0);
        CServiceParam service;
        service.m_nSyncInterval = 7;
        QCOMPARE(Store(SYS_CFG_SERVICE, service), 0);

        SysConfigDlg dlg(0, nullptr);
        dlg.show();
        QComboBox* pCombo = Combo(StackOf(dlg)->widget(Page(page).nStack), combo.toLatin1().constData());
        QVERIFY(pCombo);
        // Index -1: the combo shows no item rather than snapping to the nearest offered value.
        QCOMPARE(pCombo->currentIndex(), -1);
        SimControl::ResetCallCounts();
        QTest::mouseClick(ButtonWithText(&dlg, QStringLiteral("OK")), Qt::LeftButton);
        QVERIFY(!dlg.isVisible());
        // No writes at all: a value no list offers counts as unchanged, so OK leaves every record
        // as it was stored.
        QCOMPARE(SimControl::CallCount("SetSysConfig"), 0);
        QCOMPARE(Stored<CVideoParam>(SYS_CFG_VIDEO), video);
        QCOMPARE(Stored<CSnapshotParam>(SYS_CFG_SNAPSHOT), snap);
        QCOMPARE(Stored<CRecordParam>(SYS_CFG_RECORD), rec);
        QCOMPARE(Stored<CLogParam>(SYS_CFG_LOG), log);
        QCOMPARE(Stored<CServiceParam>(SYS_CFG_SERVICE), service);
    }
};

TORVEL_TEST_MAIN(TestSysConfigDlg)
#include "tst_sys_config_dlg.moc"

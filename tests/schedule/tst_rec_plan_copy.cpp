// Copying a camera's recording plan to other cameras: the library's batch copy, the Copy To
// dialog's targets (online cameras under the source's parent device) and the page that hands the
// checked cameras to the library. The fixture adds cameras under two parent devices of its own.

#include "custom_check.h"
#include "rec_plan_chn_panel.h"
#include "rec_plan_copy_panel.h"
#include "rec_plan_copy_to.h"
#include "rec_plan_form.h"
#include "recplan_edit.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "schedule_test_kit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

// Parent device ids that only the fixture's own cameras use; the dialog tests depend on no demo
// device standing under either.
const long long kParentX = 9001;
const long long kParentY = 9002;
const int kFault = SVC_ERR_DB_OPERATION;
const int kWaitMs = 5000;

// Takes the low 32 bits of the channel id as the device id, sign-extended through qint32, so low
// bits 0xFFFFFFFE come back as -2 rather than a large positive value.
DEV_ID DeviceOf(CHN_ID lChn)
{
    return static_cast<DEV_ID>(static_cast<qint32>(lChn & 0xFFFFFFFF));
}

// Adds a camera of its own device under the parent device; 0 when the site refused it.
CHN_ID AddCamera(const char* pszName, int nIp, long long llParent)
{
    CDeviceBean dev;
    dev.m_strName = pszName;
    dev.m_strIp = "10.9.0." + std::to_string(nIp);
    dev.m_llParentId = llParent;
    // The device id read below is whatever this call leaves in dev.m_lDevId; a nonzero return
    // stops before any channel id is made.
    if (CServiceManager::GetInstance()->DevAddElement(dev, -1) != 0)
        return 0;
    const CHN_ID lChn = MakeChnId(dev.m_lDevId, 0);
    // Live plus recording-plan ability is what these tests need for a camera to be offered;
    // batchRefusals later drops the plan ability from one of them to get a refusal.
    if (SimControl::SetChannelAbility(lChn, CHN_ABILITY_LIVE | CHN_ABILITY_REC_PLAN) != 0)
        return 0;
    return lChn;
}

// The return code is not checked, so a failed read yields a default-constructed bean, and
// comparisons against it still run.
CLocalRecordPlanBean StoredPlan(CHN_ID lChn)
{
    CLocalRecordPlanBean plan;
    CServiceManager::GetInstance()->CameraGetLocalRecordPlan(lChn, plan);
    return plan;
}

// A plan switched on with one period on Wednesday.
CLocalRecordPlanBean WednesdayPlan()
{
    // Storage support is set as well, so a stored copy can be compared whole against this bean
    // with ==.
    CLocalRecordPlanBean plan;
    plan.m_bEnable = 1;
    plan.m_bSupportStorage = 1;
    plan.m_plan.m_day[3].m_period[0] = schedtest::Period(QStringLiteral("12:00~14:00"));
    return plan;
}

// Makes the comparison ignore order and collapse duplicates; where duplicates matter, the caller
// also compares the list size.
QSet<CHN_ID> SetOf(const QList<CHN_ID>& lst)
{
    return QSet<CHN_ID>(lst.begin(), lst.end());
}

void SelectCamera(RecPlanForm& page, CHN_ID lChn)
{
    // A camera can appear under several nodes (organisation and logical groups); clicking the
    // first one is enough to select it.
    QWidget* pTree = page.findChild<RecPlanChnPanel*>();
    const QModelIndexList lstNodes = schedtest::CameraNodes(pTree, lChn);
    QVERIFY(!lstNodes.isEmpty());
    schedtest::ClickNode(pTree, lstNodes.first());
}

QPushButton* Button(QWidget* pRoot, const QString& strText)
{
    // Matches on the visible text and returns the first match, or nullptr when nothing matches;
    // callers pass the result straight to mouseClick.
    for (QPushButton* pButton : pRoot->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

} // namespace

class TestRecPlanCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // the library
    void addedChannelTakesParent();
    void batchStoresEachTarget();
    void batchRefusals_data();
    void batchRefusals();
    void emptyListStartsNothing();
    void stopEndsTheRest();

    // the dialog
    void offersOnlineCamerasOfSourceParent();
    void checkedOnceEach();
    void okNeedsAChoice();
    void sourceReadFailureOffersNothing();
    void groupListFailureKeepsOthers();

    // the page
    void pageCopiesWorkingPlan();
    void pageCancelCopiesNothing();
    void pageTellsRefusal_data();
    void pageTellsRefusal();

private:
    // Opens Copy To from the page, ticks the targets and presses the button.
    void CopyFromPage(RecPlanForm& page, const QList<CHN_ID>& lstTargets, const QString& strButton);

    // Built again in init and destroyed in cleanup, so each test starts on a freshly logged-in
    // site with a new set of fixture cameras.
    std::unique_ptr<LoggedInSite> m_pSite;
    // the fixture: three online cameras and one offline under X, one under Y
    CHN_ID m_lSource = 0;
    CHN_ID m_lSibling = 0;
    CHN_ID m_lSibling2 = 0;
    CHN_ID m_lOffline = 0;
    CHN_ID m_lOther = 0;
};

void TestRecPlanCopy::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_lSource = AddCamera("Copy Source", 1, kParentX);
    m_lSibling = AddCamera("Copy Sibling", 2, kParentX);
    m_lSibling2 = AddCamera("Copy Sibling 2", 3, kParentX);
    m_lOffline = AddCamera("Copy Offline", 4, kParentX);
    m_lOther = AddCamera("Copy Other", 5, kParentY);
    // Every fixture test relies on all five ids; one refused camera aborts the test here.
    QVERIFY(m_lSource && m_lSibling && m_lSibling2 && m_lOffline && m_lOther);
    // Only the camera named Offline gets this device status; the dialog test expects it to be left
    // out of the targets.
    QCOMPARE(SimControl::SetDeviceStatus(DeviceOf(m_lOffline), 5023), 0);
}

void TestRecPlanCopy::cleanup()
{
    // Watchers are stopped and faults cleared before the site goes away, so no handler or injected
    // failure carries into the next test.
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestRecPlanCopy::addedChannelTakesParent()
{
    std::list<CChannelBean> lstChn;
    // The device added for m_lOther is expected to have exactly one video channel; batchRefusals
    // relies on that when it builds an unknown channel index.
    QCOMPARE(m_pSite->svc()->DevGetChannelList(DeviceOf(m_lOther), CHN_TYPE_VIDEO, 0, lstChn), 0);
    QCOMPARE(lstChn.size(), size_t(1));
    // The channel takes its parent from the device bean given to DevAddElement.
    QCOMPARE(lstChn.front().m_llParentId, kParentY);
}

void TestRecPlanCopy::batchStoresEachTarget()
{
    const CLocalRecordPlanBean sourceBefore = StoredPlan(m_lSource);
    const CLocalRecordPlanBean plan = WednesdayPlan();
    // The report collector is created before the copy starts so that the start event and every
    // per-target result are caught.
    schedtest::BatchReports reports;
    // A zero return only means the batch was accepted; each target's outcome arrives later as its
    // own result.
    QCOMPARE(m_pSite->svc()->CopyRecplan({m_lSibling, m_lSibling2}, plan, 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.Results().size(), size_t(2), kWaitMs);
    QCOMPARE(reports.Starts().size(), size_t(1));
    // One start event lists all the targets in the order they were passed.
    QCOMPARE(reports.Starts().front(), (std::vector<CHN_ID>{m_lSibling, m_lSibling2}));
    const std::vector<CNewSubRecplanBean> results = reports.Results();
    QCOMPARE(results[0].m_lChnId, m_lSibling);
    QCOMPARE(results[1].m_lChnId, m_lSibling2);
    for (const CNewSubRecplanBean& r : results) {
        QCOMPARE(r.m_nResult, 0);
        // Each target's stored plan must equal the copied bean in every field, not just the week.
        QVERIFY(StoredPlan(r.m_lChnId) == plan);
    }
    // The source camera is not a target here and must keep its stored plan.
    QVERIFY(StoredPlan(m_lSource) == sourceBefore);
}

void TestRecPlanCopy::batchRefusals_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::addColumn<int>("nResult");
    QTest::newRow("offline camera") << "offline" << int(SVC_ERR_CAMERA_OFFLINE);
    QTest::newRow("camera without the plan ability") << "no ability" << int(SVC_ERR_NOT_SUPPORTED);
    // Door Counter is the demo camera whose plan is kept by the camera (read-only on the page), so
    // copying onto it is refused as not supported.
    QTest::newRow("camera keeping its plan") << "kept" << int(SVC_ERR_NOT_SUPPORTED);
    QTest::newRow("unknown channel") << "unknown" << int(SVC_ERR_CAMERA_NOT_EXIST);
}

void TestRecPlanCopy::batchRefusals()
{
    QFETCH(QString, strTarget);
    QFETCH(int, nResult);
    CHN_ID lTarget = m_lOffline;
    if (strTarget == QLatin1String("no ability")) {
        lTarget = m_lOther;
        QCOMPARE(SimControl::SetChannelAbility(lTarget, CHN_ABILITY_LIVE), 0);
    } else if (strTarget == QLatin1String("kept")) {
        lTarget = testsupport::VideoChannelNamed(QStringLiteral("Door Counter"));
    } else if (strTarget == QLatin1String("unknown")) {
        // Index 7 names a channel on a device that addedChannelTakesParent shows has only one
        // video channel, so the id is well formed but unknown.
        lTarget = MakeChnId(DeviceOf(m_lOther), 7);
    }
    const CLocalRecordPlanBean before = StoredPlan(lTarget);
    schedtest::BatchReports reports;
    // The refused camera first: the one after it is still stored.
    QCOMPARE(m_pSite->svc()->CopyRecplan({lTarget, m_lSibling}, WednesdayPlan(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.Results().size(), size_t(2), kWaitMs);
    // The refused target's code arrives in its own result while the batch carries on to the next
    // target.
    QCOMPARE(reports.Results()[0].m_nResult, nResult);
    QCOMPARE(reports.Results()[1].m_nResult, 0);
    // A refusal leaves the target's previous plan untouched.
    QVERIFY(StoredPlan(lTarget) == before);
    QVERIFY(StoredPlan(m_lSibling) == WednesdayPlan());
}

void TestRecPlanCopy::emptyListStartsNothing()
{
    schedtest::BatchReports reports;
    // An empty target list and a period whose end comes before its start are both rejected by the
    // call itself, before any batch starts.
    QCOMPARE(m_pSite->svc()->CopyRecplan({}, WednesdayPlan(), 0), int(SVC_ERR_INVALID_PARAM));
    CLocalRecordPlanBean reversed = WednesdayPlan();
    reversed.m_plan.m_day[3].m_period[0] = schedtest::Period(QStringLiteral("14:00~12:00"));
    QCOMPARE(m_pSite->svc()->CopyRecplan({m_lSibling}, reversed, 0), int(SVC_ERR_INVALID_PARAM));
    // Waits for pending events before checking, so a late start event would still be seen.
    QVERIFY(SimControl::WaitEventsDelivered());
    QVERIFY(reports.Starts().empty());
    QVERIFY(StoredPlan(m_lSibling) != reversed);
}

void TestRecPlanCopy::stopEndsTheRest()
{
    schedtest::BatchReports reports;
    // Three targets give room to stop after the first result while two are still pending.
    QCOMPARE(m_pSite->svc()->CopyRecplan({m_lSibling, m_lSibling2, m_lSource}, WednesdayPlan(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.Results().size(), size_t(1), kWaitMs);
    // The batch task id is taken from the first result, since the start call itself returns only a
    // status code.
    const unsigned int nTask = static_cast<unsigned int>(reports.Results().front().m_nBatchTaskId);
    QCOMPARE(m_pSite->svc()->BatchTaskStop(nTask), 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.Results().size(), size_t(3), kWaitMs);
    QCOMPARE(reports.Results()[0].m_nResult, 0);
    // Every target not yet handled when the stop arrives still reports, with the manual-stop code.
    QCOMPARE(reports.Results()[1].m_nResult, int(SVC_ERR_STOPPED_MANUALLY));
    QCOMPARE(reports.Results()[2].m_nResult, int(SVC_ERR_STOPPED_MANUALLY));
    QVERIFY(StoredPlan(m_lSibling2) != WednesdayPlan());
}

void TestRecPlanCopy::offersOnlineCamerasOfSourceParent()
{
    // The dialog takes device ids, not channel ids, and lists online cameras under the source
    // device's parent.
    QList<qint64> lstSource{DeviceOf(m_lSource)};
    RecPlanCopyTo dlg(lstSource);
    auto* pPanel = dlg.findChild<RecPlanCopyPanel*>();
    QVERIFY(pPanel);
    // This dialog shows no device panel, only the camera tree.
    QVERIFY(dlg.findChild<QWidget*>(QStringLiteral("oDevicePanel"))->isHidden());
    const QList<CHN_ID> lstListed = schedtest::ListedCameras(pPanel);
    // The source camera is offered among its own targets.
    QVERIFY(lstListed.contains(m_lSource));
    QVERIFY(lstListed.contains(m_lSibling));
    QVERIFY(lstListed.contains(m_lSibling2));
    QVERIFY(!lstListed.contains(m_lOffline));
    QVERIFY(!lstListed.contains(m_lOther));
    // The demo cameras stand under no parent device of ours.
    QVERIFY(!lstListed.contains(testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"))));
    // No counts on the groups.
    QVERIFY(schedtest::NodesOf(pPanel, [](const TreeItem& item) {
                // Group nodes must not carry an "(n/m)" count suffix in this tree.
                return item.m_bean.m_strText.contains(QRegularExpression(QStringLiteral("\\(\\d+/\\d+\\)$")));
            }).isEmpty());

    // Another source, read when the next dialog builds its tree: its parent decides.
    QList<qint64> lstOther{DeviceOf(m_lOther)};
    RecPlanCopyTo dlgOther(lstOther);
    // Only m_lOther stands under Y, so a dialog built for its device offers that single camera.
    QCOMPARE(SetOf(schedtest::ListedCameras(dlgOther.findChild<RecPlanCopyPanel*>())), QSet<CHN_ID>{m_lOther});

    QList<qint64> lstNone;
    RecPlanCopyTo dlgNone(lstNone);
    // With no source device there is no parent to list, and the tree stays empty.
    QVERIFY(schedtest::ListedCameras(dlgNone.findChild<RecPlanCopyPanel*>()).isEmpty());
}

void TestRecPlanCopy::checkedOnceEach()
{
    // The demo recorder stands under no parent, as its cameras do; the lobby camera is listed in
    // its organisation and in two logical groups.
    const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lParking = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    QList<qint64> lstSource{DeviceOf(lLobby)};
    RecPlanCopyTo dlg(lstSource);
    auto* pPanel = dlg.findChild<RecPlanCopyPanel*>();
    // The lobby camera must appear in at least two nodes for this test to show duplicate ticks
    // being collapsed.
    QVERIFY(schedtest::CameraNodes(pPanel, lLobby).size() >= 2);
    QVERIFY(schedtest::TickCamera(pPanel, lLobby));
    QVERIFY(schedtest::TickCamera(pPanel, lParking));
    // Seeded with a stray id so the check below shows that GetCheckedChannels replaces the list
    // instead of appending to it.
    QList<CHN_ID> lstChecked{12345};
    dlg.GetCheckedChannels(lstChecked);
    QCOMPARE(SetOf(lstChecked), (QSet<CHN_ID>{lLobby, lParking}));
    // Two ids even though the lobby camera is ticked in more than one node: each checked camera is
    // returned once.
    QCOMPARE(lstChecked.size(), 2);
}

void TestRecPlanCopy::okNeedsAChoice()
{
    QList<qint64> lstSource{DeviceOf(m_lSource)};
    RecPlanCopyTo dlg(lstSource);
    dlg.show();
    Messages msgs;
    QTest::mouseClick(Button(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    // With nothing ticked, OK raises both messages in this order and does not close the dialog.
    QCOMPARE(msgs.All(), (QStringList{QStringLiteral("Please select at least one channel."),
                                      QStringLiteral("Please select a record.")}));
    QVERIFY(dlg.isVisible());
    // A dialog that has not been accepted still reports Rejected.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(schedtest::TickCamera(dlg.findChild<RecPlanCopyPanel*>(), m_lSibling));
    QTest::mouseClick(Button(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    // One ticked camera is enough for OK to accept.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestRecPlanCopy::sourceReadFailureOffersNothing()
{
    Messages msgs;
    SimControl::ResetCallCounts();
    // Only the first read of the source device fails; any later read would succeed.
    SimControl::FailNext("DevGetElement", 1, kFault);
    QList<qint64> lstSource{DeviceOf(m_lSource)};
    RecPlanCopyTo dlg(lstSource);
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(kFault)});
    // A single call shows the dialog gives up after the failed read instead of retrying.
    QCOMPARE(SimControl::CallCount("DevGetElement"), 1);
    QVERIFY(schedtest::ListedCameras(dlg.findChild<RecPlanCopyPanel*>()).isEmpty());
}

void TestRecPlanCopy::groupListFailureKeepsOthers()
{
    const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QList<qint64> lstSource{DeviceOf(lLobby)};
    // First builds an unfaulted dialog to count how many nodes the lobby camera gets, so the
    // faulted build can be compared with it.
    const int nNodesEach = [&]() {
        RecPlanCopyTo dlg(lstSource);
        return schedtest::CameraNodes(dlg.findChild<RecPlanCopyPanel*>(), lLobby).size();
    }();
    QCOMPARE(nNodesEach, 3);
    Messages msgs;
    // The first group asked is the monitoring centre; its sub-group is asked after it.
    SimControl::FailNext("DevGetLogicChannelList", 1, kFault);
    RecPlanCopyTo dlg(lstSource);
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(kFault)});
    // Only the failed group's node is lost; the other groups and the organisation still list the
    // camera.
    QCOMPARE(schedtest::CameraNodes(dlg.findChild<RecPlanCopyPanel*>(), lLobby).size(), nNodesEach - 1);
}

void TestRecPlanCopy::CopyFromPage(RecPlanForm& page, const QList<CHN_ID>& lstTargets, const QString& strButton)
{
    bool bSeen = false;
    // The handler is registered before the click because the dialog is driven while it is being
    // shown; it ticks the targets and presses the named button.
    testsupport::WhenShown<RecPlanCopyTo>([&](RecPlanCopyTo* pDlg) {
        bSeen = true;
        auto* pPanel = pDlg->findChild<RecPlanCopyPanel*>();
        for (CHN_ID lChn : lstTargets)
            schedtest::TickCamera(pPanel, lChn);
        QTest::mouseClick(Button(pDlg, strButton), Qt::LeftButton);
    });
    // btnFour is the page's Copy button; clicking it opens the Copy To dialog for the selected
    // camera.
    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("btnFour")), Qt::LeftButton);
    // Fails when the click never showed the dialog, for example when no camera was selected.
    QVERIFY(bSeen);
}

void TestRecPlanCopy::pageCopiesWorkingPlan()
{
    const CLocalRecordPlanBean sourceBefore = StoredPlan(m_lSource);
    RecPlanForm page;
    schedtest::BatchReports reports;
    Messages msgs;
    SelectCamera(page, m_lSource);
    // Switched on from the default plan, not saved: the copy takes the plan being edited.
    QTest::mouseClick(page.findChild<CustomCheck*>()->findChild<QCheckBox*>(), Qt::LeftButton);
    CLocalRecordPlanBean expected;
    // The expected copy is the camera's default plan with its switch on, the same state the click
    // above puts the editor in.
    m_pSite->svc()->CameraGetDefaultLocalRecordPlan(m_lSource, expected);
    expected.m_bEnable = 1;
    CopyFromPage(page, {m_lSibling, m_lSibling2}, QStringLiteral("OK"));
    QTRY_COMPARE_WITH_TIMEOUT(reports.Results().size(), size_t(2), kWaitMs);
    // A single start event covering both ticked cameras.
    QCOMPARE(reports.Starts().front().size(), size_t(2));
    for (const CNewSubRecplanBean& r : reports.Results()) {
        QCOMPARE(r.m_nResult, 0);
        QVERIFY(StoredPlan(r.m_lChnId) == expected);
    }
    QVERIFY(StoredPlan(m_lSource) == sourceBefore);
    // Success is for the task window to tell.
    QCOMPARE(msgs.Kinds().count(0), 0);
}

void TestRecPlanCopy::pageCancelCopiesNothing()
{
    const CLocalRecordPlanBean siblingBefore = StoredPlan(m_lSibling);
    RecPlanForm page;
    schedtest::BatchReports reports;
    SimControl::ResetCallCounts();
    SelectCamera(page, m_lSource);
    // Ticking a target and then cancelling must not reach the library at all.
    CopyFromPage(page, {m_lSibling}, QStringLiteral("Cancel"));
    QVERIFY(SimControl::WaitEventsDelivered());
    // The call counter was reset before selection, so zero means no copy was requested.
    QCOMPARE(SimControl::CallCount("CopyRecplan"), 0);
    QVERIFY(reports.Starts().empty());
    QVERIFY(StoredPlan(m_lSibling) == siblingBefore);
}

void TestRecPlanCopy::pageTellsRefusal_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << kFault;
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

void TestRecPlanCopy::pageTellsRefusal()
{
    QFETCH(int, nCode);
    const CLocalRecordPlanBean siblingBefore = StoredPlan(m_lSibling);
    RecPlanForm page;
    Messages msgs;
    // The next copy request fails with the row's code, which the page must turn into its error
    // text.
    SimControl::FailNext("CopyRecplan", 1, nCode);
    SelectCamera(page, m_lSource);
    // Switched on from the default plan and then cleared: a week that was never stored.
    QTest::mouseClick(page.findChild<CustomCheck*>()->findChild<QCheckBox*>(), Qt::LeftButton);
    auto* pEditor = page.findChild<RecPlanEdit*>();
    QTest::mouseClick(pEditor->findChild<QPushButton*>(QStringLiteral("ClearBtn")), Qt::LeftButton);
    CPlanBean edited;
    // The cleared week is captured before copying so it can be compared with what remains on show
    // afterwards.
    pEditor->GetPlan(edited);
    CopyFromPage(page, {m_lSibling}, QStringLiteral("OK"));
    // Exactly one message, the error text for the injected code, with no success text.
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    QVERIFY(StoredPlan(m_lSibling) == siblingBefore);
    // The week that was to be copied is still the one on show.
    CPlanBean shown;
    pEditor->GetPlan(shown);
    QVERIFY(shown == edited);
    // The clear really emptied the week, so the stored sibling plan and the shown plan differ in a
    // way the checks can see.
    QVERIFY(edited == CPlanBean());
}

TORVEL_TEST_MAIN(TestRecPlanCopy)
#include "tst_rec_plan_copy.moc"

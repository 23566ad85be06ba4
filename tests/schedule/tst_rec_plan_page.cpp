// The recording-schedule page on the demo site: what the right side offers for each kind of
// camera and failure, and when leaving a camera asks to save its changes.

#include "custom_check.h"
#include "rec_plan_chn_panel.h"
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
#include <QTableView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

// The failure code injected wherever a test only needs some failure; its error text is what the
// page is expected to show.
const int kFault = SVC_ERR_DB_OPERATION;

DEV_ID DeviceOf(CHN_ID lChn)
{
    // Low 32 bits of the channel id, sign-extended through qint32, used as the device id.
    return static_cast<DEV_ID>(static_cast<qint32>(lChn & 0xFFFFFFFF));
}

// The page and the controls of its right side, found as the operator sees them.
struct Page
{
    // Runs after the page member is constructed, so the lookups see its finished widgets; Storage
    // Capacity is found by its text because no object name is used for it.
    Page()
    {
        pCheck = page.findChild<CustomCheck*>();
        pEditor = page.findChild<RecPlanEdit*>();
        pTree = page.findChild<RecPlanChnPanel*>();
        pSave = page.findChild<QPushButton*>(QStringLiteral("btnFirst"));
        pCopy = page.findChild<QPushButton*>(QStringLiteral("btnFour"));
        for (QPushButton* pButton : page.findChildren<QPushButton*>()) {
            if (pButton->text() == QLatin1String("Storage Capacity"))
                pStorage = pButton;
        }
    }
    // Tests begin by checking this, so a missing control fails at once instead of crashing on a
    // null pointer later.
    bool Found() const { return pCheck && pEditor && pTree && pSave && pCopy && pStorage; }

    void Select(const QString& strCamera)
    {
        // Takes the first of the camera's nodes; QVERIFY2 names the camera when it is not in the
        // tree.
        const QModelIndexList lstNodes = schedtest::CameraNodes(pTree, VideoChannelNamed(strCamera));
        QVERIFY2(!lstNodes.isEmpty(), qPrintable(strCamera));
        schedtest::ClickNode(pTree, lstNodes.first());
    }
    void SelectGroup()
    {
        // Any organisation or group node will do: selecting one leaves the current camera, which
        // is what the leaving test needs.
        const QModelIndexList lstNodes = schedtest::NodesOf(pTree, [](const TreeItem& item) {
            return (item.m_bean.m_nNodeType & (TREE_NODE_ORG | TREE_NODE_GROUP)) != 0;
        });
        QVERIFY(!lstNodes.isEmpty());
        schedtest::ClickNode(pTree, lstNodes.first());
    }
    void ClickEnable() { QTest::mouseClick(pCheck->findChild<QCheckBox*>(), Qt::LeftButton); }
    // The week table's enabled state is what tells whether the editor accepts changes.
    bool EditorEditable() const { return pEditor->findChild<QTableView*>()->isEnabled(); }
    CPlanBean Shown() const
    {
        CPlanBean plan;
        pEditor->GetPlan(plan);
        return plan;
    }
    // "none" (all disabled), "read-only" (the same, with a plan), "off" or "on".
    QString State() const
    {
        // Save and Copy are treated as a pair; one enabled without the other falls through to
        // "mixed".
        const bool bButtons = pSave->isEnabled() && pCopy->isEnabled();
        // Everything disabled and unchecked is "none" when the editor shows an empty week and
        // "read-only" when it shows a plan.
        if (!pCheck->isEnabled() && !pCheck->isChecked() && !pSave->isEnabled() && !pCopy->isEnabled() &&
            !EditorEditable() && !StorageShown())
            return Shown() == CPlanBean() ? QStringLiteral("none") : QStringLiteral("read-only");
        // Example: switch enabled, buttons enabled, switch unchecked, table disabled gives "off";
        // the same with the switch checked and the table enabled gives "on".
        if (pCheck->isEnabled() && bButtons && !pCheck->isChecked() && !EditorEditable())
            return QStringLiteral("off");
        if (pCheck->isEnabled() && bButtons && pCheck->isChecked() && EditorEditable())
            return QStringLiteral("on");
        // Any other combination gives "mixed", so no data row can expect it and the comparison
        // fails.
        return QStringLiteral("mixed");
    }
    bool StorageShown() const { return !pStorage->isHidden(); }

    RecPlanForm page;
    CustomCheck* pCheck = nullptr;
    RecPlanEdit* pEditor = nullptr;
    QWidget* pTree = nullptr;
    QPushButton* pSave = nullptr;
    QPushButton* pCopy = nullptr;
    QPushButton* pStorage = nullptr;
};

// Stores a plan on the camera with a period on Wednesday, switched on or off.
CLocalRecordPlanBean StorePlan(CHN_ID lChn, int bEnable)
{
    CLocalRecordPlanBean plan;
    // Starts from the default plan so the other fields are ones the site accepts; only the switch
    // and the week are replaced, and the store result is not checked.
    CServiceManager::GetInstance()->CameraGetDefaultLocalRecordPlan(lChn, plan);
    plan.m_bEnable = bEnable;
    plan.m_plan = CPlanBean();
    plan.m_plan.m_day[3].m_period[0] = schedtest::Period(QStringLiteral("12:00~14:00"));
    CServiceManager::GetInstance()->CameraSetLocalRecordPlan(lChn, plan);
    return plan;
}

CLocalRecordPlanBean StoredPlan(CHN_ID lChn)
{
    CLocalRecordPlanBean plan;
    CServiceManager::GetInstance()->CameraGetLocalRecordPlan(lChn, plan);
    return plan;
}

} // namespace

class TestRecPlanPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void treeListsPlanCameras();
    void states_data();
    void states();
    void leaving_data();
    void leaving();
    void failedDefaultPlanKeepsSwitchOn();
    void saveTellsSuccess_data();
    void saveTellsSuccess();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestRecPlanPage::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestRecPlanPage::cleanup()
{
    testsupport::StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestRecPlanPage::treeListsPlanCameras()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    // Without the plan ability the Parking Lot camera must drop out of the tree.
    QCOMPARE(SimControl::SetChannelAbility(lParking, CHN_ABILITY_LIVE), 0);
    Page p;
    QVERIFY(p.Found());
    const QList<CHN_ID> lstListed = schedtest::ListedCameras(p.pTree);
    QVERIFY(lstListed.contains(VideoChannelNamed(QStringLiteral("Lobby Entrance"))));
    QVERIFY(!lstListed.contains(lParking));
    // Only cameras: no alarm input, output or audio node, in the physical part either.
    QVERIFY(schedtest::NodesOf(p.pTree, [](const TreeItem& item) {
                return (item.m_bean.m_nNodeType &
                        (TREE_NODE_ALARM_IN | TREE_NODE_ALARM_OUT | TREE_NODE_DEV_AUDIO | TREE_NODE_CAM_AUDIO)) != 0;
            }).isEmpty());
    // At least one node's text has the form "NVR-HQ(...)", a device node with a parenthesised
    // suffix.
    QVERIFY(!schedtest::NodesOf(p.pTree, [](const TreeItem& item) {
                 return item.m_bean.m_strText.startsWith(QLatin1String("NVR-HQ(")) &&
                        item.m_bean.m_strText.endsWith(QLatin1String(")"));
             }).isEmpty());
}

void TestRecPlanPage::states_data()
{
    QTest::addColumn<QString>("strCamera"); // empty: a group node
    QTest::addColumn<QString>("strFault");  // the operation failing on selection
    QTest::addColumn<int>("nDevStatus");    // 0: as seeded
    QTest::addColumn<int>("nStored");       // -1 as seeded, else the stored plan's switch
    QTest::addColumn<QString>("strState");
    QTest::addColumn<bool>("bStorage");
    QTest::addColumn<bool>("bMessage");

    // Selecting a group node clears the right side entirely, with no message.
    QTest::newRow("group node") << ""
                                << "" << 0 << -1 << "none" << false << false;
    QTest::newRow("device read fails") << "Lobby Entrance"
                                       << "DevGetElement" << 0 << -1 << "none" << false << true;
    QTest::newRow("device offline") << "Lobby Entrance"
                                    << "" << 5023 << -1 << "none" << false << false;
    // These two device statuses, unlike the offline one, still leave the plan editable.
    QTest::newRow("device status 2014") << "Lobby Entrance"
                                        << "" << 2014 << -1 << "on" << false << false;
    QTest::newRow("device status 5095") << "Lobby Entrance"
                                        << "" << 5095 << -1 << "on" << false << false;
    QTest::newRow("plan read fails") << "Lobby Entrance"
                                     << "CameraGetLocalRecordPlan" << 0 << -1 << "none" << false << true;
    // A camera that keeps its own plan is shown read-only, with its week visible.
    QTest::newRow("plan kept by the camera") << "Door Counter"
                                             << "" << 0 << -1 << "read-only" << false << false;
    QTest::newRow("stored plan off") << "Parking Lot"
                                     << "" << 0 << 0 << "off" << false << false;
    // Storage Capacity appears only for PTZ Dome, whose plan here is stored switched on.
    QTest::newRow("stored plan on, storage") << "PTZ Dome"
                                             << "" << 0 << 1 << "on" << true << false;
    QTest::newRow("stored plan on, no storage") << "Lobby Entrance"
                                                << "" << 0 << -1 << "on" << false << false;
}

void TestRecPlanPage::states()
{
    QFETCH(QString, strCamera);
    QFETCH(QString, strFault);
    QFETCH(int, nDevStatus);
    QFETCH(int, nStored);
    QFETCH(QString, strState);
    QFETCH(bool, bStorage);
    QFETCH(bool, bMessage);

    // Group rows use -1 as the channel; none of them store a plan, change a status or compare a
    // shown week, so -1 is never used as a channel.
    const CHN_ID lChn = strCamera.isEmpty() ? -1 : VideoChannelNamed(strCamera);
    if (nStored >= 0)
        StorePlan(lChn, nStored);
    if (nDevStatus != 0)
        QCOMPARE(SimControl::SetDeviceStatus(DeviceOf(lChn), nDevStatus), 0);
    Page p;
    QVERIFY(p.Found());
    Messages msgs;
    // The tree has settled: its builds read devices too.
    if (!strFault.isEmpty())
        SimControl::FailNext(strFault.toStdString(), 1, kFault);
    if (strCamera.isEmpty())
        p.SelectGroup();
    else
        p.Select(strCamera);
    // An injected failure the selection did not use must not reach the checks below.
    SimControl::ClearFaults();

    QCOMPARE(p.State(), strState);
    QCOMPARE(p.StorageShown(), bStorage);
    if (bMessage) {
        QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(kFault)});
        QCOMPARE(msgs.Kinds(), QList<int>{0});
    } else {
        QCOMPARE(msgs.All(), QStringList());
    }
    // The week shown is the stored one wherever a plan was read.
    if (strState != QLatin1String("none"))
        QVERIFY(p.Shown() == StoredPlan(lChn).m_plan);
}

void TestRecPlanPage::leaving_data()
{
    QTest::addColumn<QString>("strCamera");
    QTest::addColumn<int>("nStored"); // -1 as seeded, else the stored plan's switch
    QTest::addColumn<QString>("strAction");
    QTest::addColumn<bool>("bYes");
    QTest::addColumn<bool>("bAsked");
    QTest::addColumn<int>("nEnableAfter"); // the stored switch after leaving

    // Parking Lot is first stored switched off, so clicking the switch turns it on and loads the
    // default plan.
    QTest::newRow("switched on, yes") << "Parking Lot" << 0 << "enable" << true << true << 1;
    QTest::newRow("switched on, no") << "Parking Lot" << 0 << "enable" << false << true << 0;
    // Lobby Entrance is seeded switched on, so clicking turns it off.
    QTest::newRow("switched off, yes") << "Lobby Entrance" << -1 << "disable" << true << true << 0;
    // Saving before leaving leaves nothing unsaved, so no question is asked and the stored switch
    // stays on.
    QTest::newRow("cleared and saved") << "Lobby Entrance" << -1 << "clear+save" << true << false << 1;
    QTest::newRow("plan off, untouched") << "Parking Lot" << 0 << "" << true << false << 0;
    QTest::newRow("plan on, untouched") << "Lobby Entrance" << -1 << "" << true << false << 1;
}

void TestRecPlanPage::leaving()
{
    QFETCH(QString, strCamera);
    QFETCH(int, nStored);
    QFETCH(QString, strAction);
    QFETCH(bool, bYes);
    QFETCH(bool, bAsked);
    QFETCH(int, nEnableAfter);

    const CHN_ID lChn = VideoChannelNamed(strCamera);
    if (nStored >= 0)
        StorePlan(lChn, nStored);
    const CLocalRecordPlanBean before = StoredPlan(lChn);
    Page p;
    QVERIFY(p.Found());
    Messages msgs;
    p.Select(strCamera);
    if (strAction == QLatin1String("enable") || strAction == QLatin1String("disable")) {
        p.ClickEnable();
        // Confirms the click changed the switch before the page is left.
        QCOMPARE(p.State(), strAction == QLatin1String("enable") ? QStringLiteral("on") : QStringLiteral("off"));
    } else if (strAction == QLatin1String("clear+save")) {
        QTest::mouseClick(p.pEditor->findChild<QPushButton*>(QStringLiteral("ClearBtn")), Qt::LeftButton);
        QTest::mouseClick(p.pSave, Qt::LeftButton);
    }
    // What a "yes" answer should store: for "enable" the default plan switched on, otherwise
    // whatever is stored now.
    const CLocalRecordPlanBean edited = [&]() {
        CLocalRecordPlanBean plan = StoredPlan(lChn);
        if (strAction == QLatin1String("enable")) {
            CServiceManager::GetInstance()->CameraGetDefaultLocalRecordPlan(lChn, plan);
            plan.m_bEnable = 1;
        }
        return plan;
    }();

    QString strAsked;
    // The answer is armed before leaving; strAsked stays empty when no question is shown.
    testsupport::AnswerQuestion(bYes, &strAsked);
    p.SelectGroup();
    QCOMPARE(strAsked,
             bAsked ? QStringLiteral("The recording schedule has been changed. Save the settings?") : QString());
    // Whatever the answer, the right side ends cleared once a group is selected.
    QCOMPARE(p.State(), QStringLiteral("none"));

    const CLocalRecordPlanBean after = StoredPlan(lChn);
    QCOMPARE(after.m_bEnable, nEnableAfter);
    if (bAsked && bYes) {
        // Switched on: the default plan as the editor held it; switched off: no periods left.
        if (strAction == QLatin1String("enable"))
            QVERIFY(after == edited);
        else
            QVERIFY(after.m_plan == CPlanBean());
        // Saving on the way out shows the same success text as the Save button.
        QVERIFY(msgs.All().contains(QStringLiteral("Configuration succeeded")));
    } else if (!bAsked && strAction.isEmpty()) {
        // Untouched cameras are left as they were stored.
        QVERIFY(after == before);
    } else if (!bYes) {
        // Declining the question discards the change.
        QVERIFY(after == before);
    }
}

void TestRecPlanPage::failedDefaultPlanKeepsSwitchOn()
{
    const CHN_ID lChn = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    const CLocalRecordPlanBean stored = StorePlan(lChn, 0);
    Page p;
    QVERIFY(p.Found());
    p.Select(QStringLiteral("PTZ Dome"));
    QCOMPARE(p.State(), QStringLiteral("off"));
    Messages msgs;
    // Only the default-plan read that the switch click triggers fails.
    SimControl::FailNext("CameraGetDefaultLocalRecordPlan", 1, kFault);
    p.ClickEnable();
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(kFault)});
    // The switch still turns on and the page becomes editable despite the failed read.
    QCOMPARE(p.State(), QStringLiteral("on"));
    // PTZ Dome's storage button appears as soon as the switch is on.
    QVERIFY(p.StorageShown());
    // The editor keeps the week it showed.
    QVERIFY(p.Shown() == stored.m_plan);
}

void TestRecPlanPage::saveTellsSuccess_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << kFault;
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

void TestRecPlanPage::saveTellsSuccess()
{
    QFETCH(int, nCode);
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    Page p;
    QVERIFY(p.Found());
    p.Select(QStringLiteral("Lobby Entrance"));
    Messages msgs;
    // Only the first save fails; the second save below goes through normally.
    SimControl::FailNext("CameraSetLocalRecordPlan", 1, nCode);
    QTest::mouseClick(p.pEditor->findChild<QPushButton*>(QStringLiteral("ClearBtn")), Qt::LeftButton);
    QTest::mouseClick(p.pSave, Qt::LeftButton);
    QCOMPARE(msgs.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    // The failed save left the stored week non-empty, so the store really was refused.
    QVERIFY(StoredPlan(lLobby).m_plan != CPlanBean());
    // The refused week stays on show and editable, to be saved again.
    QVERIFY(p.Shown() == CPlanBean());
    // The page stays editable after the refusal.
    QCOMPARE(p.State(), QStringLiteral("on"));
    // Earlier messages are cleared so the next check sees only the second save's message.
    msgs.Clear();
    QTest::mouseClick(p.pSave, Qt::LeftButton);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Configuration succeeded")});
    // Kind 1 accompanies the success text, unlike kind 0 with error texts.
    QCOMPARE(msgs.Kinds(), QList<int>{1});
    // The retried save stores the cleared week.
    QVERIFY(StoredPlan(lLobby).m_plan == CPlanBean());
}

TORVEL_TEST_MAIN(TestRecPlanPage)
#include "tst_rec_plan_page.moc"

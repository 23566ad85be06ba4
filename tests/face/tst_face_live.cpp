// The live face page against the demo site: its tree over the map of screen 9, the face
// subscriptions of its windows, the intake of snapshots and alarms, the camera filter, the
// stepping of the detail dialogs, clicks on the strip while snapshots arrive, switching alarm
// lists, leaving the page and a capture seen end to end.

#include "TestMain.h"
#include "custom_list_widget_item.h"
#include "face_liveform.h"
#include "facelive_blackrecordmodel.h"
#include "facelive_chnpanel.h"
#include "facelive_snapdetail.h"
#include "facelive_whiterecordmodel.h"
#include "facepic_show.h"
#include "live_video_chn_panel.h"
#include "live_video_manager.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "video_playing_map.h"

#include "SiteLookup.h"
#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include "CommonUtil.h"
#include "SimControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

const char* const kPlaying = ":/pic/status/playing_sign.png";
const char* const kGate = "人脸 Face Gate";
const int kFaceScreen = 9;
// Alarm and snapshot times: a fixed day, whatever day the test runs on.
const N_TIME_T kT0 = 1700000000;

TreeModel* ModelOf(DevicePanel* pTree)
{
    return qobject_cast<TreeModel*>(pTree->findChild<QTreeView*>()->model());
}

const TreeItem* NodeOf(DevicePanel* pTree, CHN_ID lChnId)
{
    return testsupport::FindTreeNode(ModelOf(pTree), [lChnId](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
    });
}

// The channel's node among the organisations' devices: the demo site's logical group lists its
// channels whatever their devices can do.
const TreeItem* DeviceNodeOf(DevicePanel* pTree, CHN_ID lChnId)
{
    const TreeModel* pModel = ModelOf(pTree);
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const QModelIndex index = pModel->index(row, 0);
        if (index.data().toString().startsWith(QLatin1String("Monitoring Center")))
            continue;
        const TreeItem* pFound = testsupport::FindTreeNode(
            pModel,
            [lChnId](const TreeItem& item) {
                return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
            },
            index);
        if (pFound != nullptr)
            return pFound;
    }
    return nullptr;
}

bool HasPlayingSign(DevicePanel* pTree, CHN_ID lChnId)
{
    const TreeItem* pItem = NodeOf(pTree, lChnId);
    return pItem != nullptr && pItem->m_lstStatusIcon.contains(QLatin1String(kPlaying));
}

CFaceAlarmLogInfo Alarm(long long lId, int nLibType, CHN_ID lChnId, N_TIME_T tTime = kT0)
{
    CFaceAlarmLogInfo alarm;
    alarm.m_lId = lId;
    alarm.m_nLibType = nLibType;
    alarm.m_lChnId = lChnId;
    alarm.m_tTime = tTime;
    alarm.m_nSimilarity = 87;
    alarm.m_strName = "Name " + std::to_string(lId);
    alarm.m_strSrcName = "Camera";
    return alarm;
}

// An alarm the site stores, so that its detail can be read back.
CFaceAlarmLogInfo StoredAlarm(int nLibType, CHN_ID lChnId, unsigned int nSimilarity, const std::string& strName)
{
    CFaceAlarmLogInfo alarm = Alarm(0, nLibType, lChnId);
    alarm.m_nSimilarity = nSimilarity;
    alarm.m_strName = strName;
    alarm.m_lId = SimControl::AddFaceRecord(alarm, 1);
    return alarm;
}

CFaceSnapLogInfo Snap(N_TIME_T tTime)
{
    CFaceSnapLogInfo snap;
    snap.m_lId = tTime;
    snap.m_tTime = tTime;
    snap.m_strCameraName = "Camera";
    return snap;
}

QString TimeText(N_TIME_T tTime)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(tTime)));
}

std::list<CHN_ID> Subscribed(int nKind)
{
    std::list<CHN_ID> lst;
    CServiceManager::GetInstance()->SmartSubscribeGetList(nKind, lst);
    return lst;
}

template <class Row> QList<CHN_ID> ChannelsOf(const std::list<Row>& lst)
{
    QList<CHN_ID> lstChn;
    for (const Row& row : lst)
        lstChn << row.m_lChnId;
    return lstChn;
}

template <class Row> QList<long long> IdsOf(const std::list<Row>& lst)
{
    QList<long long> lstId;
    for (const Row& row : lst)
        lstId << row.m_lAlarmId;
    return lstId;
}

} // namespace

class TestFaceLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void playingSignOnItsOwnTree_data();
    void playingSignOnItsOwnTree();
    void fourWindowsOneRebuild();
    void destroyedPageLeavesNothing();
    void faceDevicesOnlyInFirstTree_data();
    void faceDevicesOnlyInFirstTree();
    void playChangeSubscribes_data();
    void playChangeSubscribes();
    void alarmListsKeepTheNewest_data();
    void alarmListsKeepTheNewest();
    void snapshotStripKeepsTheNewest();
    void cameraFilter_data();
    void cameraFilter();
    void alarmAreaHiddenOrShown_data();
    void alarmAreaHiddenOrShown();
    void alarmDetailFailureKeepsPair();
    void previousNextWrap_data();
    void previousNextWrap();
    void snapshotDialogFollowsTheStrip();
    void stripClickOpensThePressedSnapshot();
    void switchingListsLoadsRowZero_data();
    void switchingListsLoadsRowZero();
    void exitPage();
    void captureEndToEnd();
    void walkThrough();

private:
    FaceLiveChnPanel* Tree() const { return m_pPage->findChild<FaceLiveChnPanel*>(); }
    LiveVideoManager* Grid() const { return m_pPage->findChild<LiveVideoManager*>(); }
    QListWidget* Strip() const { return m_pPage->findChild<QListWidget*>(QStringLiteral("ListWidget")); }
    QTableView* Table(const char* pszName) const { return m_pPage->findChild<QTableView*>(QLatin1String(pszName)); }
    FacePicShow* Pair() const { return m_pPage->findChild<FacePicShow*>(); }
    // The page shown with its alarm area, which the page itself never shows.
    void ShowAlarmArea();
    // Plays the gate in the grid as a double click on its tree node does.
    void PlayGate();

    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<FaceLiveForm> m_pPage;
    CHN_ID m_lGate = 0;
};

void TestFaceLive::initTestCase()
{
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
    m_lGate = VideoChannelNamed(QString::fromUtf8(kGate));
    QVERIFY(m_lGate != 0);
}

void TestFaceLive::init()
{
    SimControl::ClearFaults();
    m_pMessages.reset(new Messages);
    m_pPage.reset(new FaceLiveForm);
    m_pPage->resize(1280, 800);
    m_pPage->InitPage();
}

void TestFaceLive::cleanup()
{
    testsupport::StopWatching();
    m_pPage.reset();
    m_pMessages.reset();
    VideoPlayingMap::Channels(kFaceScreen).clear();
    VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).clear();
    CServiceManager::GetInstance()->SmartSubscribeClear();
}

void TestFaceLive::cleanupTestCase()
{
    m_site.reset();
}

void TestFaceLive::ShowAlarmArea()
{
    m_pPage->findChild<QFrame*>(QStringLiteral("frameRecord"))->show();
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
}

void TestFaceLive::PlayGate()
{
    QTest::qWait(700);
    const TreeItem* pNode = NodeOf(Tree(), m_lGate);
    QVERIFY2(pNode, "the gate is not in the tree");
    QModelIndex index = ModelOf(Tree())->GetItemIndex(const_cast<TreeItem*>(pNode));
    emit Tree()->findChild<TreeViewEx*>()->mouse_double_click(index);
}

// ---- the tree and the map of screen 9 ----

void TestFaceLive::playingSignOnItsOwnTree_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("faceSign");
    QTest::addColumn<bool>("liveSign");
    QTest::newRow("a window of the face grid") << kFaceScreen << true << false;
    QTest::newRow("a window of a live page") << 0 << false << true;
}

void TestFaceLive::playingSignOnItsOwnTree()
{
    QFETCH(int, screen);
    QFETCH(bool, faceSign);
    QFETCH(bool, liveSign);
    LiveVideoChnPanel liveTree;
    QVERIFY2(NodeOf(&liveTree, m_lGate), "the gate is not in the live tree");
    VideoPlayingMap::Report(screen, 901, m_lGate, true);
    // A lone live tree is no live page's: it rebuilds when asked.
    liveTree.DelayRefresh();
    QTRY_COMPARE(HasPlayingSign(faceSign ? Tree() : &liveTree, m_lGate), true);
    // Both trees have rebuilt by now (the same delay): the other one carries no sign.
    Tree()->DelayRefresh();
    QTest::qWait(700);
    QCOMPARE(HasPlayingSign(Tree(), m_lGate), faceSign);
    QCOMPARE(HasPlayingSign(&liveTree, m_lGate), liveSign);
    QCOMPARE(FaceLiveForm::IsChnPlaying(m_lGate), faceSign);

    VideoPlayingMap::WindowGone(screen, 901);
    liveTree.DelayRefresh();
    QTRY_VERIFY(!HasPlayingSign(Tree(), m_lGate) && !HasPlayingSign(&liveTree, m_lGate));
}

// Four windows starting together cost the tree one rebuild.
void TestFaceLive::fourWindowsOneRebuild()
{
    QTest::qWait(700);
    SimControl::ResetCallCounts();
    Tree()->DelayRefresh();
    QTest::qWait(700);
    const int nOneRebuild = SimControl::CallCount("DevGetChannelList");
    QVERIFY(nOneRebuild > 0);

    SimControl::ResetCallCounts();
    for (N_HWND hWnd = 911; hWnd <= 914; ++hWnd)
        VideoPlayingMap::Report(kFaceScreen, hWnd, m_lGate, true);
    FaceLiveForm::AddPlayWnd(m_lGate, 915);
    QTest::qWait(900);
    QCOMPARE(SimControl::CallCount("DevGetChannelList"), nOneRebuild);
    QVERIFY(HasPlayingSign(Tree(), m_lGate));
}

// The windows of a page being torn down stop and report after its tree went: the map ends
// empty, the late change signal reaches no tree, and the grid's subscriptions end.
void TestFaceLive::destroyedPageLeavesNothing()
{
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    PlayGate();
    QTRY_VERIFY(FaceLiveForm::IsChnPlaying(m_lGate));
    QTRY_COMPARE(Subscribed(0), std::list<CHN_ID>{m_lGate});

    m_pPage.reset();
    QVERIFY(VideoPlayingMap::Channels(kFaceScreen).empty());
    QVERIFY(Subscribed(0).empty());
    // The signal of the burst, and a later one, arrive with no tree to rebuild.
    QSignalSpy spyChanged(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed);
    FaceLiveForm::AddPlayWnd(m_lGate, 921);
    QTRY_VERIFY(spyChanged.size() >= 1);
    QTest::qWait(700);
    QVERIFY(FaceLiveForm::IsChnPlaying(m_lGate));
}

void TestFaceLive::faceDevicesOnlyInFirstTree_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("listed");
    QTest::newRow("no face ability") << 0 << false;
    QTest::newRow("another ability only") << 2 << false;
    QTest::newRow("face tasks") << 4 << true;
    QTest::newRow("live faces") << 8 << true;
}

void TestFaceLive::faceDevicesOnlyInFirstTree()
{
    QFETCH(int, bits);
    QFETCH(bool, listed);
    const DEV_ID lDev = DevIdOfChn(m_lGate);
    CDeviceBean dev;
    QCOMPARE(CServiceManager::GetInstance()->DevGetElement(lDev, dev), 0);
    const int nOldBits = dev.m_nSmartAbility;
    QCOMPARE(SimControl::SetDeviceSmartAbility(lDev, bits), 0);

    SimControl::ResetCallCounts();
    FaceLiveForm page;
    // One load, with the face tree's own filters, before any event is processed.
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 1);
    auto* pTree = page.findChild<FaceLiveChnPanel*>();
    QCOMPARE(DeviceNodeOf(pTree, m_lGate) != nullptr, listed);
    // A plain camera of the demo site is never listed.
    QVERIFY(!DeviceNodeOf(pTree, VideoChannelNamed(QStringLiteral("Mall Concourse"))));
    QCOMPARE(SimControl::SetDeviceSmartAbility(lDev, nOldBits), 0);
}

// ---- subscriptions ----

void TestFaceLive::playChangeSubscribes_data()
{
    // A window first reported as playing the gate (or not at all), then the report under test.
    QTest::addColumn<bool>("playingBefore");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subscribes");
    QTest::addColumn<int>("unsubscribes");
    QTest::addColumn<int>("listReads");
    QTest::addColumn<bool>("gateSubscribed");
    QTest::newRow("live video subscribes") << false << 2 << 1 << 0 << 1 << true;
    QTest::newRow("live video again: no change, no read") << true << 2 << 1 << 0 << 0 << true;
    QTest::newRow("nothing playing unsubscribes") << true << 0 << 0 << 1 << 1 << false;
    QTest::newRow("nothing playing, not subscribed") << false << 0 << 0 << 1 << 0 << false;
    QTest::newRow("another play type is ignored") << true << 5 << 0 << 0 << 0 << true;
}

void TestFaceLive::playChangeSubscribes()
{
    QFETCH(bool, playingBefore);
    QFETCH(int, type);
    QFETCH(int, subscribes);
    QFETCH(int, unsubscribes);
    QFETCH(int, listReads);
    QFETCH(bool, gateSubscribed);
    const N_HWND hWnd = 931;
    if (playingBefore)
        m_pPage->OnPanelPlayChange(VIDEO_PLAY_LIVE, m_lGate, hWnd);
    SimControl::ResetCallCounts();
    m_pPage->OnPanelPlayChange(static_cast<VIDEO_PLAY_TYPE_E>(type), m_lGate, hWnd);
    QCOMPARE(SimControl::CallCount("SmartSubscribe"), subscribes);
    QCOMPARE(SimControl::CallCount("SmartUnsubscribe"), unsubscribes);
    QCOMPARE(SimControl::CallCount("SmartSubscribeGetList"), listReads);
    const std::list<CHN_ID> lstExpected = gateSubscribed ? std::list<CHN_ID>{m_lGate} : std::list<CHN_ID>{};
    QCOMPARE(Subscribed(0), lstExpected);
    QCOMPARE(m_pPage->GetSubscribedChannels(), lstExpected);
}

// ---- event intake ----

void TestFaceLive::alarmListsKeepTheNewest_data()
{
    QTest::addColumn<int>("libType");
    QTest::newRow("blacklist") << 0;
    QTest::newRow("whitelist") << 1;
}

void TestFaceLive::alarmListsKeepTheNewest()
{
    QFETCH(int, libType);
    for (long long lId = 1; lId <= 101; ++lId)
        m_pPage->AddAlarm(Alarm(lId, libType, m_lGate, kT0 + lId));
    QList<long long> lstExpected;
    for (long long lId = 101; lId >= 2; --lId)
        lstExpected << lId;
    if (libType == 0) {
        QCOMPARE(IdsOf(m_pPage->GetAllBlackAlarms()), lstExpected);
        QCOMPARE(IdsOf(m_pPage->GetShownBlackAlarms()), lstExpected);
        QVERIFY(m_pPage->GetAllWhiteAlarms().empty() && m_pPage->GetShownWhiteAlarms().empty());
    } else {
        QCOMPARE(IdsOf(m_pPage->GetAllWhiteAlarms()), lstExpected);
        QCOMPARE(IdsOf(m_pPage->GetShownWhiteAlarms()), lstExpected);
        QVERIFY(m_pPage->GetAllBlackAlarms().empty() && m_pPage->GetShownBlackAlarms().empty());
    }
    // A kind the page does not know changes nothing.
    m_pPage->AddAlarm(Alarm(500, 7, m_lGate));
    QCOMPARE(m_pPage->GetAllBlackAlarms().size() + m_pPage->GetAllWhiteAlarms().size(), size_t(100));
}

void TestFaceLive::snapshotStripKeepsTheNewest()
{
    for (int i = 1; i <= 10; ++i)
        m_pPage->AddSnapshot(Snap(kT0 + i));
    QCOMPARE(Strip()->count(), 10);
    QCOMPARE(Strip()->item(0)->text(), TimeText(kT0 + 10));
    QCOMPARE(Strip()->item(9)->text(), TimeText(kT0 + 1));

    // Older than every snapshot shown: in and out at once.
    m_pPage->AddSnapshot(Snap(kT0));
    QCOMPARE(Strip()->count(), 10);
    QVERIFY(Strip()->findItems(TimeText(kT0), Qt::MatchExactly).isEmpty());

    // A newer one goes first and pushes the oldest out.
    m_pPage->AddSnapshot(Snap(kT0 + 20));
    QCOMPARE(Strip()->count(), 10);
    QCOMPARE(Strip()->item(0)->text(), TimeText(kT0 + 20));
    QCOMPARE(Strip()->item(9)->text(), TimeText(kT0 + 2));
    auto* pItem = dynamic_cast<CustomListWidgetItem*>(Strip()->item(0));
    QVERIFY(pItem);
    QCOMPARE(pItem->m_info.m_tTime, kT0 + 20);
    QCOMPARE(pItem->icon().availableSizes().value(0), QSize(200, 200));
    QCOMPARE(pItem->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void TestFaceLive::cameraFilter_data()
{
    // Channels by number: 0 the gate, 1 and 2 two other cameras. Alarms arrive on 0, 1 and 2,
    // windows subscribe, the filter is chosen, more windows may subscribe, and one more alarm
    // arrives on channel 2.
    QTest::addColumn<QList<int>>("subscribedFirst");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("subscribedLater");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("all cameras") << QList<int>{} << 0 << QList<int>{} << QList<int>{2, 2, 1, 0};
    QTest::newRow("all cameras, one subscribed") << QList<int>{0} << 0 << QList<int>{} << QList<int>{2, 2, 1, 0};
    QTest::newRow("current, none subscribed") << QList<int>{} << 1 << QList<int>{} << QList<int>{};
    QTest::newRow("current, one subscribed") << QList<int>{0} << 1 << QList<int>{} << QList<int>{0};
    QTest::newRow("current, two subscribed") << QList<int>{0, 2} << 1 << QList<int>{} << QList<int>{2, 2, 0};
    QTest::newRow("current, a subscription added") << QList<int>{0} << 1 << QList<int>{1} << QList<int>{1, 0};
}

void TestFaceLive::cameraFilter()
{
    QFETCH(QList<int>, subscribedFirst);
    QFETCH(int, filter);
    QFETCH(QList<int>, subscribedLater);
    QFETCH(QList<int>, shown);
    const QList<CHN_ID> lstChn{m_lGate, VideoChannelNamed(QStringLiteral("Mall Concourse")),
                               VideoChannelNamed(QStringLiteral("South Gate"))};
    QVERIFY(!lstChn.contains(0));
    for (int i = 0; i < 3; ++i) {
        m_pPage->AddAlarm(Alarm(10 + i, 0, lstChn[i], kT0 + i));
        m_pPage->AddAlarm(Alarm(20 + i, 1, lstChn[i], kT0 + i));
    }
    for (int n : subscribedFirst)
        m_pPage->OnPanelPlayChange(VIDEO_PLAY_LIVE, lstChn[n], 940 + n);
    auto* pFilter = m_pPage->findChild<QComboBox*>(QStringLiteral("cbxAlarmFilter"));
    QCOMPARE(pFilter->itemText(0), QStringLiteral("All Cameras"));
    QCOMPARE(pFilter->itemText(1), QStringLiteral("Current Camera(s)"));
    pFilter->setCurrentIndex(pFilter->findData(filter));
    QCOMPARE(m_pPage->GetFilterMode(), filter);
    for (int n : subscribedLater)
        m_pPage->OnPanelPlayChange(VIDEO_PLAY_LIVE, lstChn[n], 940 + n);
    m_pPage->AddAlarm(Alarm(13, 0, lstChn[2], kT0 + 5));
    m_pPage->AddAlarm(Alarm(23, 1, lstChn[2], kT0 + 5));

    QList<CHN_ID> lstShown;
    for (int n : shown)
        lstShown << lstChn[n];
    QCOMPARE(ChannelsOf(m_pPage->GetShownBlackAlarms()), lstShown);
    QCOMPARE(ChannelsOf(m_pPage->GetShownWhiteAlarms()), lstShown);
    // The full lists keep every alarm whatever is shown.
    QCOMPARE(m_pPage->GetAllBlackAlarms().size(), size_t(4));
    QCOMPARE(m_pPage->GetAllWhiteAlarms().size(), size_t(4));

    // All cameras again: every alarm shows.
    pFilter->setCurrentIndex(pFilter->findData(0));
    QCOMPARE(IdsOf(m_pPage->GetShownBlackAlarms()), (QList<long long>{13, 12, 11, 10}));
    QCOMPARE(IdsOf(m_pPage->GetShownWhiteAlarms()), (QList<long long>{23, 22, 21, 20}));
}

void TestFaceLive::alarmAreaHiddenOrShown_data()
{
    // What an arriving blacklist alarm, or a change of the filter, refreshes and selects.
    QTest::addColumn<bool>("areaShown");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("blackResets");
    QTest::addColumn<int>("whiteResets");
    QTest::addColumn<int>("blackRow");
    QTest::addColumn<int>("whiteRow");
    QTest::addColumn<bool>("pairShown");
    QTest::newRow("hidden area, an alarm") << false << "alarm" << 0 << 0 << -1 << -1 << false;
    QTest::newRow("shown area, an alarm") << true << "alarm" << 1 << 0 << 0 << -1 << true;
    QTest::newRow("hidden area, the filter") << false << "filter" << 0 << 1 << -1 << 0 << true;
    QTest::newRow("shown area, the filter") << true << "filter" << 1 << 0 << 0 << -1 << true;
}

void TestFaceLive::alarmAreaHiddenOrShown()
{
    QFETCH(bool, areaShown);
    QFETCH(QString, action);
    QFETCH(int, blackResets);
    QFETCH(int, whiteResets);
    QFETCH(int, blackRow);
    QFETCH(int, whiteRow);
    QFETCH(bool, pairShown);
    if (areaShown)
        ShowAlarmArea();
    else
        m_pPage->show();
    const CFaceAlarmLogInfo black = StoredAlarm(0, m_lGate, 87, "Black");
    const CFaceAlarmLogInfo white = StoredAlarm(1, m_lGate, 50, "White");
    m_pPage->OnPanelPlayChange(VIDEO_PLAY_LIVE, m_lGate, 951);
    if (action == QLatin1String("filter")) {
        m_pPage->AddAlarm(black);
        m_pPage->AddAlarm(white);
    }
    QSignalSpy spyBlack(Table("tableViewBlack")->model(), &QAbstractItemModel::modelReset);
    QSignalSpy spyWhite(Table("tableViewWhite")->model(), &QAbstractItemModel::modelReset);
    if (action == QLatin1String("alarm")) {
        m_pPage->AddAlarm(black);
    } else {
        auto* pFilter = m_pPage->findChild<QComboBox*>(QStringLiteral("cbxAlarmFilter"));
        pFilter->setCurrentIndex(pFilter->findData(1));
    }
    QCOMPARE(spyBlack.size(), blackResets);
    QCOMPARE(spyWhite.size(), whiteResets);
    QCOMPARE(Table("tableViewBlack")->currentIndex().row(), blackRow);
    QCOMPARE(Table("tableViewWhite")->currentIndex().row(), whiteRow);
    QCOMPARE(!Pair()->isHidden(), pairShown);
    if (blackRow == 0)
        QCOMPARE(Pair()->GetAlarmInfo().m_lId, black.m_lId);
    if (whiteRow == 0)
        QCOMPARE(Pair()->GetAlarmInfo().m_lId, white.m_lId);
    // Each row is read as an alarm of its own table, whichever list is current.
    QCOMPARE(m_pMessages->All(), QStringList());
}

void TestFaceLive::alarmDetailFailureKeepsPair()
{
    ShowAlarmArea();
    const CFaceAlarmLogInfo first = StoredAlarm(0, m_lGate, 87, "First");
    m_pPage->AddAlarm(first);
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, first.m_lId);
    QCOMPARE(Pair()->findChild<QLabel*>(QStringLiteral("SimilarLabel"))->text(), QStringLiteral("87%"));

    SimControl::FailNext("FaceGetAlarmDetial", 1, 8);
    m_pPage->AddAlarm(StoredAlarm(0, m_lGate, 95, "Second"));
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, first.m_lId);
    QCOMPARE(Pair()->findChild<QLabel*>(QStringLiteral("SimilarLabel"))->text(), QStringLiteral("87%"));
}

void TestFaceLive::previousNextWrap_data()
{
    // Three items newest first (rows 0, 1, 2); a step from a current row.
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<int>("to");
    QTest::newRow("strip, previous from the oldest") << "strip" << 2 << true << 0;
    QTest::newRow("strip, next from the newest") << "strip" << 0 << false << 2;
    QTest::newRow("strip, previous steps older") << "strip" << 0 << true << 1;
    QTest::newRow("strip, previous with none current") << "strip" << -1 << true << 0;
    QTest::newRow("list, previous from the oldest") << "list" << 2 << true << 0;
    QTest::newRow("list, next from the newest") << "list" << 0 << false << 2;
    QTest::newRow("list, next steps newer") << "list" << 2 << false << 1;
}

void TestFaceLive::previousNextWrap()
{
    QFETCH(QString, where);
    QFETCH(int, from);
    QFETCH(bool, previous);
    QFETCH(int, to);
    if (where == QLatin1String("strip")) {
        for (int i = 0; i < 3; ++i)
            m_pPage->AddSnapshot(Snap(kT0 + i));
        Strip()->setCurrentRow(from);
        if (previous)
            m_pPage->OnSnapPreDetailShow();
        else
            m_pPage->OnSnapNextDetailShow();
        QCOMPARE(Strip()->currentRow(), to);
        auto* pDetail = m_pPage->findChild<FaceLiveSnapDetail*>();
        QCOMPARE(pDetail->findChild<QLineEdit*>(QStringLiteral("label_SnapTimeData"))->text(), TimeText(kT0 + 2 - to));
        return;
    }
    ShowAlarmArea();
    std::vector<CFaceAlarmLogInfo> vecAlarm;
    for (int i = 0; i < 3; ++i) {
        vecAlarm.push_back(StoredAlarm(0, m_lGate, 80 + i, "Alarm " + std::to_string(i)));
        m_pPage->AddAlarm(vecAlarm.back());
    }
    Table("tableViewBlack")->selectRow(from);
    if (previous)
        m_pPage->OnAlarmPreDetailShow();
    else
        m_pPage->OnAlarmNextDetailShow();
    QCOMPARE(Table("tableViewBlack")->currentIndex().row(), to);
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, vecAlarm[2 - to].m_lId);
}

// While the snapshot dialog is open it shows the strip's current item; once closed, no more.
void TestFaceLive::snapshotDialogFollowsTheStrip()
{
    for (int i = 0; i < 3; ++i)
        m_pPage->AddSnapshot(Snap(kT0 + i));
    auto* pDetail = m_pPage->findChild<FaceLiveSnapDetail*>();
    auto* pTime = pDetail->findChild<QLineEdit*>(QStringLiteral("label_SnapTimeData"));
    QString strOpened, strFollowed;
    testsupport::WhenShown<FaceLiveSnapDetail>([&](FaceLiveSnapDetail* pDlg) {
        strOpened = pTime->text();
        Strip()->setCurrentRow(2);
        strFollowed = pTime->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    m_pPage->onSnapPicClicked(Strip()->item(1));
    QCOMPARE(strOpened, TimeText(kT0 + 1));
    QCOMPARE(strFollowed, TimeText(kT0));
    Strip()->setCurrentRow(0);
    QCOMPARE(pTime->text(), TimeText(kT0));

    // Nothing that is not a snapshot of the strip opens it.
    m_pPage->onSnapPicClicked(nullptr);
    QVERIFY(!pDetail->isVisible());
}

// Snapshots arrive while the pointer rests on the strip and between the press and the release
// of a click: the resting pointer holds none back, the click opens the snapshot that was pressed,
// and what came during the press is counted over the strip and goes in once the press is over.
void TestFaceLive::stripClickOpensThePressedSnapshot()
{
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    for (int i = 0; i < 3; ++i)
        m_pPage->AddSnapshot(Snap(kT0 + i));
    QWidget* pItems = Strip()->viewport();
    const QPoint pt = Strip()->visualItemRect(Strip()->item(1)).center();
    QVERIFY(pItems->rect().contains(pt));
    QMouseEvent move(QEvent::MouseMove, pt, pItems->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pItems, &move);
    m_pPage->AddSnapshot(Snap(kT0 + 3));
    QCOMPARE(Strip()->count(), 4);
    QCOMPARE(Strip()->item(0)->text(), TimeText(kT0 + 3));
    const QString strPressed = Strip()->itemAt(pt)->text();

    QTest::mousePress(pItems, Qt::LeftButton, Qt::NoModifier, pt);
    m_pPage->AddSnapshot(Snap(kT0 + 4));
    QCOMPARE(Strip()->count(), 4);
    QCOMPARE(Strip()->itemAt(pt)->text(), strPressed);
    QToolButton* pMarker = Strip()->findChild<QToolButton*>(QStringLiteral("LiveListMarker"));
    QVERIFY(pMarker && pMarker->isVisible());
    QCOMPARE(pMarker->text(), QStringLiteral("New snapshots: 1"));

    auto* pDetail = m_pPage->findChild<FaceLiveSnapDetail*>();
    QString strOpened;
    testsupport::WhenShown<FaceLiveSnapDetail>([&](FaceLiveSnapDetail* pDlg) {
        strOpened = pDetail->findChild<QLineEdit*>(QStringLiteral("label_SnapTimeData"))->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    QTest::mouseRelease(pItems, Qt::LeftButton, Qt::NoModifier, pt);
    QCOMPARE(strOpened, strPressed);
    QTRY_COMPARE(Strip()->count(), 5);
    QCOMPARE(Strip()->item(0)->text(), TimeText(kT0 + 4));
    QVERIFY(!pMarker->isVisible());
}

// Row 0 of the list switched to goes into the picture pair even when that row was selected
// already (an alarm arriving selects it): the pair never shows the other list's alarm.
void TestFaceLive::switchingListsLoadsRowZero_data()
{
    QTest::addColumn<int>("first");
    QTest::newRow("whitelist to blacklist") << 0;
    QTest::newRow("blacklist to whitelist") << 1;
}

void TestFaceLive::switchingListsLoadsRowZero()
{
    QFETCH(int, first);
    const int other = 1 - first;
    ShowAlarmArea();
    const CFaceAlarmLogInfo black = StoredAlarm(0, m_lGate, 87, "Black");
    const CFaceAlarmLogInfo white = StoredAlarm(1, m_lGate, 50, "White");
    const long long lFirstId = first == 0 ? black.m_lId : white.m_lId;
    const long long lOtherId = first == 0 ? white.m_lId : black.m_lId;
    // The first list's alarm arrives while its table is shown: its row 0 is selected.
    m_pPage->ShowAlarmList(first);
    m_pPage->AddAlarm(first == 0 ? black : white);
    m_pPage->AddAlarm(first == 0 ? white : black);
    const char* pszFirst = first == 0 ? "tableViewBlack" : "tableViewWhite";
    QCOMPARE(Table(pszFirst)->currentIndex().row(), 0);
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, lFirstId);

    m_pPage->ShowAlarmList(other);
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, lOtherId);
    m_pPage->ShowAlarmList(first);
    QCOMPARE(m_pPage->GetCurAlarmList(), first);
    QCOMPARE(Pair()->GetAlarmInfo().m_lId, lFirstId);
    QVERIFY(!Pair()->isHidden());
    const QModelIndexList lstSelected = Table(pszFirst)->selectionModel()->selectedRows();
    QCOMPARE(lstSelected.size(), 1);
    QCOMPARE(lstSelected.first().row(), 0);
    QCOMPARE(m_pMessages->All(), QStringList());
}

// ---- leaving the page ----

void TestFaceLive::exitPage()
{
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    m_pPage->findChild<QPushButton*>(QStringLiteral("Screen4_1"))->click();
    QCOMPARE(Grid()->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
    PlayGate();
    QTRY_COMPARE(Subscribed(0), std::list<CHN_ID>{m_lGate});
    // The vehicle page's plate subscription of another window.
    CServiceManager::GetInstance()->SmartSubscribe(1, m_lGate, 777);
    m_pPage->AddSnapshot(Snap(kT0));
    m_pPage->AddSnapshot(Snap(kT0 + 1));

    m_pPage->ExitPage();
    QVERIFY(Subscribed(0).empty());
    QCOMPARE(Subscribed(1), std::list<CHN_ID>{m_lGate});
    QVERIFY(m_pPage->GetSubscribedChannels().empty());
    QCOMPARE(Grid()->GetLayout(), static_cast<VIDEO_LAYOUT_E>(0));
    QTRY_VERIFY(!FaceLiveForm::IsChnPlaying(m_lGate));
    QCOMPARE(Strip()->count(), 2);
}

// ---- end to end ----

void TestFaceLive::captureEndToEnd()
{
    m_pPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPage.get()));
    PlayGate();
    QTRY_COMPARE(Subscribed(0), std::list<CHN_ID>{m_lGate});
    QTRY_VERIFY(HasPlayingSign(Tree(), m_lGate));
    QVERIFY(SimControl::RaiseFaceCapture(m_lGate, 92) != 0);
    QTRY_COMPARE(Strip()->count(), 1);
    auto* pItem = dynamic_cast<CustomListWidgetItem*>(Strip()->item(0));
    QVERIFY(pItem);
    QCOMPARE(pItem->m_info.m_strCameraName, std::string(kGate));
    // The gate's task compares with a blacklist at 80: a face at 92 alarms.
    QTRY_COMPARE(m_pPage->GetAllBlackAlarms().size(), size_t(1));
    QCOMPARE(m_pPage->GetAllBlackAlarms().front().m_nSimilarity, 92u);
}

// The page as an operator sees it with its alarm area: a face at the gate at 92. A hold time
// in TORVEL_WALK_HOLD_MS keeps it on screen for a screenshot.
void TestFaceLive::walkThrough()
{
    ShowAlarmArea();
    PlayGate();
    QTRY_COMPARE(Subscribed(0), std::list<CHN_ID>{m_lGate});
    for (int i = 0; i < 3; ++i)
        QVERIFY(SimControl::RaiseFaceCapture(m_lGate, 92) != 0);
    QTRY_COMPARE(Strip()->count(), 3);
    QTRY_COMPARE(m_pPage->GetShownBlackAlarms().size(), size_t(3));
    QTRY_VERIFY(HasPlayingSign(Tree(), m_lGate));
    auto* pSimilar = Pair()->findChild<QLabel*>(QStringLiteral("SimilarLabel"));
    QTRY_COMPARE(pSimilar->text(), QStringLiteral("92%"));
    QVERIFY(pSimilar->isVisible());
    const int nHoldMs = qEnvironmentVariableIntValue("TORVEL_WALK_HOLD_MS");
    if (nHoldMs <= 0)
        return;
    QTest::qWait(nHoldMs);
    // Then the details of the alarm shown.
    testsupport::WhenShown<QDialog>(
        [nHoldMs](QDialog* pDialog) { QTimer::singleShot(nHoldMs, pDialog, &QDialog::reject); });
    Pair()->findChild<QPushButton*>(QStringLiteral("ShowDetail"))->click();
}

TORVEL_TEST_MAIN(TestFaceLive)
#include "tst_face_live.moc"

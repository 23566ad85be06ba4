// The vehicle module page: which tabs a user's rights give, in their fixed order, and the line
// that says why there are none; a login that rebuilds them and resets the granted pages; and
// closing the page, which stops its live video.

#include "TestMain.h"
#include "live_video_manager.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "vehicle_configform.h"
#include "vehicle_form.h"
#include "vehicle_livechnpanel.h"
#include "vehicle_liveform.h"
#include "vehicle_recordalarm.h"
#include "vehicle_recordpassing.h"
#include "video_playing_map.h"

#include "TestSite.h"
#include "TreeSearch.h"

#include "SimControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

namespace vehiclemodulepage {

// Screen number used only to clear that screen's entry in VideoPlayingMap during cleanup, next to
// the live map's entry.
const int kPlateScreen = 11;

// Returns a copy of the process-wide service manager's subscription list for one kind; the tests
// read kind 1 and expect it to track each channel the live page plays.
std::list<CHN_ID> Subscribed(int nKind)
{
    std::list<CHN_ID> lst;
    CServiceManager::GetInstance()->SmartSubscribeGetList(nKind, lst);
    return lst;
}

// Reads every tab's text in tab order, so a comparison also checks the fixed order of the granted
// tabs, not just which ones are present.
QStringList TabTexts(VehicleForm& page)
{
    auto* pTabs = page.findChild<QTabWidget*>("tabWidget");
    QStringList lst;
    for (int i = 0; i < pTabs->count(); ++i)
        lst << pTabs->tabText(i);
    return lst;
}

} // namespace vehiclemodulepage

using namespace vehiclemodulepage;

class TestVehicleModulePage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsByRights_data();
    void tabsByRights();
    void initPageTwiceResets();
    void closeBeforeInit();
    void closeStopsPlayingWindows();

private:
    // Plays the channel in the realtime page's current window by a double click in its tree.
    void Play(VehicleForm& page, CHN_ID lChnId);

    // A fresh logged-in site per test function; init creates it and cleanup destroys it last.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestVehicleModulePage::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestVehicleModulePage::cleanup()
{
    // The rights a test took away are the process's, not the site's.
    for (int n = 24; n <= 27; ++n)
        SimControl::SetUserPermission("admin", n, true);
    // VideoPlayingMap is reached through static calls, so channels played in one test would still
    // be listed in the next unless both maps are emptied here.
    VideoPlayingMap::Channels(kPlateScreen).clear();
    VideoPlayingMap::Channels(VideoPlayingMap::kLiveMap).clear();
    // Subscriptions also live in the service manager singleton; without this, the empty-list
    // checks in the next test would see this test's channels.
    CServiceManager::GetInstance()->SmartSubscribeClear();
    m_pSite.reset();
}

void TestVehicleModulePage::tabsByRights_data()
{
    // Rights 24 to 27 line up with the four tabs in order: 24 Realtime Monitoring, 25 Pass-Thru
    // Records, 26 Vehicle Monitoring, 27 Alarm Records.
    QTest::addColumn<QList<int>>("lstRights");
    QTest::addColumn<QStringList>("lstTabs");
    const QStringList lstAll{"Realtime Monitoring", "Pass-Thru Records", "Vehicle Monitoring", "Alarm Records"};
    QTest::newRow("all four") << QList<int>{24, 25, 26, 27} << lstAll;
    QTest::newRow("alarms only") << QList<int>{27} << QStringList{"Alarm Records"};
    QTest::newRow("realtime and tasks") << QList<int>{24, 26}
                                        << QStringList{"Realtime Monitoring", "Vehicle Monitoring"};
    QTest::newRow("passing and alarms") << QList<int>{25, 27} << QStringList{"Pass-Thru Records", "Alarm Records"};
    // With no right at all the tab list is empty and the note label has to take its place.
    QTest::newRow("none") << QList<int>{} << QStringList();
}

void TestVehicleModulePage::tabsByRights()
{
    QFETCH(QList<int>, lstRights);
    QFETCH(QStringList, lstTabs);
    // All four rights are set on every row, so a right left over from an earlier row cannot leak
    // into this one.
    for (int n = 24; n <= 27; ++n)
        SimControl::SetUserPermission("admin", n, lstRights.contains(n));
    VehicleForm page;
    // Before InitPage the page has chosen no tab and is not open; the rights are read only when
    // InitPage runs.
    QCOMPARE(page.m_ePage, TAB_PAGE_NONE);
    QVERIFY(!page.m_bOpen);
    // A typed name in each record tab, which a granted tab's reset empties.
    for (VehicleRecordQuery* pTab :
         std::initializer_list<VehicleRecordQuery*>{page.GetRecordPassing(), page.GetRecordAlarm()})
        pTab->findChild<QLineEdit*>("oNameEdit")->setText("typed");
    page.InitPage();
    QCOMPARE(TabTexts(page), lstTabs);
    auto* pTabs = page.findChild<QTabWidget*>("tabWidget");
    // An empty QTabWidget reports -1 as its current index; otherwise the first granted tab is
    // selected.
    QCOMPARE(pTabs->currentIndex(), lstTabs.isEmpty() ? -1 : 0);
    // Without a tab the page says why instead of showing an empty frame.
    auto* pNote = page.findChild<QLabel*>("noRightsLabel");
    QVERIFY(pNote);
    QCOMPARE(pNote->isHidden(), !lstTabs.isEmpty());
    QCOMPARE(pTabs->isHidden(), lstTabs.isEmpty());
    // The note's wording is checked on every row, including the rows where the note is hidden.
    QCOMPARE(pNote->text(), QStringLiteral("You do not have permission for any vehicle page."));
    // Listed in rights order, so entry i belongs to right 24 + i; for example, i = 3 is the alarm
    // tab and right 27.
    const QList<QWidget*> lstPage{page.GetLiveForm(), page.GetRecordPassing(), page.GetConfigForm(),
                                  page.GetRecordAlarm()};
    for (int i = 0; i < 4; ++i) {
        const bool bGranted = lstRights.contains(24 + i);
        QCOMPARE(pTabs->indexOf(lstPage.at(i)) >= 0, bGranted);
        if (!bGranted)
            QVERIFY(lstPage.at(i)->isHidden());
    }
    // Refused pages are not reset.
    QCOMPARE(page.GetRecordPassing()->findChild<QLineEdit*>("oNameEdit")->text(),
             lstRights.contains(25) ? QString() : QStringLiteral("typed"));
    // For example, on the "alarms only" row the alarm edit is emptied but the passing edit still
    // says "typed".
    QCOMPARE(page.GetRecordAlarm()->findChild<QLineEdit*>("oNameEdit")->text(),
             lstRights.contains(27) ? QString() : QStringLiteral("typed"));
}

void TestVehicleModulePage::initPageTwiceResets()
{
    VehicleForm page;
    page.InitPage();
    page.GetRecordPassing()->findChild<QLineEdit*>("oNameEdit")->setText("typed");
    // Moves off the first tab so the next InitPage has a selection to reset.
    page.findChild<QTabWidget*>("tabWidget")->setCurrentIndex(2);
    page.InitPage();
    QCOMPARE(TabTexts(page),
             (QStringList{"Realtime Monitoring", "Pass-Thru Records", "Vehicle Monitoring", "Alarm Records"}));
    // A repeated login selects the first tab again and empties the typed name, just as the first
    // login did.
    QCOMPARE(page.findChild<QTabWidget*>("tabWidget")->currentIndex(), 0);
    QCOMPARE(page.GetRecordPassing()->findChild<QLineEdit*>("oNameEdit")->text(), QString());
    // A right taken away between logins takes its tab with it.
    SimControl::SetUserPermission("admin", 25, false);
    // Only right 25 is gone, so Pass-Thru Records drops out and the other three keep their order.
    page.InitPage();
    QCOMPARE(TabTexts(page), (QStringList{"Realtime Monitoring", "Vehicle Monitoring", "Alarm Records"}));
    // All four gone, then one back: the note and the tabs take turns.
    for (int n = 24; n <= 27; ++n)
        SimControl::SetUserPermission("admin", n, false);
    page.InitPage();
    QVERIFY(!page.findChild<QLabel*>("noRightsLabel")->isHidden());
    SimControl::SetUserPermission("admin", 27, true);
    page.InitPage();
    QVERIFY(page.findChild<QLabel*>("noRightsLabel")->isHidden());
    QVERIFY(!page.findChild<QTabWidget*>("tabWidget")->isHidden());
    QCOMPARE(TabTexts(page), QStringList{"Alarm Records"});
}

// Finds the camera node with the channel's id by polling the live tab's tree, then emits the tree
// view's double-click signal for it.
void TestVehicleModulePage::Play(VehicleForm& page, CHN_ID lChnId)
{
    VehicleLiveChnPanel* pTree = page.GetLiveForm()->findChild<VehicleLiveChnPanel*>();
    auto* pModel = qobject_cast<TreeModel*>(pTree->findChild<QTreeView*>()->model());
    const TreeItem* pNode = nullptr;
    // qWaitFor keeps running the search until a node turns up or the wait times out; QVERIFY fails
    // the check if no node appears.
    QVERIFY(QTest::qWaitFor([&]() {
        pNode = testsupport::FindTreeNode(pModel, [lChnId](const TreeItem& item) {
            return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
        });
        return pNode != nullptr;
    }));
    // GetItemIndex takes a non-const item, while FindTreeNode hands back a const one.
    QModelIndex index = pModel->GetItemIndex(const_cast<TreeItem*>(pNode));
    // The signal is emitted directly, so no mouse event has to land on the node's on-screen
    // position.
    emit pTree->findChild<TreeViewEx*>()->mouse_double_click(index);
}

void TestVehicleModulePage::closeBeforeInit()
{
    VehicleForm page;
    // Closing a page that was never initialised must not subscribe to anything and leaves the grid
    // layout at value 3, the same value that closeStopsPlayingWindows checks after a real close.
    page.OnClosePage();
    QVERIFY(Subscribed(1).empty());
    QCOMPARE(page.GetLiveForm()->findChild<LiveVideoManager*>()->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
}

void TestVehicleModulePage::closeStopsPlayingWindows()
{
    // The names exercise non-ASCII text read as UTF-8, and text with a comma and a space; both
    // must resolve to nonzero ids before anything plays.
    const CHN_ID lGate = VideoChannelNamed(QString::fromUtf8("车牌 Plate Gate"));
    const CHN_ID lLane = VideoChannelNamed(QStringLiteral("North Gate, Lane 1"));
    QVERIFY(lGate != 0 && lLane != 0);
    VehicleForm page;
    page.resize(1280, 800);
    page.InitPage();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    LiveVideoManager* pGrid = page.GetLiveForm()->findChild<LiveVideoManager*>();
    // A fixed pause that lets the events queued by show and InitPage run before the first double
    // click.
    QTest::qWait(700);
    Play(page, lGate);
    QTRY_VERIFY(VehicleLiveForm::IsChannelPlaying(lGate));
    // The next window of the grid plays the second channel.
    Play(page, lLane);
    QTRY_VERIFY(VehicleLiveForm::IsChannelPlaying(lLane));
    // One subscription for each playing channel, so two entries after two plays.
    QTRY_COMPARE(Subscribed(1).size(), size_t(2));

    page.OnClosePage();
    // Subscriptions are dropped before OnClosePage returns, so this is checked with no wait;
    // playback stopping is polled below.
    QVERIFY(Subscribed(1).empty());
    QTRY_VERIFY(!VehicleLiveForm::IsChannelPlaying(lGate));
    QTRY_VERIFY(!VehicleLiveForm::IsChannelPlaying(lLane));
    QCOMPARE(pGrid->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
    // The next play subscribes again.
    Play(page, lGate);
    // After a close, only the newly played channel is subscribed; the lane from before the close
    // does not come back.
    QTRY_COMPARE(Subscribed(1), std::list<CHN_ID>{lGate});
}

TORVEL_TEST_MAIN(TestVehicleModulePage)
#include "tst_vehicle_module_page.moc"

// The real-time counting tab against the demo site: which checks it counts (one parent device at
// a time), the search cycle with its failures, the tree's counting and playing signs over the
// map of screen 7, full screen, and closing the page's tab.

#include "TestMain.h"
#include "customplot_real.h"
#include "live_video_manager.h"
#include "passenger_form.h"
#include "passenger_real.h"
#include "passenger_real_chn_panel.h"
#include "passenger_real_play_ctrl.h"
#include "play_ctrl_layout.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "video_playing_map.h"

#include "TestSite.h"
#include "TreeSearch.h"
#include "UiWatch.h"

#include "SimControl.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::VideoChannelNamed;

namespace {

// These are resource paths compared with a tree node's status icon list. The order matters: a
// channel that is both counted and playing lists kCounting before kPlaying.
const char* const kCounting = ":/pic/status/chn_counting.png";
const char* const kPlaying = ":/pic/status/playing_sign.png";
// Long enough that a search is still outstanding while the test acts on it.
const int kSlowSearchMs = 600000;

// findChild returns the first matching child. Every helper below reaches the tree through this
// panel.
PassengerRealChnPanel* TreeOf(const PassengerReal& tab)
{
    return tab.findChild<PassengerRealChnPanel*>();
}

TreeModel* ModelOf(const PassengerReal& tab)
{
    // The model comes from the panel's own QTreeView, so nodes are looked up in the tab's tree and
    // not in any other panel.
    return qobject_cast<TreeModel*>(TreeOf(tab)->findChild<QTreeView*>()->model());
}

// Returns the camera node whose data holds the channel id, or null when the tree does not list the
// channel, as for Mall Concourse.
const TreeItem* NodeOf(const PassengerReal& tab, CHN_ID lChnId)
{
    return testsupport::FindTreeNode(ModelOf(tab), [lChnId](const TreeItem& item) {
        return item.m_bean.m_nNodeType == TREE_NODE_CAMERA && item.m_bean.m_varData.toLongLong() == lChnId;
    });
}

QStringList IconsOf(const PassengerReal& tab, CHN_ID lChnId)
{
    const TreeItem* pItem = NodeOf(tab, lChnId);
    // "no node" makes a failing QCOMPARE print a readable value and avoids dereferencing null.
    return pItem ? QStringList(pItem->m_lstStatusIcon) : QStringList{QStringLiteral("no node")};
}

// A click on the channel's check box, as the operator gives it.
void Check(const PassengerReal& tab, CHN_ID lChnId, bool bOn)
{
    // The check state is set through the model with CheckStateRole, the same path a click takes.
    // The const_cast is needed because GetItemIndex takes a non-const item.
    TreeModel* pModel = ModelOf(tab);
    const TreeItem* pItem = NodeOf(tab, lChnId);
    QVERIFY2(pItem, "channel not in the tree");
    pModel->setData(pModel->GetItemIndex(const_cast<TreeItem*>(pItem)), bOn ? Qt::Checked : Qt::Unchecked,
                    Qt::CheckStateRole);
}

// Sorting lets lists from the tab, the tree and the test's names compare equal whatever order each
// was built in.
QList<CHN_ID> Sorted(QList<CHN_ID> lst)
{
    std::sort(lst.begin(), lst.end());
    return lst;
}

QList<CHN_ID> CheckedOf(const PassengerReal& tab)
{
    QList<CHN_ID> lst;
    TreeOf(tab)->GetCheckedChannels(lst, false);
    return Sorted(lst);
}

QList<CHN_ID> ChannelsNamed(const QStringList& lstNames)
{
    QList<CHN_ID> lst;
    for (const QString& strName : lstNames)
        lst << VideoChannelNamed(strName);
    return Sorted(lst);
}

QTimer* TimerOf(const PassengerReal& tab, const char* pszName)
{
    // Timers are found by object name ("refreshTimer", "progressTimer"); an unknown name yields
    // null.
    return tab.findChild<QTimer*>(QLatin1String(pszName));
}

// The labels around the figures, found through the layouts that hold them (their own names are
// style names shared with other labels).
struct Figures
{
    // strRemain, strEnter and strLeft are the three totals. strYMax and strYZero are the ends of
    // the value axis, and strXBegin and strXEnd are the ends of the time axis.
    QString strRemain, strEnter, strLeft, strYMax, strYZero, strXBegin, strXEnd;
};

QString TextAt(QLayout* pLayout, int n)
{
    // "no label" stands in for a missing layout or a non-label item, so comparisons fail with a
    // readable value.
    QLabel* pLabel = pLayout ? qobject_cast<QLabel*>(pLayout->itemAt(n)->widget()) : nullptr;
    return pLabel ? pLabel->text() : QStringLiteral("no label");
}

Figures FiguresOf(const PassengerReal& tab)
{
    Figures f;
    f.strRemain = tab.findChild<QLabel*>(QStringLiteral("PeopleRealRemainVaue"))->text();
    auto* pForm = tab.findChild<QFormLayout*>(QStringLiteral("formLayout"));
    // The enter and leave figures are the field column of rows 0 and 1 of the form layout.
    f.strEnter = qobject_cast<QLabel*>(pForm->itemAt(0, QFormLayout::FieldRole)->widget())->text();
    f.strLeft = qobject_cast<QLabel*>(pForm->itemAt(1, QFormLayout::FieldRole)->widget())->text();
    // The chart's frame: other widgets of the tab have layouts of the same names.
    auto* pChart = tab.findChild<QFrame*>(QStringLiteral("PanelBorderLeft"));
    // Positions 0 and 2 of each layout hold the end labels. After ClosePage they read "10" and "0"
    // on the value axis and empty on the time axis.
    auto* pAxis = pChart->findChild<QLayout*>(QStringLiteral("verticalLayout_7"));
    f.strYMax = TextAt(pAxis, 0);
    f.strYZero = TextAt(pAxis, 2);
    auto* pTimes = pChart->findChild<QLayout*>(QStringLiteral("horizontalLayout_2"));
    f.strXBegin = TextAt(pTimes, 0);
    f.strXEnd = TextAt(pTimes, 2);
    return f;
}

// What the site itself counts for the condition, asked directly.
CPassengerRealData SiteTotals(const CTrafficStatisticsCond& cond)
{
    // This runs its own search cycle: start, poll until progress reports an error or reaches 100,
    // fetch, stop. It then sums with the tab's own SumTrafficData, so the expected totals use the
    // same arithmetic as the displayed ones.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    long long lHandle = 0;
    // If the search fails to start, default data comes back, and searchCycle's m_nEnter > 0 check
    // then fails.
    if (pSvc->AvSearchPassengerFlow(cond, lHandle) != 0)
        return CPassengerRealData();
    testsupport::WaitFor([&] {
        unsigned int nProgress = 0;
        // An error from the progress call also ends the wait, so the data is fetched anyway.
        return pSvc->AvGetTreafficSearchPro(lHandle, nProgress) != 0 || nProgress == 100;
    });
    std::list<CTrafficStatisticsData> lstData;
    pSvc->AvGetTrafficData(lHandle, lstData);
    pSvc->AvStopTrafficSearch(lHandle);
    return PassengerReal::SumTrafficData(lstData, 0);
}

} // namespace

class TestPassengerReal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void treeLoadsOnceWithCountingChannels();
    void oneParentDevice_data();
    void oneParentDevice();
    void searchCycle_data();
    void searchCycle();
    void refreshWhileSearchingStopsTheLastOne();
    void destroyedWhileSearching();
    void oneChannelInTwoWindows();
    void windowSwitchesChannel();
    void burstOfReportsOneRebuild();
    void playFromTreeAndCloseAll();
    void layoutPicker();
    void fullScreen();
    void closePage();

private:
    // Counts South Gate and shows its first totals.
    void CountFirstTotals();

    // The site stays logged in for the whole test case, while the tab and message catcher are
    // rebuilt for each test function in init.
    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<PassengerReal> m_pTab;
    std::unique_ptr<Messages> m_pMessages;
    // This is the device id behind Mall Concourse. The mall's counting cameras report it as their
    // parent id.
    DEV_ID m_lMall = 0;
};

void TestPassengerReal::initTestCase()
{
    m_site.reset(new LoggedInSite);
    QVERIFY(m_site->isLoggedIn());
    // The site counts up to its own now: noon of today, whenever the test runs.
    SimControl::SetNow(QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch());
    m_lMall = DevIdOfChn(VideoChannelNamed(QStringLiteral("Mall Concourse")));
    QVERIFY(m_lMall != 0);
}

void TestPassengerReal::init()
{
    // Faults and search duration are reset so every function starts with searches that finish at
    // once unless it slows them itself.
    SimControl::ClearFaults();
    SimControl::SetFlowSearchTime(0);
    m_pMessages.reset(new Messages);
    m_pTab.reset(new PassengerReal);
    m_pTab->resize(1200, 800);
}

void TestPassengerReal::cleanup()
{
    // The tab is destroyed first so its open search is stopped before the count is checked. The
    // screen-7 map is cleared so playing marks do not reach the next function. Every function must
    // end with no flow search open.
    m_pTab.reset();
    m_pMessages.reset();
    VideoPlayingMap::Channels(VideoPlayingMap::MapOfScreen(7)).clear();
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
}

void TestPassengerReal::cleanupTestCase()
{
    SimControl::SetNow(0);
    m_site.reset();
}

// The tree lists the people-counting channels only, loaded once however deep its classes go.
void TestPassengerReal::treeLoadsOnceWithCountingChannels()
{
    // A separate panel is built alone so the root-org call count shows one load for one panel.
    SimControl::ResetCallCounts();
    PassengerRealChnPanel tree;
    const int nOneLoad = SimControl::CallCount("OrgGetRootOrgList");
    QCOMPARE(nOneLoad, 1);
    const PassengerReal& tab = *m_pTab;
    for (const char* pszName : {"South Gate", "Escalator Up", "Escalator Down", "Door Counter", "Lobby Counter"})
        QVERIFY2(NodeOf(tab, VideoChannelNamed(QString::fromUtf8(pszName))), pszName);
    QVERIFY2(!NodeOf(tab, VideoChannelNamed(QStringLiteral("Mall Concourse"))), "a channel that counts nobody");
}

void TestPassengerReal::oneParentDevice_data()
{
    // Steps: "+name" checks a channel, "-name" unchecks it, "=name" leaves exactly that channel
    // checked in one change.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("counted");
    QTest::addColumn<QString>("parent");

    QTest::newRow("standalone counters share parent 0")
        << QStringList{"+Door Counter", "+Lobby Counter"} << false << QStringList{"Door Counter", "Lobby Counter"}
        << QStringList{"Door Counter", "Lobby Counter"} << "none";
    QTest::newRow("mall cameras together")
        << QStringList{"+South Gate", "+Escalator Up"} << false << QStringList{"South Gate", "Escalator Up"}
        << QStringList{"South Gate", "Escalator Up"} << "mall";
    // Only the first channel of each camera has an id equal to its device's: comparing whole ids
    // would drop the escalators' second channel.
    QTest::newRow("another parent keeps the mall's channels")
        << QStringList{"+South Gate", "+Escalator Down", "+Door Counter"} << true
        << QStringList{"South Gate", "Escalator Down"} << QStringList{"South Gate", "Escalator Down"} << "mall";
    QTest::newRow("standalone parent lists nothing: all cleared")
        << QStringList{"+Door Counter", "+South Gate"} << true << QStringList{} << QStringList{"Door Counter"}
        << "none";
    // "=Door Counter" replaces South Gate in one change, so the refusal that "+Door Counter"
    // triggers in the row above does not occur.
    QTest::newRow("exactly one checked takes its parent")
        << QStringList{"+South Gate", "=Door Counter"} << false << QStringList{"Door Counter"}
        << QStringList{"Door Counter"} << "none";
    QTest::newRow("unchecking all goes idle")
        << QStringList{"+South Gate", "-South Gate"} << false << QStringList{} << QStringList{} << "unset";
}

void TestPassengerReal::oneParentDevice()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, refused);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, counted);
    QFETCH(QString, parent);
    // A slow search stays open, so the end state shows exactly one open search whenever something
    // is counted.
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    PassengerReal& tab = *m_pTab;
    for (const QString& strStep : steps) {
        // mid(1) drops the step's sign character.
        const CHN_ID lChnId = VideoChannelNamed(strStep.mid(1));
        QVERIFY2(lChnId != 0, qPrintable(strStep));
        if (strStep.startsWith(QLatin1Char('='))) {
            // The checks are set directly and OnSelChanged is called once, so the tab sees a
            // single change rather than a sequence of clicks.
            TreeOf(tab)->SetCheckedItems({lChnId}, TREE_NODE_CAMERA, true);
            tab.OnSelChanged();
        } else {
            Check(tab, lChnId, strStep.startsWith(QLatin1Char('+')));
        }
    }
    const QStringList lstShown = m_pMessages->All();
    QCOMPARE(lstShown.contains(QStringLiteral("Please select a device.")), refused);
    QCOMPARE(CheckedOf(tab), ChannelsNamed(checked));
    const QList<CHN_ID> lstCounted = tab.GetCountedChannels().values();
    QCOMPARE(Sorted(lstCounted), ChannelsNamed(counted));
    // The tab's counted set and the tree's counting list must agree.
    QCOMPARE(Sorted(TreeOf(tab)->GetCountingChannels()), ChannelsNamed(counted));
    const QMap<QString, qint64> mapParent{{"mall", m_lMall}, {"none", 0}, {"unset", -1}};
    QCOMPARE(tab.GetParentId(), mapParent.value(parent));
    // Counting goes on while something is counted, with one search open; idle has none.
    QCOMPARE(TimerOf(tab, "refreshTimer")->isActive(), !counted.isEmpty());
    QCOMPARE(SimControl::OpenFlowSearches(), counted.isEmpty() ? 0 : 1);
}

void TestPassengerReal::searchCycle_data()
{
    QTest::addColumn<QString>("failing"); // the operation whose next call fails
    QTest::addColumn<int>("searchMs");    // how long the site's search takes
    QTest::addColumn<bool>("totals");     // the site's totals are shown
    QTest::addColumn<bool>("message");    // the failure's text is shown
    QTest::newRow("progress 100 shows the totals") << "" << 0 << true << false;
    QTest::newRow("progress error fetches anyway") << "AvGetTreafficSearchPro" << 0 << true << false;
    QTest::newRow("fetch error shows its text") << "AvGetTrafficData" << 0 << false << true;
    // With a slow search, the failing progress call comes before any data exists. The fetch then
    // finds an empty list, the figures keep "--", and no message appears.
    QTest::newRow("empty list changes nothing") << "AvGetTreafficSearchPro" << kSlowSearchMs << false << false;
}

void TestPassengerReal::searchCycle()
{
    QFETCH(QString, failing);
    QFETCH(int, searchMs);
    QFETCH(bool, totals);
    QFETCH(bool, message);
    SimControl::SetFlowSearchTime(searchMs);
    // The next call of the named operation fails with SVC_ERR_SYSTEM.
    if (!failing.isEmpty())
        SimControl::FailNext(failing.toStdString(), 1, SVC_ERR_SYSTEM);
    // Counts are reset before the checks, so the expected two stops are this test's: one for the
    // replaced search and one when the second search ends.
    SimControl::ResetCallCounts();
    PassengerReal& tab = *m_pTab;
    Check(tab, VideoChannelNamed(QStringLiteral("South Gate")), true);
    Check(tab, VideoChannelNamed(QStringLiteral("Escalator Down")), true);
    // The second check replaced the first search; the second one ends by itself.
    QTRY_VERIFY(!TimerOf(tab, "progressTimer")->isActive());
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 2);
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
    QVERIFY(TimerOf(tab, "refreshTimer")->isActive());

    const Figures f = FiguresOf(tab);
    if (totals) {
        // The expected figures come from the tab's own condition, asked of the site directly.
        const CPassengerRealData expected = SiteTotals(tab.GetCondition());
        QVERIFY(expected.m_nEnter > 0);
        QCOMPARE(f.strEnter, QString::number(expected.m_nEnter));
        QCOMPARE(f.strLeft, QString::number(expected.m_nLeave));
        QCOMPARE(f.strRemain, QString::number(expected.m_nRemain));
        QVERIFY(!f.strXBegin.isEmpty());
    } else {
        QCOMPARE(f.strEnter, QStringLiteral("--"));
        QCOMPARE(f.strLeft, QStringLiteral("--"));
        QCOMPARE(f.strRemain, QStringLiteral("--"));
        QVERIFY(f.strXBegin.isEmpty());
    }
    const QStringList lstExpected =
        message ? QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_SYSTEM)} : QStringList{};
    QCOMPARE(m_pMessages->All(), lstExpected);
}

// A refresh that finds the last search still open stops it first: never two open at once.
void TestPassengerReal::refreshWhileSearchingStopsTheLastOne()
{
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    PassengerReal& tab = *m_pTab;
    Check(tab, VideoChannelNamed(QStringLiteral("South Gate")), true);
    QCOMPARE(SimControl::OpenFlowSearches(), 1);
    SimControl::ResetCallCounts();
    // Each timeout finds the previous search open, stops it and starts another. Two timeouts give
    // two stops, two starts and one open search.
    tab.OnSearchTimeout();
    tab.OnSearchTimeout();
    QCOMPARE(SimControl::OpenFlowSearches(), 1);
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 2);
    QCOMPARE(SimControl::CallCount("AvSearchPassengerFlow"), 2);
    QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Stop last searching")));
}

// The tab goes with a search open: the search is stopped once, not left for ever.
void TestPassengerReal::destroyedWhileSearching()
{
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    Check(*m_pTab, VideoChannelNamed(QStringLiteral("Lobby Counter")), true);
    QCOMPARE(SimControl::OpenFlowSearches(), 1);
    SimControl::ResetCallCounts();
    // Destroying the tab must stop its open search exactly once.
    m_pTab.reset();
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 1);
}

// The windows of screen 7 report to their own map; the tree follows it.
void TestPassengerReal::oneChannelInTwoWindows()
{
    PassengerReal& tab = *m_pTab;
    const CHN_ID lGate = VideoChannelNamed(QStringLiteral("South Gate"));
    Check(tab, lGate, true);
    // Window 701 reports through screen 7's map, while window 702 is added through the tab's own
    // call; both mark the same channel.
    VideoPlayingMap::Report(7, 701, lGate, true);
    PassengerReal::AddPlayWnd(lGate, 702);
    QTRY_COMPARE(IconsOf(tab, lGate), (QStringList{kCounting, kPlaying}));
    QVERIFY(PassengerReal::IsChannelPlaying(lGate));
    // The live pages' map is another one.
    QVERIFY(!VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, lGate));

    PassengerReal::RemovePlayWnd(701);
    // The wait covers a delayed tree rebuild. The icons stay unchanged because window 702 still
    // plays the channel.
    QTest::qWait(700);
    QCOMPARE(IconsOf(tab, lGate), (QStringList{kCounting, kPlaying}));
    // Once the last window is gone, only the counting mark remains and the channel no longer
    // counts as playing.
    VideoPlayingMap::WindowGone(7, 702);
    QTRY_COMPARE(IconsOf(tab, lGate), (QStringList{kCounting}));
    QVERIFY(!PassengerReal::IsChannelPlaying(lGate));
}

void TestPassengerReal::windowSwitchesChannel()
{
    PassengerReal& tab = *m_pTab;
    const CHN_ID lUp = VideoChannelNamed(QStringLiteral("Escalator Up"));
    const CHN_ID lDown = VideoChannelNamed(QStringLiteral("Escalator Down"));
    VideoPlayingMap::Report(7, 711, lUp, true);
    QTRY_COMPARE(IconsOf(tab, lUp), (QStringList{kPlaying}));
    // The same window now reports another channel, so the playing mark moves and the first
    // channel's icon list empties.
    VideoPlayingMap::Report(7, 711, lDown, true);
    QTRY_COMPARE(IconsOf(tab, lDown), (QStringList{kPlaying}));
    QCOMPARE(IconsOf(tab, lUp), QStringList());
}

// Status changes of a busy grid within the delay cost the tree one rebuild.
void TestPassengerReal::burstOfReportsOneRebuild()
{
    PassengerReal& tab = *m_pTab;
    // What one rebuild asks for.
    QTest::qWait(700);
    SimControl::ResetCallCounts();
    TreeOf(tab)->DelayRefresh();
    QTest::qWait(700);
    // The channel-list calls of one delayed rebuild give the baseline for the burst below.
    const int nOneRebuild = SimControl::CallCount("DevGetChannelList");
    QVERIFY(nOneRebuild > 0);

    const QList<CHN_ID> lstChn = ChannelsNamed({"South Gate", "Escalator Up", "Escalator Down", "Door Counter"});
    SimControl::ResetCallCounts();
    QSignalSpy spyChanged(VideoPlayingMap::Notifier(), &VideoPlayingMap::map_changed);
    for (int i = 0; i < 20; ++i) {
        // Each change told on its own, as windows refreshing one after another tell them.
        VideoPlayingMap::Report(7, 720 + i % 4, lstChn[(i + i / 4) % lstChn.size()], true);
        QCoreApplication::processEvents();
    }
    // The map signals every one of the 20 changes, yet after the delay the tree has asked for
    // channel lists only as often as one rebuild does.
    QCOMPARE(spyChanged.size(), 20);
    QTest::qWait(900);
    QCOMPARE(SimControl::CallCount("DevGetChannelList"), nOneRebuild);
}

// A double click plays in the grid of screen 7, whose window marks the channel in the tree;
// closing every window drops the mark and leaves counting alone.
void TestPassengerReal::playFromTreeAndCloseAll()
{
    PassengerReal& tab = *m_pTab;
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    const CHN_ID lGate = VideoChannelNamed(QStringLiteral("South Gate"));
    const CHN_ID lDoor = VideoChannelNamed(QStringLiteral("Door Counter"));
    // Counting starts first so the test can show that CloseAll leaves it running.
    CountFirstTotals();
    QTest::qWait(700);
    QModelIndex index = ModelOf(tab)->GetItemIndex(const_cast<TreeItem*>(NodeOf(tab, lDoor)));
    // The view's double-click signal is emitted directly with the Door Counter node's index.
    emit TreeOf(tab)->findChild<TreeViewEx*>()->mouse_double_click(index);
    QTRY_VERIFY(PassengerReal::IsChannelPlaying(lDoor));
    QTRY_COMPARE(IconsOf(tab, lDoor), (QStringList{kPlaying}));
    QVERIFY(!VideoPlayingMap::IsPlaying(VideoPlayingMap::kLiveMap, lDoor));

    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("CloseAll")), Qt::LeftButton);
    QTRY_VERIFY(!PassengerReal::IsChannelPlaying(lDoor));
    QTRY_COMPARE(IconsOf(tab, lDoor), QStringList());
    // CloseAll stops playing only; South Gate is still counted and refreshed.
    QCOMPARE(tab.GetCountedChannels(), QSet<CHN_ID>{lGate});
    QVERIFY(TimerOf(tab, "refreshTimer")->isActive());
}

void TestPassengerReal::layoutPicker()
{
    PassengerReal& tab = *m_pTab;
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    auto* pBar = tab.findChild<PassengerRealPlayCtrl*>();
    auto* pPicker = pBar->GetLayoutPicker();
    auto* pButton = pBar->findChild<QPushButton*>(QStringLiteral("btnLayout"));
    auto* pGrid = tab.findChild<LiveVideoManager*>();
    // The grid starts at layout 3. OnBtn1Clicked selects layout 0 and hides the picker.
    QCOMPARE(pGrid->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
    QTest::mouseClick(pButton, Qt::LeftButton);
    // The button toggles the picker: the first click shows it and the second hides it.
    QVERIFY(pPicker->isVisible());
    QTest::mouseClick(pButton, Qt::LeftButton);
    QVERIFY(!pPicker->isVisible());
    QTest::mouseClick(pButton, Qt::LeftButton);
    pPicker->OnBtn1Clicked();
    QVERIFY(!pPicker->isVisible());
    QCOMPARE(pGrid->GetLayout(), static_cast<VIDEO_LAYOUT_E>(0));
}

void TestPassengerReal::fullScreen()
{
    // The tab needs a parent so it starts embedded; full screen turns it into its own frameless
    // window.
    QWidget host;
    host.resize(1000, 700);
    PassengerReal* pTab = new PassengerReal(&host);
    pTab->resize(1000, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy spy(pTab, &PassengerReal::real_full_screen);
    auto* pFull = pTab->findChild<QPushButton*>(QStringLiteral("btnFullScreen"));
    QWidget* pLeft = TreeOf(*pTab)->parentWidget();

    // Escape while embedded must neither detach the tab nor emit the signal.
    QTest::keyRelease(pTab, Qt::Key_Escape);
    QVERIFY2(!pTab->isWindow() && spy.isEmpty(), "Escape while embedded");

    QTest::mouseClick(pFull, Qt::LeftButton);
    QVERIFY(pTab->isWindow());
    QVERIFY(pTab->windowFlags() & Qt::FramelessWindowHint);
    QTRY_COMPARE(spy.size(), 1);
    // The signal carries the page, here TAB_PAGE_PEOPLE_COUNTING, and whether full screen is on.
    QCOMPARE(spy.at(0).at(0).value<TAB_PAGE_E>(), TAB_PAGE_PEOPLE_COUNTING);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QVERIFY(pTab->windowState() & Qt::WindowFullScreen);
    QVERIFY(pFull->isChecked());
    QCOMPARE(pFull->toolTip(), QStringLiteral("Exit Full Screen"));
    // In full screen the tree's side panel is hidden, and leaving full screen shows it again.
    QVERIFY(pLeft->isHidden());

    // Escape in full screen re-embeds the tab, emits the signal a second time with false, and
    // restores the button.
    QTest::keyRelease(pTab, Qt::Key_Escape);
    QVERIFY(!pTab->isWindow());
    QVERIFY(!(pTab->windowFlags() & Qt::FramelessWindowHint));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(1).toBool(), false);
    QVERIFY(!pFull->isChecked());
    QCOMPARE(pFull->toolTip(), QStringLiteral("Full Screen"));
    QVERIFY(!pLeft->isHidden());
}

void TestPassengerReal::closePage()
{
    // This step starts counting so there are figures and a parent to clear. Layout 0 makes the
    // reset to 3 visible, and the slow search leaves one search for ClosePage to stop.
    CountFirstTotals();
    PassengerReal& tab = *m_pTab;
    auto* pGrid = tab.findChild<LiveVideoManager*>();
    pGrid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(0));
    SimControl::SetFlowSearchTime(kSlowSearchMs);
    tab.OnSearchTimeout();
    QCOMPARE(SimControl::OpenFlowSearches(), 1);
    SimControl::ResetCallCounts();

    // ClosePage resets the figures to "--", the axes to 0 and 10, empties every graph, restores
    // layout 3, reloads the tree, clears all checks, stops the search once and stops both timers.
    tab.ClosePage();
    const Figures f = FiguresOf(tab);
    QCOMPARE(f.strRemain, QStringLiteral("--"));
    QCOMPARE(f.strEnter, QStringLiteral("--"));
    QCOMPARE(f.strLeft, QStringLiteral("--"));
    QCOMPARE(f.strYZero, QStringLiteral("0"));
    QCOMPARE(f.strYMax, QStringLiteral("10"));
    QCOMPARE(f.strXBegin, QString());
    QCOMPARE(f.strXEnd, QString());
    auto* pChart = tab.findChild<CustomPlotReal*>();
    for (int i = 0; i < pChart->graphCount(); ++i)
        QVERIFY(pChart->graph(i)->data()->isEmpty());
    QCOMPARE(pGrid->GetLayout(), static_cast<VIDEO_LAYOUT_E>(3));
    QVERIFY(SimControl::CallCount("OrgGetRootOrgList") >= 1);
    QVERIFY(TreeOf(tab)->GetCountingChannels().isEmpty());
    QVERIFY(CheckedOf(tab).isEmpty());
    QVERIFY(tab.GetCountedChannels().isEmpty());
    // The next login resets the parent, not the closing tab.
    QCOMPARE(tab.GetParentId(), qint64(m_lMall));
    QCOMPARE(SimControl::OpenFlowSearches(), 0);
    QCOMPARE(SimControl::CallCount("AvStopTrafficSearch"), 1);
    QVERIFY(!TimerOf(tab, "refreshTimer")->isActive());
    QVERIFY(!TimerOf(tab, "progressTimer")->isActive());
}

void TestPassengerReal::CountFirstTotals()
{
    Check(*m_pTab, VideoChannelNamed(QStringLiteral("South Gate")), true);
    // The wait ends when the enter figure leaves "--", meaning the first search's totals are
    // shown.
    QTRY_VERIFY(FiguresOf(*m_pTab).strEnter != QStringLiteral("--"));
}

TORVEL_TEST_MAIN(TestPassengerReal)
#include "tst_passenger_real.moc"

// The live grid against the stand-in: groups, single channels, views and default views, the
// alarm linkage list, and the two whole-screen sequences (custom views in turn, the default view
// paged through every channel the operator may watch).

#include "TestMain.h"
#include "custom_video_seq_display.h"
#include "default_video_seq_display.h"
#include "layout_manager.h"
#include "live_video_manager.h"
#include "video_play.h"
#include "video_seq_display.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <vector>

using testsupport::LoggedInSite;

// These declarations let std::list<CHN_ID> and CViewBean travel in QVariant, which QSignalSpy
// needs to store signal arguments. initTestCase also registers them under these names for queued
// use.
Q_DECLARE_METATYPE(std::list<CHN_ID>)
Q_DECLARE_METATYPE(CViewBean)

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// A live grid made as a live page makes it.
struct Page
{
    // The grid sits inside a zero-margin QVBoxLayout on an 800 x 600 host. Init is called before
    // show, so the panes exist when the host is first laid out.
    explicit Page(int nScreen = 0)
    {
        host.resize(800, 600);
        grid = new LiveVideoManager(&host);
        auto* pLayout = new QVBoxLayout(&host);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(grid);
        grid->Init(nScreen, true, 0);
        host.show();
    }
    // GetPane can return null for a window that has not been created. Existing counts the non-null
    // ones up to kMaxPane, and the view test accepts a missing window 4.
    VideoPlay* Pane(int n) const { return grid->GetPane(n); }
    // Whether window n's status shows the channel (requested or playing).
    bool Shows(int n, CHN_ID lChn) const
    {
        // The status changes only after the event loop runs, so callers wrap Shows, Idle and
        // ShowsInOrder in QTRY_VERIFY.
        const CPlayStatusBean& st = Pane(n)->GetPlayStatus();
        return st.enPlayType != VIDEO_PLAY_NONE && st.lChnId == lChn;
    }
    bool Idle(int n) const { return Pane(n)->GetPlayStatus().enPlayType == VIDEO_PLAY_NONE; }
    // Whether windows 0 .. n-1 show the channels in order.
    bool ShowsInOrder(const std::vector<CHN_ID>& vecChn) const
    {
        // The check stops at the first window that does not match. An empty vector is always true,
        // which the no-channel sequence row relies on.
        for (size_t i = 0; i < vecChn.size(); ++i) {
            if (!Shows(static_cast<int>(i), vecChn[i]))
                return false;
        }
        return true;
    }
    int Existing() const
    {
        int n = 0;
        for (int i = 0; i < VideoManager::kMaxPane; ++i)
            n += Pane(i) ? 1 : 0;
        return n;
    }

    QWidget host;
    LiveVideoManager* grid;
};

// Every channel of the channel groups, in the service's order.
std::vector<CHN_ID> GroupChannels()
{
    std::list<CGroupBean> lstGroup;
    Svc()->GroupQueryElement(lstGroup, 0);
    std::vector<CHN_ID> vec;
    for (const CGroupBean& g : lstGroup)
        vec.insert(vec.end(), g.m_listChnId.begin(), g.m_listChnId.end());
    return vec;
}

// Takes the live-view right of the channel away.
void DenyLive(CHN_ID lChn)
{
    // Setting the ability to playback only removes the live-view right. A failed QCOMPARE here
    // returns only from this helper, not from the calling test.
    QCOMPARE(SimControl::SetChannelAbility(lChn, CHN_ABILITY_PLAYBACK), 0);
}

// Leaves the first nKeep group channels with the live-view right and returns them.
std::vector<CHN_ID> KeepLiveFor(int nKeep)
{
    // The first nKeep group channels keep the live right and every later one is denied, so the
    // default sequence sees exactly the returned channels.
    std::vector<CHN_ID> vec = GroupChannels();
    for (size_t i = static_cast<size_t>(nKeep); i < vec.size(); ++i)
        DenyLive(vec[i]);
    vec.resize(static_cast<size_t>(nKeep));
    return vec;
}

// What the grid hands to the history panel, one entry per report.
struct HistoryLog
{
    explicit HistoryLog(LiveVideoManager* pGrid)
    {
        // The lambda copies each emitted list into one entry, so count() equals the number of
        // emissions. The grid serves as the connection's context object.
        QObject::connect(pGrid, &LiveVideoManager::record_history, pGrid,
                         [this](std::list<CHN_ID>& lst) { reports.emplace_back(lst.begin(), lst.end()); });
    }
    int count() const { return static_cast<int>(reports.size()); }

    std::vector<std::vector<CHN_ID>> reports;
};

std::vector<CHN_ID> ToVector(const QVariant& v)
{
    // This relies on the std::list<CHN_ID> metatype to read a QSignalSpy argument back out of its
    // QVariant.
    const std::list<CHN_ID> lst = v.value<std::list<CHN_ID>>();
    return std::vector<CHN_ID>(lst.begin(), lst.end());
}

CViewBean DefaultView(int nLayout)
{
    CViewBean view;
    // Id 2 with kind 0 marks the default view. After it plays, the tests expect ScreenViewId to
    // report 2.
    view.m_lId = 2;
    view.m_nKind = 0;
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(nLayout);
    return view;
}

// Saves a view with layout 3 and a single channel in window 0. It returns -1 if the service
// refuses, otherwise the view's m_lId as it stands after ViewAddElement, and callers check that
// this is positive.
COMMON_ID AddCustomView(const std::string& strName, CHN_ID lChn)
{
    CViewBean view;
    view.m_strName = strName;
    view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(3);
    CViewRes res;
    res.m_lChnId = lChn;
    view.m_mapRes[0] = res;
    if (Svc()->ViewAddElement(view) != 0)
        return -1;
    return view.m_lId;
}

void DeleteView(COMMON_ID lId)
{
    // The batch call must succeed as a whole, and the single entry must also carry error code 0.
    std::list<CBatchTaskResult> lst{CBatchTaskResult(lId, 0)};
    QCOMPARE(Svc()->ViewDelElements(lst), 0);
    QCOMPARE(lst.front().m_nErrCode, 0);
}

// The ids of the custom views, in the service's order.
std::vector<COMMON_ID> CustomViewIds()
{
    std::list<CViewBean> lst;
    // Views are queried with argument 1 and then filtered on m_nKind == 1, so only custom views
    // are returned.
    Svc()->ViewQueryElement(lst, 1);
    std::vector<COMMON_ID> vec;
    for (const CViewBean& v : lst) {
        if (v.m_nKind == 1)
            vec.push_back(v.m_lId);
    }
    return vec;
}

COMMON_ID ScreenViewId(int nScreen)
{
    VIDEO_LAYOUT_E enLayout = static_cast<VIDEO_LAYOUT_E>(0);
    COMMON_ID lView = 0;
    // The last saved state of the screen is read back, and the layout it returns is ignored.
    Svc()->GetLastScreenState(nScreen, enLayout, lView);
    return lView;
}

} // namespace

class TestLiveVideoManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<std::list<CHN_ID>>("std::list<CHN_ID>");
        qRegisterMetaType<CViewBean>("CViewBean");
    }

    // ------------------------------------------------------------------------------------
    // Channels into windows

    void groupFillsTheFirstWindows_data()
    {
        // The columns are the grid's window limit, the number of group channels, the expected
        // layout and how many windows end up playing. For example, 6 channels with 4 windows give
        // layout 3 with four playing.
        QTest::addColumn<int>("maxWnd");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("playing");
        QTest::newRow("5 channels, 64 windows") << 64 << 5 << 11 << 5;
        QTest::newRow("one channel") << 64 << 1 << 0 << 1;
        QTest::newRow("16 channels") << 64 << 16 << 15 << 16;
        QTest::newRow("6 channels, 4 windows") << 4 << 6 << 3 << 4;
        QTest::newRow("4 channels, 4 windows") << 4 << 4 << 3 << 4;
    }

    void groupFillsTheFirstWindows()
    {
        QFETCH(int, maxWnd);
        QFETCH(int, count);
        QFETCH(int, layout);
        QFETCH(int, playing);
        LoggedInSite site;
        Page page;
        page.grid->SetMaxWndNum(maxWnd);
        const std::vector<CHN_ID> all = GroupChannels();
        QVERIFY(all.size() >= 16);
        // Something plays everywhere first, so that stops show.
        std::list<CHN_ID> lstFirst(all.rbegin(), all.rbegin() + 16);
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        for (int i = 0; i < 16; ++i)
            page.Pane(i)->PlayChannel(*std::next(lstFirst.begin(), i), 255);
        QTRY_VERIFY(page.ShowsInOrder(std::vector<CHN_ID>(lstFirst.begin(), lstFirst.end())));

        HistoryLog history(page.grid);
        std::list<CHN_ID> lst(all.begin(), all.begin() + count);
        page.grid->OnPlayGroup(lst);
        QCOMPARE(int(page.grid->GetLayout()), layout);
        const std::vector<CHN_ID> expected(all.begin(), all.begin() + playing);
        QTRY_VERIFY(page.ShowsInOrder(expected));
        // Windows past the channels, within the grid's reach, are stopped; others keep theirs.
        for (int i = playing; i < 16; ++i) {
            if (i < maxWnd)
                QTRY_VERIFY2(page.Idle(i), qPrintable(QStringLiteral("window %1").arg(i)));
            else
                QVERIFY(page.Shows(i, *std::next(lstFirst.begin(), i)));
        }
        // The whole list goes to the history, once.
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.reports.at(0), std::vector<CHN_ID>(lst.begin(), lst.end()));
    }

    // An empty group is expected to return early. The default sequence keeps running, the layout
    // set meanwhile stays 11, and nothing goes to the history.
    void emptyGroupChangesNothing()
    {
        LoggedInSite site;
        Page page;
        CViewBean view = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(view, 5);
        QVERIFY(page.grid->IsSeqRunning());
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        HistoryLog history(page.grid);
        std::list<CHN_ID> lst;
        page.grid->OnPlayGroup(lst);
        QVERIFY(page.grid->IsSeqRunning());
        QCOMPARE(int(page.grid->GetLayout()), 11);
        QCOMPARE(history.count(), 0);
    }

    void groupEndsAWindowsOwnSequence()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        page.Pane(0)->PlaySequence(1);
        QCOMPARE(page.Pane(0)->GetSeqDisplay()->GetSeqId(), COMMON_ID(1));
        std::list<CHN_ID> lst{all[3], all[4]};
        page.grid->OnPlayGroup(lst);
        // After the group request, a sequence id of -1 means window 0 no longer runs its own
        // sequence.
        QCOMPARE(page.Pane(0)->GetSeqDisplay()->GetSeqId(), COMMON_ID(-1));
        QTRY_VERIFY(page.ShowsInOrder({all[3], all[4]}));
    }

    void freeWindowForOneChannel_data()
    {
        // The expected rule is as follows. An idle selected window is used first, then the first
        // idle window, then the selected window, then window 0. In the second row the selected
        // window 1 is busy, so idle window 2 is used.
        QTest::addColumn<int>("busy");     // windows 0 .. busy-1 play first
        QTest::addColumn<int>("selected"); // selection before the request, -1 none
        QTest::addColumn<int>("expected");
        QTest::newRow("selected idle window") << 0 << 2 << 2;
        QTest::newRow("first idle window") << 2 << 1 << 2;
        QTest::newRow("all busy: the selected one") << 4 << 3 << 3;
        QTest::newRow("all busy: window 0 without selection") << 4 << -1 << 0;
    }

    void freeWindowForOneChannel()
    {
        QFETCH(int, busy);
        QFETCH(int, selected);
        QFETCH(int, expected);
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        for (int i = 0; i < busy; ++i)
            page.Pane(i)->PlayChannel(all[static_cast<size_t>(i)], 255);
        QTRY_VERIFY(page.ShowsInOrder(std::vector<CHN_ID>(all.begin(), all.begin() + busy)));
        if (selected >= 0)
            page.grid->SetSelPane(selected);
        HistoryLog history(page.grid);
        const CHN_ID lChn = all[10];
        // Stream 0 is requested and must reach the window's play status.
        page.grid->OnPlayStream(lChn, 0);
        QTRY_VERIFY(page.Shows(expected, lChn));
        QCOMPARE(page.Pane(expected)->GetPlayStatus().nStream, 0);
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.reports.at(0), std::vector<CHN_ID>{lChn});
    }

    void historyAndDropPlayOneChannel()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        HistoryLog history(page.grid);
        // From the history panel: not recorded again.
        page.grid->OnPlayHistory(all[0]);
        QTRY_VERIFY(page.Shows(0, all[0]));
        QCOMPARE(history.count(), 0);
        // Dropped on window 3: recorded.
        page.grid->OnPlayDragVideoChn(3, all[1]);
        QTRY_VERIFY(page.Shows(3, all[1]));
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.reports.at(0), std::vector<CHN_ID>{all[1]});
        // A drop on a window that does not exist plays nothing.
        page.grid->OnPlayDragVideoChn(40, all[2]);
        QCOMPARE(history.count(), 1);
    }

    void windowSignalsReachTheGrid()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        // A channel dropped on window 2 and a group dropped on window 1.
        emit page.Pane(2)->play_videochn(2, all[5]);
        QTRY_VERIFY(page.Shows(2, all[5]));
        std::list<CHN_ID> lst{all[6], all[7]};
        emit page.Pane(1)->play_group(lst);
        QTRY_VERIFY(page.ShowsInOrder({all[6], all[7]}));
        // The whole-screen sequence state, asked by a window.
        CViewBean view = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(view, 5);
        // Both values are preset to the opposite of the expected answer, which proves the grid
        // wrote them through the reference arguments.
        N_BOOL bRunning = 0, bPaused = 1;
        emit page.Pane(0)->sigGetMultiSeqStatus(bRunning, bPaused);
        QCOMPARE(bRunning, 1);
        QCOMPARE(bPaused, 0);
        emit page.Pane(0)->sigSetMultiSeqStatus(1, 1);
        QVERIFY(page.grid->IsSeqPaused());
    }

    void alarmLinkageListKeepsWideChannelIds()
    {
        LoggedInSite site;
        Page page;
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        // Channels above number 0 differ from their device only above the low 32 bits.
        const QList<CHN_ID> lst{MakeChnId(1, 3), MakeChnId(1, 1)};
        page.Pane(5)->PlayChannel(MakeChnId(1, 0), 255);
        QTRY_VERIFY(page.Shows(5, MakeChnId(1, 0)));
        HistoryLog history(page.grid);
        page.grid->PlayChnList(lst);
        QTRY_VERIFY(page.ShowsInOrder({MakeChnId(1, 3), MakeChnId(1, 1)}));
        QTRY_VERIFY(page.Idle(5));
        QCOMPARE(int(page.grid->GetLayout()), 11);
        QCOMPARE(history.count(), 0);
    }

    void playRequestEndsSequenceAndMaximise_data()
    {
        // Each row is one kind of play request. Every kind must end the running default sequence,
        // stop its timer, leave the maximised state and refresh the selected pane. Only the
        // custom-view sequence request leaves a sequence running afterwards.
        QTest::addColumn<QString>("request");
        QTest::newRow("stream") << "stream";
        QTest::newRow("history") << "history";
        QTest::newRow("drop") << "drop";
        QTest::newRow("group") << "group";
        QTest::newRow("view") << "view";
        QTest::newRow("default view") << "default view";
        QTest::newRow("sequence in a window") << "patrol";
        QTest::newRow("alarm linkage list") << "list";
        QTest::newRow("custom-view sequence") << "custom seq";
    }

    void playRequestEndsSequenceAndMaximise()
    {
        QFETCH(QString, request);
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        CViewBean defView = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(defView, 5);
        QVERIFY(page.grid->GetDefaultSeq()->IsRunning());
        page.grid->OnDoubleClickPane(1);
        QVERIFY(page.grid->IsMaximized());

        QSignalSpy spyRefresh(page.grid, &VideoManager::sel_pane_refresh);
        if (request == "stream") {
            page.grid->OnPlayStream(all[0], 255);
        } else if (request == "history") {
            page.grid->OnPlayHistory(all[0]);
        } else if (request == "drop") {
            page.grid->OnPlayDragVideoChn(0, all[0]);
        } else if (request == "group") {
            std::list<CHN_ID> lst{all[0]};
            page.grid->OnPlayGroup(lst);
        } else if (request == "view") {
            CViewBean view;
            // View 6 must already exist in the service, and the call must return 0.
            QCOMPARE(Svc()->ViewGetElement(6, view), 0);
            page.grid->OnPlayView(view);
        } else if (request == "default view") {
            CViewBean view = DefaultView(0);
            page.grid->OnPlayView(view);
        } else if (request == "patrol") {
            page.grid->OnPlayPatrol(1);
        } else if (request == "list") {
            page.grid->PlayChnList(QList<CHN_ID>{all[0]});
        } else {
            // An empty id list is what the other tests also pass to start the custom-view
            // sequence.
            QList<qint32> ids;
            page.grid->OnPlayCustomViewSeq(ids, 5);
        }
        QVERIFY(!page.grid->GetDefaultSeq()->IsRunning());
        QVERIFY(!page.grid->GetDefaultSeq()->GetTimer()->isActive());
        QVERIFY(!page.grid->IsMaximized());
        QVERIFY(spyRefresh.count() >= 1);
        QCOMPARE(page.grid->IsSeqRunning(), request == "custom seq");
    }

    // ------------------------------------------------------------------------------------
    // Views

    void customViewPlaysItsResources()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        // Window 3 plays first; the view leaves it empty.
        page.Pane(3)->PlayChannel(all[9], 255);
        QTRY_VERIFY(page.Shows(3, all[9]));

        // The resources map to windows as follows. Window 0 gets all[1] on stream 0. Window 1 gets
        // sequence 1 as resource type 1. Window 3 gets a default resource that must leave it idle.
        // Window 4 lies outside layout 3's four windows. Window 2 has no resource and must stay
        // idle.
        CViewBean view;
        view.m_strName = "Corner";
        view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(3);
        CViewRes res0;
        res0.m_lChnId = all[1];
        res0.m_nStream = 0;
        view.m_mapRes[0] = res0;
        CViewRes res1;
        res1.m_nResType = 1;
        res1.m_lSeqId = 1;
        view.m_mapRes[1] = res1;
        view.m_mapRes[3] = CViewRes(); // channel 0, type 0
        CViewRes res4;                 // beyond the layout's windows
        res4.m_lChnId = all[2];
        view.m_mapRes[4] = res4;
        // The view is saved first so it has an id, which the screen state must then hold.
        QCOMPARE(Svc()->ViewAddElement(view), 0);

        page.grid->OnPlayView(view);
        QCOMPARE(int(page.grid->GetLayout()), 3);
        QCOMPARE(ScreenViewId(0), view.m_lId);
        QTRY_VERIFY(page.Shows(0, all[1]));
        QCOMPARE(page.Pane(0)->GetPlayStatus().nStream, 0);
        QCOMPARE(page.Pane(1)->GetSeqDisplay()->GetSeqId(), COMMON_ID(1));
        QTRY_VERIFY(page.Idle(3));
        QVERIFY(page.Idle(2));
        QVERIFY(!page.Pane(4) || page.Idle(4));
    }

    void defaultViewSkipsChannelsWithoutLiveRight()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        QVERIFY(all.size() > 10);
        // Two channels of the first group may not be watched live.
        DenyLive(all[1]);
        DenyLive(all[3]);
        std::vector<CHN_ID> expected;
        for (size_t i = 0; i < all.size() && expected.size() < 9; ++i) {
            if (i != 1 && i != 3)
                expected.push_back(all[i]);
        }
        // Something plays in window 10 before: a default view stops every window.
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(15));
        page.Pane(10)->PlayChannel(all[0], 255);
        QTRY_VERIFY(page.Shows(10, all[0]));

        // Layout 11 has nine windows. Window 10 lies outside it and must still be stopped.
        CViewBean view = DefaultView(11);
        page.grid->OnPlayView(view);
        QCOMPARE(int(page.grid->GetLayout()), 11);
        QCOMPARE(ScreenViewId(0), COMMON_ID(2));
        QTRY_VERIFY(page.ShowsInOrder(expected));
        QTRY_VERIFY(page.Idle(10));
    }

    // ------------------------------------------------------------------------------------
    // The default-view sequence

    void defaultSequencePagesWrapAround()
    {
        LoggedInSite site;
        Page page;
        // Ten channels with the live right fill layout 3, which shows four per page.
        const std::vector<CHN_ID> ch = KeepLiveFor(10);
        DefaultVideoSeqDisplay* pSeq = page.grid->GetDefaultSeq();
        QSignalSpy spy(pSeq, &DefaultVideoSeqDisplay::defalutseq_play_chnlist);
        CViewBean view = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(view, 5);
        QVERIFY(page.grid->IsSeqRunning());
        QVERIFY(pSeq->GetTimer()->isActive());
        // The period is given in seconds, and the timer interval is in milliseconds: 5 becomes
        // 5000.
        QCOMPARE(pSeq->GetTimer()->interval(), 5000);
        QCOMPARE(spy.count(), 1);
        // The channel list is the signal's second argument. The start shows the first page at
        // once, without waiting for a tick.
        QCOMPARE(ToVector(spy.at(0).at(1)), (std::vector<CHN_ID>{ch[0], ch[1], ch[2], ch[3]}));
        QTRY_VERIFY(page.ShowsInOrder({ch[0], ch[1], ch[2], ch[3]}));
        QCOMPARE(ScreenViewId(0), COMMON_ID(2));

        // Each tick shows the next page: offsets 4, 8 (8, 9, 0, 1), 2, 6, 0.
        const std::vector<std::vector<CHN_ID>> pages = {{ch[4], ch[5], ch[6], ch[7]},
                                                        {ch[8], ch[9], ch[0], ch[1]},
                                                        {ch[2], ch[3], ch[4], ch[5]},
                                                        {ch[6], ch[7], ch[8], ch[9]},
                                                        {ch[0], ch[1], ch[2], ch[3]}};
        // The offset advances by four modulo ten: 0, 4, 8, (12) 2, 6, (10) 0. A page that starts
        // at 8 wraps around, giving 8, 9, 0, 1.
        const int offsets[] = {4, 8, 2, 6, 0};
        for (size_t i = 0; i < pages.size(); ++i) {
            pSeq->OnTimeout();
            QCOMPARE(pSeq->GetOffset(), offsets[i]);
            QCOMPARE(spy.count(), int(i) + 2);
            QCOMPARE(ToVector(spy.last().at(1)), pages[i]);
        }
        QTRY_VERIFY(page.ShowsInOrder(pages.back()));
        // Back from offset 0: channels 6-9.
        page.grid->PrevSeq();
        QCOMPARE(ToVector(spy.last().at(1)), pages[3]);
        QTRY_VERIFY(page.ShowsInOrder(pages[3]));
        page.grid->NextSeq();
        QCOMPARE(ToVector(spy.last().at(1)), pages[4]);
    }

    void defaultSequenceFollowsRightsChangedMeanwhile()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> ch = KeepLiveFor(10);
        DefaultVideoSeqDisplay* pSeq = page.grid->GetDefaultSeq();
        QSignalSpy spy(pSeq, &DefaultVideoSeqDisplay::defalutseq_play_chnlist);
        CViewBean view = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(view, 5);
        pSeq->OnTimeout();
        QCOMPARE(pSeq->GetOffset(), 4);
        // Three channels go: 7 left, the offset is carried over and taken modulo the new count.
        DenyLive(ch[0]);
        DenyLive(ch[1]);
        DenyLive(ch[2]);
        pSeq->OnTimeout();
        QCOMPARE(pSeq->GetOffset(), 1);
        QCOMPARE(ToVector(spy.last().at(1)), (std::vector<CHN_ID>{ch[4], ch[5], ch[6], ch[7]}));
    }

    void defaultSequenceWithFewChannels_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("timer");
        // When every channel fits one page, that page shows once and the timer runs, but later
        // ticks and manual steps emit nothing and the offset stays 0. With no channel, nothing is
        // emitted and no timer starts, yet the sequence still counts as running.
        QTest::newRow("one short page") << 3 << 1 << true;
        QTest::newRow("exactly one page") << 4 << 1 << true;
        QTest::newRow("no channel") << 0 << 0 << false;
    }

    void defaultSequenceWithFewChannels()
    {
        QFETCH(int, channels);
        QFETCH(int, shown);
        QFETCH(bool, timer);
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> ch = KeepLiveFor(channels);
        DefaultVideoSeqDisplay* pSeq = page.grid->GetDefaultSeq();
        QSignalSpy spy(pSeq, &DefaultVideoSeqDisplay::defalutseq_play_chnlist);
        CViewBean view = DefaultView(3);
        // A period of 7 seconds is used, and the rows check only whether the timer is active.
        page.grid->OnPlayDefaultViewSeq(view, 7);
        QVERIFY(page.grid->IsSeqRunning());
        QCOMPARE(pSeq->GetTimer()->isActive(), timer);
        QCOMPARE(spy.count(), shown);
        if (shown)
            QCOMPARE(ToVector(spy.at(0).at(1)), ch);
        page.grid->NextSeq();
        page.grid->PrevSeq();
        pSeq->OnTimeout();
        QCOMPARE(spy.count(), shown);
        QCOMPARE(pSeq->GetOffset(), 0);
        QTRY_VERIFY(page.ShowsInOrder(ch));
    }

    // ------------------------------------------------------------------------------------
    // The custom-view sequence

    void customSequenceStepsThroughCustomViews()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        // The test expects four custom views after adding three, so the logged-in site already
        // holds one, which comes first as ids[0].
        QVERIFY(AddCustomView("B", all[1]) > 0);
        QVERIFY(AddCustomView("C", all[2]) > 0);
        QVERIFY(AddCustomView("D", all[3]) > 0);
        const std::vector<COMMON_ID> ids = CustomViewIds();
        QCOMPARE(ids.size(), size_t(4));

        CustomVideoSeqDisplay* pSeq = page.grid->GetCustomSeq();
        QSignalSpy spy(pSeq, &CustomVideoSeqDisplay::customseq_play_view);
        QSignalSpy spyCur(page.grid, &LiveVideoManager::setCurPlayView);
        QList<qint32> lst;
        page.grid->OnPlayCustomViewSeq(lst, 6);
        QVERIFY(page.grid->IsSeqRunning());
        QCOMPARE(pSeq->GetTimer()->interval(), 6000);
        QVERIFY(pSeq->GetTimer()->isActive());
        QCOMPARE(spy.count(), 1);
        // Starting the sequence shows the first custom view at once, announces it through
        // setCurPlayView and stores its id as the screen's view.
        QCOMPARE(spy.last().at(0).value<CViewBean>().m_lId, ids[0]);
        QCOMPARE(spyCur.count(), 1);
        QCOMPARE(spyCur.last().at(0).value<CViewBean>().m_lId, ids[0]);
        QCOMPARE(ScreenViewId(0), ids[0]);

        // Back from the first view: the last one.
        page.grid->PrevSeq();
        QCOMPARE(pSeq->GetIndex(), 3);
        QCOMPARE(spy.last().at(0).value<CViewBean>().m_lId, ids[3]);
        QTRY_VERIFY(page.Shows(0, all[3]));
        pSeq->OnTimeout();
        QCOMPARE(pSeq->GetIndex(), 0);
        QCOMPARE(spy.last().at(0).value<CViewBean>().m_lId, ids[0]);

        // A view deleted meanwhile is no longer shown.
        DeleteView(ids[1]);
        pSeq->OnTimeout();
        QCOMPARE(spy.last().at(0).value<CViewBean>().m_lId, ids[2]);
        QTRY_VERIFY(page.Shows(0, all[2]));
    }

    void customSequencePauseAndManualSteps()
    {
        LoggedInSite site;
        Page page;
        const std::vector<CHN_ID> all = GroupChannels();
        QVERIFY(AddCustomView("B", all[1]) > 0);
        QVERIFY(AddCustomView("C", all[2]) > 0);
        CustomVideoSeqDisplay* pSeq = page.grid->GetCustomSeq();
        QSignalSpy spy(pSeq, &CustomVideoSeqDisplay::customseq_play_view);
        QList<qint32> lst;
        page.grid->OnPlayCustomViewSeq(lst, 5);

        // A manual step restarts the period.
        pSeq->GetTimer()->stop();
        page.grid->NextSeq();
        QVERIFY(pSeq->GetTimer()->isActive());
        QCOMPARE(pSeq->GetIndex(), 1);

        page.grid->PauseResumeSeq();
        QVERIFY(page.grid->IsSeqPaused());
        QVERIFY(!pSeq->GetTimer()->isActive());
        // Stepping while paused shows the view and stays paused.
        page.grid->NextSeq();
        QCOMPARE(pSeq->GetIndex(), 2);
        QCOMPARE(spy.count(), 3);
        QVERIFY(page.grid->IsSeqPaused());
        QVERIFY(!pSeq->GetTimer()->isActive());
        page.grid->PauseResumeSeq();
        QVERIFY(!page.grid->IsSeqPaused());
        QVERIFY(pSeq->GetTimer()->isActive());
        QCOMPARE(pSeq->GetTimer()->interval(), 5000);
        page.grid->StopSeq();
        QVERIFY(!page.grid->IsSeqRunning());
        QVERIFY(!pSeq->GetTimer()->isActive());
    }

    void customSequenceWithoutCustomViewsLeavesTheWindows()
    {
        LoggedInSite site;
        Page page;
        // All custom views are deleted first, including the one the site starts with.
        for (COMMON_ID id : CustomViewIds())
            DeleteView(id);
        const std::vector<CHN_ID> all = GroupChannels();
        page.grid->SetPaneLayout(static_cast<VIDEO_LAYOUT_E>(11));
        for (int i = 0; i < 4; ++i)
            page.Pane(i)->PlayChannel(all[static_cast<size_t>(i)], 255);
        QTRY_VERIFY(page.ShowsInOrder({all[0], all[1], all[2], all[3]}));

        std::vector<std::unique_ptr<QSignalSpy>> stops;
        // QSignalSpy is a QObject and cannot be copied or moved, so the spies are held through
        // unique_ptr. They cover the nine windows of layout 11 and prove that no window was
        // stopped.
        for (int i = 0; i < 9; ++i)
            stops.push_back(std::make_unique<QSignalSpy>(page.Pane(i), &VideoPlay::stop_play));
        CustomVideoSeqDisplay* pSeq = page.grid->GetCustomSeq();
        QSignalSpy spy(pSeq, &CustomVideoSeqDisplay::customseq_play_view);
        QList<qint32> lst;
        page.grid->OnPlayCustomViewSeq(lst, 5);
        page.grid->NextSeq();
        pSeq->OnTimeout();
        QCOMPARE(spy.count(), 0);
        for (const auto& s : stops)
            QCOMPARE(s->count(), 0);
        QCOMPARE(int(page.grid->GetLayout()), 11);
        QVERIFY(page.ShowsInOrder({all[0], all[1], all[2], all[3]}));

        // A custom view saved meanwhile is shown at the next step.
        const COMMON_ID lId = AddCustomView("Late", all[5]);
        pSeq->OnTimeout();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).value<CViewBean>().m_lId, lId);
        QTRY_VERIFY(page.Shows(0, all[5]));
    }

    // ------------------------------------------------------------------------------------
    // Sequence state as the windows set it

    void multiSequenceStatus_data()
    {
        // run and pause are the arguments passed to SetMultiSeqStatus, and running and paused are
        // the expected outcome. A run of 0 stops the sequence whatever pause says. A pause of 0 on
        // a paused sequence does not resume it.
        QTest::addColumn<bool>("pausedBefore");
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::newRow("pause a running one") << false << 1 << 1 << true << true;
        QTest::newRow("never resumes") << true << 1 << 0 << true << true;
        QTest::newRow("leave running") << false << 1 << 0 << true << false;
        QTest::newRow("stop") << false << 0 << 1 << false << false;
        QTest::newRow("stop a paused one") << true << 0 << 0 << false << false;
    }

    void multiSequenceStatus()
    {
        QFETCH(bool, pausedBefore);
        QFETCH(int, run);
        QFETCH(int, pause);
        QFETCH(bool, running);
        QFETCH(bool, paused);
        LoggedInSite site;
        Page page;
        KeepLiveFor(8);
        CViewBean view = DefaultView(3);
        page.grid->OnPlayDefaultViewSeq(view, 5);
        if (pausedBefore)
            page.grid->PauseResumeSeq();
        QSignalSpy spyRefresh(page.grid, &VideoManager::sel_pane_refresh);
        page.grid->SetMultiSeqStatus(run, pause);
        QCOMPARE(page.grid->IsSeqRunning(), running);
        QCOMPARE(page.grid->IsSeqPaused(), paused);
        // The timer must be active exactly when the sequence runs and is not paused.
        QCOMPARE(page.grid->GetDefaultSeq()->GetTimer()->isActive(), running && !paused);
        // Every call refreshes the selected pane exactly once.
        QCOMPARE(spyRefresh.count(), 1);
        // Presetting -1 proves that both values are written.
        N_BOOL bRunning = -1, bPaused = -1;
        page.grid->GetMultiSeqStatus(bRunning, bPaused);
        QCOMPARE(bRunning, running ? 1 : 0);
        QCOMPARE(bPaused, paused ? 1 : 0);
    }

    void multiSequenceStatusWithoutSequence()
    {
        LoggedInSite site;
        Page page;
        QSignalSpy spyRefresh(page.grid, &VideoManager::sel_pane_refresh);
        // With no sequence, asking to run and pause starts nothing, yet the pane is still
        // refreshed once.
        page.grid->SetMultiSeqStatus(1, 1);
        QVERIFY(!page.grid->IsSeqRunning());
        QVERIFY(!page.grid->IsSeqPaused());
        QCOMPARE(spyRefresh.count(), 1);
    }
};

TORVEL_TEST_MAIN(TestLiveVideoManager)
#include "tst_live_video_manager.moc"

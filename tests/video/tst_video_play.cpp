// One video window against the stand-in: what an idle window shows, live video that moves, a
// failure's text, the library events it takes, the order of its requests on its worker thread,
// its teardown, its own sequence and the view resources it plays and describes.

#include "TestMain.h"
#include "video_back_thread.h"
#include "video_background.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_seq_display.h"

#include "SimControl.h"
#include "TestSite.h"
#include "txt_err_code.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <mutex>
#include <thread>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);
const CHN_ID kOffline = MakeChnId(1, 6);

// Records the play events of one handle, in order.
class HandleEvents : public IObserver<CEventBean>
{
public:
    explicit HandleEvents(N_HWND h) : m_h(static_cast<long long>(h))
    {
        CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_PLAY);
    }
    ~HandleEvents() override { CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_PLAY); }
    void Update(CEventBean& e) override
    {
        if (e.m_lParam1 != m_h)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecTypes.push_back(e.m_nEventType);
    }
    std::vector<int> Types()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecTypes;
    }

private:
    long long m_h;
    std::mutex m_mutex;
    std::vector<int> m_vecTypes;
};

std::unique_ptr<VideoPlay> ShownWindow(int nWndId = 0, bool bLive = true, int nScreen = 0)
{
    auto w = std::make_unique<VideoPlay>(bLive, nWndId, nScreen, nullptr, 3);
    w->resize(352, 288);
    w->show();
    return w;
}

QWidget* Area(VideoPlay& w)
{
    return w.findChild<QWidget*>(QStringLiteral("oVideoPlayArea"));
}

CPlayStatusBean LibraryStatus(N_HWND h)
{
    CPlayStatusBean st;
    CServiceManager::GetInstance()->AvPlayGetStatus(h, st);
    return st;
}

std::string ChannelName(CHN_ID lChn)
{
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(lChn, chn);
    return chn.m_strChnName;
}

} // namespace

class TestVideoPlay : public QObject
{
    Q_OBJECT

private slots:
    void idleWindow_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tip");
        QTest::newRow("first") << 0 << "Window1";
        QTest::newRow("last") << 63 << "Window64";
    }

    void idleWindow()
    {
        QFETCH(int, index);
        QFETCH(QString, tip);
        LoggedInSite site;
        auto w = ShownWindow(index);
        QVERIFY(w->GetPlayWnd() != 0);
        QCOMPARE(w->GetPlayWnd(), static_cast<N_HWND>(Area(*w)->winId()));
        QCOMPARE(w->toolTip(), tip);
        QCOMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("oNoVideo"))->isVisible());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("label"))->isVisible());
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("oPlayRec"))->isVisible());
        QVERIFY(w->GetCtrl()->isHidden());
        QVERIFY(w->GetStatusStrip()->isHidden());
    }

    // The handle is read once; it stays the video area's handle when the window moves into a
    // parent, which is what a grid does with it.
    void handleSurvivesReparenting()
    {
        LoggedInSite site;
        QWidget host;
        auto* w = new VideoPlay(true, 0, 0, nullptr, 3);
        const N_HWND h = w->GetPlayWnd();
        w->setParent(&host);
        host.resize(300, 200);
        host.show();
        w->show();
        QCOMPARE(static_cast<N_HWND>(Area(*w)->winId()), h);
        w->PlayChannel(kLobby, 255);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
    }

    void playedVideoIsAlive()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QImage idle = Area(*w)->grab().toImage();
        w->PlayChannel(kLobby, 255);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QCOMPARE(w->GetPlayStatus().lChnId, kLobby);
        QCOMPARE(w->toolTip(), QString::fromStdString(ChannelName(kLobby)));
        QVERIFY(!w->findChild<QWidget*>(QStringLiteral("oNoVideo"))->isVisible());
        // Two grabs some frames apart differ: the picture moves.
        QImage first;
        QTRY_VERIFY((first = Area(*w)->grab().toImage()) != idle);
        QTRY_VERIFY(Area(*w)->grab().toImage() != first);

        w->StopPlay();
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
        QVERIFY(w->findChild<QWidget*>(QStringLiteral("oNoVideo"))->isVisible());
        QCOMPARE(w->toolTip(), QStringLiteral("Window1"));
    }

    void failureShowsItsText()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        w->resize(900, 300); // room for the whole text
        w->PlayChannel(kOffline, 255);
        const QString strExpected = QString::fromStdString(ChannelName(kOffline)) + QLatin1Char(':') +
                                    TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_CAMERA_OFFLINE);
        auto* pLabel = w->findChild<QLabel*>(QStringLiteral("label"));
        QTRY_COMPARE(pLabel->text(), strExpected);
        QVERIFY(pLabel->isVisible());
        QCOMPARE(w->GetErrMsg(), strExpected);
        // A narrow window elides the text to its width.
        w->resize(120, 100);
        QVERIFY(pLabel->text() != strExpected);
        QVERIFY(pLabel->fontMetrics().horizontalAdvance(pLabel->text()) <= 110);
        // Stopping clears it.
        w->StopPlay();
        QVERIFY(w->GetErrMsg().isEmpty());
    }

    void eventsAreFilteredByHandleAndType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("taken");
        // param: 1 = own handle in the first parameter, 3 = in the third, 0 = another handle
        QTest::newRow("62 own") << 62 << 1 << true;
        QTest::newRow("62 other") << 62 << 0 << false;
        QTest::newRow("63 own") << 63 << 1 << true;
        QTest::newRow("63 own in the third") << 63 << 3 << false;
        QTest::newRow("64 own in the third") << 64 << 3 << true;
        QTest::newRow("64 own in the first") << 64 << 1 << false;
        QTest::newRow("65 own in the third") << 65 << 3 << true;
        QTest::newRow("70 own") << 70 << 1 << false;
    }

    void eventsAreFilteredByHandleAndType()
    {
        QFETCH(int, type);
        QFETCH(int, param);
        QFETCH(bool, taken);
        LoggedInSite site;
        auto w = ShownWindow();
        QSignalSpy spyReport(w.get(), &VideoPlay::report_event);
        QSignalSpy spyRefresh(w.get(), &VideoPlay::refresh_status);
        const long long h = static_cast<long long>(w->GetPlayWnd());
        CEventBean e(type, param == 1 ? h : h + 1, 0, param == 3 ? h : h + 1);
        // From a thread of the library's kind, as the library does.
        std::thread t([&] { w->Update(e); });
        t.join();
        QCOMPARE(spyReport.count(), taken ? 1 : 0);
        QTest::qWait(50);
        QCOMPARE(spyRefresh.count(), taken && type == 62 ? 1 : 0);
    }

    void eventsThroughTheLibrary()
    {
        LoggedInSite site;
        auto w = ShownWindow(7);
        QSignalSpy spyRefresh(w.get(), &VideoPlay::refresh_status);
        QSignalSpy spyWorker(w.get(), &VideoPlay::play_event);
        const long long h = static_cast<long long>(w->GetPlayWnd());
        SimControl::RaiseEvent(EVENT_GROUP_PLAY, CEventBean(62, h));
        SimControl::RaiseEvent(EVENT_GROUP_PLAY, CEventBean(62, h + 1));
        SimControl::RaiseEvent(EVENT_GROUP_PLAY, CEventBean(65, 0, 0, h));
        QTRY_COMPARE(spyRefresh.count(), 1);
        QCOMPARE(spyRefresh.at(0).at(0).toInt(), 7);
        QTRY_COMPARE(spyWorker.count(), 1);
        QCOMPARE(spyWorker.at(0).at(0).value<N_HWND>(), w->GetPlayWnd());
    }

    // A stop right after a play request, while the window still reads idle, follows the play
    // on the worker and stops the video.
    void stopQueuedBehindASlowPlay()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        HandleEvents events(w->GetPlayWnd());
        SimControl::DelayNext("AvPlayLive", 1, 400);
        w->PlayChannel(kLobby, 255);
        QCOMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
        w->StopPlay();
        // Requested, then stopped: in the order emitted, the stop last.
        QTRY_COMPARE(events.Types().size(), size_t(2));
        QVERIFY(SimControl::WaitEventsDelivered());
        QTest::qWait(300); // longer than a connection takes
        QCOMPARE(LibraryStatus(w->GetPlayWnd()).enPlayType, int(VIDEO_PLAY_NONE));
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
    }

    void laterPlayWinsOverASlowerEarlierOne()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        SimControl::DelayNext("AvPlayLive", 1, 400);
        w->PlayChannel(kLobby, 255);
        w->PlayChannel(kSecond, 255);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying && w->GetPlayStatus().lChnId == kSecond);
        QTest::qWait(200);
        QCOMPARE(LibraryStatus(w->GetPlayWnd()).lChnId, kSecond);
    }

    // The worker's thread runs from the window's first request: an idle live window runs none,
    // even when its status is read again; a playback window, which its page drives through the
    // playback controller, runs it from the start. A request sent before it ran is carried out,
    // and the thread ends with the window.
    void workerRunsFromTheFirstRequest_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live window") << true;
        QTest::newRow("playback window") << false;
    }

    void workerRunsFromTheFirstRequest()
    {
        QFETCH(bool, live);
        LoggedInSite site;
        auto w = ShownWindow(0, live);
        QCOMPARE(w->IsWorkerRunning(), !live);
        w->RefreshPlayStatus();
        w->StopPlayNow();
        QCOMPARE(w->IsWorkerRunning(), !live);
        w->PlayChannel(kLobby, 255);
        QVERIFY(w->IsWorkerRunning());
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QCOMPARE(w->GetPlayStatus().lChnId, kLobby);
        QPointer<VideoBackThread> pThread = w->GetBackThread();
        w.reset();
        QVERIFY(!pThread);
    }

    // Teardown: the observer goes first, the worker finishes the request it carries out, the
    // queued requests are dropped, and only then is the video stopped on the GUI thread.
    void teardownWaitsForTheWorkerThenStops()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        const N_HWND h = w->GetPlayWnd();
        HandleEvents events(h);
        QPointer<VideoBackThread> pThread = w->GetBackThread();
        const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        w->PlayLive(kLobby, 255);
        // A slow playback request behind it; it starts video when it finally runs.
        SimControl::DelayNext("AvPlayTransByTime", 1, 500);
        emit w->play_trans(h, kLobby, tNow - 600, tNow, RECORD_SRC_CENTER, 0);
        // Queued behind the slow one: neither may run once the window is going.
        w->PlayLive(kSecond, 255);
        emit w->play_event(h, new CEventBean(65, 0, 0, static_cast<long long>(h)));
        // The first play ran, so the slow one is under way (or next) now.
        QTRY_VERIFY(!events.Types().empty());
        SimControl::FailNext("AvPlayLive", 1, SVC_ERR_DB_OPERATION);
        w.reset();
        QVERIFY(!pThread);
        // The playback that was under way was stopped after it had started.
        QCOMPARE(LibraryStatus(h).enPlayType, int(VIDEO_PLAY_NONE));
        // The queued play never reached the library: the failure meant for it is still there.
        QWidget other;
        other.show();
        QCOMPARE(site.svc()->AvPlayLive(kSecond, other.winId(), 255), int(SVC_ERR_DB_OPERATION));
        site.svc()->AvStopPlay(other.winId());
        // Events for the gone window reach nobody.
        SimControl::RaiseEvent(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(h)));
        QVERIFY(SimControl::WaitEventsDelivered());
        QTest::qWait(20);
    }

    // A window torn down while library events for it are on their way.
    void teardownWithEventsInFlight()
    {
        LoggedInSite site;
        for (int i = 0; i < 5; ++i) {
            auto w = ShownWindow();
            const long long h = static_cast<long long>(w->GetPlayWnd());
            for (int k = 0; k < 20; ++k)
                SimControl::RaiseEvent(EVENT_GROUP_PLAY, CEventBean(62 + k % 2, h, SVC_ERR_CAMERA_OFFLINE));
            QTest::qWait(i);
            w.reset();
        }
        QVERIFY(SimControl::WaitEventsDelivered());
    }

    void sequenceStartedRightAfterCreationSteps()
    {
        LoggedInSite site;
        CPatrolBean patrol;
        patrol.m_strName = "Lobby and yard";
        patrol.m_nInterval = 5;
        patrol.m_vecRes.resize(2);
        patrol.m_vecRes[0].m_lChnId = kLobby;
        patrol.m_vecRes[1].m_lChnId = kSecond;
        QCOMPARE(site.svc()->PatrolAddElement(patrol), 0);

        auto w = ShownWindow();
        w->PlaySequence(patrol.m_lId);
        QCOMPARE(w->GetSeqDisplay()->GetSeqId(), patrol.m_lId);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying && w->GetPlayStatus().lChnId == kLobby);
        // The worker thread's start did not undo the sequence: it runs at its own interval.
        QCOMPARE(w->GetSeqDisplay()->GetSeqId(), patrol.m_lId);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w->GetPlayStatus().lChnId, kSecond, 15000);

        CViewRes res;
        w->GetViewRes(res);
        QCOMPARE(res.m_nResType, 1);
        QCOMPARE(res.m_lSeqId, patrol.m_lId);
        // Stopping the window ends its sequence; the retry timer takes over.
        w->StopPlay();
        QCOMPARE(w->GetSeqDisplay()->GetSeqId(), COMMON_ID(-1));
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), VideoSeqDisplay::kRetryMs);
    }

    void retryAsksAgainOnlyForARequestedLiveWindow()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        QSignalSpy spy(w.get(), &VideoPlay::play_live);
        w->PlayChannel(kOffline, 0);
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_LIVE_REQUESTED));
        spy.clear();
        w->GetSeqDisplay()->OnTimeout();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).value<CHN_ID>(), kOffline);
        QCOMPARE(spy.at(0).at(2).toInt(), 0);

        w->PlayChannel(kLobby, 255);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        spy.clear();
        w->GetSeqDisplay()->OnTimeout();
        QCOMPARE(spy.count(), 0);
    }

    void viewResourcePlays_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qlonglong>("played");
        QTest::newRow("channel") << QString() << qlonglong(kSecond);
        QTest::newRow("device code") << "TV100002" << qlonglong(MakeChnId(2, 0));
        QTest::newRow("unknown device code") << "TV999999" << qlonglong(kSecond);
    }

    void viewResourcePlays()
    {
        QFETCH(QString, code);
        QFETCH(qlonglong, played);
        LoggedInSite site;
        auto w = ShownWindow();
        CViewRes res;
        res.m_lChnId = kSecond;
        res.m_nStream = 255;
        res.m_strDevCode = code.toStdString();
        w->PlayRes(res);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QCOMPARE(w->GetPlayStatus().lChnId, CHN_ID(played));
    }

    void viewResourceOfAPlayingWindow()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        CViewRes res;
        w->GetViewRes(res);
        QCOMPARE(res.m_lChnId, CHN_ID(0)); // an idle window leaves it untouched
        w->PlayChannel(kSecond, 0);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        w->GetViewRes(res);
        QCOMPARE(res.m_nResType, 0);
        QCOMPARE(res.m_lChnId, kSecond);
        QCOMPARE(res.m_nStream, 0);
        QCOMPARE(res.m_strDevCode, std::string("TV100001"));
    }

    void windowIndex()
    {
        LoggedInSite site;
        auto w = ShownWindow(2);
        w->SetWndIndex(64);
        QCOMPARE(w->GetWndIndex(), 2);
        w->SetWndIndex(5);
        QCOMPARE(w->GetWndIndex(), 5);
        QCOMPARE(w->toolTip(), QStringLiteral("Window6"));
    }
};

TORVEL_TEST_MAIN(TestVideoPlay)
#include "tst_video_play.moc"

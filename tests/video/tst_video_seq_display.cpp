// A window's own channel sequence: starting it from the stored record, stepping with wrap-around,
// pausing, and the live retry that its timer carries while no sequence runs.

#include "TestMain.h"
#include "video_back_thread.h"
#include "video_play.h"
#include "video_seq_display.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);
const CHN_ID kThird = MakeChnId(1, 2);
// A camera that does not answer: its window stays "live requested".
const CHN_ID kOffline = MakeChnId(1, 6);

std::unique_ptr<VideoPlay> ShownWindow(bool bLive = true)
{
    // The third argument is 0 for a live window and 1 otherwise; the window is sized and shown
    // before the tests drive it.
    auto w = std::make_unique<VideoPlay>(bLive, 0, bLive ? 0 : 1, nullptr, 3);
    w->resize(352, 288);
    w->show();
    return w;
}

// Stores a sequence of the channels (interval in seconds) and returns its id.
COMMON_ID AddSequence(const std::vector<CHN_ID>& vecChn, int nInterval = 5)
{
    // Every entry is stored with stream 1, which the play requests carry as their third argument;
    // an empty channel list gives a stored sequence with no entries.
    CPatrolBean patrol;
    patrol.m_strName = "Round";
    patrol.m_nInterval = nInterval;
    for (CHN_ID lChn : vecChn) {
        CPatrolRes res;
        res.m_lChnId = lChn;
        res.m_nStream = 1;
        patrol.m_vecRes.push_back(res);
    }
    // A failed store returns -1, the same id the display reports when no sequence runs; otherwise
    // the id is read back from the record after the store.
    if (CServiceManager::GetInstance()->PatrolAddElement(patrol) != 0)
        return -1;
    return patrol.m_lId;
}

CHN_ID LastPlayed(const QSignalSpy& spy)
{
    // The channel is the second argument of the latest play_live; the spy must hold at least one
    // emission, since last() on an empty list is undefined.
    return spy.last().at(1).value<CHN_ID>();
}

} // namespace

class TestVideoSeqDisplay : public QObject
{
    Q_OBJECT

private slots:
    // Four ways that Start finds nothing to play: an id never stored, a stored sequence with no
    // entries, and ids 0 and -1.
    void startWithoutAUsableSequence_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<qlonglong>("id");
        QTest::newRow("unknown id") << false << qlonglong(9999);
        QTest::newRow("no resources") << true << qlonglong(0);
        QTest::newRow("id 0") << false << qlonglong(0);
        QTest::newRow("id -1") << false << qlonglong(-1);
    }

    // Each case first runs a real two-entry sequence, so it checks that a failed Start also ends
    // that sequence and falls back to the live retry.
    void startWithoutAUsableSequence()
    {
        QFETCH(bool, empty);
        QFETCH(qlonglong, id);
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        COMMON_ID lId = id;
        // In the "no resources" row the id column is ignored and replaced by a freshly stored
        // empty sequence.
        if (empty) {
            lId = AddSequence({});
            QVERIFY(lId > 0);
        }
        // A sequence that ran before ends as well.
        const COMMON_ID lRunning = AddSequence({kLobby, kSecond});
        pSeq->Start(lRunning);
        QCOMPARE(pSeq->GetSeqId(), lRunning);

        QSignalSpy spyTimer(pSeq, &VideoSeqDisplay::start_timer);
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        pSeq->Start(lId);
        // After a failed start the state is fully reset: no id, index 0, not paused, no play
        // request, and exactly one start_timer carrying the retry period.
        QCOMPARE(pSeq->GetSeqId(), COMMON_ID(-1));
        QCOMPARE(pSeq->GetIndex(), 0);
        QVERIFY(!pSeq->IsPaused());
        QCOMPARE(spyPlay.count(), 0);
        QCOMPARE(spyTimer.count(), 1);
        QCOMPARE(spyTimer.at(0).at(0).toInt(), VideoSeqDisplay::kRetryMs);
        // The timer belongs to the back thread and follows start_timer, so its interval is polled
        // rather than read at once.
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), VideoSeqDisplay::kRetryMs);
        QVERIFY(w->GetBackThread()->GetSeqTimer()->isActive());
    }

    void stepsWrapAroundBothEnds()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        // An interval of 7 seconds reaches start_timer as 7000 ms.
        const COMMON_ID lId = AddSequence({kLobby, kSecond, kThird}, 7);
        QVERIFY(lId > 0);
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        QSignalSpy spyTimer(pSeq, &VideoSeqDisplay::start_timer);
        pSeq->Start(lId);
        QCOMPARE(spyPlay.count(), 1);
        QCOMPARE(LastPlayed(spyPlay), kLobby);
        // The stream argument is the 1 stored by AddSequence.
        QCOMPARE(spyPlay.last().at(2).toInt(), 1);
        QCOMPARE(spyTimer.last().at(0).toInt(), 7000);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), 7000);

        // Back from the first: the last one; each manual step restarts the full interval.
        struct Step
        {
            bool bNext;
            int nIndex;
            CHN_ID lChn;
        };
        // Trace from index 0: Prev wraps to 2, three Nexts give 0, 1, 2, the next Next wraps to 0,
        // and Prev from 0 wraps back to 2.
        const Step steps[] = {{false, 2, kThird}, {true, 0, kLobby}, {true, 1, kSecond},
                              {true, 2, kThird},  {true, 0, kLobby}, {false, 2, kThird}};
        for (const Step& s : steps) {
            spyTimer.clear();
            if (s.bNext)
                pSeq->Next();
            else
                pSeq->Prev();
            QCOMPARE(pSeq->GetIndex(), s.nIndex);
            QCOMPARE(LastPlayed(spyPlay), s.lChn);
            QCOMPARE(spyTimer.count(), 1);
            QCOMPARE(spyTimer.at(0).at(0).toInt(), 7000);
        }
        // A tick steps too, without touching the timer.
        spyTimer.clear();
        // From index 2 a tick wraps to 0; the timer already runs at the sequence period, so no
        // start_timer is sent.
        pSeq->OnTimeout();
        QCOMPARE(pSeq->GetIndex(), 0);
        QCOMPARE(LastPlayed(spyPlay), kLobby);
        QCOMPARE(spyTimer.count(), 0);
        // The play request is handled asynchronously, so the window's status is polled until it
        // shows the channel.
        QTRY_VERIFY(w->GetPlayStatus().lChnId == kLobby);
    }

    void pauseStopsTheTimerButNotManualSteps()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        const COMMON_ID lId = AddSequence({kLobby, kSecond, kThird}, 9);
        pSeq->Start(lId);
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        QSignalSpy spyTimer(pSeq, &VideoSeqDisplay::start_timer);
        QSignalSpy spyStop(pSeq, &VideoSeqDisplay::stop_timer);

        // Pausing emits stop_timer once and the back thread's timer goes inactive, while the
        // sequence id is kept.
        pSeq->PauseResume();
        QVERIFY(pSeq->IsPaused());
        QCOMPARE(spyStop.count(), 1);
        QTRY_VERIFY(!w->GetBackThread()->GetSeqTimer()->isActive());
        // Stepping while paused plays the next entry and stays paused.
        pSeq->Next();
        QCOMPARE(LastPlayed(spyPlay), kSecond);
        pSeq->Prev();
        pSeq->Prev();
        QCOMPARE(LastPlayed(spyPlay), kThird);
        QVERIFY(pSeq->IsPaused());
        QCOMPARE(spyTimer.count(), 0);
        // Resuming restarts the full interval.
        pSeq->PauseResume();
        QVERIFY(!pSeq->IsPaused());
        QCOMPARE(spyTimer.count(), 1);
        QCOMPARE(spyTimer.at(0).at(0).toInt(), 9000);
        QTRY_VERIFY(w->GetBackThread()->GetSeqTimer()->isActive());
        QCOMPARE(pSeq->GetSeqId(), lId);

        // Stopping the window ends the sequence, paused or not; the retry takes over.
        pSeq->PauseResume();
        w->StopPlay();
        QCOMPARE(pSeq->GetSeqId(), COMMON_ID(-1));
        QVERIFY(!pSeq->IsPaused());
        QCOMPARE(spyTimer.last().at(0).toInt(), VideoSeqDisplay::kRetryMs);
    }

    // With no sequence running, stepping and pausing emit nothing and leave the reset state
    // untouched.
    void stepsWithoutASequenceDoNothing()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        QSignalSpy spyTimer(pSeq, &VideoSeqDisplay::start_timer);
        QSignalSpy spyStop(pSeq, &VideoSeqDisplay::stop_timer);
        pSeq->Next();
        pSeq->Prev();
        pSeq->PauseResume();
        QCOMPARE(pSeq->GetSeqId(), COMMON_ID(-1));
        QCOMPARE(pSeq->GetIndex(), 0);
        QVERIFY(!pSeq->IsPaused());
        QCOMPARE(spyPlay.count(), 0);
        QCOMPARE(spyTimer.count(), 0);
        QCOMPARE(spyStop.count(), 0);
    }

    void liveRetryRepeatsAtItsInterval()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        QCOMPARE(pSeq->GetRetryInterval(), VideoSeqDisplay::kRetryMs);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), VideoSeqDisplay::kRetryMs);
        // The offline camera never answers, so the window stays in the requested state; 255 is the
        // stream that every retry must repeat.
        w->PlayChannel(kOffline, 255);
        QTRY_COMPARE(int(w->GetPlayStatus().enPlayType), int(VIDEO_PLAY_LIVE_REQUESTED));

        // The half minute, shortened: the window asks again at every tick.
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        // At 20 ms several ticks pass quickly; each one re-requests the same window, channel and
        // stream.
        pSeq->SetRetryInterval(20);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), 20);
        QTRY_VERIFY(spyPlay.count() >= 3);
        for (const QList<QVariant>& args : spyPlay) {
            QCOMPARE(args.at(0).value<N_HWND>(), w->GetPlayWnd());
            QCOMPARE(args.at(1).value<CHN_ID>(), kOffline);
            QCOMPARE(args.at(2).toInt(), 255);
        }
        QCOMPARE(int(w->GetPlayStatus().enPlayType), int(VIDEO_PLAY_LIVE_REQUESTED));

        // Once the camera answers, the next retry plays it and later ticks ask nothing more.
        pSeq->SetRetryInterval(VideoSeqDisplay::kRetryMs);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), VideoSeqDisplay::kRetryMs);
        // Returns 0 once the simulated camera is set to answer.
        QCOMPARE(SimControl::SetChannelStatus(kOffline, 0), 0);
        pSeq->OnTimeout();
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QCOMPARE(int(w->GetPlayStatus().enPlayType), int(VIDEO_PLAY_LIVE));
        spyPlay.clear();
        // The window is now playing live rather than requested, so a tick sends nothing.
        pSeq->OnTimeout();
        QCOMPARE(spyPlay.count(), 0);
    }

    // Only a live window whose request is still waiting gets a retry; a playing window, an idle
    // window and a playback window do not.
    void retryOnlyForARequestedLiveWindow_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<bool>("retried");
        QTest::newRow("live window, camera offline") << true << qlonglong(kOffline) << true;
        QTest::newRow("live window, playing") << true << qlonglong(kLobby) << false;
        QTest::newRow("live window, idle") << true << qlonglong(0) << false;
        QTest::newRow("playback window, camera offline") << false << qlonglong(kOffline) << false;
    }

    void retryOnlyForARequestedLiveWindow()
    {
        QFETCH(bool, live);
        QFETCH(qlonglong, channel);
        QFETCH(bool, retried);
        LoggedInSite site;
        auto w = ShownWindow(live);
        // A channel of 0 is the idle row, where nothing is played.
        if (channel) {
            w->PlayChannel(channel, 0);
            // The offline channel never reaches the playing state, so for it only the held channel
            // is awaited.
            QTRY_VERIFY(w->GetPlayStatus().lChnId == channel && (channel == kOffline || w->GetPlayStatus().bPlaying));
        }
        QSignalSpy spyPlay(w.get(), &VideoPlay::play_live);
        w->GetSeqDisplay()->OnTimeout();
        QCOMPARE(spyPlay.count(), retried ? 1 : 0);
        if (retried) {
            QCOMPARE(spyPlay.at(0).at(1).value<CHN_ID>(), CHN_ID(channel));
            // The retry repeats the stream 0 that PlayChannel was given.
            QCOMPARE(spyPlay.at(0).at(2).toInt(), 0);
        }
    }

    void retryIntervalWaitsForTheSequenceToEnd()
    {
        LoggedInSite site;
        auto w = ShownWindow();
        VideoSeqDisplay* pSeq = w->GetSeqDisplay();
        // The first entry is the offline channel, so the sequence starts on a camera that does not
        // answer.
        const COMMON_ID lId = AddSequence({kOffline, kLobby}, 5);
        pSeq->Start(lId);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), 5000);
        // A running sequence keeps its own period; the new retry applies once it ends.
        QSignalSpy spyTimer(pSeq, &VideoSeqDisplay::start_timer);
        // While a sequence runs, a new retry period is stored but not sent to the timer, and the
        // sequence keeps running.
        pSeq->SetRetryInterval(40);
        QCOMPARE(spyTimer.count(), 0);
        QCOMPARE(pSeq->GetSeqId(), lId);
        pSeq->Stop();
        // Stopping returns the timer to the retry, now at the stored 40 ms.
        QCOMPARE(spyTimer.count(), 1);
        QCOMPARE(spyTimer.at(0).at(0).toInt(), 40);
        QTRY_COMPARE(w->GetBackThread()->GetSeqTimer()->interval(), 40);
    }
};

TORVEL_TEST_MAIN(TestVideoSeqDisplay)
#include "tst_video_seq_display.moc"

// A live window's sound, two-way audio and instant playback against the stand-in: the checks
// that keep two audio uses apart (pending requests, talk and broadcast in use), instant
// playback with and without recordings and its way back to the same live channel and stream,
// and the sequences that instant playback pauses and resumes.

#include "TestMain.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "video_play.h"
#include "video_seq_display.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Each case builds a logged-in demo site with LoggedInSite, ends leftover talk and broadcast with
// QuietVoice, and opens a shown VideoPlay window that it waits on until the play status reports
// the channel live. The case then calls the window's slots directly and counts the signals it
// emits with QSignalSpy. SimControl sets the service's pending voice request or makes the next
// named service call fail. BoxAnswer and BarMessages record the question boxes and message-bar
// texts that result. Instant playback cases first search for a moment with or without device
// recordings and pin the window's instant clock to it, so the search covers a known span.
const CHN_ID kLobby = MakeChnId(1, 0);
const CHN_ID kSecond = MakeChnId(1, 1);

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The demo site's channel of that name.
CHN_ID ChannelNamed(const std::string& strName)
{
    // Scans device numbers 1 to 15 and channel indexes 0 to 15 in that order, so the first channel
    // whose GetChnInfo succeeds with that name wins. A name not found gives -1, which the callers'
    // "> 0" checks reject.
    for (int d = 1; d < 16; ++d) {
        for (int i = 0; i < 16; ++i) {
            CChannelBean chn;
            if (Svc()->GetChnInfo(MakeChnId(d, i), chn) == 0 && chn.m_strChnName == strName)
                return MakeChnId(d, i);
        }
    }
    return -1;
}

QString NameOf(CHN_ID lChn)
{
    CChannelBean chn;
    // The return code is not checked, so for a channel GetChnInfo cannot find, the name is
    // whatever the untouched bean holds.
    Svc()->GetChnInfo(lChn, chn);
    return QString::fromStdString(chn.m_strChnName);
}

// nStream takes the values the data rows use: 255 for the automatic stream, 0 for the main stream
// and 1 for the sub stream.
std::unique_ptr<VideoPlay> LiveWindow(CHN_ID lChn, int nStream)
{
    auto w = std::make_unique<VideoPlay>(true, 0, 0, nullptr, 3);
    w->resize(352, 288);
    w->show();
    w->PlayChannel(lChn, nStream);
    return w;
}

// Ends the talk and broadcast that an earlier case left running in the service.
void QuietVoice()
{
    Svc()->AvStopIntercom();
    Svc()->AvStopBroadcast();
    // State 0 with channel -1 is the value the cases use to clear a pending request; the cases use
    // 1 to mark a start as pending and 3 to mark a close as pending.
    SimControl::SetVoiceRequestState(0, -1);
}

bool PlaysLive(VideoPlay& w, CHN_ID lChn)
{
    // Polls through testsupport::WaitFor until the play type is live on that exact channel, and
    // returns WaitFor's result so callers can QVERIFY it.
    return testsupport::WaitFor([&] {
        const CPlayStatusBean& st = w.GetPlayStatus();
        return st.enPlayType == VIDEO_PLAY_LIVE && st.lChnId == lChn;
    });
}

// Answers every question or notice box with the positive or negative button and keeps the
// texts in the order shown.
class BoxAnswer : public QObject
{
public:
    explicit BoxAnswer(bool bYes) : m_bYes(bYes)
    {
        // The cases read texts as soon as the slot under test returns, so the boxes have to be
        // answered from these 10 ms ticks while the box is open, not afterwards.
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start(10);
    }
    QStringList texts;

private:
    void Poll()
    {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<MyMessagBox*>(pWidget);
            // Hidden boxes are skipped, so only boxes currently shown are recorded and clicked on
            // a tick.
            if (pBox == nullptr || !pBox->isVisible())
                continue;
            auto* pLabel = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"));
            // A box without the "Poplabel" label still adds one entry, an empty string, so the
            // count of boxes stays right.
            texts << (pLabel ? pLabel->text() : QString());
            auto* pCancel = pBox->findChild<QPushButton*>(QStringLiteral("btnCancel"));
            auto* pOk = pBox->findChild<QPushButton*>(QStringLiteral("btnOk"));
            // A box with no visible Cancel button, such as a "please wait" notice, gets OK even
            // when m_bYes is false.
            if (!m_bYes && pCancel && pCancel->isVisible())
                pCancel->click();
            else if (pOk)
                pOk->click();
        }
    }
    bool m_bYes;
    QTimer m_timer;
};

// Messages the message bar shows, as "kind:text".
class BarMessages : public QObject
{
public:
    BarMessages()
    {
        PopInfo::GetInstance()->SetInterval(600000);
        // Each shown message arrives with its type and text, which are joined with a colon, e.g.
        // "1:Instant playback failed." or "0:" followed by an error text.
        connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this,
                [this](PopMsg& msg) { texts << QStringLiteral("%1:%2").arg(msg.nType).arg(msg.strMsg); });
    }
    // The shared PopInfo is released when a case ends, and the next case's BarMessages gets it
    // again through GetInstance and sets its interval and connection afresh.
    ~BarMessages() override { PopInfo::ReleaseInstance(); }
    QStringList texts;
};

// The clock instant playback reads, pinned by the test.
N_TIME_T g_tNow = 0;
// A free function so that its address can be handed to VideoPlay::SetInstantClock; it reads g_tNow
// at each call.
N_TIME_T PinnedNow()
{
    return g_tNow;
}

class PinnedClock
{
public:
    // Created after the moment is found and before the window plays, so instant playback searches
    // back from the pinned time. The destructor clears the installed clock when the case ends.
    explicit PinnedClock(N_TIME_T t)
    {
        g_tNow = t;
        VideoPlay::SetInstantClock(&PinnedNow);
    }
    ~PinnedClock() { VideoPlay::SetInstantClock(nullptr); }
};

size_t DeviceRecordings(CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd)
{
    RECORD_LIST lst;
    // The search's return code is not checked; only the number of listed recordings counts.
    Svc()->AvSearchRecord(lChn, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, tBegin, tEnd, lst);
    return lst.size();
}

// A moment of the last days at which the channel's device has recordings in the 330 seconds
// before it (bWith), or none at all (!bWith); 0 when the site has no such moment.
N_TIME_T MomentWithRecordings(CHN_ID lChn, bool bWith)
{
    // Starts two whole hours back and steps back an hour at a time for about six days. For
    // example, tNow = 10,000,000 gives 10,000,000 / 3600 = 2777, minus 2 = 2775, so tHour =
    // 9,990,000 and t = 9,991,800; the loop stops once tHour is no longer above 9,481,600, so 142
    // hours are tried.
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    for (N_TIME_T tHour = (tNow / 3600 - 2) * 3600; tHour > tNow - 6 * 86400; tHour -= 3600) {
        const N_TIME_T t = tHour + 1800;
        if (bWith && DeviceRecordings(lChn, t - 330, t) > 0)
            return t;
        // Requiring the whole hour to be empty also covers the 330 seconds before t, because t
        // lies 1800 seconds into that hour.
        if (!bWith && DeviceRecordings(lChn, tHour, tHour + 3599) == 0)
            return t;
    }
    return 0;
}

} // namespace

class TestVideoAudio : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every case, so a message box left from one case does not reach the next.
    void cleanup() { MyMessagBox::DelInstance(); }
    void audioConflicts_data();
    void audioConflicts();
    void stopNeedsNoQuestion();
    void finishedTalkFailureIsShown();
    void instantPlaybackAndBack_data();
    void instantPlaybackAndBack();
    void instantPlaybackWithoutRecordings();
    void instantPlaybackSearchFailure();
    void instantPlaybackKeepsTalking();
    void instantPlaybackPausesAndResumesGridSequence_data();
    void instantPlaybackPausesAndResumesGridSequence();
    void instantPlaybackResumesOnlyTheOwnSequenceItPaused_data();
    void instantPlaybackResumesOnlyTheOwnSequenceItPaused();
};

void TestVideoAudio::audioConflicts_data()
{
    // The six states times the two buttons give 16 rows. A refusal that only asks to wait or to
    // stop first appears once, with yes true, because its box has nothing to decline.
    QTest::addColumn<QString>("inUse"); // none, talk-same, talk-other, broadcast, start-pending, close-pending
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("talk");    // the talk button rather than the sound button
    // An empty text means no box is expected at all.
    QTest::addColumn<QString>("text"); // box text; %1 the other channel's name
    QTest::addColumn<bool>("sent");

    const QString sameTalk = QStringLiteral("Two-way audio is in use with channel %1. Please stop it first.");
    const QString otherTalk = QStringLiteral("Two-way audio is in use with channel %1. Stop now?");
    const QString broadcast = QStringLiteral("Broadcast is in use. Stop now?");
    const QString starting = QStringLiteral("Still processing the request to start audio from %1. Please wait.");
    const QString closing = QStringLiteral("Still processing the request to close audio from %1. Please wait.");
    for (bool bTalk : {false, true}) {
        const char* k = bTalk ? "talk: " : "sound: ";
        QTest::newRow(qPrintable(k + QStringLiteral("nothing in use"))) << "none" << true << bTalk << QString() << true;
        QTest::newRow(qPrintable(k + QStringLiteral("talk with this channel")))
            << "talk-same" << true << bTalk << sameTalk << false;
        QTest::newRow(qPrintable(k + QStringLiteral("talk with another channel, yes")))
            << "talk-other" << true << bTalk << otherTalk << true;
        QTest::newRow(qPrintable(k + QStringLiteral("talk with another channel, no")))
            << "talk-other" << false << bTalk << otherTalk << false;
        QTest::newRow(qPrintable(k + QStringLiteral("broadcast, yes")))
            << "broadcast" << true << bTalk << broadcast << true;
        QTest::newRow(qPrintable(k + QStringLiteral("broadcast, no")))
            << "broadcast" << false << bTalk << broadcast << false;
        QTest::newRow(qPrintable(k + QStringLiteral("start pending")))
            << "start-pending" << true << bTalk << starting << false;
        QTest::newRow(qPrintable(k + QStringLiteral("close pending")))
            << "close-pending" << true << bTalk << closing << false;
    }
}

void TestVideoAudio::audioConflicts()
{
    QFETCH(QString, inUse);
    QFETCH(bool, yes);
    QFETCH(bool, talk);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    LoggedInSite site;
    QuietVoice();
    const CHN_ID lDome = ChannelNamed("PTZ Dome");
    const CHN_ID lHqAudio = ChannelNamed("NVR-HQ Audio");
    QVERIFY(lDome > 0 && lHqAudio > 0);
    CChannelBean dome;
    QCOMPARE(Svc()->GetChnInfo(lDome, dome), 0);
    // The talk-same row starts talk on the dome itself, and its box names the dome's talk channel,
    // so the dome must have one.
    QVERIFY(dome.m_lTalkChnId > 0);

    auto w = LiveWindow(lDome, 255);
    QVERIFY(PlaysLive(*w, lDome));

    QString strOther;
    if (inUse == QLatin1String("talk-same")) {
        QCOMPARE(Svc()->AvStartIntercom(lDome), 0);
        // The expected name is the talk channel's, not the dome's own.
        strOther = NameOf(dome.m_lTalkChnId);
    } else if (inUse == QLatin1String("talk-other")) {
        QCOMPARE(Svc()->AvStartIntercom(lHqAudio), 0);
        strOther = NameOf(lHqAudio);
    } else if (inUse == QLatin1String("broadcast")) {
        QCOMPARE(Svc()->AvStartBroadcast({lHqAudio}), 0);
    } else if (inUse == QLatin1String("start-pending")) {
        SimControl::SetVoiceRequestState(1, lHqAudio);
        strOther = NameOf(lHqAudio);
    } else if (inUse == QLatin1String("close-pending")) {
        SimControl::SetVoiceRequestState(3, lHqAudio);
        strOther = NameOf(lHqAudio);
    }

    // The spies and the answerer are created after the setup, so they record only what the click
    // causes.
    QSignalSpy sound(w.get(), &VideoPlay::start_sound);
    QSignalSpy intercom(w.get(), QOverload<N_HWND>::of(&VideoPlay::start_intercom));
    BoxAnswer answer(yes);
    if (talk)
        w->OnSetIntercom(true);
    else
        w->OnSetSound(true);
    // The pending state is cleared straight after the click so it cannot refuse anything in later
    // cases.
    SimControl::SetVoiceRequestState(0, -1);

    QCOMPARE(answer.texts, text.isEmpty() ? QStringList() : QStringList{text.arg(strOther)});
    QSignalSpy& request = talk ? intercom : sound;
    // A sent request carries the window's play handle; the other button's signal must stay silent
    // in every row.
    QCOMPARE(request.count(), sent ? 1 : 0);
    if (sent)
        QCOMPARE(request.at(0).at(0).value<N_HWND>(), w->GetPlayWnd());
    QCOMPARE((talk ? sound : intercom).count(), 0);
}

// Turning sound or talk off asks nothing, but a pending request still refuses it.
void TestVideoAudio::stopNeedsNoQuestion()
{
    LoggedInSite site;
    QuietVoice();
    const CHN_ID lHqAudio = ChannelNamed("NVR-HQ Audio");
    auto w = LiveWindow(kLobby, 255);
    QVERIFY(PlaysLive(*w, kLobby));
    // Talk runs with another channel, yet turning talk and sound off asks nothing and each stop is
    // sent once.
    QCOMPARE(Svc()->AvStartIntercom(lHqAudio), 0);
    QSignalSpy stopSound(w.get(), &VideoPlay::stop_sound);
    QSignalSpy stopTalk(w.get(), &VideoPlay::stop_intercom);
    BoxAnswer answer(true);
    w->OnSetSound(false);
    w->OnSetIntercom(false);
    QVERIFY(answer.texts.isEmpty());
    QCOMPARE(stopSound.count(), 1);
    QCOMPARE(stopTalk.count(), 1);

    SimControl::SetVoiceRequestState(1, lHqAudio);
    // With a start pending even the stop is refused: stop_intercom stays at 1, and the refusal
    // adds exactly one box.
    w->OnSetIntercom(false);
    SimControl::SetVoiceRequestState(0, -1);
    QCOMPARE(stopTalk.count(), 1);
    QCOMPARE(answer.texts.size(), 1);

    // The audio page's own start: no conflict question, only the pending check.
    QSignalSpy startChn(w.get(), QOverload<CHN_ID>::of(&VideoPlay::start_intercom));
    // The pending state was cleared above, so this channel-based start passes the pending check
    // and is sent at once, although talk with the same channel is still running; no further box
    // appears.
    w->StartIntercom(lHqAudio);
    QCOMPARE(startChn.count(), 1);
    QCOMPARE(startChn.at(0).at(0).value<CHN_ID>(), lHqAudio);
    QCOMPARE(answer.texts.size(), 1);
}

void TestVideoAudio::finishedTalkFailureIsShown()
{
    LoggedInSite site;
    QuietVoice();
    BarMessages bar;
    auto w = LiveWindow(kLobby, 255);
    // A result of 0 shows nothing, so only the failure adds a bar message, of type 0 with the
    // error code's text.
    w->OnFinishPlaySound(0);
    w->OnFinishPlaySound(SVC_ERR_AUDIO_ERROR);
    QTRY_COMPARE(bar.texts.size(), 1);
    QCOMPARE(bar.texts.first(), QStringLiteral("0:") + TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_AUDIO_ERROR));
}

void TestVideoAudio::instantPlaybackAndBack_data()
{
    QTest::addColumn<int>("stream");
    QTest::newRow("automatic stream") << 255;
    QTest::newRow("main stream") << 0;
    QTest::newRow("sub stream") << 1;
}

void TestVideoAudio::instantPlaybackAndBack()
{
    QFETCH(int, stream);
    LoggedInSite site;
    QuietVoice();
    const N_TIME_T t = MomentWithRecordings(kLobby, true);
    QVERIFY(t > 0);
    PinnedClock clock(t);
    auto w = LiveWindow(kLobby, stream);
    QVERIFY(PlaysLive(*w, kLobby));
    // A copy, because GetPlayStatus returns a reference whose contents change when the window
    // switches to playback and back.
    const CPlayStatusBean before = w->GetPlayStatus();

    QSignalSpy ptz(w.get(), &VideoPlay::show_ptz);
    QSignalSpy live(w.get(), &VideoPlay::play_live);
    w->OnClickPlayback();
    QCOMPARE(ptz.count(), 1);
    // Instant playback sends show_ptz once, with -1.
    QCOMPARE(ptz.at(0).at(0).toInt(), -1);
    QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_RECORD));
    QCOMPARE(w->GetPlayStatus().lChnId, kLobby);

    // Started again while replaying: the way back still leads to the live stream.
    w->OnClickPlayback();

    // Even after the second start, one stop sends a single play_live with the window, the channel
    // and the stream number first asked for, e.g. 255 and not the stream it resolved to.
    w->OnStopClicked();
    QCOMPARE(live.count(), 1);
    QCOMPARE(live.at(0).at(0).value<N_HWND>(), w->GetPlayWnd());
    QCOMPARE(live.at(0).at(1).value<CHN_ID>(), kLobby);
    QCOMPARE(live.at(0).at(2).toInt(), stream);
    QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_LIVE));
    const CPlayStatusBean& after = w->GetPlayStatus();
    QCOMPARE(after.lChnId, kLobby);
    QCOMPARE(after.bAutoStream, before.bAutoStream);
    // With the automatic stream the chosen stream may differ, so only the automatic flag is
    // compared.
    if (!before.bAutoStream)
        QCOMPARE(after.nStream, before.nStream);
}

void TestVideoAudio::instantPlaybackWithoutRecordings()
{
    LoggedInSite site;
    QuietVoice();
    BarMessages bar;
    // A moment whose whole hour has no recordings; without such an hour the case is skipped, not
    // failed.
    const N_TIME_T t = MomentWithRecordings(kLobby, false);
    if (t == 0)
        QSKIP("The demo site's lobby camera has no hour without recordings in the last days");
    PinnedClock clock(t);
    auto w = LiveWindow(kLobby, 1);
    QVERIFY(PlaysLive(*w, kLobby));
    QSignalSpy ptz(w.get(), &VideoPlay::show_ptz);
    w->OnClickPlayback();
    // The message comes with type 1 and neither PTZ nor playback starts.
    QTRY_COMPARE(bar.texts, QStringList{QStringLiteral("1:Instant playback failed.")});
    QCOMPARE(ptz.count(), 0);
    // Still live; the way back has nothing to go back to.
    QVERIFY(PlaysLive(*w, kLobby));
    QSignalSpy live(w.get(), &VideoPlay::play_live);
    w->OnStopClicked();
    // No playback was started, so the stop sends no play_live.
    QCOMPARE(live.count(), 0);
}

void TestVideoAudio::instantPlaybackSearchFailure()
{
    LoggedInSite site;
    QuietVoice();
    BarMessages bar;
    auto w = LiveWindow(kLobby, 255);
    QVERIFY(PlaysLive(*w, kLobby));
    QSignalSpy ptz(w.get(), &VideoPlay::show_ptz);
    // Only the next AvSearchRecord call fails; ClearFaults then removes any fault left over so
    // later calls succeed.
    SimControl::FailNext("AvSearchRecord", 1, SVC_ERR_REQUEST_TIMEOUT);
    w->OnClickPlayback();
    SimControl::ClearFaults();
    QTRY_COMPARE(bar.texts.size(), 1);
    // A failed search shows type 0 with the error code's text, unlike the type-1 message for an
    // empty search, and the window stays live.
    QCOMPARE(bar.texts.first(),
             QStringLiteral("0:") + TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_REQUEST_TIMEOUT));
    QCOMPARE(ptz.count(), 0);
    QVERIFY(PlaysLive(*w, kLobby));
}

void TestVideoAudio::instantPlaybackKeepsTalking()
{
    LoggedInSite site;
    QuietVoice();
    const CHN_ID lDome = ChannelNamed("PTZ Dome");
    const N_TIME_T t = MomentWithRecordings(lDome, true);
    QVERIFY(t > 0);
    PinnedClock clock(t);
    auto w = LiveWindow(lDome, 255);
    QVERIFY(PlaysLive(*w, lDome));
    QCOMPARE(Svc()->AvStartIntercom(w->GetPlayWnd()), 0);
    // RefreshPlayStatus makes bTalk reflect the talk just started through the service.
    w->RefreshPlayStatus();
    QVERIFY(w->GetPlayStatus().bTalk != 0);

    QSignalSpy talk(w.get(), QOverload<N_HWND>::of(&VideoPlay::start_intercom));
    QSignalSpy ptz(w.get(), &VideoPlay::show_ptz);
    w->OnClickPlayback();
    QCOMPARE(ptz.count(), 1);
    // Talk running on the window is requested again for the same window when it switches to
    // playback.
    QCOMPARE(talk.count(), 1);
    QCOMPARE(talk.at(0).at(0).value<N_HWND>(), w->GetPlayWnd());
}

void TestVideoAudio::instantPlaybackPausesAndResumesGridSequence_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("pausedBefore");
    QTest::addColumn<bool>("pauseAsked");
    // Only a running sequence that the operator has not paused is asked to pause, and only that
    // one is resumed by the way back.
    QTest::newRow("none runs") << false << false << false;
    QTest::newRow("running") << true << false << true;
    QTest::newRow("paused by the operator") << true << true << false;
}

// The grid's whole-screen sequence: paused for the instant playback, resumed by the way back
// only when the instant playback paused it.
void TestVideoAudio::instantPlaybackPausesAndResumesGridSequence()
{
    QFETCH(bool, running);
    QFETCH(bool, pausedBefore);
    QFETCH(bool, pauseAsked);
    LoggedInSite site;
    QuietVoice();
    const N_TIME_T t = MomentWithRecordings(kLobby, true);
    QVERIFY(t > 0);
    PinnedClock clock(t);
    auto w = LiveWindow(kLobby, 255);
    QVERIFY(PlaysLive(*w, kLobby));

    // A grid stand-in that keeps the state of its whole-screen sequence.
    bool bRunning = running;
    bool bPaused = pausedBefore;
    int nPauseRequests = 0;
    int nResumes = 0;
    // The connected lambdas reply through the reference arguments and keep the grid's flags in
    // bRunning and bPaused; a set request counts as a pause only when both flags are nonzero.
    connect(w.get(), &VideoPlay::sigGetMultiSeqStatus, this, [&](N_BOOL& r, N_BOOL& p) {
        r = bRunning ? 1 : 0;
        p = bPaused ? 1 : 0;
    });
    connect(w.get(), &VideoPlay::sigSetMultiSeqStatus, this, [&](N_BOOL r, N_BOOL p) {
        ++nPauseRequests;
        if (r && p)
            bPaused = true;
    });
    connect(w.get(), &VideoPlay::resume_multi_seq, this, [&] {
        ++nResumes;
        bPaused = false;
    });

    w->OnClickPlayback();
    QCOMPARE(nPauseRequests, pauseAsked ? 1 : 0);
    // After the click the sequence is paused whenever it runs: by this pause in the running row,
    // already in the operator row, and not at all in the none row.
    QCOMPARE(bPaused, running);
    w->OnStopClicked();
    QCOMPARE(nResumes, pauseAsked ? 1 : 0);
    QCOMPARE(bPaused, pausedBefore);
    // A second way back resumes nothing more.
    bPaused = running;
    w->OnStopClicked();
    QCOMPARE(nResumes, pauseAsked ? 1 : 0);
}

void TestVideoAudio::instantPlaybackResumesOnlyTheOwnSequenceItPaused_data()
{
    QTest::addColumn<bool>("pausedBefore");
    QTest::newRow("running") << false;
    QTest::newRow("paused by the operator") << true;
}

void TestVideoAudio::instantPlaybackResumesOnlyTheOwnSequenceItPaused()
{
    QFETCH(bool, pausedBefore);
    LoggedInSite site;
    QuietVoice();
    const N_TIME_T t = MomentWithRecordings(kLobby, true);
    QVERIFY(t > 0);
    PinnedClock clock(t);
    CPatrolBean patrol;
    patrol.m_strName = "Lobby and second";
    patrol.m_nInterval = 60;
    patrol.m_vecRes.resize(2);
    patrol.m_vecRes[0].m_lChnId = kLobby;
    patrol.m_vecRes[1].m_lChnId = kSecond;
    // PatrolAddElement fills patrol.m_lId, which PlaySequence and the final check use.
    QCOMPARE(site.svc()->PatrolAddElement(patrol), 0);

    auto w = std::make_unique<VideoPlay>(true, 0, 0, nullptr, 3);
    w->resize(352, 288);
    w->show();
    w->PlaySequence(patrol.m_lId);
    // The sequence starts on its first entry, the lobby channel.
    QVERIFY(PlaysLive(*w, kLobby));
    VideoSeqDisplay* pSeq = w->GetSeqDisplay();
    // PauseResume toggles the pause, so it is called once only in the operator row.
    if (pausedBefore)
        pSeq->PauseResume();
    QCOMPARE(pSeq->IsPaused(), pausedBefore);

    w->OnClickPlayback();
    QVERIFY(pSeq->IsPaused());
    w->OnStopClicked();
    // The way back resumes only a pause it made itself and keeps the same sequence running in the
    // window.
    QCOMPARE(pSeq->IsPaused(), pausedBefore);
    QCOMPARE(pSeq->GetSeqId(), patrol.m_lId);
}

TORVEL_TEST_MAIN(TestVideoAudio)
#include "tst_video_audio.moc"

// Two-way talk and broadcast: one of each at a time, every change reported whole.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QWidget>
#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Stores every voice state snapshot. last() returns the newest one, or a default-constructed state
// when none has arrived yet. Both are guarded by the mutex.
class VoiceObserver : public IObserver<CVoiceStateInfo>
{
public:
    void Update(CVoiceStateInfo& v) override
    {
        std::lock_guard<std::mutex> lock(m);
        states.push_back(v);
    }
    CVoiceStateInfo last()
    {
        std::lock_guard<std::mutex> lock(m);
        return states.empty() ? CVoiceStateInfo() : states.back();
    }
    std::mutex m;
    std::vector<CVoiceStateInfo> states;
};

// Talk started at kDome is expected to be reported on kDomeAudio.
const CHN_ID kDome = MakeChnId(2, 0);
const CHN_ID kDomeAudio = MakeChnId(2, 2);
const CHN_ID kRecorderAudio = MakeChnId(1, 11);

} // namespace

class TestVoice : public QObject
{
    Q_OBJECT

private slots:
    void talkFromAWindowAndBroadcastExclusion()
    {
        LoggedInSite site;
        VoiceObserver voice;
        site.svc()->AvAttachVoiceTalkManager(&voice);
        // The shown widget supplies a native window handle, which is used both to play live and to
        // start talk from that window.
        QWidget area;
        area.show();
        const N_HWND h = area.winId();
        QCOMPARE(site.svc()->AvPlayLive(kDome, h, 1), 0);
        // Starting intercom by window targets the channel playing there. The observer should then
        // report that channel's audio channel with nonzero handles.
        QCOMPARE(site.svc()->AvStartIntercom(h), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        CVoiceStateInfo v = voice.last();
        QCOMPARE(v.lTalkChnId, kDomeAudio); // the camera talks through its audio channel
        QVERIFY(v.lTalkHandle != 0);
        QVERIFY(v.lTalkExternal != 0);
        CPlayStatusBean status;
        QCOMPARE(site.svc()->AvPlayGetStatus(h, status), 0);
        QCOMPARE(status.bTalk, 1);

        // A broadcast may not start twice; a talk ends a running broadcast.
        QCOMPARE(site.svc()->AvStartBroadcast({kRecorderAudio, kDomeAudio}), 0);
        // One broadcast is already running, so a second one is refused.
        QCOMPARE(site.svc()->AvStartBroadcast({kRecorderAudio}), int(SVC_ERR_NO_MORE_BROADCAST));
        // Talking to the recorder is expected to end the broadcast and move talk off the window,
        // which clears the broadcast handle and list and the window's bTalk flag.
        QCOMPARE(site.svc()->AvStartIntercom(kRecorderAudio), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        v = voice.last();
        QCOMPARE(v.lBroadcastHandle, 0LL);
        QVERIFY(v.listBroadcastChn.empty());
        QCOMPARE(v.lTalkChnId, kRecorderAudio);
        QCOMPARE(site.svc()->AvPlayGetStatus(h, status), 0);
        QCOMPARE(status.bTalk, 0);

        // A volume of 300 is rejected and 200 is accepted. The last snapshot later confirms 200.
        QCOMPARE(site.svc()->AvSetMicVolume(300), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->AvSetMicVolume(200), 0);
        QCOMPARE(site.svc()->AvSpeakerClose(), 0);
        QCOMPARE(site.svc()->AvStopIntercom(), 0);
        // Once intercom has stopped, the speaker can no longer be opened.
        QCOMPARE(site.svc()->AvSpeakerOpen(), int(SVC_ERR_AUDIO_NOT_READY));
        QCOMPARE(site.svc()->AvStopBroadcast(), 0); // nothing broadcasts: still fine
        QVERIFY(SimControl::WaitEventsDelivered());
        // Detaching before reading last() ensures no later update replaces the snapshot being
        // checked.
        site.svc()->AvDetachVoiceTalkManager(&voice);
        v = voice.last();
        QCOMPARE(v.nMicVolume, 200);
        QCOMPARE(v.lTalkHandle, 0LL);
    }

    // Each row pairs a talk target with the code AvStartIntercom is expected to return. Each row
    // runs against a fresh logged-in site.
    void talkTargets_data()
    {
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<int>("expected");
        QTest::newRow("recorder audio") << qlonglong(kRecorderAudio) << 0;
        QTest::newRow("camera without audio") << qlonglong(MakeChnId(1, 0)) << int(SVC_ERR_AUDIO_ERROR);
        QTest::newRow("unknown") << qlonglong(MakeChnId(99, 0)) << int(SVC_ERR_CAMERA_NOT_EXIST);
        QTest::newRow("offline camera") << qlonglong(MakeChnId(8, 0)) << int(SVC_ERR_CAMERA_OFFLINE);
    }

    void talkTargets()
    {
        QFETCH(qlonglong, channel);
        QFETCH(int, expected);
        LoggedInSite site;
        // QFETCH yields qlonglong, so the channel is cast back to CHN_ID.
        QCOMPARE(site.svc()->AvStartIntercom(static_cast<CHN_ID>(channel)), expected);
    }
};

TORVEL_TEST_MAIN(TestVoice)
#include "tst_voice.moc"

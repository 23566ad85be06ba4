// Synthetic live video painted into a window the client hands over by its native handle.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QWidget>
#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

// Update and take lock the same mutex, so events reported by the service can be gathered while the
// test reads what has arrived so far.
class PlayEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    std::vector<CEventBean> take()
    {
        std::lock_guard<std::mutex> lock(m);
        // Hands the gathered events to the caller by moving the vector out instead of copying it.
        return std::move(events);
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

} // namespace

// Every play call is keyed by the native handle of a QWidget shown inside the test.
class TestLiveVideo : public QObject
{
    Q_OBJECT

private slots:
    // Plays channel 1/0 live, checks that the window is painted, reads the stream statistics and a
    // decoded frame, then stops and checks the play events.
    void playsPaintsAndStops()
    {
        LoggedInSite site;
        QWidget area;
        area.resize(320, 240);
        area.show();
        // winId makes Qt create a native window, and its handle names this playback in every later
        // call.
        const N_HWND h = area.winId();
        QVERIFY(h != 0);
        PlayEvents events;
        // The observer is attached before the play request so that the first change is not missed.
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_PLAY);

        QCOMPARE(site.svc()->AvPlayLive(MakeChnId(1, 0), h, 255), 0);
        CPlayStatusBean status;
        // Playback starts asynchronously, so QTRY_VERIFY keeps polling until bPlaying is set or
        // the time runs out.
        QTRY_VERIFY(site.svc()->AvPlayGetStatus(h, status) == 0 && status.bPlaying);
        QCOMPARE(status.enPlayType, int(VIDEO_PLAY_LIVE));
        QCOMPARE(status.lChnId, MakeChnId(1, 0));
        QCOMPARE(status.bAutoStream, 1);

        // The picture moves: two grabs some frames apart differ.
        QTest::qWait(100);
        // The two grabs are 200 ms apart, which is five frames at the 25 fps checked below, so a
        // moving picture has to differ.
        const QImage first = area.grab().toImage();
        QTest::qWait(200);
        const QImage second = area.grab().toImage();
        QVERIFY(first != second);
        // A pixel that differs from the palette background shows that video was painted, not just
        // an empty widget.
        QVERIFY(first.pixelColor(10, 10) != area.palette().window().color());

        CStreamStatBean stat;
        QCOMPARE(site.svc()->AvVideoGetStatistics(h, stat), 0);
        QCOMPARE(stat.m_nFrameRate, 25);
        QVERIFY(stat.m_nBitRate > 0);

        CVideoData data;
        QCOMPARE(site.svc()->AvGetVideoData(h, data), 0);
        QVERIFY(data.m_nWidth > 0 && data.m_nHeight > 0);
        // Y is full size and U is subsampled by two in each direction, rounding up: a 321×241
        // frame gives 77361 Y and 161×121 = 19481 U samples.
        QCOMPARE(data.m_vecY.size(), size_t(data.m_nWidth) * data.m_nHeight);
        QCOMPARE(data.m_vecU.size(), size_t((data.m_nWidth + 1) / 2) * ((data.m_nHeight + 1) / 2));

        QCOMPARE(site.svc()->AvStopPlay(h), 0);
        QCOMPARE(site.svc()->AvPlayGetStatus(h, status), 0);
        QCOMPARE(status.enPlayType, int(VIDEO_PLAY_NONE));
        QCOMPARE(status.bPlaying, 0);
        // The test waits for delivery before detaching, otherwise events still in flight could be
        // lost and the count of three would fail.
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_PLAY);
        // Requested, playing, stopped: each change is reported for the handle.
        const auto got = events.take();
        QCOMPARE(int(got.size()), 3);
        for (const CEventBean& e : got) {
            QCOMPARE(e.m_nEventType, 62);
            QCOMPARE(e.m_lParam1, static_cast<long long>(h));
        }
        // Stopping an idle or unknown handle is harmless.
        QCOMPARE(site.svc()->AvStopPlay(h), 0);
        // 12345 is a handle that never played anything.
        QCOMPARE(site.svc()->AvStopPlay(12345), 0);
    }

    // Each row gives a channel, the code AvPlayLive should return, and whether the window is left
    // in the requested state.
    void refusedChannels_data()
    {
        QTest::addColumn<qlonglong>("channel");
        QTest::addColumn<int>("code");
        // An offline camera stays asked for (live requested, not playing) until a stop.
        QTest::addColumn<bool>("requested");
        QTest::newRow("unknown") << qlonglong(MakeChnId(999, 0)) << int(SVC_ERR_CAMERA_NOT_EXIST) << false;
        QTest::newRow("offline camera") << qlonglong(MakeChnId(1, 6)) << int(SVC_ERR_CAMERA_OFFLINE) << true;
        QTest::newRow("alarm input") << qlonglong(MakeChnId(1, 8)) << int(SVC_ERR_CAMERA_NOT_EXIST) << false;
    }

    void refusedChannels()
    {
        QFETCH(qlonglong, channel);
        QFETCH(int, code);
        QFETCH(bool, requested);
        LoggedInSite site;
        QWidget area;
        area.show();
        PlayEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_PLAY);
        QCOMPARE(site.svc()->AvPlayLive(channel, area.winId(), 0), code);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_PLAY);
        const auto got = events.take();
        // A requested channel reports 62 first and then 63, while a refusal reports only 63;
        // param2 of the 63 carries the error code.
        QCOMPARE(int(got.size()), requested ? 2 : 1);
        if (requested)
            QCOMPARE(got.front().m_nEventType, 62);
        QCOMPARE(got.back().m_nEventType, 63);
        QCOMPARE(got.back().m_lParam2, static_cast<long long>(code));
        // Frames later it still does not play.
        QTest::qWait(300);
        CPlayStatusBean status;
        // The return code is not checked here, because the status must hold even when the handle
        // never started.
        site.svc()->AvPlayGetStatus(area.winId(), status);
        QCOMPARE(status.enPlayType, int(requested ? VIDEO_PLAY_LIVE_REQUESTED : VIDEO_PLAY_NONE));
        QCOMPARE(status.bPlaying, 0);
        if (requested)
            QCOMPARE(status.lChnId, CHN_ID(channel));
    }

    // The operator account logs in successfully but does not have the right to watch live video.
    void noLiveRightIsRefused()
    {
        testsupport::TestSite site;
        QCOMPARE(site.login("operator", "operator123"), 0);
        QWidget area;
        area.show();
        QCOMPARE(site.svc()->AvPlayLive(MakeChnId(1, 0), area.winId(), 0), int(SVC_ERR_NO_RIGHT));
    }

    // The display and mount values are passed to AvSetFishEyePtzFixMode as plain ints, so the
    // refused rows also cover values outside the accepted pairs.
    void fisheyeModes_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("mount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("original, ceiling") << 0 << 0 << true;
        QTest::newRow("360 + 6 PTZ, desktop") << 3 << 1 << true;
        QTest::newRow("fisheye + 8 PTZ, ceiling") << 8 << 0 << true;
        QTest::newRow("panoramic, wall") << 9 << 2 << true;
        QTest::newRow("panoramic on the ceiling") << 9 << 0 << false;
        QTest::newRow("180 on the wall") << 1 << 2 << false;
        QTest::newRow("unused mode") << 5 << 0 << false;
        QTest::newRow("unknown mount") << 0 << 3 << false;
    }

    void fisheyeModes()
    {
        QFETCH(int, display);
        QFETCH(int, mount);
        QFETCH(bool, accepted);
        LoggedInSite site;
        QWidget area;
        area.show();
        const N_HWND h = area.winId();
        // Channel 3/0 is played first, because the fisheye modes are set on a playing handle.
        QCOMPARE(site.svc()->AvPlayLive(MakeChnId(3, 0), h, 0), 0);
        QCOMPARE(site.svc()->AvSetFishEyePtzFixMode(h, display, mount) == 0, accepted);
        FISHEYE_PTZ_MODE_E enDisplay = FISHEYE_PTZ_ORIGINAL;
        FISHEYE_FIX_MODE_E enMount = FISHEYE_FIX_CEILING;
        QCOMPARE(site.svc()->AvGetFishEyePtzFixMode(h, enDisplay, enMount), 0);
        // After a refusal, reading back gives display 0 and mount 0, so a refused set changes
        // nothing.
        QCOMPARE(int(enDisplay), accepted ? display : 0);
        QCOMPARE(int(enMount), accepted ? mount : 0);
    }

    void imageEnhancementPerChannel()
    {
        LoggedInSite site;
        CImageEnhanceInfo info;
        QCOMPARE(site.svc()->GetImageEnhanceInfo(MakeChnId(1, 0), info), 0);
        QCOMPARE(info.m_nBrightness, 128);
        info.m_nContrast = 200;
        QCOMPARE(site.svc()->SetImageEnhanceInfo(MakeChnId(1, 0), info), 0);
        info.m_nSharpness = 256;
        // Sharpness 256 is out of range and the whole set is refused, so the readback still has
        // contrast 200 from the earlier set and sharpness 128.
        QCOMPARE(site.svc()->SetImageEnhanceInfo(MakeChnId(1, 0), info), int(SVC_ERR_INVALID_PARAM));
        CImageEnhanceInfo back;
        QCOMPARE(site.svc()->GetImageEnhanceInfo(MakeChnId(1, 0), back), 0);
        QCOMPARE(back.m_nContrast, 200);
        QCOMPARE(back.m_nSharpness, 128);
        QCOMPARE(site.svc()->GetImageEnhanceInfo(MakeChnId(1, 1), back), 0);
        // The settings are stored per channel: 1/1 keeps the default contrast of 128.
        QCOMPARE(back.m_nContrast, 128);
    }

    void lastScreenStatePerUser()
    {
        LoggedInSite site;
        VIDEO_LAYOUT_E layout = static_cast<VIDEO_LAYOUT_E>(3);
        COMMON_ID view = 0;
        QCOMPARE(site.svc()->GetLastScreenState(0, layout, view), 0);
        QCOMPARE(int(layout), 3); // never stored: presets stand
        QCOMPARE(site.svc()->SetLastScreenState(0, 11, 42), 0);
        // The stored layout 11 and view 42 come back after a restart and a fresh login, so they
        // were saved and not just held in memory.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        QCOMPARE(site.svc()->GetLastScreenState(0, layout, view), 0);
        QCOMPARE(int(layout), 11);
        QCOMPARE(view, 42LL);
    }
};

TORVEL_TEST_MAIN(TestLiveVideo)
#include "tst_live_video.moc"

// A video window's commands against the stand-in: display ratio, stream choice, the stream
// refresh after a layout change, digital zoom, the zoom-off kinds, fisheye modes, close and
// the manual alarm with the cases in which it must not be sent.

#include "TestMain.h"
#include "action_manager.h"
#include "alarm_out_ctrl_dlg.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"
#include "video_ptz_manager.h"

#include "SimControl.h"
#include "StripButtons.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <mutex>

using testsupport::LoggedInSite;
using testsupport::StripButtons;

namespace {

// Plays VideoPlay windows on a logged-in site and checks each command in three places: the signals
// the window emits, the window's own copy of the play status, and what the service reports through
// AvPlayGetStatus and AvGetDigitalStatus. Channels are looked up once by name in initTestCase, and
// each case builds its own window with PlayingWindow, which does not wait for playing. AlarmLog
// and Messages observe the alarm stream and the message bar for the length of one case, and faults
// injected with SimControl::FailNext are cleared after every case. kEmergencyAlarm is the only
// alarm type AlarmLog keeps.
const int kEmergencyAlarm = 1200;

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Scans devices 1 to 39 and channel numbers 0 to 19 and returns the id the service stores for the
// first exact name match, or -1, which the callers' checks reject.
CHN_ID FindChannel(const std::string& strName)
{
    for (int nDev = 1; nDev < 40; ++nDev) {
        for (int nNo = 0; nNo < 20; ++nNo) {
            CChannelBean chn;
            if (Svc()->GetChnInfo(MakeChnId(nDev, nNo), chn) == 0 && chn.m_strChnName == strName)
                return chn.m_lChnId;
        }
    }
    return -1;
}

// Reads the service's status rather than the window's copy, so a case can see whether a command
// really reached the library.
CPlayStatusBean LibraryStatus(N_HWND h)
{
    CPlayStatusBean st;
    Svc()->AvPlayGetStatus(h, st);
    return st;
}

// Stays -1 if the call does not set the value; the cases compare it with 1 for digital zoom on and
// 0 for off.
int LibraryDigital(N_HWND h)
{
    int nOn = -1;
    Svc()->AvGetDigitalStatus(h, nOn);
    return nOn;
}

// Emergency alarms raised while it lives, by source.
class AlarmLog : public IObserver<CAlarmBean>
{
public:
    // Attached for exactly its own lifetime, so alarms raised before or after a case are not
    // counted.
    AlarmLog() { Svc()->AlarmAttachEvent(this); }
    ~AlarmLog() override { Svc()->AlarmDetachEvent(this); }
    // Other alarm types return before locking; the mutex lets Update run on a different thread
    // from the test's reads.
    void Update(CAlarmBean& alarm) override
    {
        if (alarm.m_nAlarmType != kEmergencyAlarm)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lstSrc.push_back(alarm.m_lSrcId);
    }
    // Returns a copy taken under the lock, so the caller can inspect it while new alarms arrive.
    std::vector<long long> Sources()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lstSrc;
    }

private:
    std::mutex m_mutex;
    std::vector<long long> m_lstSrc;
};

// The message bar's messages, shown as fast as they come.
class Messages : public QObject
{
public:
    // Each entry reads kind:text, e.g. a kind-0 error becomes 0 followed by its text, so a whole
    // list compares against Failure() in one QCOMPARE.
    Messages()
    {
        PopInfo::ReleaseInstance();
        PopInfo::GetInstance()->SetInterval(1);
        connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this,
                [this](PopMsg& msg) { m_lst << QString::number(msg.nType) + QLatin1Char(':') + msg.strMsg; });
    }
    ~Messages() override { PopInfo::ReleaseInstance(); }
    QStringList m_lst;
};

// Builds the entry Messages records for a failure: kind 0, a colon and the error text for nCode.
QString Failure(int nCode)
{
    return QStringLiteral("0:") + TxtErrCode::GetInstance()->GetErrorText(nCode);
}

// Returns at once without waiting for playing; callers wait on bPlaying where they need it, and a
// channel id of 0 or less leaves the window idle.
std::unique_ptr<VideoPlay> PlayingWindow(CHN_ID lChn, int nStream = 255, bool bLive = true, int nScreen = 0)
{
    auto w = std::make_unique<VideoPlay>(bLive, 0, nScreen, nullptr, 3);
    w->resize(352, 288);
    w->show();
    if (lChn > 0)
        w->PlayChannel(lChn, nStream);
    return w;
}

} // namespace

class TestVideoCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    CHN_ID m_lLobby = -1;
    CHN_ID m_lDome = -1;
    CHN_ID m_lFisheye = -1;

private slots:
    // All three named channels must exist; a missing one fails here instead of in less obvious
    // ways inside the cases.
    void initTestCase()
    {
        m_pSite = std::make_unique<LoggedInSite>();
        QVERIFY(m_pSite->isLoggedIn());
        m_lLobby = FindChannel("Lobby Entrance");
        m_lDome = FindChannel("PTZ Dome");
        m_lFisheye = FindChannel("鱼眼 Fisheye Hall");
        QVERIFY(m_lLobby > 0 && m_lDome > 0 && m_lFisheye > 0);
    }

    void cleanupTestCase() { m_pSite.reset(); }

    void cleanup() { SimControl::ClearFaults(); }

    // What a played channel offers follows its device and abilities: the alarm output of a
    // recorder with an output, PTZ of a dome, the fisheye control of a fisheye camera.
    void channelOffers_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("recorder channel with a siren")
            << "Lobby Entrance" << QStringList{"Alarm Output Control", "Video Settings", "Local Recording"}
            << QStringList{"PTZ Control", "Fisheye Control"};
        QTest::newRow("dome") << "PTZ Dome" << QStringList{"PTZ Control", "Video Settings"}
                              << QStringList{"Alarm Output Control", "Fisheye Control"};
        QTest::newRow("fisheye") << "鱼眼 Fisheye Hall" << QStringList{"Fisheye Control", "Digital Zoom"}
                                 << QStringList{"PTZ Control", "Alarm Output Control"};
    }

    void channelOffers()
    {
        QFETCH(QString, channel);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, absent);
        // RefreshPlayStatus below runs before the menu is built, so the entries follow the
        // abilities of the channel now playing; texts are compared as shown, so a renamed entry
        // fails.
        auto w = PlayingWindow(FindChannel(channel.toStdString()));
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        w->RefreshPlayStatus();
        QMenu menu;
        w->GetStatusBean()->BuildContextMenu(&menu, w->GetActionMgr(), true);
        QStringList lstTexts;
        for (QAction* p : menu.actions())
            lstTexts << p->text();
        for (const QString& str : offered)
            QVERIFY2(lstTexts.contains(str), qPrintable(str));
        for (const QString& str : absent)
            QVERIFY2(!lstTexts.contains(str), qPrintable(str));
    }

    // The menu's stream entries reach the library through the worker, in order.
    void streamSwitch()
    {
        // Starts on stream 1, so the first switch to main stream 0 is a real change.
        auto w = PlayingWindow(m_lLobby, 1);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        ActionManager* a = w->GetActionMgr();
        const N_HWND h = w->GetPlayWnd();
        QSignalSpy spy(w.get(), &VideoPlay::change_stream);

        a->actStreamMain->trigger();
        QTRY_COMPARE(LibraryStatus(h).nStream, 0);
        QCOMPARE(LibraryStatus(h).bAutoStream, 0);
        a->actStreamThird->trigger();
        QTRY_COMPARE(LibraryStatus(h).nStream, 2);
        a->actStreamSub->trigger();
        QTRY_COMPARE(LibraryStatus(h).nStream, 1);
        a->actStreamAuto->trigger();
        QTRY_COMPARE(LibraryStatus(h).bAutoStream, 1);

        // change_stream carries the window handle and the stream asked for; the expected order is
        // main 0, third 2, sub 1 and 255 for auto.
        QCOMPARE(spy.size(), 4);
        const int expected[] = {0, 2, 1, 255};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(spy.at(i).at(0).value<N_HWND>(), h);
            QCOMPARE(spy.at(i).at(1).toInt(), expected[i]);
        }
    }

    void refreshAutoStream_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("sent");
        QTest::newRow("shown, playing live") << "live" << true;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("idle") << "idle" << false;
        QTest::newRow("recording locally") << "recording" << false;
        QTest::newRow("playback window") << "playback" << false;
    }

    void refreshAutoStream()
    {
        QFETCH(QString, state);
        QFETCH(bool, sent);
        // The idle and playback rows get no channel; only the shown, live-playing window may emit
        // change_stream, and then with -1.
        auto w = PlayingWindow(state == QLatin1String("idle") || state == QLatin1String("playback") ? -1 : m_lLobby);
        if (state != QLatin1String("idle") && state != QLatin1String("playback"))
            QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        if (state == QLatin1String("hidden"))
            w->hide();
        if (state == QLatin1String("recording")) {
            // Recording starts through the service, and RefreshPlayStatus copies it into the
            // window so RefreshAutoStream sees it.
            QCOMPARE(Svc()->AvStartRecord(w->GetPlayWnd()), 0);
            w->RefreshPlayStatus();
            QVERIFY(w->GetPlayStatus().bLocalRecord);
        }
        QSignalSpy spy(w.get(), &VideoPlay::change_stream);
        w->RefreshAutoStream();
        QCOMPARE(spy.size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(spy.first().at(1).toInt(), -1);
        // Stopped here so the recording does not outlive the row.
        if (state == QLatin1String("recording"))
            Svc()->AvStopRecord(w->GetPlayWnd());
    }

    void displayRatio()
    {
        Messages msgs;
        auto w = PlayingWindow(m_lLobby);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        const N_HWND h = w->GetPlayWnd();
        ActionManager* a = w->GetActionMgr();

        // Stretch sets render scale 0 and scale sets 1, in the service and in the window's copy
        // alike.
        a->actStretch->trigger();
        QCOMPARE(LibraryStatus(h).nRenderScale, 0);
        QCOMPARE(w->GetPlayStatus().nRenderScale, 0);
        // Scale or stretch ends digital zoom.
        QCOMPARE(Svc()->AvSetDigitalZoom(h, 1), 0);
        a->actScale->trigger();
        QCOMPARE(LibraryStatus(h).nRenderScale, 1);
        QCOMPARE(w->GetPlayStatus().nRenderScale, 1);
        QCOMPARE(LibraryDigital(h), 0);
        QVERIFY(msgs.m_lst.isEmpty());

        // Refused: neither the copy nor the digital zoom changes, and the operator is told.
        QCOMPARE(Svc()->AvSetDigitalZoom(h, 1), 0);
        // Digital zoom goes on again first, so the refused stretch can be shown to leave it on.
        SimControl::FailNext("AvSetRenderScale", 1, SVC_ERR_DB_OPERATION);
        w->OnStretch();
        QCOMPARE(w->GetPlayStatus().nRenderScale, 1);
        QCOMPARE(LibraryStatus(h).nRenderScale, 1);
        QCOMPARE(LibraryDigital(h), 1);
        QTRY_COMPARE(msgs.m_lst, QStringList{Failure(SVC_ERR_DB_OPERATION)});
    }

    // The button toggles digital zoom; on, it turns mouse PTZ and 3D positioning off; off, mouse
    // PTZ comes back for a PTZ channel.
    void digitalZoomToggles()
    {
        auto w = PlayingWindow(m_lDome);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        const N_HWND h = w->GetPlayWnd();
        // A dome plays with mouse PTZ on, the starting point the toggle must later restore.
        QVERIFY(w->GetPtzMgr()->IsMousePtz());
        QPushButton* pZoom = StripButtons(w->GetCtrl()).btnZoom;

        pZoom->click();
        QCOMPARE(LibraryDigital(h), 1);
        QVERIFY(w->GetPlayStatus().bDigitalZoom);
        QVERIFY(pZoom->isChecked());
        QCOMPARE(pZoom->toolTip(), QStringLiteral("Disable Digital Zoom"));
        QVERIFY(!w->GetPtzMgr()->IsMousePtz());

        // Turned off through the menu action rather than the button; the button's state and
        // tooltip must still follow.
        w->GetActionMgr()->actDigitalZoom->trigger();
        QCOMPARE(LibraryDigital(h), 0);
        QVERIFY(!pZoom->isChecked());
        QCOMPARE(pZoom->toolTip(), QStringLiteral("Enable Digital Zoom"));
        QVERIFY(w->GetPtzMgr()->IsMousePtz());
    }

    void zoomOffKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("mousePtzOff");
        QTest::addColumn<bool>("digitalOff");
        QTest::newRow("0: digital and 3D") << 0 << false << true;
        QTest::newRow("1: mouse PTZ and digital") << 1 << true << true;
        QTest::newRow("2: mouse PTZ and 3D") << 2 << true << false;
        QTest::newRow("3: all") << 3 << true << true;
        QTest::newRow("4: nothing") << 4 << false << false;
        QTest::newRow("-1: nothing") << -1 << false << false;
    }

    void zoomOffKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, mousePtzOff);
        QFETCH(bool, digitalOff);
        auto w = PlayingWindow(m_lDome);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        const N_HWND h = w->GetPlayWnd();

        // Mouse PTZ on, digital zoom off.
        QVERIFY(w->GetPtzMgr()->IsMousePtz());
        // Each kind names what SetZoomOff turns off, and kinds outside 0 to 3 change nothing; e.g.
        // kind 2 turns mouse PTZ off but leaves digital zoom at 1.
        w->SetZoomOff(kind);
        QCOMPARE(w->GetPtzMgr()->IsMousePtz(), !mousePtzOff);

        // Digital zoom on.
        QCOMPARE(Svc()->AvSetDigitalZoom(h, 1), 0);
        // RefreshPlayStatus copies the service's digital zoom state into the window, so SetZoomOff
        // starts from the flag the service holds.
        w->RefreshPlayStatus();
        QVERIFY(w->GetPlayStatus().bDigitalZoom);
        w->SetZoomOff(kind);
        QCOMPARE(LibraryDigital(h), digitalOff ? 0 : 1);
        QCOMPARE(w->GetPlayStatus().bDigitalZoom != 0, !digitalOff);
        // The strip's zoom button must follow too, checked exactly while digital zoom stays on.
        QCOMPARE(StripButtons(w->GetCtrl()).btnZoom->isChecked(), !digitalOff);
    }

    void fisheyeFixPtzMode()
    {
        Messages msgs;
        auto w = PlayingWindow(m_lFisheye);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        const N_HWND h = w->GetPlayWnd();
        // The fisheye capability must be set and the zoom button visible before any mode is
        // chosen.
        QVERIFY(w->GetCapFlags() & PLAY_CAP_FISHEYE);
        QPushButton* pZoom = StripButtons(w->GetCtrl()).btnZoom;
        QVERIFY(!pZoom->isHidden());
        QSignalSpy spyStyle(w.get(), &VideoPlay::set_panestyle);

        // Another window's request changes nothing.
        w->SetFisheyeFixPtzMode(1, FISHEYE_FIX_CEILING, FISHEYE_PTZ_MODE_E(2), true);
        QVERIFY(!w->IsFisheyePtzMode());
        QVERIFY(!pZoom->isHidden());
        QCOMPARE(spyStyle.size(), 0);

        // A request with first argument 0 switches this window into fisheye PTZ mode: the zoom
        // button hides and set_panestyle is emitted once with 0.
        w->SetFisheyeFixPtzMode(0, FISHEYE_FIX_CEILING, FISHEYE_PTZ_MODE_E(2), true);
        QVERIFY(w->IsFisheyePtzMode());
        QVERIFY(pZoom->isHidden());
        QCOMPARE(spyStyle.size(), 1);
        QCOMPARE(spyStyle.first().at(0).toInt(), 0);
        FISHEYE_PTZ_MODE_E enDisplay = FISHEYE_PTZ_MODE_E(0);
        FISHEYE_FIX_MODE_E enMount = FISHEYE_FIX_MODE_E(-1);
        // The service must report the display mode and mount just set, 2 and ceiling.
        QCOMPARE(Svc()->AvGetFishEyePtzFixMode(h, enDisplay, enMount), 0);
        QCOMPARE(int(enDisplay), 2);
        QCOMPARE(int(enMount), int(FISHEYE_FIX_CEILING));
        // The fisheye PTZ mode keeps digital zoom out of the menu and the strip.
        w->RefreshPlayStatus();
        QVERIFY(pZoom->isHidden());

        // Off shows the zoom button again; a mode the library refuses is told.
        w->SetFisheyeFixPtzMode(0, FISHEYE_FIX_WALL, FISHEYE_PTZ_MODE_E(2), false);
        QVERIFY(!w->IsFisheyePtzMode());
        QVERIFY(!pZoom->isHidden());
        QTRY_COMPARE(msgs.m_lst, QStringList{Failure(SVC_ERR_INVALID_PARAM)});
    }

    void closeWindow()
    {
        auto w = PlayingWindow(m_lLobby);
        // Index 5 is the value close_wnd must carry.
        w->SetWndIndex(5);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        QSignalSpy spyClose(w.get(), &VideoPlay::close_wnd);
        w->GetActionMgr()->actClose->trigger();
        QCOMPARE(spyClose.size(), 1);
        QCOMPARE(spyClose.first().at(0).toInt(), 5);
        // Awaited with QTRY because the play type can change after the signal; both the service
        // and the window copy must reach VIDEO_PLAY_NONE.
        QTRY_COMPARE(LibraryStatus(w->GetPlayWnd()).enPlayType, int(VIDEO_PLAY_NONE));
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
    }

    // Entries that only tell the owner.
    void relayedEntries()
    {
        // An idle window is enough because these entries only emit; the pane-specific signals
        // carry the index 3 set here.
        auto w = PlayingWindow(-1);
        w->SetWndIndex(3);
        ActionManager* a = w->GetActionMgr();
        QSignalSpy spyFull(w.get(), &VideoPlay::full_screen);
        QSignalSpy spySnapAll(w.get(), &VideoPlay::snap_all);
        QSignalSpy spyConfig(w.get(), &VideoPlay::sys_config);
        QSignalSpy spyCloseAll(w.get(), &VideoPlay::close_all_inthread);
        QSignalSpy spyMax(w.get(), &VideoPlay::double_click_pane);
        QSignalSpy spyInfo(w.get(), &VideoPlay::view_CameraInfo);
        QSignalSpy spyPtz(w.get(), &VideoPlay::show_ptz);
        QSignalSpy spyFisheye(w.get(), &VideoPlay::show_fisheye);
        for (QAction* p : {a->actFullScreen, a->actSnapshotAll, a->actClientConfiguration, a->actCloseAll,
                           a->actMaximize, a->actCameraInfo, a->actPtzControl, a->actFisheyeControl})
            p->trigger();
        QCOMPARE(spyFull.size(), 1);
        QCOMPARE(spySnapAll.size(), 1);
        QCOMPARE(spyConfig.size(), 1);
        QCOMPARE(spyCloseAll.size(), 1);
        QCOMPARE(spyMax.size(), 1);
        QCOMPARE(spyMax.first().at(0).toInt(), 3);
        QCOMPARE(spyInfo.first().at(0).toInt(), 3);
        QCOMPARE(spyPtz.first().at(0).toInt(), 3);
        QCOMPARE(spyFisheye.first().at(0).toInt(), 3);
        // The strip's PTZ and fisheye buttons do the same as the entries.
        StripButtons(w->GetCtrl()).btnPtz->click();
        StripButtons(w->GetCtrl()).btnFisheye->click();
        QCOMPARE(spyPtz.size(), 2);
        QCOMPARE(spyFisheye.size(), 2);
    }

    void alarmOutputForTheChannel()
    {
        auto w = PlayingWindow(m_lDome);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        // The dialog runs modally over the window, for the window's whole channel id.
        CHN_ID lShown = 0;
        QWidget* pParent = nullptr;
        testsupport::WhenShown<AlarmOutCtrlDlg>([&](AlarmOutCtrlDlg* pDlg) {
            lShown = pDlg->GetChannel();
            pParent = pDlg->parentWidget();
            pDlg->reject();
        });
        StripButtons(w->GetCtrl()).btnAlarmOut->click();
        QCOMPARE(lShown, m_lDome);
        QCOMPARE(pParent, static_cast<QWidget*>(w.get()));
    }

    void manualAlarmSentForThePlayingChannel()
    {
        AlarmLog alarms;
        Messages msgs;
        auto w = PlayingWindow(m_lDome);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        w->GetActionMgr()->actManualAlarm->trigger();
        QTRY_COMPARE(alarms.Sources().size(), size_t(1));
        // The alarm's source is the device id of the dome's channel, not the channel id.
        QCOMPARE(alarms.Sources().front(), static_cast<long long>(DevIdOfChn(m_lDome)));
        // A short wait gives a stray message time to arrive before checking that there is none.
        QTest::qWait(50);
        QVERIFY(msgs.m_lst.isEmpty());

        // The library refuses: the operator is told.
        SimControl::FailNext("AlarmTriggerEmergency", 1, SVC_ERR_DB_OPERATION);
        w->onClickAlarm();
        QTRY_COMPARE(msgs.m_lst, QStringList{Failure(SVC_ERR_DB_OPERATION)});
    }

    void manualAlarmNotSent_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("failure"); // the code told to the operator, 0 for none
        QTest::newRow("status unreadable") << "unreadable" << int(SVC_ERR_DB_OPERATION);
        QTest::newRow("stopped") << "stopped" << 0;
        QTest::newRow("play refused") << "refused" << 0;
    }

    void manualAlarmNotSent()
    {
        QFETCH(QString, state);
        QFETCH(int, failure);
        // MakeChnId(999, 0) is the id used for the refused row, and no wait for playing follows
        // for it.
        auto w = PlayingWindow(state == QLatin1String("refused") ? MakeChnId(999, 0) : m_lDome);
        if (state != QLatin1String("refused"))
            QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        if (state == QLatin1String("stopped")) {
            w->StopPlay();
            QTRY_COMPARE(LibraryStatus(w->GetPlayWnd()).enPlayType, int(VIDEO_PLAY_NONE));
        }
        // Events from starting or stopping play are delivered and processed before AlarmLog and
        // Messages exist, so neither records them.
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();

        AlarmLog alarms;
        Messages msgs;
        if (state == QLatin1String("unreadable"))
            SimControl::FailNext("AvPlayGetStatus", 1, SVC_ERR_DB_OPERATION);
        w->onClickAlarm();
        QVERIFY(SimControl::WaitEventsDelivered());
        if (failure)
            QTRY_COMPARE(msgs.m_lst, QStringList{Failure(failure)});
        // A short wait lets a wrongly sent alarm arrive before the empty check.
        QTest::qWait(50);
        QVERIFY(alarms.Sources().empty());
        // One message at most: the status failure, never a second one for an alarm sent anyway.
        QCOMPARE(msgs.m_lst.size(), failure ? 1 : 0);
    }
};

// The class is declared in this .cpp, so its meta-object code comes from the .moc include that
// follows the test entry macro.
TORVEL_TEST_MAIN(TestVideoCommands)
#include "tst_video_commands.moc"

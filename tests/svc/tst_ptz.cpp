// PTZ presets, patrol routes, the recorded patrol, patrol status and the guard.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kDome = MakeChnId(2, 0);

// Tracks are indexed from 0 in list order, and each stays 10. For example, Route(3, {1, 2}) gives
// tracks (0, preset 1) and (1, preset 2).
CCruiseBean Route(int nId, std::initializer_list<int> presets)
{
    CCruiseBean r;
    r.m_nCruiseId = nId;
    r.m_strCruiseName = "Route " + std::to_string(nId);
    int i = 0;
    for (int p : presets) {
        CTrackBean t;
        t.m_nIndex = i++;
        t.m_nPresetId = p;
        t.m_nStayTime = 10;
        r.m_listTrack.push_back(t);
    }
    return r;
}

struct Position
{
    double dPan = 0, dTilt = 0, dZoom = 0;
    // Equality allows 0.01 on each axis, which absorbs rounding in the simulated motion. It is not
    // transitive.
    bool operator==(const Position& o) const
    {
        return qAbs(dPan - o.dPan) < 0.01 && qAbs(dTilt - o.dTilt) < 0.01 && qAbs(dZoom - o.dZoom) < 0.01;
    }
};

Position Now(CHN_ID lChn)
{
    Position pos;
    SimControl::PtzPosition(lChn, pos.dPan, pos.dTilt, pos.dZoom);
    return pos;
}

// Lets the camera clock run on for a while, without a fixed sleep.
void LetTimePass(int nMs)
{
    // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, so the simulated
    // camera and event delivery go on during the wait. The timeout is a second beyond nMs.
    QElapsedTimer timer;
    timer.start();
    QTRY_VERIFY_WITH_TIMEOUT(timer.elapsed() >= nMs, nMs + 1000);
}

class PatrolEvents : public IObserver<CEventBean>
{
public:
    // This may be called from another thread, hence the lock around the type list.
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        types.push_back(e.m_nEventType);
    }
    std::mutex m;
    std::vector<int> types;
};

} // namespace

class TestPtz : public QObject
{
    Q_OBJECT

private slots:
    void nonPtzCamerasRefuse()
    {
        LoggedInSite site;
        const CHN_ID lFixed = MakeChnId(1, 0);
        // A fixed camera refuses a movement with SVC_ERR_PTZ_FAILED but refuses a preset with
        // SVC_ERR_NOT_PTZ, so each call has its own code.
        QCOMPARE(site.svc()->PtzSetCommand(lFixed, PTZ_CMD_UP), int(SVC_ERR_PTZ_FAILED));
        QCOMPARE(site.svc()->PtzSetPreset(lFixed, CResourceBean(1, "x")), int(SVC_ERR_NOT_PTZ));
        QCOMPARE(site.svc()->PtzSetCommand(kDome, PTZ_CMD_UP), 0);
        QCOMPARE(site.svc()->PtzSetCommand(kDome, PTZ_CMD_STOP), 0);
    }

    void presetsInUseStay_data()
    {
        QTest::addColumn<int>("usedBy"); // 0 nothing, 1 a route, 2 the guard
        QTest::addColumn<int>("expected");
        QTest::newRow("free") << 0 << 0;
        QTest::newRow("in a route") << 1 << int(SVC_ERR_PRESET_IN_ROUTE);
        QTest::newRow("guard") << 2 << int(SVC_ERR_PRESET_IN_GUARD);
    }

    void presetsInUseStay()
    {
        QFETCH(int, usedBy);
        QFETCH(int, expected);
        LoggedInSite site;
        QCOMPARE(site.svc()->PtzSetPreset(kDome, CResourceBean(9, "Dock")), 0);
        if (usedBy == 1)
            QCOMPARE(site.svc()->PtzAddCruise(kDome, Route(1, {1, 9})), 0);
        if (usedBy == 2) {
            CWatchBean guard;
            guard.m_bWatchEnable = 1;
            guard.m_nWatchMode = 0;
            guard.m_nWatchId = 9;
            guard.m_nIdleTime = 30;
            QCOMPARE(site.svc()->PtzSetGuard(kDome, guard), 0);
        }
        QCOMPARE(site.svc()->PtzDelPreset(kDome, 9), expected);
        std::list<CResourceBean> presets;
        QCOMPARE(site.svc()->PtzGetPresetList(kDome, presets), 0);
        // count_if returns a signed difference type, so the expected values are written as longs
        // for QCOMPARE's types to match.
        QCOMPARE(std::count_if(presets.begin(), presets.end(), [](const CResourceBean& p) { return p.m_lResId == 9; }),
                 expected == 0 ? 0L : 1L);
    }

    void routesAndTheRecordedPatrol()
    {
        LoggedInSite site;
        // Modifying a route before it exists is refused. Id 16 is refused as an invalid parameter.
        QCOMPARE(site.svc()->PtzModifyCruise(kDome, Route(3, {1, 2})), int(SVC_ERR_ROUTE_NOT_EXIST));
        QCOMPARE(site.svc()->PtzAddCruise(kDome, Route(3, {1, 2})), 0);
        QCOMPARE(site.svc()->PtzAddCruise(kDome, Route(16, {1})), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->PtzModifyCruise(kDome, Route(3, {2, 3, 4})), 0);
        std::list<CCruiseBean> routes;
        QCOMPARE(site.svc()->PtzGetCruiseList(kDome, routes), 0);
        // The list holds three routes: the recorded patrol under id 0, the seeded route 1 and the
        // new route 3.
        QCOMPARE(int(routes.size()), 3);
        QCOMPARE(routes.front().m_nCruiseId, 0);             // the dome records patrols
        QCOMPARE(std::next(routes.begin())->m_nCruiseId, 1); // seeded
        QCOMPARE(std::next(routes.begin())->m_strCruiseName, std::string("Lobby Round"));
        QCOMPARE(routes.back().m_nCruiseId, 3);
        CCruiseBean back;
        back.m_nCruiseId = 3;
        QCOMPARE(site.svc()->PtzGetCruise(kDome, back), 0);
        QCOMPARE(int(back.m_listTrack.size()), 3);
        QCOMPARE(back.m_listTrack.back().m_nPresetId, 4);

        PatrolEvents events;
        site.svc()->AttachServiceEvent(&events, EVENT_GROUP_PATROL);
        QCOMPARE(site.svc()->PtzStartCruise(kDome, 3), 0);
        CCruiseStatus status;
        QCOMPARE(site.svc()->GetCruiseStatus(kDome, status), 0);
        QCOMPARE(status.m_bCruiseRun, 1);
        QCOMPARE(status.m_nCurCruiseId, 3);
        QCOMPARE(site.svc()->PtzStopCruise(kDome, 3), 0);
        QCOMPARE(site.svc()->UpdateCruiseStatus(kDome, status), 0);
        QCOMPARE(status.m_bCruiseRun, 0);
        CTrackCruiseBean track;
        // Stopping a recording that was never started is refused and raises no event.
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRecStop(kDome, track), int(SVC_ERR_TRACK_REC_END));
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRec(kDome, track), 0);
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRecStop(kDome, track), 0);
        QCOMPARE(site.svc()->PtzRecordCruiseTrackStart(kDome, track), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_PATROL);
        // Recording's start and finish are reported like patrol changes.
        QCOMPARE(events.types, (std::vector<int>{75, 76, 75, 76, 75}));
    }

    void aMovementRunsUntilItsStop_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("stop");
        // Each expected value is only the sign, -1, 0 or 1, of the change on that axis.
        QTest::addColumn<int>("pan");  // sign of the change
        QTest::addColumn<int>("tilt"); // positive: further down
        QTest::addColumn<int>("zoom");
        QTest::newRow("right") << int(PTZ_CMD_RIGHT) << int(PTZ_CMD_STOP) << 1 << 0 << 0;
        QTest::newRow("left") << int(PTZ_CMD_LEFT) << int(PTZ_CMD_STOP) << -1 << 0 << 0;
        QTest::newRow("down") << int(PTZ_CMD_DOWN) << int(PTZ_CMD_STOP) << 0 << 1 << 0;
        QTest::newRow("up") << int(PTZ_CMD_UP) << int(PTZ_CMD_STOP) << 0 << -1 << 0;
        QTest::newRow("right and down") << int(PTZ_CMD_RIGHT_DOWN) << int(PTZ_CMD_STOP) << 1 << 1 << 0;
        QTest::newRow("left and up") << int(PTZ_CMD_LEFT_UP) << int(PTZ_CMD_STOP) << -1 << -1 << 0;
        QTest::newRow("zoom in") << int(PTZ_CMD_ZOOM_IN) << int(PTZ_CMD_ZOOM_STOP) << 0 << 0 << 1;
        QTest::newRow("focus moves nothing") << int(PTZ_CMD_FOCUS_FAR) << int(PTZ_CMD_FOCUS_STOP) << 0 << 0 << 0;
        QTest::newRow("light moves nothing") << int(PTZ_CMD_LIGHT_ON) << int(PTZ_CMD_LIGHT_OFF) << 0 << 0 << 0;
    }

    void aMovementRunsUntilItsStop()
    {
        QFETCH(int, command);
        QFETCH(int, stop);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(int, zoom);
        LoggedInSite site;
        // Changes under 1e-9 count as none, so a command that moves nothing gives 0 rather than a
        // rounding sign.
        auto sign = [](double d) { return qAbs(d) < 1e-9 ? 0 : d > 0 ? 1 : -1; };
        const Position start = Now(kDome);
        QCOMPARE(site.svc()->PtzSetCommand(kDome, command), 0);
        LetTimePass(150);
        QCOMPARE(site.svc()->PtzSetCommand(kDome, stop), 0);
        const Position stopped = Now(kDome);
        // Pan wraps at 360: compare the short way round.
        double dPan = stopped.dPan - start.dPan;
        // Example: a start of 359 and a stop at 1 give -358, which is taken as +2, a move to the
        // right.
        dPan = dPan > 180 ? dPan - 360 : dPan < -180 ? dPan + 360 : dPan;
        QCOMPARE(sign(dPan), pan);
        QCOMPARE(sign(stopped.dTilt - start.dTilt), tilt);
        QCOMPARE(sign(stopped.dZoom - start.dZoom), zoom);
        LetTimePass(100);
        // After the stop command, the position must stay where it stopped.
        QVERIFY(Now(kDome) == stopped);
    }

    void speedScalesTheMovement()
    {
        LoggedInSite site;
        // Each run starts from preset 1 and divides the degrees turned by the real milliseconds
        // elapsed, so a late stop does not skew the rate.
        auto turn = [&](int nSpeed) {
            site.svc()->PtzGotoPreset(kDome, 1);
            const double dStart = Now(kDome).dPan;
            QElapsedTimer timer;
            site.svc()->PtzSetSpeed(kDome, nSpeed);
            site.svc()->PtzSetCommand(kDome, PTZ_CMD_RIGHT);
            timer.start();
            LetTimePass(200);
            const double dTurned = Now(kDome).dPan - dStart;
            const qint64 nMs = timer.elapsed();
            site.svc()->PtzSetCommand(kDome, PTZ_CMD_STOP);
            return dTurned * 1000 / nMs; // degrees a second
        };
        const double dSlow = turn(1);
        const double dFast = turn(9);
        // The fastest speed must turn more than six times as fast as the slowest. Speeds 0 and 10
        // fall outside the accepted range.
        QVERIFY2(dFast > dSlow * 6, qPrintable(QStringLiteral("%1 / %2").arg(dFast).arg(dSlow)));
        QCOMPARE(site.svc()->PtzSetSpeed(kDome, 0), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->PtzSetSpeed(kDome, 10), int(SVC_ERR_INVALID_PARAM));
    }

    void aPresetKeepsThePositionItWasSetAt()
    {
        LoggedInSite site;
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        const Position gate = Now(kDome);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 3), 0);
        QVERIFY(!(Now(kDome) == gate)); // two seeded presets point apart
        site.svc()->PtzSetCommand(kDome, PTZ_CMD_DOWN);
        LetTimePass(100);
        site.svc()->PtzSetCommand(kDome, PTZ_CMD_STOP);
        const Position here = Now(kDome);
        // Preset 9 stores the position reached by moving down from preset 3, not either seeded
        // preset.
        QCOMPARE(site.svc()->PtzSetPreset(kDome, CResourceBean(9, "Dock")), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        QVERIFY(Now(kDome) == gate);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 9), 0);
        QVERIFY(Now(kDome) == here);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 77), int(SVC_ERR_PRESET_NOT_EXIST));

        // Stored: a restart of the program finds the preset where it was.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 9), 0);
        QVERIFY(Now(kDome) == here);
        // A deleted preset forgets its position: set again, it takes the new one.
        QCOMPARE(site.svc()->PtzDelPreset(kDome, 9), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        QCOMPARE(site.svc()->PtzSetPreset(kDome, CResourceBean(9, "Dock")), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 3), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 9), 0);
        // Re-created while the dome stood at preset 1, preset 9 now leads to the gate.
        QVERIFY(Now(kDome) == gate);
    }

    void theJournalKeepsTheClientsCalls()
    {
        LoggedInSite site;
        SimControl::ClearPtzJournal();
        SimControl::FailNext("PtzSetCommand", 1, SVC_ERR_PTZ_FAILED);
        // The journal records the attempt even though the injected failure refuses it.
        QCOMPARE(site.svc()->PtzSetCommand(kDome, PTZ_CMD_RIGHT), int(SVC_ERR_PTZ_FAILED));
        QCOMPARE(site.svc()->PtzSetCommand(kDome, PTZ_CMD_STOP), 0);
        QCOMPARE(site.svc()->PtzSetSpeed(kDome, 7), 0);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 2), 0);
        const std::vector<SimControl::PtzCall> calls = SimControl::PtzJournal();
        QCOMPARE(int(calls.size()), 4);
        // A call that failed was still made.
        QCOMPARE(calls[0].strOp, std::string("PtzSetCommand"));
        QCOMPARE(calls[0].nValue, int(PTZ_CMD_RIGHT));
        QCOMPARE(calls[1].nValue, int(PTZ_CMD_STOP));
        QCOMPARE(calls[2].strOp, std::string("PtzSetSpeed"));
        QCOMPARE(calls[2].nValue, 7);
        QCOMPARE(calls[3].strOp, std::string("PtzGotoPreset"));
        QCOMPARE(calls[3].lTarget, kDome);
        QCOMPARE(calls[3].nValue, 2);
        SimControl::ClearPtzJournal();
        QVERIFY(SimControl::PtzJournal().empty());
    }

    void auxiliaryCodesAreAccepted_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        // Every code in this list is accepted. The two rows below fall just outside it and are
        // refused.
        for (int nCode : {0xA01, 0xA02, 0xB01, 0xB02, 0xC01, 0xC02, 0xD01, 0xD02, 0x1301, 0x1302})
            QTest::newRow(qPrintable(QString::number(nCode, 16))) << nCode << 0;
        QTest::newRow("no function") << 0x101 << int(SVC_ERR_INVALID_PARAM);
        QTest::newRow("beyond snow removal") << 0x1401 << int(SVC_ERR_INVALID_PARAM);
    }

    void auxiliaryCodesAreAccepted()
    {
        QFETCH(int, code);
        QFETCH(int, result);
        LoggedInSite site;
        QCOMPARE(site.svc()->PtzSetCommand(kDome, code), result);
    }

    void opticsToggleAndGpuDrawingPerWindow()
    {
        LoggedInSite site;
        QWidget first, second;
        first.show();
        second.show();
        const N_HWND h1 = first.winId();
        const N_HWND h2 = second.winId();
        int nOn = -1;
        // A window that plays nothing has no state to read.
        QVERIFY(site.svc()->AvGetOpticsStatus(h1, nOn) != 0);
        QCOMPARE(site.svc()->AvPlayLive(kDome, h1, 0), 0);
        QCOMPARE(site.svc()->AvPlayLive(kDome, h2, 0), 0);
        QCOMPARE(site.svc()->AvGetOpticsStatus(h1, nOn), 0);
        QCOMPARE(nOn, 0);
        QCOMPARE(site.svc()->AvSetOpticsStatus(h1), 0);
        QCOMPARE(site.svc()->AvGetOpticsStatus(h1, nOn), 0);
        QCOMPARE(nOn, 1);
        // The toggle applies to one window only. The second window playing the same dome stays
        // off.
        QCOMPARE(site.svc()->AvGetOpticsStatus(h2, nOn), 0);
        QCOMPARE(nOn, 0);
        // The drag flag of 3D positioning is a switch of its own.
        QCOMPARE(site.svc()->AvSet3DPosition(h1, 0), 0);
        QCOMPARE(site.svc()->AvGetOpticsStatus(h1, nOn), 0);
        QCOMPARE(nOn, 1);
        QCOMPARE(site.svc()->AvSetOpticsStatus(h1), 0);
        QCOMPARE(site.svc()->AvGetOpticsStatus(h1, nOn), 0);
        QCOMPARE(nOn, 0);
        SimControl::FailNext("AvSetOpticsStatus", 1, SVC_ERR_NOT_SUPPORTED);
        // The failed toggle leaves the window's state as it was.
        QCOMPARE(site.svc()->AvSetOpticsStatus(h1), int(SVC_ERR_NOT_SUPPORTED));
        QCOMPARE(site.svc()->AvGetOpticsStatus(h1, nOn), 0);
        QCOMPARE(nOn, 0);

        // GPU drawing follows the video configuration until a window is set off.
        QCOMPARE(site.svc()->AvGetGpuDraw(h1, nOn), 0);
        QCOMPARE(nOn, 0);
        CVideoParam video;
        site.svc()->GetSysConfig(SYS_CFG_VIDEO, video);
        video.m_nGpuMode = 1;
        QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_VIDEO, video), 0);
        QCOMPARE(site.svc()->AvGetGpuDraw(h1, nOn), 0);
        QCOMPARE(nOn, 1);
        // Setting a window off overrides the configuration for that window only. h2 still follows
        // the configuration.
        QCOMPARE(site.svc()->AvSetGpuDraw(h1, 0), 0);
        QCOMPARE(site.svc()->AvGetGpuDraw(h1, nOn), 0);
        QCOMPARE(nOn, 0);
        QCOMPARE(site.svc()->AvGetGpuDraw(h2, nOn), 0);
        QCOMPARE(nOn, 1);
    }

    void theDomesPictureShowsWhereItLooks()
    {
        LoggedInSite site;
        QWidget area;
        area.resize(320, 180);
        area.show();
        const N_HWND h = area.winId();
        QCOMPARE(site.svc()->AvPlayLive(kDome, h, 0), 0);
        CPlayStatusBean status;
        // QTRY_VERIFY polls until the window reports it is playing, so frames exist before
        // anything is grabbed.
        QTRY_VERIFY(site.svc()->AvPlayGetStatus(h, status) == 0 && status.bPlaying);
        // The top half of the picture: the scene, above the moving marker and the clock.
        auto scene = [&] { return area.grab().toImage().copy(0, 30, 320, 50); };
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        const QImage atGate = scene();
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 3), 0);
        const QImage atStairs = scene();
        QVERIFY(atGate != atStairs);
        QCOMPARE(site.svc()->PtzGotoPreset(kDome, 1), 0);
        // Going back to preset 1 must reproduce the gate picture exactly, so the picture depends
        // only on where the dome looks.
        QCOMPARE(scene(), atGate);
    }
};

TORVEL_TEST_MAIN(TestPtz)
#include "tst_ptz.moc"

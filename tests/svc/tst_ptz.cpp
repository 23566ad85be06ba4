// PTZ presets, patrol routes, the recorded patrol, patrol status and the guard.

#include "SimControl.h"
#include "TestSite.h"

#include <QtTest>

#include <mutex>

using testsupport::LoggedInSite;

namespace {

const CHN_ID kDome = MakeChnId(2, 0);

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

class PatrolEvents : public IObserver<CEventBean>
{
public:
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
        QCOMPARE(std::count_if(presets.begin(), presets.end(), [](const CResourceBean& p) { return p.m_lResId == 9; }),
                 expected == 0 ? 0L : 1L);
    }

    void routesAndTheRecordedPatrol()
    {
        LoggedInSite site;
        QCOMPARE(site.svc()->PtzModifyCruise(kDome, Route(3, {1, 2})), int(SVC_ERR_ROUTE_NOT_EXIST));
        QCOMPARE(site.svc()->PtzAddCruise(kDome, Route(3, {1, 2})), 0);
        QCOMPARE(site.svc()->PtzAddCruise(kDome, Route(16, {1})), int(SVC_ERR_INVALID_PARAM));
        QCOMPARE(site.svc()->PtzModifyCruise(kDome, Route(3, {2, 3, 4})), 0);
        std::list<CCruiseBean> routes;
        QCOMPARE(site.svc()->PtzGetCruiseList(kDome, routes), 0);
        QCOMPARE(int(routes.size()), 2);
        QCOMPARE(routes.front().m_nCruiseId, 0); // the dome records patrols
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
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRecStop(kDome, track), int(SVC_ERR_TRACK_REC_END));
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRec(kDome, track), 0);
        QCOMPARE(site.svc()->PtzRecordCruiseTrackRecStop(kDome, track), 0);
        QCOMPARE(site.svc()->PtzRecordCruiseTrackStart(kDome, track), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        site.svc()->DetachServiceEvent(&events, EVENT_GROUP_PATROL);
        QCOMPARE(events.types, (std::vector<int>{75, 76, 75}));
    }
};

QTEST_MAIN(TestPtz)
#include "tst_ptz.moc"

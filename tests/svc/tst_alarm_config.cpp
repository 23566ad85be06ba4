// Alarm linkage configuration in the stand-in: linkages stored by target (two cameras of one
// recorder apart), the change event, copies, alarm inputs and outputs with their numbering and
// parameters, persistence across a restart, and carrying out a linkage when an alarm is raised.

#include "AlarmBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <memory>
#include <mutex>
#include <vector>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;
using testsupport::WaitFor;

namespace {

// Shorthand for the service singleton that every test in this file calls.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Keeps a full copy of every delivered event under a mutex; Of filters by type on demand, so one
// observer can serve all four groups attached in init.
class Recorder : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        events.push_back(e);
    }
    // Returns copies of the events of one type in delivery order; it does not wait for delivery,
    // so callers first call SimControl::WaitEventsDelivered.
    std::vector<CEventBean> Of(int nType)
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<CEventBean> out;
        for (const CEventBean& e : events) {
            if (e.m_nEventType == nType)
                out.push_back(e);
        }
        return out;
    }
    std::mutex m;
    std::vector<CEventBean> events;
};

// Scans the device list and returns the first id whose element reads back with the given name; the
// result is -1 when no device matches or no read succeeds.
DEV_ID DeviceNamed(const std::string& strName)
{
    std::list<DEV_ID> lst;
    Svc()->DevGetDeviceList(0, lst);
    for (DEV_ID l : lst) {
        CDeviceBean dev;
        if (Svc()->DevGetElement(l, dev) == 0 && dev.m_strName == strName)
            return l;
    }
    return -1;
}

// Builds a configuration with one link action keyed by its own target channel; preset and output
// default to -1, and the preset name mixes two scripts so that round trips also check text.
CAlarmLinkActCfg OneRow(CHN_ID lTarget, int nLive, int nPreset = -1, int nOut = -1)
{
    CAlarmLinkActCfg cfg;
    CAlarmLinkActBean act;
    act.m_lTargetId = lTarget;
    act.m_nLiveTime = nLive;
    act.m_nPresetNo = nPreset;
    act.m_nAlarmOutNo = nOut;
    act.m_strPresetName = "装卸区 Loading";
    cfg.m_mapLinkAct[lTarget] = act;
    return cfg;
}

} // namespace

class TestAlarmConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void capabilityTable();
    void linkRoundTripPerCamera();
    void setRaisesEventAndPersists();
    void failedSetKeepsStored();
    void copyToTargets();
    void inputsAndOutputs_data();
    void inputsAndOutputs();
    void inputParameters();
    void seededLinkageRuns();
    void failedPresetAndOutputReported();
    void unlinkedAlarmRaisesNothing();

private:
    // Each test function gets a fresh logged-in site, created in init and destroyed in cleanup, so
    // every test starts from the seeded state.
    std::unique_ptr<LoggedInSite> m_pSite;
    // The recorder outlives every site; init empties it so each test sees only its own events.
    Recorder m_recorder;
};

// Clears the recorder before attaching, so nothing from a previous test or from login can be in
// its list.
void TestAlarmConfig::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_recorder.events.clear();
    Svc()->AttachServiceEvent(&m_recorder, std::list<tagEventGroup>{EVENT_GROUP_DEVICE, EVENT_GROUP_LINK_LIVE,
                                                                    EVENT_GROUP_ALARM_ACTION, EVENT_GROUP_ALARM_MAIL});
}

// Detaches the same four groups that init attached, clears injected faults, then drops the site.
void TestAlarmConfig::cleanup()
{
    Svc()->DetachServiceEvent(&m_recorder, std::list<tagEventGroup>{EVENT_GROUP_DEVICE, EVENT_GROUP_LINK_LIVE,
                                                                    EVENT_GROUP_ALARM_ACTION, EVENT_GROUP_ALARM_MAIL});
    SimControl::ClearFaults();
    m_pSite.reset();
}

// Pins the size of ALARM_CAPABILITY_SET and its first and last entries.
void TestAlarmConfig::capabilityTable()
{
    QCOMPARE(ALARM_CAPABILITY_COUNT, 27);
    QCOMPARE(ALARM_CAPABILITY_SET[0], 18);
    QCOMPARE(ALARM_CAPABILITY_SET[ALARM_CAPABILITY_COUNT - 1], 24);
}

// Links are stored per target channel and alarm type: Lobby and Parking share a device, yet a link
// set on Lobby is not seen on Parking.
void TestAlarmConfig::linkRoundTripPerCamera()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    QCOMPARE(DevIdOfChn(lLobby), DevIdOfChn(lParking));
    // Unconfigured: an empty record.
    CAlarmLinkActCfg cfg = OneRow(lDome, 10);
    QCOMPARE(Svc()->AlarmGetLink(lParking, "", 503, "", cfg), 0);
    QCOMPARE(cfg, CAlarmLinkActCfg());

    const CAlarmLinkActCfg stored = OneRow(lDome, 300, 3, 0);
    QCOMPARE(Svc()->AlarmSetLink(lLobby, "", 503, "", stored), 0);
    CAlarmLinkActCfg back;
    QCOMPARE(Svc()->AlarmGetLink(lLobby, "", 503, "", back), 0);
    QVERIFY(!(back != stored));
    // The stored Chinese text of the preset name must come back unchanged.
    QCOMPARE(back.m_mapLinkAct[lDome].m_strPresetName, std::string("装卸区 Loading"));
    // Another camera of the same recorder keeps its own (empty) record.
    QCOMPARE(Svc()->AlarmGetLink(lParking, "", 503, "", back), 0);
    QVERIFY(back.m_mapLinkAct.empty());
}

// A set raises one event of type 38 with the channel's device id as p1, and after a restart the
// record reads back equal.
void TestAlarmConfig::setRaisesEventAndPersists()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    CAlarmLinkActCfg cfg = OneRow(lDome, 60);
    cfg.m_bSendMail = 1;
    QCOMPARE(Svc()->AlarmSetLink(lLobby, "", 1200, "", cfg), 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    const auto events = m_recorder.Of(38);
    QCOMPARE(int(events.size()), 1);
    QCOMPARE(events[0].m_lParam1, DevIdOfChn(lLobby));

    QCOMPARE(m_pSite->restart(), 0);
    QCOMPARE(m_pSite->login(), 0);
    CAlarmLinkActCfg back;
    QCOMPARE(Svc()->AlarmGetLink(lLobby, "", 1200, "", back), 0);
    QCOMPARE(back, cfg);
}

// Lobby's link for type 501 is seeded non-empty; an injected SVC_ERR_DB_OPERATION must leave it
// exactly as it was, even though the refused call would have stored an empty record.
void TestAlarmConfig::failedSetKeepsStored()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    CAlarmLinkActCfg before;
    QCOMPARE(Svc()->AlarmGetLink(lLobby, "", 501, "", before), 0);
    QVERIFY(!before.m_mapLinkAct.empty());
    SimControl::FailNext("AlarmSetLink", 1, SVC_ERR_DB_OPERATION);
    QCOMPARE(Svc()->AlarmSetLink(lLobby, "", 501, "", CAlarmLinkActCfg()), int(SVC_ERR_DB_OPERATION));
    CAlarmLinkActCfg after;
    QCOMPARE(Svc()->AlarmGetLink(lLobby, "", 501, "", after), 0);
    QCOMPARE(after, before);
}

// CopyAlarmCfg writes the same configuration for the given alarm type to every listed channel.
void TestAlarmConfig::copyToTargets()
{
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    const CHN_ID lAisle1 = VideoChannelNamed(QStringLiteral("Aisle 1"));
    const CHN_ID lAisle2 = VideoChannelNamed(QStringLiteral("Aisle 2"));
    const CAlarmLinkActCfg cfg = OneRow(lDome, 10);
    QCOMPARE(Svc()->CopyAlarmCfg({lAisle1, lAisle2}, 503, "", cfg), 0);
    for (CHN_ID l : {lAisle1, lAisle2}) {
        CAlarmLinkActCfg back;
        QCOMPARE(Svc()->AlarmGetLink(l, "", 503, "", back), 0);
        QCOMPARE(back, cfg);
    }
}

// Each row gives a device name, the expected input numbers in order and the expected output names
// in order.
void TestAlarmConfig::inputsAndOutputs_data()
{
    QTest::addColumn<QString>("strDevice");
    QTest::addColumn<QList<qlonglong>>("lstInputs");
    QTest::addColumn<QStringList>("lstOutputs");
    // The headquarters recorder counts its inputs from 1, the dome from 0.
    QTest::newRow("recorder from 1") << "NVR-HQ" << QList<qlonglong>{1, 2}
                                      << QStringList{"Siren", "Strobe Light", "Door Buzzer", "Gate Relay"};
    QTest::newRow("camera from 0") << "PTZ Dome" << QList<qlonglong>{0} << QStringList{};
    QTest::newRow("recorder without inputs") << "NVR-Warehouse" << QList<qlonglong>{} << QStringList{};
}

// Input ids are compared in list order, so the numbering base matters; the unknown device 99999
// must give SVC_ERR_NOT_FOUND.
void TestAlarmConfig::inputsAndOutputs()
{
    QFETCH(QString, strDevice);
    QFETCH(QList<qlonglong>, lstInputs);
    QFETCH(QStringList, lstOutputs);
    const DEV_ID lDev = DeviceNamed(strDevice.toStdString());
    QVERIFY(lDev > 0);
    std::list<CResourceBean> lstIn;
    QCOMPARE(Svc()->DevGetSwitchInList(lDev, lstIn), 0);
    QList<qlonglong> lstNumbers;
    for (const CResourceBean& r : lstIn)
        lstNumbers << r.m_lResId;
    QCOMPARE(lstNumbers, lstInputs);
    std::list<CResourceBean> lstOut;
    QCOMPARE(Svc()->DevGetSwitchOutList(lDev, lstOut), 0);
    QStringList lstNames;
    for (const CResourceBean& r : lstOut)
        lstNames << QString::fromStdString(r.m_strResName);
    QCOMPARE(lstNames, lstOutputs);
    std::list<CResourceBean> lstNone;
    QCOMPARE(Svc()->DevGetSwitchInList(99999, lstNone), int(SVC_ERR_NOT_FOUND));
}

// Reads the alarm inputs of NVR-HQ, changes only the second one, then checks that each refused set
// leaves it as it was.
void TestAlarmConfig::inputParameters()
{
    const DEV_ID lHq = DeviceNamed("NVR-HQ");
    std::list<tagAlarmInputParam> lst;
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    QCOMPARE(int(lst.size()), 2);
    QCOMPARE(lst.back().m_lNumber, 2LL);
    QCOMPARE(lst.back().m_strName, std::string("Alarm Input 2"));

    // Starts from input 2 as read and changes its name, id and status together.
    tagAlarmInputParam p = lst.back();
    p.m_strName = "Back Door";
    p.m_strId = "BD-2";
    p.m_nStatus = 2;
    QCOMPARE(Svc()->DevSetAlarmInputConfig(lHq, p), 0);
    // The second input changed, the first did not.
    lst.clear();
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    QCOMPARE(lst.front().m_strName, std::string("Alarm Input 1"));
    QCOMPARE(lst.back().m_strName, std::string("Back Door"));
    QCOMPARE(lst.back().m_nStatus, 2);

    // Refused: an unknown number, a name with other characters, a failure; nothing changes.
    tagAlarmInputParam bad = p;
    bad.m_lNumber = 0; // this recorder counts from 1
    QCOMPARE(Svc()->DevSetAlarmInputConfig(lHq, bad), int(SVC_ERR_INVALID_PARAM));
    bad = p;
    // A slash in the name is refused with SVC_ERR_INVALID_PARAM.
    bad.m_strName = "Back/Door";
    QCOMPARE(Svc()->DevSetAlarmInputConfig(lHq, bad), int(SVC_ERR_INVALID_PARAM));
    // The name "Other" would be accepted, so only the injected fault makes this call fail.
    SimControl::FailNext("DevSetAlarmInputConfig", 1, SVC_ERR_DB_OPERATION);
    bad = p;
    bad.m_strName = "Other";
    QCOMPARE(Svc()->DevSetAlarmInputConfig(lHq, bad), int(SVC_ERR_DB_OPERATION));
    lst.clear();
    QCOMPARE(Svc()->DevGetAlarmInputConfig(lHq, lst), 0);
    QCOMPARE(lst.back().m_strName, std::string("Back Door"));
    // Exactly one event of type 38 comes from the one successful set; none of the three refused
    // sets raise one.
    QVERIFY(SimControl::WaitEventsDelivered());
    QCOMPARE(int(m_recorder.Of(38).size()), 1);
}

// Raising type 501 on Lobby runs the seeded linkage: one event 42 that carries the alarm and two
// live-view rows, one mail event 9 that names the alarm type and device, and no event 13.
void TestAlarmConfig::seededLinkageRuns()
{
    const CHN_ID lLobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    const CHN_ID lFisheye = VideoChannelNamed(QString::fromUtf8("鱼眼 Fisheye Hall"));
    const long long lAlarm = SimControl::RaiseAlarm(501, lLobby, 2);
    QVERIFY(lAlarm > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    const auto live = m_recorder.Of(42);
    QCOMPARE(int(live.size()), 1);
    QVERIFY(live[0].m_pAlarm);
    QCOMPARE(live[0].m_pAlarm->m_lAlarmId, lAlarm);
    QVERIFY(live[0].m_pLinkLive);
    std::vector<std::pair<CHN_ID, int>> rows;
    // The rows are collected as pairs and searched, so the two live views may arrive in either
    // order.
    for (const CLinkLiveBean& b : *live[0].m_pLinkLive)
        rows.emplace_back(b.lChnId, b.nPlayTime);
    QCOMPARE(int(rows.size()), 2);
    QVERIFY(std::find(rows.begin(), rows.end(), std::make_pair(lDome, 30)) != rows.end());
    QVERIFY(std::find(rows.begin(), rows.end(), std::make_pair(lFisheye, 60)) != rows.end());
    const auto mail = m_recorder.Of(9);
    QCOMPARE(int(mail.size()), 1);
    QVERIFY(mail[0].m_pAlarmTrap);
    QCOMPARE(mail[0].m_pAlarmTrap->m_nAlarmType, 501);
    QCOMPARE(mail[0].m_pAlarmTrap->m_lDevId, DevIdOfChn(lLobby));
    // The dome has preset 1: no failure.
    QVERIFY(m_recorder.Of(13).empty());
}

// Preset 9 cannot be called, which gives one event 13 naming the dome's device, and the missing
// output gives one event 14; live time -1 and no mail flag leave events 42 and 9 absent.
void TestAlarmConfig::failedPresetAndOutputReported()
{
    const CHN_ID lParking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    const CHN_ID lDome = VideoChannelNamed(QStringLiteral("PTZ Dome"));
    // Preset 9 does not exist; the dome has no alarm output.
    QCOMPARE(Svc()->AlarmSetLink(lParking, "", 503, "", OneRow(lDome, -1, 9, 0)), 0);
    QVERIFY(SimControl::RaiseAlarm(503, lParking, 2) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    QCOMPARE(int(m_recorder.Of(13).size()), 1);
    QCOMPARE(m_recorder.Of(13)[0].m_lParam1, DevIdOfChn(lDome));
    QCOMPARE(int(m_recorder.Of(14).size()), 1);
    QVERIFY(m_recorder.Of(42).empty());
    QVERIFY(m_recorder.Of(9).empty());
}

// Type 505 has no linkage on Lobby, so raising it produces neither a live view nor a mail event.
void TestAlarmConfig::unlinkedAlarmRaisesNothing()
{
    QVERIFY(SimControl::RaiseAlarm(505, VideoChannelNamed(QStringLiteral("Lobby Entrance")), 2) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    QVERIFY(m_recorder.Of(42).empty());
    QVERIFY(m_recorder.Of(9).empty());
}

TORVEL_TEST_MAIN(TestAlarmConfig)
#include "tst_alarm_config.moc"

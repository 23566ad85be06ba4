// Door and alarm-point commands in the stand-in: each entry's own result (unknown, wrong type,
// offline, wrong kind of point), the state that follows and survives a restart, injected
// failures of the whole call and of chosen entries.

#include "ServiceManager.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "SvcErrors.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Looks the device up by class and name, lists its channels of type nChnType and returns the id of
// the first whose name matches exactly, or 0 when none does, which callers treat as a failed
// lookup.
CHN_ID Named(const std::string& strDevice, int nDevClass, int nChnType, const std::string& strName)
{
    const DEV_ID lDev = testsupport::DeviceNamed(nDevClass, strDevice).m_lDevId;
    std::list<CChannelBean> lst;
    Svc()->DevGetChannelList(lDev, nChnType, 0, lst);
    for (const CChannelBean& c : lst) {
        if (c.m_strChnName == strName)
            return c.m_lChnId;
    }
    return 0;
}

// The return code of GetChnInfo is dropped, so for an unknown id the caller gets whatever the call
// left in the bean.
CChannelBean Info(CHN_ID lChn)
{
    CChannelBean c;
    Svc()->GetChnInfo(lChn, c);
    return c;
}

// One entry per id, in the given order, each starting with error code 0; the service writes each
// entry's own result back into m_nErrCode.
std::list<CBatchTaskResult> Entries(const QList<CHN_ID>& lst)
{
    std::list<CBatchTaskResult> out;
    for (CHN_ID l : lst)
        out.emplace_back(l, 0);
    return out;
}

QList<int> Codes(const std::list<CBatchTaskResult>& lst)
{
    QList<int> out;
    for (const CBatchTaskResult& r : lst)
        out << r.m_nErrCode;
    return out;
}

} // namespace

// Qt runs init before and cleanup after every test function and every data row, so each row of
// entryResults starts on a new logged-in site with no faults and zeroed call counts.
class TestDoorPointCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryResults_data();
    void entryResults();
    void statesSurviveRestart();
    void injectedFailures();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestDoorPointCommands::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    SimControl::ResetCallCounts();
}

void TestDoorPointCommands::cleanup()
{
    // Faults are cleared before the site goes, so a FailNext or FailBatchIds that a test left
    // unused cannot hit the next test's calls.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestDoorPointCommands::entryResults_data()
{
    QTest::addColumn<bool>("door"); // DoorSetCommand, else AlarmPointSetCommand
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target"); // a channel name, or "unknown"
    QTest::addColumn<int>("status");     // the channel's status code before the call
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stateAfter"); // -2: the state is not read

    // Action 0 leads to door state 0 and action 1 to state 1.
    QTest::newRow("open a door") << true << 0 << "Side Door" << 0 << 0 << 0;
    QTest::newRow("close a door") << true << 1 << "Side Door" << 0 << 0 << 1;
    // An offline status comes back unchanged as the entry's code, here 5023, and the door keeps
    // state 1, the state Main Door also shows when left alone in statesSurviveRestart.
    QTest::newRow("open an offline door") << true << 0 << "Side Door" << 5023 << 5023 << 1;
    // Not every non-zero status blocks the command: with 2014 the door still opens and the entry's
    // code is 0.
    QTest::newRow("open a door online by 2014") << true << 0 << "Side Door" << 2014 << 0 << 0;
    // The door column picks the command and the name picks the device, so a zone under
    // DoorSetCommand is not found and its alarm status stays at 3.
    QTest::newRow("open a zone") << true << 0 << "Zone 2" << 0 << int(SVC_ERR_NOT_FOUND) << 3;
    QTest::newRow("open an unknown id") << true << 0 << "unknown" << 0 << int(SVC_ERR_NOT_FOUND) << -2;
    QTest::newRow("disarm a partition") << false << 1 << "Partition 1" << 0 << 0 << 1;
    QTest::newRow("bypass a zone") << false << 2 << "Zone 2" << 0 << 0 << 2;
    QTest::newRow("bypass a partition") << false << 2 << "Partition 1" << 0 << int(SVC_ERR_INVALID_PARAM) << 0;
    QTest::newRow("arm a zone") << false << 0 << "Zone 2" << 0 << int(SVC_ERR_INVALID_PARAM) << 3;
    QTest::newRow("bypass an offline zone") << false << 2 << "Zone 2" << -1 << -1 << 3;
    // A door id under AlarmPointSetCommand is not found either, and the door keeps state 1.
    QTest::newRow("arm a door") << false << 0 << "Main Door" << 0 << int(SVC_ERR_NOT_FOUND) << 1;
}

// Every row expects the call as a whole to return 0; only the entry's own code and the state that
// follows differ.
void TestDoorPointCommands::entryResults()
{
    QFETCH(bool, door);
    QFETCH(int, action);
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(int, stateAfter);

    // Used only by the unknown row: 7 shifted into the high 32 bits with 99999 in the low half,
    // that is 30064871071, which the row expects the service not to find.
    CHN_ID lChn = (7LL << 32) | 99999;
    bool bDoor = false;
    if (target != QLatin1String("unknown")) {
        // This bDoor, taken from the name and not from the door column, picks the field compared
        // afterwards, so a zone under DoorSetCommand is still read as an alarm point.
        bDoor = target.endsWith(QLatin1String("Door"));
        lChn = bDoor ? Named("Door Controller", 7, CHN_TYPE_DOOR, target.toStdString())
                     : Named("Alarm Host", 6, CHN_TYPE_ALARM_POINT, target.toStdString());
        QVERIFY(lChn != 0);
        // The status is set in every named row, 0 included, so each row starts from the status it
        // lists.
        QCOMPARE(SimControl::SetChannelStatus(lChn, status), 0);
    }
    std::list<CBatchTaskResult> lst = Entries({lChn});
    QCOMPARE(door ? Svc()->DoorSetCommand(action, lst) : Svc()->AlarmPointSetCommand(action, lst), 0);
    QCOMPARE(Codes(lst), QList<int>{code});
    if (stateAfter != -2) {
        const CChannelBean c = Info(lChn);
        QCOMPARE(bDoor ? c.m_nDoorStatus : c.m_alarmPt.nAlarmStatus, stateAfter);
    }
}

// Side Door opened to 0 and Zone 3 bypassed to 2 must read the same after a restart and a new
// login, while Main Door, never commanded, keeps 1.
void TestDoorPointCommands::statesSurviveRestart()
{
    const CHN_ID lSide = Named("Door Controller", 7, CHN_TYPE_DOOR, "Side Door");
    const CHN_ID lMain = Named("Door Controller", 7, CHN_TYPE_DOOR, "Main Door");
    const CHN_ID lZone = Named("Alarm Host", 6, CHN_TYPE_ALARM_POINT, "Zone 3");
    std::list<CBatchTaskResult> lstDoor = Entries({lSide});
    QCOMPARE(Svc()->DoorSetCommand(DOOR_ACTION_OPEN, lstDoor), 0);
    std::list<CBatchTaskResult> lstZone = Entries({lZone});
    QCOMPARE(Svc()->AlarmPointSetCommand(ALARM_POINT_BYPASS, lstZone), 0);

    QCOMPARE(m_pSite->restart(), 0);
    QCOMPARE(m_pSite->login(), 0);
    QCOMPARE(Info(lSide).m_nDoorStatus, 0);
    QCOMPARE(Info(lMain).m_nDoorStatus, 1);
    QCOMPARE(Info(lZone).m_alarmPt.nAlarmStatus, 2);
}

void TestDoorPointCommands::injectedFailures()
{
    const CHN_ID lSide = Named("Door Controller", 7, CHN_TYPE_DOOR, "Side Door");
    const CHN_ID lMain = Named("Door Controller", 7, CHN_TYPE_DOOR, "Main Door");

    // a refused call leaves the entries and the doors as they were
    SimControl::FailNext("DoorSetCommand", 1, 2020);
    std::list<CBatchTaskResult> lst = Entries({lMain, lSide});
    // FailNext with count 1 refuses only the next DoorSetCommand, with 2020: no entry code is
    // written, so both stay at the 0 that Entries gave them, and Main Door keeps state 1.
    QCOMPARE(Svc()->DoorSetCommand(DOOR_ACTION_OPEN, lst), 2020);
    QCOMPARE(Codes(lst), (QList<int>{0, 0}));
    QCOMPARE(Info(lMain).m_nDoorStatus, 1);

    // an unknown action is refused as a whole
    QCOMPARE(Svc()->DoorSetCommand(2, lst), int(SVC_ERR_INVALID_PARAM));
    QCOMPARE(Svc()->AlarmPointSetCommand(4, lst), int(SVC_ERR_INVALID_PARAM));

    // a chosen entry fails on its own, the other goes through
    SimControl::FailBatchIds("DoorSetCommand", {lSide}, 2020);
    QCOMPARE(Svc()->DoorSetCommand(DOOR_ACTION_OPEN, lst), 0);
    QCOMPARE(Codes(lst), (QList<int>{0, 2020}));
    QCOMPARE(Info(lMain).m_nDoorStatus, 0);
    QCOMPARE(Info(lSide).m_nDoorStatus, 1);
    // Three DoorSetCommand calls since init reset the counts: the refused one, the one with action
    // 2 and the last; the AlarmPointSetCommand call is not among them.
    QCOMPARE(SimControl::CallCount("DoorSetCommand"), 3);
}

// The class is declared in this .cpp file, so the moc output included below must be compiled with
// it.
TORVEL_TEST_MAIN(TestDoorPointCommands)
#include "tst_door_point_commands.moc"

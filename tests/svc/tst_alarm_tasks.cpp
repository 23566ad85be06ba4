// Alarm-to-wall tasks in the stand-in: the whole layout through the store and back (what a
// wall's own scenes forget included), real ids for temporary windows, the refusals, batch
// deletes, the events of every change, the seeded task, and tasks kept apart from wall scenes.

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <mutex>
#include <set>
#include <vector>

using testsupport::AlarmTaskNamed;
using testsupport::TestSite;
using testsupport::VideoChannelNamed;

namespace {

CServiceManager* TaskSvc()
{
    return CServiceManager::GetInstance();
}

// Keeps the first parameter of each EVENT_ALARM_TASK_CHANGED event and ignores all other event
// types. Update and Take share the tasks list under m.
class TaskEvents : public IObserver<CEventBean>
{
public:
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        if (e.m_nEventType == EVENT_ALARM_TASK_CHANGED)
            tasks.push_back(e.m_lParam1);
    }
    // Waits for pending deliveries first, so the events of the call just made are present.
    // Swapping the list out leaves it empty, so each Take returns only what arrived since the
    // previous Take.
    std::vector<long long> Take()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m);
        std::vector<long long> out;
        out.swap(tasks);
        return out;
    }
    std::mutex m;
    std::vector<long long> tasks;
};

// Besides the given values, the play handle (40 + nId), the reserved field and the preset get
// fixed values, so a round trip that drops any of these fields fails the comparison.
CVideoWallSceneSubWndInfo Pane(int nId, CHN_ID lChn, int nStream, int nPlayKind)
{
    CVideoWallSceneSubWndInfo p;
    p.m_nSubWndId = nId;
    p.m_lChnId = lChn;
    p.m_nStream = nStream;
    p.m_nPlayKind = nPlayKind;
    p.m_nPlayHandle = 40 + nId;
    p.m_nReserved = 7;
    p.m_nPreset = 3;
    return p;
}

// Window nNo takes the nNo-th column of width VIDEOWALL_SCREEN_UNITS (u). Window 1 spans 0 to u-1
// and window 2 spans u to 2u-1, each with a bottom of u-1. The layer is 1030 + nNo, so 1031 for
// window 1. The fixed extra fields let a comparison show any field that is lost.
CVideoWallSceneWndBean Window(long long lId, int nNo, int nLayout)
{
    const int u = VIDEOWALL_SCREEN_UNITS;
    CVideoWallSceneWndBean w;
    w.m_lWndId = lId;
    w.m_nWndNo = nNo;
    w.m_nLayout = nLayout;
    w.m_nLayer = 1030 + nNo;
    w.m_nLeft = (nNo - 1) * u;
    w.m_nRight = nNo * u - 1;
    w.m_nBottom = u - 1;
    w.m_strName = "window " + std::to_string(nNo);
    w.m_lSource = 12;
    w.m_lReserved = 0x7000000012345678LL;
    w.m_nState = 5;
    w.m_lReserved2 = -9;
    return w;
}

// A task on the free-window wall with every field set, two windows with temporary ids beside
// one with an id of its own.
CVideoWallScene FullTask()
{
    CVideoWallScene t;
    t.m_lWallId = 1;
    t.m_strName = "大厅报警 Lobby";
    t.m_strRemark = "备注 remark";
    t.m_nReserved = 4;
    t.m_lGroupId = 1;
    t.m_bWallSeqRun = 1;
    t.m_lWallSeqId = 2;
    // Each reserved value is 2^40 + i, so a field stored with fewer than 41 bits would come back
    // different.
    for (int i = 0; i < 6; ++i)
        t.m_lReserved[i] = (1LL << 40) + i;
    CVideoWallSceneWndBean a = Window(5, 1, 3);
    a.m_lSeqId = 1;
    a.m_bSeqPaused = 1;
    // Panes sit at keys 0 and 2 with key 1 left empty, so the gap in the map must survive storage.
    a.m_mapSubWnd[0] = Pane(0, VideoChannelNamed(QStringLiteral("Lobby Entrance")), 1, 2);
    a.m_mapSubWnd[2] = Pane(2, VideoChannelNamed(QStringLiteral("Parking Lot")), 2, 10);
    // Windows b and the third one carry the temporary ids -1 and -2, which adding must replace
    // with real ids. Window a keeps its own id, 5.
    CVideoWallSceneWndBean b = Window(-1, 2, 0);
    b.m_mapSubWnd[0] = Pane(0, VideoChannelNamed(QStringLiteral("Parking Lot")), 0, 2);
    t.m_listWnd = {a, b, Window(-2, 3, 0)};
    CVideoWallLEDBean led;
    led.m_strText = "kept as given";
    t.m_listLed.push_back(led);
    return t;
}

} // namespace

class TestAlarmTasks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void seededTask();
    void wholeLayoutRoundTrip();
    void modifyGivesIdsAndMovesWall();
    void refusals_data();
    void refusals();
    void partialDelete();
    void tasksAreNoWallScenes();

private:
    // A fresh site is built for each test in init. m_events lives as long as the test object, and
    // its observer is attached only between init and cleanup.
    std::unique_ptr<TestSite> m_pSite;
    TaskEvents m_events;
};

void TestAlarmTasks::init()
{
    // Each test gets a new logged-in site. Take then discards the events raised during setup, so
    // each test sees only its own events.
    m_pSite.reset(new TestSite());
    QVERIFY(m_pSite->isValid());
    QCOMPARE(m_pSite->login(), 0);
    TaskSvc()->AttachServiceEvent(&m_events, EVENT_GROUP_ALARM_PLAN);
    m_events.Take();
}

void TestAlarmTasks::cleanup()
{
    // The observer is detached before the site is torn down and the faults are cleared, so the
    // next test starts with no injected failures.
    TaskSvc()->DetachServiceEvent(&m_events, EVENT_GROUP_ALARM_PLAN);
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmTasks::seededTask()
{
    std::list<CVideoWallSceneInfo> lst;
    QCOMPARE(TaskSvc()->AlarmGetAllTasks(lst), 0);
    // After login the store holds exactly one task, "Lobby Alarm" on wall 1, with two windows of
    // one play-kind-2 pane each.
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst.front().m_strName, std::string("Lobby Alarm"));
    QCOMPARE(lst.front().m_lWallId, WALL_ID(1));
    CVideoWallInfo wall;
    QCOMPARE(TaskSvc()->VideoWallGetWall(1, wall), 0);
    QCOMPARE(wall.m_strName, std::string("TV Wall 1"));

    CVideoWallScene task;
    QCOMPARE(TaskSvc()->AlarmGetTask(lst.front().m_lSceneId, task), 0);
    QCOMPARE(task.m_listWnd.size(), size_t(2));
    QList<CHN_ID> lstShown;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd) {
        QVERIFY(w.m_lWndId > 0);
        QCOMPARE(w.m_mapSubWnd.size(), size_t(1));
        QCOMPARE(w.m_mapSubWnd.begin()->second.m_nPlayKind, 2);
        lstShown << w.m_mapSubWnd.begin()->second.m_lChnId;
    }
    QCOMPARE(lstShown, (QList<CHN_ID>{VideoChannelNamed(QStringLiteral("Lobby Entrance")),
                                      VideoChannelNamed(QStringLiteral("Parking Lot"))}));
    // no wall was added for it
    std::list<CVideoWallInfo> lstWall;
    TaskSvc()->VideoWallGetList(lstWall);
    // The wall list still holds three walls.
    QCOMPARE(lstWall.size(), size_t(3));
}

void TestAlarmTasks::wholeLayoutRoundTrip()
{
    CVideoWallScene task = FullTask();
    const CVideoWallScene given = task;
    QCOMPARE(TaskSvc()->AlarmAddTask(task), 0);
    // A new task id must be positive and must fit in 31 bits, at most 0x7FFFFFFF.
    QVERIFY(task.m_lSceneId > 0 && task.m_lSceneId <= 0x7FFFFFFFLL);
    QCOMPARE(m_events.Take(), std::vector<long long>{task.m_lSceneId});

    // temporary windows got real ids of their own, written back; the others kept theirs
    std::vector<long long> ids;
    for (const CVideoWallSceneWndBean& w : task.m_listWnd)
        ids.push_back(w.m_lWndId);
    QCOMPARE(ids.front(), 5LL);
    QVERIFY(ids[1] > 0 && ids[2] > 0);
    // A set size of 3 means the two new ids differ from each other and from the kept id 5.
    QCOMPARE(std::set<long long>(ids.begin(), ids.end()).size(), size_t(3));

    // The restart at the end of the first run makes the second run read from the store. The
    // restart after the second run only leaves a fresh site behind.
    for (int nRun = 0; nRun < 2; ++nRun) {
        CVideoWallScene read;
        QCOMPARE(TaskSvc()->AlarmGetTask(task.m_lSceneId, read), 0);
        QCOMPARE(read.m_lSceneId, task.m_lSceneId);
        QCOMPARE(read.m_lWallId, given.m_lWallId);
        QCOMPARE(read.m_strName, given.m_strName);
        QCOMPARE(read.m_strRemark, given.m_strRemark);
        QCOMPARE(read.m_nReserved, given.m_nReserved);
        QCOMPARE(read.m_lGroupId, given.m_lGroupId);
        QCOMPARE(read.m_bWallSeqRun, 1);
        QCOMPARE(read.m_lWallSeqId, 2LL);
        QVERIFY(std::equal(std::begin(read.m_lReserved), std::end(read.m_lReserved), std::begin(given.m_lReserved)));
        // every window whole, the panes' play kinds and the sequence marks included
        QVERIFY(read.m_listWnd == task.m_listWnd);
        QCOMPARE(read.m_listLed.size(), size_t(1));
        QCOMPARE(read.m_listLed.front().m_strText, std::string("kept as given"));
        // ... also after a restart of the program
        QCOMPARE(m_pSite->restart(), 0);
        QCOMPARE(m_pSite->login(), 0);
    }
}

void TestAlarmTasks::modifyGivesIdsAndMovesWall()
{
    const long long lTask = AlarmTaskNamed("Lobby Alarm");
    CVideoWallScene task;
    QCOMPARE(TaskSvc()->AlarmGetTask(lTask, task), 0);
    // The task moves to wall 3, is renamed, and gains a window with the temporary id -7. The next
    // lines expect -7 to be replaced by 3 and a single event for the task.
    task.m_lWallId = 3;
    task.m_strName = "Lobby Wall Alarm";
    task.m_listWnd.push_back(Window(-7, 3, 0));
    QCOMPARE(TaskSvc()->AlarmModifyTask(task), 0);
    QCOMPARE(m_events.Take(), std::vector<long long>{lTask});
    QCOMPARE(task.m_listWnd.back().m_lWndId, 3LL);

    CVideoWallScene read;
    QCOMPARE(TaskSvc()->AlarmGetTask(lTask, read), 0);
    QCOMPARE(read.m_lWallId, WALL_ID(3));
    QVERIFY(read.m_listWnd == task.m_listWnd);
    std::list<CVideoWallSceneInfo> lst;
    QCOMPARE(TaskSvc()->AlarmGetAllTasks(lst), 0);
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst.front().m_strName, std::string("Lobby Wall Alarm"));
    QCOMPARE(lst.front().m_lWallId, WALL_ID(3));

    // a task that is not there stays not there
    task.m_lSceneId = 4242;
    QCOMPARE(TaskSvc()->AlarmModifyTask(task), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(TaskSvc()->AlarmGetTask(4242, read), int(SVC_ERR_NOT_FOUND));
    // Neither the failed modify nor the failed read raises an event.
    QVERIFY(m_events.Take().empty());
}

void TestAlarmTasks::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("remarkChars");
    QTest::addColumn<qint64>("wall");
    QTest::addColumn<int>("code");

    // 64 copies of U+5927 are accepted while 65 Latin letters are refused, so the limit counts
    // characters, not bytes. toStdString gives UTF-8, so these 64 characters take 192 bytes.
    const QString strChinese64(64, QChar(0x5927));
    QTest::newRow("64 Chinese characters, 128 of remark") << strChinese64 << 128 << qint64(1) << int(SVC_OK);
    QTest::newRow("no name") << QString() << 0 << qint64(1) << int(SVC_ERR_INVALID_PARAM);
    QTest::newRow("65 characters") << QString(65, QLatin1Char('n')) << 0 << qint64(1) << int(SVC_ERR_INVALID_PARAM);
    QTest::newRow("129 of remark") << QStringLiteral("Gate") << 129 << qint64(1) << int(SVC_ERR_INVALID_PARAM);
    QTest::newRow("unknown wall") << QStringLiteral("Gate") << 0 << qint64(99) << int(SVC_ERR_NOT_FOUND);
    // A wall id of -1 is refused like an unknown wall, with SVC_ERR_NOT_FOUND.
    QTest::newRow("no wall") << QStringLiteral("Gate") << 0 << qint64(-1) << int(SVC_ERR_NOT_FOUND);
}

void TestAlarmTasks::refusals()
{
    QFETCH(QString, name);
    QFETCH(int, remarkChars);
    QFETCH(qint64, wall);
    QFETCH(int, code);

    // Each row runs once as an add and once as a modify. The modify targets the seeded task, so
    // the same limits must hold on both paths.
    for (bool bModify : {false, true}) {
        CVideoWallScene task = FullTask();
        task.m_strName = name.toStdString();
        task.m_strRemark = QString(remarkChars, QChar(0x5907)).toStdString();
        task.m_lWallId = wall;
        if (bModify)
            task.m_lSceneId = AlarmTaskNamed("Lobby Alarm");
        CVideoWallScene before;
        TaskSvc()->AlarmGetTask(AlarmTaskNamed("Lobby Alarm"), before);
        const int nRet = bModify ? TaskSvc()->AlarmModifyTask(task) : TaskSvc()->AlarmAddTask(task);
        QCOMPARE(nRet, code);
        std::list<CVideoWallSceneInfo> lst;
        TaskSvc()->AlarmGetAllTasks(lst);
        if (code != SVC_OK) {
            // nothing stored, nothing told, the record handed in untouched
            QCOMPARE(lst.size(), size_t(1));
            CVideoWallScene after;
            TaskSvc()->AlarmGetTask(AlarmTaskNamed("Lobby Alarm"), after);
            QVERIFY(after.m_listWnd == before.m_listWnd);
            // The last window still reads -2, so a refused call does not write ids back into the
            // record passed in.
            QCOMPARE(task.m_listWnd.back().m_lWndId, -2LL);
            QVERIFY(m_events.Take().empty());
        } else {
            QCOMPARE(m_events.Take().size(), size_t(1));
        }
    }
}

void TestAlarmTasks::partialDelete()
{
    CVideoWallScene a = FullTask();
    CVideoWallScene b = FullTask();
    QCOMPARE(TaskSvc()->AlarmAddTask(a), 0);
    QCOMPARE(TaskSvc()->AlarmAddTask(b), 0);
    m_events.Take();
    // Only b's delete is made to fail with SVC_ERR_NO_PERMISSION. The batch call still returns 0
    // and reports each entry in m_nErrCode, overwriting the -1 each one starts with: a is deleted,
    // b is refused, and 4242 is not found.
    SimControl::FailBatchIds("AlarmDelTask", {b.m_lSceneId}, SVC_ERR_NO_PERMISSION);
    std::list<CBatchTaskResult> lstDel{{a.m_lSceneId, -1}, {b.m_lSceneId, -1}, {4242, -1}};
    QCOMPARE(TaskSvc()->AlarmDelTask(lstDel), 0);
    std::vector<int> codes;
    for (const CBatchTaskResult& r : lstDel)
        codes.push_back(r.m_nErrCode);
    QCOMPARE(codes, (std::vector<int>{SVC_OK, SVC_ERR_NO_PERMISSION, SVC_ERR_NOT_FOUND}));
    // Only the entry that was actually deleted raises an event.
    QCOMPARE(m_events.Take(), std::vector<long long>{a.m_lSceneId});
    CVideoWallScene read;
    QCOMPARE(TaskSvc()->AlarmGetTask(a.m_lSceneId, read), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(TaskSvc()->AlarmGetTask(b.m_lSceneId, read), 0);

    // a refused call touches nothing
    SimControl::FailNext("AlarmDelTask", 1, SVC_ERR_DB_OPERATION);
    std::list<CBatchTaskResult> lstAgain{{b.m_lSceneId, -1}};
    QCOMPARE(TaskSvc()->AlarmDelTask(lstAgain), int(SVC_ERR_DB_OPERATION));
    QCOMPARE(TaskSvc()->AlarmGetTask(b.m_lSceneId, read), 0);
    QVERIFY(m_events.Take().empty());
}

void TestAlarmTasks::tasksAreNoWallScenes()
{
    std::list<CVideoWallSceneInfo> lstScenesBefore;
    // Wall 1's scene list and its current DX scene are snapshots taken before a task is added on
    // the same wall.
    TaskSvc()->VideoWallGetSceneList(1, lstScenesBefore);
    CVideoWallScene curBefore;
    QCOMPARE(TaskSvc()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, curBefore), 0);

    CVideoWallScene task = FullTask();
    QCOMPARE(TaskSvc()->AlarmAddTask(task), 0);
    // Both the add and the modify run, because neither may add a scene to wall 1 or change its
    // current scene.
    QCOMPARE(TaskSvc()->AlarmModifyTask(task), 0);

    std::list<CVideoWallSceneInfo> lstScenes;
    TaskSvc()->VideoWallGetSceneList(1, lstScenes);
    QCOMPARE(lstScenes.size(), lstScenesBefore.size());
    CVideoWallScene cur;
    QCOMPARE(TaskSvc()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur), 0);
    QVERIFY(cur.m_listWnd == curBefore.m_listWnd);
}

TORVEL_TEST_MAIN(TestAlarmTasks)
#include "tst_alarm_tasks.moc"

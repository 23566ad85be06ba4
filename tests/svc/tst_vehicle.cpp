// Vehicle recognition in the service: record queries by their condition items against known
// records, the kept result set and its pages, the record pictures, the monitoring tasks with
// their rules, events and persistence, and the live vehicles of subscribed plate channels.

#include "ServiceManager.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <mutex>
#include <set>
#include <vector>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

// Named, not anonymous: the tests' lambdas and meta types use these types.
namespace vehiclecases {

// Collects the events the service raises for the vehicle groups. Update can run on a thread other
// than the test's, as the tests check, so the list is guarded by a mutex. take() hands the
// collected events over and leaves the list empty.
class VehicleEvents : public IObserver<CEventBean>
{
public:
    // One event copied out of a CEventBean: its type, its first parameter, the object id of each
    // entry, the thread that delivered it, and the record it carried. The record is shared, so it
    // stays readable after the event is gone.
    struct Event
    {
        int nType = 0;
        long long lParam1 = 0;
        std::vector<long long> entries;
        QThread* pThread = nullptr;
        std::shared_ptr<const CVehicleRecordLogInfo> record;
    };
    // Everything is copied before the lock is taken, so the lock covers only the push.
    void Update(CEventBean& e) override
    {
        Event ev;
        ev.nType = e.m_nEventType;
        ev.lParam1 = e.m_lParam1;
        for (const CEventEntry& entry : e.m_listEntry)
            ev.entries.push_back(entry.m_lObjectId);
        ev.pThread = QThread::currentThread();
        ev.record = e.m_pVehicleRecord;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(ev);
    }
    // Waits on SimControl::WaitEventsDelivered before taking the list, so a test can read the
    // events of a call right after making it. The swap leaves m_events empty for the next take.
    std::vector<Event> take()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Event> events;
        events.swap(m_events);
        return events;
    }

private:
    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// A logged-in demo site observed on both vehicle groups.
struct Fixture
{
    // Members are built in declaration order, the logged-in site first, so the body attaches to a
    // running service. The destructor detaches before events and site are destroyed, and it resets
    // the injected faults and the clock that tests set.
    Fixture()
    {
        svc()->AttachServiceEvent(&events, EVENT_GROUP_VEHICLE);
        svc()->AttachServiceEvent(&events, EVENT_GROUP_VEHICLE_TASK);
    }
    ~Fixture()
    {
        svc()->DetachServiceEvent(&events, EVENT_GROUP_VEHICLE_TASK);
        svc()->DetachServiceEvent(&events, EVENT_GROUP_VEHICLE);
        SimControl::ClearFaults();
        SimControl::SetNow(0);
    }
    CServiceManager* svc() const { return CServiceManager::GetInstance(); }
    // The list call's code is dropped, so a failed call shows as an empty list.
    std::list<CVehicleTaskInfo> tasks() const
    {
        std::list<CVehicleTaskInfo> lst;
        svc()->VehicleGetTaskList(lst);
        return lst;
    }

    LoggedInSite site;
    VehicleEvents events;
};

// 2001-06-01 00:00:00 UTC: far before anything the demo site seeds, so a query bounded to the
// hour after it sees the test's own records only.
const N_TIME_T kT0 = 991353600;

// Puts the time bounds in front of the caller's items and a fixed item after them, with a page
// size of 20. For example, Cond({item}) gives (1,3,tFrom), (1,4,tTo), item, (1,7,""). items is
// taken by value, so the caller's list is left as it was. The default bounds are the hour from
// kT0.
CAlarmQueryCond Cond(std::list<CAlarmQueryCondItem> items, N_TIME_T tFrom = kT0, N_TIME_T tTo = kT0 + 3600)
{
    CAlarmQueryCond cond;
    cond.pageSize = 20;
    items.push_front(CAlarmQueryCondItem(1, 4, std::to_string(tTo)));
    items.push_front(CAlarmQueryCondItem(1, 3, std::to_string(tFrom)));
    items.emplace_back(1, 7, "");
    cond.items = items;
    return cond;
}

// Bit 0 of nFlags puts a record in the passing set (record type 0), and bit 1 puts it in the alarm
// set (type 1). Within the hour, type 0 finds rows 0, 1, 3 and 4, and type 1 finds rows 1, 2 and
// 4.
struct FixtureRecord
{
    int nFlags;
    int nOffset; // seconds after kT0
    const char* pszCamera;
    const char* pszPlate;
    int nVehicleType;
    int nPlateColor;
    int nVehicleColor;
    int nCause;
};

// The records every query case runs against; two share a time, so their ids decide the order.
const FixtureRecord kFixtureRecords[] = {
    {1, 10, "North Gate, Lane 2", "京A12345", 999, 4, 3, 0},
    {3, 20, "车牌 Plate Gate", "沪B7K2Q9", 1, 5, 1, 2},
    {2, 30, "South Lane", "粤C55555", 0, 4, 99, 1},
    {1, 30, "North Gate, Lane 1", "京A99999", 999, 8, 3, 0},
    {3, 40, "Lobby", "苏E1A2B3", 999, 1, 0, 4},
    {3, 7200, "North Gate, Lane 2", "京A12345", 999, 4, 3, 2}, // outside the hour
};

// Builds a record from a fixture row on the given channel. snapTime is kT0 plus the row's offset,
// auxTime is two seconds later, speed is 50, and the plate picture's name is the plate followed by
// .png. No picture bytes are set.
CVehicleRecordLogInfo Record(const FixtureRecord& s, CHN_ID lChn)
{
    CVehicleRecordLogInfo r;
    r.recordFlags = s.nFlags;
    r.channelId = lChn;
    r.snapTime = kT0 + s.nOffset;
    r.auxTime = r.snapTime + 2;
    r.channelName = s.pszCamera;
    r.plateNumber = s.pszPlate;
    r.vehicleType = s.nVehicleType;
    r.plateColor = s.nPlateColor;
    r.vehicleColor = s.nVehicleColor;
    r.cause = s.nCause;
    r.speed = 50;
    r.platePicName = std::string(s.pszPlate) + ".png";
    return r;
}

// A channel id whose channel number does not fit 32 bits' worth of a device id.
const CHN_ID kWideChn = (5LL << 32) | 0x7FFFFFF0LL;

// The fixture records stored; their ids in kFixtureRecords order.
std::vector<long long> StoreFixtureRecords()
{
    // The ids come back in kFixtureRecords order, so a row index picks its record; the query test
    // requires that none of them is 0.
    std::vector<long long> ids;
    for (const FixtureRecord& s : kFixtureRecords)
        ids.push_back(SimControl::AddVehicleRecord(Record(s, kWideChn)));
    return ids;
}

// The whole kept set of a type, as one page.
std::vector<long long> Ids(const std::list<CVehicleRecordLogInfo>& lst)
{
    // Keeps the list's order, so comparing the result checks order as well as membership.
    std::vector<long long> ids;
    for (const CVehicleRecordLogInfo& r : lst)
        ids.push_back(r.recordId);
    return ids;
}

// Different sizes give different bytes, so a task photo changed from Jpeg(80) to Jpeg(120) is seen
// by SameTask.
QByteArray Jpeg(int nSide)
{
    QImage image(nSide, nSide, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "JPG");
    return ba;
}

// The hour is taken as UTC, so a bound does not shift with the machine's time zone.
N_TIME_T Utc(int nYear, int nMonth, int nDay, int nHour = 0)
{
    return static_cast<N_TIME_T>(QDateTime(QDate(nYear, nMonth, nDay), QTime(nHour, 0), Qt::UTC).toSecsSinceEpoch());
}

// A task that every rule accepts, as the valid row shows. taskId and status keep their defaults,
// and each row of the rule test changes one field of it.
CVehicleTaskInfo NewTask()
{
    CVehicleTaskInfo t;
    t.taskName = "Grey Hatchback";
    t.plateNumber = "浙K7P3X2";
    t.cause = 3;
    t.startTime = Utc(2026, 1, 1);
    t.endTime = Utc(2027, 1, 1);
    t.description = "Seen leaving without paying";
    t.photo = Jpeg(80);
    return t;
}

// Compares the fields on which a task's add, modify and read-back are checked, photo bytes and
// status included.
bool SameTask(const CVehicleTaskInfo& a, const CVehicleTaskInfo& b)
{
    return a.taskId == b.taskId && a.status == b.status && a.taskName == b.taskName && a.startTime == b.startTime &&
           a.endTime == b.endTime && a.cause == b.cause && a.description == b.description && a.photo == b.photo &&
           a.plateNumber == b.plateNumber;
}

} // namespace vehiclecases

using namespace vehiclecases;

// The data functions put these types in columns and QFETCH reads them back, which needs the types
// declared as meta types.
Q_DECLARE_METATYPE(CAlarmQueryCondItem)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(CVehicleTaskInfo)

class TestVehicle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the live thread stays off unless a test turns it on
        qputenv("TORVEL_PLATE_INTERVAL", "0");
    }

    void queryItemsSelectTheirRecords_data();
    void queryItemsSelectTheirRecords();
    void refusedQueriesKeepTheOldSet_data();
    void refusedQueriesKeepTheOldSet();
    void pagesCoverTheSetOnceInOrder_data();
    void pagesCoverTheSetOnceInOrder();
    void recordsReadInAnyOrder();
    void seededRecordsAreFoundByTheirType_data();
    void seededRecordsAreFoundByTheirType();
    void recordsKeepWideIdsAndCarriedFields();
    void recordPictures();
    void aVehicleLooksTheSameAtEverySighting();
    void platePicturesShowPlateAndColour_data();
    void platePicturesShowPlateAndColour();
    void provinces();
    void taskRulesGiveTheirCode_data();
    void taskRulesGiveTheirCode();
    void tasksChangeRaiseEventsAndSurviveRestart();
    void batchDeleteReportsEachEntry();
    void seededTasksAndRecords();
    void liveVehiclesOfSubscribedChannelsOnly();
};

void TestVehicle::queryItemsSelectTheirRecords_data()
{
    // The expected records come back by snapTime, newest first. For example, "alarms, cause 2"
    // gives only row 1, because row 5 also has cause 2 but lies outside the hour. "plate colour 4"
    // with type 1 gives row 2 alone, because row 0 has that colour but is passing only.
    QTest::addColumn<int>("recordType");
    QTest::addColumn<CAlarmQueryCondItem>("item");
    QTest::addColumn<std::vector<int>>("fixtures");               // kFixtureRecords indices, in the expected order
    const CAlarmQueryCondItem none(1, 3, std::to_string(kT0)); // repeats the lower bound
    QTest::newRow("passing, all") << 0 << none << std::vector<int>{4, 3, 1, 0};
    QTest::newRow("alarms, all") << 1 << none << std::vector<int>{4, 2, 1};
    QTest::newRow("alarms, any cause") << 1 << CAlarmQueryCondItem(19, 0, "5") << std::vector<int>{4, 2, 1};
    QTest::newRow("alarms, cause 2") << 1 << CAlarmQueryCondItem(19, 0, "2") << std::vector<int>{1};
    QTest::newRow("alarms, cause 4") << 1 << CAlarmQueryCondItem(19, 0, "4") << std::vector<int>{4};
    QTest::newRow("alarms, cause 3") << 1 << CAlarmQueryCondItem(19, 0, "3") << std::vector<int>{};
    // Key 0 with 5 matches part of the camera name, whatever the case. "north GATE" finds rows 3
    // and 0, while row 5, from the same camera, is outside the hour.
    QTest::newRow("camera, any case") << 0 << CAlarmQueryCondItem(0, 5, "north GATE") << std::vector<int>{3, 0};
    QTest::newRow("camera with comma") << 0 << CAlarmQueryCondItem(0, 5, "Gate, Lane 2") << std::vector<int>{0};
    QTest::newRow("camera, Chinese") << 1 << CAlarmQueryCondItem(0, 5, "车牌") << std::vector<int>{1};
    QTest::newRow("plate with province") << 0 << CAlarmQueryCondItem(15, 5, "京A") << std::vector<int>{3, 0};
    QTest::newRow("plate, lower case") << 0 << CAlarmQueryCondItem(15, 5, "a123") << std::vector<int>{0};
    // If _ were a wildcard, A_2 would match the A12345 of row 0; instead it must match nothing.
    QTest::newRow("plate, wildcard is literal") << 0 << CAlarmQueryCondItem(15, 5, "A_2") << std::vector<int>{};
    QTest::newRow("plate, percent is literal") << 1 << CAlarmQueryCondItem(15, 5, "%") << std::vector<int>{};
    QTest::newRow("vehicle type 1") << 0 << CAlarmQueryCondItem(16, 0, "1") << std::vector<int>{1};
    QTest::newRow("vehicle type 999") << 0 << CAlarmQueryCondItem(16, 0, "999") << std::vector<int>{4, 3, 0};
    QTest::newRow("plate colour 4") << 1 << CAlarmQueryCondItem(17, 0, "4") << std::vector<int>{2};
    QTest::newRow("vehicle colour 3") << 0 << CAlarmQueryCondItem(18, 0, "3") << std::vector<int>{3, 0};
    QTest::newRow("vehicle colour 99") << 1 << CAlarmQueryCondItem(18, 0, "99") << std::vector<int>{2};
    // A second lower bound narrows the hour. From kT0+25, type 0 keeps rows 4 and 3 at offsets 40
    // and 30, while row 2, also at 30, is an alarm only.
    QTest::newRow("later than 25 s") << 0 << CAlarmQueryCondItem(1, 3, std::to_string(kT0 + 25))
                                     << std::vector<int>{4, 3};
}

void TestVehicle::queryItemsSelectTheirRecords()
{
    QFETCH(int, recordType);
    QFETCH(CAlarmQueryCondItem, item);
    QFETCH(std::vector<int>, fixtures);
    Fixture f;
    // Each row stores the six records afresh in its own Fixture and maps the expected indices to
    // this run's ids.
    const std::vector<long long> ids = StoreFixtureRecords();
    QVERIFY(std::count(ids.begin(), ids.end(), 0LL) == 0);
    int nTotal = -1;
    // The query keeps the matching set for the record type and reports its size. The read then
    // takes up to 50 records from the start of that kept set.
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({item}), recordType, nTotal), 0);
    QCOMPARE(nTotal, static_cast<int>(fixtures.size()));
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 50, recordType, lst), 0);
    std::vector<long long> expected;
    for (int i : fixtures)
        expected.push_back(ids[i]);
    QCOMPARE(Ids(lst), expected);
}

void TestVehicle::refusedQueriesKeepTheOldSet_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<CAlarmQueryCondItem>("item");
    QTest::addColumn<QString>("fault"); // an injected failure instead of a bad item
    QTest::addColumn<int>("code");
    const CAlarmQueryCondItem fine(15, 5, "京");
    // A bad item, or a record type other than 0 and 1, gives code 2. The injected row makes the
    // next VehicleRecordQueryElement fail with 5023 instead.
    QTest::newRow("unknown key") << 1 << CAlarmQueryCondItem(2, 0, "909") << QString() << 2;
    QTest::newRow("face key") << 1 << CAlarmQueryCondItem(11, 5, "Wang") << QString() << 2;
    QTest::newRow("plate compared equal") << 0 << CAlarmQueryCondItem(15, 0, "京A12345") << QString() << 2;
    QTest::newRow("code as text") << 0 << CAlarmQueryCondItem(16, 0, "bus") << QString() << 2;
    QTest::newRow("time not a number") << 0 << CAlarmQueryCondItem(1, 3, "yesterday") << QString() << 2;
    QTest::newRow("record type 2") << 2 << fine << QString() << 2;
    QTest::newRow("record type -1") << -1 << fine << QString() << 2;
    QTest::newRow("injected failure") << 1 << fine << QStringLiteral("VehicleRecordQueryElement") << 5023;
}

void TestVehicle::refusedQueriesKeepTheOldSet()
{
    QFETCH(int, recordType);
    QFETCH(CAlarmQueryCondItem, item);
    QFETCH(QString, fault);
    QFETCH(int, code);
    Fixture f;
    const std::vector<long long> ids = StoreFixtureRecords();
    // a set of each type is kept first
    int nTotal = 0;
    // Both record types get a kept set, 4 passing and 3 alarm records, before the refused query.
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), 0, nTotal), 0);
    QCOMPARE(nTotal, 4);
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), 1, nTotal), 0);
    QCOMPARE(nTotal, 3);
    if (!fault.isEmpty())
        SimControl::FailNext(fault.toStdString(), 1, code);
    // The -7 shows whether the refused query wrote nTotal at all.
    nTotal = -7;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({item}), recordType, nTotal), code);
    QCOMPARE(nTotal, -7);
    std::list<CVehicleRecordLogInfo> lst;
    // The kept sets of both types are read, not only the one the refused query named, so the check
    // covers neither set being replaced or cleared.
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 50, 0, lst), 0);
    QCOMPARE(Ids(lst), (std::vector<long long>{ids[4], ids[3], ids[1], ids[0]}));
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 50, 1, lst), 0);
    QCOMPARE(Ids(lst), (std::vector<long long>{ids[4], ids[2], ids[1]}));
}

void TestVehicle::pagesCoverTheSetOnceInOrder_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::newRow("20") << 20;
    QTest::newRow("30") << 30;
    QTest::newRow("50") << 50;
}

void TestVehicle::pagesCoverTheSetOnceInOrder()
{
    QFETCH(int, pageSize);
    Fixture f;
    // 263 generated records in the hour, a few pairs sharing their second
    QVERIFY(SimControl::SeedVehicleRecords(263, kT0, kT0 + 200));
    int nTotal = 0;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), 0, nTotal), 0);
    QCOMPARE(nTotal, 263);
    // the list holds something of its own before every page: a page replaces it
    std::list<CVehicleRecordLogInfo> page(3);
    std::vector<CVehicleRecordLogInfo> all;
    // 263 is not a multiple of any of the page sizes, so the last page is short: with 50 there are
    // five full pages and one of 13. Each page must hold the smaller of pageSize and the number of
    // records left.
    for (int nIndex = 0; nIndex < nTotal; nIndex += pageSize) {
        QCOMPARE(f.svc()->VehicleRecordGetElement(nIndex, pageSize, 0, page), 0);
        QCOMPARE(static_cast<int>(page.size()), std::min(pageSize, nTotal - nIndex));
        all.insert(all.end(), page.begin(), page.end());
        // An extra entry is added after each page, so a page that appended instead of replacing
        // would show the wrong size on the next read.
        page.push_back(CVehicleRecordLogInfo());
    }
    QCOMPARE(static_cast<int>(all.size()), nTotal);
    std::set<long long> seen;
    bool bTie = false;
    for (size_t i = 0; i < all.size(); ++i) {
        QVERIFY(seen.insert(all[i].recordId).second);
        // A page carries the plate picture of each record but no scene or task picture, and every
        // record has the passing bit set.
        QVERIFY(all[i].recordFlags & 1);
        QVERIFY(!all[i].platePic.isEmpty());
        QVERIFY(all[i].snapPic.isEmpty() && all[i].conPic.isEmpty());
        if (i > 0) {
            const CVehicleRecordLogInfo& a = all[i - 1];
            const CVehicleRecordLogInfo& b = all[i];
            // The order is snapTime descending, and records sharing a second come by recordId
            // descending. bTie makes sure such a pair was actually met.
            QVERIFY2(a.snapTime > b.snapTime || (a.snapTime == b.snapTime && a.recordId > b.recordId),
                     qPrintable(QStringLiteral("records %1 and %2").arg(a.recordId).arg(b.recordId)));
            bTie = bTie || a.snapTime == b.snapTime;
        }
    }
    QVERIFY(bTie);
    // past the end: an empty list and success
    QCOMPARE(f.svc()->VehicleRecordGetElement(nTotal, pageSize, 0, page), 0);
    QVERIFY(page.empty());
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 5, 0, page), 0);
    // A negative index gives code 2 and leaves the list as the read of 5 before it left it.
    QCOMPARE(f.svc()->VehicleRecordGetElement(-1, 5, 0, page), 2);
    QCOMPARE(page.size(), size_t(5));
}

void TestVehicle::recordsReadInAnyOrder()
{
    // An export reads the set a record at a time and an operator may page back: record i read
    // after a record beyond it is still record i of the set.
    Fixture f;
    // 400 records with the default flags fill the passing set, and 150 with flags 2 fill the alarm
    // set, over the same span.
    QVERIFY(SimControl::SeedVehicleRecords(400, kT0, kT0 + 3000));
    QVERIFY(SimControl::SeedVehicleRecords(150, kT0, kT0 + 3000, 2));
    for (int nType : {0, 1}) {
        int nTotal = 0;
        QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), nType, nTotal), 0);
        QCOMPARE(nTotal, nType == 0 ? 400 : 150);
        std::list<CVehicleRecordLogInfo> all;
        QCOMPARE(f.svc()->VehicleRecordGetElement(0, nTotal, nType, all), 0);
        const std::vector<long long> ids = Ids(all);
        QCOMPARE(static_cast<int>(ids.size()), nTotal);
        // backwards, then strides that wrap around the set
        std::vector<int> order;
        for (int i = nTotal - 1; i >= 0; --i)
            order.push_back(i);
        // 37 shares no factor with 400 or 150, so k*37 % nTotal visits every index exactly once;
        // with 150, for example, k=5 gives 35.
        for (int k = 0; k < nTotal; ++k)
            order.push_back(k * 37 % nTotal);
        std::list<CVehicleRecordLogInfo> one;
        for (int i : order) {
            QCOMPARE(f.svc()->VehicleRecordGetElement(i, 1, nType, one), 0);
            QCOMPARE(one.size(), size_t(1));
            QCOMPARE(one.front().recordId, ids[static_cast<size_t>(i)]);
        }
        // a page that starts before the record read last
        std::list<CVehicleRecordLogInfo> page;
        // The last index read was (nTotal-1)*37 % nTotal, which is 363 for 400 and 113 for 150, so
        // the page at 200 or 75 starts before it.
        QCOMPARE(f.svc()->VehicleRecordGetElement(nTotal / 2, 10, nType, page), 0);
        QCOMPARE(Ids(page), std::vector<long long>(ids.begin() + nTotal / 2, ids.begin() + nTotal / 2 + 10));
    }
}

void TestVehicle::seededRecordsAreFoundByTheirType_data()
{
    QTest::addColumn<int>("nFlags");
    QTest::addColumn<bool>("bAlarm");
    QTest::addColumn<bool>("bPassing");
    QTest::newRow("alarm alone") << 2 << true << false;
    QTest::newRow("passing and alarm") << 3 << true << true;
    QTest::newRow("passing alone") << 1 << false << true;
}

void TestVehicle::seededRecordsAreFoundByTheirType()
{
    QFETCH(int, nFlags);
    QFETCH(bool, bAlarm);
    QFETCH(bool, bPassing);
    Fixture f;
    const std::list<CVehicleTaskInfo> tasks = f.tasks();
    // An hour the enabled tasks watch, after every record the site was seeded with, whatever
    // the day the site was made.
    N_TIME_T tFrom = 0;
    for (const CVehicleTaskInfo& t : tasks)
        tFrom = std::max(tFrom, t.startTime);
    tFrom += 60 * 86400;
    const N_TIME_T tTo = tFrom + 3600;
    const int nSeeded = 300;
    QVERIFY(SimControl::SeedVehicleRecords(nSeeded, tFrom, tTo, nFlags));
    int nAlarms = -1, nPassing = -1;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}, tFrom, tTo), 0, nPassing), 0);
    // A passing-only seed gives no alarm records and an alarm-only seed gives no passing ones,
    // while flags 3 puts every record in both counts.
    QCOMPARE(nPassing, bPassing ? nSeeded : 0);
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}, tFrom, tTo), 1, nAlarms), 0);
    QCOMPARE(nAlarms, bAlarm ? nSeeded : 0);
    if (!bAlarm)
        return;
    // each alarm on a watched plate, with its task's cause, alarmed after the snapshot
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, nAlarms, 1, lst), 0);
    QCOMPARE(static_cast<int>(lst.size()), nSeeded);
    std::set<std::string> plates;
    for (const CVehicleRecordLogInfo& r : lst) {
        QCOMPARE(r.recordFlags, nFlags);
        QVERIFY(r.auxTime > r.snapTime);
        plates.insert(r.plateNumber);
        // Each alarm must carry the plate of an enabled task (status 1) and that task's cause. The
        // alarms spread over two plates, as many as the enabled seeded tasks counted in
        // seededTasksAndRecords.
        auto task = std::find_if(tasks.begin(), tasks.end(), [&](const CVehicleTaskInfo& t) {
            return t.plateNumber == r.plateNumber && t.status == 1;
        });
        QVERIFY2(task != tasks.end(), r.plateNumber.c_str());
        QCOMPARE(r.cause, task->cause);
    }
    QCOMPARE(plates.size(), size_t(2));
}

void TestVehicle::recordsKeepWideIdsAndCarriedFields()
{
    Fixture f;
    // Row 1 carries flags 3 and cause 2, which the read-back checks. The query reads the first
    // alarm of the kT0 hour, which must be this id.
    CVehicleRecordLogInfo r = Record(kFixtureRecords[1], kWideChn);
    // The largest unsigned 32-bit speed, and fields the service only passes along, must come back
    // exactly as given.
    r.speed = 0xFFFFFFFFu;
    r.speedUnit = 1;
    r.plateType = 26;
    r.reserved1 = -3;
    r.reserved3 = "kept";
    const long long lId = SimControl::AddVehicleRecord(r);
    QVERIFY(lId > 0);
    int nTotal = 0;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), 1, nTotal), 0);
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 1, 1, lst), 0);
    QCOMPARE(lst.size(), size_t(1));
    const CVehicleRecordLogInfo& got = lst.front();
    QCOMPARE(got.recordId, lId);
    QCOMPARE(got.channelId, kWideChn);
    QCOMPARE(got.recordFlags, 3);
    QCOMPARE(got.snapTime, r.snapTime);
    QCOMPARE(got.auxTime, r.auxTime);
    QCOMPARE(got.channelName, r.channelName);
    QCOMPARE(got.plateNumber, r.plateNumber);
    QCOMPARE(got.cause, 2);
    QCOMPARE(got.speed, 0xFFFFFFFFu);
    QCOMPARE(got.speedUnit, 1);
    QCOMPARE(got.plateType, 26);
    QCOMPARE(got.reserved1, -3);
    QCOMPARE(got.reserved3, std::string("kept"));
    QCOMPARE(got.platePicName, r.platePicName);
    // Only platePicName was set, yet the read gives plate picture bytes that decode.
    QVERIFY(!QImage::fromData(got.platePic).isNull());
}

void TestVehicle::recordPictures()
{
    Fixture f;
    // The lane's camera recognises the plate with flags 3, so the record is in both sets. It is
    // read back as the first alarm that matches Lane 2 over all time.
    const long long lId =
        SimControl::RecognizeVehicle(VideoChannelNamed(QStringLiteral("North Gate, Lane 2")), 3, "京A12345");
    QVERIFY(lId > 0);
    int nTotal = 0;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({CAlarmQueryCondItem(0, 5, "Lane 2")}, 0, INT_MAX), 1, nTotal), 0);
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, 1, 1, lst), 0);
    QCOMPARE(lst.front().recordId, lId);
    CVehicleRecordLogInfo rec = lst.front();
    // the plate file's name holds the plate, in UTF-8
    QVERIFY(QString::fromUtf8(rec.platePicName.c_str()).contains(QStringLiteral("京A12345")));
    // The plate picture comes with the page and measures 140 by 44.
    QCOMPARE(QImage::fromData(rec.platePic).size(), QSize(140, 44));

    // the scene; a copy taken before keeps its own pictures
    const CVehicleRecordLogInfo before = rec;
    rec.platePic.clear();
    // With platePic emptied, the call fills in the 1280 by 720 scene and puts the same plate
    // picture back.
    QCOMPARE(f.svc()->VehicleGetRecordPicSingle(rec), 0);
    QCOMPARE(QImage::fromData(rec.snapPic).size(), QSize(1280, 720));
    QCOMPARE(rec.platePic, before.platePic);
    QVERIFY(before.snapPic.isEmpty());
    // a plate picture the record holds stays
    CVehicleRecordLogInfo held = before;
    held.platePic = QByteArray("the caller's own");
    QCOMPARE(f.svc()->VehicleGetRecordPicSingle(held), 0);
    QCOMPARE(held.platePic, QByteArray("the caller's own"));
    // a record not stored as described is not found, and keeps its pictures
    CVehicleRecordLogInfo other = before;
    // A record is looked up by what it holds: one second off its snapTime, it is not found, and
    // its scene stays empty.
    other.snapTime += 1;
    QVERIFY(f.svc()->VehicleGetRecordPicSingle(other) != 0);
    QVERIFY(other.snapPic.isEmpty());
    other = before;
    // the lane is its camera's second channel: the low half of its id alone names the first
    other.channelId = DevIdOfChn(other.channelId);
    QVERIFY(other.channelId != before.channelId);
    QVERIFY(f.svc()->VehicleGetRecordPicSingle(other) != 0);

    // the photo of the task watching the plate
    CVehicleRecordLogInfo con = before;
    // 京A12345 is watched by the seeded task that has a photo, so the task's picture decodes.
    QCOMPARE(f.svc()->VehicleGetConPicSingle(con), 0);
    QVERIFY(!QImage::fromData(con.conPic).isNull());
    // a watched plate whose task has no photo, and a plate nobody watches
    for (const char* pszPlate : {"沪B7K2Q9", "川Z00000"}) {
        CVehicleRecordLogInfo none = before;
        none.plateNumber = pszPlate;
        none.conPic = QByteArray("earlier");
        // Both calls fail and leave conPic as the caller had it.
        QVERIFY(f.svc()->VehicleGetConPicSingle(none) != 0);
        QCOMPARE(none.conPic, QByteArray("earlier"));
    }
}

// The body colour of the vehicle drawn within car, beside its left headlight's lower edge.
static QColor BodyColour(const QByteArray& jpeg, const QRectF& car)
{
    // Samples one pixel 3% in from the left of car and 60% of the way down. An image that does not
    // decode gives an invalid QColor, which the test checks for.
    const QImage image = QImage::fromData(jpeg);
    if (image.isNull())
        return QColor();
    return image.pixelColor(QPointF(car.left() + car.width() * 0.03, car.top() + car.height() * 0.6).toPoint());
}

// The sum of the absolute channel differences, from 0 for equal colours up to 765.
static int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// A simulated vehicle is the same vehicle wherever it is seen: its plate's colour and type, its
// type and colour follow its plate, and the photo of the task watching it shows the vehicle its
// snapshots show.
void TestVehicle::aVehicleLooksTheSameAtEverySighting()
{
    Fixture f;
    const std::string strPlate = "京A12345"; // watched by the seeded task with a photo
    // Three lanes, each with flags 1 and 3, give six new sightings.
    for (const char* pszLane : {"North Gate, Lane 1", "North Gate, Lane 2", "北门 North Gate Exit"}) {
        for (int nFlags : {1, 3})
            QVERIFY(SimControl::RecognizeVehicle(VideoChannelNamed(QString::fromUtf8(pszLane)), nFlags, strPlate) > 0);
    }
    // those sightings, the seeded alarms on the plate and the live ones alike
    std::list<CVehicleRecordLogInfo> seen;
    for (int nType : {0, 1}) {
        int nTotal = 0;
        QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({CAlarmQueryCondItem(15, 5, strPlate)}, 0, INT_MAX), nType,
                                                    nTotal),
                 0);
        std::list<CVehicleRecordLogInfo> lst;
        QCOMPARE(f.svc()->VehicleRecordGetElement(0, nTotal, nType, lst), 0);
        for (const CVehicleRecordLogInfo& r : lst) {
            // The plate item matches part of a plate, so only records with exactly this plate are
            // kept. Records with flags 3 are in both sets, so they appear twice in seen.
            if (r.plateNumber == strPlate)
                seen.push_back(r);
        }
    }
    QVERIFY2(seen.size() > 6, qPrintable(QString::number(seen.size())));
    auto looks = [](const CVehicleRecordLogInfo& r) {
        return QVector<int>{r.plateColor, r.plateType, r.vehicleType, r.vehicleColor};
    };
    // Plate colour, plate type, vehicle type and vehicle colour must be the same at every sighting
    // as at the first.
    for (const CVehicleRecordLogInfo& r : seen)
        QCOMPARE(looks(r), looks(seen.front()));

    // the task's photo and a snapshot show one vehicle
    CVehicleRecordLogInfo rec = seen.back();
    QCOMPARE(f.svc()->VehicleGetRecordPicSingle(rec), 0);
    QCOMPARE(f.svc()->VehicleGetConPicSingle(rec), 0);
    // The rectangles are where the vehicle is drawn in the 1280 by 720 scene and in the task
    // photo. The two sampled colours must lie within 60 of each other.
    const QColor snapped = BodyColour(rec.snapPic, QRectF(1280 * 0.30, 720 * 0.22, 1280 * 0.40, 720 * 0.62));
    const QColor photographed = BodyColour(rec.conPic, QRectF(150, 90, 340, 330));
    QVERIFY(snapped.isValid() && photographed.isValid());
    QVERIFY2(Distance(snapped, photographed) < 60,
             qPrintable(QStringLiteral("%1 against %2").arg(snapped.name(), photographed.name())));
}

void TestVehicle::platePicturesShowPlateAndColour_data()
{
    // Each row gives the body colour expected for a plate colour code; code 42 must draw the grey
    // used for a code with no colour.
    QTest::addColumn<int>("nPlateColor");
    QTest::addColumn<QColor>("body");
    QTest::newRow("blue") << 4 << QColor(24, 70, 190);
    QTest::newRow("yellow") << 5 << QColor(240, 200, 30);
    QTest::newRow("green") << 8 << QColor(40, 160, 70);
    QTest::newRow("white") << 1 << QColor(240, 240, 240);
    QTest::newRow("black") << 0 << QColor(20, 20, 24);
    QTest::newRow("a code of no colour") << 42 << QColor(96, 104, 96);
}

void TestVehicle::platePicturesShowPlateAndColour()
{
    QFETCH(int, nPlateColor);
    QFETCH(QColor, body);
    Fixture f;
    // Three records 10 seconds apart: the first and third have the same plate, and the second
    // differs only in its last digit.
    const char* const plates[] = {"京A12345", "京A12346", "京A12345"};
    for (int i = 0; i < 3; ++i) {
        CVehicleRecordLogInfo r = Record(kFixtureRecords[0], kWideChn);
        r.plateNumber = plates[i];
        r.plateColor = nPlateColor;
        r.snapTime = kT0 + 10 * i;
        QVERIFY(SimControl::AddVehicleRecord(r) > 0);
    }
    int nTotal = 0;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}), 0, nTotal), 0);
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, nTotal, 0, lst), 0);
    QCOMPARE(lst.size(), size_t(3));
    // newest first: the second "京A12345", "京A12346", the first "京A12345"
    const std::vector<CVehicleRecordLogInfo> got(lst.begin(), lst.end());
    // The same plate gives the same picture bytes.
    QCOMPARE(got[0].platePic, got[2].platePic);
    std::vector<QImage> images;
    for (const CVehicleRecordLogInfo& rec : got) {
        const QImage image = QImage::fromData(rec.platePic, "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(140, 44));
        // rounded corners see through; the body beside the text is the plate's colour
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(QColor(image.pixel(6, 22)), body);
        QCOMPARE(QColor(image.pixel(133, 22)), body);
        // the text: a good part of the middle band is ink, not body
        int nInk = 0;
        // The band covers 120 by 28, or 3360 pixels. More than 300 of them must differ in
        // lightness from the plate colour by over 60.
        for (int y = 8; y < 36; ++y) {
            for (int x = 10; x < 130; ++x) {
                const QColor c(image.pixel(x, y));
                nInk += qAbs(c.lightness() - body.lightness()) > 60 ? 1 : 0;
            }
        }
        QVERIFY2(nInk > 300, qPrintable(QString::number(nInk)));
        images.push_back(image);
    }
    // another last digit draws another plate, in the same place
    QVERIFY(images[0] != images[1]);
    int nDiffering = 0;
    for (int y = 0; y < 44; ++y) {
        for (int x = 0; x < 140; ++x)
            nDiffering += images[0].pixel(x, y) != images[1].pixel(x, y) ? 1 : 0;
    }
    // Of the 6160 pixels, fewer than 400 may differ between plates that differ in one digit, so
    // the rest of the plate is drawn in the same place.
    QVERIFY2(nDiffering < 400, qPrintable(QString::number(nDiffering)));
}

void TestVehicle::provinces()
{
    Fixture f;
    // The list starts with an entry of its own and the result is appended after it, so the 32
    // entries are that old one plus 31 provinces.
    std::list<std::string> lst = {"already there"};
    QCOMPARE(f.svc()->VehicleGetPlateProvince(lst), 0);
    QCOMPARE(lst.size(), size_t(32));
    lst.pop_front();
    std::set<std::string> unique;
    for (const std::string& s : lst) {
        // Each province is one character, although it takes several bytes in UTF-8.
        QCOMPARE(QString::fromUtf8(s.c_str()).size(), 1);
        unique.insert(s);
    }
    QCOMPARE(unique.size(), size_t(31));
    QCOMPARE(lst.front(), std::string("京"));
    QVERIFY(unique.count("粤") && unique.count("琼") && unique.count("藏"));
}

void TestVehicle::taskRulesGiveTheirCode_data()
{
    QTest::addColumn<CVehicleTaskInfo>("task");
    QTest::addColumn<int>("code");
    // with makes a task from NewTask and changes one field, so each row tests one rule.
    auto with = [](auto change) {
        CVehicleTaskInfo t = NewTask();
        change(t);
        return t;
    };
    QTest::newRow("valid") << NewTask() << 0;
    // Twenty Chinese characters take 60 bytes in UTF-8 and are accepted, while 21 ASCII characters
    // are refused, so the name limit counts characters.
    QTest::newRow("20 Chinese characters") << with([](CVehicleTaskInfo& t) {
        t.taskName = "";
        for (int i = 0; i < 20; ++i)
            t.taskName += "车";
    }) << 0;
    QTest::newRow("21 characters") << with([](CVehicleTaskInfo& t) { t.taskName = std::string(21, 'x'); }) << 2;
    QTest::newRow("no name") << with([](CVehicleTaskInfo& t) { t.taskName.clear(); }) << 2;
    QTest::newRow("start at end") << with([](CVehicleTaskInfo& t) { t.startTime = t.endTime; }) << 2;
    // The start is checked against a lower bound that lies between the hours of the "before 2001"
    // and "from 2001" rows, and the end against an upper bound. A start equal to the end is
    // refused.
    QTest::newRow("before 2001") << with([](CVehicleTaskInfo& t) { t.startTime = Utc(2000, 12, 31, 23); }) << 2;
    QTest::newRow("from 2001") << with([](CVehicleTaskInfo& t) { t.startTime = Utc(2001, 1, 1); }) << 0;
    QTest::newRow("after 2036") << with([](CVehicleTaskInfo& t) { t.endTime = Utc(2037, 1, 1); }) << 2;
    QTest::newRow("any other cause") << with([](CVehicleTaskInfo& t) { t.cause = 65535; }) << 0;
    QTest::newRow("cause 5") << with([](CVehicleTaskInfo& t) { t.cause = 5; }) << 2;
    QTest::newRow("cause -1") << with([](CVehicleTaskInfo& t) { t.cause = -1; }) << 2;
    // Two characters is the shortest plate accepted and eight the longest. A ninth character, a
    // missing or unlisted province, a digit in second place or a lower-case letter there is
    // refused.
    QTest::newRow("shortest plate") << with([](CVehicleTaskInfo& t) { t.plateNumber = "琼B"; }) << 0;
    QTest::newRow("longest plate") << with([](CVehicleTaskInfo& t) { t.plateNumber = "琼B123456"; }) << 0;
    QTest::newRow("plate too long") << with([](CVehicleTaskInfo& t) { t.plateNumber = "琼B1234567"; }) << 2;
    QTest::newRow("no province") << with([](CVehicleTaskInfo& t) { t.plateNumber = "AB12345"; }) << 2;
    QTest::newRow("unknown province") << with([](CVehicleTaskInfo& t) { t.plateNumber = "港A12345"; }) << 2;
    QTest::newRow("digit after province") << with([](CVehicleTaskInfo& t) { t.plateNumber = "京112345"; }) << 2;
    QTest::newRow("lower case") << with([](CVehicleTaskInfo& t) { t.plateNumber = "京a12345"; }) << 2;
    QTest::newRow("no photo") << with([](CVehicleTaskInfo& t) { t.photo.clear(); }) << 0;
    QTest::newRow("photo not a picture") << with([](CVehicleTaskInfo& t) { t.photo = QByteArray("GIF89a..."); }) << 2;
    // The limit is on the photo's bytes, padding included. Exactly 2097152 bytes is accepted,
    // while one byte more gives code 2097 rather than 2.
    QTest::newRow("photo of 2 MiB") << with([](CVehicleTaskInfo& t) {
        t.photo.append(QByteArray(2097152 - t.photo.size(), '\0'));
    }) << 0;
    QTest::newRow("photo beyond 2 MiB") << with([](CVehicleTaskInfo& t) {
        t.photo.append(QByteArray(2097153 - t.photo.size(), '\0'));
    }) << 2097;
}

void TestVehicle::taskRulesGiveTheirCode()
{
    QFETCH(CVehicleTaskInfo, task);
    QFETCH(int, code);
    Fixture f;
    // The task list grows by one only when the add succeeds.
    const size_t nBefore = f.tasks().size();
    CVehicleTaskInfo added = task;
    QCOMPARE(f.svc()->VehicleAddTaskInfo(added), code);
    QCOMPARE(f.tasks().size(), nBefore + (code == 0 ? 1 : 0));
    // a modification of a stored task follows the same rules and keeps the task on refusal
    CVehicleTaskInfo stored = NewTask();
    QCOMPARE(f.svc()->VehicleAddTaskInfo(stored), 0);
    CVehicleTaskInfo changed = task;
    changed.taskId = stored.taskId;
    QCOMPARE(f.svc()->VehicleModifyTaskInfo(changed), code);
    CVehicleTaskInfo now;
    QCOMPARE(f.svc()->VehicleGetTaskInfo(stored.taskId, now), 0);
    QVERIFY(SameTask(now, code == 0 ? changed : stored));
}

void TestVehicle::tasksChangeRaiseEventsAndSurviveRestart()
{
    Fixture f;
    // Events from the fixture's own setup are taken off first.
    f.events.take();
    CVehicleTaskInfo task = NewTask();
    task.taskId = 77; // ignored: the library gives the id
    QCOMPARE(f.svc()->VehicleAddTaskInfo(task), 0);
    QVERIFY(task.taskId > 0 && task.taskId != 77);
    // Exactly one task event must arrive, delivered on another thread, with the new id as its only
    // entry.
    std::vector<VehicleEvents::Event> events = f.events.take();
    QCOMPARE(events.size(), size_t(1));
    QCOMPARE(events[0].nType, int(EVENT_VEHICLE_TASK));
    QVERIFY(events[0].pThread != QThread::currentThread());
    QCOMPARE(events[0].entries, std::vector<long long>{task.taskId});

    task.status = 0;
    task.taskName = "Grey Hatchback (old)";
    task.photo = Jpeg(120);
    QCOMPARE(f.svc()->VehicleModifyTaskInfo(task), 0);
    events = f.events.take();
    QCOMPARE(events.size(), size_t(1));
    QCOMPARE(events[0].nType, int(EVENT_VEHICLE_TASK));

    CVehicleTaskInfo unknown = NewTask();
    unknown.taskId = 999999;
    // An unknown id gives SVC_ERR_NOT_FOUND. Neither it nor the refused add may raise an event.
    QCOMPARE(f.svc()->VehicleModifyTaskInfo(unknown), int(SVC_ERR_NOT_FOUND));
    CVehicleTaskInfo refused = NewTask();
    refused.taskName.clear();
    QVERIFY(f.svc()->VehicleAddTaskInfo(refused) != 0);
    QVERIFY(f.events.take().empty());

    // After a restart, the modified task, with status 0 and the new photo, reads back unchanged
    // and is last in the list.
    QVERIFY(f.site.restart() == 0 && f.site.login() == 0);
    CVehicleTaskInfo read;
    QCOMPARE(f.svc()->VehicleGetTaskInfo(task.taskId, read), 0);
    QVERIFY(SameTask(read, task));
    QCOMPARE(f.tasks().back().taskId, task.taskId);
    QCOMPARE(f.svc()->VehicleGetTaskInfo(999999, read), int(SVC_ERR_NOT_FOUND));
}

void TestVehicle::batchDeleteReportsEachEntry()
{
    Fixture f;
    std::vector<long long> ids;
    for (int i = 0; i < 3; ++i) {
        CVehicleTaskInfo t = NewTask();
        QCOMPARE(f.svc()->VehicleAddTaskInfo(t), 0);
        ids.push_back(t.taskId);
    }
    f.events.take();
    // Deleting ids[1] is made to fail with 5023 until the faults are cleared, and 424242 is an id
    // that no task has.
    SimControl::FailBatchIds("VehicleDeleteTaskInfoList", {ids[1]}, 5023);
    std::list<CBatchTaskResult> lst = {{ids[0], 0}, {ids[1], 0}, {ids[2], 0}, {424242, 0}};
    // The call itself succeeds and writes a code into each entry: 0 for a deleted task, the
    // injected code for ids[1], and SVC_ERR_NOT_FOUND for the unknown id. A single event names
    // only the two deleted tasks.
    QCOMPARE(f.svc()->VehicleDeleteTaskInfoList(lst), 0);
    std::vector<int> codes;
    for (const CBatchTaskResult& r : lst)
        codes.push_back(r.m_nErrCode);
    QCOMPARE(codes, (std::vector<int>{0, 5023, 0, int(SVC_ERR_NOT_FOUND)}));
    const std::vector<VehicleEvents::Event> events = f.events.take();
    QCOMPARE(events.size(), size_t(1));
    QCOMPARE(events[0].entries, (std::vector<long long>{ids[0], ids[2]}));
    CVehicleTaskInfo t;
    QCOMPARE(f.svc()->VehicleGetTaskInfo(ids[1], t), 0);
    QCOMPARE(f.svc()->VehicleGetTaskInfo(ids[0], t), int(SVC_ERR_NOT_FOUND));
    // the refusal lasts until the faults are cleared
    std::list<CBatchTaskResult> again = {{ids[1], 0}};
    QCOMPARE(f.svc()->VehicleDeleteTaskInfoList(again), 0);
    QCOMPARE(again.front().m_nErrCode, 5023);
    SimControl::ClearFaults();
    QCOMPARE(f.svc()->VehicleDeleteTaskInfoList(again), 0);
    QCOMPARE(again.front().m_nErrCode, 0);
    // a failed call leaves the entries as they were
    SimControl::FailNext("VehicleDeleteTaskInfoList", 1, 5023);
    std::list<CBatchTaskResult> untouched = {{ids[2], 9}};
    QCOMPARE(f.svc()->VehicleDeleteTaskInfoList(untouched), 5023);
    QCOMPARE(untouched.front().m_nErrCode, 9);
}

void TestVehicle::seededTasksAndRecords()
{
    Fixture f;
    const std::list<CVehicleTaskInfo> tasks = f.tasks();
    // There are three seeded tasks: one with a photo, and one whose status is not 1.
    QCOMPARE(tasks.size(), size_t(3));
    int nWithPhoto = 0, nDisabled = 0;
    for (const CVehicleTaskInfo& t : tasks) {
        nWithPhoto += t.photo.isEmpty() ? 0 : 1;
        nDisabled += t.status == 1 ? 0 : 1;
    }
    QCOMPARE(nWithPhoto, 1);
    QCOMPARE(nDisabled, 1);
    // every plate channel has records of its own, about 200 a day over 30 days
    for (const char* pszCamera :
         {"车牌 Plate Gate", "North Gate, Lane 1", "North Gate, Lane 2", "北门 North Gate Exit"}) {
        int nTotal = 0;
        QCOMPARE(
            f.svc()->VehicleRecordQueryElement(Cond({CAlarmQueryCondItem(0, 5, pszCamera)}, 0, INT_MAX), 0, nTotal), 0);
        // About 200 records a day over 30 days, so each plate camera's count must lie between 4500
        // and 7500.
        QVERIFY2(nTotal > 30 * 150 && nTotal < 30 * 250, qPrintable(QString::number(nTotal)));
    }
    // the plate alarms: the enabled tasks' plates and causes, alarmed after the snapshot
    int nTotal = 0;
    QCOMPARE(f.svc()->VehicleRecordQueryElement(Cond({}, 0, INT_MAX), 1, nTotal), 0);
    QVERIFY(nTotal > 0);
    std::list<CVehicleRecordLogInfo> lst;
    QCOMPARE(f.svc()->VehicleRecordGetElement(0, nTotal, 1, lst), 0);
    std::set<std::string> plates;
    for (const CVehicleRecordLogInfo& r : lst) {
        // Each seeded alarm has flags 3 and an auxTime that differs from its snapTime. Its plate
        // belongs to an enabled task, whose cause it carries, and the alarms span the two plates
        // of the two enabled tasks.
        QCOMPARE(r.recordFlags, 3);
        QVERIFY(r.auxTime != r.snapTime);
        plates.insert(r.plateNumber);
        auto task = std::find_if(tasks.begin(), tasks.end(),
                                 [&](const CVehicleTaskInfo& t) { return t.plateNumber == r.plateNumber; });
        QVERIFY(task != tasks.end());
        QCOMPARE(task->status, 1);
        QCOMPARE(r.cause, task->cause);
    }
    QCOMPARE(plates.size(), size_t(2));
}

void TestVehicle::liveVehiclesOfSubscribedChannelsOnly()
{
    // 1 turns the live thread on for this test only. It is set back to 0 after the block, once the
    // Fixture is gone.
    qputenv("TORVEL_PLATE_INTERVAL", "1");
    {
        Fixture f;
        const CHN_ID lLane = VideoChannelNamed(QStringLiteral("North Gate, Lane 2"));
        const CHN_ID lExit = VideoChannelNamed(QStringLiteral("北门 North Gate Exit"));
        QVERIFY(lLane != 0 && lExit != 0);
        // a face subscription of the other lane brings no vehicles
        f.svc()->SmartSubscribe(SMART_SUBSCRIBE_FACE, lExit, 0x7001);
        // The test expects a nonzero result from subscribing the lane for vehicles, and from
        // unsubscribing that handle below.
        QVERIFY(f.svc()->SmartSubscribe(SMART_SUBSCRIBE_VEHICLE, lLane, 0x7002) != 0);
        std::vector<VehicleEvents::Event> seen;
        // QTRY evaluates the lambda again and again, for up to 15 s; each try adds the newly taken
        // events to seen, until two have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const VehicleEvents::Event& e : f.events.take())
                    seen.push_back(e);
                return seen.size() >= 2;
            }(),
            15000);
        QVERIFY(f.svc()->SmartUnsubscribe(SMART_SUBSCRIBE_VEHICLE, 0x7002) != 0);
        f.svc()->SmartUnsubscribe(SMART_SUBSCRIBE_FACE, 0x7001);
        // a vehicle recognised now at the unsubscribed channel is stored without an event
        f.events.take();
        // Any event from this recognition would name the exit and fail the channel checks below.
        const long long lQuiet = SimControl::RecognizeVehicle(lExit, 1, "川A00001");
        QVERIFY(lQuiet > 0);
        for (const VehicleEvents::Event& e : f.events.take())
            seen.push_back(e);
        for (const VehicleEvents::Event& e : seen) {
            // Every event must be a record event from another thread, about the lane, with lParam1
            // also the lane. It must carry a passing record (flags 1 or 3) whose plate picture
            // decodes.
            QCOMPARE(e.nType, int(EVENT_VEHICLE_RECORD));
            QVERIFY(e.pThread != QThread::currentThread());
            QVERIFY(e.record);
            QCOMPARE(e.record->channelId, lLane);
            QCOMPARE(e.lParam1, lLane);
            QVERIFY(e.record->recordFlags == 1 || e.record->recordFlags == 3);
            QVERIFY(!QImage::fromData(e.record->platePic).isNull());
            // the event's record is stored: a count finds it
            int nTotal = 0;
            // Both bounds equal the snapTime and the plate must match, so the type 0 set is
            // narrow, and the event's record id must be in it.
            const CAlarmQueryCond cond =
                Cond({CAlarmQueryCondItem(15, 5, e.record->plateNumber)}, e.record->snapTime, e.record->snapTime);
            QCOMPARE(f.svc()->VehicleRecordQueryElement(cond, 0, nTotal), 0);
            std::list<CVehicleRecordLogInfo> lst;
            QCOMPARE(f.svc()->VehicleRecordGetElement(0, nTotal, 0, lst), 0);
            QVERIFY(std::any_of(lst.begin(), lst.end(),
                                [&](const CVehicleRecordLogInfo& r) { return r.recordId == e.record->recordId; }));
        }
    }
    qputenv("TORVEL_PLATE_INTERVAL", "0");
}

TORVEL_TEST_MAIN(TestVehicle)
#include "tst_vehicle.moc"

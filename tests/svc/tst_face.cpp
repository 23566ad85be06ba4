// Face recognition in the service: what each change of libraries, members, attributes and tasks
// answers and raises, the record searches and fetches against direct counts, the subscriptions
// of live windows, the captures that store records and alarm where a task matches, and readers
// on worker threads while members are imported.

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QBuffer>
#include <QImage>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::LoggedInSite;
using testsupport::VideoChannelNamed;

// Named, not anonymous: the test's lambdas capture these types.
namespace facecases {

// Copies each field it needs out of the event while the bean is still valid, and holds the
// shared_ptr payloads so snapshots and alarms outlive the delivery. The mutex is taken only for
// the push, since Update runs on a delivery thread.
class FaceEvents : public IObserver<CEventBean>
{
public:
    struct Event
    {
        int nType = 0;
        long long lParam1 = 0;
        long long lParam2 = 0;
        // Holds the m_lObjectId of every entry in the event, in the event's own order.
        // changesRaiseTheirEvent compares these with the changed library's id.
        std::vector<long long> entries;
        QThread* pThread = nullptr;
        std::shared_ptr<const CFaceSnapLogInfo> snap;
        std::shared_ptr<const CFaceAlarmLogInfo> alarm;
    };
    void Update(CEventBean& e) override
    {
        Event ev;
        ev.nType = e.m_nEventType;
        ev.lParam1 = e.m_lParam1;
        ev.lParam2 = e.m_lParam2;
        for (const CEventEntry& entry : e.m_listEntry)
            ev.entries.push_back(entry.m_lObjectId);
        ev.pThread = QThread::currentThread();
        ev.snap = e.m_pFaceSnap;
        ev.alarm = e.m_pFaceAlarm;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(ev);
    }
    // Waits for pending deliveries, then swaps the list out under the lock. Each call therefore
    // returns only what arrived since the previous take, which is why tests call it once first to
    // throw away events from setup. The bool from WaitEventsDelivered is ignored here.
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

// Same drain-by-swap pattern as FaceEvents, but it keeps whole CAlarmBean copies from the alarm
// stream.
class AlarmCatcher : public IObserver<CAlarmBean>
{
public:
    void Update(CAlarmBean& a) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alarms.push_back(a);
    }
    std::vector<CAlarmBean> take()
    {
        SimControl::WaitEventsDelivered();
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<CAlarmBean> alarms;
        alarms.swap(m_alarms);
        return alarms;
    }

private:
    std::mutex m_mutex;
    std::vector<CAlarmBean> m_alarms;
};

// Encodes a solid square of the given side and colour as JPG in memory. The byte size depends on
// the encoder, which is why newMember pads to reach an exact photo size.
QByteArray Jpeg(int nSide, const QColor& color)
{
    QImage image(nSide, nSide, QImage::Format_RGB32);
    image.fill(color);
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "JPG");
    return ba;
}

// A site with the demo's face data, observed on the face groups and the alarm stream.
struct Fixture
{
    // Members are built before this body runs, so site has already logged in when the observers
    // attach. The three groups and the alarm stream are all watched from the start.
    Fixture()
    {
        svc()->AttachServiceEvent(&events, EVENT_GROUP_FACE_LIB);
        svc()->AttachServiceEvent(&events, EVENT_GROUP_FACE_TASK);
        svc()->AttachServiceEvent(&events, EVENT_GROUP_FACE_LIVE);
        svc()->AlarmAttachEvent(&alarms);
    }
    // Runs before the members are destroyed, so detaching happens while site is still alive, in
    // the reverse order of attaching. SetNow(0) resets the simulated clock that
    // capturesAlarmByTheRule sets, so no other test inherits it.
    ~Fixture()
    {
        svc()->AlarmDetachEvent(&alarms);
        svc()->DetachServiceEvent(&events, EVENT_GROUP_FACE_LIVE);
        svc()->DetachServiceEvent(&events, EVENT_GROUP_FACE_TASK);
        svc()->DetachServiceEvent(&events, EVENT_GROUP_FACE_LIB);
        SimControl::SetNow(0);
    }
    CServiceManager* svc() const { return CServiceManager::GetInstance(); }
    // Searches the libraries of one type by exact name and returns the first match's id. It
    // returns 0 when none matches, which injectedFaults uses to show that a refused add left no
    // library behind.
    long long lib(int nType, const std::string& strName) const
    {
        std::list<CFaceLibInfo> lst;
        svc()->FaceGetLib(nType, lst);
        for (const CFaceLibInfo& l : lst) {
            if (l.m_strName == strName)
                return l.m_lLibId;
        }
        return 0;
    }
    long long watchList() const { return lib(FACE_LIB_BLACK, "Watch List"); }
    long long staff() const { return lib(FACE_LIB_WHITE, "Staff"); }
    long long emptyBlack() const { return lib(FACE_LIB_BLACK, "Banned Visitors"); }
    // Takes the first task listed for FACE_LIB_BLACK, or a default-constructed task when there is
    // none. Tests that use it assume the seeded data provides at least one.
    CFaceTaskInfo gateTask() const
    {
        std::list<CFaceTaskInfo> lst;
        svc()->FaceGetTaskList(FACE_LIB_BLACK, lst);
        return lst.empty() ? CFaceTaskInfo() : lst.front();
    }
    // A non-zero nPhotoBytes pads the JPG with zero bytes to exactly that total. For 524288 with a
    // JPG of s bytes, 524288 − s zeros are appended. The value must be at least the JPG's own
    // size.
    CFaceInfo newMember(const std::string& strIdNo, int nPhotoBytes = 0) const
    {
        CFaceInfo m;
        m.m_strName = "Test Person";
        m.m_strIdNo = strIdNo;
        m.m_strPhotoName = "p.jpg";
        m.m_baPhoto = Jpeg(64, Qt::darkCyan);
        if (nPhotoBytes > 0)
            m.m_baPhoto.append(QByteArray(nPhotoBytes - m.m_baPhoto.size(), '\0'));
        // Three custom values are set, so editKeepsPhotoAndOtherValues can show that values
        // missing from an edit are kept.
        m.m_mapCustom = {{1, "one"}, {2, "two"}, {3, "three"}};
        return m;
    }
    // Fetches the whole library in one page of 100000 and scans it for the id. When the id is
    // absent it returns a default CFaceInfo, whose m_lId injectedFaults expects to be -1.
    CFaceInfo member(long long lLib, long long lId) const
    {
        CFaceMemberQueryCond cond;
        cond.m_nPageSize = 100000;
        int nTotal = 0;
        std::list<CFaceInfo> lst;
        svc()->FaceQueryLib(lLib, cond, nTotal, lst);
        for (const CFaceInfo& m : lst) {
            if (m.m_lId == lId)
                return m;
        }
        return CFaceInfo();
    }

    // Declared first, so the site is constructed before the observers and destroyed after them.
    LoggedInSite site;
    FaceEvents events;
    AlarmCatcher alarms;
};

// Repeats pszOne n times. With a multi-byte character such as the one in rulesGiveTheirCode_data,
// 20 repetitions give 20 characters but many more bytes, which lets the test show that the name
// limit counts characters.
std::string Chars(int n, const char* pszOne = "a")
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += pszOne;
    return s;
}

CAlarmQueryCondItem Item(int nKey, int nOp, const std::string& strValue)
{
    return CAlarmQueryCondItem(nKey, nOp, strValue);
}

// A page of 32 from the start. The same Item(1, 7, "") is appended to every condition built here,
// so even Cond({}) sends one item.
CAlarmQueryCond Cond(std::initializer_list<CAlarmQueryCondItem> items)
{
    CAlarmQueryCond cond;
    cond.pageSize = 32;
    cond.pageStart = 0;
    cond.items = items;
    cond.items.push_back(Item(1, 7, ""));
    return cond;
}

// Every record of a type, newest first, as a page fetch gives them.
std::vector<CFaceAlarmLogInfo> All(int nType)
{
    // Runs an unfiltered search for nType, then fetches all nTotal records from 0 and returns an
    // empty vector if the search fails. Each call replaces the kept result set for that type, so
    // callers must run their own search after it when they fetch filtered pages.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    int nTotal = 0;
    if (pSvc->FaceAlarmQueryElement(Cond({}), nType, nTotal) != 0)
        return {};
    std::list<CFaceAlarmLogInfo> lst;
    pSvc->FaceAlarmGetElement(0, nTotal, nType, lst);
    return std::vector<CFaceAlarmLogInfo>(lst.begin(), lst.end());
}

bool Contains(const std::string& strIn, const std::string& strPart)
{
    // Converts through QString so the comparison ignores case and works on characters rather than
    // bytes, which matters for names like "人脸 Face Gate".
    return QString::fromStdString(strIn).contains(QString::fromStdString(strPart), Qt::CaseInsensitive);
}

} // namespace facecases

using namespace facecases;

// Registers these types so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(std::function<int(Fixture&)>)
Q_DECLARE_METATYPE(std::function<bool(const CFaceAlarmLogInfo&)>)
Q_DECLARE_METATYPE(CAlarmQueryCond)
Q_DECLARE_METATYPE(CAlarmQueryCondItem)

class TestFace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // the capture thread stays off: every capture here is raised by the test
        qputenv("TORVEL_FACE_INTERVAL", "0");
    }

    void changesRaiseTheirEvent_data();
    void changesRaiseTheirEvent();
    void rulesGiveTheirCode_data();
    void rulesGiveTheirCode();
    void emptyLibraryAndUndecodablePhoto();
    void editKeepsPhotoAndOtherValues();
    void initKeepsRenamedAttributes();
    void queryItemsMatchDirectCount_data();
    void queryItemsMatchDirectCount();
    void unknownItemsAreRefused_data();
    void unknownItemsAreRefused();
    void resultSetsPerTypeAndPaging();
    void subscriptionsReportChanges();
    void snapshotCarriesDecodablePictures();
    void capturesAlarmByTheRule_data();
    void capturesAlarmByTheRule();
    void workersReadDuringImports();
    void injectedFaults();
};

// The change callable returns the id of the object it changed, or -1 on failure. libraryEntry
// marks rows where that id is expected in the event's entries instead of in lParam1.
void TestFace::changesRaiseTheirEvent_data()
{
    QTest::addColumn<std::function<int(Fixture&)>>("change");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("kind"); // expected second parameter, -1 unchecked
    QTest::addColumn<bool>("libraryEntry");

    // The kind column gives 0 for an added library, 2 for a rename and 1 for a delete, and each is
    // checked against the event's lParam2.
    QTest::newRow("add library") << std::function<int(Fixture&)>([](Fixture& f) {
        CFaceLibInfo lib;
        lib.m_nLibType = FACE_LIB_WHITE;
        lib.m_strName = "Visitors";
        return f.svc()->FaceAddLib(lib) == 0 ? static_cast<int>(lib.m_lLibId) : -1;
    }) << 79 << 0 << false;
    QTest::newRow("rename library") << std::function<int(Fixture&)>([](Fixture& f) {
        CFaceLibInfo lib;
        f.svc()->FaceGetLibInfo(f.staff(), lib);
        lib.m_strName = "Staff 2";
        return f.svc()->FaceEditLib(lib) == 0 ? static_cast<int>(lib.m_lLibId) : -1;
    }) << 79 << 2 << false;
    QTest::newRow("delete library") << std::function<int(Fixture&)>([](Fixture& f) {
        const long long lLib = f.emptyBlack();
        return f.svc()->FaceDeleteLib(lLib) == 0 ? static_cast<int>(lLib) : -1;
    }) << 79 << 1 << false;
    // Event 80 carries no checked object id, so this row returns 0 and the test skips the lParam1
    // check for it.
    QTest::newRow("edit attribute") << std::function<int(Fixture&)>([](Fixture& f) {
        CCustomProperty prop;
        f.svc()->FaceGetPropertyInfo(3, prop);
        prop.m_strName = "Vehicle";
        prop.m_bEnable = 0;
        return f.svc()->FaceEditProperty(prop) == 0 ? 0 : -1;
    }) << 80 << -1 << false;
    QTest::newRow("import member") << std::function<int(Fixture&)>([](Fixture& f) {
        CFaceInfo m = f.newMember("X-1");
        return f.svc()->FaceImport(f.staff(), m) == 0 ? static_cast<int>(f.staff()) : -1;
    }) << 81 << 1 << true;
    QTest::newRow("edit member") << std::function<int(Fixture&)>([](Fixture& f) {
        int nTotal = 0;
        std::list<CFaceInfo> lst;
        f.svc()->FaceQueryLib(f.staff(), CFaceMemberQueryCond(), nTotal, lst);
        CFaceInfo m = lst.front();
        m.m_strCity = "Lyon";
        return f.svc()->FaceEditInfo(f.staff(), m) == 0 ? static_cast<int>(f.staff()) : -1;
    }) << 81 << 1 << true;
    QTest::newRow("delete members") << std::function<int(Fixture&)>([](Fixture& f) {
        int nTotal = 0;
        std::list<CFaceInfo> lst;
        f.svc()->FaceQueryLib(f.staff(), CFaceMemberQueryCond(), nTotal, lst);
        std::list<CBatchTaskResult> batch = {CBatchTaskResult(lst.front().m_lId, 0)};
        return f.svc()->FaceDelete(f.staff(), batch) == 0 && batch.front().m_nErrCode == 0
                   ? static_cast<int>(f.staff())
                   : -1;
    }) << 81 << 1 << true;
    QTest::newRow("add task") << std::function<int(Fixture&)>([](Fixture& f) {
        CFaceTaskInfo t;
        t.m_lLibId = f.staff();
        t.m_strName = "Door staff";
        t.m_nThreshold = 70;
        t.m_listChnId = {VideoChannelNamed(QStringLiteral("Aisle 1"))};
        t.m_tBegin = 1000;
        t.m_tEnd = 2000;
        return f.svc()->FaceAddTaskInfo(t) == 0 ? static_cast<int>(t.m_lTaskId) : -1;
    }) << 82 << -1 << false;
    QTest::newRow("modify task") << std::function<int(Fixture&)>([](Fixture& f) {
        CFaceTaskInfo t = f.gateTask();
        t.m_nStatus = 0;
        return f.svc()->FaceModifyTaskInfo(t) == 0 ? static_cast<int>(t.m_lTaskId) : -1;
    }) << 82 << -1 << false;
    QTest::newRow("delete task") << std::function<int(Fixture&)>([](Fixture& f) {
        const long long lTask = f.gateTask().m_lTaskId;
        std::list<CBatchTaskResult> batch = {CBatchTaskResult(lTask, 0)};
        return f.svc()->FaceDeleteTaskInfoList(batch) == 0 && batch.front().m_nErrCode == 0 ? static_cast<int>(lTask)
                                                                                            : -1;
    }) << 82 << -1 << false;
}

// Drains setup events, applies one change, then requires exactly one event of the given type,
// delivered off the test thread.
void TestFace::changesRaiseTheirEvent()
{
    QFETCH(std::function<int(Fixture&)>, change);
    QFETCH(int, event);
    QFETCH(int, kind);
    QFETCH(bool, libraryEntry);
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    // Discards events left over from the fixture's own setup, so only those caused by change() are
    // counted.
    f.events.take();
    const int nObject = change(f);
    QVERIFY(nObject >= 0);
    const std::vector<FaceEvents::Event> events = f.events.take();
    QCOMPARE(static_cast<int>(events.size()), 1);
    const FaceEvents::Event& e = events.front();
    QCOMPARE(e.nType, event);
    QVERIFY(e.pThread != QThread::currentThread());
    if (kind >= 0)
        QCOMPARE(e.lParam2, static_cast<long long>(kind));
    // Member changes are reported as a single entry naming the library. Library and task changes
    // carry the object id in lParam1 instead.
    if (libraryEntry)
        QCOMPARE(e.entries, std::vector<long long>{nObject});
    else if (event != 80)
        QCOMPARE(e.lParam1, static_cast<long long>(nObject));
}

void TestFace::rulesGiveTheirCode_data()
{
    QTest::addColumn<std::function<int(Fixture&)>>("call");
    QTest::addColumn<int>("code");

    auto addLib = [](const std::string& strName) {
        return std::function<int(Fixture&)>([strName](Fixture& f) {
            CFaceLibInfo lib;
            lib.m_strName = strName;
            return f.svc()->FaceAddLib(lib);
        });
    };
    // 20 multi-byte characters are accepted while 21 ASCII characters are refused, so the limit is
    // checked on characters, not bytes.
    QTest::newRow("library name of 20 Chinese characters") << addLib(Chars(20, "库")) << 0;
    QTest::newRow("library name of 21 characters") << addLib(Chars(21)) << 2;
    QTest::newRow("empty library name") << addLib("") << 2;
    QTest::newRow("library name in use") << addLib("Staff") << 7;
    QTest::newRow("no more libraries") << std::function<int(Fixture&)>([](Fixture& f) {
        std::list<CFaceLibInfo> black, white;
        f.svc()->FaceGetLib(0, black);
        f.svc()->FaceGetLib(1, white);
        // Fills the combined count of black and white libraries up to 32, so the next add is one
        // past the limit. With 3 existing libraries, 29 are seeded and the 33rd add must return
        // 2100.
        SimControl::SeedFaceLibraries(FACE_LIB_BLACK, 32 - static_cast<int>(black.size() + white.size()), 0);
        CFaceLibInfo lib;
        lib.m_strName = "One too many";
        return f.svc()->FaceAddLib(lib);
    }) << 2100;

    // Imports into the watch list. "ID100001" is expected to be in use already in the seeded data.
    auto import = [](const std::string& strIdNo, int nPhotoBytes) {
        return std::function<int(Fixture&)>([strIdNo, nPhotoBytes](Fixture& f) {
            CFaceInfo m = f.newMember(strIdNo, nPhotoBytes);
            return f.svc()->FaceImport(f.watchList(), m);
        });
    };
    QTest::newRow("empty ID number") << import("", 0) << 2103;
    QTest::newRow("ID number in use") << import("ID100001", 0) << 2104;
    // 524288 bytes is accepted and 524289 is refused, so the limit includes exactly 524288.
    QTest::newRow("photo of 524,288 bytes") << import("P-1", 524288) << 0;
    QTest::newRow("photo of 524,289 bytes") << import("P-2", 524289) << 2097;
    QTest::newRow("library used by a task") << std::function<int(Fixture&)>([](Fixture& f) {
        // The seeded gate task uses the watch list, so deleting that library is refused.
        return f.svc()->FaceDeleteLib(f.watchList());
    }) << 2106;

    // Builds a valid task on Staff, lets edit break one field, then adds it. The "valid task" row
    // with an empty edit shows the base alone succeeds.
    auto task = [](std::function<void(Fixture&, CFaceTaskInfo&)> edit) {
        return std::function<int(Fixture&)>([edit](Fixture& f) {
            CFaceTaskInfo t;
            t.m_lLibId = f.staff();
            t.m_strName = "Hall";
            t.m_nThreshold = 60;
            t.m_listChnId = {VideoChannelNamed(QStringLiteral("Aisle 2"))};
            t.m_tBegin = 100;
            t.m_tEnd = 200;
            edit(f, t);
            return f.svc()->FaceAddTaskInfo(t);
        });
    };
    QTest::newRow("valid task") << task([](Fixture&, CFaceTaskInfo&) {}) << 0;
    QTest::newRow("camera in another task") << task([](Fixture& f, CFaceTaskInfo& t) {
        // Appends the gate task's camera, so the new task shares a channel with an existing one.
        t.m_listChnId.push_back(f.gateTask().m_listChnId.front());
    }) << 2107;
    QTest::newRow("start equals end") << task([](Fixture&, CFaceTaskInfo& t) { t.m_tEnd = t.m_tBegin; }) << 2;
    QTest::newRow("threshold 0") << task([](Fixture&, CFaceTaskInfo& t) { t.m_nThreshold = 0; }) << 2;
    QTest::newRow("threshold 101") << task([](Fixture&, CFaceTaskInfo& t) { t.m_nThreshold = 101; }) << 2;
    QTest::newRow("task name of 21 characters")
        << task([](Fixture&, CFaceTaskInfo& t) { t.m_strName = Chars(21); }) << 2;
    QTest::newRow("attribute name of 21 characters") << std::function<int(Fixture&)>([](Fixture& f) {
        CCustomProperty prop;
        f.svc()->FaceGetPropertyInfo(1, prop);
        prop.m_strName = Chars(21);
        return f.svc()->FaceEditProperty(prop);
    }) << 2;
}

void TestFace::rulesGiveTheirCode()
{
    QFETCH(std::function<int(Fixture&)>, call);
    QFETCH(int, code);
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    f.events.take();
    // A non-zero code means the change was refused. The check below requires that a refused change
    // announces nothing.
    QCOMPARE(call(f), code);
    // a refused change raises nothing
    if (code != 0)
        QVERIFY(f.events.take().empty());
}

void TestFace::emptyLibraryAndUndecodablePhoto()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    // Starts at 7 so the check shows nTotal is overwritten with 0, even for the library id -1 that
    // matches nothing.
    int nTotal = 7;
    std::list<CFaceInfo> lst;
    QCOMPARE(f.svc()->FaceQueryLib(-1, CFaceMemberQueryCond(), nTotal, lst), 0);
    QCOMPARE(nTotal, 0);
    QVERIFY(lst.empty());

    CFaceMemberQueryCond page;
    page.m_nPageSize = 16;
    // The watch list holds 40 seeded members, so starting at 32 with a page of 16 leaves 40 − 32 =
    // 8 on the page.
    page.m_nStart = 32;
    QCOMPARE(f.svc()->FaceQueryLib(f.watchList(), page, nTotal, lst), 0);
    QCOMPARE(nTotal, 40);
    QCOMPARE(static_cast<int>(lst.size()), 8);
    QVERIFY(!QImage::fromData(lst.front().m_baPhoto).isNull());

    CFaceInfo m = f.newMember("U-1");
    // A valid JPG is accepted, while non-image bytes and an empty photo each give a non-zero
    // result.
    QCOMPARE(f.svc()->FaceProcessPic(m), 0);
    m.m_baPhoto = QByteArray("not a picture at all");
    QVERIFY(f.svc()->FaceProcessPic(m) != 0);
    m.m_baPhoto.clear();
    QVERIFY(f.svc()->FaceProcessPic(m) != 0);
}

void TestFace::editKeepsPhotoAndOtherValues()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    CFaceInfo m = f.newMember("E-1");
    QCOMPARE(f.svc()->FaceImport(f.staff(), m), 0);
    const QByteArray baPhoto = m.m_baPhoto;
    // the member dialog sends neither photo nor the values it does not show
    CFaceInfo edit = f.member(f.staff(), m.m_lId);
    edit.m_baPhoto.clear();
    edit.m_strPhotoName.clear();
    edit.m_strName = "Renamed Person";
    edit.m_mapCustom = {{2, "second"}};
    QCOMPARE(f.svc()->FaceEditInfo(f.staff(), edit), 0);

    // Restarting and logging in again shows that the merged values below were stored, not just
    // cached.
    QVERIFY(f.site.restart() == 0 && f.site.login() == 0);
    const CFaceInfo stored = f.member(f.staff(), m.m_lId);
    QCOMPARE(stored.m_strName, std::string("Renamed Person"));
    QCOMPARE(stored.m_baPhoto, baPhoto);
    QCOMPARE(stored.m_strPhotoName, std::string("p.jpg"));
    // Custom values merge by key: key 2 is replaced and keys 1 and 3 keep their imported values.
    const std::map<long long, std::string> expected = {{1, "one"}, {2, "second"}, {3, "three"}};
    QCOMPARE(stored.m_mapCustom, expected);

    // a new photo replaces the stored one
    edit.m_baPhoto = Jpeg(80, Qt::red);
    edit.m_strPhotoName = "new.jpg";
    QCOMPARE(f.svc()->FaceEditInfo(f.staff(), edit), 0);
    QCOMPARE(f.member(f.staff(), m.m_lId).m_baPhoto, edit.m_baPhoto);
}

void TestFace::initKeepsRenamedAttributes()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    CCustomProperty prop;
    QCOMPARE(f.svc()->FaceGetPropertyInfo(2, prop), 0);
    prop.m_strName = "Department";
    prop.m_bEnable = 0;
    QCOMPARE(f.svc()->FaceEditProperty(prop), 0);

    // every page initialisation seeds the five defaults
    std::list<CCustomProperty> defaults;
    // The five defaults use ids 1 to 5 and names "Attribute1" to "Attribute5".
    for (int i = 1; i <= 5; ++i) {
        CCustomProperty d;
        d.m_lId = i;
        d.m_strName = "Attribute" + std::to_string(i);
        defaults.push_back(d);
    }
    QVERIFY(f.site.restart() == 0 && f.site.login() == 0);
    // Called twice after a restart, as repeated page setup would. The checks below require that
    // this neither duplicates entries nor overwrites the edited attribute 2.
    f.svc()->InitCustomProperty(defaults);
    f.svc()->InitCustomProperty(defaults);
    std::list<CCustomProperty> lst;
    f.svc()->GetAllCustomProperty(lst);
    QCOMPARE(static_cast<int>(lst.size()), 5);
    // The second element is expected to be id 2, so the list comes back in id order.
    auto it = std::next(lst.begin());
    QCOMPARE(it->m_lId, 2LL);
    QCOMPARE(it->m_strName, std::string("Department"));
    QCOMPARE(it->m_bEnable, 0);
    QCOMPARE(lst.front().m_strName, std::string("Attribute1"));
}

void TestFace::queryItemsMatchDirectCount_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<CAlarmQueryCond>("cond");
    QTest::addColumn<std::function<bool(const CFaceAlarmLogInfo&)>>("match");

    // The seeded week: its middle day, as the query pages give it.
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    // A one-day window, four to three days before now. If now were 1000000, the window would be
    // 654400 to 740800, inclusive at both ends as inDay checks.
    const N_TIME_T tFrom = tNow - 4 * 86400;
    const N_TIME_T tTo = tNow - 3 * 86400;
    using Match = std::function<bool(const CFaceAlarmLogInfo&)>;
    const std::string strFrom = std::to_string(tFrom);
    const std::string strTo = std::to_string(tTo);
    auto inDay = [tFrom, tTo](const CFaceAlarmLogInfo& r) { return r.m_tTime >= tFrom && r.m_tTime <= tTo; };

    QTest::newRow("pass-through, one day") << 0 << Cond({Item(1, 3, strFrom), Item(1, 4, strTo)}) << Match(inDay);
    QTest::newRow("pass-through, source") << 0 << Cond({Item(3, 5, "face GATE")})
                                          << Match([](const CFaceAlarmLogInfo& r) {
                                                 return Contains(r.m_strSrcName, "face gate");
                                             });
    // Expects no record at all, so % and _ in the text must not act as wildcards.
    QTest::newRow("pass-through, source nowhere") << 0 << Cond({Item(3, 5, "100%_")})
                                                  << Match([](const CFaceAlarmLogInfo&) { return false; });
    QTest::newRow("blacklist") << 1 << Cond({Item(2, 0, "909")})
                               << Match([](const CFaceAlarmLogInfo& r) { return r.m_nLibType == 0; });
    QTest::newRow("whitelist, one day")
        << 1 << Cond({Item(1, 3, strFrom), Item(1, 4, strTo), Item(3, 5, "Gate"), Item(2, 0, "911")})
        << Match([inDay](const CFaceAlarmLogInfo& r) { return inDay(r) && r.m_nLibType == 1; });
    QTest::newRow("blacklist, name") << 1 << Cond({Item(11, 5, "zhang"), Item(2, 0, "909")})
                                     << Match([](const CFaceAlarmLogInfo& r) {
                                            return r.m_nLibType == 0 && Contains(r.m_strName, "zhang");
                                        });
    QTest::newRow("blacklist, female") << 1 << Cond({Item(13, 0, "0"), Item(2, 0, "909")})
                                       << Match([](const CFaceAlarmLogInfo& r) {
                                              return r.m_nLibType == 0 && r.m_nGender == 0;
                                          });
    QTest::newRow("blacklist, every item")
        << 1
        << Cond({Item(1, 3, std::to_string(tNow - 7 * 86400)), Item(1, 4, std::to_string(tNow)), Item(11, 5, "a"),
                 Item(3, 5, "face"), Item(14, 5, "19"), Item(13, 0, "1"), Item(12, 5, "ID1"), Item(2, 0, "909")})
        << Match([](const CFaceAlarmLogInfo& r) {
               return r.m_nLibType == 0 && Contains(r.m_strName, "a") && Contains(r.m_strBirth, "19") &&
                      r.m_nGender != 0 && Contains(r.m_strIdNo, "ID1");
           });
}

// The server's count and page must equal a direct count of the predicate over every record of that
// type. Requiring more than 100 records makes the comparison meaningful.
void TestFace::queryItemsMatchDirectCount()
{
    QFETCH(int, recordType);
    QFETCH(CAlarmQueryCond, cond);
    QFETCH(std::function<bool(const CFaceAlarmLogInfo&)>, match);
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    // All replaces the kept result set with an unfiltered one. The filtered search below must
    // therefore come after it, before the fetch.
    const std::vector<CFaceAlarmLogInfo> all = All(recordType);
    QVERIFY(all.size() > 100);
    const int nExpected = static_cast<int>(std::count_if(all.begin(), all.end(), match));
    int nTotal = -1;
    QCOMPARE(f.svc()->FaceAlarmQueryElement(cond, recordType, nTotal), 0);
    QCOMPARE(nTotal, nExpected);
    std::list<CFaceAlarmLogInfo> lst;
    QCOMPARE(f.svc()->FaceAlarmGetElement(0, nTotal, recordType, lst), 0);
    QCOMPARE(static_cast<int>(lst.size()), nExpected);
    QVERIFY(std::all_of(lst.begin(), lst.end(), match));
    // newest first
    QVERIFY(std::is_sorted(lst.begin(), lst.end(), [](const CFaceAlarmLogInfo& a, const CFaceAlarmLogInfo& b) {
        // Newest time first, and on equal times the larger id first.
        return a.m_tTime > b.m_tTime || (a.m_tTime == b.m_tTime && a.m_lId > b.m_lId);
    }));
}

void TestFace::unknownItemsAreRefused_data()
{
    QTest::addColumn<CAlarmQueryCondItem>("item");
    QTest::newRow("level") << Item(4, 9, "1");
    QTest::newRow("sub-type") << Item(10, 9, "1");
    QTest::newRow("name compared equal") << Item(11, 0, "x");
    QTest::newRow("gender not a number") << Item(13, 0, "male");
    QTest::newRow("time not a number") << Item(1, 3, "yesterday");
}

// An item the search does not accept must return 2, leave nTotal untouched and keep the result set
// from the last successful search.
void TestFace::unknownItemsAreRefused()
{
    QFETCH(CAlarmQueryCondItem, item);
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    int nTotal = 0;
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({Item(2, 0, "909")}), 1, nTotal), 0);
    const int nBefore = nTotal;
    QVERIFY(nBefore > 0);
    nTotal = -1;
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({item}), 1, nTotal), 2);
    QCOMPARE(nTotal, -1);
    // the kept result set is the last successful search's
    std::list<CFaceAlarmLogInfo> lst;
    // Asks for up to 100000 records, so the whole kept set comes back. Its size must match the
    // earlier blacklist count, not anything from the refused search.
    QCOMPARE(f.svc()->FaceAlarmGetElement(0, 100000, 1, lst), 0);
    QCOMPARE(static_cast<int>(lst.size()), nBefore);
}

void TestFace::resultSetsPerTypeAndPaging()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    int nPassing = 0;
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({}), 0, nPassing), 0);
    std::list<CFaceAlarmLogInfo> first;
    // Fetches the second page of 32 from the pass-through set, to compare again after an alarm
    // search.
    QCOMPARE(f.svc()->FaceAlarmGetElement(32, 32, 0, first), 0);
    QCOMPARE(static_cast<int>(first.size()), 32);

    // counting alarms leaves the pass-through set as it was
    int nAlarms = 0;
    // A search on type 1 must leave the kept type 0 set untouched. The same page fetched again
    // must hold the same ids in the same order.
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({Item(2, 0, "911")}), 1, nAlarms), 0);
    std::list<CFaceAlarmLogInfo> again;
    QCOMPARE(f.svc()->FaceAlarmGetElement(32, 32, 0, again), 0);
    QCOMPARE(again.size(), first.size());
    QVERIFY(std::equal(first.begin(), first.end(), again.begin(),
                       [](const CFaceAlarmLogInfo& a, const CFaceAlarmLogInfo& b) { return a.m_lId == b.m_lId; }));

    // a fetch replaces the list; past the end it is empty
    std::list<CFaceAlarmLogInfo> lst(3);
    QCOMPARE(f.svc()->FaceAlarmGetElement(nPassing - 1, 32, 0, lst), 0);
    QCOMPARE(static_cast<int>(lst.size()), 1);
    QCOMPARE(f.svc()->FaceAlarmGetElement(nPassing, 32, 0, lst), 0);
    QVERIFY(lst.empty());

    // pass-through records come without the scene until it is asked for; alarms with it
    const std::vector<CFaceAlarmLogInfo> passing = All(0);
    auto withPic = std::find_if(passing.begin(), passing.end(),
                                [](const CFaceAlarmLogInfo& r) { return !r.m_baFacePic.isEmpty(); });
    QVERIFY(withPic != passing.end());
    CFaceAlarmLogInfo rec = *withPic;
    QVERIFY(rec.m_baScenePic.isEmpty());
    // Pass-through records arrive without a scene picture. This call fills it in, and the test
    // expects a 1280×720 image.
    QCOMPARE(f.svc()->FaceGetBigPicSingle(rec), 0);
    QCOMPARE(QImage::fromData(rec.m_baScenePic).size(), QSize(1280, 720));
    // seeded records without pictures and without file names stay so
    QVERIFY(std::any_of(passing.begin(), passing.end(),
                        [](const CFaceAlarmLogInfo& r) { return r.m_baFacePic.isEmpty(); }));
    QVERIFY(std::any_of(passing.begin(), passing.end(),
                        [](const CFaceAlarmLogInfo& r) { return r.m_strFacePicName.empty(); }));

    // All(1) re-runs an unfiltered alarm search, so it replaces the type 1 result set used earlier
    // in this test.
    const std::vector<CFaceAlarmLogInfo> alarms = All(1);
    auto black = std::find_if(alarms.begin(), alarms.end(), [](const CFaceAlarmLogInfo& r) {
        return r.m_nLibType == 0 && !r.m_baFacePic.isEmpty();
    });
    QVERIFY(black != alarms.end());
    QVERIFY(!black->m_baScenePic.isEmpty());
    QVERIFY(!QImage::fromData(black->m_baLibPhoto).isNull());
    QVERIFY(!black->m_strName.empty());
    // every seeded blacklist alarm shows the face of the member it names
    for (const CFaceAlarmLogInfo& r : alarms) {
        if (r.m_nLibType == 0 && !r.m_baFacePic.isEmpty() && !r.m_baLibPhoto.isEmpty())
            QCOMPARE(r.m_baFacePic, r.m_baLibPhoto);
    }
    CFaceAlarmLogInfo detail;
    // The second argument is the library type, as capturesAlarmByTheRule passes libType. Asking
    // for a blacklist record with type 1 must fail.
    QCOMPARE(f.svc()->FaceGetAlarmDetial(black->m_lId, 0, detail), 0);
    QCOMPARE(detail.m_strIdNo, black->m_strIdNo);
    QVERIFY(f.svc()->FaceGetAlarmDetial(black->m_lId, 1, detail) != 0);
}

void TestFace::subscriptionsReportChanges()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    const CHN_ID lGate = VideoChannelNamed(QStringLiteral("人脸 Face Gate"));
    const CHN_ID lAisle = VideoChannelNamed(QStringLiteral("Aisle 1"));
    // Window handles are plain numbers here, and no real window exists behind them.
    const N_HWND hOne = 0x1001, hTwo = 0x1002;
    // The first subscription of a channel returns non-zero. Repeating it, or adding a second
    // window on the same channel, returns 0.
    QVERIFY(f.svc()->SmartSubscribe(0, lGate, hOne) != 0);
    // every play-status report repeats the subscription
    QCOMPARE(f.svc()->SmartSubscribe(0, lGate, hOne), 0);
    // a second window on the same channel changes nothing either
    QCOMPARE(f.svc()->SmartSubscribe(0, lGate, hTwo), 0);
    QVERIFY(f.svc()->SmartSubscribe(0, lAisle, hTwo) != 0);
    QVERIFY(f.svc()->SmartSubscribe(1, lAisle, hOne) != 0);
    std::list<CHN_ID> face, plate;
    // Type 0 lists the gate and the aisle in the order they were first subscribed. Type 1 has only
    // the aisle, subscribed separately.
    f.svc()->SmartSubscribeGetList(0, face);
    f.svc()->SmartSubscribeGetList(1, plate);
    QCOMPARE(face, (std::list<CHN_ID>{lGate, lAisle}));
    QCOMPARE(plate, std::list<CHN_ID>{lAisle});
    // The first unsubscribe of hOne from type 0 returns non-zero and a repeat returns 0.
    QVERIFY(f.svc()->SmartUnsubscribe(0, hOne) != 0);
    QCOMPARE(f.svc()->SmartUnsubscribe(0, hOne), 0);

    QCOMPARE(f.svc()->SmartSubscribeClear(), 0);
    face.clear();
    plate.clear();
    f.svc()->SmartSubscribeGetList(0, face);
    f.svc()->SmartSubscribeGetList(1, plate);
    QVERIFY(face.empty() && plate.empty());
}

void TestFace::snapshotCarriesDecodablePictures()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    const CHN_ID lGate = VideoChannelNamed(QStringLiteral("人脸 Face Gate"));
    // not subscribed: stored, but no window hears of it
    const long long lQuiet = SimControl::RaiseFaceCapture(lGate, 10);
    QVERIFY(lQuiet > 0);
    QVERIFY(f.events.take().empty());

    f.svc()->SmartSubscribe(0, lGate, 0x2001);
    const long long lId = SimControl::RaiseFaceCapture(lGate, 10);
    // Capture ids increase, so the second one is larger than the first.
    QVERIFY(lId > lQuiet);
    const std::vector<FaceEvents::Event> events = f.events.take();
    QCOMPARE(static_cast<int>(events.size()), 1);
    QCOMPARE(events.front().nType, 83);
    QVERIFY(events.front().pThread != QThread::currentThread());
    const std::shared_ptr<const CFaceSnapLogInfo> snap = events.front().snap;
    QVERIFY(snap);
    QCOMPARE(snap->m_lId, lId);
    QCOMPARE(snap->m_strCameraName, std::string("人脸 Face Gate"));
    const QImage scene = QImage::fromData(snap->m_baScenePic);
    QCOMPARE(scene.size(), QSize(1280, 720));
    QVERIFY(!QImage::fromData(snap->m_baFacePic).isNull());
    // Face box edges lie in 0..10000, with left below right and top below bottom.
    QVERIFY(0 <= snap->m_nFaceLeft && snap->m_nFaceLeft < snap->m_nFaceRight && snap->m_nFaceRight <= 10000);
    QVERIFY(0 <= snap->m_nFaceTop && snap->m_nFaceTop < snap->m_nFaceBottom && snap->m_nFaceBottom <= 10000);
    // The stored face file name ends with "_face_" followed by the capture's id, which
    // workersReadDuringImports also relies on.
    QVERIFY(QString::fromStdString(snap->m_strFacePicName).endsWith(QStringLiteral("_face_%1.jpg").arg(lId)));
    // the same capture read back has the same pictures
    const std::vector<CFaceAlarmLogInfo> passing = All(0);
    // The newest pass-through record must be this capture, with the same face picture the event
    // carried.
    QCOMPARE(passing.front().m_lId, lId);
    QCOMPARE(passing.front().m_baFacePic, snap->m_baFacePic);
}

void TestFace::capturesAlarmByTheRule_data()
{
    QTest::addColumn<int>("libType");
    QTest::addColumn<int>("similarity");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("validFrom"); // relative to now, seconds
    QTest::addColumn<bool>("alarms");

    // The threshold is 80. Blacklist tasks alarm at or above it and whitelist tasks below it, so
    // "whitelist at" gives no alarm because 80 is not below 80. A disabled task, or one starting
    // 60 s in the future, gives no alarm at any similarity.
    QTest::newRow("blacklist below") << 0 << 79 << 1 << -60 << false;
    QTest::newRow("blacklist at") << 0 << 80 << 1 << -60 << true;
    QTest::newRow("blacklist above") << 0 << 81 << 1 << -60 << true;
    QTest::newRow("whitelist below") << 1 << 79 << 1 << -60 << true;
    QTest::newRow("whitelist at") << 1 << 80 << 1 << -60 << false;
    QTest::newRow("whitelist above") << 1 << 100 << 1 << -60 << false;
    QTest::newRow("disabled task") << 0 << 95 << 0 << -60 << false;
    QTest::newRow("task not yet valid") << 0 << 95 << 1 << 60 << false;
}

void TestFace::capturesAlarmByTheRule()
{
    QFETCH(int, libType);
    QFETCH(int, similarity);
    QFETCH(int, status);
    QFETCH(int, validFrom);
    QFETCH(bool, alarms);
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    const N_TIME_T tNow = 1800000000; // 2027-01-15
    // Fixes the simulated clock, so the alarm's m_tTime must equal tNow exactly.
    SimControl::SetNow(tNow);
    CFaceTaskInfo task = f.gateTask();
    task.m_lLibId = libType == 0 ? f.watchList() : f.staff();
    task.m_nThreshold = 80;
    task.m_nStatus = status;
    task.m_tBegin = tNow + validFrom;
    task.m_tEnd = tNow + 3600;
    QCOMPARE(f.svc()->FaceModifyTaskInfo(task), 0);
    const CHN_ID lGate = task.m_listChnId.front();
    // The subscription makes every capture raise a snapshot event, so one event is expected even
    // without an alarm.
    f.svc()->SmartSubscribe(0, lGate, 0x3001);
    int nBefore = 0;
    // The alarm count is taken before the capture, and the count after must differ by exactly 0 or
    // 1.
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({}), 1, nBefore), 0);
    f.events.take();
    f.alarms.take();

    QVERIFY(SimControl::RaiseFaceCapture(lGate, similarity) > 0);
    const std::vector<FaceEvents::Event> events = f.events.take();
    const std::vector<CAlarmBean> raised = f.alarms.take();
    int nAfter = 0;
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({}), 1, nAfter), 0);
    QCOMPARE(nAfter - nBefore, alarms ? 1 : 0);
    QCOMPARE(static_cast<int>(events.size()), alarms ? 2 : 1);
    QCOMPARE(static_cast<int>(raised.size()), alarms ? 1 : 0);
    if (!alarms)
        return;
    // When an alarm is raised, the second event is type 84 and the first is the snapshot.
    QCOMPARE(events[1].nType, 84);
    const CFaceAlarmLogInfo& a = *events[1].alarm;
    QCOMPARE(a.m_nLibType, libType);
    QCOMPARE(a.m_nSimilarity, static_cast<unsigned int>(similarity));
    QCOMPARE(a.m_lChnId, lGate);
    QCOMPARE(a.m_tTime, tNow);
    // Blacklist captures raise alarm type 909 and whitelist captures raise 911, each with the gate
    // channel as its source.
    QCOMPARE(raised.front().m_nAlarmType, libType == 0 ? 909 : 911);
    QCOMPARE(raised.front().m_lSrcId, lGate);
    if (libType == 0) {
        QVERIFY(!a.m_strName.empty());
        QVERIFY(!QImage::fromData(a.m_baLibPhoto).isNull());
        // the member named is the person seen: the capture shows the member's face, alarm and
        // pass-through alike, as the stored pass-through record does
        QCOMPARE(a.m_baFacePic, a.m_baLibPhoto);
        QVERIFY(events[0].snap);
        QCOMPARE(events[0].snap->m_baFacePic, a.m_baLibPhoto);
        const std::vector<CFaceAlarmLogInfo> passing = All(0);
        auto stored = std::find_if(passing.begin(), passing.end(),
                                   [&](const CFaceAlarmLogInfo& r) { return r.m_lId == events[0].snap->m_lId; });
        QVERIFY(stored != passing.end());
        QCOMPARE(stored->m_baFacePic, a.m_baLibPhoto);
    }
    CFaceAlarmLogInfo detail;
    // The detail is looked up with the alarm's own library type and must match the delivered
    // alarm.
    QCOMPARE(f.svc()->FaceGetAlarmDetial(a.m_lId, libType, detail), 0);
    QCOMPARE(detail.m_nSimilarity, a.m_nSimilarity);
    QCOMPARE(detail.m_strName, a.m_strName);
}

void TestFace::workersReadDuringImports()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    int nTotal = 0;
    // nTotal is the divisor in the readers' index below, so this assumes at least one seeded
    // pass-through record.
    QCOMPARE(f.svc()->FaceAlarmQueryElement(Cond({}), 0, nTotal), 0);
    const CHN_ID lGate = VideoChannelNamed(QStringLiteral("人脸 Face Gate"));
    std::atomic<bool> bStop{false};
    std::atomic<int> nFaults{0};
    std::atomic<int> nReads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        // Four readers loop until bStop, each checking that the attribute list stays whole and
        // that a single record can be fetched from the kept pass-through set while the main thread
        // imports and renames.
        readers.emplace_back([&, t] {
            CServiceManager* pSvc = CServiceManager::GetInstance();
            std::list<CFaceAlarmLogInfo> lst; // reused, as the export threads do
            while (!bStop) {
                std::list<CCustomProperty> props;
                pSvc->GetAllCustomProperty(props);
                // Writers only ever switch names between "AttributeN" and "Renamed". Any other
                // name, or a count other than 5, means a reader saw a partial update.
                if (props.size() != 5 || std::any_of(props.begin(), props.end(), [](const CCustomProperty& p) {
                        return p.m_strName != "Attribute" + std::to_string(p.m_lId) && p.m_strName != "Renamed";
                    }))
                    ++nFaults;
                // nReads is shared, so positions spread across the set. With nTotal 150, nReads 30
                // and t 2, the index is (210 + 2) % 150 = 62.
                const int nAt = (nReads * 7 + t) % nTotal;
                if (pSvc->FaceAlarmGetElement(nAt, 1, 0, lst) != 0 || lst.size() != 1)
                    ++nFaults;
                else if (!lst.front().m_strFacePicName.empty() &&
                         lst.front().m_strFacePicName.find("_face_") == std::string::npos)
                    ++nFaults;
                // Called from several threads at once, and the result is discarded.
                CCommonUtil::GetLocalTimeString(static_cast<int>(lst.empty() ? 0 : lst.front().m_tTime));
                ++nReads;
            }
        });
    }
    for (int i = 0; i < 60; ++i) {
        CFaceInfo m = f.newMember("T-" + std::to_string(i));
        if (f.svc()->FaceImport(f.watchList(), m) != 0)
            ++nFaults;
        CCustomProperty prop;
        f.svc()->FaceGetPropertyInfo(1 + i % 5, prop);
        // Odd rounds rename to "Renamed" and even rounds restore the default name, and each round
        // moves to the next of the five attributes.
        prop.m_strName = i % 2 ? "Renamed" : "Attribute" + std::to_string(prop.m_lId);
        f.svc()->FaceEditProperty(prop);
        // Every tenth round adds a capture, so the readers also run while new pass-through records
        // are written.
        if (i % 10 == 0)
            SimControl::RaiseFaceCapture(lGate, 90);
    }
    bStop = true;
    for (std::thread& t : readers)
        t.join();
    QCOMPARE(nFaults.load(), 0);
    QVERIFY(nReads > 0);
    int nMembers = 0;
    std::list<CFaceInfo> lst;
    f.svc()->FaceQueryLib(f.watchList(), CFaceMemberQueryCond(), nMembers, lst);
    // The 40 seeded watch-list members plus the 60 imports give 100.
    QCOMPARE(nMembers, 100);
}

void TestFace::injectedFaults()
{
    Fixture f;
    QVERIFY(f.site.isLoggedIn());
    SimControl::ResetCallCounts();
    // The next FaceAddLib call returns 2005. After ResetCallCounts, the count of 1 shows the call
    // was counted and no library was created.
    SimControl::FailNext("FaceAddLib", 1, 2005);
    CFaceLibInfo lib;
    lib.m_strName = "Refused";
    QCOMPARE(f.svc()->FaceAddLib(lib), 2005);
    QCOMPARE(f.lib(0, "Refused"), 0LL);
    QCOMPARE(SimControl::CallCount("FaceAddLib"), 1);

    // a chosen member fails on its own; the others go and the change is announced once
    int nTotal = 0;
    std::list<CFaceInfo> lst;
    f.svc()->FaceQueryLib(f.staff(), CFaceMemberQueryCond(), nTotal, lst);
    const long long lKeep = lst.front().m_lId;
    const long long lGone = lst.back().m_lId;
    SimControl::FailBatchIds("FaceDelete", {lKeep}, 5023);
    f.events.take();
    // One id set to fail with 5023, one to delete, and 999999, which matches no member and is
    // expected to get 8. The call as a whole still returns 0.
    std::list<CBatchTaskResult> batch = {CBatchTaskResult(lKeep, 0), CBatchTaskResult(lGone, 0),
                                         CBatchTaskResult(999999, 0)};
    QCOMPARE(f.svc()->FaceDelete(f.staff(), batch), 0);
    QCOMPARE(batch.front().m_nErrCode, 5023);
    QCOMPARE(std::next(batch.begin())->m_nErrCode, 0);
    QCOMPARE(batch.back().m_nErrCode, 8);
    QCOMPARE(f.member(f.staff(), lKeep).m_lId, lKeep);
    QCOMPARE(f.member(f.staff(), lGone).m_lId, -1LL);
    // Only one member was actually removed, and one event announces the whole batch.
    QCOMPARE(static_cast<int>(f.events.take().size()), 1);

    const long long lTask = f.gateTask().m_lTaskId;
    SimControl::FailBatchIds("FaceDeleteTaskInfoList", {lTask}, 5023);
    std::list<CBatchTaskResult> tasks = {CBatchTaskResult(lTask, 0)};
    // The batch call succeeds overall while its only item fails, so the task remains and no event
    // is raised.
    QCOMPARE(f.svc()->FaceDeleteTaskInfoList(tasks), 0);
    QCOMPARE(tasks.front().m_nErrCode, 5023);
    QCOMPARE(f.gateTask().m_lTaskId, lTask);
    QVERIFY(f.events.take().empty());
    SimControl::ClearFaults();
}

TORVEL_TEST_MAIN(TestFace)
#include "tst_face.moc"

// Network-keyboard numbering of the service: the seeded numbers, the lowest free numbers handed
// out, the refusals, the update events and what survives a restart; the stream count of a
// device and the walls of a decoding device.

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using testsupport::DeviceNamed;
using testsupport::LoggedInSite;

namespace {

// What a keyboard observer heard: the event number, the last value and whether it came on
// another thread than the test's.
class KeyboardEvents : public IObserver<CEventBean>
{
public:
    struct Heard
    {
        int nType;
        long long lWhat;
        bool bOtherThread;
    };
    // This may run on a service thread, so the lock guards the vector that take() swaps out. Only
    // the event type and m_lParam3 are kept.
    void Update(CEventBean& e) override
    {
        std::lock_guard<std::mutex> lock(m);
        heard.push_back({e.m_nEventType, e.m_lParam3, std::this_thread::get_id() != testThread});
    }
    // The vector is swapped out under the lock, so each call returns only what arrived since the
    // last call and leaves the observer empty.
    std::vector<Heard> take()
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<Heard> out;
        out.swap(heard);
        return out;
    }
    std::mutex m;
    std::vector<Heard> heard;
    // This is fixed when the observer is constructed, so an observer must be built on the test's
    // thread for bOtherThread to mean what the tests read it as.
    std::thread::id testThread = std::this_thread::get_id();
};

// This builds the keyboard camera id that the NetKB calls and GroupGetCamera expect: the group
// shifted into the upper 32 bits, ORed with the device id. For example, group 2 and device 5 give
// 0x200000005.
long long GroupCamera(long long lGroup, DEV_ID lDev)
{
    return (lGroup << 32) | lDev;
}

// This flattens the numbered cameras into (keyboard number, camera id) pairs, in the order the
// service lists them, so that whole snapshots can be compared in one QCOMPARE.
std::vector<std::pair<int, long long>> Cameras(CServiceManager* pSvc)
{
    std::list<CNetKBCameraInfo> lst;
    if (pSvc->NetKBGetCamera(lst) != 0)
        return {{-1, -1}};
    std::vector<std::pair<int, long long>> out;
    for (const CNetKBCameraInfo& info : lst)
        out.emplace_back(info.nKeyboardNo, info.llCameraId);
    return out;
}

// This is the wall counterpart of Cameras: (keyboard number, wall id) pairs, with the same single
// (-1, -1) pair when the read fails.
std::vector<std::pair<int, long long>> Walls(CServiceManager* pSvc)
{
    std::list<CNetKBXWWallInfo> lst;
    if (pSvc->NetKBGetXWWall(lst) != 0)
        return {{-1, -1}};
    std::vector<std::pair<int, long long>> out;
    for (const CNetKBXWWallInfo& info : lst)
        out.emplace_back(info.nKeyboardNo, info.llWallId);
    return out;
}

// This looks the name up with DeviceNamed(0, …) first and falls back to DeviceNamed(1, …) only
// when the first gives a negative id. The result is negative when neither finds it.
DEV_ID Dev(const char* pszName)
{
    CDeviceBean dev = DeviceNamed(0, pszName);
    if (dev.m_lDevId < 0)
        dev = DeviceNamed(1, pszName);
    return dev.m_lDevId;
}

// The first wall with an exactly equal name wins. The list call's result is not checked, so a
// failed read and a missing name both give -1.
WALL_ID WallNamed(CServiceManager* pSvc, const std::string& strName)
{
    std::list<CVideoWallInfo> lst;
    pSvc->VideoWallGetList(lst);
    for (const CVideoWallInfo& w : lst) {
        if (w.m_strName == strName)
            return w.m_lWallId;
    }
    return -1;
}

// One changing operation of the family, named for the tables of cases.
int RunOperation(CServiceManager* pSvc, const QString& strOp, long long lArg, int nNumber)
{
    // The Set operations wrap lArg in a one-element list. The Remove operations use only nNumber
    // and ignore lArg. An unrecognised name returns -1, which matches no code the tables expect.
    if (strOp == "SetCamera")
        return pSvc->NetKBSetCamera({lArg});
    if (strOp == "SetXWWall")
        return pSvc->NetKBSetXWWall({lArg});
    if (strOp == "ModifyCamera") {
        CNetKBCameraInfo info;
        info.llCameraId = lArg;
        info.nKeyboardNo = nNumber;
        // Modify always asks for stream type 1 here. The expected results in the tables do not
        // depend on it.
        info.nStreamType = 1;
        return pSvc->NetKBModifyCamera(info);
    }
    if (strOp == "ModifyXWWall") {
        CNetKBXWWallInfo info;
        info.llWallId = lArg;
        info.nKeyboardNo = nNumber;
        return pSvc->NetKBModifyXWWall(info);
    }
    if (strOp == "RemoveCamera")
        return pSvc->NetKBRemoveCamera(nNumber);
    if (strOp == "RemoveXWWall")
        return pSvc->NetKBRemoveXWWall(nNumber);
    return -1;
}

} // namespace

class TestNetKb : public QObject
{
    Q_OBJECT

private slots:
    void seededNumbering()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        std::list<CNetKBCameraInfo> lst;
        QCOMPARE(pSvc->NetKBGetCamera(lst), 0);
        QCOMPARE(int(lst.size()), 3);
        auto it = lst.begin();
        QCOMPARE(it->nKeyboardNo, 1);
        QCOMPARE(it->llCameraId, GroupCamera(2, Dev("NVR-HQ")));
        QCOMPARE(it->nStreamType, 2);
        ++it;
        QCOMPARE(it->llCameraId, GroupCamera(1, Dev("PTZ Dome")));
        QCOMPARE(it->nStreamType, 0);
        ++it;
        QCOMPARE(it->llCameraId, GroupCamera(1, Dev("Fisheye Hall")));
        CCameraBean camera;
        // Resolving the listed id back to a camera shows the list holds the same combined
        // group/device id that GroupCamera builds.
        QCOMPARE(pSvc->GroupGetCamera(it->llCameraId, camera), 0);
        QCOMPARE(camera.m_strName, std::string("Fisheye Hall"));
        // The seed numbers a single wall, TV Wall 1, as 1.
        QCOMPARE(Walls(pSvc), (std::vector<std::pair<int, long long>>{{1, WallNamed(pSvc, "TV Wall 1")}}));
        // Lists are appended to.
        QCOMPARE(pSvc->NetKBGetCamera(lst), 0);
        QCOMPARE(int(lst.size()), 6);
    }

    void lowestFreeNumbers()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // Combined ids put the group above bit 32 and the device id in the low bits. For example,
        // group 1 and device 7 give 0x100000007, so the device id must fit in 32 bits and not be
        // negative.
        const long long lDome = GroupCamera(1, Dev("PTZ Dome"));
        const long long lCounter = GroupCamera(1, Dev("Door Counter"));
        const long long lFace = GroupCamera(1, Dev("Face Camera"));
        const long long lFisheye = GroupCamera(1, Dev("Fisheye Hall"));
        // Removing number 2 frees the number the PTZ Dome had, which leaves 1 and 3 taken.
        QCOMPARE(pSvc->NetKBRemoveCamera(2), 0);
        // The gap is filled first; a camera asked twice, or already numbered, keeps one number.
        QCOMPARE(pSvc->NetKBSetCamera({lCounter, lFace, lCounter, lFisheye, lDome}), 0);
        // The indexed checks rely on the list coming back sorted by keyboard number: lst[k] holds
        // number k+1.
        const auto lst = Cameras(pSvc);
        QCOMPARE(int(lst.size()), 5);
        QCOMPARE(lst[1], std::make_pair(2, lCounter));
        QCOMPARE(lst[3], std::make_pair(4, lFace));
        QCOMPARE(lst[2], std::make_pair(3, lFisheye));
        QCOMPARE(lst[4], std::make_pair(5, lDome));
        std::list<CNetKBCameraInfo> full;
        pSvc->NetKBGetCamera(full);
        // A camera numbered through Set, rather than Modify, is listed with stream type 0.
        for (const CNetKBCameraInfo& info : full) {
            if (info.llCameraId == lCounter)
                QCOMPARE(info.nStreamType, 0);
        }

        const WALL_ID lLobby = WallNamed(pSvc, "Lobby Wall");
        const WALL_ID lControl = WallNamed(pSvc, "Control Room");
        QCOMPARE(pSvc->NetKBSetXWWall({lLobby, lControl}), 0);
        QCOMPARE(Walls(pSvc), (std::vector<std::pair<int, long long>>{
                                  {1, WallNamed(pSvc, "TV Wall 1")}, {2, lLobby}, {3, lControl}}));
        // Numbers reach the top of the range: the next one is still the lowest free.
        CNetKBXWWallInfo top;
        top.llWallId = lControl;
        top.nKeyboardNo = 254;
        QCOMPARE(pSvc->NetKBModifyXWWall(top), 0);
        // The numbers are now 1 (TV Wall 1) and 254 (Control Room). With 2 removed, Lobby must get
        // 2 back rather than a number after 254.
        QCOMPARE(pSvc->NetKBRemoveXWWall(2), 0);
        QCOMPARE(pSvc->NetKBSetXWWall({lLobby}), 0);
        // The cast is needed because the pair's second member must be long long for QCOMPARE to
        // match the Walls() element type.
        QCOMPARE(Walls(pSvc).at(1), std::make_pair(2, static_cast<long long>(lLobby)));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("strOp");
        QTest::addColumn<QString>("strArg"); // camera by device name, wall by name, or "unknown"
        QTest::addColumn<int>("nNumber");
        QTest::addColumn<int>("nCode");
        // Each row gives the operation, its target, the number passed and the exact code expected.
        // The seeded PTZ Dome holds number 2, so asking it for 1 collides with the NVR-HQ's
        // number.
        QTest::newRow("camera number in use") << "ModifyCamera"
                                              << "PTZ Dome" << 1 << 2053;
        QTest::newRow("camera number 0") << "ModifyCamera"
                                         << "PTZ Dome" << 0 << 2053;
        QTest::newRow("camera number above eight digits") << "ModifyCamera"
                                                          << "PTZ Dome" << 100000000 << 2053;
        // The Door Counter has no keyboard number, so modifying it is refused whatever number it
        // asks for.
        QTest::newRow("camera not numbered") << "ModifyCamera"
                                             << "Door Counter" << 9 << 8;
        // After the setup in refusals(), Lobby Wall is numbered 2, so 1 collides with TV Wall 1.
        // Control Room is never numbered.
        QTest::newRow("wall number in use") << "ModifyXWWall"
                                            << "Lobby Wall" << 1 << 2055;
        QTest::newRow("wall number 255") << "ModifyXWWall"
                                         << "Lobby Wall" << 255 << 2055;
        QTest::newRow("wall number -1") << "ModifyXWWall"
                                        << "Lobby Wall" << -1 << 2055;
        QTest::newRow("wall not numbered") << "ModifyXWWall"
                                           << "Control Room" << 7 << 8;
        // Nothing holds 77, so Remove finds no entry. The empty argument leaves lArg at its fixed
        // default, which Remove ignores anyway.
        QTest::newRow("unknown camera number") << "RemoveCamera"
                                               << "" << 77 << 8;
        QTest::newRow("unknown wall number") << "RemoveXWWall"
                                             << "" << 77 << 8;
        QTest::newRow("camera outside any group") << "SetCamera"
                                                  << "unknown" << 0 << 8;
        QTest::newRow("unknown wall") << "SetXWWall"
                                      << "unknown" << 0 << 8;
    }

    void refusals()
    {
        QFETCH(QString, strOp);
        QFETCH(QString, strArg);
        QFETCH(int, nNumber);
        QFETCH(int, nCode);
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // Lobby Wall numbered 2 beside TV Wall 1, so that a wall has a number to change.
        QCOMPARE(pSvc->NetKBSetXWWall({WallNamed(pSvc, "Lobby Wall")}), 0);
        // This fixed id is what the "unknown" rows and empty-argument rows pass. The name lookups
        // below replace it only when a real name is given.
        long long lArg = 0x7FFF00000055LL;
        if (strOp.contains("Camera") && strArg != "unknown" && !strArg.isEmpty())
            lArg = GroupCamera(1, Dev(strArg.toUtf8().constData()));
        else if (strOp.contains("XWWall") && strArg != "unknown" && !strArg.isEmpty())
            lArg = WallNamed(pSvc, strArg.toStdString());
        // The snapshots are taken after the setup Set, so the comparisons at the end check only
        // what the refused call did.
        const auto cameras = Cameras(pSvc);
        const auto walls = Walls(pSvc);
        // Waiting before attaching keeps the event from the setup Set out of the observer, so the
        // count checked later covers only the refused call.
        QVERIFY(SimControl::WaitEventsDelivered());
        KeyboardEvents events;
        pSvc->NetKBAttachDeviceUpdateEvent(&events);
        QCOMPARE(RunOperation(pSvc, strOp, lArg, nNumber), nCode);
        QVERIFY(SimControl::WaitEventsDelivered());
        pSvc->NetKBDetachDeviceUpdateEvent(&events);
        // A refused call must raise no keyboard update event and must leave both number lists
        // exactly as they were.
        QCOMPARE(int(events.take().size()), 0);
        QCOMPARE(Cameras(pSvc), cameras);
        QCOMPARE(Walls(pSvc), walls);
    }

    void eventPerChange_data()
    {
        QTest::addColumn<QString>("strOp");
        QTest::addColumn<int>("nNumber");
        // lWhat is the m_lParam3 that observers must hear. Every camera operation shares one value
        // and every wall operation another.
        QTest::addColumn<qlonglong>("lWhat");
        QTest::newRow("set camera") << "SetCamera" << 0 << 2LL;
        QTest::newRow("modify camera") << "ModifyCamera" << 40 << 2LL;
        // Number 2 is the seeded PTZ Dome's and number 1 is TV Wall 1's, so each Remove hits an
        // existing entry. The 0 on the Set rows is unused.
        QTest::newRow("remove camera") << "RemoveCamera" << 2 << 2LL;
        QTest::newRow("set wall") << "SetXWWall" << 0 << 0x80LL;
        QTest::newRow("modify wall") << "ModifyXWWall" << 40 << 0x80LL;
        QTest::newRow("remove wall") << "RemoveXWWall" << 1 << 0x80LL;
    }

    void eventPerChange()
    {
        QFETCH(QString, strOp);
        QFETCH(int, nNumber);
        QFETCH(qlonglong, lWhat);
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        long long lArg = 0;
        // Each Set target starts unnumbered and each Modify target starts numbered, so every row
        // makes a real change that should produce exactly one event.
        if (strOp == "SetCamera")
            lArg = GroupCamera(1, Dev("Door Counter"));
        else if (strOp == "ModifyCamera")
            lArg = GroupCamera(1, Dev("PTZ Dome"));
        else if (strOp == "SetXWWall")
            lArg = WallNamed(pSvc, "Lobby Wall");
        else if (strOp == "ModifyXWWall")
            lArg = WallNamed(pSvc, "TV Wall 1");
        KeyboardEvents mine;
        KeyboardEvents other;
        QCOMPARE(pSvc->NetKBAttachDeviceUpdateEvent(&mine), 0);
        QCOMPARE(pSvc->NetKBAttachDeviceUpdateEvent(&other), 0);
        QVERIFY(SimControl::IsObserverAttached(&mine));
        QCOMPARE(RunOperation(pSvc, strOp, lArg, nNumber), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        // Both observers must each get the single event, of type 92, delivered on a thread other
        // than the test's.
        for (KeyboardEvents* pObserver : {&mine, &other}) {
            const auto heard = pObserver->take();
            QCOMPARE(int(heard.size()), 1);
            QCOMPARE(heard[0].nType, 92);
            QCOMPARE(heard[0].lWhat, lWhat);
            QVERIFY(heard[0].bOtherThread);
        }
        // Detached, an observer hears nothing more; the other still does.
        QCOMPARE(pSvc->NetKBDetachDeviceUpdateEvent(&mine), 0);
        QVERIFY(!SimControl::IsObserverAttached(&mine));
        // The Face Camera is unnumbered in every row, so this Set is a real change that raises an
        // event.
        QCOMPARE(RunOperation(pSvc, "SetCamera", GroupCamera(1, Dev("Face Camera")), 0), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(int(mine.take().size()), 0);
        QCOMPARE(int(other.take().size()), 1);
        pSvc->NetKBDetachDeviceUpdateEvent(&other);
        // The keyboard group is the one test control raises to.
        KeyboardEvents raised;
        pSvc->NetKBAttachDeviceUpdateEvent(&raised);
        // This raises into EVENT_GROUP_KEYBOARD directly. An observer attached through
        // NetKBAttachDeviceUpdateEvent hearing it shows that the attach call subscribes to that
        // group.
        SimControl::RaiseEvent(EVENT_GROUP_KEYBOARD, CEventBean(92, 0, 0, 0x8000));
        QVERIFY(SimControl::WaitEventsDelivered());
        QCOMPARE(raised.take().at(0).lWhat, 0x8000LL);
        pSvc->NetKBDetachDeviceUpdateEvent(&raised);
    }

    void emptyListsChangeNothing()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        KeyboardEvents events;
        pSvc->NetKBAttachDeviceUpdateEvent(&events);
        // Empty Set lists succeed with code 0 but raise no event and leave the seeded three
        // cameras and one wall.
        QCOMPARE(pSvc->NetKBSetCamera({}), 0);
        QCOMPARE(pSvc->NetKBSetXWWall({}), 0);
        QVERIFY(SimControl::WaitEventsDelivered());
        pSvc->NetKBDetachDeviceUpdateEvent(&events);
        QCOMPARE(int(events.take().size()), 0);
        QCOMPARE(int(Cameras(pSvc).size()), 3);
        QCOMPARE(int(Walls(pSvc).size()), 1);
    }

    void restartKeepsNumbering()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        QCOMPARE(pSvc->NetKBSetCamera({GroupCamera(1, Dev("Door Counter"))}), 0);
        CNetKBCameraInfo dome;
        dome.llCameraId = GroupCamera(1, Dev("PTZ Dome"));
        // This is the largest eight-digit number. The refusals table shows 100000000 refused.
        dome.nKeyboardNo = 12345678;
        dome.nStreamType = 1;
        QCOMPARE(pSvc->NetKBModifyCamera(dome), 0);
        QCOMPARE(pSvc->NetKBRemoveXWWall(1), 0);
        QCOMPARE(pSvc->NetKBSetXWWall({WallNamed(pSvc, "Control Room")}), 0);
        std::list<CNetKBCameraInfo> before;
        pSvc->NetKBGetCamera(before);
        const auto walls = Walls(pSvc);
        // The snapshots taken before the restart must match the state read through pSvc after it.
        QCOMPARE(site.restart(), 0);
        std::list<CNetKBCameraInfo> after;
        QCOMPARE(pSvc->NetKBGetCamera(after), 0);
        QCOMPARE(after, before);
        // The camera given 12345678 sorts last, and its stream type 1 survives along with its
        // number.
        QCOMPARE(after.back(), dome);
        QCOMPARE(Walls(pSvc), walls);
    }

    void failuresReachEveryOperation_data()
    {
        QTest::addColumn<QString>("strOp");
        for (const char* pszOp : {"SetCamera", "SetXWWall", "ModifyCamera", "ModifyXWWall", "RemoveCamera",
                                  "RemoveXWWall", "GetCamera", "GetXWWall"})
            QTest::newRow(pszOp) << QString::fromLatin1(pszOp);
    }

    void failuresReachEveryOperation()
    {
        QFETCH(QString, strOp);
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        const auto cameras = Cameras(pSvc);
        const auto walls = Walls(pSvc);
        // The fault is armed under "NetKB" plus the operation name, for one call, with code 1003,
        // and the operation must pass that code through unchanged.
        SimControl::FailNext(("NetKB" + strOp).toStdString(), 1, 1003);
        int rc = 0;
        if (strOp == "GetCamera") {
            std::list<CNetKBCameraInfo> lst;
            rc = pSvc->NetKBGetCamera(lst);
            QVERIFY(lst.empty());
        } else if (strOp == "GetXWWall") {
            std::list<CNetKBXWWallInfo> lst;
            rc = pSvc->NetKBGetXWWall(lst);
            QVERIFY(lst.empty());
        } else {
            // Set operations target unnumbered items and Modify or Remove target numbered ones, so
            // each call would change state if the injected failure did not stop it.
            long long lArg = strOp.contains("XWWall")
                                 ? WallNamed(pSvc, strOp == "SetXWWall" ? "Lobby Wall" : "TV Wall 1")
                                 : GroupCamera(1, Dev(strOp == "SetCamera" ? "Door Counter" : "PTZ Dome"));
            // Remove uses the existing wall number 1 or camera number 2. Other operations ask for
            // 50, a number nothing holds.
            rc = RunOperation(pSvc, strOp, lArg, strOp.startsWith("Remove") ? (strOp.contains("XW") ? 1 : 2) : 50);
        }
        QCOMPARE(rc, 1003);
        // Clearing the faults before reading back keeps the snapshot reads from being failed in
        // turn.
        SimControl::ClearFaults();
        QCOMPARE(Cameras(pSvc), cameras);
        QCOMPARE(Walls(pSvc), walls);
    }

    void streamCount_data()
    {
        QTest::addColumn<QString>("strDevice");
        QTest::addColumn<int>("nCount");
        QTest::newRow("recorder of three-stream cameras") << "NVR-HQ" << 3;
        QTest::newRow("dome") << "PTZ Dome" << 2;
        QTest::newRow("fisheye") << "Fisheye Hall" << 2;
        QTest::newRow("counter") << "Door Counter" << 1;
        QTest::newRow("decoder without cameras") << "Decoder-01" << 0;
    }

    void streamCount()
    {
        QFETCH(QString, strDevice);
        QFETCH(int, nCount);
        LoggedInSite site;
        // The output starts at -5, so a call that returns 0 without writing it cannot pass as the
        // expected count.
        int nStreams = -5;
        QCOMPARE(site.svc()->DevGetMaxStreamNum(Dev(strDevice.toUtf8().constData()), nStreams), 0);
        QCOMPARE(nStreams, nCount);
    }

    void streamCountFollowsTheChannels()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        const DEV_ID lDome = Dev("PTZ Dome");
        QCOMPARE(SimControl::SetChannelStreamCount(lDome, 4), 0);
        int nStreams = 0;
        QCOMPARE(pSvc->DevGetMaxStreamNum(lDome, nStreams), 0);
        QCOMPARE(nStreams, 4);
        nStreams = 7;
        // An unknown device is refused with not-found, and nStreams keeps the 7 written just
        // before.
        QCOMPARE(pSvc->DevGetMaxStreamNum(0x7FFF0000LL, nStreams), int(SVC_ERR_NOT_FOUND));
        QCOMPARE(nStreams, 7);
        SimControl::FailNext("DevGetMaxStreamNum", 1, 5023);
        // An injected failure passes its code through and also leaves nStreams untouched.
        QCOMPARE(pSvc->DevGetMaxStreamNum(lDome, nStreams), 5023);
        QCOMPARE(nStreams, 7);
    }

    void wallsOfADecoder()
    {
        LoggedInSite site;
        CServiceManager* pSvc = site.svc();
        // This lists the names of the walls that VideoWallGetListOfDev returns for one device, in
        // the order the service gives them. The return code is not checked here.
        auto names = [pSvc](const char* pszDevice) {
            std::list<CVideoWallInfo> lst;
            pSvc->VideoWallGetListOfDev(Dev(pszDevice), lst);
            QStringList out;
            for (const CVideoWallInfo& w : lst)
                out << QString::fromStdString(w.m_strName);
            return out;
        };
        QCOMPARE(names("ADU-01"), (QStringList{"TV Wall 1", "Lobby Wall"}));
        QCOMPARE(names("Decoder-01"), QStringList{"Control Room"});
        QCOMPARE(names("Decoder-02"), QStringList());
        SimControl::FailNext("VideoWallGetListOfDev", 1, 1001);
        std::list<CVideoWallInfo> lst;
        QCOMPARE(pSvc->VideoWallGetListOfDev(Dev("ADU-01"), lst), 1001);
        // A failed call must leave the caller's list empty.
        QVERIFY(lst.empty());
    }
};

TORVEL_TEST_MAIN(TestNetKb)
#include "tst_netkb.moc"

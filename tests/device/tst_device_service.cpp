// The stand-in's device and group operations that device management relies on: the device and
// camera map, camera import by code, remote configuration, restarts and the call counter.

#include "DeviceTestSupport.h"
#include "SiteLookup.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <atomic>

using testsupport::LoggedInSite;

namespace {

// Records the status events of group 0 as the library delivers them.
class StatusEvents : public IObserver<CEventBean>
{
public:
    // Keeps only EVENT_DEV_STATUS events and stores each as a pair of m_lParam1 and m_lParam2 cast
    // to int. rebootGoesOfflineAndBack reads these as the device id and its new status. Every
    // other event type returns before the lock is taken.
    void Update(CEventBean& event) override
    {
        if (event.m_nEventType != EVENT_DEV_STATUS)
            return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.emplace_back(event.m_lParam1, static_cast<int>(event.m_lParam2));
    }
    // Returns a copy taken under the lock, so a test polling while events still arrive reads a
    // whole list. Each call copies the list again.
    std::vector<std::pair<long long, int>> seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    // Guards m_seen, which Update appends to and seen() copies.
    std::mutex m_mutex;
    std::vector<std::pair<long long, int>> m_seen;
};

} // namespace

// Each slot builds its own LoggedInSite on the stack. Each _data slot feeds the slot of the same
// name one row at a time through QFETCH.
class TestDeviceService : public QObject
{
    Q_OBJECT

private slots:
    void deviceAndCameraMap();
    void importResolvesCameraCodes_data();
    void importResolvesCameraCodes();
    void remoteConfigIsRecorded();
    void rebootGoesOfflineAndBack();
    void callCounts();
    void addIntoAGroup_data();
    void addIntoAGroup();
    void timeSync();
    void configurationText();
    void addedDeviceSaysWhatItIs_data();
    void addedDeviceSaysWhatItIs();
};

void TestDeviceService::deviceAndCameraMap()
{
    LoggedInSite site;
    std::map<DEV_ID, std::list<CCameraInfo>> map;
    // The keys are checked below in the order std::map keeps them, which is ascending device id.
    QCOMPARE(site.svc()->DevGetAllDevAndCameraMap(map), 0);
    // Encoding devices (class 0) only: no plate camera, alarm host, door controller or decoder.
    std::vector<DEV_ID> ids;
    for (const auto& kv : map)
        ids.push_back(kv.first);
    // The comparison is exact, so a device of another class appearing, or an encoding device
    // missing, changes this vector and fails.
    QCOMPARE(ids, (std::vector<DEV_ID>{1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 18, 19}));
    // A recorder: its video channels, the first under the device's own code, the others numbered.
    const std::list<CCameraInfo>& hq = map[1];
    QCOMPARE(int(hq.size()), 8);
    CDeviceBean nvr;
    QCOMPARE(site.svc()->DevGetElement(1, nvr), 0);
    QCOMPARE(hq.front().m_strCameraCode, nvr.m_strDevCode);
    QCOMPARE(QString::fromStdString(hq.front().m_strName), QStringLiteral("Lobby Entrance"));
    // The second entry's code is the device code plus "-1". importResolvesCameraCodes resolves
    // codes of this form back to the recorder.
    QCOMPARE(std::next(hq.begin())->m_strCameraCode, nvr.m_strDevCode + "-1");
    // The unreachable channel of the recorder is reported offline.
    QCOMPARE(std::next(hq.begin(), 6)->m_nStatus, 0);
    QCOMPARE(std::next(hq.begin(), 5)->m_nStatus, 1);

    // Arms one failure of this operation with SVC_ERR_DB_OPERATION. The failing call must return
    // that code and leave the output map empty.
    SimControl::FailNext("DevGetAllDevAndCameraMap", 1, SVC_ERR_DB_OPERATION);
    std::map<DEV_ID, std::list<CCameraInfo>> failed;
    QCOMPARE(site.svc()->DevGetAllDevAndCameraMap(failed), int(SVC_ERR_DB_OPERATION));
    QVERIFY(failed.empty());
}

void TestDeviceService::importResolvesCameraCodes_data()
{
    // The columns are the codes handed to GroupImportCamera, the expected return, and the device
    // ids the group must then hold, in order.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<QList<int>>("added");
    // Codes are written with "@n" for the code of device n.
    QTest::newRow("camera's own code") << QStringList{"@2"} << 0 << QList<int>{2};
    QTest::newRow("recorder channel names its recorder") << QStringList{"@1-3"} << 0 << QList<int>{1};
    // Two channels and the recorder's own code all resolve to device 1, which is added only once.
    QTest::newRow("two channels of one recorder, added once")
        << QStringList{"@1-1", "@1-2", "@1"} << 0 << QList<int>{1};
    QTest::newRow("unknown codes skipped beside known ones") << QStringList{"nope", "@6-2"} << 0 << QList<int>{6};
    // When nothing resolves, the import returns 8 and adds nobody. "@1-99" names a channel the
    // recorder lacks, and "@1-x" has a non-numeric channel.
    QTest::newRow("no code names anything") << QStringList{"nope", "@1-99", "@1-x"} << 8 << QList<int>{};
    // Channel 11 of device 1 is not a camera, so it resolves to nothing, the same result as an
    // unknown code.
    QTest::newRow("an audio channel is no camera") << QStringList{"@1-11"} << 8 << QList<int>{};
}

void TestDeviceService::importResolvesCameraCodes()
{
    QFETCH(QStringList, codes);
    QFETCH(int, nResult);
    QFETCH(QList<int>, added);
    LoggedInSite site;
    CGroupBean group;
    group.m_strGroupName = "Lobby";
    // The group id used by both imports and by Members comes back in group from this call.
    QCOMPARE(site.svc()->GroupAddElement(group), 0);
    std::list<CCameraInfo> lst;
    // strCode is taken by value so an "@n" placeholder can be rewritten. Codes without '@', such
    // as "nope", reach the service unchanged.
    for (QString strCode : codes) {
        if (strCode.startsWith(QLatin1Char('@'))) {
            const int nDash = strCode.indexOf(QLatin1Char('-'));
            // Takes the digits between '@' and the dash. For "@1-3", nDash is 2, so mid(1, 1)
            // gives "1". With no dash, mid(1, -1) takes the rest, so "@2" gives 2.
            const int nDev = strCode.mid(1, nDash < 0 ? -1 : nDash - 1).toInt();
            CDeviceBean dev;
            QCOMPARE(site.svc()->DevGetElement(nDev, dev), 0);
            // Keeps everything from the dash on, so "@1-3" becomes the recorder's code plus "-3",
            // the same form as the map's channel codes.
            strCode = QString::fromStdString(dev.m_strDevCode) + (nDash < 0 ? QString() : strCode.mid(nDash));
        }
        CCameraInfo cam;
        cam.m_strCameraCode = strCode.toStdString();
        lst.push_back(cam);
    }
    QCOMPARE(site.svc()->GroupImportCamera(group.m_lGroupId, lst), nResult);
    std::vector<DEV_ID> expected(added.begin(), added.end());
    // The group's members are compared with added in order. A failing import must leave the group
    // empty.
    QCOMPARE(Members(group.m_lGroupId), expected);
    // Existing members are skipped, order kept.
    if (nResult == 0) {
        // A repeat of the same list still returns 0, so duplicates are not reported as an error.
        QCOMPARE(site.svc()->GroupImportCamera(group.m_lGroupId, lst), 0);
        QCOMPARE(Members(group.m_lGroupId), expected);
    }
}

void TestDeviceService::remoteConfigIsRecorded()
{
    LoggedInSite site;
    // A fresh site reads -1, meaning no device has been recorded yet.
    QCOMPARE(SimControl::LastRemoteConfigDevice(), -1LL);
    QCOMPARE(site.svc()->DevGotoRemoteConfig(2, 0), 0);
    QCOMPARE(SimControl::LastRemoteConfigDevice(), 2LL);
    // An unknown id is refused with SVC_ERR_NOT_FOUND and does not overwrite the last recorded
    // device.
    QCOMPARE(site.svc()->DevGotoRemoteConfig(4242, 0), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(SimControl::LastRemoteConfigDevice(), 2LL);
}

void TestDeviceService::rebootGoesOfflineAndBack()
{
    LoggedInSite site;
    StatusEvents events;
    QCOMPARE(site.svc()->AttachServiceEvent(&events, 0), 0);
    // The unknown id is refused, so it adds nothing to the two events counted below.
    QCOMPARE(site.svc()->DevRebootSystem({4242}), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(site.svc()->DevRebootSystem({1}), 0);
    CDeviceBean dev;
    QCOMPARE(site.svc()->DevGetElement(1, dev), 0);
    // The device already reads offline when DevRebootSystem returns. Its return comes later, so it
    // is awaited through the events.
    QVERIFY(!IsOnlineStatus(dev.m_nStatus));
    // Waits until exactly two status events have arrived for the reboot: first the drop, then the
    // return.
    QVERIFY(testsupport::WaitFor([&] { return events.seen().size() == 2; }, 8000));
    QCOMPARE(events.seen().front().first, 1LL);
    QVERIFY(!IsOnlineStatus(events.seen().front().second));
    // The return is reported as status 0, the same value DevGetElement then reads for the device.
    QCOMPARE(events.seen().back(), (std::pair<long long, int>(1, 0)));
    QCOMPARE(site.svc()->DevGetElement(1, dev), 0);
    QCOMPARE(dev.m_nStatus, 0);
    // Each channel comes back in its own state: the recorder's unreachable camera stays offline.
    CChannelBean chn;
    // Channel 6 keeps its own code 2020 after the reboot, while channel 5 is back at 0. The
    // device's return therefore does not reset every channel.
    QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 6), chn), 0);
    QCOMPARE(chn.m_nStatus, 2020);
    QCOMPARE(site.svc()->GetChnInfo(MakeChnId(1, 5), chn), 0);
    QCOMPARE(chn.m_nStatus, 0);
    // Detaches before events goes out of scope at the end of the function, so the observer is not
    // left registered.
    site.svc()->DetachServiceEvent(&events, 0);
}

void TestDeviceService::callCounts()
{
    LoggedInSite site;
    // Zeroes the counters so that only calls made from here on count.
    SimControl::ResetCallCounts();
    QCOMPARE(SimControl::CallCount("GroupAddElement"), 0);
    CGroupBean group;
    group.m_strGroupName = "Yard";
    site.svc()->GroupAddElement(group);
    // Failed calls count too.
    SimControl::FailNext("GroupAddElement", 1, SVC_ERR_DB_OPERATION);
    site.svc()->GroupAddElement(group);
    // One success plus one armed failure makes 2. An operation that was never called reads 0.
    QCOMPARE(SimControl::CallCount("GroupAddElement"), 2);
    QCOMPARE(SimControl::CallCount("GroupDelElement"), 0);
    SimControl::ResetCallCounts();
    QCOMPARE(SimControl::CallCount("GroupAddElement"), 0);
}

void TestDeviceService::addIntoAGroup_data()
{
    QTest::addColumn<long long>("lGroup");
    QTest::addColumn<int>("nResult");
    QTest::addColumn<long long>("lMemberOf");
    // -1 asks for the default group, whose members Members(1) lists. 77 names no group, so
    // lMemberOf is never read for that row.
    QTest::newRow("default group") << -1LL << 0 << 1LL;
    QTest::newRow("a group of its own") << 2LL << 0 << 2LL;
    QTest::newRow("unknown group") << 77LL << int(SVC_ERR_NOT_FOUND) << -1LL;
}

void TestDeviceService::addIntoAGroup()
{
    QFETCH(long long, lGroup);
    QFETCH(int, nResult);
    QFETCH(long long, lMemberOf);
    LoggedInSite site;
    std::list<DEV_ID> before;
    // Comparing the list sizes before and after shows whether a refused add stored anything. The
    // return values of these list calls are not checked.
    site.svc()->DevGetDeviceList(0, before);
    CDeviceBean dev;
    dev.m_strName = "Gate 7";
    dev.m_strIp = "192.168.7.7";
    dev.m_nDevType = -1;
    QCOMPARE(site.svc()->DevAddElement(dev, lGroup), nResult);
    std::list<DEV_ID> after;
    site.svc()->DevGetDeviceList(0, after);
    if (nResult != 0) {
        // Refused before anything was stored.
        QCOMPARE(after.size(), before.size());
        return;
    }
    QCOMPARE(after.size(), before.size() + 1);
    const std::vector<DEV_ID> members = Members(lMemberOf);
    // The new device is last among the group's members, and DevAddElement wrote its id back into
    // dev.
    QCOMPARE(members.back(), dev.m_lDevId);
    // Kept across a restart.
    QCOMPARE(site.restart(), 0);
    // After the restart the member list matches the saved one exactly, order included.
    QCOMPARE(Members(lMemberOf), members);
}

void TestDeviceService::timeSync()
{
    LoggedInSite site;
    // SyncedTime reads 0 for a device whose clock was never set.
    QCOMPARE(SimControl::SyncedTime(2), 0);
    const qint64 tBefore = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(site.svc()->DevSyncTime(2), 0);
    // The recorded time is no earlier than the wall-clock seconds read before the call, so it was
    // set during the call.
    QVERIFY(SimControl::SyncedTime(2) >= tBefore);
    QCOMPARE(site.svc()->DevSyncTime(8), 5023); // offline: the code of its last failure
    QCOMPARE(SimControl::SyncedTime(8), 0);
    QCOMPARE(site.svc()->DevSyncTime(4242), int(SVC_ERR_NOT_FOUND));
    // The armed timeout is returned as it is, and device 3 keeps SyncedTime 0.
    SimControl::FailNext("DevSyncTime", 1, SVC_ERR_TIMEOUT);
    QCOMPARE(site.svc()->DevSyncTime(3), int(SVC_ERR_TIMEOUT));
    QCOMPARE(SimControl::SyncedTime(3), 0);
}

// Every encoding device reports what it is: a camera or recorder its video channels and its best
// main-stream picture, an alarm host or door controller what it watches over. A device whose
// configuration was named when it was added (from discovery) keeps that.
void TestDeviceService::configurationText()
{
    LoggedInSite site;
    // Pairs of a device name and its exact expected m_strDevCfg. EncodingDeviceNamed finds each
    // device by its name.
    const QList<QPair<std::string, std::string>> expected = {{"NVR-HQ", "8CH 1080P"},
                                                             {"NVR-Warehouse", "4CH 1080P"},
                                                             {"PTZ Dome", "1CH 4K"},
                                                             {"Fisheye Hall", "1CH 1080P"},
                                                             {"Alarm Host", "3 zones"},
                                                             {"Door Controller", "2 doors"}};
    for (const auto& e : expected)
        QCOMPARE(testsupport::EncodingDeviceNamed(e.first).m_strDevCfg, e.second);
    std::list<DEV_ID> ids;
    QCOMPARE(site.svc()->DevGetDeviceList(0, ids), 0);
    // Beyond the six named above, no listed device may have an empty configuration. The name of
    // the failing device is printed if one does.
    for (DEV_ID id : ids) {
        CDeviceBean dev;
        QCOMPARE(site.svc()->DevGetElement(id, dev), 0);
        QVERIFY2(!dev.m_strDevCfg.empty(), dev.m_strName.c_str());
    }

    CDeviceBean added;
    added.m_strName = "Gate 7";
    added.m_strIp = "192.168.7.7";
    added.m_nDevType = -1;
    // With no m_strDevCfg given, this device gets the generated "1CH 1080P". The one below
    // supplies "2CH 720P", which must survive.
    QCOMPARE(site.svc()->DevAddElement(added, -1), 0);
    CDeviceBean discovered;
    discovered.m_strName = "Gate 8";
    discovered.m_strIp = "192.168.7.8";
    discovered.m_nDevType = -1;
    discovered.m_strDevCfg = "2CH 720P";
    QCOMPARE(site.svc()->DevAddElement(discovered, -1), 0);
    // The first pass checks the live state. The second pass checks what was reloaded after the
    // first restart.
    for (int nPass = 0; nPass < 2; ++nPass) {
        CDeviceBean found;
        QCOMPARE(site.svc()->DevGetElement(added.m_lDevId, found), 0);
        QCOMPARE(found.m_strDevCfg, std::string("1CH 1080P"));
        QCOMPARE(site.svc()->DevGetElement(discovered.m_lDevId, found), 0);
        QCOMPARE(found.m_strDevCfg, std::string("2CH 720P"));
        // the same after a restart
        QCOMPARE(site.restart(), 0);
    }

    // The texts the library writes itself are handed over in the session's language; what a
    // device reported is not its to translate.
    QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Chs")), 0);
    // The recorder text reads the same under Chs, while the alarm host and door controller counts
    // switch to Chinese wording.
    const QList<QPair<std::string, std::string>> chinese = {{"NVR-HQ", "8CH 1080P"},
                                                            {"Alarm Host", "3个防区"},
                                                            {"Door Controller", "2个门"}};
    // Both lookups, by name and by id, must hand over the translated text.
    for (const auto& e : chinese) {
        const CDeviceBean found = testsupport::EncodingDeviceNamed(e.first);
        QCOMPARE(found.m_strDevCfg, e.second);
        CDeviceBean byId;
        QCOMPARE(site.svc()->DevGetElement(found.m_lDevId, byId), 0);
        QCOMPARE(byId.m_strDevCfg, e.second);
    }
    CDeviceBean found;
    QCOMPARE(site.svc()->DevGetElement(discovered.m_lDevId, found), 0);
    QCOMPARE(found.m_strDevCfg, std::string("2CH 720P"));
    // Switching back to Eng restores the English alarm host text, so the translation follows the
    // current setting.
    QCOMPARE(site.svc()->SetSysConfig(SYS_CFG_LANGUAGE, std::string("Eng")), 0);
    QCOMPARE(testsupport::EncodingDeviceNamed("Alarm Host").m_strDevCfg, std::string("3 zones"));
}

// An added device is never online without a model and a version: the device the network holds
// at the address answers for itself, and one at an address nobody answers is simulated whole.
void TestDeviceService::addedDeviceSaysWhatItIs_data()
{
    // The columns are the address, the device class (0 or DEVICE_TYPE_DECODE), m_nDevType, and the
    // model and version the added device must report.
    QTest::addColumn<QString>("strIp");
    QTest::addColumn<int>("nClass");
    QTest::addColumn<int>("nType");
    QTest::addColumn<QString>("strModel");
    QTest::addColumn<QString>("strVersion");
    QTest::newRow("camera on the network") << "192.168.1.102" << 0 << -1 << "TC-B4" << "V2.5.0 build 260411";
    QTest::newRow("decoder on the network") << "192.168.0.70" << int(DEVICE_TYPE_DECODE) << -1 << "TX-A8"
                                            << "V2.5.0 build 260411";
    // At the unknown addresses the model follows class and type: TC-B2 for a camera, TN-4008 when
    // m_nDevType is 1, and TX-D4 for a decoder.
    QTest::newRow("camera at an unknown address") << "10.20.30.40" << 0 << -1 << "TC-B2" << "V2.5.0 build 260411";
    QTest::newRow("recorder at an unknown address") << "10.20.30.41" << 0 << 1 << "TN-4008" << "V2.5.0 build 260411";
    QTest::newRow("decoder at an unknown address") << "10.20.30.42" << int(DEVICE_TYPE_DECODE) << -1 << "TX-D4"
                                                   << "V2.5.0 build 260411";
}

void TestDeviceService::addedDeviceSaysWhatItIs()
{
    QFETCH(QString, strIp);
    QFETCH(int, nClass);
    QFETCH(int, nType);
    QFETCH(QString, strModel);
    QFETCH(QString, strVersion);
    LoggedInSite site;
    CDeviceBean dev;
    dev.m_strName = "Added";
    dev.m_strIp = strIp.toStdString();
    dev.m_nDevClass = nClass;
    dev.m_nDevType = nType;
    QCOMPARE(site.svc()->DevAddElement(dev, -1), 0);
    // Each pass checks status, model and version, then restarts and logs in again. The second pass
    // therefore checks what was reloaded.
    for (int nPass = 0; nPass < 2; ++nPass) {
        CDeviceBean found;
        QCOMPARE(site.svc()->DevGetElement(dev.m_lDevId, found), 0);
        QVERIFY(IsOnlineStatus(found.m_nStatus));
        QCOMPARE(QString::fromStdString(found.m_strModel), strModel);
        QCOMPARE(QString::fromStdString(found.m_strVersion), strVersion);
        // the same after a restart
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login(), 0);
    }
    // a model the operator's dialog carried (from a discovery answer) is kept
    CDeviceBean named;
    named.m_strName = "Named";
    named.m_strIp = "10.20.30.50";
    named.m_strModel = "TC-X1";
    named.m_strVersion = "V1.0";
    // named sets no class or type, yet its model and version come back exactly as given.
    QCOMPARE(site.svc()->DevAddElement(named, -1), 0);
    CDeviceBean found;
    QCOMPARE(site.svc()->DevGetElement(named.m_lDevId, found), 0);
    QCOMPARE(found.m_strModel, std::string("TC-X1"));
    QCOMPARE(found.m_strVersion, std::string("V1.0"));
}

TORVEL_TEST_MAIN(TestDeviceService)
#include "tst_device_service.moc"

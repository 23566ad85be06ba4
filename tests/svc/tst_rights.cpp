// What a logged-in user may change: the site refuses an operation the user holds no right for
// with 2026 and changes nothing, lists in a right's tree only what the user holds it for, and
// records every change in the operation log as the log page reads it.

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "log_model.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::TestSite;
using testsupport::VideoChannelNamed;

namespace {

// init sets this clock before every test function and data row. Log times can therefore be
// compared with GetLocalTimeString(kNow), and times built from kNow are repeatable.
const N_TIME_T kNow = 1781000000; // a fixed clock for the records' times

// Every row of every table but the operation log, so that a refused operation can be shown to
// have stored nothing.
QByteArray StoreFingerprint(const QString& strFolder)
{
    // Opens its own read-only connection under a fixed name. The inner block ends db and its
    // queries before removeDatabase, because Qt asks that no object still uses a connection when
    // it is removed.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QString strConn = QStringLiteral("fingerprint");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), strConn);
        db.setDatabaseName(strFolder + QStringLiteral("site.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A store that cannot be opened yields an empty array, which changesNeedTheirRight rejects
        // before running any operation.
        if (!db.open())
            return QByteArray();
        QStringList tables;
        QSqlQuery q(db);
        // Table names are sorted, and SQLite's own tables and oplog are left out, since a refused
        // operation still writes its refusal to the log.
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                              "AND name <> 'oplog' ORDER BY name"));
        while (q.next())
            tables << q.value(0).toString();
        for (const QString& table : tables) {
            QSqlQuery rows(db);
            rows.setForwardOnly(true);
            // Rows are read in rowid order so that equal contents always hash alike. The table
            // name is quoted in the query and added to the hash, so a row that moves between
            // tables changes the result.
            rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
            hash.addData(table.toUtf8());
            // The column count is read once: a record per value made this the test's main cost.
            const int nColumns = rows.record().count();
            while (rows.next()) {
                for (int i = 0; i < nColumns; ++i)
                    hash.addData(rows.value(i).toByteArray() + '\x1f');
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(strConn);
    return hash.result();
}

// Collects the video channels of every device the organisation holds, with ability mask 0. The
// return codes are ignored, so a failed lookup simply adds nothing.
std::list<CHN_ID> VideoChannelsOfOrg(CServiceManager* pSvc, ORG_ID lOrg)
{
    std::list<CHN_ID> ids;
    std::list<CDeviceBean> devs;
    pSvc->OrgGetDevList(lOrg, devs);
    for (const CDeviceBean& d : devs) {
        std::list<CChannelBean> chns;
        pSvc->DevGetChannelList(d.m_lDevId, CHN_TYPE_VIDEO, 0, chns);
        for (const CChannelBean& c : chns)
            ids.push_back(c.m_lChnId);
    }
    return ids;
}

// Headquarters and the lobby under it.
const ORG_ID kHeadquarters = 2;
const ORG_ID kLobby = 3;

std::list<CHN_ID> HeadquartersCameras(CServiceManager* pSvc)
{
    // Headquarters' channels come first; the lobby's are then moved onto the end by splice.
    std::list<CHN_ID> ids = VideoChannelsOfOrg(pSvc, kHeadquarters);
    ids.splice(ids.end(), VideoChannelsOfOrg(pSvc, kLobby));
    return ids;
}

// A permission entry: its number and the resource ids it applies to.
CUserPermissionParam Granted(int nPerm, const std::list<long long>& ids)
{
    CUserPermissionParam p;
    p.m_nNumber = nPerm;
    p.m_listResId = ids;
    return p;
}

// An operator made by the administrator: live view, playback and two-way audio of the
// Headquarters cameras, and the recording schedule of the lobby entrance only.
int AddGuard(CServiceManager* pSvc)
{
    // Each map key is repeated as the entry's m_nNumber. The password is stored through
    // CCommonUtil::Encrypt, while log-in later takes the plain text that Password returns.
    // UserAddElement's code is passed back, and callers expect 0.
    const std::list<CHN_ID> hq = HeadquartersCameras(pSvc);
    CUserBean user;
    user.m_strUserName = "guard1";
    CCommonUtil::Encrypt("guard123", user.m_strPassword);
    user.m_nLevel = 2;
    user.m_mapResPerm[0] = Granted(0, hq);
    user.m_mapResPerm[1] = Granted(1, hq);
    user.m_mapResPerm[5] = Granted(5, hq);
    user.m_mapResPerm[49] = Granted(49, {VideoChannelNamed(QStringLiteral("Lobby Entrance"))});
    return pSvc->UserAddElement(user);
}

// Plain log-in passwords of the site's users. Any other name, such as operator or operator2, gets
// operator123.
std::string Password(const QString& strUser)
{
    if (strUser == QLatin1String("admin"))
        return "admin123";
    if (strUser == QLatin1String("guard1"))
        return "guard123";
    if (strUser == QLatin1String("manager"))
        return "manager123";
    return "operator123";
}

// Reads the stored plan and flips m_bEnable (0 becomes 1, any other value becomes 0), so the plan
// saved always differs from the one read.
CLocalRecordPlanBean ChangedPlan(CServiceManager* pSvc, CHN_ID lChn)
{
    CLocalRecordPlanBean plan;
    pSvc->CameraGetLocalRecordPlan(lChn, plan);
    plan.m_bEnable = plan.m_bEnable ? 0 : 1;
    return plan;
}

// One changing operation of each family, as a page makes it; strTag keeps the names of what
// it adds apart from earlier calls on the same site.
int RunOperation(const QString& strOp, CServiceManager* pSvc, const std::string& strTag = std::string())
{
    // Both channels are looked up on every call, whatever the operation.
    const CHN_ID lobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    const CHN_ID parking = VideoChannelNamed(QStringLiteral("Parking Lot"));
    if (strOp == QLatin1String("schedule save"))
        return pSvc->CameraSetLocalRecordPlan(lobby, ChangedPlan(pSvc, lobby));
    if (strOp == QLatin1String("schedule save elsewhere"))
        return pSvc->CameraSetLocalRecordPlan(parking, ChangedPlan(pSvc, parking));
    if (strOp == QLatin1String("schedule copy")) {
        const CLocalRecordPlanBean plan = ChangedPlan(pSvc, lobby);
        // The copy goes on after the call, one camera after another: wait for its last camera,
        // the one whose plan the copy changes (the other may hold that plan already).
        const int rc = pSvc->CopyRecplan({parking, lobby}, plan, 0);
        // Only a successful copy waits; a refused one returns its code at once.
        if (rc == 0) {
            testsupport::WaitFor([&] {
                CLocalRecordPlanBean stored;
                pSvc->CameraGetLocalRecordPlan(lobby, stored);
                return stored == plan;
            });
        }
        return rc;
    }
    if (strOp == QLatin1String("template")) {
        CPlanTemplateBean tmpl;
        // Renames template 3. The read's result is not checked, so the write sends whatever the
        // bean holds afterwards.
        pSvc->TempGetElement(3, tmpl);
        tmpl.m_strName = "Night shift";
        return pSvc->TempModifyElement(tmpl);
    }
    if (strOp == QLatin1String("device add")) {
        CDeviceBean dev;
        dev.m_strName = "Rights Camera" + strTag;
        dev.m_strIp = strTag.empty() ? "10.9.9.9" : "10.9.8." + strTag;
        dev.m_nPort = 80;
        return pSvc->DevAddElement(dev, -1);
    }
    if (strOp == QLatin1String("device delete"))
        return pSvc->DevDelElements({DevIdOfChn(VideoChannelNamed(QStringLiteral("Back Gate Cam")))});
    if (strOp == QLatin1String("user add")) {
        CUserBean user;
        user.m_strUserName = "bob" + strTag;
        user.m_nLevel = 2;
        return pSvc->UserAddElement(user);
    }
    if (strOp == QLatin1String("view add")) {
        CViewBean view;
        view.m_strName = "Rights View" + strTag;
        view.m_enLayout = static_cast<VIDEO_LAYOUT_E>(4);
        return pSvc->ViewAddElement(view);
    }
    if (strOp == QLatin1String("e-map edit")) {
        std::list<CEmapPointBean> roots;
        pSvc->EmapGetHotZone(0, roots);
        // With no root map the function returns -1, as the wall operation does with no wall, so a
        // row expecting 0 fails.
        if (roots.empty())
            return -1;
        CEmapPointBean map = roots.front();
        map.m_strName = "Renamed Map";
        return pSvc->EmapModifyElement(map);
    }
    if (strOp == QLatin1String("alarm plan")) {
        std::list<CPlanTemplateInfo> templates;
        pSvc->TemplateGetAll(templates);
        CAlarmPlanBean plan;
        plan.m_strName = "Rights Plan" + strTag;
        // Uses the first template's id, or 1 when there is none.
        plan.m_lTemplateId = templates.empty() ? 1 : templates.front().m_lTemplateId;
        return pSvc->AlarmAddPlan(plan);
    }
    if (strOp == QLatin1String("access person")) {
        CAcsPerson person;
        person.strName = "Rights Person" + strTag;
        return pSvc->ACSPersonCtrl(ACS_PERSON_ADD, person);
    }
    if (strOp == QLatin1String("face library")) {
        CFaceLibInfo lib;
        lib.m_nLibType = FACE_LIB_BLACK;
        lib.m_strName = "Rights Library" + strTag;
        return pSvc->FaceAddLib(lib);
    }
    if (strOp == QLatin1String("vehicle task")) {
        std::list<CBatchTaskResult> tasks;
        tasks.push_back(CBatchTaskResult());
        // The task exists only as this local bean with id 424242; the admin row still expects 0
        // for deleting it.
        tasks.back().m_lId = 424242;
        return pSvc->VehicleDeleteTaskInfoList(tasks);
    }
    if (strOp == QLatin1String("wall")) {
        std::list<CVideoWallInfo> walls;
        pSvc->VideoWallGetList(walls);
        if (walls.empty())
            return -1;
        CVideoWallInfo wall = walls.front();
        wall.m_strName = "Renamed Wall";
        return pSvc->VideoWallEditWall(wall);
    }
    // An unknown operation name gives -2, so a misspelled row fails instead of passing.
    return -2;
}

// The newest record of the operation log.
CLogBean NewestLog(CServiceManager* pSvc)
{
    // The log is queried with an empty filter before reading. The first entry of a one-record page
    // starting at 0 is taken as the newest, and an empty log yields a default CLogBean.
    unsigned int nTotal = 0;
    pSvc->LogQueryElement("", &nTotal);
    std::list<CLogBean> lst;
    pSvc->LogGetElement(0, 1, lst);
    return lst.empty() ? CLogBean() : lst.front();
}

// The description the operation log page shows for a record.
QString Described(const CLogBean& log)
{
    // The model is built on the local view and one-item list and is destroyed along with them.
    // Column 2 is read as the page displays it.
    QTableView view;
    QList<CLogBean> list{log};
    LogModel model(&view, &list);
    return model.data(model.index(0, 2), Qt::DisplayRole).toString();
}

} // namespace

class TestRights : public QObject
{
    Q_OBJECT

private slots:
    void init() { SimControl::SetNow(kNow); }
    // Destroys the sites kept between test functions once all of them have run.
    void cleanupTestCase()
    {
        m_pShared.reset();
        m_pLogSite.reset();
    }

    void changesNeedTheirRight_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("expected");
        // Thirteen families: for each one, admin expects 0 while operator and operator2 expect
        // SVC_ERR_NO_RIGHT, giving 39 rows before those for guard1 and manager.
        const char* const kFamilies[] = {"schedule save", "schedule copy", "template",   "device add", "device delete",
                                         "user add",      "view add",      "e-map edit", "alarm plan", "access person",
                                         "face library",  "vehicle task",  "wall"};
        for (const char* pszOp : kFamilies) {
            QTest::newRow(qPrintable(QStringLiteral("admin: %1").arg(pszOp))) << "admin" << pszOp << 0;
            // The demo operators view e-maps and nothing else.
            for (const char* pszUser : {"operator", "operator2"})
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(pszUser, pszOp)))
                    << pszUser << pszOp << int(SVC_ERR_NO_RIGHT);
        }
        // An operator with rights on the Headquarters cameras: the schedule of the one camera
        // granted, nothing that needs a menu right or another camera.
        QTest::newRow("guard1: schedule save") << "guard1"
                                               << "schedule save" << 0;
        QTest::newRow("guard1: schedule of another camera") << "guard1"
                                                            << "schedule save elsewhere" << int(SVC_ERR_NO_RIGHT);
        // The copy also targets the parking camera, which guard1 does not hold, so the whole copy
        // is refused even though the lobby is granted.
        QTest::newRow("guard1: copy to a camera not granted") << "guard1"
                                                              << "schedule copy" << int(SVC_ERR_NO_RIGHT);
        QTest::newRow("guard1: template") << "guard1"
                                          << "template" << 0;
        for (const char* pszOp : {"device add", "user add", "e-map edit", "alarm plan", "access person", "wall"})
            QTest::newRow(qPrintable(QStringLiteral("guard1: %1").arg(pszOp)))
                << "guard1" << pszOp << int(SVC_ERR_NO_RIGHT);
        // Live view brings the views, faces and vehicles with it.
        QTest::newRow("guard1: view add") << "guard1"
                                          << "view add" << 0;
        QTest::newRow("guard1: face library") << "guard1"
                                              << "face library" << 0;
        QTest::newRow("guard1: vehicle task") << "guard1"
                                              << "vehicle task" << 0;
        // An administrator below the super administrator holds only what was given.
        QTest::newRow("manager: device add") << "manager"
                                             << "device add" << int(SVC_ERR_NO_RIGHT);
        QTest::newRow("manager: schedule save") << "manager"
                                                << "schedule save" << int(SVC_ERR_NO_RIGHT);
    }

    void changesNeedTheirRight()
    {
        QFETCH(QString, user);
        QFETCH(QString, operation);
        QFETCH(int, expected);
        // One site for the whole table: a refusal leaves it as it was, and what the granted
        // rows add carries names of their own.
        static int s_nCall = 0;
        // The site is built on the first row and logged in as administrator by login() to add
        // guard1. It is then kept for every later row and for
        // treesListWhatTheUserHoldsTheRightFor.
        if (!m_pShared) {
            m_pShared.reset(new TestSite);
            QVERIFY(m_pShared->isValid());
            QCOMPARE(m_pShared->login(), 0);
            QCOMPARE(AddGuard(m_pShared->svc()), 0);
        }
        TestSite& site = *m_pShared;
        // Each row logs in as its own user before the store is fingerprinted.
        QCOMPARE(site.login(user.toStdString(), Password(user)), 0);
        const QByteArray before = StoreFingerprint(site.folder());
        QVERIFY(!before.isEmpty());
        QCOMPARE(RunOperation(operation, site.svc(), std::to_string(++s_nCall)), expected);
        // Granted rows change the store and are not compared. A refused row must leave every table
        // except oplog as it was.
        if (expected == SVC_ERR_NO_RIGHT) {
            QCOMPARE(StoreFingerprint(site.folder()), before);
            // The refusal is on record, as a failure of that user.
            const CLogBean log = NewestLog(site.svc());
            QCOMPARE(log.m_nResult, int(SVC_ERR_NO_RIGHT));
            QCOMPARE(QString::fromStdString(log.m_strUser), user);
        }
    }

    void treesListWhatTheUserHoldsTheRightFor_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("chnType");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<QStringList>("expected"); // empty: every channel of the kind
        // The audio rows pass both talk ability bits as the mask.
        const uint kTalk = CHN_ABILITY_TALK_CAM | CHN_ABILITY_TALK_DEV;
        QTest::newRow("guard1 schedules") << "guard1" << int(CHN_TYPE_VIDEO) << uint(CHN_ABILITY_REC_PLAN)
                                          << QStringList{QStringLiteral("Lobby Entrance")};
        // A list holding only "-" means the user must see no channel at all.
        QTest::newRow("operator schedules")
            << "operator" << int(CHN_TYPE_VIDEO) << uint(CHN_ABILITY_REC_PLAN) << QStringList{QStringLiteral("-")};
        QTest::newRow("guard1 audio") << "guard1" << int(CHN_TYPE_AUDIO) << kTalk
                                      << QStringList{QStringLiteral("NVR-HQ Audio"), QStringLiteral("PTZ Dome Audio")};
        QTest::newRow("operator audio") << "operator" << int(CHN_TYPE_AUDIO) << kTalk
                                        << QStringList{QStringLiteral("-")};
        QTest::newRow("admin audio") << "admin" << int(CHN_TYPE_AUDIO) << kTalk << QStringList();
        QTest::newRow("guard1 playback of cameras outside Headquarters")
            << "guard1" << int(CHN_TYPE_VIDEO) << uint(CHN_ABILITY_DOWNLOAD) << QStringList{QStringLiteral("-")};
    }

    void treesListWhatTheUserHoldsTheRightFor()
    {
        QFETCH(QString, user);
        QFETCH(int, chnType);
        QFETCH(uint, mask);
        QFETCH(QStringList, expected);
        // The table's rows only read: they share the site of the previous test.
        QVERIFY(m_pShared);
        TestSite& site = *m_pShared;
        // Logs in as administrator first, to list what the administrator sees.
        QCOMPARE(site.login(), 0);
        // What an administrator sees, for the rows that expect everything.
        QStringList all;
        std::list<DEV_ID> devs;
        // The device list is read once, as administrator with -1, and reused for the user, so the
        // user's lists only cover those devices.
        site.svc()->DevGetDeviceList(-1, devs);
        // Gathers the channels of every device with the row's type and mask, sorted so that the
        // comparison does not depend on listing order.
        auto listed = [&] {
            QStringList names;
            for (DEV_ID lDev : devs) {
                std::list<CChannelBean> chns;
                site.svc()->DevGetChannelList(lDev, chnType, mask, chns);
                for (const CChannelBean& c : chns)
                    names << QString::fromStdString(c.m_strChnName);
            }
            names.sort();
            return names;
        };
        all = listed();
        QCOMPARE(site.login(user.toStdString(), Password(user)), 0);
        const QStringList names = listed();
        if (expected.isEmpty())
            QCOMPARE(names, all);
        else if (expected == QStringList{QStringLiteral("-")})
            QCOMPARE(names, QStringList());
        else
            QCOMPARE(names, expected);
    }

    void changesAreLoggedAsThePageReadsThem_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("schedule save") << "schedule save" << 1 << 2 << 79
                                       << "User admin configure recording plan(NVR-HQ) of camera(Lobby Entrance), "
                                          "operation result: succeeded";
        QTest::newRow("copy to, one record per camera")
            << "schedule copy" << 1 << 2 << 79
            << "User admin configure recording plan(NVR-HQ) of camera(Lobby Entrance), operation result: succeeded";
        QTest::newRow("template") << "template" << 1 << 2 << 82
                                  << "User admin modify schedule template(Night shift), operation result: succeeded";
        QTest::newRow("e-map") << "e-map edit" << 1 << 10 << 94
                               << "User admin modify e-map(Renamed Map), operation result: succeeded";
        QTest::newRow("device add") << "device add" << 1 << 1 << 3
                                    << "User admin add device(Rights Camera)(10.9.9.9), operation result: succeeded";
        QTest::newRow("user add") << "user add" << 1 << 4 << 9
                                  << "User admin add user(bob)(Operator), operation result: succeeded";
        QTest::newRow("client configuration") << "recording settings" << 1 << 5 << 105
                                              << "User admin modify the system configuration (Recording), operation "
                                                 "result: succeeded";
        QTest::newRow("network keyboard")
            << "keyboard" << 1 << 1 << 40 << "User admin save system configuration, operation result: succeeded";
        QTest::newRow("download") << "download" << 2 << 0 << 50
                                  << "User admin start downloading recording(Lobby Entrance), operation result: "
                                     "succeeded";
        QTest::newRow("preset") << "preset" << 2 << 8 << 63
                                << "User admin activate preset (1) for device [PTZ Dome], operation result: succeeded";
        // A cloud log-in is logged with type 0. The failed one's description ends with the
        // SVC_ERR_AUTH number in parentheses.
        QTest::newRow("cloud log-in") << "cloud" << 0 << 7 << 0 << "User cloudtest login, result: succeeded";
        QTest::newRow("cloud log-in failed") << "cloud failed" << 0 << 7 << 1
                                             << QString("User cloudtest login, result: failed, cause: incorrect "
                                                        "password (%1)")
                                                    .arg(int(SVC_ERR_AUTH));
    }

    void changesAreLoggedAsThePageReadsThem()
    {
        QFETCH(QString, operation);
        QFETCH(int, type);
        QFETCH(int, module);
        QFETCH(int, code);
        QFETCH(QString, description);
        // Each row's operation runs once on this site, so that the record names what it did.
        if (!m_pLogSite) {
            m_pShared.reset();
            m_pLogSite.reset(new TestSite);
        }
        TestSite& site = *m_pLogSite;
        QCOMPARE(site.login(), 0);
        CServiceManager* pSvc = site.svc();
        const CHN_ID lobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        int rc = -1;
        // Operations that RunOperation does not know are run here.
        if (operation == QLatin1String("recording settings")) {
            CRecordParam rec;
            // The recording configuration is read and written back unchanged; the write still
            // produces a log record.
            pSvc->GetSysConfig(SYS_CFG_RECORD, rec);
            rc = pSvc->SetSysConfig(SYS_CFG_RECORD, rec);
        } else if (operation == QLatin1String("keyboard")) {
            std::list<CNetKBCameraInfo> cams;
            pSvc->NetKBGetCamera(cams);
            QVERIFY(!cams.empty());
            rc = pSvc->NetKBModifyCamera(cams.front());
        } else if (operation == QLatin1String("download")) {
            // Downloads the lobby camera's 200 seconds from kNow - 7200 to kNow - 7000.
            rc = pSvc->AvRecordStartDownload(lobby, 1, 18, kNow - 7200, kNow - 7000, 1);
        } else if (operation == QLatin1String("preset")) {
            rc = pSvc->PtzGotoPreset(VideoChannelNamed(QStringLiteral("PTZ Dome")), 1);
        } else if (operation == QLatin1String("cloud")) {
            rc = pSvc->MyCloudLogin("cloudtest", "cloud123");
        } else if (operation == QLatin1String("cloud failed")) {
            // The wrong password must be refused with SVC_ERR_AUTH. rc is set to 0 so that the
            // shared check passes and the failure's record is examined.
            QCOMPARE(pSvc->MyCloudLogin("cloudtest", "wrong"), int(SVC_ERR_AUTH));
            rc = 0;
        } else {
            rc = RunOperation(operation, pSvc);
        }
        QCOMPARE(rc, 0);
        // A copy writes its record when asked; the cameras follow one by one.
        const CLogBean log = NewestLog(pSvc);
        QCOMPARE(log.m_nLogType, type);
        QCOMPARE(log.m_nModule, module);
        QCOMPARE(log.m_nTextCode, code);
        // The record's time comes from the simulated clock set by init, not from the wall clock.
        QCOMPARE(log.m_strTime, CCommonUtil::GetLocalTimeString(static_cast<int>(kNow)));
        QCOMPARE(Described(log), description);
    }

    void playbackRecordCarriesItsTimes()
    {
        // The log site is released before this test builds its own site.
        m_pLogSite.reset();
        TestSite site;
        QCOMPARE(site.login(), 0);
        const CHN_ID lobby = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        CVideoRecordParam param;
        param.lChnId = lobby;
        param.lBeginTime = kNow - 3600;
        param.lEndTime = kNow - 1800;
        // No window to play in: the attempt is still on record, with what it asked for.
        const int rc = site.svc()->AvRecordPlay(0, param);
        const CLogBean log = NewestLog(site.svc());
        QCOMPARE(log.m_nTextCode, 45);
        QCOMPARE(log.m_nResult, rc);
        // With kNow 1781000000 this is "Lobby Entrance/S1780996400/E1780998200".
        QCOMPARE(log.m_strParam1,
                 "Lobby Entrance/S" + std::to_string(kNow - 3600) + "/E" + std::to_string(kNow - 1800));
        const QString strShown = Described(log);
        QVERIFY2(strShown.contains(QStringLiteral("start playback(Lobby Entrance)")), qPrintable(strShown));
        // The displayed text must contain no '%' character.
        QVERIFY2(!strShown.contains(QLatin1Char('%')), qPrintable(strShown));
    }

    void refusedOperatorsStayRefusedAfterARestart()
    {
        // Users of a store written before: their rights are read as stored.
        TestSite site;
        QCOMPARE(site.login(), 0);
        QCOMPARE(AddGuard(site.svc()), 0);
        // After the restart, guard1's rights are read back from the store.
        QCOMPARE(site.restart(), 0);
        QCOMPARE(site.login("guard1", "guard123"), 0);
        // guard1 holds permission 0 but not 28, so saving the lobby's schedule succeeds while
        // adding a device is refused.
        QCOMPARE(site.svc()->SessionQueryUserPermission(0), 1);
        QCOMPARE(site.svc()->SessionQueryUserPermission(28), 0);
        QCOMPARE(RunOperation(QStringLiteral("schedule save"), site.svc()), 0);
        QCOMPARE(RunOperation(QStringLiteral("device add"), site.svc()), int(SVC_ERR_NO_RIGHT));
        QCOMPARE(site.login("operator", "operator123"), 0);
        // operator holds permission 4 yet is still refused the lobby's schedule.
        QCOMPARE(site.svc()->SessionQueryUserPermission(4), 1);
        QCOMPARE(RunOperation(QStringLiteral("schedule save"), site.svc()), int(SVC_ERR_NO_RIGHT));
    }

    void nobodyLoggedInIsTheLibraryItself()
    {
        // Before any log-in (start-up, tools) the site answers as it always did.
        TestSite site;
        // No log-in has happened, and the schedule save still succeeds.
        QCOMPARE(RunOperation(QStringLiteral("schedule save"), site.svc()), 0);
    }

private:
    // Kept across test functions: m_pShared serves changesNeedTheirRight and the trees test, and
    // m_pLogSite serves the log rows. Each is reset when the next stage begins and again in
    // cleanupTestCase.
    std::unique_ptr<TestSite> m_pShared;
    std::unique_ptr<TestSite> m_pLogSite;
};

TORVEL_TEST_MAIN(TestRights)
#include "tst_rights.moc"

// A store made by an earlier version of the library brought to today's schema, and a first start
// that ended early: what each leaves for the operator.

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QtTest>

#include <map>
#include <set>
#include <sqlite3.h>

namespace {

// The store of an earlier version (schema 11): the demo site of that version with a view the
// operator added, as an SQL script.
const char* const kSchema11Store = TORVEL_SVC_FIXTURES "/site-schema11.sql";

// Returns the folder in which each test site gets its temporary folder: TORVEL_DATA_DIR when it is
// set and not empty, else a fixed folder under the system temp path. The folder is created when
// missing, because the QTemporaryDir in Folder makes its own folder inside it. A Folder points
// TORVEL_DATA_DIR at its own folder while it lives, so a Folder made while another lives is nested
// inside the first.
QString UpgradeDataRoot()
{
    QString strRoot = qEnvironmentVariable("TORVEL_DATA_DIR");
    if (strRoot.isEmpty())
        strRoot = QDir::tempPath() + QStringLiteral("/torvel-tests");
    QDir().mkpath(strRoot);
    return strRoot;
}

// Runs fn on the store file (opened apart from the service); false when it could not be opened.
bool WithStoreFile(const QString& strFile, const std::function<void(sqlite3*)>& fn)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(strFile.toUtf8().constData(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, so the handle is closed on this
        // path too; closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    // sqlite3_open creates the file when it does not exist, which is how
    // anEarlierStoreWorksAfterMigration gets an empty store to run its script into. The handle is
    // closed after fn, whatever fn did.
    fn(db);
    sqlite3_close(db);
    return true;
}

// Runs each statement of sql in turn through sqlite3_exec and logs the library's message when one
// fails. The message is freed here; sqlite3_free of a null pointer does nothing.
bool RunSql(sqlite3* db, const QByteArray& sql)
{
    char* err = nullptr;
    const bool bOk = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!bOk)
        qWarning("%s", err ? err : "sqlite error");
    sqlite3_free(err);
    return bOk;
}

// Returns the first column of the first row as a 64-bit integer, or -1 when the statement does not
// prepare or gives no row, so a stored -1 reads the same as a failure. Finalizing a statement that
// never prepared does nothing.
long long Scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// Collects the first column of every row as text, decoded with QFile::decodeName because the
// columns read here are file names and paths. A statement that does not prepare gives an empty
// list.
QStringList Texts(sqlite3* db, const char* sql)
{
    QStringList lst;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            lst << QFile::decodeName(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return lst;
}

// The rows of every table of the store.
std::map<QString, long long> RowCounts(const QString& strFile)
{
    // Maps each table name listed in sqlite_master to its row count, with the name wrapped in
    // double quotes as an identifier. A store that cannot be opened gives an empty map. Two maps
    // compare equal only when they hold the same tables with the same counts.
    std::map<QString, long long> counts;
    WithStoreFile(strFile, [&](sqlite3* db) {
        for (const QString& strTable : Texts(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")) {
            const QByteArray sql = "SELECT count(*) FROM \"" + strTable.toUtf8() + "\"";
            counts[strTable] = Scalar(db, sql.constData());
        }
    });
    return counts;
}

// The files (full paths) below the folder.
QSet<QString> FilesBelow(const QString& strFolder)
{
    QSet<QString> files;
    // Walks every subfolder, hidden files included. Absolute paths make the result comparable with
    // the names FilesOf takes from the store. A folder that does not exist gives an empty set.
    QDirIterator it(strFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QFileInfo(it.next()).absoluteFilePath());
    return files;
}

// The map pictures, local pictures and local recordings of the data folder, and those the store
// names.
struct SiteFiles
{
    // present holds what is on disk and named holds what the store refers to. The tests require
    // the two sets to be equal: no file without a row, and no row without its file.
    QSet<QString> present, named;
};

SiteFiles FilesOf(const QString& strFolder)
{
    // strFolder must end in a slash, as Folder::path does, because the subfolder names are
    // appended to it directly.
    SiteFiles f;
    for (const char* pszSub : {"pic", "snapshot", "record"})
        f.present += FilesBelow(strFolder + QLatin1String(pszSub));
    // emap_pic keeps bare file names under pic/, so they are joined to that folder; snapshot and
    // local_record paths are used as stored. Both go through absoluteFilePath, so the same file
    // gives the same string on both sides.
    WithStoreFile(strFolder + QStringLiteral("site.db"), [&](sqlite3* db) {
        for (const QString& strFile : Texts(db, "SELECT file FROM emap_pic"))
            f.named.insert(QFileInfo(strFolder + QStringLiteral("pic/") + strFile).absoluteFilePath());
        for (const QString& strPath : Texts(db, "SELECT path FROM snapshot UNION ALL SELECT path FROM local_record"))
            f.named.insert(QFileInfo(strPath).absoluteFilePath());
    });
    return f;
}

// A site in a folder of its own that the test starts and stops by hand, as the program would be.
class Folder
{
public:
    // The temporary folder is named from the template under UpgradeDataRoot, and the old
    // TORVEL_DATA_DIR is kept for the destructor. The variable is then pointed at this folder,
    // faults left by earlier tests are cleared, and the simulator is given this folder with the
    // demo site.
    Folder()
        : m_dir(UpgradeDataRoot() + QStringLiteral("/upgrade-XXXXXX")), m_oldDataDir(qgetenv("TORVEL_DATA_DIR"))
    {
        qputenv("TORVEL_DATA_DIR", path().toUtf8());
        SimControl::ClearFaults();
        SimControl::UseSite(path(), 1, QStringLiteral("demo"));
    }
    // Undoes the constructor in reverse order. The service is logged out and cleaned up, any
    // first-start stop a test set is reset with -1, the simulator lets go of the folder, and
    // TORVEL_DATA_DIR gets its old value back. This body runs before m_dir is destroyed, so the
    // service is cleaned up before QTemporaryDir removes the folder.
    ~Folder()
    {
        svc()->SessionLogout();
        svc()->CleanupService();
        SimControl::StopFirstStartAfter(-1);
        SimControl::UseSite(QString());
        qputenv("TORVEL_DATA_DIR", m_oldDataDir);
    }
    bool isValid() const { return m_dir.isValid(); }
    // Ends in a slash; store(), FilesOf and the tests append names to it directly.
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString store() const { return path() + QStringLiteral("site.db"); }
    CServiceManager* svc() const { return CServiceManager::GetInstance(); }
    // Returns StartupService's code. The tests treat 0 as a successful start and any other value
    // as a start that stopped early.
    int start() { return svc()->StartupService(); }
    // Logs out and then cleans up, as the destructor does. The tests call it before opening
    // site.db themselves and before starting again.
    void stop()
    {
        svc()->SessionLogout();
        svc()->CleanupService();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDataDir;
};

// Builds a week plan in which the first period of each listed day has the given times and every
// other day keeps its defaults. The All Day template is compared with days 0 to 7, Work Day with
// days 1 to 5.
CPlanBean Plan(std::initializer_list<int> days, const char* pszBegin, const char* pszEnd)
{
    CPlanBean plan;
    for (int d : days) {
        plan.m_day[d].m_period[0].m_strBegin = pszBegin;
        plan.m_day[d].m_period[0].m_strEnd = pszEnd;
    }
    return plan;
}

// Encodes a plain 64 by 64 picture as JPEG in memory; it serves as the photo of the imported face
// member.
QByteArray Jpeg()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray ba;
    QBuffer buf(&ba);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "JPG");
    return ba;
}

// Counts and files of a first start that ran through, made once: the demo seed takes a while.
struct Reference
{
    // counts holds the row count of each table after one uninterrupted first start. nFiles stays
    // -1 until a reference run succeeds with the files on disk matching those the store names.
    std::map<QString, long long> counts;
    int nFiles = -1;
};

} // namespace

class TestUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void init() { SimControl::SetNow(1786000000); } // a fixed clock: the seeded history follows it
    void cleanup() { SimControl::SetNow(0); }

    void anEarlierStoreWorksAfterMigration()
    {
        Folder folder;
        QVERIFY(folder.isValid());
        // The script is run into a store file that does not exist yet. Its user_version must read
        // 11 before the service touches it, and the device ids are read so each can be looked up
        // after migration.
        QFile script(QString::fromUtf8(kSchema11Store));
        QVERIFY2(script.open(QIODevice::ReadOnly), kSchema11Store);
        QStringList oldDevices;
        QVERIFY(WithStoreFile(folder.store(), [&](sqlite3* db) {
            QVERIFY(RunSql(db, script.readAll()));
            QCOMPARE(Scalar(db, "PRAGMA user_version"), 11LL);
            oldDevices = Texts(db, "SELECT id FROM device");
        }));
        // The old store must hold at least one device, or the loop below checks nothing.
        QVERIFY(!oldDevices.isEmpty());

        // The first start of the service on this folder meets the schema 11 store and must
        // succeed.
        QCOMPARE(folder.start(), 0);
        CServiceManager* pSvc = folder.svc();
        QCOMPARE(pSvc->SessionLogin("admin", "admin123", 0), 0);

        // What the operator had is all there.
        for (const QString& strId : oldDevices) {
            // The ids were read as text from the device table and are converted back with
            // toLongLong.
            CDeviceBean dev;
            QCOMPARE(pSvc->DevGetElement(strId.toLongLong(), dev), 0);
        }
        std::list<CViewBean> lstView;
        QCOMPARE(pSvc->ViewQueryElement(lstView, 0), 0);
        // Old View is the view the operator added in the schema 11 store.
        QVERIFY(std::any_of(lstView.begin(), lstView.end(), [](const CViewBean& v) { return v.m_strName == "Old View"; }));

        // The library's own templates, as on a new site.
        std::list<long long> lstTemplate;
        QCOMPARE(pSvc->TempQueryElement(lstTemplate), 0);
        // The ids are compared as sets, so the order TempQueryElement gives does not matter, but a
        // third template would fail the check.
        QCOMPARE(std::set<long long>(lstTemplate.begin(), lstTemplate.end()), (std::set<long long>{1, 2}));
        CPlanTemplateBean allDay, workDay;
        QCOMPARE(pSvc->TempGetElement(1, allDay), 0);
        QCOMPARE(allDay.m_strName, std::string("All Day"));
        QVERIFY(allDay.m_plan == Plan({0, 1, 2, 3, 4, 5, 6, 7}, "00:00:00", "24:00:00"));
        QCOMPARE(pSvc->TempGetElement(2, workDay), 0);
        QCOMPARE(workDay.m_strName, std::string("Work Day"));
        QVERIFY(workDay.m_plan == Plan({1, 2, 3, 4, 5}, "08:00:00", "18:00:00"));
        // and the five custom attributes of face members
        std::list<CCustomProperty> lstProp;
        QCOMPARE(pSvc->GetAllCustomProperty(lstProp), 0);
        // There must be exactly five, the first with id 1 and the name Attribute1. Attributes 1
        // and 5 get values in the face import below.
        QCOMPARE(int(lstProp.size()), 5);
        QCOMPARE(lstProp.front().m_lId, 1LL);
        QCOMPARE(lstProp.front().m_strName, std::string("Attribute1"));

        // Each family added since then does its main work.
        const CHN_ID lLobby = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        // A lobby channel id of 0 fails here, before any family uses it.
        QVERIFY(lLobby != 0);
        CAlarmPlanBean alarmPlan;
        alarmPlan.m_strName = "Lobby Motion";
        // Template 1 is the All Day template checked above. The rule's source and its live action
        // both name the lobby channel.
        alarmPlan.m_lTemplateId = 1;
        CAlarmLinkRule rule;
        rule.m_src.m_nAlarmType = 501;
        rule.m_src.m_lSrcId = lLobby;
        CLinkLiveBean live;
        live.lChnId = lLobby;
        rule.m_act.lstLive.push_back(live);
        alarmPlan.m_listRule.push_back(rule);
        // AlarmAddPlan fills m_lPlanId, which the read-back after the restart uses. The library,
        // vehicle task, picture, map point and person adds below likewise fill in the ids the test
        // reads back later.
        QCOMPARE(pSvc->AlarmAddPlan(alarmPlan), 0);

        CLocalRecordPlanBean recPlan;
        // The plan is read first, so the fields the test does not set keep what the store had;
        // only the enable flag and the Work Day plan change.
        QCOMPARE(pSvc->CameraGetLocalRecordPlan(lLobby, recPlan), 0);
        recPlan.m_bEnable = 1;
        recPlan.m_plan = workDay.m_plan;
        QCOMPARE(pSvc->CameraSetLocalRecordPlan(lLobby, recPlan), 0);

        CFaceLibInfo lib;
        lib.m_nLibType = FACE_LIB_BLACK;
        lib.m_strName = "Watch List";
        QCOMPARE(pSvc->FaceAddLib(lib), 0);
        CFaceInfo member;
        member.m_strName = "Test Person";
        member.m_strIdNo = "X-1";
        member.m_strPhotoName = "p.jpg";
        member.m_baPhoto = Jpeg();
        // The values go to attributes 1 and 5, the first and last of the five built-in ones.
        member.m_mapCustom = {{1, "one"}, {5, "five"}};
        QCOMPARE(pSvc->FaceImport(lib.m_lLibId, member), 0);

        CVehicleTaskInfo task;
        task.taskName = "Grey Hatchback";
        task.plateNumber = "浙K7P3X2";
        task.cause = 3;
        task.startTime = 1767225600; // 2026-01-01
        task.endTime = 1798761600;   // 2027-01-01
        QCOMPARE(pSvc->VehicleAddTaskInfo(task), 0);

        // The map picture is written into the site folder, and its path goes through
        // ConvertFolderPath into m_strPath before PicAddElement. The map point then links to the
        // id that add gave the picture.
        const QString strPlan = folder.path() + QStringLiteral("plan.png");
        QImage plan(64, 48, QImage::Format_RGB32);
        plan.fill(QColor(30, 120, 200));
        QVERIFY(plan.save(strPlan, "PNG"));
        CEmapPic pic;
        pic.m_strName = "plan";
        CCommonUtil::ConvertFolderPath(strPlan, pic.m_strPath);
        QCOMPARE(pSvc->PicAddElement(pic), 0);
        CEmapPointBean map;
        map.m_nKind = 1;
        map.m_strName = "Site";
        map.m_lLinkId = pic.m_lId;
        QCOMPARE(pSvc->EmapAddElement(map), 0);

        CAcsPerson person;
        person.strName = "张伟 Zhang Wei";
        person.strIdentityNo = "110101199003077777";
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_ADD, person), 0);

        // and keeps it across a restart
        folder.stop();
        // After the stop, the store itself must report schema 22, the version the migration
        // brought it to.
        WithStoreFile(folder.store(), [](sqlite3* db) { QCOMPARE(Scalar(db, "PRAGMA user_version"), 22LL); });
        // After the restart, each object is read back by the id its add filled in. The alarm plan
        // keeps its template, and the recording plan keeps the Work Day plan.
        QCOMPARE(folder.start(), 0);
        QCOMPARE(pSvc->SessionLogin("admin", "admin123", 0), 0);
        CAlarmPlanBean planBack;
        QCOMPARE(pSvc->AlarmGetPlan(alarmPlan.m_lPlanId, planBack), 0);
        QCOMPARE(planBack.m_lTemplateId, 1LL);
        CLocalRecordPlanBean recBack;
        QCOMPARE(pSvc->CameraGetLocalRecordPlan(lLobby, recBack), 0);
        QVERIFY(recBack.m_plan == workDay.m_plan);
        CFaceLibInfo libBack;
        QCOMPARE(pSvc->FaceGetLibInfo(lib.m_lLibId, libBack), 0);
        CVehicleTaskInfo taskBack;
        QCOMPARE(pSvc->VehicleGetTaskInfo(task.taskId, taskBack), 0);
        CEmapPointBean mapBack;
        QCOMPARE(pSvc->EmapGetElement(map.m_lId, mapBack), 0);
        CAcsPerson personBack;
        personBack.lPersonId = person.lPersonId;
        QCOMPARE(pSvc->ACSPersonCtrl(ACS_PERSON_QUERY, personBack), 0);
    }

    // A store that passed the families' migrations before they wrote the library's own rows gets
    // the missing ones, and the operator's changes to the others stay.
    void builtInRowsReachAStoreThatMissedThem()
    {
        Folder folder;
        QVERIFY(folder.isValid());
        QCOMPARE(folder.start(), 0);
        folder.stop();
        QVERIFY(WithStoreFile(folder.store(), [](sqlite3* db) {
            // With the service stopped, the store is changed directly. Template 1 and attributes 4
            // and 5 are removed, template 2 and attribute 3 are changed as an operator might
            // change them, and user_version is set back to 21, so the next start sees a schema 21
            // store.
            QVERIFY(RunSql(db, "DELETE FROM plan_template WHERE id=1;"
                               "UPDATE plan_template SET data='{\"name\":\"Office Hours\",\"plan\":{}}' WHERE id=2;"
                               "DELETE FROM face_prop WHERE id IN (4, 5);"
                               "UPDATE face_prop SET name='Badge', enable=0 WHERE id=3;"
                               "PRAGMA user_version=21;"));
        }));
        QCOMPARE(folder.start(), 0);
        QCOMPARE(folder.svc()->SessionLogin("admin", "admin123", 0), 0);
        // Template 1 comes back as All Day, while template 2 keeps the name the operator gave it.
        CPlanTemplateBean t;
        QCOMPARE(folder.svc()->TempGetElement(1, t), 0);
        QCOMPARE(t.m_strName, std::string("All Day"));
        QCOMPARE(folder.svc()->TempGetElement(2, t), 0);
        QCOMPARE(t.m_strName, std::string("Office Hours"));
        std::map<long long, CCustomProperty> props;
        std::list<CCustomProperty> lstProp;
        QCOMPARE(folder.svc()->GetAllCustomProperty(lstProp), 0);
        for (const CCustomProperty& p : lstProp)
            props[p.m_lId] = p;
        // Keyed by id, all five attributes exist again. Attribute 3 keeps its name and disabled
        // state, and attribute 5 is back under its built-in name.
        QCOMPARE(int(props.size()), 5);
        QCOMPARE(props[3].m_strName, std::string("Badge"));
        QCOMPARE(props[3].m_bEnable, 0);
        QCOMPARE(props[5].m_strName, std::string("Attribute5"));
    }

    void aFirstStartStoppedAtAnyStepEndsWhole_data()
    {
        // Each row's step goes to SimControl::StopFirstStartAfter, and the row names say where the
        // first start ends.
        QTest::addColumn<int>("step");
        QTest::newRow("in the seed's transaction") << 0;
        QTest::newRow("seed committed") << 1;
        QTest::newRow("its files written") << 2;
        QTest::newRow("site loaded, history missing") << 3;
    }

    void aFirstStartStoppedAtAnyStepEndsWhole()
    {
        QFETCH(int, step);
        // The reference is made before this test's Folder exists, so the reference's own Folder is
        // not nested inside it. It is made on the first row and reused by the later rows.
        const Reference& ref = reference();
        QVERIFY(ref.nFiles > 0);

        Folder folder;
        QVERIFY(folder.isValid());
        SimControl::StopFirstStartAfter(step);
        // The first start must fail at the chosen step. The stop then clears the service before
        // the second start completes the site.
        QVERIFY(folder.start() != 0);
        folder.stop();
        QCOMPARE(folder.start(), 0);
        folder.stop();
        // Whatever step the first start stopped at, the store must end with the same tables and
        // row counts as an uninterrupted start. The files on disk must be exactly those the store
        // names, and their number must match the reference. Both runs use the clock that init
        // fixes, which the seeded history follows.
        QCOMPARE(RowCounts(folder.store()), ref.counts);
        const SiteFiles files = FilesOf(folder.path());
        QCOMPARE(files.present, files.named);
        QCOMPARE(files.present.size(), ref.nFiles);
    }

    // A seed that never committed, tried again from scratch, leaves no file the store does not
    // name, however often it was tried.
    void noOrphanFileAfterASeedRepeatedFromScratch()
    {
        Folder folder;
        QVERIFY(folder.isValid());
        // Two seeds are stopped at step 0 in a row, each followed by a stop, before the start that
        // completes the site.
        for (int n = 0; n < 2; ++n) {
            SimControl::StopFirstStartAfter(0);
            QVERIFY(folder.start() != 0);
            folder.stop();
        }
        QCOMPARE(folder.start(), 0);
        folder.stop();
        const SiteFiles files = FilesOf(folder.path());
        QCOMPARE(files.present, files.named);
        // There must be exactly three map pictures with these names, so the repeated seeds left no
        // extra numbered picture behind.
        QStringList pics = QDir(folder.path() + QStringLiteral("pic")).entryList(QDir::Files);
        pics.sort();
        QCOMPARE(pics, (QStringList{QStringLiteral("emap_1.png"), QStringLiteral("emap_2.png"),
                                    QStringLiteral("emap_3.png")}));
    }

    // Every camera of a new demo site has pictures and a local recording of its own, the cameras
    // added last (people counters, the second plate camera) included.
    void everyDemoCameraHasLocalMedia()
    {
        Folder folder;
        QVERIFY(folder.isValid());
        QCOMPARE(folder.start(), 0);
        CServiceManager* pSvc = folder.svc();
        QCOMPARE(pSvc->SessionLogin("admin", "admin123", 0), 0);
        std::list<DEV_ID> lstDev;
        // Every video channel of every device counts as a camera, and its name is kept so a
        // failing check can say which camera failed.
        QCOMPARE(pSvc->DevGetDeviceList(0, lstDev), 0);
        std::list<CHN_ID> cameras;
        std::map<CHN_ID, std::string> names;
        for (DEV_ID lDev : lstDev) {
            std::list<CChannelBean> lstChn;
            pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lstChn);
            for (const CChannelBean& c : lstChn) {
                cameras.push_back(c.m_lChnId);
                names[c.m_lChnId] = c.m_strChnName;
            }
        }
        // Both of the cameras added last must exist at all, or their media would never be checked.
        for (const char* pszLast : {"Escalator Down", "北门 North Gate Exit"})
            QVERIFY2(std::any_of(names.begin(), names.end(), [&](const auto& kv) { return kv.second == pszLast; }),
                     pszLast);
        // The search window is the last day of the machine's clock, plus one minute ahead.
        const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        std::map<CHN_ID, SNAP_LIST> snaps;
        QCOMPARE(pSvc->AvSearchSnap(cameras, tNow - 86400, tNow + 60, snaps), 0);
        for (CHN_ID lChn : cameras) {
            // snaps[lChn] creates an empty list for a camera missing from the result, so such a
            // camera fails the check for exactly two pictures. Each camera must also have exactly
            // one local recording in the window.
            QVERIFY2(snaps[lChn].size() == 2, names[lChn].c_str());
            RECORD_LIST records;
            QCOMPARE(pSvc->AvSearchRecord(lChn, RECORD_SRC_LOCAL, 0, tNow - 86400, tNow + 60, records), 0);
            QVERIFY2(records.size() == 1, names[lChn].c_str());
        }
    }

private:
    // Makes the reference on first use, with a site of its own. nFiles stays -1 when the folder is
    // unusable, the start fails, or the files on disk differ from those the store names, so a
    // later call tries again. counts can already be filled while nFiles is still -1.
    const Reference& reference()
    {
        if (m_ref.nFiles < 0) {
            Folder folder;
            if (folder.isValid() && folder.start() == 0) {
                folder.stop();
                m_ref.counts = RowCounts(folder.store());
                const SiteFiles files = FilesOf(folder.path());
                if (files.present == files.named)
                    m_ref.nFiles = files.present.size();
            }
        }
        return m_ref;
    }

    // This is a member of the test object, which lives through every data row, so the reference is
    // made only once per run.
    Reference m_ref;
};

TORVEL_TEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"

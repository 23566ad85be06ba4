// The stand-in's playback family: tags and locks kept in the site store across a restart, the
// client's own pictures and local recordings found again by channel, the record types of the
// event and analysis searches, and what a new demo site holds.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"

#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

// Channel id built by MakeChnId from device 1 and channel number 0; the tag, lock and recording
// tests all work on this channel.
const CHN_ID kLobby = MakeChnId(1, 0);
// "大厅入口" on the headquarters recorder.
const CHN_ID kChineseCam = MakeChnId(1, 1);

// Current wall-clock time in whole seconds since the epoch. Each search window here runs from one
// second before a recorded Now() to one second after a fresh Now(), so an item stamped within the
// same second still falls inside.
N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

// Seconds since the epoch for a local date and hour:minute, with seconds at zero. A day's window
// At(day, 0)..At(day, 23, 59) ends a minute before midnight, so items placed at 10:00 or 11:00
// fall well inside it.
N_TIME_T At(const QDate& oDate, int nHour, int nMinute = 0)
{
    return static_cast<N_TIME_T>(QDateTime(oDate, QTime(nHour, nMinute)).toSecsSinceEpoch());
}

// Scans device ids 1 to 39 and skips any device whose channel-list call returns non-zero. It
// returns the first video channel whose name matches exactly, taking devices in ascending order,
// or -1 if none matches; recordTypes rejects that value with its lChn > 0 check.
CHN_ID ChannelNamed(CServiceManager* pSvc, const std::string& strName)
{
    for (DEV_ID lDev = 1; lDev < 40; ++lDev) {
        std::list<CChannelBean> lst;
        if (pSvc->DevGetChannelList(lDev, CHN_TYPE_VIDEO, 0, lst) != 0)
            continue;
        for (const CChannelBean& c : lst) {
            if (c.m_strChnName == strName)
                return c.m_lChnId;
        }
    }
    return -1;
}

} // namespace

// Each slot builds its own LoggedInSite and reaches the service through svc(); nothing is shared
// between slots.
class TstPlaybackStore : public QObject
{
    Q_OBJECT

private slots:
    void tagsAndLocksSurviveRestart();
    void snapshotsFoundByChannel();
    void localRecordingsAreSourceEight();
    void recordTypes_data();
    void recordTypes();
    void demoSiteMedia();
};

// Adds a tag at 10:00 and a lock from 11:00 to 11:30 two days back. It then restarts and searches
// for both, changes them, restarts again and checks that both are gone.
void TstPlaybackStore::tagsAndLocksSurviveRestart()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    const QDate day = QDate::currentDate().addDays(-2);
    CPlaybackTagInfo tag;
    tag.lChnId = kLobby;
    tag.lTagTime = At(day, 10);
    tag.strTagName = "门口 Door";
    std::string strTagId;
    // The id comes back through strTagId and, as the next check shows, is also written into
    // tag.strTagId; the rename and delete below rely on that.
    QCOMPARE(svc->AvAddChnTag(tag, RECORD_SRC_CENTER, strTagId), 0);
    QCOMPARE(strTagId, tag.strTagId);
    CPlaybackLockInfo lock;
    lock.lChnId = kLobby;
    lock.lBeginTime = At(day, 11);
    lock.lEndTime = At(day, 11, 30);
    lock.strRemarks = "备注 kept";
    QCOMPARE(svc->AvAddRecordLock(lock), 0);

    // A restart alone is not enough: every search after it comes only after a fresh login().
    QCOMPARE(site.restart(), 0);
    QCOMPARE(site.login(), 0);
    RECORDTAG_LIST tags;
    // The keyword "door" is lower-case while the stored name holds "Door", so a single hit shows
    // that the tag search ignores case for this name.
    QCOMPARE(svc->AvSearchRecordTags(kLobby, RECORD_SRC_CENTER, At(day, 0), At(day, 23, 59), "door", tags), 0);
    QCOMPARE(tags.size(), size_t(1));
    QCOMPARE(tags.front().strTagId, strTagId);
    QCOMPARE(tags.front().strTagName, tag.strTagName);
    RECORDLOCK_LIST locks;
    QCOMPARE(svc->AvSearchLockedRecord(kLobby, At(day, 0), At(day, 23, 59), RECORD_SRC_CENTER, locks), 0);
    QCOMPARE(locks.size(), size_t(1));
    QCOMPARE(locks.front().strRemarks, lock.strRemarks);

    // Renamed and deleted by identifier, also after the restart; an unknown one is not found.
    tag.strTagName = "Renamed";
    // The rename goes through the tag object, whose strTagId was filled in by AvAddChnTag before
    // the restart.
    QCOMPARE(svc->AvModifyTagName(tag, RECORD_SRC_CENTER), 0);
    CPlaybackTagInfo unknown = tag;
    unknown.strTagId = "tag99999";
    // An id that does not exist must give SVC_ERR_NOT_FOUND rather than 0, and it must leave the
    // real tag in place for the delete that follows.
    QCOMPARE(svc->AvDeleteTag(unknown, RECORD_SRC_CENTER), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(svc->AvDeleteTag(tag, RECORD_SRC_CENTER), 0);
    // The lock is deleted through the record the search returned, which holds the lock as the
    // service stored it.
    QCOMPARE(svc->AvDeleteReordLock(locks.front()), 0);
    QCOMPARE(site.restart(), 0);
    QCOMPARE(site.login(), 0);
    tags.clear();
    locks.clear();
    // Only the lists are checked here, not the return codes. An empty keyword matches every tag in
    // the window, as demoSiteMedia also relies on.
    svc->AvSearchRecordTags(kLobby, RECORD_SRC_CENTER, At(day, 0), At(day, 23, 59), "", tags);
    svc->AvSearchLockedRecord(kLobby, At(day, 0), At(day, 23, 59), RECORD_SRC_CENTER, locks);
    QVERIFY(tags.empty());
    QVERIFY(locks.empty());
}

// Starts live play on the camera with the Chinese name, takes a snapshot, and looks the picture up
// again by channel and time.
void TstPlaybackStore::snapshotsFoundByChannel()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    QWidget area;
    // The widget gives the player a real surface of 176 by 144 pixels; it is shown so that the
    // handle refers to a visible native window.
    area.resize(176, 144);
    area.show();
    // The window id is the player's handle from here on: the status, snapshot and stop calls all
    // identify the player by it.
    const N_HWND h = area.winId();
    QCOMPARE(svc->AvPlayLive(kChineseCam, h, 0), 0);
    // QTRY_VERIFY polls the lambda until it returns true, so the snapshot is taken only once the
    // player reports bPlaying.
    QTRY_VERIFY([&] {
        CPlayStatusBean st;
        return svc->AvPlayGetStatus(h, st) == 0 && st.bPlaying;
    }());
    // The window starts just before the snapshot, so none of the site's earlier pictures fall into
    // it.
    const N_TIME_T tBefore = Now();
    std::string strFile;
    QCOMPARE(svc->AvSnapshot(h, 0, strFile), 0);
    std::map<CHN_ID, SNAP_LIST> found;
    // Both requested channels have an entry in the map, so its size is 2. Only the new snapshot on
    // kChineseCam falls in the narrow window, so that entry holds exactly one picture.
    QCOMPARE(svc->AvSearchSnap({kChineseCam, kLobby}, tBefore - 1, Now() + 1, found), 0);
    QCOMPARE(found.size(), size_t(2));
    QCOMPARE(found[kChineseCam].size(), size_t(1));
    const CSnapBean& snap = found[kChineseCam].front();
    QCOMPARE(snap.strPicPath, strFile);
    // lChnNo is the channel number 1 that was given to MakeChnId for kChineseCam.
    QCOMPARE(snap.lChnNo, 1LL);
    // The path is decoded with QFile::decodeName, and the check proves that the channel's
    // non-ASCII name appears in the picture's file name.
    QVERIFY(QFile::decodeName(snap.strPicPath.c_str()).contains(QStringLiteral("大厅入口")));
    QPixmap pic;
    // The file on disk must load as an image, not merely exist.
    QVERIFY(pic.load(QFile::decodeName(snap.strPicPath.c_str())));
    svc->AvStopPlay(h);
}

// Starts and at once stops a recording on the live player, then expects exactly one local record
// on that channel and none on another.
void TstPlaybackStore::localRecordingsAreSourceEight()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    QWidget area;
    area.resize(176, 144);
    area.show();
    const N_HWND h = area.winId();
    QCOMPARE(svc->AvPlayLive(kLobby, h, 0), 0);
    QTRY_VERIFY([&] {
        CPlayStatusBean st;
        return svc->AvPlayGetStatus(h, st) == 0 && st.bPlaying;
    }());
    const N_TIME_T tBegin = Now();
    // Start and stop come straight after each other, so the record may be almost empty; the check
    // below allows an end equal to its begin.
    QCOMPARE(svc->AvStartRecord(h), 0);
    QCOMPARE(svc->AvStopRecord(h), 0);
    RECORD_LIST lst;
    // RECORD_TYPE_ALL together with the local source finds the client's own recording, whatever
    // its type.
    QCOMPARE(svc->AvSearchRecord(kLobby, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, tBegin - 1, Now() + 1, lst), 0);
    QCOMPARE(lst.size(), size_t(1));
    QCOMPARE(lst.front().enSrc, int(RECORD_SRC_LOCAL));
    QVERIFY(lst.front().lBeginTime >= tBegin - 1 && lst.front().lEndTime >= lst.front().lBeginTime);
    // Another channel's recordings are not its own.
    RECORD_LIST other;
    // The return code is ignored; only the emptiness of the list matters for the other channel.
    svc->AvSearchRecord(kChineseCam, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, tBegin - 1, Now() + 1, other);
    QVERIFY(other.empty());
    svc->AvStopPlay(h);
}

// Each row names a camera, the record type to search for, the types allowed in the result, and
// whether any record is expected at all.
void TstPlaybackStore::recordTypes_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<bool>("expectAny");
    const QList<int> events{RECORD_TYPE_EVENT, RECORD_TYPE_MOTION, RECORD_TYPE_ALARM_IN, RECORD_TYPE_VIDEO_LOSS,
                            RECORD_TYPE_AUDIO};
    // The record types the analysis search may return are exactly the integers in this list.
    const QList<int> vca{12, 13, 14, 15, 16, 17};
    QTest::newRow("event kinds") << "Lobby Entrance" << int(RECORD_TYPE_EVENT) << events << true;
    QTest::newRow("alarm input") << "Lobby Entrance" << int(RECORD_TYPE_ALARM_IN) << QList<int>{RECORD_TYPE_ALARM_IN}
                                 << true;
    // The same analysis search that finds records on the two gate cameras must find none on a
    // recorder camera.
    QTest::newRow("no analysis on a recorder camera") << "Lobby Entrance" << int(RECORD_TYPE_VCA) << vca << false;
    QTest::newRow("analysis on the face camera") << "人脸 Face Gate" << int(RECORD_TYPE_VCA) << vca << true;
    QTest::newRow("analysis on the plate camera") << "车牌 Plate Gate" << int(RECORD_TYPE_VCA) << vca << true;
}

// Looks the camera up by its display name each time, so the rows do not depend on channel ids.
void TstPlaybackStore::recordTypes()
{
    QFETCH(QString, camera);
    QFETCH(int, type);
    QFETCH(QList<int>, allowed);
    QFETCH(bool, expectAny);
    LoggedInSite site;
    const CHN_ID lChn = ChannelNamed(site.svc(), camera.toStdString());
    QVERIFY(lChn > 0);
    RECORD_LIST lst;
    // The window is the last three days, 3 * 86400 s, up to now, searched on the center source.
    QCOMPARE(site.svc()->AvSearchRecord(lChn, RECORD_SRC_CENTER, type, Now() - 3 * 86400, Now(), lst), 0);
    QCOMPARE(!lst.empty(), expectAny);
    // Every returned record must carry one of the allowed types; on failure the message shows the
    // type that did not fit.
    for (const CRecordBean& r : lst)
        QVERIFY2(allowed.contains(r.enType), qPrintable(QString::number(r.enType)));
}

// Checks the content that a fresh demo site holds for the first two cameras.
void TstPlaybackStore::demoSiteMedia()
{
    LoggedInSite site;
    CServiceManager* svc = site.svc();
    // Two pictures and a short recording per camera; two tags and a lock on the first camera
    // yesterday.
    std::map<CHN_ID, SNAP_LIST> snaps;
    // The window covers the last 24 hours, 86400 s up to now.
    QCOMPARE(svc->AvSearchSnap({kLobby, kChineseCam}, Now() - 86400, Now(), snaps), 0);
    QCOMPARE(snaps[kLobby].size(), size_t(2));
    QCOMPARE(snaps[kChineseCam].size(), size_t(2));
    // The path of a listed picture must name a file that really exists.
    QVERIFY(QFile::exists(QFile::decodeName(snaps[kChineseCam].front().strPicPath.c_str())));
    RECORD_LIST local;
    QCOMPARE(svc->AvSearchRecord(kChineseCam, RECORD_SRC_LOCAL, RECORD_TYPE_ALL, Now() - 86400, Now(), local), 0);
    QCOMPARE(local.size(), size_t(1));
    // strExtra1 of a local record holds the path of its file, and that file must not be empty.
    QVERIFY(QFile(QString::fromStdString(local.front().strExtra1)).size() > 0);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    RECORDTAG_LIST tags;
    // An empty keyword over yesterday's window must list both seeded tags.
    svc->AvSearchRecordTags(kLobby, RECORD_SRC_CENTER, At(yesterday, 0), At(yesterday, 23, 59), "", tags);
    QCOMPARE(tags.size(), size_t(2));
    RECORDLOCK_LIST locks;
    svc->AvSearchLockedRecord(kLobby, At(yesterday, 0), At(yesterday, 23, 59), RECORD_SRC_CENTER, locks);
    QCOMPARE(locks.size(), size_t(1));
}

TORVEL_TEST_MAIN(TstPlaybackStore)
#include "tst_playback_store.moc"

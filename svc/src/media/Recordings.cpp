/*
 * Recording lists and the client's indexed media for the service. Remote recordings are never
 * stored: Search rebuilds each hour's segments from a hash of channel, source and hour, so the
 * same query always gives the same list, and DayStatus reduces a local day's list to one number.
 * Local recordings, snapshots, tags and locks are rows in the site's SQLite store. SeedDemoMedia
 * writes only rows, and WriteDemoMediaFiles must run later to create the files those rows name.
 */
#include "Recordings.h"

#include "AviWriter.h"
#include "store/Store.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <thread>

namespace torvel {
namespace recordings {

namespace {

// Scrambles a 64-bit value with an add and three xor-shift steps joined by two multiplies. The
// same input always gives the same output, and HourSegments relies on that for repeatable results.
quint64 Mix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

struct Segment
{
    N_TIME_T tBegin;
    N_TIME_T tEnd; // inclusive
    int nType;
};

// Segments of one hour (hour index = UTC seconds / 3600) for a channel and source.
// The kind of an event segment: mostly motion; alarm, alarm input, video loss and audio now and
// then; on an analysis camera the six analysis kinds take part of motion's share.
int EventKind(quint64 nBits, bool bAnalysis)
{
    // The low four bits pick the kind. Values 0–1 give an event (2 in 16) and 2, 3 and 4 give one
    // each. On an analysis camera 5–10 map to the six analysis kinds, and everything else is
    // motion.
    const int r = static_cast<int>(nBits % 16);
    if (r < 2)
        return RECORD_TYPE_EVENT;
    if (r == 2)
        return RECORD_TYPE_ALARM_IN;
    if (r == 3)
        return RECORD_TYPE_VIDEO_LOSS;
    if (r == 4)
        return RECORD_TYPE_AUDIO;
    if (bAnalysis && r < 11)
        return RECORD_TYPE_VCA_FIRST + (r - 5);
    return RECORD_TYPE_MOTION;
}

std::vector<Segment> HourSegments(CHN_ID lChnId, int nSrc, long long nHour, bool bAnalysis)
{
    std::vector<Segment> out;
    // One hash serves the whole hour. Separate bit fields of h choose whether the hour is empty,
    // the event count, and each event's start, length and kind.
    const quint64 h = Mix(static_cast<quint64>(lChnId) * 1315423911ULL ^ Mix(static_cast<quint64>(nHour)) ^
                          static_cast<quint64>(nSrc) * 97ULL);
    // About one hour in 29 returns no segments at all.
    if (h % 29 == 0)
        return out; // the recorder was off this hour
    const N_TIME_T tHour = static_cast<N_TIME_T>(nHour * 3600);
    if (nSrc == RECORD_SRC_BACKUP) {
        // Uses local time, so backup recordings keep to 08:00–18:59 on the local clock.
        const int nLocalHour = QDateTime::fromSecsSinceEpoch(tHour).time().hour();
        if (nLocalHour < 8 || nLocalHour >= 19)
            return out;
    }
    // Up to two event segments, the second after the first.
    const int nEvents = static_cast<int>((h >> 8) % 3);
    std::vector<Segment> events;
    N_TIME_T tCursor = tHour;
    for (int k = 0; k < nEvents; ++k) {
        // Each event starts 60–1459 s after the cursor and lasts 60–299 s. The cursor moves past
        // each event, so events never overlap.
        const N_TIME_T tStart = tCursor + 60 + static_cast<N_TIME_T>((h >> (16 + 8 * k)) % 1400);
        const N_TIME_T nLength = 60 + static_cast<N_TIME_T>((h >> (24 + 8 * k)) % 240);
        const int nType = EventKind(h >> (40 + 4 * k), bAnalysis);
        // An event that would reach the end of the hour is dropped, along with any after it.
        if (tStart + nLength >= tHour + 3600)
            break;
        events.push_back({tStart, tStart + nLength - 1, nType});
        tCursor = tStart + nLength;
    }
    // Fills the gaps with normal segments so the hour is covered without holes. Example: one event
    // at tHour+560 lasting 120 s gives normal [tHour, tHour+559], the event [tHour+560,
    // tHour+679], and normal [tHour+680, tHour+3599].
    N_TIME_T tNext = tHour;
    for (const Segment& e : events) {
        if (e.tBegin > tNext)
            out.push_back({tNext, e.tBegin - 1, RECORD_TYPE_NORMAL});
        out.push_back(e);
        tNext = e.tEnd + 1;
    }
    out.push_back({tNext, tHour + 3599, RECORD_TYPE_NORMAL});
    return out;
}

bool SourceHasRecordings(int nSrc)
{
    return nSrc == RECORD_SRC_CENTER || nSrc == RECORD_SRC_DEVICE || nSrc == RECORD_SRC_BACKUP;
}

} // namespace

bool IsAnalysisModel(const std::string& strModel)
{
    // Matches a model only by its leading text.
    return strModel.rfind("TC-FR", 0) == 0 || strModel.rfind("TC-LPR", 0) == 0;
}

bool IsAnalysisChannel(CHN_ID lChnId)
{
    CDeviceBean dev;
    return CServiceManager::GetInstance()->DevGetElement(DevIdOfChn(lChnId), dev) == 0 &&
           IsAnalysisModel(dev.m_strModel);
}

bool TypeMatches(int nType, int nSegType)
{
    if (nType == RECORD_TYPE_ALL)
        return true;
    // The analysis selector takes the generic analysis type and every type in the
    // VCA_FIRST..VCA_LAST range.
    if (nType == RECORD_TYPE_VCA)
        return nSegType == RECORD_TYPE_VCA || (nSegType >= RECORD_TYPE_VCA_FIRST && nSegType <= RECORD_TYPE_VCA_LAST);
    if (nType == RECORD_TYPE_EVENT)
        return nSegType == RECORD_TYPE_EVENT || nSegType == RECORD_TYPE_MOTION || nSegType == RECORD_TYPE_ALARM_IN ||
               nSegType == RECORD_TYPE_VIDEO_LOSS || nSegType == RECORD_TYPE_AUDIO;
    return nType == nSegType;
}

RECORD_LIST Search(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, N_TIME_T tNow, bool bAnalysis)
{
    RECORD_LIST lst;
    if (!SourceHasRecordings(nSrc) || tEnd < tBegin)
        return lst;
    // The device source looks back 7 days and the other sources look back kKeepDays. The start is
    // cut to that window and the end to tNow, both expressed as hour indexes.
    const int nDays = nSrc == RECORD_SRC_DEVICE ? 7 : kKeepDays;
    const long long nFirstHour = std::max<long long>(tBegin, tNow - nDays * 86400LL) / 3600;
    const long long nLastHour = std::min<long long>(tEnd, tNow) / 3600;
    for (long long nHour = nFirstHour; nHour <= nLastHour; ++nHour) {
        for (const Segment& s : HourSegments(lChnId, nSrc, nHour, bAnalysis)) {
            // A segment still running at tNow is cut short at tNow, and segments that start later
            // are skipped. A segment's start is never moved to tBegin, so the first result may
            // begin before the range.
            const N_TIME_T tSegEnd = std::min(s.tEnd, tNow);
            if (s.tBegin > tNow || tSegEnd < tBegin || s.tBegin > tEnd || !TypeMatches(nType, s.nType))
                continue;
            CRecordBean r;
            r.lChnId = lChnId;
            r.lBeginTime = s.tBegin;
            r.lEndTime = tSegEnd;
            r.enSrc = nSrc;
            r.enType = s.nType;
            lst.push_back(r);
        }
    }
    return lst;
}

int DayStatus(CHN_ID lChnId, int nSrc, const QDate& day, N_TIME_T tNow, bool bAnalysis)
{
    // The day's bounds are local midnight to the last second before the next local midnight.
    const N_TIME_T tBegin = static_cast<N_TIME_T>(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
    const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime(day.addDays(1), QTime(0, 0)).toSecsSinceEpoch()) - 1;
    int nStatus = 0;
    for (const CRecordBean& r : Search(lChnId, nSrc, RECORD_TYPE_ALL, tBegin, tEnd, tNow, bAnalysis)) {
        // The first segment that is not normal settles the answer, so the loop stops there.
        if (r.enType != RECORD_TYPE_NORMAL)
            return 2;
        nStatus = 1;
    }
    return nStatus;
}

namespace {
std::atomic<int> g_nSearchLatencyMs{0};
} // namespace

void SetSearchLatency(int nMs)
{
    // Negative values are stored as 0. The atomic lets any search thread read the value without a
    // lock.
    g_nSearchLatencyMs = nMs > 0 ? nMs : 0;
}

void SimulateSearchLatency()
{
    const int nMs = g_nSearchLatencyMs.load();
    if (nMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

bool IndexLocalRecording(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, const QString& strPath)
{
    Stmt st(db, "INSERT INTO local_record(chn, begin, end, path) VALUES(?,?,?,?)");
    // The path is stored as the file system's encoded bytes, and SearchLocal and
    // WriteDemoMediaFiles decode it the same way.
    return st.bind(1, lChnId).bind(2, tBegin).bind(3, tEnd).bind(4, QFile::encodeName(strPath)).run();
}

bool IndexSnapshot(sqlite3* db, CHN_ID lChnId, N_TIME_T tTime, const QString& strPath)
{
    Stmt st(db, "INSERT INTO snapshot(chn, chn_no, time, path) VALUES(?,?,?,?)");
    // The chn_no column holds the upper 32 bits of the channel id.
    return st.bind(1, lChnId)
        .bind(2, static_cast<long long>(lChnId >> 32))
        .bind(3, tTime)
        .bind(4, QFile::encodeName(strPath))
        .run();
}

RECORD_LIST SearchLocal(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd)
{
    RECORD_LIST lst;
    // The two bounds select every row that overlaps the range. Ordering by id after begin keeps
    // rows with the same start in a fixed order.
    Stmt st(db, "SELECT begin, end, path FROM local_record WHERE chn=? AND end>=? AND begin<=? ORDER BY begin, id");
    st.bind(1, lChnId).bind(2, tBegin).bind(3, tEnd);
    while (st.next()) {
        CRecordBean r;
        r.lChnId = lChnId;
        r.lBeginTime = st.i32(0);
        r.lEndTime = st.i32(1);
        r.strExtra1 = st.text(2);
        r.enSrc = RECORD_SRC_LOCAL;
        r.enType = RECORD_TYPE_NORMAL;
        lst.push_back(r);
    }
    return lst;
}

SNAP_LIST SearchSnapshots(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd)
{
    SNAP_LIST lst;
    Stmt st(db, "SELECT chn_no, time, path FROM snapshot WHERE chn=? AND time>=? AND time<=? ORDER BY time, id");
    st.bind(1, lChnId).bind(2, tBegin).bind(3, tEnd);
    while (st.next()) {
        CSnapBean b;
        b.lChnId = lChnId;
        b.lChnNo = st.i64(0);
        b.lSnapTime = st.i32(1);
        b.strPicPath = st.text(2);
        lst.push_back(b);
    }
    return lst;
}

namespace {

const int kDemoWidth = 176;
const int kDemoHeight = 144;

// One small picture of colour bars serves every camera: encoding it once keeps a new site
// quick to seed.
QByteArray DemoBars()
{
    QImage img(kDemoWidth, kDemoHeight, QImage::Format_RGB32);
    static const QRgb kBars[] = {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0};
    for (int x = 0; x < img.width(); ++x) {
        // Splits the width into seven equal bars. At 176 pixels, column 25 gives 175/176 = bar 0
        // and column 26 gives 182/176 = bar 1.
        const QRgb c = kBars[x * 7 / img.width()];
        for (int y = 0; y < img.height(); ++y)
            img.setPixel(x, y, c);
    }
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    // An empty result means encoding failed, and WriteDemoMediaFiles then writes nothing.
    if (!img.save(&buf, "JPG", 80))
        return QByteArray();
    return jpeg;
}

} // namespace

bool SeedDemoMedia(sqlite3* db, const std::vector<std::pair<CHN_ID, std::string>>& cameras, N_TIME_T tNow)
{
    const QString strData = CCommonUtil::GetDefaultDataPath();
    bool ok = true;
    for (const auto& cam : cameras) {
        QString strName = QString::fromStdString(cam.second);
        strName.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
        for (int k = 0; k < 2; ++k) {
            // Two snapshots per camera, taken two hours ago and 10 minutes after that.
            const N_TIME_T t = tNow - 7200 + k * 600;
            const QDateTime when = QDateTime::fromSecsSinceEpoch(t);
            const QString strFolder = strData + QStringLiteral("snapshot/") + strName + QLatin1Char('/') +
                                      when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('/');
            const QString strPath = strFolder + strName + QLatin1Char('_') +
                                    when.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".jpg");
            // Because of the short-circuit, no further row is inserted once one insert fails.
            ok = ok && IndexSnapshot(db, cam.first, t, strPath);
        }
        const N_TIME_T tBegin = tNow - 3600;
        const QString strPath = strData + QStringLiteral("record/") + strName + QLatin1Char('_') +
                                QDateTime::fromSecsSinceEpoch(tBegin).toString(QStringLiteral("yyyyMMddhhmmss")) +
                                QStringLiteral(".avi");
        // The row covers 2 seconds, which matches the 10 frames at 5 per second that
        // WriteDemoMediaFiles writes.
        ok = ok && IndexLocalRecording(db, cam.first, tBegin, tBegin + 2, strPath);
    }
    // With no cameras there is no channel to carry tags or a lock.
    if (cameras.empty())
        return ok;
    // Yesterday's marks on the first camera, which keeps its recordings on the centre's storage.
    const CHN_ID lChn = cameras.front().first;
    const QDate yesterday = QDateTime::fromSecsSinceEpoch(tNow).date().addDays(-1);
    // Turns a local time of day into yesterday's epoch seconds.
    auto at = [&yesterday](int h, int m, int s) {
        return static_cast<N_TIME_T>(QDateTime(yesterday, QTime(h, m, s)).toSecsSinceEpoch());
    };
    Stmt tag(db, "INSERT INTO rec_tag(chn, time, name) VALUES(?,?,?)");
    ok = ok && tag.bind(1, lChn).bind(2, at(9, 15, 0)).bind(3, std::string("Delivery")).run();
    ok = ok && tag.bind(1, lChn).bind(2, at(14, 30, 0)).bind(3, std::string("Visitor")).run();
    Stmt lock(db, "INSERT INTO rec_lock(chn, src, begin, end, remarks) VALUES(?,?,?,?,?)");
    // The lock covers yesterday 08:00:00 to 09:30:15 on the centre's storage. The 09:15 tag falls
    // inside it.
    ok = ok && lock.bind(1, lChn)
                   .bind(2, static_cast<int>(RECORD_SRC_CENTER))
                   .bind(3, at(8, 0, 0))
                   .bind(4, at(9, 30, 15))
                   .bind(5, std::string("Incident 1"))
                   .run();
    return ok;
}

bool WriteDemoMediaFiles(sqlite3* db)
{
    const QByteArray jpeg = DemoBars();
    if (jpeg.isEmpty())
        return false;
    bool ok = true;
    Stmt snaps(db, "SELECT path FROM snapshot ORDER BY id");
    while (ok && snaps.next()) {
        const QString strPath = QFile::decodeName(QByteArray::fromStdString(snaps.text(0)));
        QFile f(strPath);
        // Creates any missing folders and overwrites an existing file. This runs for every
        // snapshot row in the store, seeded or not.
        ok = QDir().mkpath(QFileInfo(strPath).path()) && f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             f.write(jpeg) == jpeg.size();
    }
    Stmt records(db, "SELECT path FROM local_record ORDER BY id");
    while (ok && records.next()) {
        const QString strPath = QFile::decodeName(QByteArray::fromStdString(records.text(0)));
        AviWriter avi;
        ok = QDir().mkpath(QFileInfo(strPath).path()) && avi.open(strPath, kDemoWidth, kDemoHeight, 5);
        // Ten copies of the same picture at 5 frames a second make a 2-second clip.
        for (int n = 0; ok && n < 10; ++n)
            ok = avi.addFrame(jpeg);
        ok = ok && avi.close();
    }
    // A loop also ends when a step fails, so the failed() checks are what separate a query error
    // from simply running out of rows.
    return ok && !snaps.failed() && !records.failed();
}

} // namespace recordings
} // namespace torvel

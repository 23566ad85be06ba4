/*
 * Keeps the e-map cache in memory and mirrors it in four SQLite tables through the site's store:
 * element rows, picture rows, point-to-alarm rows and the next-id counters. ensureLoaded fills the
 * cache once, computing each element's level from its parents and dropping what hangs on no map.
 * The persist and erase methods change only the store and the next-id counters, leaving the
 * element and picture maps to the caller. Most members expect the caller to hold mutex, while
 * clear, setIdBase and relateAlarm take it themselves. New ids come from the counters, bounded by
 * NextInRange.
 */
#include "Emaps.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "Site.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace torvel {

namespace {

// Every log line carries the process id, the calling thread and the tag "svc/emaps", along with
// the caller's line.
void LogEmaps(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, "svc/emaps", nLine,
                            strText);
}

} // namespace

Emaps::Emaps(Site* pSite) : m_pSite(pSite) {}

bool Emaps::WriteNextRow(sqlite3* db, const char* pszKind, long long lNext)
{
    // ensureLoaded takes the larger of this value and one past the highest stored id, so this row
    // can only push later ids upward.
    Stmt st(db, "INSERT OR REPLACE INTO emap_next(kind, id) VALUES(?,?)");
    return st.bind(1, std::string(pszKind)).bind(2, lNext).run();
}

bool Emaps::WriteElementRow(sqlite3* db, const CEmapBean& e)
{
    // The level is not stored, because ensureLoaded recomputes it. The column order matches the
    // SELECT there, which reads the columns by position 0 to 13, so the two must change together.
    Stmt st(db, "INSERT OR REPLACE INTO emap_element(id, parent, kind, reserved, name, link, x, y, color, dev_code,"
                " cloud_user, hscroll, vscroll, zoom) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    return st.bind(1, e.m_lId)
        .bind(2, e.m_lParentId)
        .bind(3, e.m_nKind)
        .bind(4, e.m_nReserved)
        .bind(5, e.m_strName)
        .bind(6, e.m_lLinkId)
        .bind(7, e.m_nX)
        .bind(8, e.m_nY)
        .bind(9, e.m_nColor)
        .bind(10, e.m_strDevCode)
        .bind(11, e.m_strCloudUser)
        .bind(12, e.m_nHScroll)
        .bind(13, e.m_nVScroll)
        .bind(14, e.m_nZoom)
        .run();
}

bool Emaps::WritePicRow(sqlite3* db, long long lId, const EmapPicEntry& pic)
{
    Stmt st(db, "INSERT OR REPLACE INTO emap_pic(id, name, file) VALUES(?,?,?)");
    return st.bind(1, lId).bind(2, pic.strName).bind(3, pic.strFile.toStdString()).run();
}

bool Emaps::ensureLoaded()
{
    if (m_bLoaded)
        return true;
    bool bOk = true;
    bool bRead = false;
    std::map<long long, CEmapBean> loaded;
    std::map<long long, EmapPicEntry> loadedPics;
    std::map<long long, std::vector<long long>> loadedRelated;
    long long nNextElement = 1;
    long long nNextPic = 1;
    // Rows are gathered into locals and moved into the members only after every check, so a failed
    // read leaves the cache as it was with m_bLoaded false, and the next call tries again.
    m_pSite->store().read([&](sqlite3* db) {
        bRead = true;
        Stmt se(db, "SELECT id, parent, kind, reserved, name, link, x, y, color, dev_code, cloud_user, hscroll,"
                    " vscroll, zoom FROM emap_element ORDER BY id");
        while (se.next()) {
            CEmapBean e;
            e.m_lId = se.i64(0);
            e.m_lParentId = se.i64(1);
            e.m_nKind = se.i32(2);
            e.m_nReserved = se.i32(3);
            e.m_strName = se.text(4);
            e.m_lLinkId = se.i64(5);
            e.m_nX = se.i32(6);
            e.m_nY = se.i32(7);
            e.m_nColor = se.i32(8);
            e.m_strDevCode = se.text(9);
            e.m_strCloudUser = se.text(10);
            e.m_nHScroll = se.i32(11);
            e.m_nVScroll = se.i32(12);
            e.m_nZoom = se.i32(13);
            // Counters begin one past the highest id found and are raised further by emap_next:
            // with ids 1 to 4 left after 5 was deleted and a stored counter of 6, the next element
            // gets 6, not 5.
            nNextElement = std::max(nNextElement, e.m_lId + 1);
            loaded[e.m_lId] = e;
        }
        bOk = bOk && !se.failed();
        Stmt sp(db, "SELECT id, name, file FROM emap_pic ORDER BY id");
        while (sp.next()) {
            EmapPicEntry pic;
            pic.strName = sp.text(1);
            pic.strFile = QString::fromStdString(sp.text(2));
            nNextPic = std::max(nNextPic, sp.i64(0) + 1);
            loadedPics[sp.i64(0)] = pic;
        }
        bOk = bOk && !sp.failed();
        Stmt sa(db, "SELECT point, alarm FROM emap_alarm ORDER BY point, alarm");
        while (sa.next())
            loadedRelated[sa.i64(0)].push_back(sa.i64(1));
        bOk = bOk && !sa.failed();
        Stmt sn(db, "SELECT kind, id FROM emap_next");
        while (sn.next()) {
            const std::string strKind = sn.text(0);
            if (strKind == "element")
                nNextElement = std::max(nNextElement, sn.i64(1));
            else if (strKind == "pic")
                nNextPic = std::max(nNextPic, sn.i64(1));
        }
        bOk = bOk && !sn.failed();
    });
    // a closed store (a caller racing the end of the site) is no map-less site: caching that
    // would hide the maps from the next site to open
    if (!bOk || !bRead)
        return false;
    // Levels follow the parents; a parent always has the smaller id, as it existed first, but
    // the walk does not count on it. An element whose map is missing is left out.
    for (auto& kv : loaded) {
        int nLevel = 0;
        long long lParent = kv.second.m_lParentId;
        // The bound stops a walk caught in a parent cycle: when 7 and 8 name each other, the level
        // passes the element count and becomes -1. A root (parent 0) gets level 0, and an element
        // on a root gets 1.
        while (lParent != 0 && nLevel <= static_cast<int>(loaded.size())) {
            auto p = loaded.find(lParent);
            if (p == loaded.end()) {
                nLevel = -1;
                break;
            }
            lParent = p->second.m_lParentId;
            ++nLevel;
        }
        kv.second.m_nLevel = nLevel > static_cast<int>(loaded.size()) ? -1 : nLevel;
    }
    // A child of a left-out element also reached the missing parent on its own walk, so whole
    // subtrees without a map go at once, and so do cycle members.
    for (auto it = loaded.begin(); it != loaded.end();) {
        if (it->second.m_nLevel < 0) {
            LogEmaps(4, __LINE__, QStringLiteral("e-map element %1 lies on no map and is left out").arg(it->first));
            it = loaded.erase(it);
        } else {
            ++it;
        }
    }
    // Related alarms are kept only for elements that survived, so related never names an id
    // missing from elements.
    for (auto it = loadedRelated.begin(); it != loadedRelated.end();) {
        if (loaded.count(it->first))
            ++it;
        else
            it = loadedRelated.erase(it);
    }
    elements = std::move(loaded);
    pics = std::move(loadedPics);
    related = std::move(loadedRelated);
    m_nNextElement = nNextElement;
    m_nNextPic = nNextPic;
    m_bLoaded = true;
    return true;
}

void Emaps::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    elements.clear();
    pics.clear();
    related.clear();
    m_nNextElement = 1;
    m_nNextPic = 1;
    m_bLoaded = false;
}

void Emaps::setIdBase(long long lBase)
{
    std::lock_guard<std::mutex> lock(mutex);
    m_lIdBase = lBase;
}

std::vector<long long> Emaps::childrenOf(long long lMapId) const
{
    std::vector<long long> ids;
    // This scans every element in id order, and subtreeOf calls it once for each element it
    // expands.
    for (const auto& kv : elements) {
        if (kv.second.m_lParentId == lMapId)
            ids.push_back(kv.first);
    }
    return ids;
}

std::vector<long long> Emaps::subtreeOf(long long lId) const
{
    std::vector<long long> ids;
    if (!elements.count(lId))
        return ids;
    ids.push_back(lId);
    // breadth first: every map's content follows it
    for (size_t i = 0; i < ids.size(); ++i) {
        // Kind 0 elements are not searched for children; all other kinds are. A map 1 holding zone
        // 2 and point 3, with point 4 on zone 2, gives 1, 2, 3, 4.
        if (elements.at(ids[i]).m_nKind == 0)
            continue;
        for (long long lChild : childrenOf(ids[i]))
            ids.push_back(lChild);
    }
    return ids;
}

namespace {

// Ids stay within 31 bits, unless a test asked for ids beyond them.
long long NextInRange(long long lNext, long long lBase)
{
    // Takes the largest of the counter, the base and 1: a counter of 5 with base 0 gives 5, and
    // any result above the limit gives 0.
    const long long lId = std::max(std::max(lNext, lBase), 1LL);
    // A base above kMaxId lifts the limit to just under the largest long long.
    const long long lLimit = lBase > kMaxId ? std::numeric_limits<long long>::max() - 1 : kMaxId;
    return lId > lLimit ? 0 : lId;
}

} // namespace

long long Emaps::nextElementId() const
{
    return NextInRange(m_nNextElement, m_lIdBase);
}

long long Emaps::nextPicId() const
{
    return NextInRange(m_nNextPic, m_lIdBase);
}

bool Emaps::persistElement(const CEmapBean& e, bool bNew)
{
    // The row and the raised counter go in one write, and memory follows only when that write
    // succeeded. The counter becomes the given id plus one, not a maximum.
    const bool bDone = m_pSite->store().write(
        [&](sqlite3* db) { return WriteElementRow(db, e) && (!bNew || WriteNextRow(db, "element", e.m_lId + 1)); });
    if (bDone && bNew)
        m_nNextElement = e.m_lId + 1;
    return bDone;
}

bool Emaps::eraseElements(const std::vector<long long>& ids)
{
    // Stops at the first failing statement and returns false; only the store changes, and the maps
    // are left to the caller.
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt del(db, "DELETE FROM emap_element WHERE id=?");
        Stmt rel(db, "DELETE FROM emap_alarm WHERE point=?");
        for (long long id : ids) {
            if (!del.bind(1, id).run() || !rel.bind(1, id).run())
                return false;
        }
        return true;
    });
}

bool Emaps::persistPic(long long lId, const EmapPicEntry& pic)
{
    const bool bDone = m_pSite->store().write(
        [&](sqlite3* db) { return WritePicRow(db, lId, pic) && WriteNextRow(db, "pic", lId + 1); });
    if (bDone)
        m_nNextPic = lId + 1;
    return bDone;
}

bool Emaps::erasePics(const std::vector<long long>& lstPics, const std::vector<long long>& lstElems)
{
    // Picture rows are removed before the element rows, and the picture counter is left as it is.
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt pic(db, "DELETE FROM emap_pic WHERE id=?");
        Stmt del(db, "DELETE FROM emap_element WHERE id=?");
        Stmt rel(db, "DELETE FROM emap_alarm WHERE point=?");
        for (long long id : lstPics) {
            if (!pic.bind(1, id).run())
                return false;
        }
        for (long long id : lstElems) {
            if (!del.bind(1, id).run() || !rel.bind(1, id).run())
                return false;
        }
        return true;
    });
}

bool Emaps::persistViewPos(long long lMapId, int nHScroll, int nVScroll, int nZoom)
{
    return m_pSite->store().write([&](sqlite3* db) {
        // Only the three view columns of the map's row change; the element's other stored values
        // stay.
        Stmt st(db, "UPDATE emap_element SET hscroll=?, vscroll=?, zoom=? WHERE id=?");
        return st.bind(1, nHScroll).bind(2, nVScroll).bind(3, nZoom).bind(4, lMapId).run();
    });
}

bool Emaps::clearRelated(long long lPointId)
{
    return m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "DELETE FROM emap_alarm WHERE point=?");
        return st.bind(1, lPointId).run();
    });
}

std::vector<long long> Emaps::relateAlarm(long long lAlarmId, long long lSrcId)
{
    std::vector<long long> points;
    // Unlike most members this one locks mutex itself, so the caller must not already hold it.
    std::lock_guard<std::mutex> lock(mutex);
    if (!ensureLoaded())
        return points;
    // Only kind 0 elements whose link equals the alarm's source match; with no match, the store is
    // not touched.
    for (const auto& kv : elements) {
        if (kv.second.m_nKind == 0 && kv.second.m_lLinkId == lSrcId)
            points.push_back(kv.first);
    }
    if (points.empty())
        return points;
    const bool bDone = m_pSite->store().write([&](sqlite3* db) {
        Stmt st(db, "INSERT OR IGNORE INTO emap_alarm(point, alarm) VALUES(?,?)");
        for (long long lPoint : points) {
            if (!st.bind(1, lPoint).bind(2, lAlarmId).run())
                return false;
        }
        return true;
    });
    if (!bDone) {
        // memory keeps only what the store holds, so a restart shows the same alarms
        LogEmaps(4, __LINE__, QStringLiteral("alarm %1 could not be related to its hot points").arg(lAlarmId));
        points.clear();
        return points;
    }
    // Memory is appended to only after the store write succeeded.
    for (long long lPoint : points)
        related[lPoint].push_back(lAlarmId);
    return points;
}

QString Emaps::PicPath(const QString& strFile)
{
    QString strPath;
    // The file name is joined to the picture folder and passed through
    // CCommonUtil::ConvertFolderPath.
    CCommonUtil::ConvertFolderPath(CCommonUtil::GetPicTempDir() + strFile, strPath);
    return strPath;
}

QString Emaps::NewPicFileName(long long lPicId, const QString& strSuffix)
{
    // The canvas keeps its own "temp.jpg" in this folder and other sites may have left files
    // here: the prefix keeps clear of the first, the check of the others.
    const QString strDir = CCommonUtil::GetPicTempDir();
    const QString strStem = QStringLiteral("emap_%1").arg(lPicId);
    QString strName = strStem + strSuffix;
    // For id 7 and ".jpg" this tries emap_7.jpg, then emap_7_1.jpg, emap_7_2.jpg and so on, until
    // a name is not present in the folder.
    for (int n = 1; QFile::exists(strDir + strName); ++n)
        strName = QStringLiteral("%1_%2%3").arg(strStem).arg(n).arg(strSuffix);
    return strName;
}

} // namespace torvel

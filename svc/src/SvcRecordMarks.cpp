// Smart (motion-area) searches, picture searches, and the tags and locks that operators put on
// recordings. Tags, locks and the index of pictures live in the site store, so they outlast a
// restart like everything else the operator changed.

#include "ServiceManager.h"
#include "SimControl.h"

#include "media/MediaEngine.h"
#include "media/Recordings.h"
#include "site/Site.h"
#include "store/Store.h"

#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <mutex>
#include <vector>

namespace {

// The smart-search grid has 22 by 18, that is 396, cells; pbCells must hold at least that many, as
// all are read.
const int kSmartCells = 22 * 18;
const int kMaxTagNameChars = 12;
// A lock span, end minus begin, must lie between these bounds inclusive; tag names and lock
// remarks are limited in UTF-16 characters.
const int kMinLockSpan = 10;
const int kMaxLockSpan = 86400;
const int kMaxLockRemarks = 20;

bool IsSearchableSource(int nSrc)
{
    // Only these three sources can be searched; AvSmartRecordSearch also needs the source set in
    // the channel's m_nStoreSrc bits.
    return nSrc == RECORD_SRC_CENTER || nSrc == RECORD_SRC_DEVICE || nSrc == RECORD_SRC_BACKUP;
}

bool KeywordsMatch(const std::string& strName, const std::string& strKeywords)
{
    // An empty keyword matches every name; otherwise a case-insensitive substring match is used,
    // so "gate" matches "North Gate".
    if (strKeywords.empty())
        return true;
    return QString::fromStdString(strName).contains(QString::fromStdString(strKeywords), Qt::CaseInsensitive);
}

// Identifiers are the store's row numbers behind a prefix; anything else names no row.
long long RowOf(const std::string& strId, const char* pszPrefix)
{
    const std::string prefix(pszPrefix);
    // The identifier must be longer than the prefix and start with it: "tag42" gives 42, while
    // "tag", "tag0", "tagx" and "lock5" all give -1.
    if (strId.size() <= prefix.size() || strId.compare(0, prefix.size(), prefix) != 0)
        return -1;
    bool bOk = false;
    const long long n = QString::fromStdString(strId.substr(prefix.size())).toLongLong(&bOk);
    return bOk && n > 0 ? n : -1;
}

void ReadTags(sqlite3* db, CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, const std::string& strKeywords,
              RECORDTAG_LIST& lst)
{
    // Both ends of the time range are inclusive and rows come in time order, ties by row number;
    // the keyword filter runs after reading, not in the query.
    torvel::Stmt st(db, "SELECT id, time, name FROM rec_tag WHERE chn=? AND time>=? AND time<=? ORDER BY time, id");
    st.bind(1, lChn).bind(2, tBegin).bind(3, tEnd);
    while (st.next()) {
        CPlaybackTagInfo t;
        t.lChnId = lChn;
        // Identifiers are rebuilt from row numbers so RowOf can turn them back.
        t.strTagId = "tag" + std::to_string(st.i64(0));
        t.lTagTime = st.i32(1);
        t.strTagName = st.text(2);
        if (KeywordsMatch(t.strTagName, strKeywords))
            lst.push_back(t);
    }
}

void ReadLocks(sqlite3* db, CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc, RECORDLOCK_LIST& lst)
{
    // A lock is listed when it overlaps the window at all: a lock from 100 to 200 is found by a
    // search from 150 to 300. The source must match exactly.
    torvel::Stmt st(db, "SELECT id, begin, end, remarks FROM rec_lock WHERE chn=? AND src=? AND begin<=? AND end>=?"
                        " ORDER BY begin, id");
    st.bind(1, lChn).bind(2, nSrc).bind(3, tEnd).bind(4, tBegin);
    while (st.next()) {
        CPlaybackLockInfo l;
        l.lChnId = lChn;
        l.enSrc = nSrc;
        l.strLockId = "lock" + std::to_string(st.i64(0));
        l.lBeginTime = st.i32(1);
        l.lEndTime = st.i32(2);
        l.strRemarks = st.text(3);
        lst.push_back(l);
    }
}

// What the last smart search was given, for tests.
std::mutex g_smartMutex;
// Filled by AvSmartRecordSearch under g_smartMutex and copied out by
// SimControl::LastSmartSearchCells.
std::vector<int> g_lastSmartCells;

// Updates (pText: the new text, bound first) or deletes one row by id; not found when no row
// has it.
int ChangeRow(torvel::Site* pSite, const char* pszSql, long long nRow, const std::string* pText)
{
    // A bad identifier, which RowOf turns into -1, is reported as not found without touching the
    // store.
    if (nRow <= 0)
        return SVC_ERR_NOT_FOUND;
    int nChanged = 0;
    const bool bOk = pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, pszSql);
        // The SQL must take the text as its first parameter and the id as its second.
        if (pText)
            st.bind(1, *pText).bind(2, nRow);
        else
            st.bind(1, nRow);
        if (!st.run())
            return false;
        // sqlite3_changes is read inside the same write, so it counts the rows this statement
        // changed; zero means no row had the id.
        nChanged = sqlite3_changes(db);
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    return nChanged > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

} // namespace

std::vector<int> SimControl::LastSmartSearchCells()
{
    // A copy is returned, so the caller needs no lock.
    std::lock_guard<std::mutex> lock(g_smartMutex);
    return g_lastSmartCells;
}

int CServiceManager::AvSmartRecordSearch(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd, const N_BOOL* pbCells,
                                         int nSensitivity, RECORD_LIST& lstRecord)
{
    if (int rc = m_pSite->enter("AvSmartRecordSearch"))
        return rc;
    // Sensitivity runs 1 to 8, and an equal begin and end is allowed.
    if (!pbCells || nSensitivity < 1 || nSensitivity > 8 || tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (GetChnInfo(lChn, chn) != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    // SVC_ERR_NO_MATCH covers both an unsearchable source and one the channel does not store.
    if (!IsSearchableSource(nSrc) || !(chn.m_nStoreSrc & nSrc))
        return SVC_ERR_NO_MATCH;
    int nMarked = 0;
    for (int i = 0; i < kSmartCells; ++i)
        nMarked += pbCells[i] ? 1 : 0;
    {
        std::lock_guard<std::mutex> lock(g_smartMutex);
        // The grid is kept even when no cell is marked, and before the simulated search delay.
        g_lastSmartCells.assign(pbCells, pbCells + kSmartCells);
    }
    torvel::recordings::SimulateSearchLatency();
    if (nMarked == 0)
        return SVC_OK;
    // Motion anywhere in the picture counts for the simulation; a low sensitivity passes over
    // the short movements.
    const N_TIME_T nMinLength = static_cast<N_TIME_T>((8 - nSensitivity) * 20);
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    for (CRecordBean r : torvel::recordings::Search(lChn, nSrc, RECORD_TYPE_MOTION, tBegin, tEnd, tNow,
                                                    torvel::recordings::IsAnalysisChannel(lChn))) {
        if (r.lEndTime - r.lBeginTime + 1 < nMinLength)
            continue;
        // Records found as motion are reported as smart records.
        r.enType = RECORD_TYPE_SMART;
        lstRecord.push_back(r);
    }
    return SVC_OK;
}

int CServiceManager::AvSearchSnap(const std::list<CHN_ID>& lstChn, N_TIME_T tBegin, N_TIME_T tEnd,
                                  std::map<CHN_ID, SNAP_LIST>& mapSnap)
{
    if (int rc = m_pSite->enter("AvSearchSnap"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    torvel::recordings::SimulateSearchLatency();
    // The pictures are those this client took (AvSnapshot indexed them), keyed by channel id.
    for (CHN_ID lChn : lstChn) {
        CChannelBean chn;
        // Every channel is checked before any read, so one unknown channel fails the whole call
        // and leaves mapSnap as it was.
        if (GetChnInfo(lChn, chn) != 0)
            return SVC_ERR_CAMERA_NOT_EXIST;
    }
    m_pSite->store().read([&](sqlite3* db) {
        for (CHN_ID lChn : lstChn)
            mapSnap[lChn] = torvel::recordings::SearchSnapshots(db, lChn, tBegin, tEnd);
    });
    return SVC_OK;
}

int CServiceManager::AvSearchRecordTags(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd,
                                        const std::string& strKeywords, RECORDTAG_LIST& lstTag)
{
    if (int rc = m_pSite->enter("AvSearchRecordTags"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    // Tags exist only for the centre source.
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    torvel::recordings::SimulateSearchLatency();
    m_pSite->store().read([&](sqlite3* db) { ReadTags(db, lChn, tBegin, tEnd, strKeywords, lstTag); });
    return SVC_OK;
}

int CServiceManager::AvSearchChnsRecTags(const std::list<CHN_ID>& lstChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd,
                                         const std::string& strKeywords, std::map<CHN_ID, RECORDTAG_LIST>& mapTag)
{
    if (int rc = m_pSite->enter("AvSearchChnsRecTags"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    torvel::recordings::SimulateSearchLatency();
    // Channels without tags get no entry; the caller fills those in.
    m_pSite->store().read([&](sqlite3* db) {
        for (CHN_ID lChn : lstChn) {
            RECORDTAG_LIST lst;
            ReadTags(db, lChn, tBegin, tEnd, strKeywords, lst);
            if (!lst.empty())
                mapTag[lChn] = lst;
        }
    });
    return SVC_OK;
}

int CServiceManager::AvSearchLockedRecord(CHN_ID lChn, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc,
                                          RECORDLOCK_LIST& lstLock)
{
    if (int rc = m_pSite->enter("AvSearchLockedRecord"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    torvel::recordings::SimulateSearchLatency();
    // The source is passed through unchecked; results are appended to lstLock.
    m_pSite->store().read([&](sqlite3* db) { ReadLocks(db, lChn, tBegin, tEnd, nSrc, lstLock); });
    return SVC_OK;
}

int CServiceManager::AvSearchLockedRecord(const std::list<CHN_ID>& lstChn, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc,
                                          std::map<CHN_ID, RECORDLOCK_LIST>& mapLock)
{
    if (int rc = m_pSite->enter("AvSearchLockedRecord"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    torvel::recordings::SimulateSearchLatency();
    m_pSite->store().read([&](sqlite3* db) {
        for (CHN_ID lChn : lstChn) {
            RECORDLOCK_LIST lst;
            ReadLocks(db, lChn, tBegin, tEnd, nSrc, lst);
            if (!lst.empty())
                mapLock[lChn] = lst;
        }
    });
    return SVC_OK;
}

int CServiceManager::AvAddChnTag(CPlaybackTagInfo& tag, unsigned int nSrc, std::string& strTagId)
{
    if (int rc = m_pSite->enter("AvAddChnTag"))
        return rc;
    const int nChars = QString::fromStdString(tag.strTagName).size();
    // The name must have 1 to 12 UTF-16 characters and the time must be positive.
    if (nChars < 1 || nChars > kMaxTagNameChars || tag.lTagTime <= 0)
        return SVC_ERR_INVALID_PARAM;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    CChannelBean chn;
    if (GetChnInfo(tag.lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    long long nRow = -1;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT INTO rec_tag(chn, time, name) VALUES(?,?,?)");
        if (!st.bind(1, tag.lChnId).bind(2, tag.lTagTime).bind(3, tag.strTagName).run())
            return false;
        // The row number is read in the same write, so it belongs to this insert; it becomes the
        // identifier given back in both tag and strTagId.
        nRow = sqlite3_last_insert_rowid(db);
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    tag.strTagId = "tag" + std::to_string(nRow);
    strTagId = tag.strTagId;
    return SVC_OK;
}

int CServiceManager::AvModifyTagName(const CPlaybackTagInfo& tag, unsigned int nSrc)
{
    if (int rc = m_pSite->enter("AvModifyTagName"))
        return rc;
    const int nChars = QString::fromStdString(tag.strTagName).size();
    if (nChars < 1 || nChars > kMaxTagNameChars)
        return SVC_ERR_INVALID_PARAM;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    // An identifier that is not "tag" followed by a positive number gives SVC_ERR_NOT_FOUND.
    return ChangeRow(m_pSite, "UPDATE rec_tag SET name=? WHERE id=?", RowOf(tag.strTagId, "tag"), &tag.strTagName);
}

int CServiceManager::AvDeleteTag(const CPlaybackTagInfo& tag, unsigned int nSrc)
{
    if (int rc = m_pSite->enter("AvDeleteTag"))
        return rc;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    return ChangeRow(m_pSite, "DELETE FROM rec_tag WHERE id=?", RowOf(tag.strTagId, "tag"), nullptr);
}

int CServiceManager::AvAddRecordLock(CPlaybackLockInfo& lock)
{
    if (int rc = m_pSite->enter("AvAddRecordLock"))
        return rc;
    const N_TIME_T nSpan = lock.lEndTime - lock.lBeginTime;
    // A span from 1000 to 1010 is accepted; 1000 to 1009 is too short. The source is not checked.
    if (lock.lBeginTime < 0 || nSpan < kMinLockSpan || nSpan > kMaxLockSpan ||
        QString::fromStdString(lock.strRemarks).size() > kMaxLockRemarks)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (GetChnInfo(lock.lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    long long nRow = -1;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT INTO rec_lock(chn, src, begin, end, remarks) VALUES(?,?,?,?,?)");
        if (!st.bind(1, lock.lChnId)
                 .bind(2, lock.enSrc)
                 .bind(3, lock.lBeginTime)
                 .bind(4, lock.lEndTime)
                 .bind(5, lock.strRemarks)
                 .run())
            return false;
        nRow = sqlite3_last_insert_rowid(db);
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    // The identifier is written back into the caller's lock.
    lock.strLockId = "lock" + std::to_string(nRow);
    return SVC_OK;
}

int CServiceManager::AvDeleteReordLock(const CPlaybackLockInfo& lock)
{
    if (int rc = m_pSite->enter("AvDeleteReordLock"))
        return rc;
    // A stored lock goes by its identifier; one without goes by its fields.
    const long long nRow = RowOf(lock.strLockId, "lock");
    if (nRow > 0)
        return ChangeRow(m_pSite, "DELETE FROM rec_lock WHERE id=?", nRow, nullptr);
    int nChanged = 0;
    const bool bOk = m_pSite->store().write([&](sqlite3* db) {
        // Only the lowest-numbered row with all five fields equal is deleted, so identical locks
        // go one per call.
        torvel::Stmt st(db, "DELETE FROM rec_lock WHERE id=(SELECT id FROM rec_lock WHERE chn=? AND src=? AND begin=?"
                            " AND end=? AND remarks=? ORDER BY id LIMIT 1)");
        if (!st.bind(1, lock.lChnId)
                 .bind(2, lock.enSrc)
                 .bind(3, lock.lBeginTime)
                 .bind(4, lock.lEndTime)
                 .bind(5, lock.strRemarks)
                 .run())
            return false;
        nChanged = sqlite3_changes(db);
        return true;
    });
    if (!bOk)
        return SVC_ERR_DB_OPERATION;
    return nChanged > 0 ? SVC_OK : SVC_ERR_NOT_FOUND;
}

// The window's left button. For the smart-search grid the library keeps the pane, the drawing
// state and the last mouse position per window (the grid itself is what the client sends); for
// an area or digital zoom it draws the rectangle dragged from the press to the mouse.
int CServiceManager::AvMouseLBtnDown(N_HWND hWnd, const QPointF& pt)
{
    m_pSite->journalPtz("AvMouseLBtnDown", static_cast<long long>(hWnd), 0, {pt.x(), pt.y()});
    torvel::MediaEngine* m = m_pSite->media();
    // Only the first flag write's result is checked; if it fails nothing else changes.
    if (int rc = m->setFlag(hWnd, "smart.x", qRound(pt.x())))
        return rc;
    m->setFlag(hWnd, "smart.y", qRound(pt.y()));
    // select.x and select.y keep the press point as the drag anchor, while smart.x and smart.y
    // follow the mouse.
    m->setFlag(hWnd, "select.x", qRound(pt.x()));
    m->setFlag(hWnd, "select.y", qRound(pt.y()));
    int nSmart = 0;
    m->flag(hWnd, "smart", nSmart);
    if (!nSmart)
        m->setSelection(hWnd, true, pt, pt);
    return m->setFlag(hWnd, "smart.pressed", 1);
}

int CServiceManager::AvMouseMove(N_HWND hWnd, const QPointF& pt)
{
    m_pSite->journalPtz("AvMouseMove", static_cast<long long>(hWnd), 0, {pt.x(), pt.y()});
    torvel::MediaEngine* m = m_pSite->media();
    if (int rc = m->setFlag(hWnd, "smart.x", qRound(pt.x())))
        return rc;
    int nPressed = 0;
    int nSmart = 0;
    m->flag(hWnd, "smart.pressed", nPressed);
    m->flag(hWnd, "smart", nSmart);
    // The rectangle is redrawn from the rounded anchor to the current point only while pressed
    // outside smart mode.
    if (nPressed && !nSmart) {
        int x = 0;
        int y = 0;
        m->flag(hWnd, "select.x", x);
        m->flag(hWnd, "select.y", y);
        m->setSelection(hWnd, true, QPointF(x, y), pt);
    }
    return m->setFlag(hWnd, "smart.y", qRound(pt.y()));
}

int CServiceManager::AvMouseLBtnUp(N_HWND hWnd, const QPointF& pt)
{
    m_pSite->journalPtz("AvMouseLBtnUp", static_cast<long long>(hWnd), 0, {pt.x(), pt.y()});
    torvel::MediaEngine* m = m_pSite->media();
    if (int rc = m->setFlag(hWnd, "smart.x", qRound(pt.x())))
        return rc;
    m->setFlag(hWnd, "smart.y", qRound(pt.y()));
    // The selection is hidden and the pressed flag cleared in either mode.
    m->setSelection(hWnd, false, pt, pt);
    return m->setFlag(hWnd, "smart.pressed", 0);
}

int CServiceManager::AvCirSmartPaneCoord(N_HWND hWnd, const QRect& rc)
{
    // QRect::isValid refuses a rectangle with zero or negative width or height; only the size is
    // kept, not the position.
    if (!rc.isValid())
        return SVC_ERR_INVALID_PARAM;
    torvel::MediaEngine* m = m_pSite->media();
    if (int nRet = m->setFlag(hWnd, "smart.width", rc.width()))
        return nRet;
    return m->setFlag(hWnd, "smart.height", rc.height());
}

int CServiceManager::AvSetSmartPaneStatus(N_HWND hWnd, const int* pnCells)
{
    if (!pnCells)
        return SVC_ERR_INVALID_PARAM;
    // The cells are handed on as they are; their count is not checked here.
    return m_pSite->media()->setSmartCells(hWnd, pnCells);
}

int CServiceManager::AvSetSmartArea(N_HWND hWnd, int bDrawing, int* pnCells)
{
    if (!pnCells)
        return SVC_ERR_INVALID_PARAM;
    torvel::MediaEngine* m = m_pSite->media();
    if (int rc = m->setSmartCells(hWnd, pnCells))
        return rc;
    // The draw flag is stored as 0 or 1, and only after the cells were accepted.
    return m->setFlag(hWnd, "smart.draw", bDrawing ? 1 : 0);
}

// Smart (motion-area) searches, picture searches, and the tags and locks that operators put on
// recordings. Tags and locks are kept in memory for the life of the process: they describe
// the simulated recordings, which are themselves derived rather than stored.

#include "ServiceManager.h"

#include "media/Recordings.h"
#include "site/Site.h"

#include <QDateTime>
#include <QString>

#include <mutex>

namespace {

const int kSmartCells = 22 * 18;
const int kMaxTagNameChars = 12;
const int kMinLockSpan = 10;
const int kMaxLockSpan = 86400;
const int kMaxLockRemarks = 20;

// The tags and locks family, with its own lock.
struct Marks
{
    std::mutex mutex;
    std::map<CHN_ID, RECORDTAG_LIST> tags;
    RECORDLOCK_LIST locks;
    unsigned long long nNextId = 1;
};

Marks& TheMarks()
{
    static Marks s_marks;
    return s_marks;
}

bool IsSearchableSource(int nSrc)
{
    return nSrc == RECORD_SRC_CENTER || nSrc == RECORD_SRC_DEVICE || nSrc == RECORD_SRC_BACKUP;
}

bool Overlaps(N_TIME_T tBegin1, N_TIME_T tEnd1, N_TIME_T tBegin2, N_TIME_T tEnd2)
{
    return tBegin1 <= tEnd2 && tBegin2 <= tEnd1;
}

bool KeywordsMatch(const std::string& strName, const std::string& strKeywords)
{
    if (strKeywords.empty())
        return true;
    return QString::fromStdString(strName).contains(QString::fromStdString(strKeywords), Qt::CaseInsensitive);
}

} // namespace

int CServiceManager::AvSmartRecordSearch(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd, const N_BOOL* pbCells,
                                         int nSensitivity, RECORD_LIST& lstRecord)
{
    if (int rc = m_pSite->enter("AvSmartRecordSearch"))
        return rc;
    if (!pbCells || nSensitivity < 1 || nSensitivity > 8 || tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (GetChnInfo(lChn, chn) != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (!IsSearchableSource(nSrc) || !(chn.m_nStoreSrc & nSrc))
        return SVC_ERR_NO_MATCH;
    int nMarked = 0;
    for (int i = 0; i < kSmartCells; ++i)
        nMarked += pbCells[i] ? 1 : 0;
    torvel::recordings::SimulateSearchLatency();
    if (nMarked == 0)
        return SVC_OK;
    // Motion anywhere in the picture counts for the simulation; a low sensitivity passes over
    // the short movements.
    const N_TIME_T nMinLength = static_cast<N_TIME_T>((8 - nSensitivity) * 20);
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    for (CRecordBean r : torvel::recordings::Search(lChn, nSrc, RECORD_TYPE_MOTION, tBegin, tEnd, tNow)) {
        if (r.lEndTime - r.lBeginTime + 1 < nMinLength)
            continue;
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
    // The simulated devices take no pictures of their own: a known channel has none stored.
    for (CHN_ID lChn : lstChn) {
        CChannelBean chn;
        if (GetChnInfo(lChn, chn) != 0)
            return SVC_ERR_CAMERA_NOT_EXIST;
        mapSnap.insert(std::make_pair(lChn, SNAP_LIST()));
    }
    return SVC_OK;
}

int CServiceManager::AvSearchRecordTags(CHN_ID lChn, int nSrc, N_TIME_T tBegin, N_TIME_T tEnd,
                                        const std::string& strKeywords, RECORDTAG_LIST& lstTag)
{
    if (int rc = m_pSite->enter("AvSearchRecordTags"))
        return rc;
    if (tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    torvel::recordings::SimulateSearchLatency();
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.tags.find(lChn);
    if (it == m.tags.end())
        return SVC_OK;
    for (const CPlaybackTagInfo& t : it->second) {
        if (t.lTagTime >= tBegin && t.lTagTime <= tEnd && KeywordsMatch(t.strTagName, strKeywords))
            lstTag.push_back(t);
    }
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
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    // Channels without tags get no entry; the caller fills those in.
    for (CHN_ID lChn : lstChn) {
        auto it = m.tags.find(lChn);
        if (it == m.tags.end())
            continue;
        for (const CPlaybackTagInfo& t : it->second) {
            if (t.lTagTime >= tBegin && t.lTagTime <= tEnd && KeywordsMatch(t.strTagName, strKeywords))
                mapTag[lChn].push_back(t);
        }
    }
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
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    for (const CPlaybackLockInfo& l : m.locks) {
        if (l.lChnId == lChn && l.enSrc == nSrc && Overlaps(l.lBeginTime, l.lEndTime, tBegin, tEnd))
            lstLock.push_back(l);
    }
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
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    for (CHN_ID lChn : lstChn) {
        for (const CPlaybackLockInfo& l : m.locks) {
            if (l.lChnId == lChn && l.enSrc == nSrc && Overlaps(l.lBeginTime, l.lEndTime, tBegin, tEnd))
                mapLock[lChn].push_back(l);
        }
    }
    return SVC_OK;
}

int CServiceManager::AvAddChnTag(CPlaybackTagInfo& tag, unsigned int nSrc, std::string& strTagId)
{
    if (int rc = m_pSite->enter("AvAddChnTag"))
        return rc;
    const int nChars = QString::fromStdString(tag.strTagName).size();
    if (nChars < 1 || nChars > kMaxTagNameChars || tag.lTagTime <= 0)
        return SVC_ERR_INVALID_PARAM;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    CChannelBean chn;
    if (GetChnInfo(tag.lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    tag.strTagId = "tag" + std::to_string(m.nNextId++);
    strTagId = tag.strTagId;
    m.tags[tag.lChnId].push_back(tag);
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
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    for (auto& entry : m.tags) {
        for (CPlaybackTagInfo& t : entry.second) {
            if (!tag.strTagId.empty() && t.strTagId == tag.strTagId) {
                t.strTagName = tag.strTagName;
                return SVC_OK;
            }
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::AvDeleteTag(const CPlaybackTagInfo& tag, unsigned int nSrc)
{
    if (int rc = m_pSite->enter("AvDeleteTag"))
        return rc;
    if (nSrc != RECORD_SRC_CENTER)
        return SVC_ERR_NOT_SUPPORTED;
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> lock(m.mutex);
    for (auto& entry : m.tags) {
        RECORDTAG_LIST& lst = entry.second;
        for (auto it = lst.begin(); it != lst.end(); ++it) {
            if (!tag.strTagId.empty() && it->strTagId == tag.strTagId) {
                lst.erase(it);
                return SVC_OK;
            }
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::AvAddRecordLock(CPlaybackLockInfo& lock)
{
    if (int rc = m_pSite->enter("AvAddRecordLock"))
        return rc;
    const N_TIME_T nSpan = lock.lEndTime - lock.lBeginTime;
    if (lock.lBeginTime < 0 || nSpan < kMinLockSpan || nSpan > kMaxLockSpan ||
        QString::fromStdString(lock.strRemarks).size() > kMaxLockRemarks)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (GetChnInfo(lock.lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> guard(m.mutex);
    lock.strLockId = "lock" + std::to_string(m.nNextId++);
    m.locks.push_back(lock);
    return SVC_OK;
}

int CServiceManager::AvDeleteReordLock(const CPlaybackLockInfo& lock)
{
    if (int rc = m_pSite->enter("AvDeleteReordLock"))
        return rc;
    Marks& m = TheMarks();
    std::lock_guard<std::mutex> guard(m.mutex);
    for (auto it = m.locks.begin(); it != m.locks.end(); ++it) {
        const bool bSameId = !lock.strLockId.empty() && it->strLockId == lock.strLockId;
        if (bSameId || *it == lock) {
            m.locks.erase(it);
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

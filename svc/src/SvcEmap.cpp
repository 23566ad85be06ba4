// E-maps and map pictures. Every change raises event 53 naming the map whose content changed,
// also for this client's own changes: the canvas never draws an element before the service
// reports it. The flag of that event stays 0, since a non-zero flag sends a canvas back to the
// map's stored view.

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "site/Emaps.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <set>

using torvel::Emaps;
using torvel::Site;

namespace {

// A root map is level 0; a map of this level takes no further hot zones (seven levels).
const int kEmapDeepestLevel = 6;
const int kEmapMaxPics = 100;
const qint64 kEmapMaxPicBytes = 20971520;
const int kEmapMaxNameChars = 64;

// The family under its lock, loaded; ok is false when the store could not be read.
struct EmapLock
{
    explicit EmapLock(Site* pSite) : m(*pSite->emaps()), lock(m.mutex), ok(m.ensureLoaded()) {}
    EmapLock(const EmapLock&) = delete;
    EmapLock& operator=(const EmapLock&) = delete;
    const CEmapBean* find(long long lId) const
    {
        auto it = m.elements.find(lId);
        return it == m.elements.end() ? nullptr : &it->second;
    }
    Emaps& m;
    std::unique_lock<std::mutex> lock;
    bool ok;
};

// Change reports, raised when they go out of scope: declared before the lock, they outlive it.
class EmapReports
{
public:
    explicit EmapReports(Site* pSite) : m_pSite(pSite) {}
    ~EmapReports()
    {
        for (const CEventBean& e : m_events)
            m_pSite->events().post(EVENT_GROUP_EMAP, e);
    }
    EmapReports(const EmapReports&) = delete;
    EmapReports& operator=(const EmapReports&) = delete;
    // The content of this map changed (0: a root map came or went); once per map.
    void map(long long lMapId)
    {
        if (m_setMaps.insert(lMapId).second)
            m_events.emplace_back(EVENT_EMAP_CHANGED, lMapId, 0);
    }
    void alarms(long long lPointId) { m_events.emplace_back(EVENT_EMAP_ALARM, lPointId, 0); }

private:
    Site* m_pSite;
    std::vector<CEventBean> m_events;
    std::set<long long> m_setMaps;
};

// 0 when the name can be stored: 1 to 64 characters of valid UTF-8, read up to a NUL as every
// text of a record is.
int CheckEmapName(std::string& strName)
{
    const size_t nNul = strName.find('\0');
    if (nNul != std::string::npos)
        strName.resize(nNul);
    if (strName.empty())
        return SVC_ERR_INVALID_PARAM;
    const QByteArray bytes = QByteArray::fromStdString(strName);
    const QString strText = QString::fromUtf8(bytes);
    if (strText.toUtf8() != bytes || strText.toUcs4().size() > kEmapMaxNameChars)
        return SVC_ERR_INVALID_PARAM;
    return SVC_OK;
}

// The code for a name that an element beside this one holds already: root maps among the
// root maps, hot zones among the zones on their map, hot points among the points on theirs.
int EmapNameTaken(const Emaps& m, long long lSelf, long long lParent, int nKind, const std::string& strName)
{
    for (long long lId : m.childrenOf(lParent)) {
        const CEmapBean& other = m.elements.at(lId);
        if (lId == lSelf || (other.m_nKind != 0) != (nKind != 0) || other.m_strName != strName)
            continue;
        if (lParent == 0)
            return SVC_ERR_EMAP_NAME_EXISTS;
        return nKind != 0 ? SVC_ERR_HOT_ZONE_NAME_EXISTS : SVC_ERR_HOT_POINT_NAME_EXISTS;
    }
    return SVC_OK;
}

bool EmapChannelExists(Site* pSite, CHN_ID lChn)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    return pSite->findChannel(lChn) != nullptr;
}

// What a deletion reports: the map each deleted element lay on, unless that map went too.
void ReportRemoved(EmapReports& reports, const std::vector<std::pair<long long, long long>>& removed,
                   const std::set<long long>& setGone)
{
    for (const auto& elem : removed) {
        if (!setGone.count(elem.second))
            reports.map(elem.second);
    }
}

// Deletes the listed elements with everything lying on them. Points only, unless bAnyKind: the
// map tree deletes whatever node is chosen through the zone deletion.
int DeleteEmapElements(Site* pSite, const char* pszOp, std::list<CBatchTaskResult>& lst, bool bAnyKind)
{
    if (int rc = pSite->enter(pszOp))
        return rc;
    torvel::Guard guard(pSite, pszOp);
    if (int rc = guard.refused())
        return rc;
    EmapReports reports(pSite);
    EmapLock l(pSite);
    if (!l.ok)
        return guard.done(SVC_ERR_DB_OPERATION);
    // Codes are judged against the maps as they were before the call: an element listed twice,
    // or lying on a map listed too, is done as well.
    std::vector<int> codes;
    std::vector<std::pair<long long, long long>> removed; // element, the map it lay on
    for (const CBatchTaskResult& r : lst) {
        const CEmapBean* e = l.find(r.m_lId);
        int nCode = pSite->faults().checkId(pszOp, r.m_lId);
        if (nCode == SVC_OK && !e)
            nCode = SVC_ERR_NOT_FOUND;
        else if (nCode == SVC_OK && !bAnyKind && e->m_nKind != 0)
            nCode = SVC_ERR_INVALID_PARAM;
        if (nCode == SVC_OK) {
            removed.emplace_back(r.m_lId, e->m_lParentId);
            guard.also(e->m_strName);
        }
        codes.push_back(nCode);
    }
    std::set<long long> setGone;
    std::vector<long long> gone;
    for (const auto& elem : removed) {
        for (long long lId : l.m.subtreeOf(elem.first)) {
            if (setGone.insert(lId).second)
                gone.push_back(lId);
        }
    }
    if (!gone.empty() && !l.m.eraseElements(gone))
        return guard.done(SVC_ERR_DB_OPERATION);
    for (long long lId : gone) {
        l.m.elements.erase(lId);
        l.m.related.erase(lId);
    }
    auto itCode = codes.begin();
    for (CBatchTaskResult& r : lst)
        r.m_nErrCode = *itCode++;
    ReportRemoved(reports, removed, setGone);
    return guard.done(SVC_OK);
}

// The suffix a stored picture gets from its content; empty for a format maps do not take.
QString EmapPicSuffix(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format == "png")
        return QStringLiteral(".png");
    if (format == "jpeg" || format == "jpg")
        return QStringLiteral(".jpg");
    if (format == "bmp")
        return QStringLiteral(".bmp");
    return QString();
}

void FillEmapPic(long long lId, const torvel::EmapPicEntry& entry, CEmapPic& pic)
{
    pic.m_lId = lId;
    pic.m_strName = QString::fromStdString(entry.strName);
    pic.m_strFileName = entry.strFile;
    pic.m_strPath = Emaps::PicPath(entry.strFile);
}

} // namespace

int CServiceManager::EmapGetElement(long long lMapId, CEmapBean& map) const
{
    if (int rc = m_pSite->enter("EmapGetElement"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    const CEmapBean* e = l.find(lMapId);
    if (!e)
        return SVC_ERR_NOT_FOUND;
    if (e->m_nKind == 0)
        return SVC_ERR_INVALID_PARAM;
    map = *e;
    map.m_listElement.clear();
    for (long long lId : l.m.childrenOf(lMapId))
        map.m_listElement.push_back(l.m.elements.at(lId));
    return SVC_OK;
}

int CServiceManager::EmapGetElement(long long lId, CEmapPointBean& elem) const
{
    if (int rc = m_pSite->enter("EmapGetElement"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    const CEmapBean* e = l.find(lId);
    if (!e)
        return SVC_ERR_NOT_FOUND;
    elem = *e;
    return SVC_OK;
}

int CServiceManager::EmapGetHotZone(long long lMapId, std::list<CEmapPointBean>& lstElem) const
{
    if (int rc = m_pSite->enter("EmapGetHotZone"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    if (lMapId != 0) {
        const CEmapBean* e = l.find(lMapId);
        if (!e)
            return SVC_ERR_NOT_FOUND;
        if (e->m_nKind == 0)
            return SVC_OK; // nothing lies on a hot point
    }
    for (long long lId : l.m.childrenOf(lMapId))
        lstElem.push_back(l.m.elements.at(lId));
    return SVC_OK;
}

int CServiceManager::EmapAddElement(CEmapPointBean& elem)
{
    if (int rc = m_pSite->enter("EmapAddElement"))
        return rc;
    torvel::Guard guard(m_pSite, "EmapAddElement");
    guard.params(elem.m_strName);
    guard.text(elem.m_nKind == 0 ? 95 : elem.m_lParentId == 0 ? 92 : 99);
    if (int rc = guard.refused())
        return rc;
    CEmapBean e;
    static_cast<CEmapPointBean&>(e) = elem;
    if (int rc = CheckEmapName(e.m_strName))
        return guard.done(rc);
    const bool bMap = e.m_nKind != 0;
    if (!bMap && e.m_lParentId == 0)
        return guard.done(SVC_ERR_INVALID_PARAM); // a hot point lies on a map
    if (!bMap && !EmapChannelExists(m_pSite, e.m_lLinkId))
        return guard.done(SVC_ERR_NOT_FOUND);
    EmapReports reports(m_pSite);
    EmapLock l(m_pSite);
    if (!l.ok)
        return guard.done(SVC_ERR_DB_OPERATION);
    e.m_nLevel = 0;
    if (e.m_lParentId != 0) {
        const CEmapBean* pParent = l.find(e.m_lParentId);
        if (!pParent)
            return guard.done(SVC_ERR_NOT_FOUND);
        if (pParent->m_nKind == 0)
            return guard.done(SVC_ERR_INVALID_PARAM);
        if (bMap && pParent->m_nLevel >= kEmapDeepestLevel)
            return guard.done(SVC_ERR_RANGE);
        e.m_nLevel = pParent->m_nLevel + 1;
    }
    if (bMap && !l.m.pics.count(e.m_lLinkId))
        return guard.done(SVC_ERR_NOT_FOUND);
    if (int rc = EmapNameTaken(l.m, -1, e.m_lParentId, e.m_nKind, e.m_strName))
        return guard.done(rc);
    if (bMap && e.m_lParentId == 0 && !l.m.childrenOf(0).empty())
        return guard.done(SVC_ERR_ROOT_MAP_EXISTS);
    e.m_lId = l.m.nextElementId();
    if (e.m_lId == 0)
        return guard.done(SVC_ERR_RANGE);
    e.m_nHScroll = 0;
    e.m_nVScroll = 0;
    e.m_nZoom = CEmapBean().m_nZoom;
    if (!l.m.persistElement(e, true))
        return guard.done(SVC_ERR_DB_OPERATION);
    l.m.elements[e.m_lId] = e;
    elem.m_lId = e.m_lId;
    reports.map(e.m_lParentId);
    return guard.done(SVC_OK);
}

int CServiceManager::EmapModifyElement(const CEmapPointBean& elem)
{
    if (int rc = m_pSite->enter("EmapModifyElement"))
        return rc;
    torvel::Guard guard(m_pSite, "EmapModifyElement");
    guard.params(elem.m_strName);
    guard.text(elem.m_nKind == 0 ? 97 : elem.m_lParentId == 0 ? 94 : 101);
    if (int rc = guard.refused())
        return rc;
    CEmapPointBean in = elem;
    if (int rc = CheckEmapName(in.m_strName))
        return guard.done(rc);
    const bool bChannelKnown = EmapChannelExists(m_pSite, in.m_lLinkId);
    EmapReports reports(m_pSite);
    EmapLock l(m_pSite);
    if (!l.ok)
        return guard.done(SVC_ERR_DB_OPERATION);
    auto it = l.m.elements.find(in.m_lId);
    if (it == l.m.elements.end())
        return guard.done(SVC_ERR_NOT_FOUND);
    // Where an element lies and what it is stay as they were added; its level with them.
    CEmapBean e = it->second;
    const bool bMap = e.m_nKind != 0;
    // Only a new name is checked: a move or a colour change saves the record as it was read.
    if (in.m_strName != e.m_strName) {
        if (int rc = EmapNameTaken(l.m, e.m_lId, e.m_lParentId, e.m_nKind, in.m_strName))
            return guard.done(rc);
    }
    const bool bRelinked = in.m_lLinkId != e.m_lLinkId;
    if (bRelinked && (bMap ? !l.m.pics.count(in.m_lLinkId) : !bChannelKnown))
        return guard.done(SVC_ERR_NOT_FOUND);
    e.m_strName = in.m_strName;
    e.m_nReserved = in.m_nReserved;
    e.m_lLinkId = in.m_lLinkId;
    e.m_nX = in.m_nX;
    e.m_nY = in.m_nY;
    e.m_nColor = in.m_nColor;
    e.m_strDevCode = in.m_strDevCode;
    e.m_strCloudUser = in.m_strCloudUser;
    // a point standing for another channel has none of the old channel's alarms
    const bool bForgetAlarms = !bMap && bRelinked && l.m.related.count(e.m_lId);
    if (bForgetAlarms && !l.m.clearRelated(e.m_lId))
        return guard.done(SVC_ERR_DB_OPERATION);
    if (bForgetAlarms) {
        l.m.related.erase(e.m_lId);
        reports.alarms(e.m_lId);
    }
    if (!l.m.persistElement(e, false))
        return guard.done(SVC_ERR_DB_OPERATION);
    it->second = e;
    if (bMap)
        reports.map(e.m_lId);
    if (!bMap || e.m_lParentId != 0)
        reports.map(e.m_lParentId);
    return guard.done(SVC_OK);
}

int CServiceManager::EmapDelHotZones(std::list<CBatchTaskResult>& lstZone)
{
    return DeleteEmapElements(m_pSite, "EmapDelHotZones", lstZone, true);
}

int CServiceManager::EmapDelHotPoints(std::list<CBatchTaskResult>& lstPoint)
{
    return DeleteEmapElements(m_pSite, "EmapDelHotPoints", lstPoint, false);
}

int CServiceManager::EmapModifyMapPos(long long lMapId, int nHScroll, int nVScroll, int nZoom) const
{
    if (int rc = m_pSite->enter("EmapModifyMapPos"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    auto it = l.m.elements.find(lMapId);
    if (it == l.m.elements.end())
        return SVC_ERR_NOT_FOUND;
    if (it->second.m_nKind == 0)
        return SVC_ERR_INVALID_PARAM;
    if (!l.m.persistViewPos(lMapId, nHScroll, nVScroll, nZoom))
        return SVC_ERR_DB_OPERATION;
    it->second.m_nHScroll = nHScroll;
    it->second.m_nVScroll = nVScroll;
    it->second.m_nZoom = nZoom;
    return SVC_OK;
}

int CServiceManager::EmapGetRelatedAlarm(long long lPointId, std::list<long long>& lstAlarmId) const
{
    if (int rc = m_pSite->enter("EmapGetRelatedAlarm"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    if (!l.find(lPointId))
        return SVC_ERR_NOT_FOUND;
    // a map never alarms: the canvas asks for every item it shows, zones included
    auto it = l.m.related.find(lPointId);
    if (it != l.m.related.end())
        lstAlarmId.insert(lstAlarmId.end(), it->second.begin(), it->second.end());
    return SVC_OK;
}

int CServiceManager::EmapGetRelatedPoint(CHN_ID lChn, CEmapPointBean& point) const
{
    if (int rc = m_pSite->enter("EmapGetRelatedPoint"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    // the point placed first, when a channel stands on several maps
    for (const auto& kv : l.m.elements) {
        if (kv.second.m_nKind == 0 && kv.second.m_lLinkId == lChn) {
            point = kv.second;
            return SVC_OK;
        }
    }
    return SVC_ERR_NOT_FOUND;
}

int CServiceManager::EmapClearAlarm(long long lPointId) const
{
    if (int rc = m_pSite->enter("EmapClearAlarm"))
        return rc;
    torvel::Guard guard(m_pSite, "EmapClearAlarm");
    if (int rc = guard.refused())
        return rc;
    EmapReports reports(m_pSite);
    EmapLock l(m_pSite);
    if (!l.ok)
        return guard.done(SVC_ERR_DB_OPERATION);
    const CEmapBean* e = l.find(lPointId);
    if (!e)
        return guard.done(SVC_ERR_NOT_FOUND);
    guard.params(e->m_strName);
    if (e->m_nKind != 0)
        return guard.done(SVC_ERR_INVALID_PARAM);
    if (l.m.related.count(lPointId) && !l.m.clearRelated(lPointId))
        return guard.done(SVC_ERR_DB_OPERATION);
    l.m.related.erase(lPointId);
    reports.alarms(lPointId);
    return guard.done(SVC_OK);
}

int CServiceManager::PicGetElement(long long lPicId, CEmapPic& pic) const
{
    if (int rc = m_pSite->enter("PicGetElement"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    auto it = l.m.pics.find(lPicId);
    if (it == l.m.pics.end())
        return SVC_ERR_NOT_FOUND;
    FillEmapPic(it->first, it->second, pic);
    return SVC_OK;
}

int CServiceManager::PicAddElement(CEmapPic& pic)
{
    if (int rc = m_pSite->enter("PicAddElement"))
        return rc;
    torvel::Guard guard(m_pSite, "PicAddElement");
    if (int rc = guard.refused())
        return rc;
    const QFileInfo source(pic.m_strPath);
    if (pic.m_strPath.isEmpty() || !source.isFile())
        return guard.done(SVC_ERR_FILE_NOT_EXIST);
    if (source.size() > kEmapMaxPicBytes)
        return guard.done(SVC_ERR_RANGE);
    const QString strSuffix = EmapPicSuffix(source.absoluteFilePath());
    if (strSuffix.isEmpty())
        return guard.done(SVC_ERR_INVALID_PARAM);
    torvel::EmapPicEntry entry;
    entry.strName = pic.m_strName.toStdString();
    EmapLock l(m_pSite);
    if (!l.ok)
        return guard.done(SVC_ERR_DB_OPERATION);
    if (static_cast<int>(l.m.pics.size()) >= kEmapMaxPics)
        return guard.done(SVC_ERR_PIC_LIMIT);
    const long long lId = l.m.nextPicId();
    if (lId == 0)
        return guard.done(SVC_ERR_RANGE);
    // The picture is kept as a copy of its own: the chosen file may change or go away.
    entry.strFile = Emaps::NewPicFileName(lId, strSuffix);
    const QString strStored = CCommonUtil::GetPicTempDir() + entry.strFile;
    if (!QFile::copy(source.absoluteFilePath(), strStored))
        return guard.done(SVC_ERR_IO);
    if (!l.m.persistPic(lId, entry)) {
        QFile::remove(strStored);
        return guard.done(SVC_ERR_DB_OPERATION);
    }
    l.m.pics[lId] = entry;
    FillEmapPic(lId, entry, pic);
    return guard.done(SVC_OK);
}

int CServiceManager::PicQueryElement(std::list<CEmapPic>& lstPic) const
{
    if (int rc = m_pSite->enter("PicQueryElement"))
        return rc;
    EmapLock l(m_pSite);
    if (!l.ok)
        return SVC_ERR_DB_OPERATION;
    for (const auto& kv : l.m.pics) {
        CEmapPic pic;
        FillEmapPic(kv.first, kv.second, pic);
        lstPic.push_back(pic);
    }
    return SVC_OK;
}

int CServiceManager::PicDelElements(std::list<CBatchTaskResult>& lstPic)
{
    if (int rc = m_pSite->enter("PicDelElements"))
        return rc;
    torvel::Guard guard(m_pSite, "PicDelElements");
    if (int rc = guard.refused())
        return rc;
    EmapReports reports(m_pSite);
    std::vector<QString> files;
    {
        EmapLock l(m_pSite);
        if (!l.ok)
            return guard.done(SVC_ERR_DB_OPERATION);
        std::vector<int> codes;
        std::set<long long> setPics;
        std::vector<long long> pics;
        for (const CBatchTaskResult& r : lstPic) {
            int nCode = m_pSite->faults().checkId("PicDelElements", r.m_lId);
            if (nCode == SVC_OK && !l.m.pics.count(r.m_lId))
                nCode = SVC_ERR_NOT_FOUND;
            if (nCode == SVC_OK && setPics.insert(r.m_lId).second)
                pics.push_back(r.m_lId);
            codes.push_back(nCode);
        }
        // the maps drawn on the pictures go with them, with everything lying on them
        std::vector<std::pair<long long, long long>> removed;
        for (const auto& kv : l.m.elements) {
            if (kv.second.m_nKind != 0 && setPics.count(kv.second.m_lLinkId))
                removed.emplace_back(kv.first, kv.second.m_lParentId);
        }
        std::set<long long> setGone;
        std::vector<long long> gone;
        for (const auto& elem : removed) {
            for (long long lId : l.m.subtreeOf(elem.first)) {
                if (setGone.insert(lId).second)
                    gone.push_back(lId);
            }
        }
        if (!pics.empty() && !l.m.erasePics(pics, gone))
            return guard.done(SVC_ERR_DB_OPERATION);
        for (long long lId : gone) {
            l.m.elements.erase(lId);
            l.m.related.erase(lId);
        }
        for (long long lId : pics) {
            files.push_back(CCommonUtil::GetPicTempDir() + l.m.pics[lId].strFile);
            l.m.pics.erase(lId);
        }
        auto itCode = codes.begin();
        for (CBatchTaskResult& r : lstPic)
            r.m_nErrCode = *itCode++;
        ReportRemoved(reports, removed, setGone);
    }
    // The records are gone; a file that cannot be removed is only an orphan in the folder.
    for (const QString& strFile : files)
        QFile::remove(strFile);
    return guard.done(SVC_OK);
}

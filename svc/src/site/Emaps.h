#pragma once
// The site's e-maps: maps on stored pictures, hot zones (maps lying on maps) and hot points
// (channels placed on maps), the stored map pictures, and the alarms related to each hot point
// since it was placed or last cleared. Everything is kept in the store; the picture files live
// in the picture folder under names of the family's own.

#include "EmapBeans.h"

#include <QString>

#include <map>
#include <mutex>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;

struct EmapPicEntry
{
    std::string strName; // UTF-8
    QString strFile;     // the stored copy's name in the picture folder
};

class Emaps
{
public:
    explicit Emaps(Site* pSite);

    // Guards everything below; never held while events are raised or a fault delays a call.
    std::mutex mutex;
    // Maps, zones and points by id; a map's element list stays empty here and its level is
    // kept as read or added. Ids grow with every add, so id order is the order of adding.
    std::map<long long, CEmapBean> elements;
    std::map<long long, EmapPicEntry> pics;
    // the alarms related to each hot point, oldest first
    std::map<long long, std::vector<long long>> related;

    // Under mutex: reads the family from the store once per opening of the site; false when
    // the store could not be read.
    bool ensureLoaded();
    // Forgets everything (the site closed).
    void clear();
    // The next ids start at lBase at least (test control); 0 for the usual range.
    void setIdBase(long long lBase);

    // Under mutex: the ids of the elements lying on a map (0: the root maps), in order.
    std::vector<long long> childrenOf(long long lMapId) const;
    // Under mutex: the element and everything lying on it, recursively, the element first.
    std::vector<long long> subtreeOf(long long lId) const;
    // Under mutex: the next id of elements or of pictures; 0 when the range is used up.
    long long nextElementId() const;
    long long nextPicId() const;

    // Under mutex: write or remove rows, each call one transaction. A removal takes the
    // elements' view values and related alarms with them; the caller lists whole subtrees.
    bool persistElement(const CEmapBean& e, bool bNew);
    bool eraseElements(const std::vector<long long>& ids);
    bool persistPic(long long lId, const EmapPicEntry& pic);
    bool erasePics(const std::vector<long long>& pics, const std::vector<long long>& elems);
    bool persistViewPos(long long lMapId, int nHScroll, int nVScroll, int nZoom);
    bool clearRelated(long long lPointId);

    // Relates a raised alarm to every hot point standing for its source; returns those points
    // (the caller raises their alarm events once no lock is held). Takes the lock itself.
    std::vector<long long> relateAlarm(long long lAlarmId, long long lSrcId);

    // The picture folder's path of a stored picture file.
    static QString PicPath(const QString& strFile);
    // A name for a new picture file in the picture folder, never one in use there: the id and
    // the suffix of its format.
    static QString NewPicFileName(long long lPicId, const QString& strSuffix);
    // Rows of the store, inside a transaction the caller runs (the seed's among them).
    static bool WriteElementRow(sqlite3* db, const CEmapBean& e);
    static bool WritePicRow(sqlite3* db, long long lId, const EmapPicEntry& pic);
    // the next id of "element" or "pic"
    static bool WriteNextRow(sqlite3* db, const char* pszKind, long long lNext);

private:
    Site* m_pSite;
    bool m_bLoaded = false;
    long long m_nNextElement = 1; // as stored: never handed out twice, also after deletes
    long long m_nNextPic = 1;
    long long m_lIdBase = 0;
};

} // namespace torvel

#pragma once
// Vehicle recognition on the simulated site: the monitoring tasks (kept in memory and in the
// store), the stored passing records and plate alarms (in the store only), the pictures drawn
// for them, and the live recognition of plate channels that a window subscribed.

#include "RecognitionBeans.h"
#include "RowFetch.h"
#include "Ticker.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;
class Stmt;

namespace vehicle {

// The plate provinces' one-character abbreviations (UTF-8), in display order.
const std::vector<std::string>& Provinces();
// A province abbreviation followed by a letter and up to six letters or digits.
bool ValidPlate(const std::string& strPlate);

// The plate picture (PNG) of a plate in its colour; each plate is drawn and encoded once, and
// a bounded number of them is kept.
QByteArray PlatePicture(const std::string& strPlate, int nPlateColor);
// The scene of a record (JPEG, 1280 x 720): the vehicle in its colour carrying its plate.
QByteArray ScenePicture(const CVehicleRecordLogInfo& rec);
// A photo of the vehicle carrying the plate, as an operator attaches to a task watching it: the
// vehicle its sightings show (see GiveLooksOfPlate).
QByteArray VehiclePhoto(const std::string& strPlate);
// A simulated vehicle looks the same at every sighting: its plate's colour and type and its own
// type and colour follow from the plate number alone.
void GiveLooksOfPlate(CVehicleRecordLogInfo& rec);

// A plate watched by an enabled task whose time span holds the moment in question.
struct Watched
{
    std::string strPlate;
    int nCause = 0;
};

// A record as the plate camera of a channel reports it at tTime; h chooses the plate and the
// vehicle. One in twenty is also a plate alarm on one of the watched plates, when there are any.
CVehicleRecordLogInfo Generated(CHN_ID lChn, const std::string& strCamera, N_TIME_T tTime, unsigned long long h,
                                const std::vector<Watched>& watched);

// Inserts records in a transaction the caller runs, with one prepared statement for all.
class RecordWriter
{
public:
    explicit RecordWriter(sqlite3* db);
    ~RecordWriter();
    // The new record's id, or 0 when the store failed or the id space is used up. A record
    // written with bNamedByStore gets its plate picture's file name from its id and plate.
    long long write(const CVehicleRecordLogInfo& rec, bool bNamedByStore);

private:
    sqlite3* m_db;
    std::unique_ptr<Stmt> m_pInsert;
};

using Channels = std::vector<std::pair<CHN_ID, std::string>>;
// Each channel's records of every hour in [tFrom, tTo), as many and as timed as the channel and
// the hour decide (about 200 a day), oldest first. False when the store failed.
bool WriteHourlyRecords(sqlite3* db, const Channels& chns, N_TIME_T tFrom, N_TIME_T tTo,
                        const std::vector<Watched>& watched);
// nCount records spread evenly over [tFrom, tTo) on the channels, oldest first; non-zero nFlags
// gives each these flags, with bit 1 an alarm on a watched plate.
bool WriteRecords(sqlite3* db, const Channels& chns, int nCount, N_TIME_T tFrom, N_TIME_T tTo,
                  const std::vector<Watched>& watched, int nFlags = 0);

// A task row; a task without an id gets the store's.
bool WriteTaskRow(sqlite3* db, CVehicleTaskInfo& task);

} // namespace vehicle

class Vehicles
{
public:
    explicit Vehicles(Site* pSite);
    ~Vehicles();

    // Guards everything below; never held while events are raised or a fault delays a call.
    std::mutex mutex;
    std::map<long long, CVehicleTaskInfo> tasks; // id order is table order
    // the matches of the last count query of each record type, newest first
    std::map<int, std::vector<long long>> results;

    // Under mutex: reads the tasks from the store once per opening of the site.
    bool ensureLoaded();
    // Forgets everything (the site closed).
    void clear();
    // Under mutex: the plates of the enabled tasks whose time span holds tAt.
    std::vector<vehicle::Watched> watchedAt(N_TIME_T tAt) const;

    // Each call one transaction; a new task's id is written back.
    bool persistTask(CVehicleTaskInfo& task);
    bool eraseTask(long long lTaskId);

    // The stored records of these ids that exist, in this order, with their plate pictures,
    // replacing the list's content; false when the store failed.
    bool readRecords(const std::vector<long long>& ids, std::list<CVehicleRecordLogInfo>& lst);

    // A vehicle seen now at a channel with these flags and plate ("" a generated one): stored,
    // and raised as event 85 when the channel has a plate subscription. The record's id, 0 for
    // a channel that is no video channel or a store failure.
    long long recognize(CHN_ID lChn, int nFlags, const std::string& strPlate);
    // The live thread: every TORVEL_PLATE_INTERVAL seconds (4 unless set, 0 none) a vehicle at
    // each subscribed plate channel, a quarter of them on a watched plate.
    void startLive();
    void stopLive();

private:
    long long store(CHN_ID lChn, int nFlags, const std::string& strPlate, bool bLive);

    Site* m_pSite;
    bool m_bLoaded = false;
    unsigned long long m_nSeen = 0; // vehicles recognised since start, under mutex
    // The record fetch; dropped when the site closes.
    RowFetch m_fetch;
    Ticker m_live;
};

} // namespace torvel

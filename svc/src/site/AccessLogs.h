#pragma once
// The entry/exit records of the doors on the simulated site: one table in the store, read
// newest first with the record id as tie-break, so that a slice at an offset is the same on
// every call while no record is added.

#include "AccessBeans.h"

#include <QtGlobal>

#include <list>
#include <string>
#include <vector>

struct sqlite3;

namespace torvel {

class Site;
class Store;

namespace acs {

// A door that records are written for: its name and number as the records show them.
struct LogDoor
{
    std::string strName;
    std::string strNo;
};

// Reads the slice of the query and the number of all matches. Returns the service code:
// SVC_OK, SVC_ERR_INVALID_PARAM for a condition it cannot read or a negative count or offset,
// SVC_ERR_DB_OPERATION when the store failed.
int FindLogs(Store& store, const CAcsLogQueryInfo& query, std::list<CAcsLog>& lstLog, int& nTotal);

// The site's door channels in tree order, each numbered from 1 within its device.
std::vector<LogDoor> SiteDoors(Site& site);
// The record a door command leaves: the door, the time, a command code, no person.
CAcsLog CommandLog(const LogDoor& door, int nAction, long long tAt);

// Appends one record inside a transaction the caller runs.
bool InsertLog(sqlite3* db, const CAcsLog& log);

// Stores nCount records spread evenly over the nDays days up to tNow, oldest first, at these
// doors, by the persons and cards in the store (passages without a card when there are none):
// mostly passages, some refused cards and door alarms, some without period or locks. In a
// transaction the caller runs; false when the store failed.
bool WriteGeneratedLogs(sqlite3* db, const std::vector<LogDoor>& doors, int nCount, int nDays, long long tNow,
                        quint32 nSeed);

} // namespace acs
} // namespace torvel

#pragma once
// The recordings every channel has over the last 30 days. They are not stored anywhere: each
// hour's segments are derived from the channel, the source and the hour, so every search gives
// the same answer. Continuous recording is split into hourly files, cut by motion and alarm
// segments; a few hours have none; the device keeps a week, the backup only office hours.

#include "AvBeans.h"

#include <QDate>
#include <QString>

#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace torvel {
namespace recordings {

const int kKeepDays = 30;

// Recordings of one source overlapping [tBegin, tEnd], in time order, of the given type
// (18 all, 1 every event kind, 10 every analysis kind, else that type). Only analysis cameras
// (bAnalysis) record the analysis kinds 12-17.
RECORD_LIST Search(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, N_TIME_T tNow,
                   bool bAnalysis = false);
// 0 no recording that local day, 1 normal recordings only, 2 with event recordings.
int DayStatus(CHN_ID lChnId, int nSrc, const QDate& day, N_TIME_T tNow, bool bAnalysis = false);
// Whether a camera of this device model runs video analysis (the face and plate cameras).
bool IsAnalysisModel(const std::string& strModel);
// Whether a channel sits on such a camera.
bool IsAnalysisChannel(CHN_ID lChnId);
// Whether the type selector nType takes a segment of type nSegType.
bool TypeMatches(int nType, int nSegType);

// The client's own files, indexed in the site store (db: an open store connection, under the
// store's lock). Paths are kept as the file system's bytes.
bool IndexLocalRecording(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, const QString& strPath);
bool IndexSnapshot(sqlite3* db, CHN_ID lChnId, N_TIME_T tTime, const QString& strPath);
// Local recordings of a channel overlapping [tBegin, tEnd], source 8, in time order.
RECORD_LIST SearchLocal(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd);
// Snapshots of a channel taken within [tBegin, tEnd], in time order.
SNAP_LIST SearchSnapshots(sqlite3* db, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd);
// A new demo site's media: two pictures and a short local recording per camera (named under the
// data folder), two tags and a lock on the first camera, yesterday. Only the rows: the files
// follow once they are committed (WriteDemoMediaFiles), so that a seed that never commits
// leaves no file behind.
bool SeedDemoMedia(sqlite3* db, const std::vector<std::pair<CHN_ID, std::string>>& cameras, N_TIME_T tNow);
// Writes (again) every picture and local recording the store names, as the demo's media: for a
// site whose first start has not finished, when every such row is the seed's.
bool WriteDemoMediaFiles(sqlite3* db);

// The time a device or server takes to answer one search, simulated on every record, month,
// smart, tag and lock search (0 by default; tests and benchmarks set it). The caller sleeps
// in SimulateSearchLatency without holding any lock, so searches from many threads overlap.
void SetSearchLatency(int nMs);
void SimulateSearchLatency();

} // namespace recordings
} // namespace torvel

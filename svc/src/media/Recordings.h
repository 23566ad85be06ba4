#pragma once
// The recordings every channel has over the last 30 days. They are not stored anywhere: each
// hour's segments are derived from the channel, the source and the hour, so every search gives
// the same answer. Continuous recording is split into hourly files, cut by motion and alarm
// segments; a few hours have none; the device keeps a week, the backup only office hours.

#include "AvBeans.h"

#include <QDate>

namespace torvel {
namespace recordings {

const int kKeepDays = 30;

// Recordings of one source overlapping [tBegin, tEnd], in time order, of the given type
// (18 all, 10 every analysis type, else that type).
RECORD_LIST Search(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, N_TIME_T tNow);
// 0 no recording that local day, 1 normal recordings only, 2 with event recordings.
int DayStatus(CHN_ID lChnId, int nSrc, const QDate& day, N_TIME_T tNow);
// Whether the type selector nType takes a segment of type nSegType.
bool TypeMatches(int nType, int nSegType);

// The time a device or server takes to answer one search, simulated on every record, month,
// smart, tag and lock search (0 by default; tests and benchmarks set it). The caller sleeps
// in SimulateSearchLatency without holding any lock, so searches from many threads overlap.
void SetSearchLatency(int nMs);
void SimulateSearchLatency();

} // namespace recordings
} // namespace torvel

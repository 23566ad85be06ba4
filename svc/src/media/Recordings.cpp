#include "Recordings.h"

#include <QDateTime>

#include <atomic>
#include <chrono>
#include <thread>

namespace torvel {
namespace recordings {

namespace {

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
std::vector<Segment> HourSegments(CHN_ID lChnId, int nSrc, long long nHour)
{
    std::vector<Segment> out;
    const quint64 h = Mix(static_cast<quint64>(lChnId) * 1315423911ULL ^ Mix(static_cast<quint64>(nHour)) ^
                          static_cast<quint64>(nSrc) * 97ULL);
    if (h % 29 == 0)
        return out; // the recorder was off this hour
    const N_TIME_T tHour = static_cast<N_TIME_T>(nHour * 3600);
    if (nSrc == RECORD_SRC_BACKUP) {
        const int nLocalHour = QDateTime::fromSecsSinceEpoch(tHour).time().hour();
        if (nLocalHour < 8 || nLocalHour >= 19)
            return out;
    }
    // Up to two event segments, the second after the first.
    const int nEvents = static_cast<int>((h >> 8) % 3);
    std::vector<Segment> events;
    N_TIME_T tCursor = tHour;
    for (int k = 0; k < nEvents; ++k) {
        const N_TIME_T tStart = tCursor + 60 + static_cast<N_TIME_T>((h >> (16 + 8 * k)) % 1400);
        const N_TIME_T nLength = 60 + static_cast<N_TIME_T>((h >> (24 + 8 * k)) % 240);
        const int nType = ((h >> (40 + k)) % 5 == 0) ? RECORD_TYPE_EVENT : RECORD_TYPE_MOTION;
        if (tStart + nLength >= tHour + 3600)
            break;
        events.push_back({tStart, tStart + nLength - 1, nType});
        tCursor = tStart + nLength;
    }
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

bool TypeMatches(int nType, int nSegType)
{
    if (nType == RECORD_TYPE_ALL)
        return true;
    if (nType == RECORD_TYPE_VCA)
        return nSegType >= 10 && nSegType <= 17;
    return nType == nSegType;
}

RECORD_LIST Search(CHN_ID lChnId, int nSrc, int nType, N_TIME_T tBegin, N_TIME_T tEnd, N_TIME_T tNow)
{
    RECORD_LIST lst;
    if (!SourceHasRecordings(nSrc) || tEnd < tBegin)
        return lst;
    const int nDays = nSrc == RECORD_SRC_DEVICE ? 7 : kKeepDays;
    const long long nFirstHour = std::max<long long>(tBegin, tNow - nDays * 86400LL) / 3600;
    const long long nLastHour = std::min<long long>(tEnd, tNow) / 3600;
    for (long long nHour = nFirstHour; nHour <= nLastHour; ++nHour) {
        for (const Segment& s : HourSegments(lChnId, nSrc, nHour)) {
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

int DayStatus(CHN_ID lChnId, int nSrc, const QDate& day, N_TIME_T tNow)
{
    const N_TIME_T tBegin = static_cast<N_TIME_T>(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch());
    const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime(day.addDays(1), QTime(0, 0)).toSecsSinceEpoch()) - 1;
    int nStatus = 0;
    for (const CRecordBean& r : Search(lChnId, nSrc, RECORD_TYPE_ALL, tBegin, tEnd, tNow)) {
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
    g_nSearchLatencyMs = nMs > 0 ? nMs : 0;
}

void SimulateSearchLatency()
{
    const int nMs = g_nSearchLatencyMs.load();
    if (nMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(nMs));
}

} // namespace recordings
} // namespace torvel

#include "Flows.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>

namespace torvel {

namespace flow {

namespace {

const int kSecsPerHour = 3600;

std::atomic<int> g_nSearchMs{1500};

// People per hour of a working day and of a weekend day before a channel's own scale: the
// doors open in the morning, the evening rush is the busiest, nights are quiet; weekends start
// late and peak in the afternoon.
const unsigned char kWorkday[24] = {0,  0,  0,  0,  0,  1,  2,  5,  12, 20, 26, 30,
                                    36, 32, 26, 25, 28, 34, 38, 30, 18, 8,  3,  1};
const unsigned char kWeekend[24] = {1, 0, 0, 0, 0, 0, 0, 1, 4, 10, 24, 36, 42, 46, 48, 46, 42, 36, 30, 24, 16, 8, 3, 1};

unsigned long long Mix(unsigned long long x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// A channel's scale on a day: each entrance has its own size, busier on some days than others.
unsigned int Scale(CHN_ID lChn, long long lJulian)
{
    const unsigned long long h = Mix(static_cast<unsigned long long>(lChn));
    return 2 + static_cast<unsigned int>(h % 5) +
           static_cast<unsigned int>(Mix(h ^ static_cast<unsigned long long>(lJulian)) % 3);
}

N_TIME_T LocalMidnight(const QDate& date)
{
    return static_cast<N_TIME_T>(QDateTime(date, QTime(0, 0), Qt::LocalTime).toSecsSinceEpoch());
}

// The part of nCount that falls into the first nSecs of an hour nLen seconds long.
unsigned long long Share(unsigned long long nCount, long long nSecs, long long nLen)
{
    return nSecs >= nLen ? nCount
                         : nCount * static_cast<unsigned long long>(nSecs) / static_cast<unsigned long long>(nLen);
}

} // namespace

std::vector<Day> DaysCovering(N_TIME_T tFrom, N_TIME_T tTo)
{
    std::vector<Day> days;
    QDate date = QDateTime::fromSecsSinceEpoch(tFrom, Qt::LocalTime).date();
    N_TIME_T tStart = LocalMidnight(date);
    while (tStart < tTo) {
        Day d;
        d.tStart = tStart;
        const QDate next = date.addDays(1);
        d.tEnd = LocalMidnight(next);
        d.lJulian = date.toJulianDay();
        const bool bWeekend = date.dayOfWeek() >= 6;
        const unsigned char* profile = bWeekend ? kWeekend : kWorkday;
        const int nHours = std::max(1, static_cast<int>((d.tEnd - d.tStart + kSecsPerHour - 1) / kSecsPerHour));
        d.hourPeople.resize(nHours);
        for (int j = 0; j < nHours; ++j) {
            // Only the days the clocks change have hours that are not their position.
            int nHour = j;
            if (d.tEnd - d.tStart != 24 * kSecsPerHour)
                nHour = QDateTime::fromSecsSinceEpoch(d.tStart + j * kSecsPerHour, Qt::LocalTime).time().hour();
            // A few people more or less in every hour, so that no two days are quite alike.
            const unsigned long long nWobble = Mix(static_cast<unsigned long long>(d.lJulian) * 32 + nHour) % 3;
            d.hourPeople[j] = static_cast<unsigned char>(profile[nHour % 24] + nWobble);
            d.nSum += d.hourPeople[j];
        }
        d.nLast = d.hourPeople.back();
        days.push_back(std::move(d));
        date = next;
        tStart = days.back().tEnd;
    }
    return days;
}

void Count(const std::vector<Day>& days, CHN_ID lChn, N_TIME_T tFrom, N_TIME_T tTo, N_TIME_T tNow, unsigned int& nEnter,
           unsigned int& nLeave)
{
    unsigned long long nIn = 0;
    unsigned long long nOut = 0;
    const long long tStop = std::min<long long>(tTo, tNow);
    auto it = std::upper_bound(days.begin(), days.end(), tFrom, [](N_TIME_T t, const Day& d) { return t < d.tEnd; });
    for (; it != days.end() && it->tStart < tStop; ++it) {
        const Day& d = *it;
        const unsigned int k = Scale(lChn, d.lJulian);
        if (tFrom <= d.tStart && d.tEnd <= tStop) {
            // Everyone leaves within the hour after entering; the last hour's people leave after
            // midnight, so a day never counts more leaving than entering.
            nIn += static_cast<unsigned long long>(k) * d.nSum;
            nOut += static_cast<unsigned long long>(k) * (d.nSum - d.nLast);
            continue;
        }
        const int nHours = static_cast<int>(d.hourPeople.size());
        const long long lFirst = std::max<long long>(0, (static_cast<long long>(tFrom) - d.tStart) / kSecsPerHour);
        for (long long j = lFirst; j < nHours; ++j) {
            const long long hs = d.tStart + j * kSecsPerHour;
            if (hs >= tStop)
                break;
            const long long he = std::min<long long>(hs + kSecsPerHour, d.tEnd);
            const long long nLen = he - hs;
            const long long nFrom = std::max<long long>(tFrom, hs) - hs;
            const long long nTo = std::min<long long>(tStop, he) - hs;
            if (nTo <= nFrom)
                continue;
            const unsigned long long e = static_cast<unsigned long long>(k) * d.hourPeople[j];
            const unsigned long long l = j > 0 ? static_cast<unsigned long long>(k) * d.hourPeople[j - 1] : 0;
            nIn += Share(e, nTo, nLen) - Share(e, nFrom, nLen);
            nOut += Share(l, nTo, nLen) - Share(l, nFrom, nLen);
        }
    }
    nEnter = static_cast<unsigned int>(std::min<unsigned long long>(nIn, 0xFFFFFFFFULL));
    nLeave = static_cast<unsigned int>(std::min<unsigned long long>(nOut, 0xFFFFFFFFULL));
}

std::vector<N_TIME_T> Points(int nUnit, N_TIME_T tBegin, N_TIME_T tEnd, int nMaxPoints)
{
    std::vector<N_TIME_T> points;
    if (nUnit < 0 || nUnit > 3 || tBegin >= tEnd)
        return points;
    if (nUnit < 2) {
        const long long nStep = nUnit == 0 ? 60 : kSecsPerHour;
        const long long nCount = (static_cast<long long>(tEnd) - tBegin + nStep - 1) / nStep;
        if (nCount > nMaxPoints)
            return points;
        for (long long i = 0; i < nCount; ++i)
            points.push_back(static_cast<N_TIME_T>(tBegin + i * nStep));
    } else {
        // Days and months are steps of the local calendar, not fixed lengths: a day the clocks
        // change is 23 or 25 hours long, and months differ anyway.
        const QDateTime start = QDateTime::fromSecsSinceEpoch(tBegin, Qt::LocalTime);
        for (int i = 0;; ++i) {
            const QDateTime at = nUnit == 2 ? start.addDays(i) : start.addMonths(i);
            const qint64 t = at.toSecsSinceEpoch();
            if (t >= tEnd)
                break;
            if (i >= nMaxPoints)
                return std::vector<N_TIME_T>();
            points.push_back(static_cast<N_TIME_T>(t));
        }
    }
    points.push_back(tEnd);
    return points;
}

CTrafficStatisticsData Record(const std::vector<Day>& days, const std::vector<N_TIME_T>& points, const Counter& c,
                              N_TIME_T tNow)
{
    CTrafficStatisticsData r;
    r.m_lChnId = c.lChn;
    r.m_nPointNum = points.empty() ? 0 : static_cast<unsigned int>(points.size() - 1);
    if (!c.bCounts)
        return r;
    for (unsigned int i = 0; i < r.m_nPointNum; ++i)
        Count(days, c.lChn, points[i], points[i + 1], tNow, r.m_nEnter[i], r.m_nLeave[i]);
    r.m_nResult = 1;
    return r;
}

void SetSearchTime(int nMs)
{
    g_nSearchMs = std::max(0, nMs);
}

int SearchTime()
{
    return g_nSearchMs;
}

} // namespace flow

void Flows::clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    searches.clear();
}

} // namespace torvel

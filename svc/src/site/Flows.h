#pragma once
// People counting on the simulated site: the counts of a counting channel, derived from its id
// and the local calendar so that every search gives the same answer, and the searches that are
// open, each counted on the site's timer thread while the caller polls it.

#include "FlowBeans.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace torvel {

class Site;

namespace flow {

// One local calendar day of a range: where it starts and the profile row of each of its hours
// (23 or 25 hours on the days the clocks change).
struct Day
{
    N_TIME_T tStart = 0;
    N_TIME_T tEnd = 0;
    long long lJulian = 0;                 // the day's number, for what differs from day to day
    std::vector<unsigned char> hourPeople; // people per hour before the channel's scale
    unsigned int nSum = 0;                 // their sum
    unsigned int nLast = 0;                // the last hour's, which leaves after midnight
};

// The local days that cover [tFrom, tTo), first to last.
std::vector<Day> DaysCovering(N_TIME_T tFrom, N_TIME_T tTo);

// A channel that counts and answers.
struct Counter
{
    CHN_ID lChn = 0;
    bool bCounts = false;
};

// The people who entered and left at a channel over [tFrom, tTo), clipped at tNow: nothing
// after it, the hour under way only as far as it went. days must cover the range.
void Count(const std::vector<Day>& days, CHN_ID lChn, N_TIME_T tFrom, N_TIME_T tTo, N_TIME_T tNow, unsigned int& nEnter,
           unsigned int& nLeave);

// The points of a search: the start of every unit of [tBegin, tEnd) and the end of the last;
// days and months step by the local calendar. Empty when the range or unit is invalid, or
// holds more than nMaxPoints points.
std::vector<N_TIME_T> Points(int nUnit, N_TIME_T tBegin, N_TIME_T tEnd, int nMaxPoints);

// One channel's record over the points (result 1), or its empty record when it does not count.
CTrafficStatisticsData Record(const std::vector<Day>& days, const std::vector<N_TIME_T>& points, const Counter& c,
                              N_TIME_T tNow);

// How long a search takes to reach 100 percent, in ms (test control; 1500 at start).
void SetSearchTime(int nMs);
int SearchTime();

} // namespace flow

class Flows
{
public:
    static const int kMaxOpen = 4;

    struct Search
    {
        std::vector<flow::Counter> counters; // condition order
        std::vector<N_TIME_T> points;
        std::shared_ptr<const std::vector<flow::Day>> days; // made by the first step
        N_TIME_T tNow = 0;
        std::vector<CTrafficStatisticsData> done; // counted so far, in order
        long long nStartMs = 0;                   // when it started, on the steady clock
        int nDurationMs = 0;
    };

    // Guards everything below; never held while counting.
    std::mutex mutex;
    std::map<long long, Search> searches;
    long long nNextHandle = 1;

    // Forgets every search (the site closed).
    void clear();
};

} // namespace torvel

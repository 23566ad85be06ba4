/*
 * Implements the widget-free day rules over the plan records. A row index maps either to the week
 * array or to a position in the holiday list. The range edits rewrite the text times of a row's
 * kPeriods slots, then call SortTimeSections to restore sorted, merged order with empty slots
 * last. The coordinate helpers convert linearly between pixels, cells and seconds. Every time is
 * kept as text and goes through Seconds and TimeText on each read and write.
 */
#include "plan_day_rules.h"

#include "CommonUtil.h"
#include "ScheduleBeans.h"

#include <algorithm>
#include <iterator>

namespace plandays {

int Seconds(const std::string& strTime)
{
    return CCommonUtil::TimeStringToSecCount2(strTime.c_str());
}

std::string TimeText(int nSeconds)
{
    std::string strText;
    CCommonUtil::SecCountToString2(nSeconds, strText);
    return strText;
}

bool IsEmpty(const tagPlanPeriod& period)
{
    // A slot whose begin and end both read as zero seconds counts as empty; AddTimeRange and
    // EraseTimeRange put new periods into empty slots.
    return Seconds(period.m_strBegin) == 0 && Seconds(period.m_strEnd) == 0;
}

int RowCount(const CPlanBean* pPlan)
{
    return pPlan ? kWeekRows + static_cast<int>(pPlan->m_listHoliday.size()) : 0;
}

namespace {

// Serves both the const and the non-const callers, since the return type follows Plan's constness.
// Row 8 is the first holiday in the list and row 9 the second, reached by walking the list from
// its start.
template <class Plan> auto HolidayOfRow(Plan* pPlan, int nRow) -> decltype(&*pPlan->m_listHoliday.begin())
{
    if (pPlan == nullptr || nRow < kWeekRows || nRow >= RowCount(pPlan))
        return nullptr;
    auto it = pPlan->m_listHoliday.begin();
    std::advance(it, nRow - kWeekRows);
    return &*it;
}

template <class Plan> auto PeriodsOfRow(Plan* pPlan, int nRow) -> decltype(&pPlan->m_day[0].m_period[0])
{
    if (pPlan == nullptr || nRow < 0)
        return nullptr;
    // Row 0 reads m_day[1], so the week rows are shifted by one, and row 7, the common holiday
    // row, reads m_day[0].
    if (nRow < 7)
        return pPlan->m_day[nRow + 1].m_period;
    if (nRow == 7)
        return pPlan->m_day[0].m_period;
    auto* pHoliday = HolidayOfRow(pPlan, nRow);
    return pHoliday ? pHoliday->m_period : nullptr;
}

void SetTimes(tagPlanPeriod& period, int s, int e)
{
    period.m_strBegin = TimeText(s);
    period.m_strEnd = TimeText(e);
}

} // namespace

tagPlanPeriod* RowPeriods(CPlanBean* pPlan, int nRow)
{
    return PeriodsOfRow(pPlan, nRow);
}

const tagPlanPeriod* RowPeriods(const CPlanBean* pPlan, int nRow)
{
    return PeriodsOfRow(pPlan, nRow);
}

std::string RowDate(const CPlanBean* pPlan, int nRow)
{
    const CExPlanBean* pHoliday = HolidayOfRow(pPlan, nRow);
    return pHoliday ? pHoliday->m_strDate : std::string();
}

bool RemoveHolidayRow(CPlanBean* pPlan, int nRow)
{
    // HolidayOfRow checks the row range, so the advance below stays inside the list.
    if (HolidayOfRow(pPlan, nRow) == nullptr)
        return false;
    auto it = pPlan->m_listHoliday.begin();
    std::advance(it, nRow - kWeekRows);
    pPlan->m_listHoliday.erase(it);
    return true;
}

int PeriodAt(const tagPlanPeriod* pPeriods, int t)
{
    if (pPeriods == nullptr)
        return -1;
    for (int i = 0; i < kPeriods; ++i) {
        if (Seconds(pPeriods[i].m_strBegin) <= t && t < Seconds(pPeriods[i].m_strEnd))
            return i;
    }
    return -1;
}

AddResult AddTimeRange(tagPlanPeriod* pPeriods, int s, int e)
{
    // The first pass tries to fold the range into one existing slot. A slot that already covers it
    // returns Covered. A slot overlapping its start takes the new end, one overlapping its end
    // takes the new start, and one lying inside it is widened to it. E.g. slot 08:00–10:00 with
    // range 09:00–12:00 becomes 08:00–12:00.
    for (int i = 0; i < kPeriods; ++i) {
        tagPlanPeriod& p = pPeriods[i];
        const int a = Seconds(p.m_strBegin);
        const int b = Seconds(p.m_strEnd);
        if (a <= s && b >= e)
            return AddResult::Covered;
        bool bMatched = true;
        if (b < e && a <= s && b >= s)
            p.m_strEnd = TimeText(e);
        else if (a > s && b > e && a <= e)
            p.m_strBegin = TimeText(s);
        else if (a > s && b < e)
            SetTimes(p, s, e);
        else
            bMatched = false;
        if (bMatched) {
            SortTimeSections(pPeriods);
            return AddResult::Added;
        }
    }
    // When no slot overlapped, the range takes the first empty slot; with none left, the day is
    // unchanged and Full is returned.
    for (int i = 0; i < kPeriods; ++i) {
        if (IsEmpty(pPeriods[i])) {
            SetTimes(pPeriods[i], s, e);
            SortTimeSections(pPeriods);
            return AddResult::Added;
        }
    }
    return AddResult::Full;
}

bool EraseTimeRange(tagPlanPeriod* pPeriods, int s, int e)
{
    // Each slot is cut against s and e. A slot inside the range is emptied, one starting inside it
    // now starts at e, and one ending inside it now ends at s. A slot holding the range strictly
    // inside keeps its head and gives its tail to a free slot, e.g. 08:00–18:00 minus 12:00–13:00
    // leaves 08:00–12:00 and 13:00–18:00.
    bool bWhole = true;
    for (int i = 0; i < kPeriods; ++i) {
        tagPlanPeriod& p = pPeriods[i];
        const int a = Seconds(p.m_strBegin);
        const int b = Seconds(p.m_strEnd);
        if (a >= s && b <= e) {
            SetTimes(p, 0, 0);
        } else if (a >= s && a <= e) {
            p.m_strBegin = TimeText(e);
        } else if (b >= s && b <= e) {
            p.m_strEnd = TimeText(s);
        } else if (a < s && b > e) {
            tagPlanPeriod* pFree = std::find_if(pPeriods, pPeriods + kPeriods, IsEmpty);
            if (pFree == pPeriods + kPeriods) {
                bWhole = false;
                // With no free slot this period stays whole and the result becomes false, but the
                // remaining slots are still cut.
                continue;
            }
            SetTimes(*pFree, e, b);
            p.m_strEnd = TimeText(s);
        }
    }
    SortTimeSections(pPeriods);
    return bWhole;
}

void SortTimeSections(tagPlanPeriod* pPeriods)
{
    // Bubble passes repeat until a pass changes nothing. A pass swaps a pair that is out of order
    // or has an empty slot before a full one. It also merges a pair whose second period starts no
    // later than the first ends, emptying the second, e.g. 08:00–10:00 and 10:00–12:00 touch and
    // become 08:00–12:00.
    const std::string strDayEnd = TimeText(kDaySeconds);
    bool bChanged = true;
    while (bChanged) {
        bChanged = false;
        for (int i = 0; i + 1 < kPeriods; ++i) {
            tagPlanPeriod& p = pPeriods[i];
            tagPlanPeriod& q = pPeriods[i + 1];
            // Any end that reads as a full day is rewritten as TimeText(86400), so all such ends
            // share one text.
            if (Seconds(p.m_strEnd) == kDaySeconds)
                p.m_strEnd = strDayEnd;
            if (Seconds(q.m_strEnd) == kDaySeconds)
                q.m_strEnd = strDayEnd;
            if (IsEmpty(q))
                continue;
            if (IsEmpty(p) || Seconds(p.m_strBegin) > Seconds(q.m_strBegin)) {
                std::swap(p.m_strBegin, q.m_strBegin);
                std::swap(p.m_strEnd, q.m_strEnd);
                bChanged = true;
            } else if (Seconds(q.m_strBegin) <= Seconds(p.m_strEnd)) {
                if (Seconds(q.m_strEnd) > Seconds(p.m_strEnd))
                    p.m_strEnd = q.m_strEnd;
                SetTimes(q, 0, 0);
                bChanged = true;
            }
        }
    }
}

void CopyDay(CPlanBean* pPlan, const tagPlanPeriod* pSource, int nIndex)
{
    if (pPlan == nullptr || pSource == nullptr)
        return;
    // The source may be one of the targets (index 0 copies to every row).
    tagPlanPeriod source[kPeriods];
    std::copy(pSource, pSource + kPeriods, source);
    for (int d = 0; d < kWeekRows; ++d) {
        // Item n from 1 to 7 writes m_day[n % 8], which is m_day[n]. Item 8 writes m_day[0], the
        // common holiday row, and items 9 and above skip the week array. E.g. item 3 copies to
        // m_day[3], shown as row 2.
        if (nIndex == 0 || (nIndex < 9 && d == nIndex % 8))
            std::copy(std::begin(source), std::end(source), pPlan->m_day[d].m_period);
    }
    for (CExPlanBean& holiday : pPlan->m_listHoliday) {
        // Item 9 + k goes to every holiday whose m_nIndex is k + 1, so two holidays carrying the
        // same number both receive it.
        if (nIndex == 0 || (nIndex >= 9 && holiday.m_nIndex == nIndex - 8))
            std::copy(std::begin(source), std::end(source), holiday.m_period);
    }
}

int CellAt(int x, int w0, int w1)
{
    // x is offset by the band start w0 and scaled to 96 cells, e.g. x = w0 + 150 in a 600-pixel
    // band gives 150 / 600 × 96 = 24, the cell at 06:00. A width of zero or less gives −1.
    return w1 > 0 ? static_cast<int>(static_cast<double>(x - w0) / w1 * kCells) : -1;
}

int SecondAt(int x, int w0, int w1)
{
    return w1 > 0 ? static_cast<int>(static_cast<double>(x - w0) / w1 * kDaySeconds) : -1;
}

// The inverse scaling, measured from x1: 43200 seconds in a 600-pixel cell lands at x1 + 300.
int BarX(int nSeconds, int x1, int w)
{
    return x1 + static_cast<int>(static_cast<double>(nSeconds) / kDaySeconds * w);
}

int TickX(int i, int x1, int w)
{
    // Tick i lies i/96 of the way across the cell; the painter draws every fourth tick, one per
    // hour.
    return static_cast<int>(static_cast<double>(i) / kCells * w + x1);
}

} // namespace plandays

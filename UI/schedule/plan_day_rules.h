#pragma once
// The rules of a week plan's days, free of any widget: which eight periods a table row edits,
// adding and erasing a range of seconds, keeping a day sorted and merged, copying a day to other
// rows, and the arithmetic between seconds, quarter-hour cells and pixels. The week table and its
// painter both call them, so what is drawn and what is edited never disagree.

#include <string>

struct tagPlanPeriod;
class CPlanBean;

namespace plandays {

constexpr int kDaySeconds = 86400;
constexpr int kCells = 96; // quarter hours
constexpr int kCellSeconds = 900;
constexpr int kPeriods = 8;
constexpr int kWeekRows = 8; // Monday … Sunday, then the common holiday row
constexpr int kBandHeight = 22;

int Seconds(const std::string& strTime);
std::string TimeText(int nSeconds);
bool IsEmpty(const tagPlanPeriod& period);

// Rows of a plan: the eight week rows and one per dated holiday.
int RowCount(const CPlanBean* pPlan);
// The eight periods a row edits: rows 0 … 6 Monday … Sunday, row 7 the common holiday entry,
// row 8 + k the (k + 1)-th dated holiday; null for a row the plan does not have.
tagPlanPeriod* RowPeriods(CPlanBean* pPlan, int nRow);
const tagPlanPeriod* RowPeriods(const CPlanBean* pPlan, int nRow);
// The date text of a holiday row, empty for the others.
std::string RowDate(const CPlanBean* pPlan, int nRow);
// Removes the dated holiday of a row; false when the row is not one.
bool RemoveHolidayRow(CPlanBean* pPlan, int nRow);

// The first period holding second t (start ≤ t < end), −1 none.
int PeriodAt(const tagPlanPeriod* pPeriods, int t);

enum class AddResult {
    Covered, // the range was in the day already; nothing changed
    Added,   // the day now holds it, normalised
    Full     // it would need a ninth period; nothing changed
};
AddResult AddTimeRange(tagPlanPeriod* pPeriods, int s, int e);
// Erases the range and normalises; false when a period holding the range strictly inside had
// to stay whole because no empty period was left for its second half.
bool EraseTimeRange(tagPlanPeriod* pPeriods, int s, int e);
// Sorts by start, merges overlapping and touching periods, empties last. Only the two times
// move: the reserved value and resource of each slot stay in their slot.
void SortTimeSections(tagPlanPeriod* pPeriods);

// Copies the eight periods, all four fields of each, to the targets of a "Copy To:" item:
// 0 every day and date, 1 … 7 Monday … Sunday, 8 the common holiday row, 9 + k the holiday
// numbered k + 1.
void CopyDay(CPlanBean* pPlan, const tagPlanPeriod* pSource, int nIndex);

// Pointer arithmetic over a band of width w1 that starts at x = w0; truncated toward zero.
int CellAt(int x, int w0, int w1);
int SecondAt(int x, int w0, int w1);
// Pixel arithmetic of a cell starting at x1 and w pixels wide.
int BarX(int nSeconds, int x1, int w);
int TickX(int i, int x1, int w);

} // namespace plandays

#pragma once
// The week schedule table: one row per weekday, the common holiday row and one per dated
// holiday, each a 24-hour band painted and erased with the mouse in quarter hours. A first click
// selects a row and opens its day strip under the band; a click on the selected row adds or
// erases a quarter hour, and a drag paints from free time or erases from inside a period.
// Every change goes straight into the plan record, which the editor owns.

#include <QDateTime>
#include <QTableView>

#include <functional>

class CPlanBean;
class RecPlanDelegate;
class RecPlanTimeSection;
class RecPlanViewHeader;
struct tagPlanPeriod;

class RecPlanTableViewEx : public QTableView
{
    Q_OBJECT

public:
    explicit RecPlanTableViewEx(QWidget* pParent = nullptr);
    ~RecPlanTableViewEx() override;

    void SetEditable(bool bEditable);
    // Makes nRow the selected row; −1 closes the day strip.
    void SelectRow(int nRow);
    static QString GetDayName(int nDay);
    // The size that shows the week and the common holiday row with one of them opened and its
    // day strip at the strip's full width, so that no field of the strip is cut and no row of
    // the week is scrolled to.
    QSize OpenDaySize() const;
    // The clock the eight-period warning is throttled by; the wall clock unless replaced.
    void SetClock(const std::function<QDateTime()>& fnNow);

    void EditSlot(int nSlot, int nMode, const QModelIndex& index);
    bool AddTimeRange(int s, int e, tagPlanPeriod* pPeriods);
    bool EraseTimeRange(int s, int e, tagPlanPeriod* pPeriods);
    void SortTimeSections(tagPlanPeriod* pPeriods);

    // the plan shown (not owned); the editor sets it with the delegate's
    CPlanBean* m_pPlan = nullptr;
    // the companions: ruler, painter (owned, no Qt parent) and day strip
    RecPlanViewHeader* m_pHeader = nullptr;
    RecPlanDelegate* m_pDelegate = nullptr;
    RecPlanTimeSection* m_pTimeSection = nullptr;
    // the selection
    int m_nCurRow = -1;
    int m_nPrevRow = -1;
    // one press-drag-release gesture: 0 adds, 1 erases, 2 does nothing; the cell last handled
    int m_nEditMode = 2;
    int m_nLastSlot = -1;
    // when the last eight-period warning of an add was closed
    QDateTime m_tLastWarn;
    // settings the editor chooses
    bool m_bEditable = true;
    bool m_bResourceMode = false;

signals:
    // the dated holiday of the selected row has just been removed from the plan
    void del_row();

public slots:
    void sendDeleteSignal();
    void copyTo(int index);
    void checkCombox(bool& bResult);
    void setTimeSectionResource(int nIndex);
    void OnTimeEdited();
    void AdjustTimeSectionPos(int);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The periods of the selected row; null when no row of the plan is selected.
    tagPlanPeriod* CurrentPeriods() const;
    bool InBand(int nRow, int y) const;
    void UpdateCursor(const QPoint& pos);
    void LoadStrip();
    // Repaints what a changed day shows of the cell.
    void ReportChange(const QModelIndex& index);

    // the clock of the warning throttle
    std::function<QDateTime()> m_fnNow;
};

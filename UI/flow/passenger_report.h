#pragma once
// The report tab of the people-counting page: the operator ticks counting channels, picks a
// unit (minute, hour, day, month) and a range, and searches the library's statistics. While the
// search runs the tab polls its progress once a second behind a cover with a Stop button. The
// counts of all channels are summed per point for the chart; the table lists every channel and
// point, regroups by channel or by time and exports to CSV.

#include "FlowBeans.h"

#include <QDateTime>
#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <functional>
#include <list>

namespace Ui {
class PassengerReport;
}
class CPassengerModelEx;
class PassengerProgress;
class QButtonGroup;
class QTimer;

class PassengerReport : public QWidget
{
    Q_OBJECT

public:
    // Asks the operator for the file to export to (parent); empty when cancelled.
    using FileChooser = std::function<QString(QWidget*)>;
    // The local date and time the tab takes as now.
    using Clock = std::function<QDateTime()>;

    // How a range from the edits fares: searched, or refused for one of two reasons.
    enum RangeCheck {
        RangeOk,
        RangeTooLong,  // more than 60 points: the end edit is at fault
        RangeReversed, // the start is not before the end: the begin edit is at fault
    };
    // What a range of the edits means for the library: its points, first second and the first
    // second after it.
    struct SearchRange
    {
        int nPoints = 0;
        N_TIME_T tStart = -1;
        N_TIME_T tEnd = -1;
    };
    // Time units of a search, as the counting-type box offers them.
    enum TimeUnit {
        UnitMinute = 0,
        UnitHour = 1,
        UnitDay = 2,
        UnitMonth = 3,
    };
    // A search never spans more points than a record holds.
    static constexpr int kMaxPoints = CTrafficStatisticsData::kMaxPoints;

    explicit PassengerReport(QWidget* parent = nullptr);
    ~PassengerReport() override;

    // After a log-in: results, rows and condition emptied.
    void InitPage();
    // The page's tab closes: a running search is fetched and ended, checks and unit reset.
    void ClosePage();

    // The file chooser of Export; an empty one restores the file dialog.
    static void SetFileChooser(const FileChooser& chooser);
    // The clock of the default ranges and the quick buttons; an empty one restores the system's.
    static void SetClock(const Clock& clock);

    // Aligns begin and end to the unit (0 minute, 1 hour, 2 day, 3 month) and counts the points
    // between them; days and months are steps of the local calendar. The range is filled only
    // when it is accepted.
    static RangeCheck CheckSearchTime(int nUnit, const QDateTime& begin, const QDateTime& end, SearchRange& range);
    // "By Day_2019-11-01_2019-11-07": the unit's name, the first and the last point of the
    // range ("/" and ":" made "-"); empty for an unknown unit.
    static QString GetExportTitle(int nUnit, N_TIME_T tStart, N_TIME_T tEnd);

    // The rows, one per channel and point: channel by channel, or point by point with the
    // channels in the results' order. By channel also names the channels (one channel lookup
    // each) and stores the names in the results.
    void FillTableByChannel(int nUnit, quint32 nPoints, std::list<CTrafficStatisticsData>& lstResult);
    void FillTableByTime(int nUnit, quint32 nPoints, const std::list<CTrafficStatisticsData>& lstResult);
    // Title line, header and rows as shown; false (with the failure shown) when the file could
    // not be written, in which case a file of that name stays as it was.
    bool ExportCsv(const QString& strFileName, const QString& strTitle);

    bool IsSearching() const { return m_bSearching; }
    const QList<CPassengerInfo>& GetRows() const { return m_lstRows; }
    const CTrafficStatisticsData& GetTotals() const { return m_totals; }
    const CTrafficStatisticsCond& GetCondition() const { return m_cond; }
    int GetPointCount() const { return m_nPoints; }

private slots:
    void on_btn_Statistics_clicked();
    void on_btn_Curvegraph_clicked();
    void on_btn_Bargraph_clicked();
    void OnCheckedEnterClicked(bool bChecked);
    void OnCheckedLeftClicked(bool bChecked);
    void on_btn_Export_clicked();
    void mouseEnterEncView(QModelIndex index);
    void onHeaderClicked(int nSection);
    void OnStopSearchData();
    void OnGetSearchProgress();
    void OnCustomSearchType(int nIndex);
    void OnBtnTodayClicked();
    void OnBtnLastSevenClicked();
    void OnBtnLastThirtyClicked();

private:
    friend class TestPassengerReport;

    // The library's query kind of a statistics search.
    static constexpr int kQueryKind = 2;
    static constexpr int kProgressIntervalMs = 1000;
    static constexpr unsigned int kProgressDone = 100;
    // Points the chart shows before its scroll bar is needed.
    static constexpr int kWindowPoints = 30;
    // A record's result when the channel's counts were retrieved.
    static constexpr int kResultRetrieved = 1;

    static QDateTime Now();
    // The edits' range checked for the combo's unit: the condition and the point count filled, or
    // the refusal shown with the focus on the edit at fault.
    bool CheckSearchTime();
    void SetDefaultRange(int nUnit);
    // The condition emptied, then filled with the checked channels; false (with the message
    // shown) when none is checked.
    bool TakeCheckedChannels();
    void ResetCondition();
    // The last nDays days up to today, by day.
    void SearchLastDays(int nDays);
    void SelectUnit(int nUnit);
    void StartSearch(CTrafficStatisticsCond& cond);
    // The fetched records summed into the chart and listed by channel.
    void ShowResults();
    void SetEnterIcon(bool bCurve, bool bShown);
    void SetLeftIcon(bool bCurve, bool bShown);
    void GetPointTime(int nUnit, int nPoint, QString& strText) const;
    void GetExportFileName(QString& strFileName, QString& strTitle);
    QString GetExportTitle(int nUnit) const;
    // Kind 0 a failure, 1 information.
    void ShowMsg(int nKind, const QString& strText);
    void ShowFailure(int nCode);

    // the form and the table model over the rows
    Ui::PassengerReport* ui;
    CPassengerModelEx* m_pModel;
    // the rows, the library's records (one per channel) and their sums per point
    QList<CPassengerInfo> m_lstRows;
    std::list<CTrafficStatisticsData> m_lstResults;
    CTrafficStatisticsData m_totals;
    // what the chart shows
    bool m_bShowEnter;
    bool m_bShowLeft;
    bool m_bCurve;
    // the search: its condition, the curve/bar buttons, whether it runs and its handle
    CTrafficStatisticsCond m_cond;
    QButtonGroup* m_pGraphGroup;
    bool m_bSearching;
    long long m_lHandle;
    // polls the running search once a second, behind the cover
    QTimer* m_pProgressTimer;
    PassengerProgress* m_pProgress;
    // the points of the current search
    int m_nPoints;
};

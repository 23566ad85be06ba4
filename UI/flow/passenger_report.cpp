/*
 * Runs the counting statistics tab. The checked channels, a time unit and a range become a
 * CTrafficStatisticsCond, and the library searches it asynchronously. A repeating timer polls
 * progress until the search completes, fails or is cancelled. Then the results are fetched, the
 * handle is stopped, and the results are drawn as a chart of summed totals and a table of channel
 * rows. m_bSearching marks an outstanding search, and every stop path checks it first. Header
 * presses regroup the table by channel or by time, and the rows export to CSV. The file chooser
 * and the clock are function-local statics shared by every instance.
 */
#include "passenger_report.h"
#include "ui_passenger_report.h"

#include "csv_writer.h"
#include "passenger_model_ex.h"
#include "passenger_progress.h"
#include "pop_info.h"
#include "svc_access.h"
#include "txt_err_code.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Width in pixels given to each of the first four table columns.
const int kReportColumnWidth = 250;

// Shared by every PassengerReport; while empty, the save dialog chooses the export file.
PassengerReport::FileChooser& Chooser()
{
    static PassengerReport::FileChooser s_chooser;
    return s_chooser;
}

// While empty, Now reads the system clock.
PassengerReport::Clock& ClockFn()
{
    static PassengerReport::Clock s_clock;
    return s_clock;
}

// Display and title format for each unit; an unknown unit gets an empty format.
QString UnitFormat(int nUnit)
{
    switch (nUnit) {
    case PassengerReport::UnitMinute:
        return QStringLiteral("yyyy/MM/dd HH:mm");
    case PassengerReport::UnitHour:
        return QStringLiteral("yyyy/MM/dd HH");
    case PassengerReport::UnitDay:
        return QStringLiteral("yyyy/MM/dd");
    case PassengerReport::UnitMonth:
        return QStringLiteral("yyyy/MM");
    default:
        return QString();
    }
}

// A minute or an hour: the local time with what is below it cleared.
QDateTime Truncated(const QDateTime& at, bool bKeepMinutes)
{
    // E.g. 10:37:45 becomes 10:37:00 by minute and 10:00:00 by hour; seconds always go.
    return QDateTime(at.date(), QTime(at.time().hour(), bKeepMinutes ? at.time().minute() : 0));
}

N_TIME_T Secs(const QDateTime& at)
{
    return static_cast<N_TIME_T>(at.toSecsSinceEpoch());
}

// A hidden series shows the gray icon of the current graph kind instead of its own.
QString LegendStyle(const char* pszShown, bool bCurve, bool bShown)
{
    const QString strName =
        bShown ? QString::fromLatin1(pszShown) : QString::fromLatin1(bCurve ? "line_gray.png" : "bar_gray.png");
    return QStringLiteral("QPushButton {qproperty-icon: url(:/pic/statistic/%1); border: 0px;}").arg(strName);
}

// nPoint must stay below kMaxPoints; every caller bounds it through RowPoints.
CPassengerInfo MakeRow(const std::string& strName, const std::string& strTime, const CTrafficStatisticsData& data,
                       int nPoint, const std::string& strResult)
{
    CPassengerInfo row;
    row.m_strChnName = strName;
    row.m_strTime = strTime;
    row.m_strEnter = std::to_string(data.m_nEnter[nPoint]);
    row.m_strLeave = std::to_string(data.m_nLeave[nPoint]);
    row.m_strResult = strResult;
    return row;
}

// The points a record can hold, whatever the count says.
int RowPoints(quint32 nPoints)
{
    // E.g. a record that claims more than kMaxPoints points is read only up to kMaxPoints, so no
    // index reaches past that bound.
    return static_cast<int>(qMin<quint32>(nPoints, PassengerReport::kMaxPoints));
}

} // namespace

PassengerReport::PassengerReport(QWidget* parent)
    : QWidget(parent), ui(new Ui::PassengerReport), m_pModel(nullptr), m_bShowEnter(false), m_bShowLeft(false),
      m_bCurve(true), m_pGraphGroup(nullptr), m_bSearching(false), m_lHandle(0), m_pProgressTimer(nullptr),
      m_pProgress(nullptr), m_nPoints(0)
{
    ui->setupUi(this);
    // The condition panel keeps its width, and the results side takes all extra space.
    ui->osplitter->setStretchFactor(0, 0);
    ui->osplitter->setStretchFactor(1, 1);

    // Names the style sheet knows.
    ui->btn_Stacondition->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btn_Statistics->setObjectName(QStringLiteral("btnPublic"));
    ui->frameLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameRight->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->frameCount->setObjectName(QStringLiteral("PanelBackground8"));
    for (QPushButton* pQuick : {ui->btnToday, ui->btnLastSeven, ui->btnLastThirty})
        pQuick->setObjectName(QStringLiteral("QuickSearchBtn"));
    ui->btn_Curvegraph->setObjectName(QStringLiteral("btnIcon_Curv"));
    ui->btn_Bargraph->setObjectName(QStringLiteral("btnIcon_Bar"));
    ui->oDateTimeBegin->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));
    ui->oDateTimeEnd->setObjectName(QStringLiteral("CustomPopDateTimeEdit"));

    ui->btn_Export->SetIcons(QStringLiteral(":/pic/button/export.png"), QString(), QString());
    ui->cbx_Formtype->setView(new QListView(ui->cbx_Formtype));

    connect(ui->cusotom_entercheck, qOverload<bool>(&CustomCheck::clicked), this,
            &PassengerReport::OnCheckedEnterClicked);
    connect(ui->custom_leftcheck, qOverload<bool>(&CustomCheck::clicked), this, &PassengerReport::OnCheckedLeftClicked);
    // The legend starts as two shown curves, matching the curve button checked below.
    SetEnterIcon(true, true);
    SetLeftIcon(true, true);
    ui->cusotom_entercheck->setText(tr("People Entered"));
    ui->custom_leftcheck->setText(tr("People Left"));

    ui->btn_Curvegraph->setCheckable(true);
    ui->btn_Bargraph->setCheckable(true);
    // Exclusive, so exactly one of curve and bar stays checked.
    m_pGraphGroup = new QButtonGroup(this);
    m_pGraphGroup->setExclusive(true);
    m_pGraphGroup->addButton(ui->btn_Curvegraph);
    m_pGraphGroup->addButton(ui->btn_Bargraph);
    ui->btn_Curvegraph->setChecked(true);

    // Each item carries its unit as data, and SelectUnit and the search read the unit from that
    // data, not from the index.
    ui->cbx_Formtype->addItem(tr("By Minute"), UnitMinute);
    ui->cbx_Formtype->addItem(tr("By Hour"), UnitHour);
    ui->cbx_Formtype->addItem(tr("By Day"), UnitDay);
    ui->cbx_Formtype->addItem(tr("By Month"), UnitMonth);
    // Connected after the items are added, so the first item's change goes unheard. The SelectUnit
    // call below is what first sets the formats and the default range.
    connect(ui->cbx_Formtype, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PassengerReport::OnCustomSearchType);
    // The page opens on the last seven days, by day.
    SelectUnit(UnitDay);

    connect(ui->btnToday, &QPushButton::clicked, this, &PassengerReport::OnBtnTodayClicked);
    connect(ui->btnLastSeven, &QPushButton::clicked, this, &PassengerReport::OnBtnLastSevenClicked);
    connect(ui->btnLastThirty, &QPushButton::clicked, this, &PassengerReport::OnBtnLastThirtyClicked);
    ui->oDateTimeBegin->SetPopupAbove(false);
    ui->oDateTimeEnd->SetPopupAbove(false);

    ui->HScrollBar->setMinimum(0);
    // The model gets the address of m_lstRows, so the fill methods change the list and then call
    // Refresh.
    m_pModel = new CPassengerModelEx(ui->oListgraph, &m_lstRows, nullptr);
    ui->oListgraph->setModel(m_pModel);
    ui->oListgraph->SetCheckable(false);
    for (int nColumn = 0; nColumn < 4; ++nColumn)
        ui->oListgraph->setColumnWidth(nColumn, kReportColumnWidth);
    // A header press regroups the rows through onHeaderClicked, in addition to Qt's sorting.
    connect(ui->oListgraph->horizontalHeader(), &QHeaderView::sectionPressed, this, &PassengerReport::onHeaderClicked);
    ui->oListgraph->setSortingEnabled(true);
    ui->oListgraph->horizontalHeader()->setSortIndicatorShown(true);
    connect(ui->oListgraph, &QTableView::entered, this, &PassengerReport::mouseEnterEncView);

    // The graph-kind buttons, legend and scroll bar stay hidden until a result is shown.
    ui->framePlotIcon->hide();
    ui->btn_Bargraph->hide();
    ui->btn_Curvegraph->hide();
    ui->HScrollBar->hide();
    ui->frame_2->setFrameShape(QFrame::NoFrame);
    ui->framePlotTitle->setFrameShape(QFrame::NoFrame);

    // Repeats while a search is outstanding; StartSearch starts it, and OnStopSearchData stops it.
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setInterval(kProgressIntervalMs);
    m_pProgressTimer->setSingleShot(false);
    connect(m_pProgressTimer, &QTimer::timeout, this, &PassengerReport::OnGetSearchProgress);
    m_pProgress = new PassengerProgress(this);
    // A cancel in the progress dialog ends the search as completion does, so whatever was found is
    // still fetched and shown.
    connect(m_pProgress, &PassengerProgress::stop_search, this, &PassengerReport::OnStopSearchData);
    // The scroll bar's value moves the chart's visible window.
    connect(ui->HScrollBar, &QScrollBar::valueChanged, ui->oFormgraph, &CustomPlotEx::OnXAxisChanged);
}

PassengerReport::~PassengerReport()
{
    // A search left open would hold one of the library's few search handles until it restarts.
    if (m_bSearching) {
        m_pProgressTimer->stop();
        Svc()->AvStopTrafficSearch(m_lHandle);
        m_bSearching = false;
    }
    delete m_pProgressTimer;
    delete m_pProgress;
    delete m_pModel;
    delete ui;
}

// Replaces the chooser for every instance; an empty one brings back the save dialog.
void PassengerReport::SetFileChooser(const FileChooser& chooser)
{
    Chooser() = chooser;
}

void PassengerReport::SetClock(const Clock& clock)
{
    ClockFn() = clock;
}

QDateTime PassengerReport::Now()
{
    return ClockFn() ? ClockFn()() : QDateTime::currentDateTime();
}

// ---- page lifecycle ----

void PassengerReport::InitPage()
{
    ui->oFormgraph->SetAxisVisible(false);
    // Hiding the axes and graphs is only seen once the chart is drawn again.
    ui->oFormgraph->replot(QCustomPlot::rpQueuedReplot);
    ui->btn_Bargraph->hide();
    ui->btn_Curvegraph->hide();
    ui->framePlotIcon->hide();
    // Results and rows are emptied and the condition reset. m_totals keeps its sums until the next
    // ShowResults.
    m_lstResults.clear();
    m_lstRows.clear();
    m_pModel->Refresh();
    ResetCondition();
}

void PassengerReport::ClosePage()
{
    // An outstanding search ends through the normal stop, so its handle is released before the
    // checks are cleared.
    if (m_bSearching)
        OnStopSearchData();
    ui->oGrouppanel->ClearChecked();
    // If the unit already is by day, no index change is signalled and the range edits stay as they
    // were.
    SelectUnit(UnitDay);
}

// ---- counting type and range ----

void PassengerReport::SelectUnit(int nUnit)
{
    // An unknown unit leaves the box unchanged.
    const int nIndex = ui->cbx_Formtype->findData(nUnit);
    if (nIndex >= 0)
        ui->cbx_Formtype->setCurrentIndex(nIndex);
}

void PassengerReport::OnCustomSearchType(int nIndex)
{
    const int nUnit = ui->cbx_Formtype->itemData(nIndex).toInt();
    // Minutes and hours share one calendar mode, days and months each have their own. Only minutes
    // and hours set a time format.
    int nCalendarMode = 1;
    for (CustomDateTimeEdit* pEdit : {ui->oDateTimeBegin, ui->oDateTimeEnd}) {
        switch (nUnit) {
        case UnitMinute:
            pEdit->SetTimeFormat(1);
            nCalendarMode = 2;
            break;
        case UnitHour:
            pEdit->SetTimeFormat(2);
            nCalendarMode = 2;
            break;
        case UnitMonth:
            nCalendarMode = 3;
            break;
        default:
            nCalendarMode = 1;
            break;
        }
        pEdit->setDisplayFormat(UnitFormat(nUnit));
        pEdit->SetCalendarMode(nCalendarMode);
    }
    // Every unit change replaces both edits with that unit's default range.
    SetDefaultRange(nUnit);
}

void PassengerReport::SetDefaultRange(int nUnit)
{
    const QDate today = Now().date();
    QDateTime begin, end;
    switch (nUnit) {
    case UnitMinute:
        // Minute: the first hour of today.
        begin = QDateTime(today, QTime(0, 0));
        end = QDateTime(today, QTime(1, 0));
        break;
    case UnitHour:
        // Hour: today's midnight to the next one, 24 points on most days.
        begin = today.startOfDay();
        end = today.addDays(1).startOfDay();
        break;
    case UnitDay:
        // Day: the end edit shows today and the begin edit six days earlier; both ends count,
        // giving 7 points.
        end = today.startOfDay();
        begin = today.addDays(-6).startOfDay();
        break;
    case UnitMonth:
        // Month: January to December of this year, 12 points counting both months.
        begin = QDate(today.year(), 1, 1).startOfDay();
        end = QDate(today.year(), 12, 1).startOfDay();
        break;
    default:
        return;
    }
    ui->oDateTimeBegin->setDateTime(begin);
    ui->oDateTimeEnd->setDateTime(end);
}

PassengerReport::RangeCheck PassengerReport::CheckSearchTime(int nUnit, const QDateTime& begin, const QDateTime& end,
                                                             SearchRange& range)
{
    QDateTime start, stop;
    qint64 nPoints = 0;
    switch (nUnit) {
    case UnitMinute:
    case UnitHour:
        start = Truncated(begin, nUnit == UnitMinute);
        stop = Truncated(end, nUnit == UnitMinute);
        // E.g. by hour from 08:40 to 10:15: the ends truncate to 08:00 and 10:00, and 7200 / 3600
        // gives 2 points, so the end hour itself is not counted.
        nPoints = start.secsTo(stop) / (nUnit == UnitMinute ? 60 : 3600);
        break;
    case UnitDay:
        // Calendar days: the day the clocks change is 23 or 25 hours long, and both ends count.
        start = begin.date().startOfDay();
        stop = end.date().addDays(1).startOfDay();
        // E.g. the 3rd to the 9th: daysTo gives 6, plus 1 makes 7 points, and stop is the midnight
        // after the 9th.
        nPoints = begin.date().daysTo(end.date()) + 1;
        break;
    case UnitMonth: {
        const QDate first(begin.date().year(), begin.date().month(), 1);
        const QDate last(end.date().year(), end.date().month(), 1);
        start = first.startOfDay();
        stop = last.addMonths(1).startOfDay();
        // E.g. November to February of the next year: 1 * 12 + 2 - 11 + 1 = 4 points.
        nPoints = (last.year() - first.year()) * 12LL + last.month() - first.month() + 1;
        break;
    }
    default:
        // An unknown unit is refused as reversed.
        return RangeReversed;
    }
    // Length is checked before order, so a reversed range, whose count is negative, passes here
    // and is refused below.
    if (nPoints > kMaxPoints)
        return RangeTooLong;
    // Ends that truncate to the same time are refused as reversed, e.g. 10:05 and 10:20 by hour.
    if (!start.isValid() || !stop.isValid() || Secs(start) >= Secs(stop))
        return RangeReversed;
    // The range is written only on success; on refusal the caller's SearchRange is untouched.
    range.nPoints = static_cast<int>(nPoints);
    range.tStart = Secs(start);
    range.tEnd = Secs(stop);
    return RangeOk;
}

bool PassengerReport::CheckSearchTime()
{
    SearchRange range;
    // On success, m_nPoints and the condition's times are set. Either refusal zeroes m_nPoints and
    // focuses the edit to correct.
    switch (CheckSearchTime(m_cond.m_nTimeUnit, ui->oDateTimeBegin->dateTime(), ui->oDateTimeEnd->dateTime(), range)) {
    case RangeOk:
        m_nPoints = range.nPoints;
        m_cond.m_tBegin = range.tStart;
        m_cond.m_tEnd = range.tEnd;
        return true;
    case RangeTooLong:
        m_nPoints = 0;
        ShowMsg(1, tr("The counting time should not exceed 60 time units (min/hour/day/month)."));
        ui->oDateTimeEnd->setFocus();
        return false;
    case RangeReversed:
        m_nPoints = 0;
        ShowMsg(1, tr("The start time should be earlier than the end time."));
        ui->oDateTimeBegin->setFocus();
        return false;
    }
    return false;
}

// ---- starting a search ----

void PassengerReport::ResetCondition()
{
    // Default-constructs the condition, dropping channels, unit and range.
    m_cond = CTrafficStatisticsCond();
}

bool PassengerReport::TakeCheckedChannels()
{
    QList<CHN_ID> lstChn;
    // When GetCheckedChannels returns false, the user is asked for a channel and the previous
    // condition is kept.
    if (!ui->oGrouppanel->GetCheckedChannels(lstChn, false)) {
        ShowMsg(1, tr("Please select at least one video channel."));
        return false;
    }
    // Each start begins from a fresh condition that holds only the channels and the query kind;
    // callers add the unit and the range.
    ResetCondition();
    m_cond.m_listChnId.assign(lstChn.begin(), lstChn.end());
    m_cond.m_nQueryType = kQueryKind;
    return true;
}

void PassengerReport::on_btn_Statistics_clicked()
{
    if (!TakeCheckedChannels())
        return;
    // The unit goes in first because CheckSearchTime reads it from the condition.
    m_cond.m_nTimeUnit = ui->cbx_Formtype->currentData().toInt();
    if (!CheckSearchTime())
        return;
    StartSearch(m_cond);
}

void PassengerReport::OnBtnTodayClicked()
{
    if (!TakeCheckedChannels())
        return;
    const QDate today = Now().date();
    const QDateTime start = today.startOfDay();
    const QDateTime end = today.addDays(1).startOfDay();
    m_cond.m_nTimeUnit = UnitHour;
    m_cond.m_tBegin = Secs(start);
    m_cond.m_tEnd = Secs(end);
    // 24 hours, or 23 and 25 on the days the clocks change.
    m_nPoints = static_cast<int>(start.secsTo(end) / 3600);
    // SelectUnit comes before the edits are set because a unit change resets them to that unit's
    // default range.
    SelectUnit(UnitHour);
    ui->oDateTimeBegin->setDateTime(start);
    ui->oDateTimeEnd->setDateTime(end);
    StartSearch(m_cond);
}

void PassengerReport::OnBtnLastSevenClicked()
{
    SearchLastDays(7);
}

void PassengerReport::OnBtnLastThirtyClicked()
{
    SearchLastDays(30);
}

void PassengerReport::SearchLastDays(int nDays)
{
    if (!TakeCheckedChannels())
        return;
    const QDate today = Now().date();
    // E.g. nDays 7: start is six days before today and the end is the midnight after today, 7
    // points. The end edit shows today because day ranges count both ends.
    const QDateTime start = today.addDays(1 - nDays).startOfDay();
    m_cond.m_nTimeUnit = UnitDay;
    m_cond.m_tBegin = Secs(start);
    m_cond.m_tEnd = Secs(today.addDays(1).startOfDay());
    m_nPoints = nDays;
    // As in the today search, the unit is selected first so that its default range doesn't
    // overwrite the edits.
    SelectUnit(UnitDay);
    ui->oDateTimeBegin->setDateTime(start);
    ui->oDateTimeEnd->setDateTime(today.startOfDay());
    StartSearch(m_cond);
}

void PassengerReport::StartSearch(CTrafficStatisticsCond& cond)
{
    // Progress is zeroed first so nothing stale shows. On failure no state changes and only the
    // error text appears.
    m_pProgress->SetProgress(0);
    long long lHandle = 0;
    const int nResult = Svc()->AvSearchPassengerFlow(cond, lHandle);
    if (nResult != 0) {
        ShowFailure(nResult);
        return;
    }
    // The handle and the flag are set only after a successful start; the timer then polls until
    // OnStopSearchData.
    m_lHandle = lHandle;
    m_pProgress->show();
    m_bSearching = true;
    m_pProgressTimer->start();
}

// ---- the running search ----

void PassengerReport::OnGetSearchProgress()
{
    // A tick arriving after the stop does nothing.
    if (!m_bSearching)
        return;
    unsigned int nProgress = 0;
    // A failed poll ends the search as completion does, fetching whatever data there is.
    if (Svc()->AvGetTreafficSearchPro(m_lHandle, nProgress) != 0) {
        OnStopSearchData();
        return;
    }
    m_pProgress->SetProgress(static_cast<int>(nProgress));
    // Only a value equal to kProgressDone ends the search; other values just move the bar.
    if (nProgress == kProgressDone)
        OnStopSearchData();
}

void PassengerReport::OnStopSearchData()
{
    // The handle is freed once: a second Stop has nothing left to end.
    if (!m_bSearching)
        return;
    // The flag is cleared before the fetch, so later ticks and a second stop return at the check
    // above.
    m_pProgressTimer->stop();
    m_bSearching = false;
    m_lstResults.clear();
    const int nResult = Svc()->AvGetTrafficData(m_lHandle, m_lstResults);
    // An error or an empty result stops the handle and resets the page, so the previous results
    // disappear too.
    if (nResult != 0 || m_lstResults.empty()) {
        m_pProgress->hide();
        Svc()->AvStopTrafficSearch(m_lHandle);
        InitPage();
        // No record is not a failure; a failed fetch must not read as "nothing counted".
        if (nResult != 0)
            ShowFailure(nResult);
        return;
    }
    Svc()->AvStopTrafficSearch(m_lHandle);
    m_pProgress->hide();
    ShowResults();
}

void PassengerReport::ShowResults()
{
    // Every point of every channel summed; a fresh record leaves nothing of a longer search before.
    m_totals = CTrafficStatisticsData();
    // The totals cover m_nPoints, the length of the range searched; a negative count becomes zero.
    m_totals.m_nPointNum = static_cast<unsigned int>(qMax(0, m_nPoints));
    for (const CTrafficStatisticsData& data : m_lstResults) {
        const int nPoints = RowPoints(data.m_nPointNum);
        // Each record adds only up to its own bounded point count, so a short record leaves the
        // later sums as they are.
        for (int j = 0; j < nPoints; ++j) {
            m_totals.m_nEnter[j] += data.m_nEnter[j];
            m_totals.m_nLeave[j] += data.m_nLeave[j];
        }
    }

    m_bShowEnter = true;
    m_bShowLeft = true;
    SetEnterIcon(m_bCurve, true);
    SetLeftIcon(m_bCurve, true);
    CustomPlotEx* pChart = ui->oFormgraph;
    pChart->SetShowEnter(true);
    pChart->SetShowLeft(true);
    ui->btn_Curvegraph->show();
    ui->btn_Bargraph->show();

    const quint32 nPoints = m_totals.m_nPointNum;
    const quint32 nMax =
        CustomPlotEx::GetMaxValue(m_totals.m_nEnter, m_totals.m_nLeave, static_cast<quint32>(RowPoints(nPoints)));
    pChart->SetTrafficData(m_totals);
    pChart->SetStatisticsType(m_cond.m_nTimeUnit);
    pChart->SetStartTime(static_cast<quint32>(m_cond.m_tBegin));
    pChart->InitAxis(nPoints, nMax);
    pChart->ShowGraph(m_bShowEnter, m_bShowLeft, m_bCurve, m_totals);

    // The table opens grouped by channel, the same order a press on header 0 gives.
    FillTableByChannel(m_cond.m_nTimeUnit, nPoints, m_lstResults);

    // With more points than the chart window, the scroll bar's maximum m_nPoints - kWindowPoints
    // is the start of the last full window.
    if (m_nPoints <= kWindowPoints) {
        ui->HScrollBar->hide();
    } else {
        ui->HScrollBar->setMaximum(m_nPoints - kWindowPoints);
        ui->HScrollBar->setValue(0);
        ui->HScrollBar->show();
    }
    ui->framePlotIcon->show();
    ui->cusotom_entercheck->setChecked(true);
    ui->custom_leftcheck->setChecked(true);
}

// ---- chart: graph kind and series ----

void PassengerReport::on_btn_Curvegraph_clicked()
{
    // m_bCurve is kept so that later series toggles redraw in this kind.
    m_bCurve = true;
    SetEnterIcon(true, m_bShowEnter);
    SetLeftIcon(true, m_bShowLeft);
    ui->oFormgraph->SetCurveMode(true);
    ui->oFormgraph->UpdateGridVisible();
    ui->oFormgraph->ShowGraph(m_bShowEnter, m_bShowLeft, true, m_totals);
}

void PassengerReport::on_btn_Bargraph_clicked()
{
    m_bCurve = false;
    SetEnterIcon(false, m_bShowEnter);
    SetLeftIcon(false, m_bShowLeft);
    ui->oFormgraph->SetCurveMode(false);
    ui->oFormgraph->UpdateGridVisible();
    ui->oFormgraph->ShowGraph(m_bShowEnter, m_bShowLeft, false, m_totals);
}

// Hiding a series greys its legend icon and redraws the chart, leaving the other series as it was.
void PassengerReport::OnCheckedEnterClicked(bool bChecked)
{
    m_bShowEnter = bChecked;
    SetEnterIcon(m_bCurve, bChecked);
    ui->oFormgraph->SetShowEnter(bChecked);
    ui->oFormgraph->ShowGraph(m_bShowEnter, m_bShowLeft, m_bCurve, m_totals);
}

void PassengerReport::OnCheckedLeftClicked(bool bChecked)
{
    m_bShowLeft = bChecked;
    SetLeftIcon(m_bCurve, bChecked);
    ui->oFormgraph->SetShowLeft(bChecked);
    ui->oFormgraph->ShowGraph(m_bShowEnter, m_bShowLeft, m_bCurve, m_totals);
}

void PassengerReport::SetEnterIcon(bool bCurve, bool bShown)
{
    ui->btn_EnterIcon->setStyleSheet(LegendStyle(bCurve ? "enter_line.png" : "enter_bar.png", bCurve, bShown));
}

void PassengerReport::SetLeftIcon(bool bCurve, bool bShown)
{
    ui->btn_LeaveIcon->setStyleSheet(LegendStyle(bCurve ? "leave_line.png" : "leave_bar.png", bCurve, bShown));
}

// ---- table ----

void PassengerReport::GetPointTime(int nUnit, int nPoint, QString& strText) const
{
    // The chart is asked for point nPoint + 1. Units outside minute to month leave strText
    // unchanged.
    if (nUnit >= UnitMinute && nUnit <= UnitMonth)
        ui->oFormgraph->GetTimeText(nUnit, nPoint + 1, strText, false);
}

void PassengerReport::FillTableByChannel(int nUnit, quint32 nPoints, std::list<CTrafficStatisticsData>& lstResult)
{
    for (CTrafficStatisticsData& data : lstResult) {
        CChannelBean chn;
        // A channel the library no longer knows is still listed, under its number.
        data.m_strChnName =
            Svc()->GetChnInfo(data.m_lChnId, chn) == 0 ? chn.m_strChnName : std::to_string(data.m_lChnId);
    }
    // Times are computed once per point and shared by all channels.
    m_lstRows.clear();
    const int nRowPoints = RowPoints(nPoints);
    std::vector<std::string> vecTimes(static_cast<size_t>(nRowPoints));
    for (int i = 0; i < nRowPoints; ++i) {
        QString strTime;
        GetPointTime(nUnit, i, strTime);
        vecTimes[static_cast<size_t>(i)] = strTime.toStdString();
    }
    const std::string strOk = tr("Succeeded").toStdString();
    const std::string strFailed = tr("Failed").toStdString();
    // Channels times points rows, channel by channel: e.g. 3 channels over 7 days give 21 rows.
    m_lstRows.reserve(static_cast<int>(lstResult.size()) * nRowPoints);
    for (const CTrafficStatisticsData& data : lstResult) {
        // A record whose m_nResult is not kResultRetrieved is still listed, marked as failed.
        const std::string& strResult = data.m_nResult == kResultRetrieved ? strOk : strFailed;
        for (int i = 0; i < nRowPoints; ++i)
            m_lstRows.append(MakeRow(data.m_strChnName, vecTimes[static_cast<size_t>(i)], data, i, strResult));
    }
    m_pModel->Refresh();
}

void PassengerReport::FillTableByTime(int nUnit, quint32 nPoints, const std::list<CTrafficStatisticsData>& lstResult)
{
    // Names are only read here; they come from the FillTableByChannel that ShowResults runs first,
    // which wrote them into the shared results.
    m_lstRows.clear();
    const int nRowPoints = RowPoints(nPoints);
    const std::string strOk = tr("Succeeded").toStdString();
    const std::string strFailed = tr("Failed").toStdString();
    m_lstRows.reserve(static_cast<int>(lstResult.size()) * nRowPoints);
    // Point-major order: every channel for the first point, then every channel for the next.
    for (int i = 0; i < nRowPoints; ++i) {
        QString strTime;
        GetPointTime(nUnit, i, strTime);
        const std::string strUtf8Time = strTime.toStdString();
        for (const CTrafficStatisticsData& data : lstResult) {
            m_lstRows.append(MakeRow(data.m_strChnName, strUtf8Time, data, i,
                                     data.m_nResult == kResultRetrieved ? strOk : strFailed));
        }
    }
    m_pModel->Refresh();
}

void PassengerReport::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void PassengerReport::onHeaderClicked(int nSection)
{
    // Header 0 groups by channel and header 1 by time; other headers only sort. The point count is
    // the one of the last shown result.
    if (nSection == 0)
        FillTableByChannel(m_cond.m_nTimeUnit, m_totals.m_nPointNum, m_lstResults);
    else if (nSection == 1)
        FillTableByTime(m_cond.m_nTimeUnit, m_totals.m_nPointNum, m_lstResults);
}

// ---- export ----

void PassengerReport::on_btn_Export_clicked()
{
    // An empty file name, from having no rows or a cancelled dialog, makes ExportCsv return false
    // without writing.
    QString strFileName, strTitle;
    GetExportFileName(strFileName, strTitle);
    ExportCsv(strFileName, strTitle);
}

void PassengerReport::GetExportFileName(QString& strFileName, QString& strTitle)
{
    strFileName.clear();
    strTitle.clear();
    if (m_lstRows.isEmpty())
        return;
    strTitle = GetExportTitle(m_cond.m_nTimeUnit);
    // The title doubles as the dialog's suggested file name.
    strFileName = Chooser() ? Chooser()(this)
                            : QFileDialog::getSaveFileName(this, tr("Export"), strTitle, tr("csv Files(*.csv)"));
}

QString PassengerReport::GetExportTitle(int nUnit) const
{
    return GetExportTitle(nUnit, m_cond.m_tBegin, m_cond.m_tEnd);
}

QString PassengerReport::GetExportTitle(int nUnit, N_TIME_T tStart, N_TIME_T tEnd)
{
    QString strName;
    // Days and months name their last point; minutes and hours the end of the range.
    N_TIME_T tLast = tEnd;
    switch (nUnit) {
    case UnitMinute:
        strName = tr("By Minute");
        break;
    case UnitHour:
        strName = tr("By Hour");
        break;
    case UnitDay:
        strName = tr("By Day");
        // E.g. days ending at the midnight after the 9th: tEnd - 1 falls on the 9th, the last day
        // counted.
        tLast = tEnd - 1;
        break;
    case UnitMonth:
        strName = tr("By Month");
        tLast = tEnd - 1;
        break;
    default:
        return QString();
    }
    const QString strFormat = UnitFormat(nUnit);
    QString strTitle = strName + QLatin1Char('_') + QDateTime::fromSecsSinceEpoch(tStart).toString(strFormat) +
                       QLatin1Char('_') + QDateTime::fromSecsSinceEpoch(tLast).toString(strFormat);
    // The separators of the date formats become '-' so the title can serve as a file name.
    strTitle.replace(QLatin1Char('/'), QLatin1Char('-'));
    strTitle.replace(QLatin1Char(':'), QLatin1Char('-'));
    return strTitle;
}

bool PassengerReport::ExportCsv(const QString& strFileName, const QString& strTitle)
{
    if (strFileName.isEmpty())
        return false;
    CsvWriter writer(strFileName);
    QStringList lstHeader;
    // Header texts come from the model, so the CSV has the table's columns.
    for (int nColumn = 0; nColumn < m_pModel->columnCount(); ++nColumn)
        lstHeader << m_pModel->headerData(nColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    // The title row and the header row go first. Any failed write stops the loop, and the file is
    // committed only if every row was written; otherwise Cancel is called and the failure shown.
    bool bOk = writer.Open() && writer.WriteRow({strTitle}) && writer.WriteRow(lstHeader);
    QStringList lstField;
    for (auto it = m_lstRows.cbegin(); bOk && it != m_lstRows.cend(); ++it) {
        lstField.clear();
        for (int nColumn = 0; nColumn < lstHeader.size(); ++nColumn)
            lstField << CPassengerModelEx::CellText(*it, nColumn);
        bOk = writer.WriteRow(lstField);
    }
    if (!bOk || !writer.Commit()) {
        writer.Cancel();
        ShowMsg(0, tr("Failed to export people counting statistics."));
        return false;
    }
    ShowMsg(1, tr("People counting statistics exported successfully."));
    return true;
}

// ---- messages ----

void PassengerReport::ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

void PassengerReport::ShowFailure(int nCode)
{
    // Library error codes are shown as their text, as a message of kind 0.
    ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode));
}

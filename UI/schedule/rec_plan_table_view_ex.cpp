/*
 * Implements the week schedule table that edits the plan record m_pPlan in place. A press picks
 * and opens a row, and a press or drag over a row's band becomes quarter-hour cells through the
 * plandays helpers, each added to or erased from that row's periods. After every step the day
 * strip is reloaded from the same periods with LoadStrip. The strip's own signals (time edits,
 * Copy To, resource choice, Delete) come back here and change the same periods. The selection
 * (m_nCurRow, m_nPrevRow) and one gesture's mode and last cell are kept between the mouse
 * handlers, and every edit goes through CurrentPeriods, which yields null while no row of the plan
 * is selected.
 */
#include "rec_plan_table_view_ex.h"

#include "plan_day_rules.h"
#include "rec_plan_delegate.h"
#include "rec_plan_time_section.h"
#include "rec_plan_view_header.h"

#include "my_messag_box.h"
#include "pop_info.h"

#include "ScheduleBeans.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

namespace {

// Height of a closed row, which is also the rows' default size.
const int kRowHeight = 22;
const int kLabelColumnWidth = 100;
const int kLabelIndent = 20; // where the painter starts a label
// Height of the open row, which holds the band plus the day strip; the next value is used when the
// resource combos show under the periods.
const int kOpenRowHeight = 58;
const int kOpenResourceRowHeight = 80;
// Least width of the day strip, before it is widened to its size hint and capped by the rows'
// width.
const int kStripWidth = 730;
const int kStripHeight = 30;
const int kStripResourceHeight = 60;
// Within this many milliseconds of the last warning, a refused add stays silent: a drag over
// free time on a full day raises one box, not one per quarter hour.
const qint64 kWarnQuietMs = 500;

// Built on first use and kept from then on; the two numbers are the hot spot within the image.
const QCursor& PencilCursor()
{
    static const QCursor s_cursor(QPixmap(QStringLiteral(":/pic/plan/edit.png")), 9, 22);
    return s_cursor;
}

const QCursor& EraserCursor()
{
    static const QCursor s_cursor(QPixmap(QStringLiteral(":/pic/plan/erasetime.png")), 12, 22);
    return s_cursor;
}

} // namespace

// The wall clock is the default clock of the warning throttle, until SetClock replaces it.
RecPlanTableViewEx::RecPlanTableViewEx(QWidget* pParent)
    : QTableView(pParent), m_fnNow([] { return QDateTime::currentDateTime(); })
{
    // The strip is a child of the table, not of the viewport, and stays hidden until a row is
    // opened.
    m_pTimeSection = new RecPlanTimeSection(this);
    m_pTimeSection->hide();
    m_pHeader = new RecPlanViewHeader(this);
    // The delegate has no Qt parent and is deleted by the destructor.
    m_pDelegate = new RecPlanDelegate(nullptr);

    m_pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeader(m_pHeader);
    setItemDelegate(m_pDelegate);
    horizontalHeader()->show();

    // Column 0 is 100 px, wider only where a label (a day name in the operator's language, or a
    // date) would be cut in the client's font; being the default size, it holds after every
    // reset of the rows. Column 1 takes the rest.
    int nLabelWidth = kLabelColumnWidth;
    // Example: if one day name measures 90 px, 90 + 20 + 4 = 114 exceeds 100, so column 0 becomes
    // 114 px wide.
    const QFontMetrics metrics(font());
    for (int d = 0; d < plandays::kWeekRows; ++d)
        nLabelWidth = qMax(nLabelWidth, metrics.horizontalAdvance(GetDayName(d)) + kLabelIndent + 4);
    nLabelWidth = qMax(nLabelWidth, metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + kLabelIndent + 4);
    m_pHeader->setMinimumSectionSize(1);
    m_pHeader->setDefaultSectionSize(nLabelWidth);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pHeader->setStretchLastSection(true);
    m_pHeader->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The table sets pencil and eraser cursors on itself, and its children inherit them; the
    // scroll bar keeps an arrow.
    verticalScrollBar()->setCursor(Qt::ArrowCursor);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tracking delivers moves with no button held, so UpdateCursor can show what a press would do.
    setMouseTracking(true);

    // The throttle starts at construction, so a refused add within the first half second raises no
    // box.
    m_tLastWarn = m_fnNow();
    setStyleSheet(QStringLiteral("QTableView{selection-background-color:#252f3f;}"));

    connect(m_pTimeSection, &RecPlanTimeSection::del_row, this, &RecPlanTableViewEx::sendDeleteSignal);
    connect(m_pTimeSection, &RecPlanTimeSection::copy_to, this, &RecPlanTableViewEx::copyTo);
    connect(m_pTimeSection, &RecPlanTimeSection::sel_resource, this, &RecPlanTableViewEx::setTimeSectionResource);
    connect(m_pTimeSection, &RecPlanTimeSection::edit_timesection, this, &RecPlanTableViewEx::OnTimeEdited);
    // Scrolling moves the open row, so the strip is placed again; the scroll value itself is
    // ignored.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &RecPlanTableViewEx::AdjustTimeSectionPos);
}

RecPlanTableViewEx::~RecPlanTableViewEx()
{
    // The delegate has no Qt parent: the table is its only user.
    setItemDelegate(nullptr);
    delete m_pDelegate;
}

void RecPlanTableViewEx::SetEditable(bool bEditable)
{
    m_bEditable = bEditable;
}

void RecPlanTableViewEx::SetClock(const std::function<QDateTime()>& fnNow)
{
    // The last-warning time is reset on the new clock, so the quiet interval is measured in that
    // clock's time.
    m_fnNow = fnNow;
    m_tLastWarn = m_fnNow();
}

// Rows 0 to 6 are the weekdays from Monday, 7 is the common holiday row, and any other number
// gives an empty string.
QString RecPlanTableViewEx::GetDayName(int nDay)
{
    switch (nDay) {
    case 0:
        return tr("Monday");
    case 1:
        return tr("Tuesday");
    case 2:
        return tr("Wednesday");
    case 3:
        return tr("Thursday");
    case 4:
        return tr("Friday");
    case 5:
        return tr("Saturday");
    case 6:
        return tr("Sunday");
    case 7:
        return tr("Holiday");
    default:
        return QString();
    }
}

tagPlanPeriod* RecPlanTableViewEx::CurrentPeriods() const
{
    return plandays::RowPeriods(m_pPlan, m_nCurRow);
}

bool RecPlanTableViewEx::InBand(int nRow, int y) const
{
    // The band is the top kBandHeight pixels of the row, bottom edge included.
    const int nTop = rowViewportPosition(nRow);
    return nRow >= 0 && y >= nTop && y <= nTop + plandays::kBandHeight;
}

// The cursor shows what a press here would do: the eraser over a period (erase mode), the pencil
// over free time (add mode), and an arrow outside any band.
void RecPlanTableViewEx::UpdateCursor(const QPoint& pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !InBand(index.row(), pos.y())) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    const int t = plandays::SecondAt(pos.x(), columnWidth(0), columnWidth(1));
    const bool bInPeriod = plandays::PeriodAt(plandays::RowPeriods(m_pPlan, index.row()), t) >= 0;
    setCursor(bInPeriod ? EraserCursor() : PencilCursor());
}

// Keeps the strip's fields equal to the selected row after each edit; with no row it does nothing.
void RecPlanTableViewEx::LoadStrip()
{
    if (const tagPlanPeriod* pPeriods = CurrentPeriods())
        m_pTimeSection->SetDay(pPeriods);
}

void RecPlanTableViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first, so the row selection is updated before the open row is handled.
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        // A press outside every cell closes the open row and its strip.
        SelectRow(-1);
        return;
    }
    // The old row is kept so that the first press on a row only opens it.
    const int nOldRow = m_nCurRow;
    m_nCurRow = index.row();
    if (m_bEditable) {
        m_pDelegate->SetEditRow(m_nCurRow);
        m_pTimeSection->ShowDeleteBtn(m_nCurRow >= plandays::kWeekRows);
        AdjustTimeSectionPos(0);
        // The previous row is set only after AdjustTimeSectionPos has shrunk the row that was open
        // before.
        m_nPrevRow = m_nCurRow;
        viewport()->update();
    }
    const tagPlanPeriod* pPeriods = CurrentPeriods();
    if (pPeriods == nullptr || !InBand(m_nCurRow, event->pos().y())) {
        // A press below the band, such as on the strip's space, or on a row with no periods makes
        // the whole drag do nothing.
        m_nEditMode = 2;
    } else {
        m_nLastSlot = plandays::CellAt(event->pos().x(), columnWidth(0), columnWidth(1));
        const int t = plandays::SecondAt(event->pos().x(), columnWidth(0), columnWidth(1));
        // The mode is fixed at the press for the whole drag: starting inside a period erases,
        // starting on free time adds.
        m_nEditMode = plandays::PeriodAt(pPeriods, t) >= 0 ? 1 : 0;
        // The first click on a row only opens it; a click on the open row edits.
        if (nOldRow == m_nCurRow) {
            EditSlot(m_nLastSlot, m_nEditMode, index);
            ReportChange(index);
        }
    }
    LoadStrip();
}

// A move with no button or with other buttons only updates the cursor. A left drag edits every
// cell from the last one handled up to the pointer's cell, both ends included, so a fast move that
// skips cells still fills them. Example: last cell 10, pointer now on 13, so 10, 11, 12 and 13 are
// edited. A drag that follows the press that only opened a row edits too, starting with the press
// cell.
void RecPlanTableViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (event->buttons() != Qt::LeftButton) {
        UpdateCursor(event->pos());
        return;
    }
    if (m_nCurRow == -1 || CurrentPeriods() == nullptr || model() == nullptr)
        return;
    const int k = plandays::CellAt(event->pos().x(), columnWidth(0), columnWidth(1));
    const QModelIndex cell = model()->index(m_nCurRow, 1);
    const int nStep = k >= m_nLastSlot ? 1 : -1;
    for (int j = m_nLastSlot;; j += nStep) {
        EditSlot(j, m_nEditMode, cell);
        if (j == k)
            break;
    }
    // The next move continues from here.
    m_nLastSlot = k;
    LoadStrip();
}

// Ends the gesture: the next drag needs a new press to set its start cell.
void RecPlanTableViewEx::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (!indexAt(event->pos()).isValid()) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    UpdateCursor(event->pos());
    LoadStrip();
    m_nLastSlot = -1;
}

// Cell n spans n·kCellSeconds up to (n + 1)·kCellSeconds; cells outside 0 … kCells − 1 and mode 2
// change nothing and repaint nothing.
void RecPlanTableViewEx::EditSlot(int nSlot, int nMode, const QModelIndex& index)
{
    if (nSlot < 0 || nSlot >= plandays::kCells)
        return;
    tagPlanPeriod* pPeriods = CurrentPeriods();
    if (pPeriods == nullptr)
        return;
    const int s = nSlot * plandays::kCellSeconds;
    const int e = s + plandays::kCellSeconds;
    if (nMode == 0)
        AddTimeRange(s, e, pPeriods);
    else if (nMode == 1)
        EraseTimeRange(s, e, pPeriods);
    else
        return;
    ReportChange(index);
}

void RecPlanTableViewEx::ReportChange(const QModelIndex& index)
{
    // Only the band shows periods: the rest of an open row lies under the day strip, whose
    // fields would all be repainted with it on every quarter hour of a drag.
    QRect rcBand = visualRect(index);
    // One pixel more than the band, to match InBand's included bottom edge.
    rcBand.setHeight(plandays::kBandHeight + 1);
    viewport()->update(rcBand);
}

// Returns false only when the day already holds its eight periods. The box is shown at most once
// per quiet interval: with the last box at 0 ms, a refusal at 300 ms stays silent and one at 600
// ms shows again.
bool RecPlanTableViewEx::AddTimeRange(int s, int e, tagPlanPeriod* pPeriods)
{
    if (plandays::AddTimeRange(pPeriods, s, e) != plandays::AddResult::Full)
        return true;
    if (m_tLastWarn.msecsTo(m_fnNow()) >= kWarnQuietMs) {
        MyMessagBox::ShowMsg(2, tr("A maximum of 8 time periods is allowed."));
        // The time is taken after the box call returns, so the quiet interval counts from then.
        m_tLastWarn = m_fnNow();
    }
    return false;
}

// A false result from plandays raises the same eight-period box, with no quiet interval; true is
// returned either way.
bool RecPlanTableViewEx::EraseTimeRange(int s, int e, tagPlanPeriod* pPeriods)
{
    if (!plandays::EraseTimeRange(pPeriods, s, e))
        MyMessagBox::ShowMsg(2, tr("A maximum of 8 time periods is allowed."));
    return true;
}

void RecPlanTableViewEx::SortTimeSections(tagPlanPeriod* pPeriods)
{
    plandays::SortTimeSections(pPeriods);
}

// When the table is not editable the strip is hidden and the row heights are left as they are.
// Otherwise the current row is opened to its tall height and the row open before is closed, which
// relies on m_nPrevRow still naming that row.
void RecPlanTableViewEx::AdjustTimeSectionPos(int)
{
    if (!m_bEditable) {
        m_pTimeSection->hide();
        viewport()->update();
        return;
    }
    const int nRows = model() ? model()->rowCount() : 0;
    if (m_nCurRow >= 0 && m_nCurRow < nRows)
        setRowHeight(m_nCurRow, m_bResourceMode ? kOpenResourceRowHeight : kOpenRowHeight);
    if (m_nPrevRow != -1 && m_nPrevRow != m_nCurRow && m_nPrevRow < nRows)
        setRowHeight(m_nPrevRow, kRowHeight);
    m_pTimeSection->ShowResources(m_bResourceMode);
    if (m_nCurRow < 0 || m_nCurRow >= nRows) {
        m_pTimeSection->hide();
        return;
    }
    // The strip lies under the row's band, in the table's own coordinates, and shows only while
    // it fits wholly inside the rows' area: a row scrolled out takes its strip with it.
    const int nHeight = m_bResourceMode ? kStripResourceHeight : kStripHeight;
    const QRect rcRows = viewport()->geometry();
    // The strip is centred in the space under the band: for a 58 px row and a 30 px strip the gap
    // is (28 − kBandHeight) / 2.
    const int nGap = (rowHeight(m_nCurRow) - plandays::kBandHeight - nHeight) / 2;
    // Never narrower than its own fields need, as far as the rows' width allows: a strip cut at
    // the right hides its "Copy To:" list.
    const int nWidth = qMin(qMax(kStripWidth, m_pTimeSection->sizeHint().width()), rcRows.width());
    // The viewport's offset inside the table turns the row's viewport position into table
    // coordinates.
    const QRect rcStrip(rcRows.left() + columnViewportPosition(0),
                        rcRows.top() + rowViewportPosition(m_nCurRow) + plandays::kBandHeight + nGap, nWidth, nHeight);
    m_pTimeSection->setGeometry(rcStrip);
    m_pTimeSection->setVisible(rcStrip.top() >= rcRows.top() && rcStrip.bottom() <= rcRows.bottom());
    viewport()->update();
}

// The height is the header, kWeekRows − 1 closed rows at 22 px, one open row and both frame edges;
// the width is the strip's, plus a scroll bar and the frame.
QSize RecPlanTableViewEx::OpenDaySize() const
{
    // The strip's fields are measured in the font the style sheet gives them.
    m_pTimeSection->ensurePolished();
    const int nFrame = 2 * frameWidth();
    const int nOpenRow = m_bResourceMode ? kOpenResourceRowHeight : kOpenRowHeight;
    // The strip starts at the rows' left edge; the scroll bar shows once dated holidays are added.
    const int nWidth = qMax(kStripWidth, m_pTimeSection->sizeHint().width()) +
                       verticalScrollBar()->sizeHint().width() + nFrame;
    const int nHeight =
        m_pHeader->minimumHeight() + (plandays::kWeekRows - 1) * kRowHeight + nOpenRow + nFrame;
    return {nWidth, nHeight};
}

// Takes the same opening steps as a press, but whether or not the table is editable. With −1 the
// delegate marks no row, the Delete button hides and the strip hides because no row is current.
void RecPlanTableViewEx::SelectRow(int nRow)
{
    m_nCurRow = nRow;
    m_pDelegate->SetEditRow(nRow);
    m_pTimeSection->ShowDeleteBtn(nRow >= plandays::kWeekRows);
    AdjustTimeSectionPos(0);
    m_nPrevRow = nRow;
    viewport()->update();
}

// The strip announces only a day that passed its checks, so only such times are written back into
// the plan.
void RecPlanTableViewEx::OnTimeEdited()
{
    tagPlanPeriod* pPeriods = CurrentPeriods();
    if (pPeriods == nullptr)
        return;
    m_pTimeSection->GetDay(pPeriods);
    viewport()->update();
}

// The index is the position in the Copy To list, which the editor fills with "All" and then one
// entry per row; CopyDay gets it unchanged.
void RecPlanTableViewEx::copyTo(int index)
{
    const tagPlanPeriod* pPeriods = CurrentPeriods();
    if (pPeriods == nullptr)
        return;
    plandays::CopyDay(m_pPlan, pPeriods, index);
    viewport()->update();
}

void RecPlanTableViewEx::sendDeleteSignal()
{
    // When removal fails nothing changes; on success the editor's handler rebuilds the rows before
    // the selection is dropped here.
    if (!plandays::RemoveHolidayRow(m_pPlan, m_nCurRow))
        return;
    emit del_row();
    m_nCurRow = -1;
    AdjustTimeSectionPos(0);
}

// The resource id is the number before the first "[" of the chosen text, so "12[…]" stores 12; a
// text with no bracket, such as an empty choice, stores −1 (none).
void RecPlanTableViewEx::setTimeSectionResource(int nIndex)
{
    tagPlanPeriod* pPeriods = CurrentPeriods();
    if (pPeriods == nullptr || nIndex < 0 || nIndex >= plandays::kPeriods)
        return;
    const QString strText = m_pTimeSection->GetResourceText(nIndex);
    const int nBracket = strText.indexOf(QLatin1Char('['));
    pPeriods[nIndex].m_nResId = nBracket >= 0 ? strText.left(nBracket).toInt() : -1;
}

// Stops at the first period in use, meaning its begin differs from its end, that has no resource
// (−1). It names that period's day, or its date for a dated holiday, and sets bResult to false;
// otherwise bResult stays true.
void RecPlanTableViewEx::checkCombox(bool& bResult)
{
    bResult = true;
    const int nRows = plandays::RowCount(m_pPlan);
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const tagPlanPeriod* pPeriods = plandays::RowPeriods(m_pPlan, nRow);
        for (int i = 0; i < plandays::kPeriods; ++i) {
            if (pPeriods[i].m_strBegin == pPeriods[i].m_strEnd || pPeriods[i].m_nResId != -1)
                continue;
            const QString strRow = nRow < plandays::kWeekRows
                                       ? GetDayName(nRow)
                                       : QString::fromStdString(plandays::RowDate(m_pPlan, nRow));
            PopInfo::GetInstance()->ShowMsg(
                PopMsg(0, tr("Please select related patrol resource for %1.").arg(strRow), "", -1, ""));
            bResult = false;
            return;
        }
    }
}

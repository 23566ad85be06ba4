/*
 * Sets up the three-row timeline table with a TimeLineViewHeader as its ruler and a
 * PlayBackTimelineDelegate painting the rows. It wires the ruler's window, date, tip and click
 * signals to them. Moves over the rows hand the pointer's x to the ruler, so a click on a row
 * reads the instant back from the ruler. The wheel only emits time_line_change, leaving the
 * rezooming to whoever handles it.
 */
#include "timeline_view.h"

#include "ServiceManager.h"
#include "play_back_timeline_delegate.h"
#include "time_line_view_header.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>

namespace {

// Writes to the system log under the timeline form's module tag, with process and thread ids.
void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/playback_timelineform", nLine, strText);
}

} // namespace

TimelineView::TimelineView(QWidget* parent)
    : QTableView(parent), m_pDelegate(nullptr), m_pHeader(nullptr), m_pRec(nullptr), m_pChn(nullptr),
      m_pPlayTime(nullptr), m_pLockList(nullptr)
{
    // Each of the three rows is 26 px high.
    verticalHeader()->setDefaultSectionSize(26);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);

    m_pHeader = new TimeLineViewHeader(this);
    setHorizontalHeader(m_pHeader);
    m_pHeader->setHighlightSections(false);
    m_pHeader->setSectionsClickable(false);
    m_pHeader->show();
    verticalHeader()->hide();
    setMouseTracking(true);

    m_pDelegate = new PlayBackTimelineDelegate(this);
    setItemDelegate(m_pDelegate);

    // The delegate keeps its own copy of centre and span, so each window change must reach it
    // before the rows repaint.
    connect(m_pHeader, &TimeLineViewHeader::timeLineChanged, this, &TimelineView::onTimeLineChanged);
    connect(m_pHeader, &TimeLineViewHeader::date_changed, this, &TimelineView::date_changed);
    connect(m_pHeader, &TimeLineViewHeader::sigtimeTip, m_pDelegate, &PlayBackTimelineDelegate::GettimeTipPos);
    connect(m_pHeader, &TimeLineViewHeader::click_header, this, &TimelineView::OnHeaderClicked);
}

void TimelineView::SetData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, int* pPlayTime)
{
    m_pRec = pRec;
    m_pChn = pChn;
    m_pPlayTime = pPlayTime;
}

void TimelineView::SetLockList(RECORDLOCK_LIST* pList)
{
    m_pLockList = pList;
}

void TimelineView::onTimeLineChanged(long lCenterTime, long lShowTime)
{
    m_pDelegate->SetTimeLine(lCenterTime, lShowTime);
    viewport()->update();
}

void TimelineView::OnHeaderClicked()
{
    const int t = m_pHeader->GetTipTime();
    if (m_pLockList == nullptr) {
        Log(4, __LINE__, QStringLiteral("pLockList is null"));
        return;
    }
    const qint64 nDivisions = m_pHeader->GetDivisions();
    // The tolerance is a fifth of a tick interval: at level 10 it is 7200 / 5 = 1440 s, so a click
    // within 24 minutes of a lock's start selects it.
    const qint64 nTolerance = nDivisions > 0 ? (m_pHeader->GetSpan() / nDivisions) / 5 : 0;
    // The first lock in list order within tolerance wins; when none is, show_lock(nullptr) is
    // sent.
    for (CPlaybackLockInfo& lock : *m_pLockList) {
        if (lock.lBeginTime - nTolerance <= t && t <= lock.lBeginTime + nTolerance) {
            emit show_lock(&lock);
            return;
        }
    }
    emit show_lock(nullptr);
}

void TimelineView::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    if (m_pDelegate == nullptr) {
        Log(4, __LINE__, QStringLiteral("pDelegate is null"));
        return;
    }
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(e->pos());
    // A press outside any cell clears the current index and plays nothing.
    if (!index.isValid()) {
        if (selectionModel() != nullptr)
            selectionModel()->clearCurrentIndex();
        return;
    }
    viewport()->update();
    if (index.column() != 0)
        return;
    // The time under the pointer as the last move over the rows left it with the ruler.
    const int lTime = m_pHeader->GetTipTime();
    // Rows map to sources: 0 centre, 1 device, 2 backup.
    RECORD_SRC_E enSrc = RECORD_SRC_CENTER;
    if (index.row() == 1)
        enSrc = RECORD_SRC_DEVICE;
    else if (index.row() == 2)
        enSrc = RECORD_SRC_BACKUP;
    emit playRecordView(lTime, enSrc);
}

void TimelineView::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
}

void TimelineView::mouseMoveEvent(QMouseEvent* e)
{
    const QModelIndex index = indexAt(e->pos());
    // Outside any cell the base class is not called, and the ruler keeps its last tip.
    if (!index.isValid()) {
        if (selectionModel() != nullptr)
            selectionModel()->clearCurrentIndex();
        return;
    }
    // Only column 0 moves the ruler's tip, which later clicks read back.
    if (index.column() == 0) {
        m_pHeader->SetTipPos(e->pos().x());
        m_pHeader->viewport()->update();
    }
    viewport()->update();
    QTableView::mouseMoveEvent(e);
}

void TimelineView::wheelEvent(QWheelEvent* e)
{
    // True when the wheel turns away from the operator; the view itself does not change the zoom.
    emit time_line_change(e->angleDelta().y() > 0);
    e->accept();
    viewport()->update();
}

void TimelineView::leaveEvent(QEvent*)
{
    // A tip position of -1 hides the balloon once the pointer leaves the rows.
    m_pHeader->SetTipPos(-1);
    viewport()->update();
}

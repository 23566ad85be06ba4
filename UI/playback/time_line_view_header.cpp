/*
 * Paints and drives the playback time ruler as the horizontal header of the timeline table. The
 * window is held as a centre in seconds since the epoch and a span taken from one of eleven zoom
 * levels, each with its tick count. Dragging, paging and zooming move the centre, and
 * KeepInsideDay may pin it inside the ruler's day. FollowDay steps the day when the centre crosses
 * midnight, then Announce repaints and emits timeLineChanged. Only section 0 gets the scale, the
 * lock flags, the play mark and either a lock's remarks or a time balloon at the pointer.
 */
#include "time_line_view_header.h"

#include "CommonUtil.h"
#include "common_header.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {

// Level table: span in seconds and number of ticks across it, index by index. Level 3 shows an
// hour in 6 ticks of 10 minutes; level 10 shows a day in 12 ticks of two hours.
const QList<qint64> kSpans = {300, 600, 1200, 3600, 7200, 14400, 28800, 43200, 57600, 72000, 86400};
const QList<qint64> kDivisions = {5, 10, 10, 6, 4, 8, 8, 12, 8, 10, 12};
const int kDefaultLevel = 10;

// Seconds since the epoch of a local date and time, narrowed to int like the ruler's other times.
int LocalTime(const QDate& oDate, const QTime& oTime)
{
    return static_cast<int>(QDateTime(oDate, oTime).toSecsSinceEpoch());
}

// Loaded once, on the first call: index 0 is the lock flag, 1 the play mark, 2 the balloon
// background; nWhich must be 0 to 2.
const QPixmap& Picture(int nWhich)
{
    static const QPixmap pics[3] = {QPixmap(QStringLiteral(":/pic/status/lock_flag.png")),
                                    QPixmap(QStringLiteral(":/pic/timeline/timepoint.png")),
                                    QPixmap(QStringLiteral(":/pic/timeline/timetip.png"))};
    return pics[nWhich];
}

} // namespace

// Starts at level 10, centred at today's noon, so all of today is shown; a tip position of -1
// means no pointer.
TimeLineViewHeader::TimeLineViewHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_ptLastMouse(0, 0), m_lstDivisions(kDivisions),
      m_dCenterTime(LocalTime(QDate::currentDate(), QTime(12, 0, 0))), m_nSpan(static_cast<int>(kSpans[kDefaultLevel])),
      m_nDivisions(kDivisions[kDefaultLevel]), m_dTipPos(-1), m_dTipPosPainted(-1), m_nPlayTime(0),
      m_pLockList(nullptr), m_lstSpans(kSpans), m_oDate(QDate::currentDate()), m_bScrollBeyondDay(true)
{
    setFixedHeight(21);
    // The balloon follows the pointer without a pressed button.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Routed through a signal so the const paintSection can record the painted tip position
    // through this slot.
    connect(this, &TimeLineViewHeader::sig_setTipPosOri, this, &TimeLineViewHeader::onSetTipPosOri);
}

const QList<qint64>& TimeLineViewHeader::LevelSpans()
{
    return kSpans;
}

const QList<qint64>& TimeLineViewHeader::LevelDivisions()
{
    return kDivisions;
}

void TimeLineViewHeader::SetZoomLevel(int nLevel)
{
    if (nLevel < 0 || nLevel >= m_lstSpans.size())
        return;
    // The width of section 0 is the ruler's width in pixels.
    const int w = sectionSize(0);
    const double dOldSpan = m_nSpan;
    const double dNewSpan = static_cast<double>(m_lstSpans[nLevel]);
    m_nSpan = static_cast<int>(m_lstSpans[nLevel]);
    m_nDivisions = m_lstDivisions[nLevel];
    if (m_dTipPos > 0 && m_dTipPos < w) {
        // The instant under the pointer stays where it is.
        const double c = m_dTipPos - w / 2;
        // Moves the centre by (old span - new span) × c / w, so the time under the pointer is
        // unchanged. Example: on a 1000-pixel ruler with the pointer at 750, zooming from 86400 to
        // 43200 moves the centre 10800 s later. SetCenterTime also resets the day to the new
        // centre's day.
        const double dCentre = dNewSpan * ((dOldSpan * c / dNewSpan - c) / w) + m_dCenterTime;
        SetCenterTime(static_cast<int>(dCentre));
        return;
    }
    KeepInsideDay();
    Announce();
}

void TimeLineViewHeader::SetCenterTime(int lTime)
{
    m_oDate = QDateTime::fromSecsSinceEpoch(lTime).date();
    m_dCenterTime = lTime;
    KeepInsideDay();
    Announce();
}

void TimeLineViewHeader::SetPlayTime(int lTime)
{
    m_nPlayTime = lTime;
    // Only the ruler is repainted; the rows read the play time through their own pointer.
    viewport()->update();
}

void TimeLineViewHeader::SetTipPos(int nX)
{
    m_dTipPos = nX;
    // No repaint here; callers update the viewport themselves.
    emit sigtimeTip(nX);
}

int TimeLineViewHeader::GetTipTime() const
{
    const int w = sectionSize(0);
    if (w <= 0)
        return GetBeginTime();
    // Example: on a 1000-pixel ruler with a 3600-second span and the pointer at 250, the result is
    // 900 s after the window's start. With no pointer (-1) it falls slightly before the start.
    return static_cast<int>(m_dCenterTime - m_nSpan / 2 + m_nSpan * (m_dTipPos / w));
}

int TimeLineViewHeader::GetBeginTime() const
{
    // Half the span is integer division, matching the centre and begin used elsewhere.
    return static_cast<int>(m_dCenterTime - m_nSpan / 2);
}

int TimeLineViewHeader::GetCenterTime() const
{
    return static_cast<int>(m_dCenterTime);
}

int TimeLineViewHeader::GetSpan() const
{
    return m_nSpan;
}

qint64 TimeLineViewHeader::GetDivisions() const
{
    return m_nDivisions;
}

int TimeLineViewHeader::GetPlayTime() const
{
    return m_nPlayTime;
}

void TimeLineViewHeader::SetLockList(RECORDLOCK_LIST* pList)
{
    m_pLockList = pList;
}

void TimeLineViewHeader::SetScrollBeyondDay(bool bOn)
{
    m_bScrollBeyondDay = bOn;
}

void TimeLineViewHeader::onClickLeft()
{
    // Pages by one tick interval, 7200 s at level 10. It uses FollowDay rather than SetCenterTime,
    // so crossing midnight emits date_changed.
    m_dCenterTime -= m_nSpan / m_nDivisions;
    KeepInsideDay();
    FollowDay();
}

void TimeLineViewHeader::onClickRight()
{
    m_dCenterTime += m_nSpan / m_nDivisions;
    KeepInsideDay();
    FollowDay();
}

void TimeLineViewHeader::onSetTipPosOri()
{
    // Marks the current tip position as painted and announced.
    m_dTipPosPainted = m_dTipPos;
}

void TimeLineViewHeader::mousePressEvent(QMouseEvent* e)
{
    QHeaderView::mousePressEvent(e);
    // Recorded so the drag's first move measures from the press point.
    m_ptLastMouse = e->pos();
    emit click_header();
}

void TimeLineViewHeader::mouseReleaseEvent(QMouseEvent* e)
{
    QHeaderView::mouseReleaseEvent(e);
    setCursor(Qt::OpenHandCursor);
}

void TimeLineViewHeader::mouseMoveEvent(QMouseEvent* e)
{
    QHeaderView::mouseMoveEvent(e);
    const QPoint pt = e->pos();
    if (e->buttons() & Qt::LeftButton) {
        setCursor(Qt::ClosedHandCursor);
        const int w = sectionSize(0);
        if (w > 0) {
            const int dx = pt.x() - m_ptLastMouse.x();
            // Dragging right moves the window earlier: at a span of 86400 across 1000 px, a
            // 10-pixel drag moves the centre back 864 s.
            m_dCenterTime -= static_cast<double>(m_nSpan) * dx / w;
            KeepInsideDay();
            FollowDay();
        }
    } else {
        setCursor(Qt::OpenHandCursor);
    }
    m_ptLastMouse = pt;
    // Any move, dragged or not, puts the balloon at the pointer.
    m_dTipPos = pt.x();
    emit sigtimeTip(m_dTipPos);
    viewport()->update();
}

double TimeLineViewHeader::VisibleStart() const
{
    return m_dCenterTime - m_nSpan / 2;
}

int TimeLineViewHeader::MapX(const QRect& rect, double dTime) const
{
    // The +1 shifts one pixel right. Example: at a span of 3600 over 1000 px, an instant 900 s
    // after the start maps to left + 251.
    return static_cast<int>(rect.left() + rect.width() * (dTime - VisibleStart()) / m_nSpan + 1);
}

QVector<TimeLineViewHeader::Tick> TimeLineViewHeader::ScaleTicks(const QRect& rect) const
{
    QVector<Tick> vec;
    if (m_nDivisions <= 0 || m_nSpan <= 0)
        return vec;
    // The offset of the shown instant, in seconds: whole hours plus today's daylight saving
    // would put the ticks off the local hours in half-hour zones and in the other season.
    const qint64 offset = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(m_dCenterTime)).offsetFromUtc();
    const int width = rect.width();
    // Ticks are spaced pxPerTick whole pixels apart, measured from the middle of rect at the
    // centre's fractional tick index dCentreIndex.
    const qint64 pxPerTick = width / m_nDivisions;
    const qint64 interval = m_nSpan / m_nDivisions;
    const double half = m_nSpan / 2;
    const double dStart = m_dCenterTime - half + offset;
    const double dEnd = m_dCenterTime + half + offset;
    // Tick indices are counted in local seconds, from the one at or before the window's start to
    // one past its end, and ticks whose x falls outside rect are skipped. Example: with an
    // interval of 600 and a local start at 10:03, the first candidate is 10:00.
    const qint64 nFirst = static_cast<qint64>(dStart / interval);
    const qint64 nLast = static_cast<qint64>(dEnd / interval + 1);
    const double dCentreIndex = (m_dCenterTime + offset) / interval;
    for (qint64 i = nFirst; i <= nLast; ++i) {
        const int x = static_cast<int>(rect.left() + width / 2 + pxPerTick * (i - dCentreIndex));
        if (x < rect.left() || x > rect.right())
            continue;
        // The stored time is turned back from local to epoch seconds by removing the offset.
        vec.append({x, static_cast<int>(i * interval - offset)});
    }
    return vec;
}

void TimeLineViewHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    // Every section gets the background; only section 0 gets content.
    painter->fillRect(rect, g_clrRulerBk);
    if (logicalIndex != 0) {
        painter->restore();
        return;
    }
    const int left = rect.left();
    const int right = rect.right();
    const int top = rect.top();
    const int bottom = rect.bottom();
    const double S = VisibleStart();
    const double E = m_dCenterTime + m_nSpan / 2;

    // scale
    painter->setPen(QPen(g_clrRulerScale, 1));
    for (const Tick& tick : ScaleTicks(rect)) {
        painter->drawLine(tick.nX, top + 15, tick.nX, top + 1);
        painter->drawText(QRect(tick.nX + 2, top - 1, 60, 14), Qt::AlignLeft | Qt::AlignVCenter,
                          QString::fromLatin1(CCommonUtil::GetLocalTimeString2(tick.lTime).c_str()));
    }
    painter->drawLine(left, top + 15, right, top + 15);

    // lock flags; the last one under the pointer shows its remarks
    const CPlaybackLockInfo* pHovered = nullptr;
    int nFlagRight = 0;
    if (m_pLockList != nullptr) {
        for (const CPlaybackLockInfo& lock : *m_pLockList) {
            // Locks without a start time, or starting outside the window, get no flag.
            if (lock.lBeginTime <= 0 || lock.lBeginTime < S || lock.lBeginTime > E)
                continue;
            const int x = MapX(rect, lock.lBeginTime);
            if (x < left || x >= right)
                continue;
            painter->drawPixmap(QRect(x, bottom - 9, 10, 9), Picture(0));
            // The hover box sits 2 px into the flag image and reaches one pixel below the section.
            if (QRect(QPoint(x + 2, bottom - 7), QPoint(x + 11, bottom + 1)).contains(m_ptLastMouse)) {
                pHovered = &lock;
                nFlagRight = x + 9;
            }
        }
    }

    // play mark
    if (m_nPlayTime > 0 && m_nPlayTime >= S && m_nPlayTime <= E) {
        const int x = MapX(rect, m_nPlayTime);
        if (x >= left && x < right)
            painter->drawPixmap(QRect(x - 4, bottom - 4, 8, 4), Picture(1));
    }

    // A hovered lock's remarks take the place of the time balloon.
    if (pHovered != nullptr) {
        const QString strText = QString::fromUtf8(pHovered->strRemarks.c_str());
        const int w = QApplication::fontMetrics().boundingRect(strText).width();
        const QRect box(nFlagRight + 6, top - 3, w + 4, 21);
        painter->fillRect(box, g_clrRulerTipBox);
        painter->setPen(g_clrRulerTipText);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, strText);
    } else if (m_dTipPos > 0 && m_dTipPos < sectionSize(0)) {
        const double X = left + m_dTipPos;
        const QRect balloon(static_cast<int>(X - 50), top - 3, 100, 23);
        painter->drawPixmap(balloon, Picture(2));
        painter->setPen(g_clrRulerTipText);
        // The same formula as GetTipTime, measured from the window's start.
        const int lTip = static_cast<int>(S + m_nSpan * m_dTipPos / sectionSize(0));
        painter->drawText(balloon, Qt::AlignCenter,
                          QString::fromLatin1(CCommonUtil::GetLocalTimeString4(lTip).c_str()));
        // Sent only when the tip has moved since the last announcement, so repeated paints at one
        // position do not keep firing sig_repaint.
        if (m_dTipPos != m_dTipPosPainted) {
            // The rows draw their tip line at the same x once per new position.
            TimeLineViewHeader* self = const_cast<TimeLineViewHeader*>(this);
            emit self->sig_setTipPosOri();
            emit self->sig_repaint();
        }
    }
    painter->restore();
}

void TimeLineViewHeader::DayBounds(int& lStart, int& lEnd) const
{
    // Local midnight and 23:59:59 of the ruler's day.
    lStart = LocalTime(m_oDate, QTime(0, 0, 0));
    lEnd = LocalTime(m_oDate, QTime(23, 59, 59));
}

void TimeLineViewHeader::KeepInsideDay()
{
    if (m_bScrollBeyondDay)
        return;
    int lStart = 0;
    int lEnd = 0;
    DayBounds(lStart, lEnd);
    const int half = m_nSpan / 2;
    // When scrolling beyond the day is off, pins the window so it neither starts before midnight
    // nor ends after 23:59:59; the start bound is checked first.
    if (lStart > m_dCenterTime - half)
        m_dCenterTime = lStart + half;
    else if (m_dCenterTime + half > lEnd)
        m_dCenterTime = lEnd - half;
}

void TimeLineViewHeader::FollowDay()
{
    int lStart = 0;
    int lEnd = 0;
    DayBounds(lStart, lEnd);
    // Compares the centre rather than the window's edges, so the day changes once the centre
    // crosses midnight, by one day per call.
    if (lStart > m_dCenterTime) {
        m_oDate = m_oDate.addDays(-1);
        emit date_changed(m_oDate);
    } else if (m_dCenterTime > lEnd) {
        m_oDate = m_oDate.addDays(1);
        emit date_changed(m_oDate);
    }
    Announce();
}

void TimeLineViewHeader::Announce()
{
    viewport()->update();
    // Sends the centre and span that the delegate copies for painting the rows.
    emit timeLineChanged(static_cast<long>(m_dCenterTime), m_nSpan);
}

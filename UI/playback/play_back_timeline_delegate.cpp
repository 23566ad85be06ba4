/*
 * Each cell is painted inside a save/restore pair, in this order: a background band with a 2 px
 * top line and an 8 px gap strip below it, the row's record bars, the lock range and tags (row 0
 * only), the clip range (playing row only), the play line and the tip line. Times become x
 * positions through TimeToX's formula over the window SetTimeLine sets, and bars and ranges are
 * kept one pixel inside the cell. paint draws nothing while the record or channel pointer is null;
 * the other pointers may stay null, which skips only their own overlays.
 */
#include "play_back_timeline_delegate.h"

#include "ServiceManager.h"
#include "common_header.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <algorithm>

namespace {

// Writes to the service's system log with the process id, the thread id and this module's tag;
// nLine is the caller's __LINE__.
void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/playbacktimelinedelegate", nLine, strText);
}

// At this height the bar spans y1+1 to y1+17 of a row and the gap strip the bottom 8 px, y1+18 to
// y1+25.
const int kRowHeight = 26;

// Row index to record source, the inverse of SetPlaySource: 0 Center, 1 Device, 2 Backup; any
// other row has no source.
RECORD_SRC_E RowSource(int nRow)
{
    switch (nRow) {
    case 0:
        return RECORD_SRC_CENTER;
    case 1:
        return RECORD_SRC_DEVICE;
    case 2:
        return RECORD_SRC_BACKUP;
    default:
        return RECORD_SRC_NONE;
    }
}

} // namespace

// All data pointers start null, so paint draws nothing until SetData is called; the window starts
// 86400 s wide around time 0, and the tip at -1 stays hidden.
PlayBackTimelineDelegate::PlayBackTimelineDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_pRec(nullptr), m_pChn(nullptr), m_pPlayTime(nullptr), m_pCutBegin(nullptr),
      m_pLockBegin(nullptr), m_pLockEnd(nullptr), m_pRecTagMap(nullptr), m_nRecordType(RECORD_TYPE_ALL), m_nPlayRow(-1),
      m_lCenterTime(0), m_lShowTime(86400), m_dTipPos(-1.0)
{
}

// Types 1, 6, 8 and 9 share the event colour, 5 gets the smart and 10 the VCA colour; every other
// type, unknown ones included, gets the normal colour.
QColor PlayBackTimelineDelegate::TypeColor(int nType)
{
    switch (nType) {
    case 1:
    case 6:
    case 8:
    case 9:
        return g_clrRecordEvent;
    case 5:
        return g_clrRecordSmart;
    case 10:
        return g_clrRecordVca;
    default:
        return g_clrRecordNormal;
    }
}

// Maps the instant's offset from the window's left edge (centre minus half the span) to a share of
// the row's width, truncated toward zero. Example: x1 0, x2 999, centre 43200, span 86400 give a
// left edge of 0, so 21600 lands at 21600 / 86400 * 1000 = 250. Times outside the window give x
// below x1 or past x2, which callers clip.
int PlayBackTimelineDelegate::TimeToX(int x1, int x2, qint64 lCenter, qint64 lSpan, double dTime)
{
    const qint64 left = lCenter - lSpan / 2;
    const int w = x2 - x1 + 1;
    return static_cast<int>(x1 + (dTime - left) / lSpan * w);
}

// Only the pointers are kept and every paint reads through them, so the pointed-to fields must
// stay alive while the delegate paints; their changes show on the next repaint.
void PlayBackTimelineDelegate::SetData(QMap<RECORD_SRC_E, RECORD_LIST>* pRec, CHN_ID* pChn, int* pPlayTime,
                                       int* pCutBegin)
{
    m_pRec = pRec;
    m_pChn = pChn;
    m_pPlayTime = pPlayTime;
    m_pCutBegin = pCutBegin;
}

void PlayBackTimelineDelegate::SetLockMark(int* pBegin, int* pEnd)
{
    m_pLockBegin = pBegin;
    m_pLockEnd = pEnd;
}

void PlayBackTimelineDelegate::SetTagList(RECORDTAG_LIST* pTags)
{
    m_pRecTagMap = pTags;
}

// Chooses the row that gets the playing colours and the clip range; an unknown source sets -1,
// which no row index matches.
void PlayBackTimelineDelegate::SetPlaySource(const int& nSource)
{
    switch (nSource) {
    case RECORD_SRC_CENTER:
        m_nPlayRow = 0;
        break;
    case RECORD_SRC_DEVICE:
        m_nPlayRow = 1;
        break;
    case RECORD_SRC_BACKUP:
        m_nPlayRow = 2;
        break;
    default:
        m_nPlayRow = -1;
        break;
    }
}

void PlayBackTimelineDelegate::SetTimeLine(long lCenter, long lSpan)
{
    m_lCenterTime = lCenter;
    m_lShowTime = lSpan;
}

void PlayBackTimelineDelegate::SetRecordType(int nType)
{
    m_nRecordType = nType;
}

// dPos is a pixel offset from the cell's left edge; paint draws it only when it is above 0 and
// below the cell width, so -1 hides the line.
void PlayBackTimelineDelegate::GettimeTipPos(double dPos)
{
    m_dTipPos = dPos;
}

QSize PlayBackTimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), kRowHeight);
}

void PlayBackTimelineDelegate::PaintBars(QPainter* painter, const QRect& bar, int nRow) const
{
    const RECORD_SRC_E enSrc = RowSource(nRow);
    if (enSrc == RECORD_SRC_NONE)
        Log(4, __LINE__, QStringLiteral("Invalid play row[%1]").arg(nRow));
    const auto it = m_pRec->constFind(enSrc);
    if (it == m_pRec->constEnd())
        return;
    const int x1 = bar.left();
    const int x2 = bar.right();
    // Bars of one colour that touch or overlap are filled as one: the same pixels as painting
    // them one by one, far fewer fills where thousands of records share a few pixels.
    int nRunLeft = 0;
    int nRunRight = -1;
    QColor clrRun;
    auto flush = [&]() {
        if (nRunRight >= nRunLeft)
            painter->fillRect(QRect(QPoint(nRunLeft, bar.top()), QPoint(nRunRight, bar.bottom())), clrRun);
        // Resetting to an empty run keeps a second flush from filling the same run again.
        nRunRight = nRunLeft - 1;
    };
    for (const CRecordBean& rec : it.value()) {
        if (rec.lBeginTime == -1 || rec.lEndTime == -1)
            continue;
        const int xs = TimeToX(x1, x2, m_lCenterTime, m_lShowTime, rec.lBeginTime);
        if (xs > x2)
            continue;
        // The end is pushed one second on so the record's last second is covered.
        const int xe = TimeToX(x1, x2, m_lCenterTime, m_lShowTime, static_cast<double>(rec.lEndTime) + 1);
        if (xe < x1)
            continue;
        // A bar spanning 5 px or less is drawn as the 5 px ending at xe - 1: xs 100, xe 102 give
        // 97 to 101.
        int left = xe - xs > 5 ? xs : xe - 5;
        int right = xe - 1;
        // Clipping leaves one pixel free at each edge of the cell; a record falling wholly in
        // those pixels is dropped by the check below.
        if (left <= x1)
            left = x1 + 1;
        if (right >= x2)
            right = x2 - 1;
        if (right < left)
            continue;
        const QColor clr = TypeColor(rec.enType);
        // The current run grows only when a run exists, the colour matches and the ranges overlap
        // or touch: a run of 10 to 20 absorbs 21 to 30 into 10 to 30, but 22 to 30 starts a new
        // run.
        if (nRunRight >= nRunLeft && clr == clrRun && left <= nRunRight + 1 && right >= nRunLeft - 1) {
            nRunLeft = std::min(nRunLeft, left);
            nRunRight = std::max(nRunRight, right);
            continue;
        }
        flush();
        nRunLeft = left;
        nRunRight = right;
        clrRun = clr;
    }
    flush();
}

void PlayBackTimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    if (m_pChn == nullptr || m_pRec == nullptr) {
        Log(3, __LINE__,
            QStringLiteral("Invalid param (pChn: %1, pRec: %2)")
                .arg(reinterpret_cast<quintptr>(m_pChn), 0, 16)
                .arg(reinterpret_cast<quintptr>(m_pRec), 0, 16));
        return;
    }
    const QRect cell = option.rect;
    const int x1 = cell.left();
    const int x2 = cell.right();
    const int y1 = cell.top();
    const int y2 = cell.bottom();
    const int w = x2 - x1 + 1;
    const int nRow = index.row();
    const bool bPlayRow = nRow == m_nPlayRow;

    painter->save();
    painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2 - 8)), bPlayRow ? g_clrRecordPlayRowBk : g_clrRecordRowBk);
    painter->setPen(QPen(bPlayRow ? g_clrRecordPlayRowLine : g_clrRecordRowLine, 2));
    painter->drawLine(x1, y1 + 1, x2, y1 + 1);
    painter->fillRect(QRect(QPoint(x1, y2 - 7), QPoint(x2, y2)), g_clrRecordGap);
    const QRect bar(QPoint(x1, y1 + 1), QPoint(x2, y2 - 8));

    PaintBars(painter, bar, nRow);

    // -1 stands for no play time, whether the pointer is null or the form holds -1.
    const int lPlay = m_pPlayTime != nullptr ? *m_pPlayTime : -1;
    // A range from a to b, clipped to the cell the same way for locks and clips.
    auto paintRange = [&](int a, int b, int nTop, int nBottom, const QColor& fill, const QColor& frame) {
        const int lFrom = std::min(a, b);
        const int lTo = std::max(a, b);
        const int xs = TimeToX(x1, x2, m_lCenterTime, m_lShowTime, lFrom);
        if (xs >= x2)
            return;
        const int xe = TimeToX(x1, x2, m_lCenterTime, m_lShowTime, lTo);
        if (xe <= x1)
            return;
        // Ranges are clipped one pixel in from each edge, and the right end stops a pixel before
        // the end time's x.
        const int left = xs > x1 ? xs : x1 + 1;
        const int right = (xe < x2 ? xe : x2 - 1) - 1;
        painter->setPen(QPen(frame, 1));
        painter->setBrush(fill);
        // A stroked rectangle reaches one pen width past its size, so shrinking it by one keeps
        // the frame inside right and nBottom.
        painter->drawRect(QRect(QPoint(left, nTop), QPoint(right, nBottom)).adjusted(0, 0, -1, -1));
        painter->setBrush(Qt::NoBrush);
    };

    // Locks and tags are drawn in row 0 only, whichever row is playing.
    if (nRow == 0) {
        if (m_pLockBegin != nullptr && m_pLockEnd != nullptr && m_pPlayTime != nullptr && *m_pLockBegin > 0 &&
            lPlay > 0) {
            // A lock being marked (no end yet) grows with the play position.
            const int lEnd = *m_pLockEnd > 0 ? *m_pLockEnd : lPlay;
            paintRange(*m_pLockBegin, lEnd, bar.top(), bar.bottom() - 1, g_clrRecordLockFill, g_clrRecordLockFrame);
        }
        if (m_pRecTagMap == nullptr) {
            Log(3, __LINE__, QStringLiteral("pRecTagMap is null"));
        } else {
            for (const CPlaybackTagInfo& tag : *m_pRecTagMap) {
                if (tag.lTagTime == -1)
                    continue;
                const int x = TimeToX(x1, x2, m_lCenterTime, m_lShowTime, tag.lTagTime);
                painter->fillRect(QRect(x, bar.top(), 1, bar.height()), g_clrRecordTagLine);
            }
        }
    }

    // The clip range runs from the cut start to the current play time, so it grows as playback
    // advances.
    if (bPlayRow && m_pCutBegin != nullptr && m_pPlayTime != nullptr && *m_pCutBegin > 0 && lPlay > 0)
        paintRange(*m_pCutBegin, lPlay, bar.top() + 1, bar.bottom() - 1, g_clrRecordTagFill, g_clrRecordLockFill);

    if (m_pPlayTime != nullptr && lPlay != -1) {
        const qint64 left = m_lCenterTime - m_lShowTime / 2;
        // The same formula as TimeToX but one pixel further right; the line is drawn only strictly
        // inside the cell so it never covers the border.
        const int x = static_cast<int>(x1 + w * (static_cast<double>(lPlay) - left) / m_lShowTime + 1);
        if (x > x1 && x < x2) {
            painter->setPen(QPen(g_clrRecordPlayLine, 2));
            painter->drawLine(x, y2, x, y1);
        }
    }
    if (m_dTipPos > 0 && m_dTipPos < w) {
        const int x = x1 + static_cast<int>(m_dTipPos);
        painter->fillRect(QRect(x, y1, 1, cell.height()), g_clrRecordPlayLine);
    }
    painter->restore();
}

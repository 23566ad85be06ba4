// Mouse handling, hovering, drag and drop.
#include "ui_video_play.h"
#include "ui_video_play_ctrl.h"
#include "video_play.h"
#include "video_play_helpers.h"

#include "custom_slider.h"
#include "smart_search.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>

namespace {

using videoplay::Svc;

// Drag-and-drop kinds inside the client.
const int kDragWindow = 1001;
// Tree drags carry this type along with lNodeType and id, and for organisations, devices and
// groups also chnList, which dropEvent reads.
const int kDragTreeNode = 1002;

// Tree node types a window takes.
const int kNodeOrg = 1;
const int kNodeDevice = 4;
const int kNodeVideoChn = 8;
const int kNodeAudioChn = 1024;
const int kNodeAudioChn2 = 2048;
// dragEnterEvent compares node types for equality, so a value that combines several of these bits
// is refused.
const int kNodeSequence = 0x4000;
const int kNodeGroup = 0x100000;

} // namespace

// Does nothing; the handlers below need no setup of their own.
void VideoPlay::InitMouse() {}

// ---------------------------------------------------------------------------------------------
// Hover

void VideoPlay::enterEvent(QEvent* event)
{
    // The play area is sent to the library on every entry, move and resize, so it always matches
    // the widget's current size.
    Svc()->AvSetPlayAreaRect(m_hPlayWnd, QRect(0, 0, width(), height()));
    QWidget::enterEvent(event);
    // A window with nothing to show gets no hover strips, and neither does screen 6.
    if (!HasContent() || m_nScreenId == 6)
        return;
    // The code below dereferences m_pCtrl and m_pStatus, so the strips must exist by this point.
    MakeStrips();
    if (!m_bLive) {
        // Recordings get hover strips only on screens 1, 10 and 14, where 14 is the pop-up
        // dialog's screen.
        if (m_nScreenId != 1 && m_nScreenId != 10 && m_nScreenId != 14)
            return;
        // While smart search owns the mouse, only the status strip appears and the control strip
        // stays down.
        if (SmartSearchTakesMouse()) {
            m_pStatus->SetHover(true);
            return;
        }
    }
    // The control strip and PTZ hover come up only while something is playing.
    if (GetPlayStatus().bPlaying) {
        m_pCtrl->show();
        m_pCtrl->ShowStrip();
        m_pPtzMgr->OnEnter();
    }
    m_pStatus->SetHover(true);
    // The bottom margin is the control strip's height when it shows and is not hidden, plus the
    // slider's height when visible; for example, 32 + 12 = 44.
    const float fBottom = (m_pCtrl->isVisible() && !m_pCtrl->m_bHidden ? m_pCtrl->height() : 0) +
                          (m_pSlider->isVisible() ? m_pSlider->height() : 0);
    const bool bHover = m_pStatus->IsHover();
    // The top margin and width are the status strip's size while hovering, and 0 otherwise.
    Svc()->AvSetCtrlPanel(m_hPlayWnd, fBottom, bHover ? m_pStatus->height() : 0.0f, bHover ? m_pStatus->width() : 0.0f);
}

void VideoPlay::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (GetPlayStatus().enPlayType == VIDEO_PLAY_NONE)
        return;
    // The strips are hidden only once the cursor is truly outside the window's global rectangle,
    // not on every Leave event.
    const QRect rcGlobal(mapToGlobal(QPoint(0, 0)), size());
    if (!rcGlobal.contains(QCursor::pos()) && m_pCtrl) {
        m_pCtrl->HideStrip();
        m_pStatus->SetHover(false);
    }
    // PTZ leave handling and the panel margins are updated even when the strips stay up.
    m_pPtzMgr->OnLeave();
    OnSetCtrlPanel();
}

void VideoPlay::mouseMoveSlot(QPoint pos)
{
    setCursor(m_pPtzMgr->UpdateCursor(pos));
}

bool VideoPlay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Right after a resize the pointer has not moved over the window: the layout moved
        // the window under it.
        if (!m_tmLastResize.isValid() || m_tmLastResize.hasExpired(1000))
            emit mouse_move_in_pane();
        break;
    case QEvent::Resize:
        // A steady clock: resizes come in bursts while a grid is laid out, and the wall clock
        // is dear to read and may jump.
        m_tmLastResize.start();
        // m_bResized is set by resizeEvent. The play area's next Resize updates the PTZ video
        // rectangle and clears the flag, so this happens once per window resize.
        if (m_bResized && watched == m_pUi->oVideoPlayArea) {
            m_bResized = false;
            m_pPtzMgr->SetVideoRect(QRect(QPoint(0, 0), m_pUi->oVideoPlayArea->size()));
            // Returning true consumes this Resize event, so the play area does not handle it
            // itself.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Buttons and wheel

void VideoPlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // A right click only selects the pane; no press point is kept, and neither PTZ nor smart
        // search sees it.
        emit click_pane(m_nWndId);
        return;
    }
    // Kept as the starting point for the drag threshold in mouseMoveEvent.
    m_ptPress = event->pos();
    emit click_pane(m_nWndId);
    // When smart search owns the mouse it gets the press instead of PTZ; release and move follow
    // the same choice.
    if (SmartSearchTakesMouse())
        m_pSmartSearch->OnMousePress(event->pos());
    else
        m_pPtzMgr->OnMousePress(event->pos());
}

void VideoPlay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    if (SmartSearchTakesMouse())
        m_pSmartSearch->OnMouseRelease(event->pos());
    else
        m_pPtzMgr->OnMouseRelease(event->pos());
}

void VideoPlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    emit double_click_pane(m_nWndId);
    m_pPtzMgr->OnDoubleClick();
}

void VideoPlay::mouseMoveEvent(QMouseEvent* event)
{
    // Only left-button drags are handled here; plain hovering goes through the event filter and
    // mouseMoveSlot.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    bool bTaken = false;
    if (SmartSearchTakesMouse()) {
        m_pSmartSearch->OnMouseMove(event->pos());
        bTaken = true;
    }
    const bool bIdle = GetPlayStatus().enPlayType == VIDEO_PLAY_NONE;
    if (!bIdle && !bTaken)
        bTaken = m_pPtzMgr->OnMouseMove(event->pos());
    // An idle window may start a drag on any move; a playing one only when neither smart search
    // nor PTZ took the move. The distance is Manhattan: 3 right and 2 down gives 5, which is
    // compared with the platform's drag distance.
    if (bIdle || !bTaken) {
        const QPoint d = event->pos() - m_ptPress;
        if (qAbs(d.x()) + qAbs(d.y()) >= QApplication::startDragDistance())
            StartDrag();
    }
    QWidget::mouseMoveEvent(event);
}

void VideoPlay::wheelEvent(QWheelEvent* event)
{
    // Only the vertical wheel delta is passed, in eighths of a degree, which is typically 120 per
    // notch.
    m_pPtzMgr->OnWheel(event->position().toPoint(), event->angleDelta().y());
    QWidget::wheelEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

void VideoPlay::StartDrag()
{
    auto* pMime = new QMimeData;
    // The drag's identity travels as dynamic properties of the mime data rather than as a MIME
    // format, so only drops inside this process can read it.
    pMime->setProperty("type", kDragWindow);
    pMime->setProperty("screenId", m_nScreenId);
    pMime->setProperty("id", m_nWndId);
    auto* pDrag = new QDrag(this);
    pDrag->setMimeData(pMime);
    pDrag->setPixmap(QPixmap(QStringLiteral(":/pic/tree_node/wall.png")));
    // exec blocks in a nested event loop until the drop ends; the target's dropEvent asks for the
    // swap.
    pDrag->exec(Qt::MoveAction);
    // The drag is parented to this window and freed once control is back in the event loop.
    pDrag->deleteLater();
}

void VideoPlay::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    const QMimeData* pMime = event->mimeData();
    const int nType = pMime->property("type").toInt();
    if (nType == kDragWindow) {
        // Windows swap places only within their own grid.
        if (pMime->property("screenId").toInt() == m_nScreenId)
            event->accept();
        else
            event->ignore();
        return;
    }
    // A file drag is left neither accepted nor ignored here; dropEvent checks it for a .ts file.
    if (pMime->hasFormat(QStringLiteral("text/uri-list")))
        return;
    if (nType == kDragTreeNode) {
        const int nNode = pMime->property("lNodeType").toInt();
        static const int kAccepted[] = {kNodeOrg,       kNodeDevice,   kNodeVideoChn, kNodeAudioChn,
                                        kNodeAudioChn2, kNodeSequence, kNodeGroup};
        // Only the node types listed above are accepted; any other tree node is refused.
        if (std::find(std::begin(kAccepted), std::end(kAccepted), nNode) != std::end(kAccepted))
            event->accept();
        else
            event->ignore();
        return;
    }
    event->ignore();
}

void VideoPlay::dropEvent(QDropEvent* event)
{
    const QMimeData* pMime = event->mimeData();
    const int nType = pMime->property("type").toInt();
    if (nType == kDragWindow) {
        const int nSrc = pMime->property("id").toInt();
        // There is no swap onto the same window, nor while this window's digital zoom button is
        // checked.
        const bool bZooming = m_pCtrl && m_pCtrl->GetUi()->btnZoom->isChecked();
        if (nSrc != m_nWndId && !bZooming)
            emit swap_wnd(nSrc, m_nWndId);
        return;
    }
    // A drop with URLs is a file; one without them is a drag from inside the client.
    const QList<QUrl> lstUrl = pMime->urls();
    if (lstUrl.isEmpty()) {
        if (nType != kDragTreeNode)
            return;
        const int nNode = pMime->property("lNodeType").toInt();
        if (nNode == kNodeOrg || nNode == kNodeDevice || nNode == kNodeGroup) {
            // An entry that is not a channel id is left out: played as id 0 it would only fill
            // a window with an error.
            std::list<CHN_ID> lstChn;
            const QVariantList lstVar = pMime->property("chnList").toList();
            for (const QVariant& v : lstVar) {
                bool bOk = false;
                const qlonglong l = v.toLongLong(&bOk);
                if (bOk)
                    lstChn.push_back(l);
                else
                    UI_LOG(3, QStringLiteral("Invalid channel [%1] in the dropped list").arg(v.toString()));
            }
            // Emitted even when every entry failed and the list is empty.
            emit play_group(lstChn);
        } else if (nNode == kNodeVideoChn) {
            bool bOk = false;
            const qlonglong l = pMime->property("id").toLongLong(&bOk);
            emit play_videochn(m_nWndId, bOk ? l : 0);
        } else if (nNode == kNodeAudioChn || nNode == kNodeAudioChn2) {
            bool bOk = false;
            const qlonglong l = pMime->property("id").toLongLong(&bOk);
            emit play_audio(bOk ? l : 0);
        } else if (nNode == kNodeSequence) {
            // toInt gives 0 when the id property is missing.
            m_pSeqDisplay->Start(pMime->property("id").toInt());
        }
        return;
    }
    // Only the first file is played, so dropping a.ts and b.ts together plays a.ts.
    const QString strPath = lstUrl.first().toLocalFile();
    if (strPath.isEmpty()) {
        UI_LOG(3, QStringLiteral("File name is empty"));
        return;
    }
    const QString strSuffix = QFileInfo(strPath).suffix();
    // The comparison ignores case and uses the text after the last dot: clip.TS passes, while
    // clip.ts.mp4 has the suffix mp4 and fails.
    if (strSuffix.compare(QLatin1String("ts"), Qt::CaseInsensitive) != 0) {
        UI_LOG(3, QStringLiteral("File suffix [%1] is not ts").arg(strSuffix));
        return;
    }
    // The library plays the file in the window directly; the result is not waited for.
    Svc()->AvFilePlay(m_hPlayWnd, QFile::encodeName(strPath).constData());
}

// ---------------------------------------------------------------------------------------------
// Geometry

void VideoPlay::moveEvent(QMoveEvent* event)
{
    Svc()->AvSetPlayAreaRect(m_hPlayWnd, QRect(0, 0, width(), height()));
    // A move keeps the size, but ResizeCtrlStatus places the strips again.
    ResizeCtrlStatus();
    QWidget::moveEvent(event);
}

void VideoPlay::resizeEvent(QResizeEvent* event)
{
    const int w = width();
    const int h = height();
    Svc()->AvSetPlayAreaRect(m_hPlayWnd, QRect(0, 0, w, h));
    if (m_pSmartSearch)
        m_pSmartSearch->SetRect(QPoint(0, 0), QPoint(w - 1, h - 1));
    // eventFilter reads this flag on the play area's next Resize to update the PTZ video
    // rectangle.
    m_bResized = true;
    m_pPtzMgr->SetWndSize(w, h);
    ResizeCtrlStatus();
    resetErrorMsg();
    // A resize ends digital zoom.
    Svc()->AvStopDigital(m_hPlayWnd);
    // Emitted after the library, smart search and PTZ have the new size.
    emit size_changed(m_nWndId);
    QWidget::resizeEvent(event);
}

/*
 * Plays a channel's live picture into this widget's native window and keeps an eight-entry area
 * table in step with it. Positions are held in grid units (m_ptAreaPos) and turned into pixel
 * rectangles (m_osdAreas) against the widget's size. While something plays, the whole table is
 * handed to the service library after each change. A press picks a label, each move drags it in
 * pixels within the frame, and the release emits the new grid position. A switch to or from full
 * screen may bring a new native window, and playback then restarts there.
 */
#include "video_widget.h"

#include "pop_info.h"

#include "ServiceManager.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace {

// Grid units run 0 to 9999 on each axis. Example: grid x 5000 in an 800-pixel-wide widget gives
// lround(800*5000/9999) = 400.
const int kGridMax = 9999;
// A dragged label keeps this much of itself on the picture.
const int kMinLabelWidth = 30;
const int kMinLabelHeight = 16;

// Rounds nValue*nFactor/dDivisor to the nearest integer; a zero or negative divisor, as for a
// frame not yet sized, gives 0.
int Scale(int nValue, int nFactor, double dDivisor)
{
    if (dDivisor <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(nValue * nFactor) / dDivisor));
}

} // namespace

CVideoWidget::CVideoWidget(QWidget* parent)
    : QWidget(parent), m_bNormal(true), m_pFullScreenAction(nullptr), m_pRestoreAction(nullptr), m_pMenu(nullptr),
      m_rcFrame(frameGeometry()), m_nDragIndex(-1), m_lChnId(0), m_hPlaying(0)
{
}

CVideoWidget::~CVideoWidget() = default;

QPoint CVideoWidget::GridToPixel(QPoint gridPos) const
{
    return QPoint(Scale(width(), gridPos.x(), kGridMax), Scale(height(), gridPos.y(), kGridMax));
}

QPoint CVideoWidget::PixelToGrid(QPoint pixelPos) const
{
    // This direction uses the frame size saved at the last resize, not the current size. Example:
    // x 400 in an 800-wide frame gives lround(400*9999/800) = lround(4999.5) = 5000.
    return QPoint(Scale(pixelPos.x(), kGridMax, m_rcFrame.width()), Scale(pixelPos.y(), kGridMax, m_rcFrame.height()));
}

int CVideoWidget::StartPreview(CHN_ID lChnId, quintptr hWnd)
{
    m_lChnId = lChnId;
    m_hPlaying = hWnd;
    // A failed start is only reported. The channel and window are kept anyway, so the areas are
    // still handed over and FollowNativeWindow can restart playback.
    if (CServiceManager::GetInstance()->AvPlayLive(lChnId, hWnd, 0) != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Media stream not ready."), std::string(), -1, std::string()));
    HandOverAreas();
    return 0;
}

void CVideoWidget::StopPreview(quintptr hWnd)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoParam video;
    pSvc->GetSysConfig(SYS_CFG_VIDEO, video);
    // GPU drawing is switched off first when the video settings' GPU mode is 1.
    if (video.m_nGpuMode == 1)
        pSvc->AvSetGpuDraw(hWnd, 0);
    pSvc->AvStopPlay(hWnd);
    // Only stopping the playing window clears m_hPlaying; stopping another window leaves the table
    // going to the current one.
    if (hWnd == m_hPlaying)
        m_hPlaying = 0;
}

void CVideoWidget::HandOverAreas()
{
    // Nothing is handed before StartPreview or after the playing window is stopped.
    if (m_hPlaying != 0)
        CServiceManager::GetInstance()->AvSetOSDAreaRect(m_hPlaying, m_osdAreas, kAreaCount);
}

void CVideoWidget::SetAreaInfo(ulong nIndex, QPoint gridPos, const QString& strText, int bShow)
{
    if (nIndex >= kAreaCount)
        return;
    COSDArea& area = m_osdAreas[nIndex];
    // The label's rectangle is the size of its text, so that it can be picked up.
    const QFontMetrics metrics(font());
    const QSize size(qMax(kMinLabelWidth, metrics.horizontalAdvance(strText) + 4),
                     qMax(kMinLabelHeight, metrics.height()));
    // An empty text gives an empty rectangle, so the area cannot be picked up.
    area.m_rcArea = QRect(GridToPixel(gridPos), strText.isEmpty() ? QSize(0, 0) : size);
    area.m_strText = strText;
    // The length handed is the byte count in the local 8-bit encoding, not the character count.
    area.m_lTextLen = strText.toLocal8Bit().size();
    area.m_bShow = bShow;
    m_ptAreaPos[nIndex] = gridPos;
    HandOverAreas();
}

void CVideoWidget::SetAreaPos(ulong nIndex, QPoint gridPos)
{
    if (nIndex >= kAreaCount)
        return;
    m_ptAreaPos[nIndex] = gridPos;
    m_osdAreas[nIndex].m_rcArea.moveTopLeft(GridToPixel(gridPos));
    HandOverAreas();
}

void CVideoWidget::mousePressEvent(QMouseEvent* event)
{
    m_ptLast = event->pos();
    for (int i = 0; i < kAreaCount; ++i) {
        const COSDArea& area = m_osdAreas[i];
        // Where labels overlap, the first shown, non-empty area in index order wins.
        if (area.m_bShow && !area.m_strText.isEmpty() && area.m_rcArea.contains(m_ptLast)) {
            m_nDragIndex = i;
            break;
        }
    }
}

void CVideoWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Only a drag with the left button alone, started on a label, moves anything.
    if (event->buttons() != Qt::LeftButton || m_nDragIndex == -1)
        return;
    const QPoint pt = event->pos();
    const QPoint delta = pt - m_ptLast;
    m_ptLast = pt;
    setCursor(Qt::SizeAllCursor);
    QRect& rc = m_osdAreas[m_nDragIndex].m_rcArea;
    int nx = rc.left() + delta.x();
    // The top-left stays between 0 and the frame size minus the minimum label size (at most 770 in
    // an 800-wide frame), so at least 30 by 16 pixels stay on the picture.
    nx = nx < 0 ? 0 : qMin(nx, m_rcFrame.width() - kMinLabelWidth);
    int ny = rc.top() + delta.y();
    ny = ny < 0 ? 0 : qMin(ny, m_rcFrame.height() - kMinLabelHeight);
    rc.moveTopLeft(QPoint(nx, ny));
    // The grid position follows each move, but the dialog hears of it only on release.
    m_ptAreaPos[m_nDragIndex] = PixelToGrid(QPoint(nx, ny));
    HandOverAreas();
}

void CVideoWidget::mouseReleaseEvent(QMouseEvent*)
{
    setCursor(Qt::ArrowCursor);
    if (m_nDragIndex != -1) {
        // The drag ends before the signal goes out.
        const qint64 nIndex = m_nDragIndex;
        m_nDragIndex = -1;
        emit sigAreaPosChanged(static_cast<ulong>(nIndex), m_ptAreaPos[nIndex]);
    }
}

void CVideoWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_bNormal)
        m_FullScreen_slot();
    else
        m_RestoreScreen_slot();
}

void CVideoWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Labels keep their grid positions across resizes: rectangles are recomputed against the new
    // size, then the frame size is saved for PixelToGrid.
    for (int i = 0; i < kAreaCount; ++i)
        m_osdAreas[i].m_rcArea.moveTopLeft(GridToPixel(m_ptAreaPos[i]));
    m_rcFrame = frameGeometry();
    HandOverAreas();
}

void CVideoWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu and both actions are made for each showing and deleted once exec returns; only the
    // action for the other display state is offered.
    m_pFullScreenAction = new QAction(tr("Full Screen"), this);
    m_pRestoreAction = new QAction(tr("Exit Full Screen"), this);
    m_pMenu = new QMenu(this);
    connect(m_pFullScreenAction, &QAction::triggered, this, &CVideoWidget::m_FullScreen_slot);
    connect(m_pRestoreAction, &QAction::triggered, this, &CVideoWidget::m_RestoreScreen_slot);
    m_pMenu->addAction(m_bNormal ? m_pFullScreenAction : m_pRestoreAction);
    m_pMenu->exec(event->globalPos());
    delete m_pMenu;
    delete m_pFullScreenAction;
    delete m_pRestoreAction;
    m_pMenu = nullptr;
    m_pFullScreenAction = nullptr;
    m_pRestoreAction = nullptr;
}

void CVideoWidget::m_FullScreen_slot()
{
    setWindowFlags(Qt::Window);
    showFullScreen();
    setGeometry(QApplication::desktop()->screenGeometry(parentWidget()));
    showFullScreen();
    m_bNormal = false;
    FollowNativeWindow();
}

void CVideoWidget::m_RestoreScreen_slot()
{
    setWindowFlags(Qt::SubWindow);
    showNormal();
    m_bNormal = true;
    FollowNativeWindow();
}

void CVideoWidget::FollowNativeWindow()
{
    // Nothing to follow before a preview starts or while no native window exists, since calling
    // winId would create one.
    if (m_hPlaying == 0 || !testAttribute(Qt::WA_WState_Created))
        return;
    const quintptr hNew = winId();
    if (hNew == m_hPlaying)
        return;
    // Playback stops in the old window and starts in the new one, which also hands the areas over
    // again.
    CServiceManager::GetInstance()->AvStopPlay(m_hPlaying);
    StartPreview(m_lChnId, hNew);
}

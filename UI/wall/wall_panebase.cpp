/*
 * A drag runs through three handlers that share the pressed, moved and region fields. While no
 * button is held, each mouse move picks the region under the pointer, and that region stays fixed
 * for the whole drag, because only an unpressed move updates it. A left press records where a
 * centre grab took hold. Moves then slide the frame or shift the grabbed edges in canvas pixels,
 * kept inside the scene's drawing size. The release turns the result back into wall units through
 * the conversion signals and reports it only if it differs from the stored area.
 */
#include "wall_panebase.h"

#include "wall_scene.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>

namespace {

const int kBand = 2; // an edge is the outermost pixel and the two inside it

} // namespace

// qobject_cast yields null when the canvas is not a WallScene, and every use of m_pScene below
// checks for that.
WallPaneBase::WallPaneBase(const int* wallWidth, const int* wallHeight, QWidget* canvas)
    : QWidget(canvas), m_bPressed(false), m_nGrabRegion(RegionCentre), m_bLocked(false), m_bMoved(false), m_oArea(),
      m_pWallWidth(wallWidth), m_pWallHeight(wallHeight), m_pScene(qobject_cast<WallScene*>(canvas))
{
    setObjectName(QStringLiteral("WallPaneBase"));
}

void WallPaneBase::SetArea(const QRect& area)
{
    // A null size pointer counts as a zero size, so a frame built without wall sizes never takes
    // an area.
    const int nWidth = m_pWallWidth ? *m_pWallWidth : 0;
    const int nHeight = m_pWallHeight ? *m_pWallHeight : 0;
    if (nWidth == 0 || nHeight == 0) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, "UI/wall_panebase",
                                __LINE__, QStringLiteral("Invalid param: %1 %2").arg(nWidth).arg(nHeight));
        return;
    }
    // The area is stored before the conversion, so RefreshGeometry can convert the same area again
    // later.
    m_oArea = area;
    QRect rect;
    // rect starts as a null rectangle and only the connected receiver fills it; without a receiver
    // the frame gets an empty geometry.
    emit convert_pos_2_screen(area, rect);
    setGeometry(rect);
}

void WallPaneBase::RefreshGeometry()
{
    SetArea(m_oArea);
}

int WallPaneBase::ToWallX(int px)
{
    // Stays 0 when nothing answers the signal, so an unconnected frame maps every pixel to wall
    // coordinate 0.
    qint32 lPos = 0;
    emit convert_screen_2_pos_x(px, lPos);
    return lPos;
}

int WallPaneBase::ToWallY(int py)
{
    qint32 lPos = 0;
    emit convert_screen_2_pos_y(py, lPos);
    return lPos;
}

void WallPaneBase::UpdateGrabRegion(const QPoint& ptGlobal)
{
    // A locked frame keeps its last region and cursor.
    if (m_bLocked)
        return;
    // Both corners are global, like the pointer, and br is the last pixel, hence width() - 1 and
    // height() - 1.
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint br = mapToGlobal(QPoint(width() - 1, height() - 1));
    const int gx = ptGlobal.x();
    const int gy = ptGlobal.y();
    const bool bLeft = tl.x() <= gx && gx <= tl.x() + kBand;
    const bool bRight = br.x() - kBand <= gx && gx <= br.x();
    const bool bTop = tl.y() <= gy && gy <= tl.y() + kBand;
    const bool bBottom = br.y() - kBand <= gy && gy <= br.y();
    // Corners are tested before edges. On a frame five pixels wide or narrower the left and right
    // bands overlap, and the first matching branch wins, left before right.
    if (bTop && bLeft) {
        m_nGrabRegion = RegionTopLeft;
        setCursor(Qt::SizeFDiagCursor);
    } else if (bBottom && bRight) {
        m_nGrabRegion = RegionBottomRight;
        setCursor(Qt::SizeFDiagCursor);
    } else if (bBottom && bLeft) {
        m_nGrabRegion = RegionBottomLeft;
        setCursor(Qt::SizeBDiagCursor);
    } else if (bTop && bRight) {
        m_nGrabRegion = RegionTopRight;
        setCursor(Qt::SizeBDiagCursor);
    } else if (bLeft) {
        m_nGrabRegion = RegionLeft;
        setCursor(Qt::SizeHorCursor);
    } else if (bRight) {
        m_nGrabRegion = RegionRight;
        setCursor(Qt::SizeHorCursor);
    } else if (bTop) {
        m_nGrabRegion = RegionTop;
        setCursor(Qt::SizeVerCursor);
    } else if (bBottom) {
        m_nGrabRegion = RegionBottom;
        setCursor(Qt::SizeVerCursor);
    } else {
        m_nGrabRegion = RegionCentre;
        setCursor(Qt::ArrowCursor);
    }
}

void WallPaneBase::mousePressEvent(QMouseEvent* event)
{
    // A right press is consumed here, so it neither starts a drag nor reaches the parent.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The press is accepted even when locked, so a locked frame swallows left presses without
    // starting a drag.
    if (m_bLocked)
        return;
    m_bPressed = true;
    m_bMoved = false;
    // Only a centre grab needs the offset. For example, a frame at 100,50 pressed at 130,60 stores
    // 30,10, and a pointer later at 230,160 puts the frame at 200,150.
    if (m_nGrabRegion == RegionCentre)
        m_oGrabOffset = event->globalPos() - geometry().topLeft();
}

void WallPaneBase::mouseMoveEvent(QMouseEvent* event)
{
    // Without a press, a move only prepares the region and cursor for the next press.
    if (!m_bPressed) {
        UpdateGrabRegion(event->globalPos());
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int W = m_pScene ? m_pScene->GetDrawWidth() : 0;
    const int H = m_pScene ? m_pScene->GetDrawHeight() : 0;
    if (m_nGrabRegion == RegionCentre) {
        if (m_bLocked)
            return;
        m_bMoved = true;
        QPoint pt = event->globalPos() - m_oGrabOffset;
        // For example, with W 1920 and a width of 400, a pt.x of 1600 becomes 1520, which keeps
        // the right edge at W.
        if (pt.x() < 0)
            pt.setX(0);
        else if (pt.x() + width() > W)
            pt.setX(W - width());
        if (pt.y() < 0)
            pt.setY(0);
        else if (pt.y() + height() > H)
            pt.setY(H - height());
        move(pt);
        event->accept();
        return;
    }

    m_bMoved = true;
    const QRect rc = geometry();
    int x1 = rc.left();
    int y1 = rc.top();
    int x2 = rc.right();
    int y2 = rc.bottom();
    // pos is in canvas coordinates, the same space as geometry().
    const QPoint pos = mapToParent(event->pos());
    const int px = pos.x();
    const int py = pos.y();
    const bool bTop = m_nGrabRegion == RegionTop || m_nGrabRegion == RegionTopLeft || m_nGrabRegion == RegionTopRight;
    const bool bBottom =
        m_nGrabRegion == RegionBottom || m_nGrabRegion == RegionBottomLeft || m_nGrabRegion == RegionBottomRight;
    const bool bLeft =
        m_nGrabRegion == RegionLeft || m_nGrabRegion == RegionTopLeft || m_nGrabRegion == RegionBottomLeft;
    const bool bRight =
        m_nGrabRegion == RegionRight || m_nGrabRegion == RegionTopRight || m_nGrabRegion == RegionBottomRight;
    // the top and left edges stop before the frame gets smaller than its minimum size
    if (bTop && y2 - py > minimumHeight())
        y1 = py;
    // Bottom and right land one pixel before the pointer, while top and left land on it. Dragging
    // the right edge to x 500 makes the right edge 499.
    if (bBottom)
        y2 = py - 1;
    if (bLeft && x2 - px > minimumWidth())
        x1 = px;
    if (bRight)
        x2 = px - 1;
    if (x1 < 0)
        x1 = 0;
    else if (x2 > W)
        x2 = W;
    if (y1 < 0)
        y1 = 0;
    else if (y2 > H)
        y2 = H;
    setGeometry(QRect(QPoint(x1, y1), QPoint(x2, y2)));
    event->accept();
}

void WallPaneBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The area is rebuilt from m_oArea, and only the sides the drag touched are converted back.
    // Untouched sides keep their exact wall values and skip a pixel round trip.
    m_bPressed = false;
    const QRect rc = geometry();
    QRect area = m_oArea;
    int x1 = area.left();
    int y1 = area.top();
    int x2 = area.right();
    int y2 = area.bottom();
    if (m_nGrabRegion != RegionCentre) {
        const int r = m_nGrabRegion;
        if (r == RegionTop || r == RegionTopLeft || r == RegionTopRight)
            y1 = ToWallY(rc.top());
        if (r == RegionBottom || r == RegionBottomLeft || r == RegionBottomRight)
            y2 = ToWallY(rc.bottom());
        if (r == RegionLeft || r == RegionTopLeft || r == RegionBottomLeft)
            x1 = ToWallX(rc.left());
        if (r == RegionRight || r == RegionTopRight || r == RegionBottomRight)
            x2 = ToWallX(rc.right());
        // The region is reset here, and the next unpressed move picks it again.
        setCursor(Qt::ArrowCursor);
        m_nGrabRegion = RegionCentre;
    } else if (m_bMoved) {
        x1 = ToWallX(rc.left());
        y1 = ToWallY(rc.top());
        // The wall info is refreshed at each centre release, because its LED flag decides how the
        // far corner is found.
        if (m_pScene)
            m_oWallInfo = m_pScene->GetWallInfo();
        if (m_oWallInfo.m_bLedScreen) {
            // the last column and row have their own scale: the size in units may change
            x2 = ToWallX(rc.right());
            y2 = ToWallY(rc.bottom());
        } else {
            // Otherwise the size in wall units is kept. For example, an area 10..59 moved to x1 30
            // gets x2 79.
            x2 = m_oArea.right() + (x1 - m_oArea.left());
            y2 = m_oArea.bottom() + (y1 - m_oArea.top());
        }
    }
    event->accept();
    // A locked frame, or a press without movement, reports nothing.
    if (m_bLocked || !m_bMoved)
        return;

    // keep the area on the wall with its size
    const int nWallWidth = m_pWallWidth ? *m_pWallWidth : 0;
    const int nWallHeight = m_pWallHeight ? *m_pWallHeight : 0;
    // An area past the wall is pushed back onto it with its width where it fits. For example, on a
    // wall 1000 wide, x1 -20 and x2 79 become 0..100.
    if (x1 < 0) {
        x2 = qMin(x2 - x1 + 1, nWallWidth);
        x1 = 0;
    } else if (x2 > nWallWidth) {
        x1 = qMax(0, nWallWidth - (x2 - x1 + 1));
        x2 = nWallWidth;
    }
    if (y1 < 0) {
        y2 = qMin(y2 - y1 + 1, nWallHeight);
        y1 = 0;
    } else if (y2 > nWallHeight) {
        y1 = qMax(0, nWallHeight - (y2 - y1 + 1));
        y2 = nWallHeight;
    }
    // Only a real change is reported. m_oArea stays as it was until the owner calls SetArea.
    if (x1 != m_oArea.left() || y1 != m_oArea.top() || x2 != m_oArea.right() || y2 != m_oArea.bottom()) {
        QRect moved(QPoint(x1, y1), QPoint(x2, y2));
        emit pane_moved(moved);
    }
}

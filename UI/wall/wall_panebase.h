#pragma once
// The common base of what the operator drags and resizes on the wall canvas: the decoder windows
// and the virtual LED boxes. A frame knows its area in wall units and asks the canvas for every
// conversion through its signals (connected directly, so each answer is there when the emit
// returns); it keeps itself inside the wall drawing while the mouse moves and reports the new
// area on release. It never talks to the service: the subclass decides what a new area means.

#include "VideoWallBeans.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class WallScene;

class WallPaneBase : public QWidget
{
    Q_OBJECT

public:
    // Regions of the frame under the mouse; the centre moves the whole frame.
    enum GrabRegion {
        RegionTop = 0,
        RegionBottom = 1,
        RegionLeft = 2,
        RegionRight = 3,
        RegionTopLeft = 4,
        RegionBottomLeft = 5,
        RegionBottomRight = 6,
        RegionTopRight = 7,
        RegionCentre = 8
    };

    // The two sizes stay owned by the canvas and must outlive the frame.
    WallPaneBase(const int* wallWidth, const int* wallHeight, QWidget* canvas);

    // Stores the area (wall units) and places the frame on the canvas; a wall without a size
    // leaves the frame where it is.
    void SetArea(const QRect& area);
    const QRect& GetArea() const { return m_oArea; }
    void RefreshGeometry();

    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    bool IsLocked() const { return m_bLocked; }
    int GetGrabRegion() const { return m_nGrabRegion; }

signals:
    void pane_moved(QRect& oArea);
    void convert_screen_2_pos_x(const int& nPosX, qint32& lPosX);
    void convert_screen_2_pos_y(const int& nPosY, qint32& lPosY);
    void convert_pos_2_screen(const QRect& oArea, QRect& oRect);
    void convert_pos_2_pixel(const QRect& oArea, QRect& oPixel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    // Picks the region under a global mouse position and shows its cursor.
    void UpdateGrabRegion(const QPoint& ptGlobal);
    int ToWallX(int px);
    int ToWallY(int py);

    // the drag: pressed, where the frame was grabbed, the region, lock and move flags
    bool m_bPressed;
    QPoint m_oGrabOffset;
    int m_nGrabRegion;
    bool m_bLocked;
    bool m_bMoved;
    // the LED record (LED boxes only)
    CVideoWallLEDBean m_oLedBean;
    // the area in wall units, the wall's size and the canvas
    QRect m_oArea;
    const int* m_pWallWidth;
    const int* m_pWallHeight;
    WallScene* m_pScene;
    CVideoWallInfo m_oWallInfo;
};

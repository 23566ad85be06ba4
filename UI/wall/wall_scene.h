#pragma once
// The canvas on which one video wall is shown and edited. All its geometry is kept in wall
// units, 10080 per screen side; every conversion to canvas pixels (for placing widgets and
// painting) and to the wall's real output pixels (for what the operator reads and types) is
// recomputed from the current canvas size, so a resize needs no bookkeeping.

#include "waitingdlg.h"
#include "wall_geometry.h"

#include "VideoWallBeans.h"

#include <QPoint>
#include <QRect>

#include <list>

namespace Ui {
class WallScene;
}

class WallCustomScreen;

class WallScene : public WaitTaskWidget
{
    Q_OBJECT

public:
    WallScene(bool bLoadCurScene, QWidget* parent = nullptr);
    ~WallScene() override;

    // Loads a wall's geometry and bindings; no window widget is touched. Callers set the wall
    // first and then a scene.
    void SetWall(const CVideoWallInfo& wall, const CADUCapability& cap);
    const CVideoWallInfo& GetWallInfo() const { return m_oWallInfo; }
    const CADUCapability& GetCapability() const { return m_oCapability; }

    // The drawing area in canvas pixels.
    int GetDrawWidth() const;
    int GetDrawHeight() const;

    // Wall units to canvas pixels and back.
    int Pos2ScreenX(int x) const;
    int Pos2ScreenY(int y) const;
    int Screen2PosX(int px) const;
    int Screen2PosY(int py) const;

    QRect GetCellArea(int rows, int columns, int row, int column, int rowSpan, int columnSpan) const;
    bool TouchesUnboundScreen(const QRect& area) const;

    // The canvas's wall arithmetic as it stands.
    WallGeometry Geometry() const;
    const std::list<ScreenArea>& GetScreenAreas() const { return m_listScreenArea; }
    int GetPixelWidth() const { return m_lPixelWidth; }
    int GetPixelHeight() const { return m_lPixelHeight; }
    const int* MaxXPos() const { return &m_lMaxXPos; }
    const int* MaxYPos() const { return &m_lMaxYPos; }
    WallCustomScreen* Preview() const { return m_pPreview; }

    // The text of a screen's binding: the device and channel of an online channel.
    QString GetBindText(CHN_ID lChnId) const;

public slots:
    // The frames' conversions; each output is filled before the emit returns.
    void OnScreen2PosX(const int& x, qint32& pos);
    void OnScreen2PosY(const int& y, qint32& pos);
    void OnPos2Screen(const QRect& pos, QRect& screen);
    void OnPos2Pixel(const QRect& pos, QRect& pixel);
    void OnPixel2Pos(const QRect& pixel, QRect& pos);
    // Moves the preview rectangle over an area given in real pixels.
    void OnWndAreaChanged(QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form
    Ui::WallScene* ui;
    // the wall, its decoder's capability and editing mode
    CVideoWallInfo m_oWallInfo;
    CVideoWallScene m_oScene;
    CADUCapability m_oCapability;
    int m_nMode;
    // the wall's geometry: size in wall units, real pixels, screens with their bindings
    int m_lMaxXPos;
    int m_lMaxYPos;
    int m_lNextLayer;
    int m_lPixelWidth;
    int m_lPixelHeight;
    std::list<ScreenArea> m_listScreenArea;
    // drawing with the mouse
    bool m_bShowDrawRect;
    QPoint m_oCurPos;
    QPoint m_oPressPos;
    QPoint m_oStartPos;
    QPoint m_oLastPos;
    bool m_bDrawing;
    bool m_bLoadCurScene;
    // what is shown
    int m_nShowType;
    bool m_bRightDrag;
    bool m_bLedEditing;
    // the preview rectangle of a coordinate dialog
    WallCustomScreen* m_pPreview;
};

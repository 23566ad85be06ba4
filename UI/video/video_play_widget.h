#pragma once
// A video surface that draws the picture itself: every 40 ms it pulls the newest decoded frame
// of its own native handle, converts it from planar YUV 4:2:0 to RGB with integer BT.601 tables
// and paints it stretched or with the frame's aspect ratio kept. On top it offers digital zoom
// (rubber band, drag to pan, wheel zoom about the cursor, 1 to 20 times), a 3D-zoom rectangle
// reported to the owner, and an 18 x 22 motion-detection grid.

#include "AvBeans.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QReadWriteLock>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <vector>

class QTimer;

class VideoPlayWidget : public QWidget
{
    Q_OBJECT

public:
    static const int kMotionRows = 18;
    static const int kMotionCols = 22;
    // Largest frame accepted, in pixels: frames beyond it are refused rather than converted.
    static const int kMaxFrameWidth = 4096;
    static const int kMaxFrameHeight = 3072;
    static const int kFrameIntervalMs = 40;
    static constexpr double kMaxZoom = 20.0;
    static constexpr double kWheelStep = 0.07;

    explicit VideoPlayWidget(QWidget* parent = nullptr);
    ~VideoPlayWidget() override;

    void StartVideo();
    void StopVideo();
    // 0 stretches the frame over the widget, 1 keeps its aspect ratio.
    void SetDisplayMode(quint16 nMode);
    void GetDisplayMode(int& nMode) const;
    // Takes a frame record as if the library had delivered it; the next tick converts it.
    void SetVideoData(const CVideoData& data);

    void ShowMotionGrid(bool bShow);
    void SetMotionCells(const int cells[kMotionRows][kMotionCols]);
    void SetZoomRectColor(const QColor& color);
    void SetText(const QString& strText);
    QString GetText() const;

    // Read-only view of the surface's state for owners.
    bool IsStopped() const { return m_nStopped != 0; }
    QSize GetFrameSize() const { return QSize(m_nFrameWidth, m_nFrameHeight); }
    double GetZoom() const { return m_dZoom; }
    bool IsZoomed() const { return m_nZoomed != 0; }
    QPointF GetSourceOffset() const { return m_rcView.topLeft(); }
    QRectF GetViewRect() const { return m_rcView; }
    QPointF GetTargetOffset() const { return m_ptTarget; }
    QRect GetCellRect(int nRow, int nCol) const { return m_rcCells[nRow][nCol]; }

    // Converts a planar 4:2:0 frame to packed RGB (3 bytes a pixel, rows of 3 x width bytes, top
    // row first). Odd widths and heights are converted to the last pixel. Writes nothing and
    // returns false when the size is outside 1..kMaxFrameWidth x kMaxFrameHeight pixels, a plane
    // is shorter than the size needs, or the target holds fewer than 3 x width x height bytes.
    static bool ConvertYuv420(const CVideoData& frame, unsigned char* pRgb, size_t nRgbBytes);
    // Whether a frame of this size fits the surface.
    static bool IsAcceptedSize(int nWidth, int nHeight);

signals:
    void do3DZoomSignal(QPoint startPos, QPoint stopPos);
    // Declared for owners; the surface never emits them.
    void showVideo();
    void setMotionDetectMacro();
    void mouse_move_in_pane();

public slots:
    void updateVideo();
    void OnSetDigitalZoom(bool bOn);
    void OnSet3DZoom(bool bOn);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ResetView();
    // Converts the held record into the RGB buffer, growing it when the frame needs more room.
    bool ConvertFrame();
    void FreeRgbBuffer();
    // View rectangle and target offset for the widget's size and the display mode.
    void UpdateGeometry();
    void ComputeCellRects();
    void FillBlack();

    // frame size of the last converted frame and the frame record the library fills
    int m_nFrameWidth;
    int m_nFrameHeight;
    CVideoData m_videoData;
    // pulls frames while running
    QTimer* m_pTimer;
    // packed RGB of the last frame; grows to the largest frame seen and is kept until stopped
    std::vector<unsigned char> m_vecRgb;
    // stopped (1) or running (0), and stretch (0) or aspect ratio (1)
    int m_nStopped;
    quint16 m_nDisplayMode;
    // guards the frame record while it is converted
    mutable QReadWriteLock m_lock;
    // the owner's caption, drawn nowhere
    QString m_strText;
    // pen colours of the digital-zoom rectangle and of the 3D-zoom rectangle and motion cells
    QColor m_clrZoomRect;
    QColor m_clr3DRect;
    // the rubber band being drawn
    QRectF m_rcBand;
    // switches: digital zoom, 3D zoom, motion grid
    int m_nDigitalZoom;
    int m_n3DZoom;
    int m_nMotionGrid;
    // zoom factor and whether a zoom is in effect (drags pan instead of drawing)
    double m_dZoom;
    int m_nZoomed;
    // drawn part of the scaled picture (x, y: source offset; size: drawn size) and where it starts
    QRectF m_rcView;
    QPointF m_ptTarget;
    // mouse points: last and current drag point, press point, current point
    QPointF m_ptLastDrag;
    QPointF m_ptCurDrag;
    QPointF m_ptPress;
    QPointF m_ptCurrent;
    // the buffer holds a frame that has not been painted yet
    int m_nFrameReady;
    // the last frame, black when stopped
    QPixmap m_pixPicture;
    // marked motion cells and their rectangles in widget pixels
    int m_nCells[kMotionRows][kMotionCols];
    QRect m_rcCells[kMotionRows][kMotionCols];
    // the view the cell rectangles were computed from
    QRectF m_rcCellBasis;
    // size of the last refused frame, so a refused stream is logged once
    QSize m_szRefused;
};

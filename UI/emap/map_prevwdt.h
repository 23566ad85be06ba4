#pragma once
// The thumbnail area of the map overview: the map picture's thumbnail with the rectangle of the
// part the canvas shows, hatched where it lies on the picture. Dragging the rectangle moves it,
// held on the picture, and asks the canvas to scroll there.
//
// Coordinates are pixels of a 280 x 210 area in which the thumbnail (tw x th, one of them full)
// lies centred at (x0, y0).

#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace Ui {
class MapPrevWdt;
}

class MapPrevWdt : public QWidget
{
    Q_OBJECT

public:
    // The thumbnail area.
    static const int kAreaWidth = 280;
    static const int kAreaHeight = 210;

    explicit MapPrevWdt(QWidget* parent = nullptr);
    ~MapPrevWdt() override;

    // The size of the thumbnail the canvas has just written to the picture folder's "temp.jpg":
    // the next paint reads that file again (until then the decoded picture is kept).
    void SetThumbnailSize(double dWidth, double dHeight);
    // The thumbnail's file.
    static QString ThumbnailPath();

signals:
    // After a drag: the rectangle's place on the thumbnail (x - x0, y - y0) and its size.
    void moveMapSig(double dX, double dY, double dWidth, double dHeight);

public slots:
    void drawRectSlot(double dX, double dY, double dWidth, double dHeight);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double X0() const { return (kAreaWidth - m_dThumbWidth) / 2; }
    double Y0() const { return (kAreaHeight - m_dThumbHeight) / 2; }

    // the form
    Ui::MapPrevWdt* ui;
    // the visible-area rectangle
    double m_dX;
    double m_dY;
    double m_dWidth;
    double m_dHeight;
    // where the last press or move was seen
    QPoint m_ptLast;
    // the thumbnail's size
    double m_dThumbWidth;
    double m_dThumbHeight;
    // the thumbnail as last read; read again after the canvas reports a new one
    QPixmap m_pixThumb;
    bool m_bThumbRead;
};

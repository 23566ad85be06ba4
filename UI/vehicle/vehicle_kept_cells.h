#pragma once

#include <QCache>
#include <QEvent>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyleOptionViewItem>

#include <functional>

class QPainter;
class QWidget;

// What item delegates painted into the cells of one view, kept by everything a cell's look
// depends on, so that cells that only moved (a live list taking a record on top) are copied
// instead of painted through the style again. A change of the view's style, font, palette,
// direction or language forgets them.
class VehicleKeptCells : public QObject
{
    Q_OBJECT

public:
    explicit VehicleKeptCells(int nMaxBytes, QObject* parent = nullptr);

    // Draws the cell that opt (the delegate's option, initialised for the index) describes: the
    // kept pixels of a cell that looked the same, else what paintCell paints, which is kept.
    // ground: the plain colour the view shows under its cells, or an invalid colour when the
    // cell paints an opaque ground of its own. A cell whose kept pixels would not land exactly
    // as painted (a ground of neither kind, a turned or translucent painter) is painted as usual.
    void Draw(QPainter* painter, const QStyleOptionViewItem& opt, const QColor& clrText, const QColor& ground,
              const std::function<void(QPainter*)>& paintCell);
    // Whether an event of a view may change how its items look and measure.
    static bool ChangesLook(QEvent::Type enType);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Key
    {
        QString strText;
        QSize size;
        qreal dRatio;
        int nState;
        int nAlignment;
        int nFeatures;
        int nPosition;
        qint64 lIcon;
        QSize decoration;
        QRgb rgbBack;
        QRgb rgbText;
        QRgb rgbGround;
        qint64 lPalette;
        bool operator==(const Key& other) const;
    };
    friend uint qHash(const Key& key, uint nSeed);
    void Watch(const QWidget* pView);

    // the cells painted, the least recently drawn going first beyond the bound (in bytes)
    QCache<Key, QPixmap> m_cells;
    // the view whose changes forget the kept cells
    const QWidget* m_pWatched;
};

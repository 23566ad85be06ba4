#pragma once
// Draws the plate picture of each live alarm, 100 pixels wide, centred in the table's first
// column; the other cells paint as in every list table.
//
// Alarms keep coming while the table shows, and every one repaints the rows in view: each
// record's thumbnail is decoded once and kept, by record id, for as long as its row may still
// be painted. A kept thumbnail is used only while its record still holds the very picture it
// was made from, so that an id met again (another site, a cleared page) never shows another
// record's plate.
//
// Painting a cell's text through the style costs far more than copying pixels, and a new alarm
// moves every row in view down by one: the cells' painting is kept (VehicleKeptCells).

#include "no_focus_delegate.h"

#include <QByteArray>
#include <QCache>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <functional>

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

class VehicleAlarmRecordDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    explicit VehicleAlarmRecordDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The plate column's value is the picture itself, which no one reads as text.
    QString displayText(const QVariant& value, const QLocale& locale) const override;

    // The table was read again: only the thumbnails of the records it shows stay.
    void KeepOnly(const QSet<qint64>& setRecordIds);
    // how many thumbnails are kept
    int KeptCount() const { return m_cache.count(); }

private:
    struct Thumb
    {
        // the picture the thumbnail was made from (shared with the record, not copied)
        QByteArray baPlate;
        QImage image;
    };
    QImage MakeThumb(const QByteArray& baPlate) const;

    // the thumbnails by record id; the least recently painted go first beyond the bound
    mutable QCache<qint64, Thumb> m_cache;
    // the cells' base painting
    VehicleKeptCells* m_pCells;
};

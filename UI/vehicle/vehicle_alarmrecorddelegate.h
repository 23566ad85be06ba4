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
// moves every row in view down by one: what a cell painted is kept, by everything its look
// depends on, and a cell that looks the same is drawn from the kept pixels.

#include "no_focus_delegate.h"

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSet>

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

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    // What a cell's look depends on, beside the view's style and font, which clear the kept
    // cells when they change.
    struct CellKey
    {
        QString strText;
        QSize size;
        qreal dRatio;
        int nState;
        int nAlignment;
        int nFeatures;
        int nPosition;
        QRgb rgbBack;
        QRgb rgbText;
        qint64 lPalette;
        bool operator==(const CellKey& other) const;
    };
    friend uint qHash(const CellKey& key, uint nSeed);
    // The base painting of a cell, from the kept pixels when a cell looked the same before.
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void WatchView(const QWidget* pView) const;

    struct Thumb
    {
        // the picture the thumbnail was made from (shared with the record, not copied)
        QByteArray baPlate;
        QImage image;
    };
    QImage MakeThumb(const QByteArray& baPlate) const;

    // the thumbnails by record id; the least recently painted go first beyond the bound
    mutable QCache<qint64, Thumb> m_cache;
    // the cells painted, the least recently drawn going first beyond the bound (in bytes)
    mutable QCache<CellKey, QPixmap> m_cells;
    // the view whose style and font changes clear the kept cells
    mutable const QWidget* m_pWatched = nullptr;
};

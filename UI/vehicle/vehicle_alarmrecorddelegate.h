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
#include "vehicle_kept_cells.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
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

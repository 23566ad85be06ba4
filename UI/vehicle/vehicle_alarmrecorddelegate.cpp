#include "vehicle_alarmrecorddelegate.h"

#include "cached_pixmap.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

const int kThumbWidth = 100;

// The thumbnail's height for a picture of that size: the width's ratio, rounded down.
int ThumbHeight(const QSize& size)
{
    return static_cast<int>(static_cast<long long>(size.height()) * kThumbWidth / size.width());
}

} // namespace

VehicleAlarmRecordDelegate::VehicleAlarmRecordDelegate(QObject* parent) : NoFocusDelegate(parent)
{
    m_nHeight = 100;
}

void VehicleAlarmRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    NoFocusDelegate::paint(painter, option, index);
    if (index.column() != 0)
        return;
    // A record without a plate picture, or with bytes that do not decode, shows the
    // unidentified plate.
    const QByteArray baPlate = index.data(Qt::DisplayRole).toByteArray();
    QImage thumb;
    if (!baPlate.isEmpty()) {
        QBuffer buffer;
        buffer.setData(baPlate);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // A JPEG scales while it decodes, which skips most of the work for a thumbnail; other
        // formats decode whole and scale fast.
        if (size.width() > 0 && size.height() > 0 && reader.format() == "jpeg") {
            reader.setScaledSize(QSize(kThumbWidth, ThumbHeight(size)));
            thumb = reader.read();
        } else {
            thumb = reader.read();
            if (!thumb.isNull())
                thumb = thumb.scaled(kThumbWidth, ThumbHeight(thumb.size()), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
        }
    }
    if (thumb.isNull()) {
        const QPixmap unidentified = CachedPixmap(QStringLiteral(":/pic/status/vehicle_unidentified_list.png"));
        if (unidentified.width() <= 0)
            return;
        thumb = unidentified.toImage().scaled(kThumbWidth, ThumbHeight(unidentified.size()), Qt::IgnoreAspectRatio,
                                             Qt::FastTransformation);
    }
    const QRect cell = option.rect;
    painter->drawImage(cell.left() + (cell.width() - kThumbWidth) / 2,
                       cell.top() + (cell.height() - thumb.height()) / 2, thumb);
}

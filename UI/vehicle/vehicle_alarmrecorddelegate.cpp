#include "vehicle_alarmrecorddelegate.h"

#include "cached_pixmap.h"

#include <QPainter>

namespace {

const int kThumbWidth = 100;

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
    QPixmap plate;
    if (baPlate.isEmpty() || !plate.loadFromData(baPlate))
        plate = CachedPixmap(QStringLiteral(":/pic/status/vehicle_unidentified_list.png"));
    if (plate.width() <= 0)
        return;
    const int nHeight = static_cast<int>(static_cast<long long>(plate.height()) * kThumbWidth / plate.width());
    const QPixmap thumb = plate.scaled(kThumbWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRect cell = option.rect;
    painter->drawPixmap(cell.left() + (cell.width() - kThumbWidth) / 2, cell.top() + (cell.height() - nHeight) / 2,
                        thumb);
}

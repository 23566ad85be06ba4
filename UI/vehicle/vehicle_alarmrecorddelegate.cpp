#include "vehicle_alarmrecorddelegate.h"

#include "cached_pixmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

const int kThumbWidth = 100;
// Thumbnails kept: the hundred rows of the table and as many again that a change of the camera
// filter may bring back; at most some 3 MB.
const int kKeptThumbs = 200;
// Painted cells kept: the rows in view of a table some rows higher than the page's, about 4 MB.
const int kKeptCellBytes = 4 * 1024 * 1024;

// The thumbnail's height for a picture of that size: the width's ratio, rounded down.
int ThumbHeight(const QSize& size)
{
    return static_cast<int>(static_cast<long long>(size.height()) * kThumbWidth / size.width());
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // The record and the kept thumbnail normally share one buffer; only a different one is read.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

} // namespace

VehicleAlarmRecordDelegate::VehicleAlarmRecordDelegate(QObject* parent) : NoFocusDelegate(parent)
{
    m_nHeight = 100;
    m_cache.setMaxCost(kKeptThumbs);
    m_pCells = new VehicleKeptCells(kKeptCellBytes, this);
}

QString VehicleAlarmRecordDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (value.userType() == QMetaType::QByteArray)
        return QString();
    return NoFocusDelegate::displayText(value, locale);
}

void VehicleAlarmRecordDelegate::KeepOnly(const QSet<qint64>& setRecordIds)
{
    const QList<qint64> lstKept = m_cache.keys();
    for (qint64 lRecordId : lstKept) {
        if (!setRecordIds.contains(lRecordId))
            m_cache.remove(lRecordId);
    }
}

void VehicleAlarmRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // the palette the style painted with: the view's, not the one the option made for the index
    opt.palette = option.palette;
    m_pCells->Draw(painter, opt, index.data(Qt::ForegroundRole).value<QColor>(), QColor(),
                   [&](QPainter* pCellPainter) { NoFocusDelegate::paint(pCellPainter, option, index); });
    if (index.column() != 0)
        return;
    const QByteArray baPlate = index.data(Qt::DisplayRole).toByteArray();
    const qint64 lRecordId = index.data(Qt::UserRole).toLongLong();
    Thumb* pThumb = m_cache.object(lRecordId);
    if (pThumb == nullptr || !SameBytes(pThumb->baPlate, baPlate)) {
        pThumb = new Thumb{baPlate, MakeThumb(baPlate)};
        m_cache.insert(lRecordId, pThumb);
    }
    const QImage& thumb = pThumb->image;
    if (thumb.isNull())
        return;
    const QRect cell = option.rect;
    painter->drawImage(cell.left() + (cell.width() - kThumbWidth) / 2,
                       cell.top() + (cell.height() - thumb.height()) / 2, thumb);
}

QImage VehicleAlarmRecordDelegate::MakeThumb(const QByteArray& baPlate) const
{
    // A record without a plate picture, or with bytes that do not decode, shows the
    // unidentified plate.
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
                thumb =
                    thumb.scaled(kThumbWidth, ThumbHeight(thumb.size()), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
    }
    if (thumb.isNull()) {
        const QPixmap unidentified = CachedPixmap(QStringLiteral(":/pic/status/vehicle_unidentified_list.png"));
        if (unidentified.width() > 0)
            thumb = unidentified.toImage().scaled(kThumbWidth, ThumbHeight(unidentified.size()), Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation);
    }
    return thumb;
}

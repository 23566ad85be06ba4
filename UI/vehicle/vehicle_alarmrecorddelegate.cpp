#include "vehicle_alarmrecorddelegate.h"

#include "cached_pixmap.h"

#include <QBuffer>
#include <QEvent>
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
    m_cells.setMaxCost(kKeptCellBytes);
}

bool VehicleAlarmRecordDelegate::CellKey::operator==(const CellKey& other) const
{
    return strText == other.strText && size == other.size && dRatio == other.dRatio && nState == other.nState &&
           nAlignment == other.nAlignment && nFeatures == other.nFeatures && nPosition == other.nPosition &&
           rgbBack == other.rgbBack && rgbText == other.rgbText && lPalette == other.lPalette;
}

uint qHash(const VehicleAlarmRecordDelegate::CellKey& key, uint nSeed)
{
    return qHash(key.strText, nSeed) ^ qHash(key.size.width() * 65599 + key.size.height(), nSeed) ^
           qHash(key.nState * 31 + key.nPosition, nSeed) ^ qHash(key.rgbBack, nSeed) ^ qHash(key.lPalette, nSeed);
}

void VehicleAlarmRecordDelegate::WatchView(const QWidget* pView) const
{
    if (pView == m_pWatched || pView == nullptr)
        return;
    m_cells.clear();
    if (m_pWatched != nullptr)
        const_cast<QWidget*>(m_pWatched)->removeEventFilter(const_cast<VehicleAlarmRecordDelegate*>(this));
    m_pWatched = pView;
    const_cast<QWidget*>(pView)->installEventFilter(const_cast<VehicleAlarmRecordDelegate*>(this));
    connect(pView, &QObject::destroyed, this, [this, pView] {
        if (m_pWatched != pView)
            return;
        m_pWatched = nullptr;
        m_cells.clear();
    });
}

bool VehicleAlarmRecordDelegate::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pWatched)
        return NoFocusDelegate::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::Polish:
    case QEvent::LayoutDirectionChange:
    case QEvent::LanguageChange:
        m_cells.clear();
        break;
    default:
        break;
    }
    // the view is no editor: its events are not the delegate's
    return false;
}

void VehicleAlarmRecordDelegate::PaintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QColor clrText = index.data(Qt::ForegroundRole).value<QColor>();
    const qreal dRatio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    // Kept pixels stand for a cell only when they cover it whole and land on it unchanged: an
    // opaque row background, and a painter that only moves.
    const bool bKeep = opt.backgroundBrush.style() == Qt::SolidPattern && opt.backgroundBrush.color().alpha() == 255 &&
                       painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver && !option.rect.isEmpty() &&
                       opt.checkState == Qt::Unchecked && opt.icon.isNull();
    if (!bKeep) {
        NoFocusDelegate::paint(painter, option, index);
        return;
    }
    WatchView(option.widget);
    const CellKey key{opt.text,
                      option.rect.size(),
                      dRatio,
                      static_cast<int>(option.state & ~QStyle::State_HasFocus),
                      static_cast<int>(opt.displayAlignment),
                      static_cast<int>(opt.features),
                      static_cast<int>(opt.viewItemPosition),
                      opt.backgroundBrush.color().rgba(),
                      clrText.rgba(),
                      option.palette.cacheKey()};
    if (const QPixmap* pKept = m_cells.object(key)) {
        painter->drawPixmap(option.rect.topLeft(), *pKept);
        return;
    }
    QPixmap cell(option.rect.size() * dRatio);
    cell.setDevicePixelRatio(dRatio);
    cell.fill(Qt::transparent);
    {
        QPainter cellPainter(&cell);
        // the painter as the view set it up, only moved to the cell
        cellPainter.setFont(painter->font());
        cellPainter.setRenderHints(painter->renderHints());
        cellPainter.translate(-option.rect.topLeft());
        NoFocusDelegate::paint(&cellPainter, option, index);
    }
    painter->drawPixmap(option.rect.topLeft(), cell);
    const int nBytes = cell.width() * cell.height() * 4;
    m_cells.insert(key, new QPixmap(cell), nBytes);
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
    PaintCell(painter, option, index);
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

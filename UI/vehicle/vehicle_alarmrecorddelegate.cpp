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
    m_pCells = new VehicleKeptCells(kKeptCellBytes, this);
}

VehicleKeptCells::VehicleKeptCells(int nMaxBytes, QObject* parent) : QObject(parent), m_pWatched(nullptr)
{
    m_cells.setMaxCost(nMaxBytes);
}

bool VehicleKeptCells::Key::operator==(const Key& other) const
{
    return strText == other.strText && size == other.size && dRatio == other.dRatio && nState == other.nState &&
           nAlignment == other.nAlignment && nFeatures == other.nFeatures && nPosition == other.nPosition &&
           lIcon == other.lIcon && decoration == other.decoration && rgbBack == other.rgbBack &&
           rgbText == other.rgbText && rgbGround == other.rgbGround && lPalette == other.lPalette;
}

uint qHash(const VehicleKeptCells::Key& key, uint nSeed)
{
    return qHash(key.strText, nSeed) ^ qHash(key.size.width() * 65599 + key.size.height(), nSeed) ^
           qHash(key.nState * 31 + key.nPosition, nSeed) ^ qHash(key.rgbBack, nSeed) ^ qHash(key.lIcon, nSeed) ^
           qHash(key.lPalette, nSeed);
}

void VehicleKeptCells::Watch(const QWidget* pView)
{
    if (pView == m_pWatched || pView == nullptr)
        return;
    m_cells.clear();
    if (m_pWatched != nullptr)
        const_cast<QWidget*>(m_pWatched)->removeEventFilter(this);
    m_pWatched = pView;
    const_cast<QWidget*>(pView)->installEventFilter(this);
    connect(pView, &QObject::destroyed, this, [this, pView] {
        if (m_pWatched != pView)
            return;
        m_pWatched = nullptr;
        m_cells.clear();
    });
}

bool VehicleKeptCells::ChangesLook(QEvent::Type enType)
{
    switch (enType) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::Polish:
    case QEvent::LayoutDirectionChange:
    case QEvent::LanguageChange:
        return true;
    default:
        return false;
    }
}

bool VehicleKeptCells::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pWatched && ChangesLook(pEvent->type()))
        m_cells.clear();
    return QObject::eventFilter(pWatched, pEvent);
}

void VehicleKeptCells::Draw(QPainter* painter, const QStyleOptionViewItem& opt, const QColor& clrText,
                            const QColor& ground, const std::function<void(QPainter*)>& paintCell)
{
    const qreal dRatio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    // Kept pixels stand for a cell only when they cover it whole, over an opaque ground, and land
    // on it unchanged: a painter that only moves.
    const bool bOwnGround = opt.backgroundBrush.style() == Qt::SolidPattern && opt.backgroundBrush.color().alpha() == 255;
    const bool bKeep = (bOwnGround || (ground.isValid() && ground.alpha() == 255)) &&
                       painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver && !opt.rect.isEmpty();
    if (!bKeep) {
        paintCell(painter);
        return;
    }
    Watch(opt.widget);
    const Key key{opt.text,
                  opt.rect.size(),
                  dRatio,
                  static_cast<int>(opt.state),
                  static_cast<int>(opt.displayAlignment),
                  static_cast<int>(opt.features),
                  static_cast<int>(opt.viewItemPosition),
                  opt.icon.cacheKey(),
                  opt.decorationSize,
                  opt.backgroundBrush.color().rgba(),
                  clrText.rgba(),
                  ground.rgba(),
                  opt.palette.cacheKey()};
    if (const QPixmap* pKept = m_cells.object(key)) {
        painter->drawPixmap(opt.rect.topLeft(), *pKept);
        return;
    }
    QPixmap cell(opt.rect.size() * dRatio);
    cell.setDevicePixelRatio(dRatio);
    cell.fill(bOwnGround ? QColor(Qt::transparent) : ground);
    {
        QPainter cellPainter(&cell);
        // the painter as the view set it up, only moved to the cell
        cellPainter.setFont(painter->font());
        cellPainter.setRenderHints(painter->renderHints());
        cellPainter.translate(-opt.rect.topLeft());
        paintCell(&cellPainter);
    }
    painter->drawPixmap(opt.rect.topLeft(), cell);
    m_cells.insert(key, new QPixmap(cell), cell.width() * cell.height() * 4);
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

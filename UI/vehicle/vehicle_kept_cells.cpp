/*
 * Keeps each painted item cell as a pixmap in a byte-bounded QCache, keyed by every option field,
 * colour and ratio the paint depends on, and copies that pixmap when an identical key returns.
 * Draw first checks whether a copy would match a fresh paint and paints directly when it would
 * not. Otherwise it binds the cache to the option's widget through Watch. An event filter on that
 * widget clears the cache on any look-changing event; switching widgets or losing the widget
 * clears it too.
 */
#include "vehicle_kept_cells.h"

#include <QPainter>
#include <QWidget>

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
    // Only some fields feed the hash. That suffices, since equal keys still hash alike and QCache
    // settles collisions with operator==, which compares all thirteen fields.
    return qHash(key.strText, nSeed) ^ qHash(key.size.width() * 65599 + key.size.height(), nSeed) ^
           qHash(key.nState * 31 + key.nPosition, nSeed) ^ qHash(key.rgbBack, nSeed) ^ qHash(key.lIcon, nSeed) ^
           qHash(key.lPalette, nSeed);
}

void VehicleKeptCells::Watch(const QWidget* pView)
{
    // A call for the view already watched, or with no widget, keeps the cache. Any other view
    // drops it, because its cells were painted for the old view.
    if (pView == m_pWatched || pView == nullptr)
        return;
    m_cells.clear();
    if (m_pWatched != nullptr)
        const_cast<QWidget*>(m_pWatched)->removeEventFilter(this);
    m_pWatched = pView;
    const_cast<QWidget*>(pView)->installEventFilter(this);
    // The check stops a formerly watched view, destroyed later, from clearing the current view's
    // cells.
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
    // The filter only listens: every event still goes on to the view.
    return QObject::eventFilter(pWatched, pEvent);
}

void VehicleKeptCells::Draw(QPainter* painter, const QStyleOptionViewItem& opt, const QColor& clrText,
                            const QColor& ground, const std::function<void(QPainter*)>& paintCell)
{
    const qreal dRatio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    // Kept pixels stand for a cell only when they cover it whole, over an opaque ground, and land
    // on it unchanged: a painter that only moves.
    const bool bOwnGround =
        opt.backgroundBrush.style() == Qt::SolidPattern && opt.backgroundBrush.color().alpha() == 255;
    const bool bKeep = (bOwnGround || (ground.isValid() && ground.alpha() == 255)) &&
                       painter->transform().type() <= QTransform::TxTranslate && painter->opacity() == 1.0 &&
                       painter->compositionMode() == QPainter::CompositionMode_SourceOver && !opt.rect.isEmpty();
    if (!bKeep) {
        paintCell(painter);
        return;
    }
    // Only cells that will be kept bind the cache to their view.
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
    // The pixmap is sized in device pixels and tagged with the ratio, so it draws back at the
    // cell's logical size. For example, a 100×20 cell at ratio 2 becomes 200×40 pixels.
    QPixmap cell(opt.rect.size() * dRatio);
    cell.setDevicePixelRatio(dRatio);
    // With the cell's own opaque background, paintCell covers the transparent fill. Otherwise the
    // view's ground goes down first, so that antialiased edges blend as they would on the view.
    cell.fill(bOwnGround ? QColor(Qt::transparent) : ground);
    {
        QPainter cellPainter(&cell);
        // the painter as the view set it up, only moved to the cell
        cellPainter.setFont(painter->font());
        cellPainter.setRenderHints(painter->renderHints());
        // paintCell draws at opt.rect's position; this shift moves that position to the pixmap's
        // origin.
        cellPainter.translate(-opt.rect.topLeft());
        paintCell(&cellPainter);
    }
    // cellPainter ended at the close of the block above, so the pixmap is complete before it is
    // drawn and copied.
    painter->drawPixmap(opt.rect.topLeft(), cell);
    // The cost counts 4 bytes a pixel, which makes 32000 for the 200×40 pixmap above. A pixmap
    // costing more than the whole bound is not kept: QCache refuses it and deletes the copy.
    m_cells.insert(key, new QPixmap(cell), cell.width() * cell.height() * 4);
}

/*
 * Paints each row of the configuration tree without the style's drawing. Each row gets a colour
 * band; rows with children also get a fold or unfold picture; then the display text is drawn. The
 * band's colour depends first on selection, then on hover. sizeHint gives every row a fixed height
 * of 24 pixels at the offered width.
 */
#include "sys_config_tree_delegate.h"

#include <QPainter>
#include <QPixmap>
#include <QTreeView>

namespace {

const int kRowHeight = 24;
// The band reaches under the tree's indentation, so a row is coloured across the whole tree.
const int kBandReach = 72;
// The fold picture stands this far left of the text, and is this high.
const int kFoldOffset = 25;
const int kFoldHeight = 23;

} // namespace

void SysConfigTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect rcItem = option.rect;
    QRect rcBand = rcItem;
    // The band is widened only to the left; its right edge stays the item's.
    rcBand.setLeft(rcBand.left() - kBandReach);
    QColor colour(QStringLiteral("#252f3f"));
    // Selection is checked before hover, so a selected row under the mouse keeps the selected
    // colour.
    if (option.state & QStyle::State_Selected)
        colour = QColor(QStringLiteral("#339cff"));
    else if (option.state & QStyle::State_MouseOver)
        colour = QColor(QStringLiteral("#4cafff"));
    painter->fillRect(rcBand, colour);

    if (index.model() && index.model()->hasChildren(index)) {
        // Without a QTreeView to ask, a group is drawn as folded.
        const auto* pTree = qobject_cast<const QTreeView*>(option.widget);
        const bool bOpen = pTree != nullptr && pTree->isExpanded(index);
        const QPixmap pic(bOpen ? QStringLiteral(":/pic/tree/tree_unfold_normal.png")
                                : QStringLiteral(":/pic/tree/tree_fold_normal.png"));
        // Centres the 23-pixel picture. For a 24-pixel row at top 0, QRect's bottom is 23, so (23
        // - 0 - 23) / 2 = 0 and the picture starts at the row's top.
        const int nTop = rcItem.top() + (rcItem.bottom() - rcItem.top() - kFoldHeight) / 2;
        painter->drawPixmap(rcItem.left() - kFoldOffset, nTop, pic);
    }

    // The text uses the painter's current pen; no foreground colour is taken from the model.
    painter->drawText(rcItem, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
}

QSize SysConfigTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // Only the width is taken from the option; the height is fixed.
    return QSize(option.rect.width(), kRowHeight);
}

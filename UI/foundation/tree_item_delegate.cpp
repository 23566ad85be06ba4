/*
 * Paints column 0 of a tree row by hand: a fold arrow for top-level nodes, the background, the
 * icon, an optional check box, the elided text and a row of 24-pixel button icons. It records on
 * the TreeItem where it painted (m_rcPaint, m_nButtonStart) for later code to read. sizeHint
 * widens column 0 to fit the text and buttons when auto width is on.
 */
#include "tree_item_delegate.h"

#include "common_header.h"
#include "treemodel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

TreeItemDelegate::TreeItemDelegate(bool bCheckable, bool bAutoWidth, bool bShowLines, bool bButtonsAlways,
                                   QObject* parent)
    : ParentDelegate(parent), m_bShowLines(bShowLines), m_bCheckable(bCheckable), m_bAutoWidth(bAutoWidth),
      m_bButtonsAlways(bButtonsAlways)
{
}

void TreeItemDelegate::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
}

void TreeItemDelegate::SetAutoWidth(bool bAutoWidth)
{
    m_bAutoWidth = bAutoWidth;
}

void TreeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TreeItem* item = ItemOf(index, __LINE__);
    if (!item)
        return;
    // m_rcPaint is stored for any column, but only column 0 is drawn.
    item->m_rcPaint = option.rect;
    if (index.column() != 0)
        return;

    const QRect& rc = option.rect;
    const int h = rc.bottom() - rc.top();
    const bool bHot = IsHot(option);

    // The fold arrow sits in the branch area in front of a top-level node.
    if (m_bShowLines && !index.parent().isValid()) {
        // The fold square reaches 19 pixels to each side of rc.left(), into the branch area; with
        // h = 27 its top is rc.top() + (27 - 23) / 2 - 2 = rc.top().
        const QRect rcFold(QPoint(rc.left() - 19, rc.top() + (h - 23) / 2 - 2), QPoint(rc.left() + 19, rc.top() + 23));
        painter->fillRect(rcFold, g_clrItemNormal);
        if (item->HasChildren()) {
            painter->drawPixmap(rcFold.topLeft(),
                                QPixmap(item->m_bExpanded ? QStringLiteral(":/pic/tree/tree_unfold_node.png")
                                                          : QStringLiteral(":/pic/tree/tree_fold_node.png")));
        }
    }

    PaintBackground(painter, option);
    UpdateFolderIcon(item);
    PaintIcon(painter, item, m_bCheckable ? rc.left() + 20 : rc.left(), rc.top() + (h - 23) / 2);
    if (m_bCheckable)
        PaintCheckBox(painter, option, index);

    // The text, elided so that the buttons of a hot row fit after it.
    const int nOffset = (m_bCheckable ? 20 : 0) + (item->m_strIcon.isEmpty() ? 0 : 24);
    QRect rcText = rc.adjusted(nOffset, 0, 0, 0);
    // A hot row keeps 24 pixels per button free at the right, 72 for three buttons, so the elided
    // text leaves room for them.
    if (bHot)
        rcText.setRight(rcText.right() - 24 * item->m_lstButton.size());
    const QFontMetrics fm(option.font);
    const QString strText = fm.elidedText(item->m_bean.m_strText, Qt::ElideRight, qMax(0, rcText.width()));
    const QPen oldPen = painter->pen();
    painter->setPen(g_clrText);
    painter->drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strText);
    painter->setPen(oldPen);
    const int nTextWidth = fm.horizontalAdvance(strText) + 6;

    if (m_bButtonsAlways || bHot) {
        // The buttons follow the painted text, with a 6-pixel gap, not the cell's right edge;
        // m_nButtonStart is updated only when the buttons are drawn.
        const int x0 = rc.left() + nOffset + nTextWidth;
        const int y = rc.top() + (h - 23) / 2;
        const bool bMouseOver = (option.state & QStyle::State_MouseOver) != 0;
        for (int k = 0; k < item->m_lstButton.size(); ++k) {
            const QRect rcSlot(x0 + 24 * k, y, 24, 24);
            // The hover picture replaces the normal one only for the button under the cursor, and
            // only when that slot has a hover icon.
            if (bMouseOver && k == item->m_nHoverButton && k < item->m_lstHoverIcon.size()) {
                painter->fillRect(rcSlot, g_clrItemSelected);
                painter->drawPixmap(rcSlot.topLeft(), QPixmap(item->m_lstHoverIcon.at(k)));
            } else {
                painter->drawPixmap(rcSlot.topLeft(), QPixmap(item->m_lstButton.at(k).second));
            }
        }
        item->m_nButtonStart = x0;
    }
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    int nWidth = option.rect.width();
    if (m_bAutoWidth && index.column() == 0) {
        const TreeItem* item = ItemOf(index, __LINE__);
        if (item) {
            // Base width is 48 with children and 34 without, plus 20 for a check box; a checkable
            // leaf whose text box spans 100 pixels and has 2 buttons wants 34 + 20 + 100 + 3 + 48
            // = 205, never less than the current rect width.
            const int nBase = (item->HasChildren() ? 48 : 34) + (m_bCheckable ? 20 : 0);
            const QRect rcText = QFontMetrics(QApplication::font()).boundingRect(item->m_bean.m_strText);
            nWidth = qMax(nWidth, nBase + (rcText.right() - rcText.left()) + 3 + 24 * item->m_lstButton.size());
        }
    }
    // Rows are always 28 pixels tall, whatever the text.
    return QSize(nWidth, 28);
}

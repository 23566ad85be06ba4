/*
 * Paints rows of a TreeModel view from the TreeItem behind each index and tells the view how big
 * those rows are. For each index, paint first stores the cell's rectangle, widened to x 0, on the
 * item. For column 0 it then draws a background chosen by selection, hover and node type, a fold
 * arrow, the icon with status icons over it, and the text. While the row is selected or hovered it
 * also draws the item's buttons, counted from the right. sizeHint gives rows with an icon two
 * lines and other rows one line. The checkable flag moves the text start; the auto-width flag is
 * only stored here.
 */
#include "file_item_delegate.h"

#include "common_header.h"
#include "treemodel.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QThread>

namespace {

// Rows of recordings carry an icon and two text lines; channel and group rows one line.
const int kRowWidth = 222;
const int kTwoLineHeight = 48;
const int kOneLineHeight = 34;
// Item buttons are counted from the row's right edge.
const int kButtonSlot = 24;
const int kButtonRightGap = 29;
// The background reaches this far left over the indentation.
const int kIndentCover = 60;
const int kIconX = 20;
const int kIconSize = 23;

} // namespace

FileItemDelegate::FileItemDelegate(bool bCheckable, bool bAutoWidth, QObject* parent)
    : ParentDelegate(parent), m_bCheckable(bCheckable), m_bAutoWidth(bAutoWidth)
{
}

void FileItemDelegate::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
}

void FileItemDelegate::SetAutoWidth(bool bAutoWidth)
{
    m_bAutoWidth = bAutoWidth;
}

void FileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The internal pointer is cast to TreeItem without a check, so indexes of another model, or
    // without a pointer, draw nothing.
    if (!index.isValid() || !qobject_cast<const TreeModel*>(index.model()) || !index.internalPointer())
        return;
    TreeItem* item = static_cast<TreeItem*>(index.internalPointer());
    // The view's button hit test measures from this rectangle's right edge.
    QRect rcPaint = option.rect;
    rcPaint.setLeft(0);
    // This is written for every column, before the column check below, so any column's paint
    // refreshes it.
    item->m_rcPaint = rcPaint;
    if (index.column() != 0)
        return;

    const QRect& rc = option.rect;
    const int top = rc.top();
    const int bottom = rc.bottom();
    const int right = rc.right();
    const int nType = item->m_bean.m_nNodeType;
    const bool bHasIcon = !item->m_strIcon.isEmpty();
    const bool bSelected = (option.state & QStyle::State_Selected) != 0;
    const bool bMouseOver = (option.state & QStyle::State_MouseOver) != 0;

    // The fill starts kIndentCover left of the cell and one pixel below its top. Example: a cell
    // at x 40 is filled from x -20.
    const QRect rcBack(QPoint(rc.left() - kIndentCover, top + 1), QPoint(right, bottom));
    const QRect rcInner = rcBack.adjusted(1, 1, -1, -1);
    // Only rows with an icon get the framed highlight, with rcInner leaving a one-pixel frame.
    // Rows without an icon keep their type colour even when selected.
    if (bSelected && bHasIcon) {
        painter->fillRect(rcBack, g_clrFileListFrame);
        painter->fillRect(rcInner, g_clrFileListSelected);
    } else if (bMouseOver && bHasIcon) {
        painter->fillRect(rcBack, g_clrFileListFrame);
        painter->fillRect(rcInner, g_clrFileListBk);
    } else if (nType == TREE_NODE_CAMERA) {
        painter->fillRect(rcBack, g_clrFileListType8);
    } else if (nType == TREE_NODE_ORG) {
        painter->fillRect(rcBack, g_clrFileListType1);
    } else {
        painter->fillRect(rcBack, g_clrFileListBk);
    }

    // Only these two node types get a fold arrow, and only when they have children:
    // TREE_NODE_CAMERA at x 0, TREE_NODE_ORG at x 5.
    if ((nType == TREE_NODE_CAMERA || nType == TREE_NODE_ORG) && item->HasChildren()) {
        const QString strFold = item->m_bExpanded ? QStringLiteral(":/pic/button/playback_tree_fold.png")
                                                  : QStringLiteral(":/pic/button/playback_tree_unfold.png");
        painter->drawPixmap(nType == TREE_NODE_CAMERA ? 0 : 5, top + 5, QPixmap(strFold));
    }

    // Centres the icon. Example: top 0, bottom 47 gives (47 - 23) / 2 = 12.
    const int yIcon = top + (bottom - top - kIconSize) / 2;
    if (bHasIcon)
        painter->drawPixmap(kIconX, yIcon, QPixmap(item->m_strIcon));
    // Status icons go on the same spot as the icon, in list order, so the last one is on top.
    for (const QString& strStatus : item->m_lstStatusIcon)
        painter->drawPixmap(kIconX, yIcon, QPixmap(strStatus));
    const bool bStatusDrawn = !item->m_lstStatusIcon.isEmpty();

    // Text start: 44 when checkable, else 24, then +4 for TREE_NODE_ORG, -4 for TREE_NODE_CAMERA
    // and +30 otherwise. Example: a checkable row of another type starts at 74.
    int x = m_bCheckable ? 44 : 24;
    if (nType == TREE_NODE_ORG)
        x += 4;
    else if (nType == TREE_NODE_CAMERA)
        x -= 4;
    else
        x += 30;

    QColor clrText = g_clrFileListText;
    // White for a selected row or an expanded node with children; otherwise the status colour when
    // any status icon was drawn.
    if (bSelected || (item->HasChildren() && item->m_bExpanded))
        clrText = Qt::white;
    else if (bStatusDrawn)
        clrText = g_clrFileListStatusText;
    const QPen oldPen = painter->pen();
    painter->setPen(clrText);
    const int nFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const QString strText = index.data(Qt::DisplayRole).toString();
    if (bHasIcon) {
        // Start over end: the two halves of "begin~end".
        const int nTilde = strText.indexOf(QLatin1Char('~'));
        const QString strUpper = nTilde < 0 ? strText : strText.left(nTilde);
        const QString strLower = nTilde < 0 ? QString() : strText.mid(nTilde + 1);
        // Two halves of equal height, each a whole line high: the start above the middle, the end
        // below it.
        const int mid = top + (bottom - top + 1) / 2;
        const QRect rcUpper(QPoint(x, top + 4), QPoint(right, mid - 1));
        const QRect rcLower(QPoint(x, mid), QPoint(right, bottom - 4));
        painter->drawText(rcUpper, nFlags, strUpper);
        painter->drawText(rcLower, nFlags, strLower);
    } else {
        QRect rcLine(QPoint(x, top), QPoint(right, bottom));
        // A selected one-line row ends its text before the button slots. Example: two buttons take
        // 48 pixels off the right.
        if (bSelected)
            rcLine.setRight(right - kButtonSlot * item->m_lstButton.size());
        painter->drawText(rcLine, nFlags, strText);
    }
    painter->setPen(oldPen);

    if ((bSelected || bMouseOver) && !item->m_lstButton.isEmpty()) {
        for (int i = 0; i < item->m_lstButton.size(); ++i) {
            // Button 0 sits nearest the right edge. Example: right 221 puts button 0 at 192 and
            // button 1 at 168.
            const int xButton = right - kButtonRightGap - kButtonSlot * i;
            // The hover picture is used only when the row is hovered, this is the hovered button
            // and a hover picture exists for it; otherwise the pair's second member is drawn.
            const bool bHover = bMouseOver && i == item->m_nHoverButton && i < item->m_lstHoverIcon.size();
            painter->drawPixmap(xButton, yIcon,
                                QPixmap(bHover ? item->m_lstHoverIcon.at(i) : item->m_lstButton.at(i).second));
        }
    }
}

QSize FileItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TreeItem* item = index.isValid() && qobject_cast<const TreeModel*>(index.model())
                               ? static_cast<const TreeItem*>(index.internalPointer())
                               : nullptr;
    // A missing item, or an index of another model, is logged and sized like a two-line row at the
    // option's width.
    if (!item) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, __LINE__,
                                QStringLiteral("pTreeItem is null"));
        return QSize(option.rect.width(), kTwoLineHeight);
    }
    if (index.column() != 0)
        return QSize(option.rect.width(), kTwoLineHeight);
    // Column 0 has a fixed width; its height depends only on whether the item has an icon.
    return QSize(kRowWidth, item->m_strIcon.isEmpty() ? kOneLineHeight : kTwoLineHeight);
}

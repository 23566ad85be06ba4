/*
 * Holds the shared painting helpers of the tree delegates. They reach the TreeItem behind an
 * index, fill cell backgrounds, and draw icons, check boxes and the record rows of playback. Node
 * state (icon path, expansion, buttons, hovered button) is read from the TreeItem, while the check
 * state comes from the model. The record painter also changes the item: it stores the painted
 * rectangle and updates a folder's icon path.
 */
#include "parent_delegate.h"

#include "common_header.h"
#include "treemodel.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QThread>

ParentDelegate::ParentDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

TreeItem* ParentDelegate::ItemOf(const QModelIndex& index, int nLine)
{
    TreeItem* item = nullptr;
    // The internal pointer is read as a TreeItem only when the model is a TreeModel; an invalid
    // index or any other model gives null and a log line carrying the caller's line number.
    if (index.isValid() && qobject_cast<const TreeModel*>(index.model()))
        item = static_cast<TreeItem*>(index.internalPointer());
    if (!item) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, nLine,
                                QStringLiteral("pTreeItem is null"));
    }
    return item;
}

bool ParentDelegate::IsHot(const QStyleOptionViewItem& option)
{
    // A row counts as hot when it is selected or under the mouse.
    return (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) != 0;
}

void ParentDelegate::PaintBackground(QPainter* painter, const QStyleOptionViewItem& option)
{
    // Selection wins over hover when both flags are set.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, g_clrItemSelected);
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, g_clrItemHover);
    else
        painter->fillRect(option.rect, g_clrItemNormal);
}

void ParentDelegate::PaintIcon(QPainter* painter, const TreeItem* item, int x, int y)
{
    // The status icons are drawn at the same point after the node icon, so each lies over the node
    // icon and over the status icons before it in the list.
    painter->drawPixmap(x, y, QPixmap(item->m_strIcon));
    for (const QString& strIcon : item->m_lstStatusIcon)
        painter->drawPixmap(x, y, QPixmap(strIcon));
}

void ParentDelegate::PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect& rc = option.rect;
    // h is bottom minus top, one less than the height; a 28-pixel row gives h 27, so (27 - 13) / 2
    // places the box 7 pixels down.
    const int h = rc.bottom() - rc.top();
    // Any check state that converts to true draws the checked picture.
    const bool bChecked = index.data(Qt::CheckStateRole).toBool();
    painter->drawPixmap(rc.left() + 3, rc.top() + (h - 13) / 2,
                        QPixmap(bChecked ? QStringLiteral(":/pic/widget/checkbox_checked_normal.png")
                                         : QStringLiteral(":/pic/widget/checkbox_unchecked_normal.png")));
}

void ParentDelegate::UpdateFolderIcon(TreeItem* item)
{
    // Only folder nodes change their icon, and a folder shows the expanded picture only when it
    // has children and is expanded.
    if (item->m_bean.m_nNodeType != TREE_NODE_FOLDER)
        return;
    item->m_strIcon = item->HasChildren() && item->m_bExpanded ? QStringLiteral(":/pic/widget/folder_expand.png")
                                                               : QStringLiteral(":/pic/widget/folder_unexpand.png");
}

void ParentDelegate::PaintRecordNode(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                     bool bCheckable, const QColor& clrText)
{
    TreeItem* item = ItemOf(index, __LINE__);
    if (!item)
        return;
    // Each painted column overwrites the stored rectangle, so the item keeps the rectangle of
    // whichever of its cells was painted last; only column 0 draws anything.
    item->m_rcPaint = option.rect;
    if (index.column() != 0)
        return;

    const QRect& rc = option.rect;
    const int h = rc.bottom() - rc.top();
    const bool bHot = IsHot(option);
    // The list background is always filled first; a selected row gets an inset fill that leaves a
    // one-pixel border of the background colour.
    painter->fillRect(rc, g_clrFileListBk);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(rc.adjusted(1, 1, -1, -1), g_clrFileListSelected);
    // The -1 adjustment keeps the frame's right and bottom lines inside the cell.
    if (bHot) {
        const QPen oldPen = painter->pen();
        painter->setPen(g_clrFileListFrame);
        painter->drawRect(rc.adjusted(0, 0, -1, -1));
        painter->setPen(oldPen);
    }

    UpdateFolderIcon(item);
    // With a check box, the icon moves 20 pixels right to make room for it.
    PaintIcon(painter, item, bCheckable ? rc.left() + 20 : rc.left(), rc.top() + (h - 23) / 2);
    if (bCheckable)
        PaintCheckBox(painter, option, index);

    // Buttons appear only on hot rows, so on other rows the text may use the full width.
    const int nButtons = bHot ? item->m_lstButton.size() : 0;
    // The text starts after the check box (20) and after the icon (24) if there is one, so a
    // checkable row with an icon starts its text 44 pixels in.
    const int nOffset = (bCheckable ? 20 : 0) + (item->m_strIcon.isEmpty() ? 0 : 24);
    QRect rcText = rc.adjusted(nOffset, 0, 0, 0);
    // The text ends one pixel left of the leftmost button. With 2 buttons and a right edge at 300,
    // the buttons start at 271 and 247, and the text ends at 246.
    if (nButtons > 0)
        rcText.setRight(rc.right() - 29 - 24 * (nButtons - 1) - 1);
    const QFontMetrics fm(option.font);
    // qMax keeps a negative width from reaching elidedText when the buttons crowd out the text.
    const QString strText = fm.elidedText(item->m_bean.m_strText, Qt::ElideRight, qMax(0, rcText.width()));
    const QPen oldPen = painter->pen();
    painter->setPen(clrText);
    painter->drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, strText);
    painter->setPen(oldPen);

    const int y = rc.top() + (h - 23) / 2;
    const bool bMouseOver = (option.state & QStyle::State_MouseOver) != 0;
    for (int k = 0; k < nButtons; ++k) {
        const QRect rcSlot(rc.right() - (29 + 24 * k), y, 24, 24);
        // The hover picture replaces the normal one only for the button under the mouse, and only
        // when a hover icon exists at that index; otherwise the pair's second part is drawn.
        if (bMouseOver && k == item->m_nHoverButton && k < item->m_lstHoverIcon.size()) {
            painter->fillRect(rcSlot, g_clrItemSelected);
            painter->drawPixmap(rcSlot.topLeft(), QPixmap(item->m_lstHoverIcon.at(k)));
        } else {
            painter->drawPixmap(rcSlot.topLeft(), QPixmap(item->m_lstButton.at(k).second));
        }
    }
}

QSize ParentDelegate::RecordNodeSize(const QStyleOptionViewItem& option, const QModelIndex& index, bool bCheckable,
                                     bool bAutoWidth)
{
    int nWidth = option.rect.width();
    // Auto width measures column 0 only; the other columns keep the width the view offers.
    if (bAutoWidth && index.column() == 0) {
        const TreeItem* item = ItemOf(index, __LINE__);
        if (item) {
            // For a childless node without a check box, 100 pixels of text (right minus left) and
            // 2 buttons, the width is 34 + 100 + 5 + 48 = 187.
            const int nBase = (item->HasChildren() ? 48 : 34) + (bCheckable ? 20 : 0);
            const QRect rcText = QFontMetrics(QApplication::font()).boundingRect(item->m_bean.m_strText);
            // The width only grows beyond what the view offers and never shrinks below it.
            nWidth = qMax(nWidth, nBase + (rcText.right() - rcText.left()) + 5 + 24 * item->m_lstButton.size());
        }
    }
    return QSize(nWidth, 28);
}

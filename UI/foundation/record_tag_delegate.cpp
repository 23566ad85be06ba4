/*
 * Draws the rows of a TreeModel tree and gives their sizes. paint finds the row's node and fills a
 * background chosen by the row's kind and state. It then draws the fold pixmap, the text in one or
 * two lines and the row's buttons, and stores the row's rectangle on the node for the view.
 * sizeHint gives fixed heights by kind. When the index does not belong to a TreeModel, both
 * functions log the failure, and paint draws nothing.
 */
#include "record_tag_delegate.h"

#include "treemodel.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QThread>

namespace {

// A tag row carries tree-node type 8; its channel row any other.
bool IsTagRow(const TreeItem* item)
{
    return item->m_bean.m_nNodeType == TREE_NODE_CAMERA;
}

// Only an index of a TreeModel carries a TreeItem as its internal pointer; an index of any other
// model, or an invalid index, yields null.
TreeItem* NodeOf(const QModelIndex& index)
{
    if (index.isValid() && qobject_cast<const TreeModel*>(index.model()))
        return static_cast<TreeItem*>(index.internalPointer());
    return nullptr;
}

// The caller passes its own __LINE__, so the log names the place that found no node.
void LogNoNode(int nLine)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, nLine,
                            QStringLiteral("pTreeItem is null"));
}

} // namespace

RecordTagDelegate::RecordTagDelegate(bool bCheckable, bool bAutoWidth, QObject* parent)
    : ParentDelegate(parent), m_bCheckable(bCheckable), m_bAutoWidth(bAutoWidth)
{
}

void RecordTagDelegate::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
}

void RecordTagDelegate::SetAutoWidth(bool bAutoWidth)
{
    m_bAutoWidth = bAutoWidth;
}

void RecordTagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TreeItem* item = NodeOf(index);
    if (!item) {
        LogNoNode(__LINE__);
        return;
    }
    // The view counts its item buttons leftwards from this rectangle's right edge.
    QRect rcPaint = option.rect;
    // With its left set to 0, the stored rectangle spans from the view's left edge, under the
    // indentation.
    rcPaint.setLeft(0);
    item->m_rcPaint = rcPaint;

    const QRect& rc = option.rect;
    const int h = rc.height();
    const bool bTag = IsTagRow(item);
    const bool bSelected = (option.state & QStyle::State_Selected) != 0;
    const bool bMouseOver = (option.state & QStyle::State_MouseOver) != 0;

    // background, reaching under the indentation
    const QRect rcBack = rc.adjusted(-40, 1, 0, 0);
    const QRect rcInner = rcBack.adjusted(1, 1, -1, -1);
    if (!bTag) {
        painter->fillRect(rcBack, QColor(0x293A4C));
    } else if (bSelected) {
        painter->fillRect(rcBack, QColor(0x81A2C9));
        painter->fillRect(rcInner, QColor(0x3597E8));
    } else if (bMouseOver) {
        painter->fillRect(rcBack, QColor(0x81A2C9));
        painter->fillRect(rcInner, QColor(0x0F1721));
    } else {
        painter->fillRect(rcBack, QColor(0x0F1721));
    }

    if (item->HasChildren()) {
        painter->drawPixmap(0, rc.top() + 5,
                            QPixmap(item->m_bExpanded ? QStringLiteral(":/pic/button/playback_tree_fold.png")
                                                      : QStringLiteral(":/pic/button/playback_tree_unfold.png")));
    }

    // Text starts 16 pixels in, 20 more when check boxes are drawn and 8 more on channel rows; for
    // example, a checkable channel row starts its text at 44.
    const int x = 16 + (m_bCheckable ? 20 : 0) + (bTag ? 0 : 8);
    QColor clrText(0x999999);
    if (bSelected)
        clrText = Qt::white;
    else if (item->HasChildren() && item->m_bExpanded)
        clrText = QColor(0xFFFFFF);
    else if (item->m_bHighlight)
        clrText = QColor(0xC9E2FE);
    const QPen oldPen = painter->pen();
    painter->setPen(clrText);
    const int nFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!bTag) {
        painter->drawText(QRect(x, rc.top(), rc.right() - x + 1, h), nFlags, item->m_bean.m_strText);
    } else {
        painter->drawText(QRect(x, rc.top() + 4, rc.right() - x + 1, (h - 4) / 2), nFlags, item->m_bean.m_strText);
        const int nTimeTop = rc.top() + h / 2 + 4;
        // The time is the text after the last "$" of the row data, so "a$b$10:05" shows "10:05";
        // data without any "$" is shown whole.
        const QString strTime = item->m_bean.m_varData.toString().section(QLatin1Char('$'), -1);
        painter->drawText(QRect(x, nTimeTop, rc.right() - x + 1, (rc.bottom() - nTimeTop) / 2 + 1), nFlags, strTime);
    }
    painter->setPen(oldPen);

    if ((bSelected || bMouseOver) && !item->m_lstButton.isEmpty()) {
        const int y = rc.top() + (h - 24) / 2;
        for (int i = 0; i < item->m_lstButton.size(); ++i) {
            // Buttons run leftwards from 29 pixels inside the right edge, 24 apart: with a right
            // edge of 221, button 0 sits at 192 and button 1 at 168.
            const int bx = rc.right() - 29 - 24 * i;
            // The hover icon is used only when the list has one at that position; otherwise the
            // button's own pixmap is drawn.
            const bool bHover = bMouseOver && i == item->m_nHoverButton && i < item->m_lstHoverIcon.size();
            painter->drawPixmap(bx, y, QPixmap(bHover ? item->m_lstHoverIcon.at(i) : item->m_lstButton.at(i).second));
        }
    }
}

QSize RecordTagDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TreeItem* item = NodeOf(index);
    if (!item) {
        LogNoNode(__LINE__);
        return QSize(option.rect.width(), kTagRowHeight);
    }
    // Columns other than the first keep the option's width and take the tag-row height.
    if (index.column() != 0)
        return QSize(option.rect.width(), kTagRowHeight);
    return QSize(kRowWidth, IsTagRow(item) ? kTagRowHeight : kChannelRowHeight);
}

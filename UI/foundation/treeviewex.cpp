/*
 * Builds the tree view's mouse handling on top of QTreeView. Each press, double click and move is
 * resolved to the TreeItem under the pointer through the TreeModel's internal pointer. The x
 * position is then mapped to a 24-pixel button slot, using the geometry the delegate stored at the
 * node's last paint, and the result is reported through signals. A move with the left button held
 * past the drag distance starts a blocking QDrag, whose payload is built either from the model's
 * checked cameras or from the current node. The collapsed and expanded signals keep each node's
 * m_bExpanded in step with the view.
 */
#include "svc_access.h"
#include "treeviewex.h"

#include "column_fitter.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QThread>
#include <QToolTip>

namespace {

// Copies each id into a variant that holds a qlonglong, the form the "chnList" property carries;
// an empty list gives an empty QVariantList.
QVariantList ToVariantList(const QList<qlonglong>& lst)
{
    QVariantList vl;
    vl.reserve(lst.size());
    for (qlonglong l : lst)
        vl.append(l);
    return vl;
}

} // namespace

TreeViewEx::TreeViewEx(QWidget* parent)
    : QTreeView(parent), m_bDrag(false), m_bDragAnyState(false), m_bDragParents(false), m_bButtonAlignRight(false),
      m_nExpandAll(0), m_bExpandOnClick(false)
{
    // Registered by name so that click_right_button, which carries this enum, can also be
    // delivered over queued connections.
    qRegisterMetaType<TREE_NODE_TYPE_E>("TREE_NODE_TYPE_E");
    setHeaderHidden(true);
    // Hover and the buttons' tool tips need moves without a pressed button.
    setAttribute(Qt::WA_MouseTracking);
    // The view does not scroll by itself when the pointer nears its edge during a press or a drag.
    setAutoScroll(false);
    setStyleSheet(QStringLiteral("QTreeView::branch:selected{background-color:#252f3f;}"));
    connect(this, &QTreeView::collapsed, this, &TreeViewEx::on_collapsed);
    connect(this, &QTreeView::expanded, this, &TreeViewEx::on_expanded);
    // Trees that show their header have columns to fit.
    ColumnFitter::Attach(this);
}

void TreeViewEx::SetDragEnabled(bool bDrag, bool bDragAnyState, bool bDragParents)
{
    m_bDrag = bDrag;
    m_bDragAnyState = bDragAnyState;
    m_bDragParents = bDragParents;
    setDragDropMode(bDrag ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
}

void TreeViewEx::SetButtonAlignRight(bool bRight)
{
    m_bButtonAlignRight = bRight;
}

void TreeViewEx::SetExpandAll(int nExpandAll)
{
    m_nExpandAll = nExpandAll;
}

void TreeViewEx::SetExpandOnClick(bool bExpand)
{
    // The view's own expansion is switched off whatever the flag is, so with false no press
    // toggles a node at all; with true, mousePressEvent does the toggling.
    setItemsExpandable(false);
    m_bExpandOnClick = bExpand;
}

// Only indexes of a TreeModel carry a TreeItem as internal pointer; an index of any other model,
// such as a proxy, gives null rather than a wrong cast.
TreeItem* TreeViewEx::ItemOf(const QModelIndex& index) const
{
    if (!index.isValid() || !qobject_cast<const TreeModel*>(index.model()))
        return nullptr;
    return static_cast<TreeItem*>(index.internalPointer());
}

TreeItem* TreeViewEx::GetCurrentItem() const
{
    return ItemOf(currentIndex());
}

// Slots are 24 pixels wide and use the node's last paint. Right-aligned with m_rcPaint.right() at
// 300: x 290 gives slot 0, and x 260 gives slot 1. Otherwise with m_nButtonStart at 200: x 230
// gives slot 1, and any x up to 200 gives -1.
int TreeViewEx::GetButtonIndex(const TreeItem* item, int x) const
{
    if (!item)
        return -1;
    if (m_bButtonAlignRight)
        return (item->m_rcPaint.right() - x) / 24;
    if (x > item->m_nButtonStart)
        return (x - item->m_nButtonStart) / 24;
    return -1;
}

int TreeViewEx::GetButtonId(const TreeItem* item, int nSlot)
{
    if (!item || nSlot < 0 || nSlot >= item->m_lstButton.size())
        return -1;
    return item->m_lstButton.at(nSlot).first;
}

void TreeViewEx::on_collapsed(const QModelIndex& index)
{
    if (TreeItem* item = ItemOf(index))
        item->m_bExpanded = false;
}

void TreeViewEx::on_expanded(const QModelIndex& index)
{
    if (TreeItem* item = ItemOf(index))
        item->m_bExpanded = true;
}

void TreeViewEx::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first, so the current index already points at the pressed row when the
    // signals fire and when StartDragNodes later reads it.
    QTreeView::mousePressEvent(event);
    QModelIndex index = indexAt(event->pos());
    TreeItem* item = ItemOf(index);
    // A node whose record has null data neither toggles nor emits anything.
    if (!item || item->m_bean.m_varData.isNull())
        return;
    if (m_bExpandOnClick && item->HasChildren()) {
        if (isExpanded(index))
            collapse(index);
        else
            expand(index);
    }
    // Is -1 when the press misses the node's buttons; left clicks report it anyway, together with
    // the index.
    const int nButton = GetButtonId(item, GetButtonIndex(item, event->pos().x()));
    if (event->button() == Qt::RightButton) {
        emit click_right_button(item->m_bean.m_varData, static_cast<TREE_NODE_TYPE_E>(item->m_bean.m_nNodeType),
                                event->globalPos());
    } else if (event->button() == Qt::LeftButton) {
        // The origin from which mouseMoveEvent measures the drag distance.
        m_ptPress = event->pos();
        emit click_left_button(nButton, index);
    }
}

void TreeViewEx::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No expansion toggle and no editing: the panels decide what a double click does.
    QModelIndex index = indexAt(event->pos());
    if (ItemOf(index))
        emit mouse_double_click(index);
}

void TreeViewEx::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
    const DragDropMode mode = dragDropMode();
    // A drag needs all of the following: the left button held, a drag mode that allows dragging,
    // drags turned on by SetDragEnabled, and a move of at least the platform's start distance from
    // the last left press.
    if ((event->buttons() & Qt::LeftButton) &&
        (mode == QAbstractItemView::DragOnly || mode == QAbstractItemView::DragDrop) && m_bDrag &&
        (event->pos() - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
        // The drag runs to its end inside this call; hover handling then goes on with the same
        // event.
        StartDragNodes();
    }

    const QModelIndex index = indexAt(event->pos());
    TreeItem* item = ItemOf(index);
    if (!item)
        return;
    const int nSlot = GetButtonIndex(item, event->pos().x());
    if (nSlot < 0 || nSlot >= item->m_lstButton.size()) {
        item->m_nHoverButton = -1;
        viewport()->setCursor(Qt::ArrowCursor);
        // The full text, also where the row shows it elided.
        QToolTip::showText(event->globalPos(), item->m_bean.m_strText, this);
    } else {
        item->m_nHoverButton = nSlot;
        viewport()->setCursor(Qt::PointingHandCursor);
        emit mouse_over_button(item->m_lstButton.at(nSlot).first);
    }
    // Repaints the row on every move, so the delegate draws or drops the hover icon of
    // m_nHoverButton.
    dataChanged(index, index);
}

void TreeViewEx::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag from this view is offered as a move; drags from any source are accepted.
    if (event->source() == this)
        event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TreeViewEx::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TreeViewEx::StartDragNodes()
{
    TreeModel* pModel = qobject_cast<TreeModel*>(model());
    if (!pModel) {
        UI_LOG(4, "pModel is null");
        return;
    }

    // With checks on and at least one camera checked, the drag carries every checked camera in
    // tree order without duplicates, in place of the current node.
    if (pModel->IsCheckable()) {
        QList<qlonglong> lstIds;
        pModel->GetCheckedIds(lstIds, TREE_NODE_CAMERA, true, true);
        if (!lstIds.isEmpty()) {
            // The list named by "id" belongs to the view and outlives the drag; the ids travel
            // by value as well, for targets that read them after the drag has ended.
            m_lstDragIds = lstIds;
            QMimeData* pData = new QMimeData;
            pData->setProperty("type", kDragCheckedChannels);
            pData->setProperty("id", static_cast<qlonglong>(reinterpret_cast<quintptr>(&m_lstDragIds)));
            pData->setProperty("nCount", m_lstDragIds.size());
            pData->setProperty("lNodeType", static_cast<int>(TREE_NODE_ANY));
            pData->setProperty("chnList", ToVariantList(m_lstDragIds));
            QDrag* pDrag = new QDrag(this);
            pDrag->setMimeData(pData);
            pDrag->setPixmap(QPixmap(QStringLiteral(":/pic/tree_node/chn_video.png")));
            pDrag->exec(Qt::MoveAction);
            // Once exec returns, every check in the tree is cleared, whatever the drop did.
            pModel->UncheckAll();
            return;
        }
    }

    // The dragged node is the current one, which the base press handler set to the pressed row.
    QModelIndex current = currentIndex();
    TreeItem* item = ItemOf(current);
    if (!item) {
        UI_LOG(4, "pTreeItem is null");
        return;
    }
    // A node whose state is not online is dragged only with m_bDragAnyState; a node with children
    // only with m_bDragParents.
    if (!IsOnlineStatus(item->m_bean.m_nState) && !m_bDragAnyState)
        return;
    if (item->HasChildren() && !m_bDragParents)
        return;
    QList<qlonglong> lstShown;
    pModel->GetShownIds(TREE_NODE_CAMERA, lstShown, current);
    QMimeData* pData = new QMimeData;
    pData->setProperty("type", kDragSingleNode);
    pData->setProperty("id", item->m_bean.m_varData);
    // Counts direct children only, not the whole subtree.
    pData->setProperty("nCount", item->ChildCount());
    pData->setProperty("lNodeType", item->m_bean.m_nNodeType);
    pData->setProperty("chnList", ToVariantList(lstShown));
    QDrag* pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    pDrag->setPixmap(QPixmap(item->m_strIcon));
    pDrag->exec(Qt::MoveAction);
}

#pragma once
// The view of every TreeModel: turns mouse work on nodes into the signals the panels handle
// (left click with the id of the item button hit, right click, double click, mouse over a
// button), keeps each node's expanded flag in step with the view, offers expand-on-click, and
// starts the client's own in-process drag of one node or of all checked cameras.
//
// A drag carries a QMimeData without any MIME format; drop targets in this process read its
// dynamic properties:
//   "type"      int: 1002 one node, 1004 the checked cameras
//   "id"        one node: its data; checked cameras: the address (qlonglong) of the view's list
//               of their ids, which stays valid until the view starts its next drag
//   "nCount"    one node: its number of children; checked cameras: the number of ids
//   "lNodeType" one node: its type; checked cameras: TREE_NODE_ANY
//   "chnList"   QVariantList of qlonglong: one node, the cameras below it that the filter shows,
//               in pre-order; checked cameras, the ids themselves

#include "treemodel.h"

#include <QList>
#include <QPoint>
#include <QTreeView>
#include <QVariant>

class TreeViewEx : public QTreeView
{
    Q_OBJECT

public:
    // What a drag carries in its "type" property.
    static const int kDragSingleNode = 1002;
    static const int kDragCheckedChannels = 1004;

    explicit TreeViewEx(QWidget* parent = nullptr);

    // bDragAnyState: nodes whose state is not online may be dragged too; bDragParents: nodes
    // with children may be dragged.
    void SetDragEnabled(bool bDrag, bool bDragAnyState, bool bDragParents);
    // True: button slots count from the right edge of the node's cell (delegates that paint
    // their buttons there); false: from where the buttons of the last paint began.
    void SetButtonAlignRight(bool bRight);
    // 1: a rebuild that does not restore state expands every node instead of the top level.
    void SetExpandAll(int nExpandAll);
    int GetExpandAll() const { return m_nExpandAll; }
    // Turns the view's own expansion off; with the flag, any press on a node with children
    // toggles it.
    void SetExpandOnClick(bool bExpand);
    TreeItem* GetCurrentItem() const;

    // The button slot at x for the node (may lie outside its buttons), and the id of the
    // node's button in a slot, -1 when there is none.
    int GetButtonIndex(const TreeItem* item, int x) const;
    static int GetButtonId(const TreeItem* item, int nSlot);

signals:
    void click_left_button(long nButton, QModelIndex& index);
    void click_right_button(QVariant data, TREE_NODE_TYPE_E nType, QPoint pos);
    void mouse_double_click(QModelIndex& index);
    void mouse_over_button(int nButton);

public slots:
    void on_collapsed(const QModelIndex& index);
    void on_expanded(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    TreeItem* ItemOf(const QModelIndex& index) const;
    void StartDragNodes();

    // where the last left press happened: the start of a drag
    QPoint m_ptPress;
    // drag rules
    bool m_bDrag;
    bool m_bDragAnyState;
    bool m_bDragParents;
    // hit test and expansion
    bool m_bButtonAlignRight;
    int m_nExpandAll;
    bool m_bExpandOnClick;
    // the ids of the last checked-cameras drag, named by its "id" property
    QList<qlonglong> m_lstDragIds;
};

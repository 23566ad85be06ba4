#pragma once
// The base of the item delegates a TreeModel installs on its view: the standard node delegate
// and the record-file and record-tag delegates of playback. The model tells them whether nodes
// carry check boxes and whether a row's width follows its content.

#include <QStyledItemDelegate>

class TreeItem;

class ParentDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ParentDelegate(QObject* parent = nullptr);

    virtual void SetCheckable(bool bCheckable) = 0;
    virtual void SetAutoWidth(bool bAutoWidth) = 0;

protected:
    // The node of an index of a TreeModel; null (logged) for any other index.
    static TreeItem* ItemOf(const QModelIndex& index, int nLine);
    // Background of a cell by selection and hover.
    static void PaintBackground(QPainter* painter, const QStyleOptionViewItem& option);
    // The node's icon with its status icons drawn over it, at (x, y).
    static void PaintIcon(QPainter* painter, const TreeItem* item, int x, int y);
    // The check box of a checkable row, from the model's check state of the index.
    static void PaintCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    // The icon of a folder node follows its expansion.
    static void UpdateFolderIcon(TreeItem* item);
    static bool IsHot(const QStyleOptionViewItem& option);

    // The node of the playback record lists: item buttons drawn from the right edge of the cell
    // (button k with its left edge 29 + 24k pixels left of that edge) while the row is selected
    // or under the mouse, for a view whose button slots count from the right.
    static void PaintRecordNode(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                bool bCheckable, const QColor& clrText);
    // Rows are 28 pixels high; with auto width as wide as the node's content.
    static QSize RecordNodeSize(const QStyleOptionViewItem& option, const QModelIndex& index, bool bCheckable,
                                bool bAutoWidth);
};

#pragma once
// A checkable tree of recordings: group rows over record rows, five columns (start, length,
// kind, and two without text). A check on a row reaches every visible row below it, and a
// parent is checked exactly when all its visible children are; rows the view hides neither
// take a propagated check nor hold their parent back. Role 256 of column 0 tells whether a row
// is the recording that plays now.

#include "AvBeans.h"

#include <QAbstractItemModel>

class FileTreeDelegate;
class FileTreeItem;
class QTreeView;

class FileTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static const int kPlayingRole = 256;

    FileTreeModel(QTreeView* pView, QObject* parent = nullptr);
    ~FileTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Announces rows whose nodes were added before (AddItem, AddEmptyItems).
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Node building without notification: the caller resets the model or calls insertRows.
    FileTreeItem* AddItem(const FileTreeItem& source, FileTreeItem* pParent);
    void AddEmptyItems(const QList<FileTreeItem*>& lstItems, FileTreeItem* pParent);
    void Clear();
    // Every descendant of the node (the root when null) in pre-order.
    void GetAllItems(FileTreeItem* pParent, QList<FileTreeItem*>& lstOut) const;
    bool IsTopLevelItem(FileTreeItem* pItem) const;
    // Hides the top-level rows without children.
    void HideEmptyTopItems();
    void SetPlayingRecord(const CRecordBean& oRecord);

    // True when no visible child of the row is unchecked (also without children).
    bool IsAllChildrenChecked(const QModelIndex& parent) const;
    void SetCheckState(const QModelIndex& index, const QVariant& value, int role, bool bNotify);
    void UpdateParentCheck(const QModelIndex& index);

    FileTreeItem* Root() const { return m_pRoot; }

    // "hh:mm:ss" with at least two hour digits.
    static QString LengthText(N_TIME_T lSeconds);

signals:
    void check_changed();

private:
    FileTreeItem* ItemOf(const QModelIndex& index) const;
    bool IsRowHidden(const QModelIndex& index) const;

    QTreeView* m_pView;
    FileTreeItem* m_pRoot;
    FileTreeDelegate* m_pDelegate;
    CRecordBean m_oPlayingRecord;
};

/*
 * Exposes a tree of FileTreeItem nodes under a hidden root as a five-column Qt model, and installs
 * a FileTreeDelegate it owns on the view. Check state lives in column 0: a leaf reports its own
 * flag, and a node with children reports whether all its visible children are checked. setData
 * pushes a new state down to visible children and back up to the ancestors. AddItem and
 * AddEmptyItems change the tree without telling views, while insertRows only tells them, so
 * callers pair them. Hidden rows come from the view, so without one nothing is hidden.
 */
#include "file_tree_model.h"
#include "svc_access.h"

#include "file_tree_delegate.h"
#include "file_tree_item.h"

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>
#include <QTreeView>

namespace {

const int kColumns = 5;
const int kRecordTypeAlarm = 1;

} // namespace

FileTreeModel::FileTreeModel(QTreeView* pView, QObject* parent)
    : QAbstractItemModel(parent), m_pView(pView), m_pRoot(new FileTreeItem(nullptr)),
      m_pDelegate(new FileTreeDelegate(pView, nullptr))
{
    if (m_pView)
        m_pView->setItemDelegate(m_pDelegate);
}

FileTreeModel::~FileTreeModel()
{
    delete m_pRoot;
    delete m_pDelegate;
}

FileTreeItem* FileTreeModel::ItemOf(const QModelIndex& index) const
{
    // An invalid index stands for the root, so top-level lookups go through m_pRoot.
    return index.isValid() ? static_cast<FileTreeItem*>(index.internalPointer()) : m_pRoot;
}

bool FileTreeModel::IsRowHidden(const QModelIndex& index) const
{
    return m_pView && m_pView->isRowHidden(index.row(), index.parent());
}

QModelIndex FileTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    FileTreeItem* pChild = ItemOf(parent)->Child(row);
    return pChild ? createIndex(row, column, pChild) : QModelIndex();
}

QModelIndex FileTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    FileTreeItem* pParent = ItemOf(index)->Parent();
    // Top-level nodes report an invalid parent, as Qt expects, because the root has no index.
    if (!pParent || pParent == m_pRoot)
        return QModelIndex();
    return createIndex(pParent->Row(), 0, pParent);
}

int FileTreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    return ItemOf(parent)->ChildCount();
}

int FileTreeModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return kColumns;
}

QString FileTreeModel::LengthText(N_TIME_T lSeconds)
{
    // 3725 seconds gives 01:02:05; hours above 99 just widen the first field.
    const qint64 s = lSeconds;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QVariant FileTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const FileTreeItem* pItem = ItemOf(index);
    const CFileItemBean& bean = pItem->bean;
    if (role == Qt::DisplayRole) {
        // Group rows show their name in column 0 only.
        if (bean.nItemType != 0)
            return index.column() == 0 ? QVariant(bean.strName) : QVariant();
        switch (index.column()) {
        case 0:
            return QString::fromStdString(CCommonUtil::GetLocalTimeString(bean.oRecord.lBeginTime));
        case 1:
            // The length is the recording's end minus its begin.
            return LengthText(bean.oRecord.lEndTime - bean.oRecord.lBeginTime);
        case 2:
            return bean.oRecord.enType == kRecordTypeAlarm ? QObject::tr("Alarm") : QObject::tr("General");
        default:
            return QVariant();
        }
    }
    // Check state and the playing mark are given for column 0 only.
    if (index.column() != 0)
        return QVariant();
    if (role == Qt::CheckStateRole) {
        // A node with children reports the derived state; its own flag is used only when it has
        // none.
        const bool bChecked = pItem->HasChildren() ? IsAllChildrenChecked(index) : pItem->bChecked;
        return bChecked ? Qt::Checked : Qt::Unchecked;
    }
    if (role == kPlayingRole)
        return bean.oRecord == m_oPlayingRecord;
    return QVariant();
}

bool FileTreeModel::IsAllChildrenChecked(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return false;
    if (!parent.internalPointer()) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return false;
    }
    const int nRows = rowCount(parent);
    for (int r = 0; r < nRows; ++r) {
        const QModelIndex child = index(r, 0, parent);
        // Hidden children never block the result. So a group whose visible children are all
        // checked, or whose children are all hidden, reports checked. Nested groups are answered
        // through data, which recurses back here.
        if (data(child, Qt::CheckStateRole).toInt() == Qt::Unchecked && !IsRowHidden(child))
            return false;
    }
    return true;
}

bool FileTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    SetCheckState(index, value, role, true);
    // Reports success even when the role or column made SetCheckState ignore the call.
    return true;
}

void FileTreeModel::SetCheckState(const QModelIndex& index, const QVariant& value, int role, bool bNotify)
{
    if (role != Qt::CheckStateRole || index.column() != 0)
        return;
    FileTreeItem* pItem = index.isValid() ? static_cast<FileTreeItem*>(index.internalPointer()) : nullptr;
    if (!pItem) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    const int nValue = value.toInt();
    // Only a real change of the stored flag emits dataChanged and updates the ancestors.
    if ((nValue == Qt::Unchecked && pItem->bChecked) || (nValue == Qt::Checked && !pItem->bChecked)) {
        pItem->bChecked = nValue == Qt::Checked;
        emit dataChanged(index, index);
        UpdateParentCheck(index);
    }
    const int nRows = rowCount(index);
    for (int r = 0; r < nRows; ++r) {
        const QModelIndex child = this->index(r, 0, index);
        // Example: checking a group with leaves A and B visible and C hidden sets A and B. C keeps
        // its flag, and the group still shows checked because C is hidden. Recursive calls pass
        // false, so check_changed goes out once per setData.
        if (data(child, Qt::CheckStateRole).toInt() != nValue && !IsRowHidden(child))
            SetCheckState(child, value, role, false);
    }
    if (bNotify)
        emit check_changed();
}

void FileTreeModel::UpdateParentCheck(const QModelIndex& index)
{
    QModelIndex parentIndex = parent(index);
    while (parentIndex.isValid()) {
        FileTreeItem* pParent = static_cast<FileTreeItem*>(parentIndex.internalPointer());
        if (!pParent) {
            UI_LOG(4, QStringLiteral("pFatherItem is null"));
            return;
        }
        // The climb goes on past a parent that needs no change: while a group is checked
        // child by child, a lower group can already hold its new flag when its last child
        // arrives, and the groups above it would otherwise keep a stale flag (and miss the
        // repaint of their next change).
        const bool bAll = IsAllChildrenChecked(parentIndex);
        if (bAll != pParent->bChecked) {
            pParent->bChecked = bAll;
            emit dataChanged(parentIndex, parentIndex);
        }
        parentIndex = parent(parentIndex);
    }
}

Qt::ItemFlags FileTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool FileTreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Creates no nodes; it only notifies views around rows the caller adds itself.
    beginInsertRows(parent, row, row + count - 1);
    endInsertRows();
    return true;
}

bool FileTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // The invalid index stands for the root in Qt, but here it names no node: the caller must
    // say which group it empties (Clear empties the top level).
    if (count <= 0 || !parent.isValid() || !parent.internalPointer())
        return false;
    FileTreeItem* pParent = static_cast<FileTreeItem*>(parent.internalPointer());
    if (row < 0 || row + count > pParent->ChildCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int n = 0; n < count; ++n)
        pParent->RemoveChild(pParent->Child(row));
    endRemoveRows();
    return true;
}

FileTreeItem* FileTreeModel::AddItem(const FileTreeItem& source, FileTreeItem* pParent)
{
    FileTreeItem* pOwner = pParent ? pParent : m_pRoot;
    auto* pItem = new FileTreeItem(pOwner);
    // Copies the bean fields only; the check, expansion and hover state and any children of source
    // are not taken.
    pItem->bean.nItemType = source.bean.nItemType;
    pItem->bean.nDownloadable = source.bean.nDownloadable;
    pItem->bean.strName = source.bean.strName;
    pItem->bean.oRecord = source.bean.oRecord;
    pOwner->AppendChild(pItem);
    return pItem;
}

void FileTreeModel::AddEmptyItems(const QList<FileTreeItem*>& lstItems, FileTreeItem* pParent)
{
    FileTreeItem* pOwner = pParent ? pParent : m_pRoot;
    // Appends one blank node per entry of lstItems; the entries themselves are not read.
    for (int n = 0; n < lstItems.size(); ++n)
        pOwner->AppendChild(new FileTreeItem(pOwner));
}

void FileTreeModel::Clear()
{
    const int nCount = m_pRoot->ChildCount();
    if (nCount == 0)
        return;
    // Top-level rows are announced against the invalid index, which removeRows refuses.
    beginRemoveRows(QModelIndex(), 0, nCount - 1);
    while (m_pRoot->ChildCount() > 0)
        m_pRoot->RemoveChild(m_pRoot->Child(0));
    endRemoveRows();
}

void FileTreeModel::GetAllItems(FileTreeItem* pParent, QList<FileTreeItem*>& lstOut) const
{
    const FileTreeItem* pOwner = pParent ? pParent : m_pRoot;
    // Depth-first, each node before its children; lstOut is appended to, not cleared first.
    for (int n = 0; n < pOwner->ChildCount(); ++n) {
        FileTreeItem* pChild = pOwner->Child(n);
        lstOut.append(pChild);
        GetAllItems(pChild, lstOut);
    }
}

bool FileTreeModel::IsTopLevelItem(FileTreeItem* pItem) const
{
    return pItem && pItem->Parent() == m_pRoot;
}

void FileTreeModel::HideEmptyTopItems()
{
    if (!m_pView)
        return;
    for (int r = 0; r < m_pRoot->ChildCount(); ++r)
        m_pView->setRowHidden(r, QModelIndex(), !m_pRoot->Child(r)->HasChildren());
}

void FileTreeModel::SetPlayingRecord(const CRecordBean& oRecord)
{
    // Only stored; kPlayingRole compares every row against it when asked.
    m_oPlayingRecord = oRecord;
}

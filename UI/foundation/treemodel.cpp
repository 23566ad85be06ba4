#include "treemodel.h"
#include "svc_access.h"

#include "file_item_delegate.h"
#include "foundation_res.h"
#include "record_tag_delegate.h"
#include "tree_item_delegate.h"
#include "treeviewex.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QThread>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Above this many changed nodes one repaint of the whole view is cheaper than one per node
// (the view looks each node up among its laid-out rows).
const int kMaxSingleRepaints = 64;

// Tombstones of the check list are compacted away once there are this many and more of them
// than live entries.
const int kMinTombstones = 32;

// No copy of the check list has been taken since the last copy was dropped.
const quint64 kNoCopy = std::numeric_limits<quint64>::max();

// A node's id as the keys and id lists use it: 0 when the data does not convert.
qint64 IdOf(const QVariant& data)
{
    bool bOk = false;
    const qlonglong lId = data.toLongLong(&bOk);
    return bOk ? lId : 0;
}

// The place of a node type in the order of children: the position of its bit, and after every
// single bit for a type that is not one, so that such a node is kept, last.
int TypeRank(int nType)
{
    if (nType > 0 && (nType & (nType - 1)) == 0 && nType <= TREE_NODE_ANY)
        return qCountTrailingZeroBits(static_cast<quint32>(nType));
    return 29;
}

// Whether text contains the case-folded needle (which has no characters beyond the basic
// plane), ignoring case as QString::contains does; folding the needle once and the text as it
// is scanned keeps a keystroke's filter over tens of thousands of nodes cheap.
bool ContainsFolded(const QString& text, const QString& strNeedle)
{
    const int nNeedle = strNeedle.size();
    const int nText = text.size();
    if (nNeedle == 0)
        return true;
    if (nNeedle > nText)
        return false;
    const ushort* pText = text.utf16();
    const ushort* pNeedle = strNeedle.utf16();
    auto fold = [](ushort c) -> ushort {
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? static_cast<ushort>(c + 32) : c;
        return static_cast<ushort>(QChar::toCaseFolded(static_cast<uint>(c)));
    };
    // A character beyond the basic plane folds into one beyond it again, so its halves never
    // equal a character of a needle that has none: comparing code units is enough.
    const ushort first = pNeedle[0];
    for (int i = 0; i + nNeedle <= nText; ++i) {
        if (fold(pText[i]) != first)
            continue;
        int j = 1;
        while (j < nNeedle && fold(pText[i + j]) == pNeedle[j])
            ++j;
        if (j == nNeedle)
            return true;
    }
    return false;
}

template <typename F> void ForEachDescendant(const TreeItem* item, F&& f)
{
    for (int i = 0; i < item->ChildCount(); ++i) {
        TreeItem* child = item->Child(i);
        f(child);
        ForEachDescendant(child, f);
    }
}

} // namespace

// ---- CTreeItemBean ----

CTreeItemBean::CTreeItemBean() : m_varData(int(0)), m_nState(0), m_nOrder(0), m_nNodeType(TREE_NODE_ANY) {}

CTreeItemBean::~CTreeItemBean() = default;

// ---- TreeItem ----

TreeItem::TreeItem(TreeItem* parent)
    : m_bHighlight(false), m_bExpanded(false), m_nButtonStart(0), m_nHoverButton(-1), m_pParent(parent),
      m_pModel(nullptr), m_nRow(0), m_nCheckPos(-1), m_bHidden(false), m_bViewHidden(false), m_bDead(false),
      m_nShownChildren(0), m_nShownChecked(0)
{
}

TreeItem::~TreeItem()
{
    qDeleteAll(m_vecChildren);
}

TreeItem* TreeItem::Child(int row) const
{
    return row >= 0 && row < m_vecChildren.size() ? m_vecChildren.at(row) : nullptr;
}

int TreeItem::Row() const
{
    if (!m_pParent)
        return 0;
    if (m_pParent->Child(m_nRow) == this)
        return m_nRow;
    return m_pParent->m_vecChildren.indexOf(const_cast<TreeItem*>(this));
}

void TreeItem::AppendChild(TreeItem* child)
{
    if (!child)
        return;
    child->m_pParent = this;
    child->m_nRow = m_vecChildren.size();
    m_vecChildren.append(child);
}

void TreeItem::RemoveChild(TreeItem* child)
{
    if (m_pModel) {
        m_pModel->DeleteItem(child, this);
        return;
    }
    const int nRow = m_vecChildren.indexOf(child);
    if (nRow < 0)
        return;
    m_vecChildren.remove(nRow);
    for (int i = nRow; i < m_vecChildren.size(); ++i)
        m_vecChildren[i]->m_nRow = i;
    delete child;
}

void TreeItem::SetBean(const CTreeItemBean& bean)
{
    m_bean = bean;
}

uint qHash(const TreeItemKey& key, uint seed)
{
    return qHash(key.lId, seed) ^ (qHash(key.lParentId, seed) * 31u) ^ (uint(key.nType) * 0x9E3779B9u) ^
           uint(key.nParentType);
}

// ---- TreeModel: construction ----

TreeModel::TreeModel(QTreeView* view, bool bCheckable, bool bAutoWidth, bool bShowLines, bool bButtonsAlways,
                     int nDelegateType, QObject* parent)
    : QAbstractItemModel(parent), m_pView(view), m_pRoot(new TreeItem), m_pDelegate(nullptr), m_bCheckable(bCheckable),
      m_bAutoWidth(bAutoWidth), m_nCheckCount(0), m_nCheckVersion(0), m_nLastCheckVersion(kNoCopy),
      m_bCountsDirty(false), m_bFilterInPlane(true), m_bFilterExpanded(false), m_bAnyHidden(false), m_nSavedHScroll(0),
      m_nSavedVScroll(0), m_pToCurrent(nullptr), m_nBatch(0), m_bDirtyAll(false)
{
    InitFoundationResources();
    m_pRoot->m_pModel = this;
    switch (nDelegateType) {
    case 1:
        m_pDelegate = new FileItemDelegate(bCheckable, bAutoWidth, nullptr);
        break;
    case 2:
        m_pDelegate = new RecordTagDelegate(bCheckable, bAutoWidth, nullptr);
        break;
    default:
        m_pDelegate = new TreeItemDelegate(bCheckable, bAutoWidth, bShowLines, bButtonsAlways, nullptr);
        break;
    }
    if (!m_pView)
        return;
    // A node closed by hand must open again with the next keywords.
    connect(m_pView, &QTreeView::collapsed, this, [this]() { m_bFilterExpanded = false; });
    m_pView->setItemDelegate(m_pDelegate);
    // The node delegates give rows of 28 pixels, so the view need not measure them; record-file
    // rows are two lines high and their channel rows one.
    m_pView->setUniformRowHeights(nDelegateType != 1);
    if (bShowLines)
        m_pView->setObjectName(QStringLiteral("TreeShowLine"));
    if (bAutoWidth) {
        m_pView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_pView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_pView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_pView->header()->setStretchLastSection(false);
    }
}

TreeModel::~TreeModel()
{
    if (m_pView && m_pView->itemDelegate() == m_pDelegate)
        m_pView->setItemDelegate(nullptr);
    qDeleteAll(m_vecDeleted);
    delete m_pRoot;
    delete m_pDelegate;
}

// ---- item model ----

TreeItem* TreeModel::ItemOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TreeItem*>(index.internalPointer());
}

QModelIndex TreeModel::IndexOf(TreeItem* item) const
{
    if (!item || item == m_pRoot || item->m_bDead)
        return QModelIndex();
    return createIndex(item->m_nRow, 0, item);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const TreeItem* pParent = parent.isValid() ? ItemOf(parent) : m_pRoot;
    if (!pParent)
        return QModelIndex();
    TreeItem* child = pParent->Child(row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    const TreeItem* item = ItemOf(index);
    if (!item || !item->m_pParent || item->m_pParent == m_pRoot)
        return QModelIndex();
    return createIndex(item->m_pParent->m_nRow, 0, item->m_pParent);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return m_pRoot->ChildCount();
    const TreeItem* item = ItemOf(parent);
    if (!item) {
        UI_LOG(4, "pParentItem is null");
        return 0;
    }
    return item->ChildCount();
}

int TreeModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return 1;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    const TreeItem* item = ItemOf(index);
    if (!item)
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return item->m_bean.m_strText;
    if (role == Qt::CheckStateRole && index.column() == 0)
        return CheckStateOf(item);
    return QVariant();
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (m_nLastCheckVersion != m_nCheckVersion) {
        m_vecLastCheck = CheckList();
        m_nLastCheckVersion = m_nCheckVersion;
    }
    TreeItem* item = ItemOf(index);
    if (item && index.column() == 0) {
        if (role == Qt::EditRole) {
            // The owner renames the object and rebuilds; the node keeps its text until then.
            emit text_changed(index, value);
        } else if (role == Qt::CheckStateRole) {
            BeginBatch();
            UpdateCheckState(item, value.toInt());
            if (value.toInt() == Qt::Unchecked)
                PruneAfterUncheck(item);
            EndBatch();
            emit check_changed();
        }
    }
    return true;
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    if (m_bCheckable && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    // Nodes only change in a reset. Telling the view which ones are leaves spares it a
    // remembered expansion for each of them when it expands everything.
    const TreeItem* item = ItemOf(index);
    if (item && !item->HasChildren())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

// ---- building ----

TreeItemKey TreeModel::KeyOf(const TreeItem* item) const
{
    TreeItemKey key;
    if (!item)
        return key;
    key.lId = IdOf(item->m_bean.m_varData);
    key.nType = item->m_bean.m_nNodeType;
    if (item->m_pParent) {
        key.lParentId = IdOf(item->m_pParent->m_bean.m_varData);
        key.nParentType = item->m_pParent->m_bean.m_nNodeType;
    }
    return key;
}

void TreeModel::BeginUpdate(bool bKeepState)
{
    Clear(bKeepState);
    beginResetModel();
}

TreeItem* TreeModel::AddItem(const TreeItem& prototype, TreeItem* parent)
{
    TreeItem* pParent = parent ? parent : m_pRoot;
    TreeItem* item = new TreeItem(pParent);
    item->m_pModel = this;
    item->SetBean(prototype.m_bean);
    item->m_lstButton = prototype.m_lstButton;
    item->m_lstHoverIcon = prototype.m_lstHoverIcon;
    item->m_strIcon = prototype.m_strIcon;
    item->m_lstStatusIcon = prototype.m_lstStatusIcon;
    item->m_bHighlight = prototype.m_bHighlight;
    pParent->AppendChild(item);
    m_bCountsDirty = true;

    const TreeItemKey key = KeyOf(item);
    if (!m_setSavedExpanded.isEmpty() && m_setSavedExpanded.contains(key))
        m_vecToExpand.append(item);
    if (m_bCheckable) {
        if (!m_setSavedChecked.isEmpty()) {
            if (m_setSavedChecked.contains(key)) {
                m_vecToCheck.append(item);
            } else if (m_setSavedChecked.contains(KeyOf(pParent))) {
                // A child added under a checked parent comes back checked, and so do its own.
                m_setSavedChecked.insert(key);
                m_vecToCheck.append(item);
            }
        }
    } else if (key == m_keySavedCurrent) {
        m_pToCurrent = item;
    }
    return item;
}

void TreeModel::MarkDead(TreeItem* item)
{
    item->m_bDead = true;
    if (item->m_nCheckPos >= 0) {
        m_vecCheck[item->m_nCheckPos] = nullptr;
        item->m_nCheckPos = -1;
        --m_nCheckCount;
        ++m_nCheckVersion;
    }
    for (TreeItem* child : qAsConst(item->m_vecChildren))
        MarkDead(child);
}

void TreeModel::DeleteItem(TreeItem* item, TreeItem* parent)
{
    TreeItem* pParent = parent ? parent : m_pRoot;
    if (!item || item->m_bDead)
        return;
    int nRow = pParent->Child(item->m_nRow) == item ? item->m_nRow : pParent->m_vecChildren.indexOf(item);
    if (nRow < 0)
        return;
    pParent->m_vecChildren.remove(nRow);
    for (int i = nRow; i < pParent->m_vecChildren.size(); ++i)
        pParent->m_vecChildren[i]->m_nRow = i;
    // The node stays allocated until no list of the model can name it any more, so that a
    // pointer to it is never mistaken for a new node at the same address.
    MarkDead(item);
    item->m_pParent = nullptr;
    m_vecDeleted.append(item);
    m_bCountsDirty = true;
    CompactCheckList();
}

void TreeModel::FlushDeleted()
{
    if (m_vecDeleted.isEmpty())
        return;
    auto isDead = [](const TreeItem* item) { return item->m_bDead; };
    m_vecToExpand.erase(std::remove_if(m_vecToExpand.begin(), m_vecToExpand.end(), isDead), m_vecToExpand.end());
    m_vecToCheck.erase(std::remove_if(m_vecToCheck.begin(), m_vecToCheck.end(), isDead), m_vecToCheck.end());
    m_vecLastCheck.erase(std::remove_if(m_vecLastCheck.begin(), m_vecLastCheck.end(), isDead), m_vecLastCheck.end());
    if (m_pToCurrent && m_pToCurrent->m_bDead)
        m_pToCurrent = nullptr;
    qDeleteAll(m_vecDeleted);
    m_vecDeleted.clear();
}

void TreeModel::EndUpdate(bool bSort, bool bRestoreState)
{
    FlushDeleted();
    if (bSort)
        SortItems(m_pRoot, 0);
    endResetModel();
    ResetHidden();
    if (bRestoreState) {
        if (m_bCheckable) {
            BeginBatch();
            for (TreeItem* item : qAsConst(m_vecToCheck))
                UpdateCheckState(item, Qt::Checked);
            EndBatch();
        } else if (m_pToCurrent && m_pView && m_pView->model() == this) {
            m_pView->setCurrentIndex(IndexOf(m_pToCurrent));
        }
    }
    RestoreExpansion(bRestoreState);
}

void TreeModel::Clear(bool bKeepState)
{
    FlushDeleted();
    if (!m_pRoot->HasChildren())
        return;
    m_nSavedHScroll = 0;
    m_nSavedVScroll = 0;
    if (bKeepState) {
        if (m_bCheckable) {
            SetFilter(QString());
            m_setSavedChecked.clear();
            for (TreeItem* item : CheckList())
                m_setSavedChecked.insert(KeyOf(item));
        } else {
            m_keySavedCurrent = KeyOf(GetCurrentItem());
        }
        m_setSavedExpanded.clear();
        ForEachDescendant(m_pRoot, [this](TreeItem* item) {
            if (item->m_bExpanded)
                m_setSavedExpanded.insert(KeyOf(item));
        });
        if (m_pView) {
            m_nSavedVScroll = m_pView->verticalScrollBar()->value();
            if (m_bAutoWidth)
                m_nSavedHScroll = m_pView->horizontalScrollBar()->value();
        }
    }

    beginRemoveRows(QModelIndex(), 0, m_pRoot->ChildCount() - 1);
    ClearCheckList();
    // The copy names nodes that are about to go; restoring it would check nothing that remains.
    m_vecLastCheck.clear();
    m_nLastCheckVersion = kNoCopy;
    m_vecToExpand.clear();
    m_vecToCheck.clear();
    m_pToCurrent = nullptr;
    m_bFilterExpanded = false;
    QVector<TreeItem*> vecTop;
    vecTop.swap(m_pRoot->m_vecChildren);
    qDeleteAll(vecTop);
    m_bCountsDirty = true;
    endRemoveRows();
}

void TreeModel::Refresh()
{
    FlushDeleted();
    beginResetModel();
    endResetModel();
    ResetHidden();
    RestoreExpansion(false);
}

// ---- checks ----

int TreeModel::CheckStateOf(const TreeItem* item) const
{
    EnsureCounts();
    if (item->m_nShownChildren > 0)
        return item->m_nShownChecked == item->m_nShownChildren ? Qt::Checked : Qt::Unchecked;
    return item->m_nCheckPos >= 0 ? Qt::Checked : Qt::Unchecked;
}

bool TreeModel::IsAllChildrenChecked(const TreeItem* item) const
{
    EnsureCounts();
    return item->m_nShownChecked == item->m_nShownChildren;
}

void TreeModel::EnsureCounts() const
{
    if (m_bCountsDirty)
        RecountChecks();
}

void TreeModel::RecountChecks() const
{
    m_bCountsDirty = false;
    RecountSubtree(m_pRoot);
}

void TreeModel::RecountSubtree(TreeItem* item) const
{
    for (TreeItem* child : qAsConst(item->m_vecChildren))
        RecountSubtree(child);
    RecountNode(item);
}

void TreeModel::RecountNode(TreeItem* item) const
{
    int nShown = 0;
    int nChecked = 0;
    for (TreeItem* child : qAsConst(item->m_vecChildren)) {
        if (child->m_bHidden)
            continue;
        ++nShown;
        const bool bChecked =
            child->m_nShownChildren > 0 ? child->m_nShownChecked == child->m_nShownChildren : child->m_nCheckPos >= 0;
        if (bChecked)
            ++nChecked;
    }
    item->m_nShownChildren = nShown;
    item->m_nShownChecked = nChecked;
}

void TreeModel::SetInCheckList(TreeItem* item, bool bIn)
{
    if ((item->m_nCheckPos >= 0) == bIn)
        return;
    EnsureCounts();
    int nOld = CheckStateOf(item);
    if (bIn) {
        item->m_nCheckPos = m_vecCheck.size();
        m_vecCheck.append(item);
        ++m_nCheckCount;
    } else {
        m_vecCheck[item->m_nCheckPos] = nullptr;
        item->m_nCheckPos = -1;
        --m_nCheckCount;
        CompactCheckList();
    }
    ++m_nCheckVersion;

    // A parent's state follows its shown children: carry the change up as far as it reaches.
    TreeItem* x = item;
    int nNew = CheckStateOf(x);
    while (nOld != nNew && !x->m_bHidden && x->m_pParent) {
        TreeItem* p = x->m_pParent;
        const int nParentOld = CheckStateOf(p);
        p->m_nShownChecked += nNew == Qt::Checked ? 1 : -1;
        x = p;
        nOld = nParentOld;
        nNew = CheckStateOf(p);
        if (nOld != nNew)
            MarkChanged(p);
    }
}

void TreeModel::UpdateCheckState(TreeItem* item, int nValue)
{
    if (!item || item == m_pRoot || item->m_bDead)
        return;
    if (nValue == Qt::Unchecked) {
        if (item->m_nCheckPos >= 0) {
            SetInCheckList(item, false);
            MarkChanged(item);
            UpdateParentCheck(item);
        }
    } else if (nValue == Qt::Checked) {
        if (item->m_nCheckPos < 0) {
            SetInCheckList(item, true);
            MarkChanged(item);
            UpdateParentCheck(item);
        }
    }
    // Hidden (filtered-out) children keep their state.
    for (TreeItem* child : qAsConst(item->m_vecChildren)) {
        if (!child->m_bHidden && CheckStateOf(child) != nValue)
            UpdateCheckState(child, nValue);
    }
}

void TreeModel::UpdateParentCheck(TreeItem* item)
{
    for (TreeItem* p = item->m_pParent; p && p != m_pRoot; p = p->m_pParent) {
        const bool bAll = IsAllChildrenChecked(p);
        const bool bIn = p->m_nCheckPos >= 0;
        if (bAll && !bIn)
            SetInCheckList(p, true);
        else if (!bAll && bIn)
            SetInCheckList(p, false);
        else
            break;
        MarkChanged(p);
    }
}

void TreeModel::PruneUncheckedParent(TreeItem* item)
{
    // A node with shown children shows their state; listed while they are not all checked, it
    // would be reported as checked. Taking it out changes no state, so nothing above changes.
    if (item->m_nCheckPos < 0 || item->m_nShownChildren == 0 || item->m_nShownChecked == item->m_nShownChildren)
        return;
    m_vecCheck[item->m_nCheckPos] = nullptr;
    item->m_nCheckPos = -1;
    --m_nCheckCount;
    ++m_nCheckVersion;
    CompactCheckList();
}

void TreeModel::PruneAfterUncheck(TreeItem* item)
{
    // Unchecking a node asks its parent whether all children are checked before the node's own
    // children are unchecked, so the node still counts as checked there and the parent stays
    // (or comes back) in the list; so may the parents inside the node's subtree.
    EnsureCounts();
    PruneUncheckedParent(item);
    ForEachDescendant(item, [this](TreeItem* child) { PruneUncheckedParent(child); });
    for (TreeItem* p = item->m_pParent; p && p != m_pRoot; p = p->m_pParent)
        PruneUncheckedParent(p);
}

QVector<TreeItem*> TreeModel::CheckList() const
{
    QVector<TreeItem*> vec;
    vec.reserve(m_nCheckCount);
    for (TreeItem* item : m_vecCheck) {
        if (item)
            vec.append(item);
    }
    return vec;
}

void TreeModel::ClearCheckList()
{
    for (TreeItem* item : qAsConst(m_vecCheck)) {
        if (item)
            item->m_nCheckPos = -1;
    }
    m_vecCheck.clear();
    m_nCheckCount = 0;
    ++m_nCheckVersion;
    m_bCountsDirty = true;
}

void TreeModel::CompactCheckList()
{
    const int nTombstones = m_vecCheck.size() - m_nCheckCount;
    if (nTombstones < kMinTombstones || nTombstones <= m_nCheckCount)
        return;
    int nPos = 0;
    for (TreeItem* item : qAsConst(m_vecCheck)) {
        if (!item)
            continue;
        item->m_nCheckPos = nPos;
        m_vecCheck[nPos++] = item;
    }
    m_vecCheck.resize(nPos);
}

void TreeModel::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
    if (m_pDelegate)
        m_pDelegate->SetCheckable(bCheckable);
}

void TreeModel::GetCheckedIds(QList<qlonglong>& lstOut, int nMask, bool bTreeOrder, bool bNoDuplicates)
{
    lstOut.clear();
    QSet<qlonglong> setSeen;
    auto take = [&](const TreeItem* item) {
        const qlonglong lId = IdOf(item->m_bean.m_varData);
        if (bNoDuplicates) {
            if (setSeen.contains(lId))
                return;
            setSeen.insert(lId);
        }
        lstOut.append(lId);
    };
    if (!bTreeOrder) {
        for (const TreeItem* item : qAsConst(m_vecCheck)) {
            if (item && (item->m_bean.m_nNodeType & nMask) != 0)
                take(item);
        }
        return;
    }
    // Tree order: every node whose identity is that of a checked node, in pre-order.
    QSet<TreeItemKey> setKeys;
    for (const TreeItem* item : qAsConst(m_vecCheck)) {
        if (item && (item->m_bean.m_nNodeType & nMask) != 0)
            setKeys.insert(KeyOf(item));
    }
    if (setKeys.isEmpty())
        return;
    ForEachDescendant(m_pRoot, [&](const TreeItem* item) {
        if ((item->m_bean.m_nNodeType & nMask) != 0 && setKeys.contains(KeyOf(item)))
            take(item);
    });
}

void TreeModel::GetCheckedItemsByType(QList<TreeItem*>& lstOut, int nType)
{
    lstOut.clear();
    for (TreeItem* item : qAsConst(m_vecCheck)) {
        if (item && item->m_bean.m_nNodeType == nType)
            lstOut.append(item);
    }
}

void TreeModel::SetCheckedIds(const QList<qlonglong>& lstId, int nMask, bool bFlag, const QModelIndex& parent)
{
    Q_UNUSED(bFlag);
    if (lstId.isEmpty()) {
        ClearCheckList();
        FlushDeleted();
        beginResetModel();
        endResetModel();
        ResetHidden();
        RestoreExpansion(false);
        SetFilter(m_strFilter);
        return;
    }
    TreeItem* start = parent.isValid() ? ItemOf(parent) : m_pRoot;
    if (!start)
        return;
    BeginBatch();
    if (!parent.isValid()) {
        ClearCheckList();
        m_bDirtyAll = true;
    }
    const QSet<qlonglong> setIds(lstId.begin(), lstId.end());
    // Only the listed nodes themselves: checking a parent id does not check its children.
    ForEachDescendant(start, [&](TreeItem* item) {
        if ((item->m_bean.m_nNodeType & nMask) == 0 || !setIds.contains(IdOf(item->m_bean.m_varData)))
            return;
        if (item->m_nCheckPos < 0)
            SetInCheckList(item, true);
        MarkChanged(item);
        UpdateParentCheck(item);
    });
    EndBatch();
}

void TreeModel::SetCheckedAllExcept(const QSet<qlonglong>& setExcept, int nMask)
{
    BeginBatch();
    ClearCheckList();
    m_bDirtyAll = true;
    CheckAllExceptUnder(m_pRoot, setExcept, nMask);
    // The pass counted every node from its children's final state.
    m_bCountsDirty = false;
    ++m_nCheckVersion;
    EndBatch();
}

bool TreeModel::CheckAllExceptUnder(TreeItem* item, const QSet<qlonglong>& setExcept, int nMask)
{
    bool bBelow = false;
    for (TreeItem* child : qAsConst(item->m_vecChildren)) {
        if (CheckAllExceptUnder(child, setExcept, nMask))
            bBelow = true;
    }
    RecountNode(item);
    if (item == m_pRoot)
        return bBelow;
    bool bIn = (item->m_bean.m_nNodeType & nMask) != 0 && !setExcept.contains(IdOf(item->m_bean.m_varData));
    // Above a checked node the state follows the shown children, as one check at a time would
    // leave it.
    if (bBelow)
        bIn = item->m_nShownChecked == item->m_nShownChildren;
    if (bIn) {
        item->m_nCheckPos = m_vecCheck.size();
        m_vecCheck.append(item);
        ++m_nCheckCount;
    }
    return bIn || bBelow;
}

void TreeModel::UncheckAll()
{
    if (m_nCheckCount == 0)
        return;
    BeginBatch();
    for (TreeItem* item : CheckList())
        UpdateCheckState(item, Qt::Unchecked);
    EnsureCounts();
    for (TreeItem* item : CheckList())
        PruneUncheckedParent(item);
    EndBatch();
    m_vecLastCheck.clear();
    m_nLastCheckVersion = kNoCopy;
    emit check_changed();
}

void TreeModel::RestoreLastCheck()
{
    const QVector<TreeItem*> vecNow = CheckList();
    QVector<TreeItem*> vecLast;
    vecLast.reserve(m_vecLastCheck.size());
    for (TreeItem* item : qAsConst(m_vecLastCheck)) {
        if (!item->m_bDead)
            vecLast.append(item);
    }
    if (vecNow == vecLast)
        return;
    ClearCheckList();
    for (TreeItem* item : qAsConst(vecLast)) {
        if (item->m_nCheckPos >= 0)
            continue;
        item->m_nCheckPos = m_vecCheck.size();
        m_vecCheck.append(item);
        ++m_nCheckCount;
    }
    m_nLastCheckVersion = m_nCheckVersion;
}

// ---- repaint of changed nodes ----

void TreeModel::BeginBatch()
{
    ++m_nBatch;
}

void TreeModel::EndBatch()
{
    if (--m_nBatch > 0)
        return;
    if (m_bDirtyAll) {
        if (m_pRoot->HasChildren())
            emit dataChanged(index(0, 0), index(m_pRoot->ChildCount() - 1, 0), {Qt::CheckStateRole});
    } else {
        QSet<TreeItem*> setDone;
        for (TreeItem* item : qAsConst(m_vecDirty)) {
            if (item->m_bDead || setDone.contains(item))
                continue;
            setDone.insert(item);
            const QModelIndex idx = IndexOf(item);
            emit dataChanged(idx, idx, {Qt::CheckStateRole});
        }
    }
    m_vecDirty.clear();
    m_bDirtyAll = false;
}

void TreeModel::MarkChanged(TreeItem* item)
{
    if (!item || item == m_pRoot)
        return;
    if (m_nBatch == 0) {
        const QModelIndex idx = IndexOf(item);
        emit dataChanged(idx, idx, {Qt::CheckStateRole});
        return;
    }
    if (m_bDirtyAll)
        return;
    if (m_vecDirty.size() >= kMaxSingleRepaints) {
        m_bDirtyAll = true;
        m_vecDirty.clear();
        return;
    }
    m_vecDirty.append(item);
}

// ---- filter ----

bool TreeModel::Matches(const TreeItem* item) const
{
    if (!m_bFilterInPlane)
        return item->m_bean.m_strText.contains(m_strFilter, Qt::CaseInsensitive);
    return ContainsFolded(item->m_bean.m_strText, m_strFilterFolded);
}

void TreeModel::SetFilter(const QString& text)
{
    m_strFilter = text;
    m_strFilterFolded = text.toCaseFolded();
    m_bFilterInPlane = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    m_bAnyHidden = true;
    // The walk below recounts every node from its children on the way back up.
    m_bCountsDirty = false;
    FilterChildren(m_pRoot, false);
    SyncHiddenRows();
    if (text.isEmpty() || !m_pView || m_pView->model() != this) {
        m_bFilterExpanded = false;
        return;
    }
    // Keywords that only narrow the last ones show no row that was not shown, and expanded,
    // before; expanding everything again would only cost the view a full layout per keystroke.
    if (m_bFilterExpanded && m_strFilterFolded.contains(m_strExpandedFilter))
        return;
    m_pView->expandAll();
    m_bFilterExpanded = true;
    m_strExpandedFilter = m_strFilterFolded;
}

bool TreeModel::FilterChildren(TreeItem* item, bool bShowAll)
{
    bool bAny = false;
    for (TreeItem* child : qAsConst(item->m_vecChildren)) {
        if (bShowAll || Matches(child)) {
            child->m_bHidden = false;
            FilterChildren(child, true);
            bAny = true;
        } else {
            const bool bFound = FilterChildren(child, false);
            child->m_bHidden = !bFound;
            bAny = bAny || bFound;
        }
    }
    RecountNode(item);
    // Checks made under a filter may leave a parent listed whose children, all shown again, are
    // not all checked: it is taken out.
    if (m_strFilter.isEmpty() && item != m_pRoot)
        PruneUncheckedParent(item);
    return bAny;
}

void TreeModel::SyncHiddenRows()
{
    const bool bView = m_pView && m_pView->model() == this;
    // Only the topmost hidden rows are hidden in the view: the rows below them are out of sight
    // anyway, and every row hidden there costs the view a persistent index.
    std::function<void(TreeItem*, bool)> sync = [&](TreeItem* parent, bool bParentHidden) {
        const QModelIndex parentIndex = IndexOf(parent);
        for (TreeItem* child : qAsConst(parent->m_vecChildren)) {
            const bool bWant = child->m_bHidden && !bParentHidden;
            if (bWant != child->m_bViewHidden) {
                if (bView)
                    m_pView->setRowHidden(child->m_nRow, parentIndex, bWant);
                child->m_bViewHidden = bWant;
            }
            if (child->HasChildren())
                sync(child, child->m_bHidden);
        }
    };
    sync(m_pRoot, false);
}

void TreeModel::ResetHidden()
{
    m_bFilterExpanded = false;
    // A model reset clears the view's hidden rows; the nodes follow. Only a filter hides nodes,
    // and nodes are added shown: after a rebuild without a filter since, there is nothing to do.
    if (m_bAnyHidden) {
        ForEachDescendant(m_pRoot, [](TreeItem* item) {
            item->m_bHidden = false;
            item->m_bViewHidden = false;
        });
        m_bAnyHidden = false;
    }
    m_bCountsDirty = true;
}

void TreeModel::GetShownIds(int nType, QList<qlonglong>& lstOut, const QModelIndex& parent)
{
    auto take = [&](const TreeItem* item) {
        if (!item->m_bHidden && item->m_bean.m_nNodeType == nType)
            lstOut.append(IdOf(item->m_bean.m_varData));
    };
    if (parent.isValid()) {
        const TreeItem* item = ItemOf(parent);
        if (item)
            ForEachDescendant(item, take);
        return;
    }
    for (const TreeItem* top : qAsConst(m_pRoot->m_vecChildren))
        ForEachDescendant(top, take);
}

// ---- current node ----

TreeItem* TreeModel::GetCurrentItem() const
{
    if (!m_pView)
        return nullptr;
    return ItemOf(m_pView->currentIndex());
}

QVariant TreeModel::GetCurrentData() const
{
    const TreeItem* item = GetCurrentItem();
    return item ? item->m_bean.m_varData : QVariant(int(-1));
}

void TreeModel::SetCurrentItem(const QVariant& data, int nType, const QModelIndex& parent)
{
    // The node that the search ends on: a matching child ends its level; a child that does not
    // match is searched first, so with several matches the last one reached wins.
    std::function<TreeItem*(TreeItem*)> find = [&](TreeItem* item) -> TreeItem* {
        TreeItem* found = nullptr;
        for (TreeItem* child : qAsConst(item->m_vecChildren)) {
            if (child->m_bean.m_varData == data && (nType == TREE_NODE_ANY || child->m_bean.m_nNodeType == nType)) {
                found = child;
                break;
            }
            if (TreeItem* below = find(child))
                found = below;
        }
        return found;
    };
    TreeItem* start = parent.isValid() ? ItemOf(parent) : m_pRoot;
    if (!start || !m_pView)
        return;
    TreeItem* found = find(start);
    if (!found)
        return;
    const QModelIndex idx = IndexOf(found);
    m_pView->setCurrentIndex(idx);
    m_pView->scrollTo(idx, QAbstractItemView::EnsureVisible);
}

// ---- other ----

void TreeModel::GetAllItems(TreeItem* item, QList<TreeItem*>& lstOut) const
{
    ForEachDescendant(item ? item : m_pRoot, [&lstOut](TreeItem* node) { lstOut.append(node); });
}

QModelIndex TreeModel::GetItemIndex(TreeItem* item) const
{
    // Looked up rather than trusted: a pointer that no longer names a node gives no index.
    bool bFound = false;
    std::function<void(const TreeItem*)> search = [&](const TreeItem* node) {
        for (const TreeItem* child : node->m_vecChildren) {
            if (bFound)
                return;
            if (child == item) {
                bFound = true;
                return;
            }
            search(child);
        }
    };
    if (item)
        search(m_pRoot);
    return bFound ? IndexOf(item) : QModelIndex();
}

void TreeModel::SortItems(TreeItem* item, int nOrder)
{
    const int nCount = item->m_vecChildren.size();
    if (nCount > 1) {
        const bool bUnderDevice = item->m_bean.m_nNodeType == TREE_NODE_DEVICE;
        PinyinManager* pPinyin = PinyinManager::GetInstance();
        // The keys of this level, by the children's rows before sorting.
        QVector<PinyinCharList> vecKeys(nCount);
        for (int i = 0; i < nCount; ++i) {
            TreeItem* child = item->m_vecChildren[i];
            child->m_nRow = i;
            pPinyin->GetPinyinList(child->m_bean.m_strText, vecKeys[i]);
        }
        // Children group by ascending type bit whatever the order; within a group a device's
        // children go by order number first, everything by pinyin; equal ones keep their order.
        std::stable_sort(item->m_vecChildren.begin(), item->m_vecChildren.end(),
                         [&](const TreeItem* a, const TreeItem* b) {
                             const int nRankA = TypeRank(a->m_bean.m_nNodeType);
                             const int nRankB = TypeRank(b->m_bean.m_nNodeType);
                             if (nRankA != nRankB)
                                 return nRankA < nRankB;
                             int nCmp = 0;
                             if (bUnderDevice && a->m_bean.m_nOrder != b->m_bean.m_nOrder)
                                 nCmp = a->m_bean.m_nOrder < b->m_bean.m_nOrder ? -1 : 1;
                             if (nCmp == 0)
                                 nCmp = pPinyin->CompareList(vecKeys.at(a->m_nRow), vecKeys.at(b->m_nRow));
                             return nOrder == 0 ? nCmp < 0 : nCmp > 0;
                         });
        for (int i = 0; i < nCount; ++i)
            item->m_vecChildren[i]->m_nRow = i;
    }
    for (TreeItem* child : qAsConst(item->m_vecChildren))
        SortItems(child, nOrder);
}

void TreeModel::RestoreExpansion(bool bRestore)
{
    if (!m_pView || m_pView->model() != this)
        return;
    auto expandTopLevel = [this]() {
        for (TreeItem* top : qAsConst(m_pRoot->m_vecChildren))
            m_pView->expand(IndexOf(top));
    };
    if (bRestore) {
        if (m_vecToExpand.isEmpty()) {
            expandTopLevel();
        } else {
            for (TreeItem* item : qAsConst(m_vecToExpand))
                m_pView->expand(IndexOf(item));
        }
    } else {
        const TreeViewEx* pViewEx = qobject_cast<const TreeViewEx*>(m_pView.data());
        if (pViewEx && pViewEx->GetExpandAll())
            m_pView->expandAll();
        else
            expandTopLevel();
    }
    // After a reset the view lays its rows out lazily; the scroll ranges follow that layout, so
    // it is done now when a saved position has to fit into them.
    const bool bVertical = bRestore && m_nSavedVScroll > 0;
    const bool bHorizontal = m_bAutoWidth && m_nSavedHScroll > 0;
    if (bVertical || bHorizontal)
        m_pView->doItemsLayout();
    if (bRestore)
        m_pView->verticalScrollBar()->setValue(m_nSavedVScroll);
    if (m_bAutoWidth)
        m_pView->horizontalScrollBar()->setValue(m_nSavedHScroll);
}

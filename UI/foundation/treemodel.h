#pragma once
// The model behind every tree of the client: one column of TreeItem nodes that the owning panel
// builds itself from the service library's records. Beyond presenting nodes it carries what all
// trees share: check boxes whose parents follow their visible children, a text filter that hides
// rows in the view, the ids of checked nodes by node-type mask, and rebuilds that keep checks,
// expansion, the current node and the scroll positions of every node whose identity (its id and
// type with its parent's id and type) survived.
//
// The model works only with its view (a TreeViewEx): it hides rows through it, reads and sets its
// current index and scroll bars, and installs its item delegate on it.

#include "pinyin_manager.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

class ParentDelegate;
class QTreeView;
class TreeModel;

// The type of a tree node: single bits, so that callers combine them into masks.
typedef enum tagTreeNodeType : int {
    TREE_NODE_ORG = 0x1,            // organisation (organisation kind 0)
    TREE_NODE_FOLDER = 0x2,         // user folder: favourites folder, history root
    TREE_NODE_DEVICE = 0x4,         // device; its children order by order number first
    TREE_NODE_CAMERA = 0x8,         // video channel
    TREE_NODE_DECODE = 0x10,        // decoding channel
    TREE_NODE_ALARM_IN = 0x20,      // switch input, ring channel
    TREE_NODE_ALARM_OUT = 0x40,     // switch output
    TREE_NODE_ACCESS_POINT = 0x100, // access-control point
    TREE_NODE_DOOR = 0x200,         // door
    TREE_NODE_DEV_AUDIO = 0x400,    // audio channel of a recorder
    TREE_NODE_CAM_AUDIO = 0x800,    // audio channel of a camera
    TREE_NODE_ALARM_GROUP = 0x1000, // alarm sub-type group
    TREE_NODE_ALARM_TYPE = 0x2000,  // alarm sub-type
    TREE_NODE_SEQUENCE = 0x4000,    // sequence resource
    TREE_NODE_MAP = 0x8000,         // e-map
    TREE_NODE_HOT_ZONE = 0x10000,   // hot zone of a map
    TREE_NODE_WALL_TASK = 0x20000,  // alarm-to-wall task under a wall
    TREE_NODE_SCENE = 0x40000,      // TV-wall scene
    TREE_NODE_OUTPUT = 0x80000,     // decoder output port
    TREE_NODE_GROUP = 0x100000,     // organisation of the second kind, device group
    TREE_NODE_ANY = 0x10000000      // default of a new record; the wildcard of searches
} TREE_NODE_TYPE_E;
Q_DECLARE_METATYPE(TREE_NODE_TYPE_E)

// The record of a tree node that every tree builder fills.
class CTreeItemBean
{
public:
    CTreeItemBean();
    CTreeItemBean(const CTreeItemBean&) = default;
    CTreeItemBean& operator=(const CTreeItemBean&) = default;
    virtual ~CTreeItemBean();

    QVariant m_varData; // the node's id: a qlonglong in the resource trees, an int in some others
    QString m_strText;  // the display name
    int m_nState;       // status code of the source record (0, 2014, 5095 online)
    int m_nOrder;       // order number; orders the children of a device first
    int m_nNodeType;    // TREE_NODE_TYPE_E
};

// An item button of a node: its id (what a click reports) and its icon.
typedef QPair<int, QString> TreeItemButton;

// One node. A builder fills a prototype on the stack (record, buttons, hover icons, icon,
// status icons, highlight) and hands it to TreeModel::AddItem, which stores a copy.
class TreeItem
{
public:
    explicit TreeItem(TreeItem* parent = nullptr);
    ~TreeItem();
    TreeItem(const TreeItem&) = delete;
    TreeItem& operator=(const TreeItem&) = delete;

    TreeItem* Parent() const { return m_pParent; }
    // Null out of range.
    TreeItem* Child(int row) const;
    int ChildCount() const { return m_vecChildren.size(); }
    bool HasChildren() const { return !m_vecChildren.isEmpty(); }
    // Position among the parent's children; 0 without parent.
    int Row() const;
    void AppendChild(TreeItem* child);
    // Takes out the child and destroys it with its subtree; through the model when the node
    // belongs to one, so that no list of the model keeps it.
    void RemoveChild(TreeItem* child);
    // Copies the record. Its pinyin sort key is made when the model sorts, from the text as it
    // is then: most trees never sort, and a text changed after adding still sorts right.
    void SetBean(const CTreeItemBean& bean);

    // what the builder fills
    CTreeItemBean m_bean;
    QList<TreeItemButton> m_lstButton; // drawn after the text
    QList<QString> m_lstHoverIcon;     // icon of button i while the mouse is over it
    QString m_strIcon;                 // drawn before the text
    QList<QString> m_lstStatusIcon;    // drawn over the icon, in order
    bool m_bHighlight;                 // distinct text colour in the record-tag tree

    // kept by the view and the delegates
    bool m_bExpanded;   // follows the view's expansion of the node
    QRect m_rcPaint;    // the cell of the last paint
    int m_nButtonStart; // where the buttons of the last paint begin
    int m_nHoverButton; // index of the button under the mouse, -1 for none

private:
    friend class TreeModel;

    // structure
    TreeItem* m_pParent;
    QVector<TreeItem*> m_vecChildren;
    TreeModel* m_pModel; // the model the node was added to, null for prototypes
    int m_nRow;          // position in the parent's children, kept by every structural change

    // check and filter state, kept by the model
    int m_nCheckPos;      // position in the model's check list, -1 when not in it
    bool m_bHidden;       // the filter hides the row
    bool m_bViewHidden;   // the row is hidden in the view itself (only the topmost hidden rows are)
    bool m_bDead;         // taken out of the tree, waiting to be destroyed
    int m_nShownChildren; // children the filter does not hide
    int m_nShownChecked;  // of those, the ones whose check state is checked
};

// The identity of a node across rebuilds.
struct TreeItemKey
{
    qint64 lParentId = -1;
    qint64 lId = -1;
    int nType = TREE_NODE_ANY;
    int nParentType = TREE_NODE_ANY;

    bool operator==(const TreeItemKey& o) const
    {
        return lParentId == o.lParentId && lId == o.lId && nType == o.nType && nParentType == o.nParentType;
    }
    bool operator!=(const TreeItemKey& o) const { return !(*this == o); }
};
uint qHash(const TreeItemKey& key, uint seed = 0);

class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // nDelegateType: 0 or 4 the standard node delegate, 1 record files, 2 record tags.
    TreeModel(QTreeView* view, bool bCheckable, bool bAutoWidth, bool bShowLines, bool bButtonsAlways,
              int nDelegateType, QObject* parent = nullptr);
    ~TreeModel() override;

    // item model, one column
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // building: BeginUpdate(keep) -> AddItem... (DeleteItem) -> EndUpdate(sort, keep) -> SetFilter
    void BeginUpdate(bool bKeepState);
    TreeItem* AddItem(const TreeItem& prototype, TreeItem* parent);
    void DeleteItem(TreeItem* item, TreeItem* parent);
    void EndUpdate(bool bSort, bool bRestoreState);
    void Clear(bool bKeepState);
    void Refresh();

    // checks
    void SetCheckable(bool bCheckable);
    bool IsCheckable() const { return m_bCheckable; }
    void GetCheckedIds(QList<qlonglong>& lstOut, int nMask, bool bTreeOrder, bool bNoDuplicates);
    void GetCheckedItemsByType(QList<TreeItem*>& lstOut, int nType);
    void SetCheckedIds(const QList<qlonglong>& lstId, int nMask, bool bFlag, const QModelIndex& parent = QModelIndex());
    // Checks every node of the mask except the listed ids, and nothing else, in one pass over
    // the tree: an "everything but these" list of a large tree, without the list of everything.
    // Every parent of a checked node follows its shown children.
    void SetCheckedAllExcept(const QSet<qlonglong>& setExcept, int nMask);
    void UncheckAll();
    void RestoreLastCheck();

    // filter
    void SetFilter(const QString& text);
    QString GetFilter() const { return m_strFilter; }
    void GetShownIds(int nType, QList<qlonglong>& lstOut, const QModelIndex& parent);

    // current node
    TreeItem* GetCurrentItem() const;
    QVariant GetCurrentData() const;
    void SetCurrentItem(const QVariant& data, int nType, const QModelIndex& parent = QModelIndex());

    // other
    void GetAllItems(TreeItem* item, QList<TreeItem*>& lstOut) const;
    bool IsRoot(const TreeItem* item) const { return item == m_pRoot; }
    QModelIndex GetItemIndex(TreeItem* item) const;
    // The node of an index of this model, null for any other.
    TreeItem* ItemOf(const QModelIndex& index) const;
    ParentDelegate* GetDelegate() const { return m_pDelegate; }

signals:
    void check_changed();
    void text_changed(QModelIndex index, QVariant value);

private:
    // The index of a node known to be in the tree.
    QModelIndex IndexOf(TreeItem* item) const;
    TreeItemKey KeyOf(const TreeItem* item) const;

    // check state
    int CheckStateOf(const TreeItem* item) const;
    bool IsAllChildrenChecked(const TreeItem* item) const;
    void UpdateCheckState(TreeItem* item, int nValue);
    void UpdateParentCheck(TreeItem* item);
    void SetInCheckList(TreeItem* item, bool bIn);
    void PruneUncheckedParent(TreeItem* item);
    // The pass of SetCheckedAllExcept below one node, children first; true when a node below
    // (or the node itself) ends up checked.
    bool CheckAllExceptUnder(TreeItem* item, const QSet<qlonglong>& setExcept, int nMask);
    void PruneAfterUncheck(TreeItem* item);
    void RecountChecks() const;
    void RecountSubtree(TreeItem* item) const;
    // The counts of a node from its children's, which must be up to date.
    void RecountNode(TreeItem* item) const;
    void EnsureCounts() const;
    QVector<TreeItem*> CheckList() const;
    void ClearCheckList();
    void CompactCheckList();

    // repaint of changed nodes, gathered while a check operation runs
    void BeginBatch();
    void EndBatch();
    void MarkChanged(TreeItem* item);

    // filter
    bool FilterChildren(TreeItem* item, bool bShowAll);
    bool Matches(const TreeItem* item) const;
    void SyncHiddenRows();
    void ResetHidden();

    void SortItems(TreeItem* item, int nOrder);
    void RestoreExpansion(bool bRestore);
    // Drops nodes taken out of the tree from every list and destroys them.
    void FlushDeleted();
    void MarkDead(TreeItem* item);

    // the view (not owned), the nodes and the delegate
    QPointer<QTreeView> m_pView;
    TreeItem* m_pRoot;
    ParentDelegate* m_pDelegate;
    bool m_bCheckable;
    bool m_bAutoWidth;

    // checked nodes in the order they became checked; taken-out entries are null until compacted
    QVector<TreeItem*> m_vecCheck;
    int m_nCheckCount;
    quint64 m_nCheckVersion; // grows with every change of the check list
    // the check list as it was before the last setData
    QVector<TreeItem*> m_vecLastCheck;
    quint64 m_nLastCheckVersion;
    mutable bool m_bCountsDirty;

    QString m_strFilter;
    QString m_strFilterFolded; // the filter case-folded once for all nodes
    bool m_bFilterInPlane;     // the filter has no characters beyond the basic plane
    bool m_bFilterExpanded;    // every row shown by m_strExpandedFilter was expanded since
    QString m_strExpandedFilter;
    bool m_bAnyHidden; // a filter ran since the nodes were last all shown

    // remembered state of the last keeping rebuild
    QSet<TreeItemKey> m_setSavedExpanded;
    QSet<TreeItemKey> m_setSavedChecked;
    TreeItemKey m_keySavedCurrent;
    int m_nSavedHScroll;
    int m_nSavedVScroll;
    QVector<TreeItem*> m_vecToExpand;
    QVector<TreeItem*> m_vecToCheck;
    TreeItem* m_pToCurrent;

    // nodes taken out by DeleteItem, destroyed once no list can hold them any more
    QVector<TreeItem*> m_vecDeleted;

    // nodes whose look changed inside a check operation
    int m_nBatch;
    QVector<TreeItem*> m_vecDirty;
    bool m_bDirtyAll;
};

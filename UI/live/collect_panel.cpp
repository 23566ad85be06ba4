#include "collect_panel.h"
#include "svc_access.h"

#include "add_channel_dialog.h"
#include "my_messag_box.h"
#include "parent_delegate.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_collect_panel.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMap>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QToolTip>

namespace {

// A burst of tree changes costs one rebuild this long after its first event.
const int kEventReloadDelayMs = 500;
// Item buttons of a folder node.
const int kButtonNewFolder = 0;
const int kButtonRename = 1;

qlonglong IdOfItem(const TreeItem* item)
{
    return item ? item->m_bean.m_varData.toLongLong() : -1;
}

TreeItem* ItemOfIndex(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : nullptr;
}

} // namespace

CollectPanel::CollectPanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::CollectPanel), m_pModel(nullptr), m_bCheckable(false), m_nMode(0),
      m_bReloadBlocked(false), m_bEditorOpen(false), m_bEventMissed(false), m_bShown(false)
{
    ui->setupUi(this);
    // Renamed for the style sheet; nothing is connected by these names.
    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnAdd->setObjectName(QStringLiteral("AddChannel"));
    ui->btnAdd->setToolTip(tr("Add Channel"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->btnDel->setToolTip(tr("Delete"));

    connect(ui->btnAdd, &QPushButton::clicked, this, &CollectPanel::OnOpenAddChnDialog);
    connect(ui->btnDel, &QPushButton::clicked, this, &CollectPanel::OnMutiDeleteCollection);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &CollectPanel::OnDoubleClickItem);
    // Passed on before the panel acts: a new folder rebuilds the tree, and the index would no
    // longer name a node for anyone told after that.
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &CollectPanel::click_left_button);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &CollectPanel::OnLeftButtonClieck);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &CollectPanel::OnMouseOverTreeButton);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &CollectPanel::OnFilter);
    connect(this, &CollectPanel::report_event, this, &CollectPanel::OnEventReport, Qt::QueuedConnection);

    m_pModel = new TreeModel(ui->treeView, false, true, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetExpandAll(true);
    ui->treeView->setObjectName(QStringLiteral("TreeShowLine"));
    connect(m_pModel, &TreeModel::text_changed, this, &CollectPanel::ChangeCollectName);
    connect(m_pModel, &TreeModel::check_changed, this, &CollectPanel::check_changed);
    if (ParentDelegate* pDelegate = m_pModel->GetDelegate())
        connect(pDelegate, &QAbstractItemDelegate::closeEditor, this, &CollectPanel::OnEditorClosed);

    ResetModel();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

CollectPanel::~CollectPanel()
{
    // No callback may run once anything of the panel starts to go.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    // Widgets that lose their focus or editor while going must not reach the model after it.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    disconnect(ui->treeView, nullptr, this, nullptr);
    if (m_pModel && m_pModel->GetDelegate())
        disconnect(m_pModel->GetDelegate(), nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete ui;
    ui = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
}

// ---- settings ----

void CollectPanel::SetCheckable(bool bCheckable)
{
    m_bCheckable = bCheckable;
    m_pModel->SetCheckable(bCheckable);
}

void CollectPanel::SetDragMode(bool bDrag, bool bDragAnyState, bool bDragParents)
{
    ui->treeView->SetDragEnabled(bDrag, bDragAnyState, bDragParents);
    ResetModel();
}

void CollectPanel::SetMode(int nMode)
{
    m_nMode = nMode;
}

void CollectPanel::HideAddButton()
{
    ui->btnAdd->hide();
}

void CollectPanel::HideDeleteButton()
{
    ui->btnDel->hide();
}

void CollectPanel::HideButtonBar()
{
    ui->frame->hide();
    ResetModel();
}

bool CollectPanel::GetCheckedChannels(QList<CHN_ID>& lstOut, bool bWarn)
{
    lstOut.clear();
    m_pModel->GetCheckedIds(lstOut, TREE_NODE_CAMERA, true, true);
    if (lstOut.isEmpty() && bWarn)
        ShowMessage(1, tr("Please select at least one channel."));
    return !lstOut.isEmpty();
}

void CollectPanel::SetCheckedItems(const QList<qlonglong>& lstId, int nTypeMask, bool bFlag)
{
    m_pModel->SetCheckedIds(lstId, nTypeMask, bFlag);
}

void CollectPanel::ClearChecked()
{
    m_pModel->UncheckAll();
}

void CollectPanel::Update(CEventBean& event)
{
    if (m_bShown.load() && (event.m_nEventType == EVENT_ORG_TREE || event.m_nEventType == EVENT_GROUP_CHANGED))
        emit report_event();
}

// ---- rebuild ----

void CollectPanel::ResetModel()
{
    if (!m_pModel)
        return;
    m_pModel->BeginUpdate(true);
    long long lRootId = -1;
    if (CServiceManager::GetInstance()->GetCollectRoot(lRootId) != 0) {
        m_pModel->EndUpdate(true, true);
        return;
    }
    // The root's stored name is never shown: it is the operator's "My Favorites" in any language.
    COrgBean root;
    root.m_lOrgId = lRootId;
    root.m_lParentId = -1;
    root.m_nOrgType = 3;
    root.m_strOrgName = tr("My Favorites").toStdString();
    TreeItem* pRootItem = AddFolderNode(root, nullptr);
    LoadFolder(pRootItem);
    m_pModel->EndUpdate(true, true);
    // A rebuild in checkable mode drops the filter with the old nodes; the keywords stay.
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
    // The reset closed any open editor without telling its delegate's listeners.
    m_bReloadBlocked = false;
    m_bEditorOpen = false;
    m_bEventMissed = false;
    emit check_changed();
}

TreeItem* CollectPanel::AddFolderNode(const COrgBean& org, TreeItem* pParentItem)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(org.m_lOrgId);
    prototype.m_bean.m_nNodeType = TREE_NODE_FOLDER;
    prototype.m_bean.m_strText = pParentItem ? QString::fromStdString(org.m_strOrgName) : tr("My Favorites");
    prototype.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
    prototype.m_lstButton.append(TreeItemButton(kButtonNewFolder, QStringLiteral(":/pic/tree/add_folder_normal.png")));
    prototype.m_lstHoverIcon.append(QStringLiteral(":/pic/tree/add_folder_active.png"));
    // The top folder is the library's own and keeps its name.
    if (pParentItem) {
        prototype.m_lstButton.append(TreeItemButton(kButtonRename, QStringLiteral(":/pic/tree/edit_normal.png")));
        prototype.m_lstHoverIcon.append(QStringLiteral(":/pic/tree/edit_active.png"));
    }
    return m_pModel->AddItem(prototype, pParentItem);
}

void CollectPanel::LoadFolder(TreeItem* pFolderItem)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const ORG_ID lOrgId = IdOfItem(pFolderItem);
    std::list<CChannelBean> lstChn;
    pSvc->DevGetLogicChannelList(lOrgId, 0, static_cast<unsigned int>(m_nMode), lstChn);
    for (const CChannelBean& chn : lstChn)
        AddChannelNode(chn.m_lChnId, pFolderItem);
    std::list<COrgBean> lstSub;
    pSvc->OrgGetSubOrgList(lOrgId, lstSub, 3);
    for (const COrgBean& sub : lstSub) {
        // A folder listed among its own descendants would lead the load round in circles.
        bool bOnPath = false;
        for (const TreeItem* p = pFolderItem; p && !m_pModel->IsRoot(p); p = p->Parent()) {
            if (IdOfItem(p) == sub.m_lOrgId)
                bOnPath = true;
        }
        if (bOnPath)
            continue;
        LoadFolder(AddFolderNode(sub, pFolderItem));
    }
}

void CollectPanel::AddChannelNode(CHN_ID lChnId, TreeItem* pFolderItem)
{
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(lChnId, chn) != 0)
        return;
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(chn.m_lChnId);
    prototype.m_bean.m_nNodeType = TREE_NODE_CAMERA;
    prototype.m_bean.m_strText = QString::fromStdString(chn.m_strChnName);
    prototype.m_bean.m_nState = chn.m_nStatus;
    prototype.m_strIcon = TxtRc::GetChannelIcon(chn, false);
    m_pModel->AddItem(prototype, pFolderItem);
}

// ---- events ----

void CollectPanel::OnEventReport()
{
    if (m_bReloadBlocked) {
        // A pending rebuild will see the change; an open editor would lose it.
        if (m_bEditorOpen)
            m_bEventMissed = true;
        return;
    }
    m_bReloadBlocked = true;
    QTimer::singleShot(kEventReloadDelayMs, this, &CollectPanel::OnDelayedReset);
}

void CollectPanel::OnDelayedReset()
{
    // An editor opened after the events came: rebuilding now would close it under the operator's
    // typing. The change is followed once the editor closes.
    if (m_bEditorOpen) {
        m_bEventMissed = true;
        return;
    }
    ResetModel();
}

void CollectPanel::showEvent(QShowEvent* event)
{
    m_bShown = true;
    // Changes made while hidden were not followed.
    ResetModel();
    QWidget::showEvent(event);
}

void CollectPanel::hideEvent(QHideEvent* event)
{
    m_bShown = false;
    QWidget::hideEvent(event);
}

// ---- clicks ----

void CollectPanel::OnLeftButtonClieck(long nButton, QModelIndex& index)
{
    if (!m_pModel || !index.isValid() || index.row() < 0 || index.column() < 0)
        return;
    const TreeItem* item = ItemOfIndex(index);
    if (!item) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    // Taken first: a new folder rebuilds the tree and deletes this node.
    const bool bChannel = item->m_bean.m_nNodeType == TREE_NODE_CAMERA;
    const CHN_ID lChnId = bChannel ? IdOfItem(item) : -1;
    const QModelIndex clicked = index;
    if (nButton == kButtonNewFolder) {
        NewFolder(clicked);
    } else if (nButton == kButtonRename) {
        m_bReloadBlocked = true;
        EditNode(clicked);
    }
    emit select_chn(lChnId);
}

void CollectPanel::OnDoubleClickItem(QModelIndex& index)
{
    if (m_nMode == 1)
        emit connect_live(index);
}

void CollectPanel::OnMouseOverTreeButton(int nButton)
{
    if (nButton == kButtonNewFolder)
        QToolTip::showText(QCursor::pos(), tr("New Folder"));
    else if (nButton == kButtonRename)
        QToolTip::showText(QCursor::pos(), tr("Rename"));
}

void CollectPanel::OnFilter(QString strKey)
{
    m_strFilter = strKey;
    if (m_pModel)
        m_pModel->SetFilter(strKey);
}

// ---- folders ----

int CollectPanel::GetNodeLevel(const QModelIndex& index)
{
    int nLevel = 0;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        ++nLevel;
    return nLevel;
}

QString CollectPanel::GetNewFolderName(const TreeItem* pFolderItem) const
{
    // The smallest number whose name no child of the folder carries, whatever the order of the
    // children: a name taken by a sibling would make two folders nobody can tell apart.
    QSet<QString> setTaken;
    for (int i = 0; pFolderItem && i < pFolderItem->ChildCount(); ++i)
        setTaken.insert(pFolderItem->Child(i)->m_bean.m_strText);
    // New folders are numbered after the top folder's own name, digits straight after it.
    const QString strBase = tr("My Favorites");
    int n = 1;
    while (setTaken.contains(strBase + QString::number(n)))
        ++n;
    return strBase + QString::number(n);
}

void CollectPanel::NewFolder(const QModelIndex& index)
{
    if (GetNodeLevel(index) >= kMaxFolderLevel) {
        ShowMessage(1, tr("The level of folders reached the upper limit."));
        return;
    }
    const TreeItem* item = ItemOfIndex(index);
    if (!item || item->m_bean.m_nNodeType != TREE_NODE_FOLDER)
        return;
    COrgBean org;
    org.m_strOrgName = GetNewFolderName(item).toStdString();
    org.m_lParentId = IdOfItem(item);
    org.m_nOrgType = 3;
    const int nResult = CServiceManager::GetInstance()->AddOrgInfo(org);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    // The new folder comes up in rename mode.
    ResetModel();
    m_pModel->SetCurrentItem(QVariant(static_cast<qlonglong>(org.m_lOrgId)), TREE_NODE_FOLDER);
    m_bReloadBlocked = true;
    EditNode(ui->treeView->currentIndex());
}

void CollectPanel::EditNode(const QModelIndex& index)
{
    m_bEditorOpen = true;
    m_bEventMissed = false;
    ui->treeView->edit(index);
    // No editor came up: nothing will close, so nothing may keep the panel from following.
    if (!index.isValid() || !ui->treeView->indexWidget(index)) {
        m_bEditorOpen = false;
        m_bReloadBlocked = false;
    }
}

void CollectPanel::OnEditorClosed()
{
    // A committed name was handled (and the flags with it) before the editor closed; what is
    // left open here is an editor closed without a name, such as one cancelled with Escape.
    if (!m_bEditorOpen)
        return;
    m_bEditorOpen = false;
    m_bReloadBlocked = false;
    // Changes that came while the editor was open were not followed.
    if (m_bEventMissed) {
        m_bEventMissed = false;
        OnEventReport();
    }
}

bool CollectPanel::CheckCollectName(const QModelIndex& index, const QVariant& value, COrgBean& org)
{
    const TreeItem* item = ItemOfIndex(index);
    if (!m_pModel || !item)
        return false;
    QString strName = value.toString();
    if (strName.isEmpty()) {
        ShowMessage(0, tr("The name cannot be empty."));
        return false;
    }
    if (strName.size() > kMaxNameLength) {
        int nKeep = kMaxNameLength;
        // Never half a character: a cut pair would be stored as broken UTF-8.
        if (strName.at(nKeep - 1).isHighSurrogate())
            --nKeep;
        strName = strName.left(nKeep);
    }
    if (strName == item->m_bean.m_strText)
        return false;
    const TreeItem* pParent = item->Parent();
    for (int i = 0; pParent && i < pParent->ChildCount(); ++i) {
        const TreeItem* sibling = pParent->Child(i);
        if (sibling != item && sibling->m_bean.m_nNodeType == TREE_NODE_FOLDER &&
            sibling->m_bean.m_strText == strName) {
            ShowMessage(0, tr("The folder already exists. Please try another one."));
            return false;
        }
    }
    const int nResult = CServiceManager::GetInstance()->OrgGetLogicOrgBean(IdOfItem(item), org);
    if (nResult != 0) {
        ShowError(nResult);
        return false;
    }
    org.m_strOrgName = strName.toStdString();
    return true;
}

void CollectPanel::ChangeCollectName(QModelIndex index, QVariant value)
{
    COrgBean org;
    if (!CheckCollectName(index, value, org)) {
        // The node keeps its old text; the panel follows the library again.
        m_bReloadBlocked = false;
        const bool bMissed = m_bEditorOpen && m_bEventMissed;
        m_bEditorOpen = false;
        m_bEventMissed = false;
        if (bMissed)
            OnEventReport();
        return;
    }
    const int nResult = CServiceManager::GetInstance()->ModifyOrgInfo(org);
    if (nResult != 0)
        ShowError(nResult);
    ResetModel();
}

bool CollectPanel::IsTopFolder(const TreeItem* item) const
{
    return item && item->Parent() && m_pModel->IsRoot(item->Parent());
}

void CollectPanel::DeleteFolders(const QList<TreeItem*>& lstFolder)
{
    std::list<long long> lstDelete;
    for (const TreeItem* item : lstFolder) {
        bool bHasSubFolder = false;
        for (int i = 0; i < item->ChildCount(); ++i) {
            if (item->Child(i)->m_bean.m_nNodeType == TREE_NODE_FOLDER)
                bHasSubFolder = true;
        }
        if (bHasSubFolder) {
            ShowMessage(0, tr("The organization contains other organization(s) and cannot be deleted."));
            continue;
        }
        if (IsTopFolder(item))
            continue;
        lstDelete.push_back(IdOfItem(item));
    }
    if (lstDelete.empty())
        return;
    const int nResult = CServiceManager::GetInstance()->BatchDeleteOrgInfo(lstDelete);
    if (nResult != 0)
        ShowError(nResult);
}

void CollectPanel::OnMutiDeleteCollection()
{
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    if (m_bCheckable) {
        QList<TreeItem*> lstChecked;
        m_pModel->GetCheckedItemsByType(lstChecked, TREE_NODE_CAMERA);
        QMap<qlonglong, std::list<long long>> mapByFolder;
        for (const TreeItem* item : qAsConst(lstChecked)) {
            if (item->Parent() && !m_pModel->IsRoot(item->Parent()))
                mapByFolder[IdOfItem(item->Parent())].push_back(IdOfItem(item));
        }
        for (auto it = mapByFolder.constBegin(); it != mapByFolder.constEnd(); ++it)
            DeleteChannelsFromFolder(it.key(), it.value());
        QList<TreeItem*> lstFolders;
        m_pModel->GetCheckedItemsByType(lstFolders, TREE_NODE_FOLDER);
        DeleteFolders(lstFolders);
        return;
    }
    TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item) {
        ShowMessage(0, tr("Please select at least one item."));
        return;
    }
    if (item->m_bean.m_nNodeType == TREE_NODE_FOLDER) {
        DeleteFolders(QList<TreeItem*>() << item);
    } else if (item->m_bean.m_nNodeType == TREE_NODE_CAMERA && item->Parent()) {
        DeleteChannelsFromFolder(IdOfItem(item->Parent()), std::list<long long>{IdOfItem(item)});
    }
}

// ---- channel entries ----

void CollectPanel::OnOpenAddChnDialog()
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item || item->m_bean.m_nNodeType != TREE_NODE_FOLDER) {
        ShowMessage(0, tr("Please select one folder."));
        return;
    }
    AddChannelDialog dlg(IdOfItem(item), m_nMode, parentWidget());
    connect(&dlg, &AddChannelDialog::add_channels, this,
            [this](ORG_ID lOrgId, QList<CHN_ID> lstChn) { OnMultiAddChns(lOrgId, lstChn); });
    dlg.exec();
}

void CollectPanel::OnMultiAddChns(ORG_ID lOrgId, QList<CHN_ID>& oChnList)
{
    if (oChnList.isEmpty()) {
        UI_LOG(4, QStringLiteral("collected chn size is zero"));
        return;
    }
    AddChannelsToFolder(lOrgId, std::list<long long>(oChnList.begin(), oChnList.end()));
}

void CollectPanel::OnAddOneChn(CHN_ID lChnId)
{
    const QModelIndex index = ui->treeView->currentIndex();
    const TreeItem* item = ItemOfIndex(index);
    if (!item)
        return;
    if (item->m_bean.m_nNodeType != TREE_NODE_FOLDER)
        item = item->Parent();
    if (!item || m_pModel->IsRoot(item))
        return;
    AddChannelsToFolder(IdOfItem(item), std::list<long long>{lChnId});
}

void CollectPanel::OnDeleteOneChn(CHN_ID lChnId)
{
    if (lChnId < 0)
        return;
    const int nResult = CServiceManager::GetInstance()->AvDelOneChn(lChnId);
    if (nResult != 0)
        ShowError(nResult);
}

void CollectPanel::AddChannelsToFolder(ORG_ID lOrgId, const std::list<long long>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->AvAddChnsByOrg(lOrgId, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void CollectPanel::DeleteChannelsFromFolder(ORG_ID lOrgId, const std::list<long long>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->AvDelChnsByOrg(lOrgId, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

// ---- messages ----

void CollectPanel::ShowError(int nCode)
{
    ShowMessage(0, TxtErrCode::GetInstance()->GetErrorText(nCode));
}

void CollectPanel::ShowMessage(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

/*
 * Builds a tree of stored views in one of two shapes. With m_nMode 0 it shows a Default View group
 * holding the library's five standard splits and a Custom View group with node buttons; otherwise
 * it shows only the kind-1 views under a bare group. Every rebuild queries the library afresh and
 * marks the view set by setCurView with the selected picture. Clicks, node buttons and the tool
 * bar end in signals for the host or open the editor and rename dialogs. The tree changes only
 * through a rebuild.
 */
#include "view_panel.h"
#include "svc_access.h"

#include "group_info.h"
#include "multi_seq_edit_dlg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "ui_view_panel.h"
#include "viewconfig_dlg.h"

#include "ServiceManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QThread>
#include <QToolTip>

#include <list>
#include <memory>

namespace {

// The library reports every change of the stored views with this event of the view group.
const int kEventViewsChanged = 59;

// The library's standard splits are the default views with these ids.
const int kFirstDefaultViewId = 1;
const int kLastDefaultViewId = 5;

// Group nodes carry kDefaultGroupId or kCustomGroupId in the same field as a view's id; a null
// item gives -1.
int IdOfItem(const TreeItem* item)
{
    return item ? item->m_bean.m_varData.toInt() : -1;
}

// Name and pictures of a default view, by its id.
struct DefaultView
{
    const char* pszText;
    const char* pszIcon;
    const char* pszCurrentIcon;
};

// Entry i describes the default view with id i + 1: id 3 gives entry 2, "9-Split". Only ids 1 to 5
// may reach it.
const DefaultView kDefaultViews[] = {
    {QT_TRANSLATE_NOOP("ViewPanel", "1-Split"), ":/pic/custom_view/view_1.png",
     ":/pic/custom_view/default_view_1_sel.png"},
    {QT_TRANSLATE_NOOP("ViewPanel", "4-Split"), ":/pic/custom_view/view_4.png",
     ":/pic/custom_view/default_view_4_sel.png"},
    {QT_TRANSLATE_NOOP("ViewPanel", "9-Split"), ":/pic/custom_view/view_9.png",
     ":/pic/custom_view/default_view_9_sel.png"},
    {QT_TRANSLATE_NOOP("ViewPanel", "16-Split"), ":/pic/custom_view/view_16.png",
     ":/pic/custom_view/default_view_16_sel.png"},
    {QT_TRANSLATE_NOOP("ViewPanel", "25-Split"), ":/pic/custom_view/view_25.png",
     ":/pic/custom_view/default_view_25_sel.png"},
};

const char* const kGroupIcon = ":/pic/custom_view/custom_view.png";
const char* const kCustomViewIcon = ":/pic/custom_view/custom_view_item.png";
const char* const kCustomViewCurrentIcon = ":/pic/custom_view/custom_view_sel.png";

// nButton indexes both tables directly, so it must lie in 0 to 3; entry n is that button's normal
// and hover picture, and each call appends one more button to the node.
void AddButton(TreeItem& prototype, int nButton)
{
    static const char* const kNormal[] = {":/pic/tree/menu_normal.png", ":/pic/tree/play_normal.png",
                                          ":/pic/tree/add_normal.png", ":/pic/tree/patrol_normal.png"};
    static const char* const kActive[] = {":/pic/tree/menu_active.png", ":/pic/tree/play_active.png",
                                          ":/pic/tree/add_active.png", ":/pic/tree/patrol_active.png"};
    prototype.m_lstButton.append(TreeItemButton(nButton, QLatin1String(kNormal[nButton])));
    prototype.m_lstHoverIcon.append(QLatin1String(kActive[nButton]));
}

} // namespace

ViewPanel::ViewPanel(QWidget* parent)
    : QWidget(parent), m_nMode(0), ui(new Ui::ViewPanel), m_pModel(nullptr), m_pActRename(nullptr),
      m_pActDelete(nullptr)
{
    // Event copies cross threads through a queued signal.
    qRegisterMetaType<CEventBean*>("CEventBean*");

    ui->setupUi(this);
    // Renamed for the style sheet; the slots stay connected by the form's names.
    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->btnAdd->setToolTip(tr("Add"));
    ui->btnEdit->setToolTip(tr("Edit"));
    ui->btnDel->setToolTip(tr("Delete"));

    connect(ui->treeView, &TreeViewEx::click_left_button, this, &ViewPanel::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &ViewPanel::OnMouseOverTreeButton);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &ViewPanel::OnPlayView);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &ViewPanel::on_Filter);
    connect(this, &ViewPanel::report_event, this, &ViewPanel::OnEventReport, Qt::QueuedConnection);

    m_pModel = new TreeModel(ui->treeView, false, false, false, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);

    // The two menu actions are owned by the panel and shared by every node menu; both act on the
    // tree's current item.
    m_pActRename = new QAction(tr("Rename"), this);
    m_pActDelete = new QAction(tr("Delete"), this);
    connect(m_pActRename, &QAction::triggered, this, &ViewPanel::OnEdit);
    connect(m_pActDelete, &QAction::triggered, this, &ViewPanel::OnDelete);

    // Mode 0 is the full tree with a tool bar; RefreshTree reads the mode on every rebuild.
    m_nMode = 0;
    RefreshTree();
    Svc()->AttachServiceEvent(this, EVENT_GROUP_VIEW);
}

ViewPanel::~ViewPanel()
{
    // No callback may run once anything of the panel starts to go.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_VIEW);
    // Copies still on their way: their queued calls die with the panel.
    m_pendingEvents.Clear();
    delete m_pActRename;
    m_pActRename = nullptr;
    delete m_pActDelete;
    m_pActDelete = nullptr;
    // The search box reports its last text while it goes; the model must not be reached then.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    disconnect(ui->treeView, nullptr, this, nullptr);
    // The view drops the model before the model is deleted, so it never holds a dangling pointer.
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    m_pModel = nullptr;
    delete ui;
    ui = nullptr;
}

// ---- the tree ----

void ViewPanel::RefreshTree()
{
    if (m_nMode == 0) {
        BuildFullTree();
    } else {
        // The playback page offers no tool bar, whatever was set before.
        ui->frame->hide();
        BuildCustomTree();
    }
}

void ViewPanel::BuildFullTree()
{
    m_pModel->BeginUpdate(true);
    // Only the Custom View group gets buttons: sequence display and add.
    TreeItem* pDefaultGroup = AddGroupNode(kDefaultGroupId, tr("Default View"), false);
    TreeItem* pCustomGroup = AddGroupNode(kCustomGroupId, tr("Custom View"), true);
    std::list<CViewBean> lstView;
    // A failed query leaves both groups empty, with no message.
    if (Svc()->ViewQueryElement(lstView, 1) == 0) {
        for (const CViewBean& view : lstView) {
            // Any nonzero kind counts as custom here. A kind-0 view is shown only with an id from
            // 1 to 5, which keeps the index into kDefaultViews in range; a kind-0 view with id 7
            // is left out.
            if (view.m_nKind != 0)
                AddCustomViewNode(view, pCustomGroup, true);
            else if (view.m_lId >= kFirstDefaultViewId && view.m_lId <= kLastDefaultViewId)
                AddDefaultViewNode(view, pDefaultGroup);
        }
    }
    EndBuild();
}

void ViewPanel::BuildCustomTree()
{
    m_pModel->BeginUpdate(true);
    // Unlike the full tree, this shape keeps kind 1 only and gives neither the group nor its views
    // any buttons.
    TreeItem* pCustomGroup = AddGroupNode(kCustomGroupId, tr("Custom View"), false);
    std::list<CViewBean> lstView;
    if (Svc()->ViewQueryElement(lstView, 1) == 0) {
        for (const CViewBean& view : lstView) {
            if (view.m_nKind == 1)
                AddCustomViewNode(view, pCustomGroup, false);
        }
    }
    EndBuild();
}

void ViewPanel::EndBuild()
{
    // The views keep the library's order.
    m_pModel->EndUpdate(false, true);
    // The rebuilt nodes come unfiltered, so the last search text is applied again.
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

TreeItem* ViewPanel::AddGroupNode(int nId, const QString& strText, bool bButtons)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = nId;
    prototype.m_bean.m_strText = strText;
    prototype.m_strIcon = QLatin1String(kGroupIcon);
    if (bButtons) {
        AddButton(prototype, ButtonSeqDisplay);
        AddButton(prototype, ButtonAddView);
    }
    return m_pModel->AddItem(prototype, nullptr);
}

void ViewPanel::AddDefaultViewNode(const CViewBean& view, TreeItem* pGroup)
{
    const DefaultView& def = kDefaultViews[view.m_lId - kFirstDefaultViewId];
    // The node of the view last passed to setCurView gets the selected picture.
    const bool bCurrent = view.m_lId == m_oCurView.m_lId;
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<int>(view.m_lId);
    // Named by their split in the operator's language, whatever the library calls them.
    prototype.m_bean.m_strText = tr(def.pszText);
    prototype.m_strIcon = QLatin1String(bCurrent ? def.pszCurrentIcon : def.pszIcon);
    // Default views get sequence display and play; custom views in the full tree get menu and play
    // instead.
    AddButton(prototype, ButtonSeqDisplay);
    AddButton(prototype, ButtonPlay);
    m_pModel->AddItem(prototype, pGroup);
}

void ViewPanel::AddCustomViewNode(const CViewBean& view, TreeItem* pGroup, bool bButtons)
{
    const bool bCurrent = view.m_lId == m_oCurView.m_lId;
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<int>(view.m_lId);
    prototype.m_bean.m_strText = QString::fromStdString(view.m_strName);
    prototype.m_strIcon = QLatin1String(bCurrent ? kCustomViewCurrentIcon : kCustomViewIcon);
    if (bButtons) {
        AddButton(prototype, ButtonMenu);
        AddButton(prototype, ButtonPlay);
    }
    m_pModel->AddItem(prototype, pGroup);
}

void ViewPanel::SetToolBarVisible(bool bVisible)
{
    ui->frame->setVisible(bVisible);
}

void ViewPanel::setCurView(CViewBean oView)
{
    m_oCurView = oView;
    // A new current view costs a full rebuild, which moves the selected picture; every TreeItem
    // pointer and index taken before it is stale afterwards.
    RefreshTree();
}

void ViewPanel::ResetFilter()
{
    // The box reports its empty text, which clears the filter.
    ui->oSearchEdit->Clear();
    // reset collapses every node; the loop below opens each node that has children again.
    ui->treeView->reset();
    // Node by node rather than expandAll(), which does not report the expansion: the next
    // rebuild restores what the nodes were told.
    QList<TreeItem*> lstItem;
    m_pModel->GetAllItems(nullptr, lstItem);
    for (TreeItem* item : qAsConst(lstItem)) {
        if (item->HasChildren())
            ui->treeView->expand(m_pModel->GetItemIndex(item));
    }
}

int ViewPanel::GetSelViewId()
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    // A group node can be current too, and then its group id comes back, not -1.
    return item ? IdOfItem(item) : -1;
}

void ViewPanel::on_Filter(QString strText)
{
    m_strFilter = strText;
    m_pModel->SetFilter(strText);
}

// ---- events ----

void ViewPanel::Update(CEventBean& event)
{
    if (event.m_nEventType != kEventViewsChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void ViewPanel::OnEventReport(CEventBean* pEvent)
{
    m_pendingEvents.Take(pEvent);
    RefreshTree();
}

// ---- the nodes' buttons ----

void ViewPanel::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    const TreeItem* item = index.isValid() ? static_cast<const TreeItem*>(index.internalPointer()) : nullptr;
    if (!item)
        return;
    const int nId = IdOfItem(item);
    // The Default View group carries no buttons, so nothing is expected from it.
    if (nId == kDefaultGroupId)
        return;
    if (nId == kCustomGroupId) {
        // On the Custom View group only add and sequence display act.
        if (nButton == ButtonAddView) {
            OpenViewEditor(nullptr);
        } else if (nButton == ButtonSeqDisplay) {
            // Every custom view runs, also those the filter hides.
            QList<qint32> lstId;
            // Ids come in tree order; an empty group still asks for an interval and sends an empty
            // list.
            for (int i = 0; i < item->ChildCount(); ++i)
                lstId.append(IdOfItem(item->Child(i)));
            int nInterval = 0;
            if (AskInterval(nInterval))
                emit seq_display_custom_views(lstId, nInterval);
        }
        return;
    }
    if (nButton == ButtonMenu) {
        // The menu blocks: exec returns after the choice, and the shared actions survive the
        // menu's deletion because the panel owns them.
        QMenu* pMenu = new QMenu();
        pMenu->addAction(m_pActRename);
        pMenu->addAction(m_pActDelete);
        pMenu->exec(QCursor::pos());
        delete pMenu;
        return;
    }
    // Only play and sequence display go on to fetch the view; a failed fetch ends the click
    // silently.
    if (nButton != ButtonPlay && nButton != ButtonSeqDisplay)
        return;
    CViewBean view;
    if (Svc()->ViewGetElement(nId, view) != 0)
        return;
    // Play marks the view and then reports it. Sequence display acts only on a default view (kind
    // 0); on a custom view it does nothing.
    if (nButton == ButtonPlay) {
        setCurView(view);
        emit play_view(view);
    } else if (view.m_nKind == 0) {
        int nInterval = 0;
        if (!AskInterval(nInterval))
            return;
        // Here the signal goes out before the mark, so the host gets it before the tree is
        // rebuilt.
        emit seq_display_default_view(view, nInterval);
        setCurView(view);
    }
}

void ViewPanel::OnMouseOverTreeButton(int nButton)
{
    QString strTip;
    switch (nButton) {
    case ButtonMenu:
        strTip = tr("Menu");
        break;
    case ButtonPlay:
        strTip = tr("Play");
        break;
    case ButtonAddView:
        strTip = tr("Add View");
        break;
    case ButtonSeqDisplay:
        strTip = tr("Sequence Display");
        break;
    default:
        return;
    }
    QToolTip::showText(QCursor::pos(), strTip);
}

bool ViewPanel::AskInterval(int& nInterval)
{
    MultiSeqEditDlg dlg(nullptr);
    // Any result but 1 leaves nInterval as it was and returns false.
    if (dlg.exec() != 1)
        return false;
    nInterval = dlg.GetInterval();
    return true;
}

void ViewPanel::OnPlayView(QModelIndex& index)
{
    // An index without a row, column or model plays nothing and is only logged.
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        UI_LOG(3, QStringLiteral("Invalid index"));
        return;
    }
    const TreeItem* item = static_cast<const TreeItem*>(index.internalPointer());
    if (!item) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    CViewBean view;
    // The stored record is fetched by id, so the signal carries the library's data rather than the
    // node's text.
    if (Svc()->ViewGetElement(IdOfItem(item), view) != 0)
        return;
    // Marked before the grid gets it; the rebuild takes the node away from the index.
    setCurView(view);
    emit play_view(view);
}

void ViewPanel::on_treeView_clicked(QModelIndex)
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    // Any node except the Default View group counts, the Custom View group included.
    if (item && IdOfItem(item) != kDefaultGroupId)
        emit selview_changed();
}

// ---- tool bar and menu ----

void ViewPanel::on_btnAdd_clicked()
{
    OpenViewEditor(nullptr);
}

void ViewPanel::on_btnEdit_clicked()
{
    int nId = -1;
    // CheckEditableNode tells the operator why it refuses, except for a group node, which it
    // refuses silently.
    if (!CheckEditableNode(nId))
        return;
    CViewBean view;
    const int nResult = Svc()->ViewGetElement(nId, view);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    OpenViewEditor(&view);
}

void ViewPanel::on_btnDel_clicked()
{
    OnDelete();
}

bool ViewPanel::CheckEditableNode(int& nId)
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item) {
        ShowMessage(0, tr("Please select one item."));
        return false;
    }
    const TreeItem* pParent = item->Parent();
    // Top-level nodes are the groups: a node without a parent, or directly under the root, is not
    // a view.
    if (!pParent || m_pModel->IsRoot(pParent))
        return false;
    if (IdOfItem(pParent) == kDefaultGroupId) {
        ShowMessage(0, tr("Cannot edit or delete a default view."));
        return false;
    }
    // nId is written only on success; when this returns false, callers keep their own value.
    nId = IdOfItem(item);
    return true;
}

void ViewPanel::OpenViewEditor(const CViewBean* pView)
{
    // Modal, with the panel as parent; the tree follows the change event a saved view raises.
    CViewBean view;
    // The editor gets a local copy, so whatever it changes lands in the copy, not in the caller's
    // record; null opens the editor for a new view.
    if (pView != nullptr)
        view = *pView;
    ViewConfigDlg dlg(pView != nullptr ? &view : nullptr, this);
    dlg.exec();
}

void ViewPanel::OnDelete()
{
    // Only the id is kept: a view-change event may rebuild the tree while the question is open.
    int nId = -1;
    if (!CheckEditableNode(nId))
        return;
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    // A batch of one entry. The call's own result and then the entry's code are both checked, and
    // delete_view goes out only when both are 0.
    std::list<CBatchTaskResult> lstDel(1);
    lstDel.front().m_lId = nId;
    const int nResult = Svc()->ViewDelElements(lstDel);
    if (nResult != 0) {
        ShowError(nResult);
        return;
    }
    if (lstDel.front().m_nErrCode != 0) {
        ShowError(lstDel.front().m_nErrCode);
        return;
    }
    // Only the host hears of the deletion here; the tree waits for a later rebuild.
    emit delete_view(nId);
}

void ViewPanel::OnEdit()
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    // With nothing current there is no dialog and no message.
    if (!item)
        return;
    // Taken now: a view-change event may rebuild the tree while the dialog is open.
    const int nId = IdOfItem(item);
    GroupInfo dlg(this);
    dlg.setWindowTitle(tr("Edit View Name"));
    // Prefilled with the node's text, which for a custom view is its name.
    dlg.SetGroupName(item->m_bean.m_strText);
    // A refused rename brings the dialog back with the typed name; Cancel gives it up.
    for (;;) {
        if (dlg.exec() != 1)
            return;
        CViewBean view;
        // The record is fetched again on each round, so only the stored view's name changes; a
        // failed fetch ends without a word.
        if (Svc()->ViewGetElement(nId, view) != 0)
            return;
        view.m_strName = dlg.GetGroupName().toStdString();
        const int nResult = Svc()->ViewModifyElement(view);
        if (nResult == 0)
            break;
        ShowError(nResult);
    }
    // Reached only after the library has accepted a rename.
    ShowMessage(1, tr("View modified successfully."));
}

// ---- messages ----

void ViewPanel::ShowError(int nCode)
{
    // Library codes become text through TxtErrCode and are shown as kind 0, the kind this file
    // uses for failures.
    ShowMessage(0, TxtErrCode::GetInstance()->GetErrorText(nCode));
}

void ViewPanel::ShowMessage(int nKind, const QString& strText)
{
    // Every message of the panel goes through the pop-up with its kind and text; the other fields
    // are empty or -1.
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

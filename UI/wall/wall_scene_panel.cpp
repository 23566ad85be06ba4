/*
 * Lists the scenes of one wall in a tree, one row per scene with a play button, and turns clicks
 * into signals for switching, adding, editing and deleting scenes. A service event reaches Update,
 * is copied into m_pendingEvents and is passed through a queued connection to OnEventReport. That
 * slot takes the copy back and reloads the list from the service.
 */
#include "wall_scene_panel.h"
#include "ui_wall_scene_panel.h"

#include "my_messag_box.h"
#include "treemodel.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCursor>
#include <QToolTip>

namespace {

// The only event type Update reacts to, and then only when its first parameter equals the shown
// wall's id.
const int kEventSceneList = 45;
// Id of the single button each row carries; clicks and hovers on any other button are ignored.
const int kPlayButton = 0;

} // namespace

WallScenePanel::WallScenePanel(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallScenePanel), m_pModel(nullptr), m_lWallId(-1)
{
    ui->setupUi(this);
    ui->btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->btnAdd->setToolTip(tr("Add"));
    ui->btnEdit->setToolTip(tr("Edit"));
    ui->btnDel->setToolTip(tr("Delete"));
    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));

    // Queued signals need their argument type registered, and report_event carries a CEventBean*
    // across a queued connection.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &WallScenePanel::On_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &WallScenePanel::OnMouseOverTreeButton);
    // Queued, so the reload runs in the panel's thread whichever thread calls Update.
    connect(this, &WallScenePanel::report_event, this, &WallScenePanel::OnEventReport, Qt::QueuedConnection);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &WallScenePanel::OnFilter);

    m_pModel = new TreeModel(ui->treeView, false, false, false, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetDragEnabled(true, true, false);
    SetBtnDisabled(true);
    // Attached only after the model exists, so a report that arrives at once can reload the tree.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_WALL);
}

WallScenePanel::~WallScenePanel()
{
    // Detached first, so no new copies are queued while the widgets below are torn down.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL);
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
    m_pendingEvents.Clear();
}

void WallScenePanel::SetWall(qint64 lWallId)
{
    m_lWallId = lWallId;
    // With -1 the buttons are off, but the tree is still reloaded for that id.
    SetBtnDisabled(lWallId == -1);
    LoadSceneTree();
}

void WallScenePanel::SetBtnDisabled(bool bDisabled)
{
    ui->btnAdd->setEnabled(!bDisabled);
    ui->btnDel->setEnabled(!bDisabled);
    ui->btnEdit->setEnabled(!bDisabled);
}

void WallScenePanel::LoadSceneTree()
{
    m_pModel->BeginUpdate(false);
    // Each reload rebuilds every row from the service's answer, storing the scene id as qlonglong
    // in the row's data.
    m_listScene.clear();
    CServiceManager::GetInstance()->VideoWallGetSceneList(m_lWallId, m_listScene);
    for (const CVideoWallSceneInfo& scene : m_listScene) {
        TreeItem prototype;
        prototype.m_bean.m_varData = QVariant::fromValue<qlonglong>(scene.m_lSceneId);
        prototype.m_bean.m_strText = QString::fromStdString(scene.m_strName);
        prototype.m_bean.m_nNodeType = TREE_NODE_SCENE;
        prototype.m_lstButton.append(TreeItemButton(kPlayButton, QStringLiteral(":/pic/button/play_normal.png")));
        prototype.m_lstHoverIcon.append(QStringLiteral(":/pic/button/play_active.png"));
        m_pModel->AddItem(prototype, nullptr);
    }
    m_pModel->EndUpdate(true, false);
    // The rebuild would otherwise show rows that the current search text hides.
    if (!m_pModel->GetFilter().isEmpty())
        m_pModel->SetFilter(m_pModel->GetFilter());
}

void WallScenePanel::On_pushTreeItemButton(long nButton, QModelIndex& index)
{
    if (nButton != kPlayButton)
        return;
    auto* pItem = static_cast<TreeItem*>(index.internalPointer());
    if (!pItem)
        return;
    bool bOk = false;
    const COMMON_ID lSceneId = pItem->m_bean.m_varData.toLongLong(&bOk);
    // A row whose data does not convert asks for scene 0.
    emit switch_scene(bOk ? lSceneId : 0);
    LoadSceneTree();
}

void WallScenePanel::OnMouseOverTreeButton(int nButton)
{
    if (nButton == kPlayButton)
        QToolTip::showText(QCursor::pos(), tr("Start"));
}

bool WallScenePanel::CurrentScene(COMMON_ID& lSceneId) const
{
    TreeItem* pItem = ui->treeView->GetCurrentItem();
    if (!pItem)
        return false;
    bool bOk = false;
    lSceneId = pItem->m_bean.m_varData.toLongLong(&bOk);
    // A row is still reported as found, so edit and delete then emit scene 0.
    if (!bOk)
        lSceneId = 0;
    return true;
}

void WallScenePanel::on_btnAdd_clicked()
{
    // hidden rows count: the filter only hides them
    emit add_scene(m_pModel->rowCount());
}

void WallScenePanel::on_btnEdit_clicked()
{
    COMMON_ID lSceneId = 0;
    if (!CurrentScene(lSceneId)) {
        ShowWallInfo(tr("Please select a scene."));
        return;
    }
    emit edit_scene(lSceneId);
}

void WallScenePanel::on_btnDel_clicked()
{
    COMMON_ID lSceneId = 0;
    if (!CurrentScene(lSceneId)) {
        ShowWallInfo(tr("Please select a scene."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) == 1)
        emit del_scene(lSceneId);
}

void WallScenePanel::OnFilter(QString strText)
{
    m_pModel->SetFilter(strText);
}

void WallScenePanel::Update(CEventBean& event)
{
    if (event.m_nEventType != kEventSceneList || event.m_lParam1 != m_lWallId)
        return;
    // The copy stays owned by m_pendingEvents until OnEventReport takes it back in the panel's
    // thread.
    emit report_event(m_pendingEvents.Copy(event));
}

void WallScenePanel::OnEventReport(CEventBean* pEvent)
{
    // Only the reload matters; the event's contents are not read here.
    m_pendingEvents.Take(pEvent);
    LoadSceneTree();
}

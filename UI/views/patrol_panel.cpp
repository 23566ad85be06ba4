#include "patrol_panel.h"
#include "svc_access.h"

#include "my_messag_box.h"
#include "patrol_dlg.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_err_code.h"
#include "ui_patrol_panel.h"

#include "CommonBeans.h"
#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <list>
#include <memory>

namespace {

// The service reports every change of the stored sequences with this event.
const int kPanelEventSequenceChanged = 60;

// Sequence ids travel through the client as 32-bit ints: the low half of the service's id.
int ShortId(COMMON_ID lId)
{
    return static_cast<int>(static_cast<quint32>(lId));
}

} // namespace

PatrolPanel::PatrolPanel(QWidget* parent) : QWidget(parent), ui(new Ui::PatrolPanel), m_pModel(nullptr)
{
    ui->setupUi(this);
    // Renamed for the style sheet, which gives the buttons their pictures.
    ui->frame->setObjectName(QStringLiteral("ScenePanelFrame"));
    ui->btnAdd->setObjectName(QStringLiteral("ScenebtnAdd"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));

    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &PatrolPanel::OnDoubleClickItem);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &PatrolPanel::on_Filter);
    connect(this, &PatrolPanel::report_event, this, &PatrolPanel::OnEventReport, Qt::QueuedConnection);

    ui->btnAdd->setToolTip(tr("Add"));
    ui->btnEdit->setToolTip(tr("Edit"));
    ui->btnDel->setToolTip(tr("Delete"));
    connect(ui->btnAdd, &QPushButton::clicked, this, &PatrolPanel::OnAdd);
    connect(ui->btnEdit, &QPushButton::clicked, this, &PatrolPanel::OnEdit);
    connect(ui->btnDel, &QPushButton::clicked, this, &PatrolPanel::OnDelete);

    ui->btnPatrolToSel->setObjectName(QStringLiteral("btnPlayToScreen"));
    ui->btnPatrolToAll->setObjectName(QStringLiteral("btnPlayToWall"));
    connect(ui->btnPatrolToSel, &QPushButton::clicked, this, &PatrolPanel::PatrolToSel);
    connect(ui->btnPatrolToAll, &QPushButton::clicked, this, &PatrolPanel::PatrolToAll);
    ui->btnPatrolToSel->hide();
    ui->btnPatrolToAll->hide();

    m_pModel = new TreeModel(ui->treeView, false, false, false, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    // Sequence nodes carry no online state and have no children.
    ui->treeView->SetDragEnabled(true, true, false);

    ResetModel();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_SEQUENCE);
}

PatrolPanel::~PatrolPanel()
{
    // No callback may run once anything of the panel starts to go.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_SEQUENCE);
    // Widgets that lose their focus while going must not reach the model after it.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    m_pModel = nullptr;
    delete ui;
    ui = nullptr;
    // Copies still on their way: their queued calls die with this object.
    m_pendingEvents.Clear();
}

// ---- host settings ----

void PatrolPanel::SetToolBarVisible(bool bVisible)
{
    ui->frame->setVisible(bVisible);
}

void PatrolPanel::ShowPatrolToSelBtn()
{
    ui->btnPatrolToSel->show();
}

bool PatrolPanel::GetSelPatrol(COMMON_ID& lPatrolId, bool bWarn)
{
    const QVariant data = m_pModel->GetCurrentData();
    if (data.toInt() == -1) {
        if (bWarn)
            ShowMessage(1, tr("Please select one sequence resource."));
        return false;
    }
    lPatrolId = static_cast<COMMON_ID>(data.toLongLong());
    return true;
}

void PatrolPanel::SelectPatrolItem(int nPatrolId)
{
    m_pModel->SetCurrentItem(QVariant(nPatrolId), TREE_NODE_SEQUENCE);
}

void PatrolPanel::AddBindPatrol(int nPatrolId)
{
    m_lstBindPatrol.append(nPatrolId);
}

void PatrolPanel::RemoveBindPatrol(int nPatrolId)
{
    m_lstBindPatrol.removeOne(nPatrolId);
}

void PatrolPanel::DelayResetModel()
{
    // One rebuild per call: a host that reports several bind changes gets as many rebuilds.
    QTimer::singleShot(kDelayResetMs, this, &PatrolPanel::ResetModel);
}

// ---- rebuild ----

void PatrolPanel::ResetModel()
{
    if (!m_pModel) {
        UI_LOG(4, QStringLiteral("pModel is null"));
        return;
    }
    m_pModel->BeginUpdate(true);
    std::list<CPatrolBean> lstPatrol;
    // A failed query leaves the tree empty without a word: the panel may be rebuilt before login.
    if (CServiceManager::GetInstance()->PatrolQueryElement(lstPatrol, 1) == 0) {
        for (const CPatrolBean& patrol : lstPatrol) {
            if (patrol.m_nEnable == 0)
                continue;
            const int nId = ShortId(patrol.m_lId);
            TreeItem prototype;
            prototype.m_bean.m_varData = nId;
            prototype.m_bean.m_nNodeType = TREE_NODE_SEQUENCE;
            prototype.m_bean.m_strText = QString::fromStdString(patrol.m_strName);
            prototype.m_strIcon = QStringLiteral(":/pic/tree_node/patrol_res.png");
            if (m_lstBindPatrol.contains(nId))
                prototype.m_lstStatusIcon.append(QStringLiteral(":/pic/status/res_bind.png"));
            m_pModel->AddItem(prototype, nullptr);
        }
    }
    m_pModel->EndUpdate(true, true);
    if (!m_strFilter.isEmpty())
        m_pModel->SetFilter(m_strFilter);
}

void PatrolPanel::OnSetSelectPatrol(int nPatrolId)
{
    ResetModel();
    SelectPatrolItem(nPatrolId);
}

void PatrolPanel::on_Filter(QString str)
{
    m_strFilter = str;
    m_pModel->SetFilter(str);
}

// ---- events ----

void PatrolPanel::Update(CEventBean& event)
{
    if (event.m_nEventType != kPanelEventSequenceChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void PatrolPanel::OnEventReport(CEventBean* pEvent)
{
    m_pendingEvents.Take(pEvent);
    ResetModel();
}

// ---- tree and tool bar ----

void PatrolPanel::OnDoubleClickItem(QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int nId = static_cast<TreeItem*>(index.internalPointer())->m_bean.m_varData.toInt();
    if (nId >= 0)
        emit play_Patrol(static_cast<COMMON_ID>(nId));
}

void PatrolPanel::OnAdd()
{
    OpenPatrolDlg(nullptr);
}

void PatrolPanel::OnEdit()
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item) {
        ShowMessage(0, tr("Please select one item."));
        return;
    }
    CPatrolBean patrol;
    if (CServiceManager::GetInstance()->PatrolGetElement(item->m_bean.m_varData.toInt(), patrol) != 0)
        return;
    OpenPatrolDlg(&patrol);
}

void PatrolPanel::OnDelete()
{
    const TreeItem* item = ui->treeView->GetCurrentItem();
    if (!item) {
        ShowMessage(0, tr("Please select one item."));
        return;
    }
    // Taken before the question: while it waits for the answer a change event may rebuild the
    // tree, and the node with it.
    const COMMON_ID lId = item->m_bean.m_varData.toInt();
    item = nullptr;
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Do you want to delete it?")) != 1)
        return;

    std::list<CBatchTaskResult> lstResult;
    CBatchTaskResult result;
    result.m_lId = lId;
    lstResult.push_back(result);
    const int nRet = CServiceManager::GetInstance()->PatrolDelElements(lstResult);
    if (nRet != 0) {
        ShowMessage(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    const int nErr = lstResult.front().m_nErrCode;
    if (nErr != 0) {
        ShowMessage(0, TxtErrCode::GetInstance()->GetErrorText(nErr));
        return;
    }
    emit delete_Patrol(lId);
}

void PatrolPanel::OpenPatrolDlg(CPatrolBean* pBean)
{
    // The tree follows the change event that a saved sequence raises.
    PatrolDlg dlg(pBean, this);
    dlg.exec();
}

void PatrolPanel::ShowMessage(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

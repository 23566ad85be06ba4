#include "history_panel.h"
#include "svc_access.h"

#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "txt_rc.h"
#include "ui_history_panel.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QThread>

#include <set>

namespace {

// The data of the top node; entries carry their channel id.
const int kRootData = 1;

// Only these answers say that the channel is gone; any other failure (a session still being
// set up, a busy store) may pass, and the entry must survive it.
bool IsUnknownChannel(int nResult)
{
    return nResult == SVC_ERR_NOT_FOUND || nResult == SVC_ERR_CAMERA_NOT_EXIST;
}

} // namespace

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent), ui(new Ui::HistoryPanel), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->delAll->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->delAll->setToolTip(tr("Clear History"));
    ui->frame11->setObjectName(QStringLiteral("ScenePanelFrame"));

    m_pModel = new TreeModel(ui->treeView, false, true, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    // History entries are dropped onto video windows like the nodes of the other channel trees.
    ui->treeView->SetDragEnabled(true, false, true);
    ui->treeView->SetExpandAll(1);
    ui->treeView->setObjectName(QStringLiteral("TreeShowLine"));

    connect(ui->delAll, &QPushButton::clicked, this, &HistoryPanel::DelAllRecords);
    connect(ui->treeView, &TreeViewEx::mouse_double_click, this, &HistoryPanel::OnTreeItemDoubleClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &HistoryPanel::OnFilter);
}

HistoryPanel::~HistoryPanel()
{
    // A focused keyword box reports its last change while the widgets go; the model goes after.
    disconnect(ui->oSearchEdit, nullptr, this, nullptr);
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete ui;
    ui = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
}

int HistoryPanel::GetHistoryList(std::list<CHN_ID>& lstChn)
{
    return CServiceManager::GetInstance()->HisGetHistoryList(lstChn);
}

void HistoryPanel::AddHistoryItems(std::list<CHN_ID>& oQueue)
{
    if (CServiceManager::GetInstance()->HisAddHistoryItems(oQueue) == 0)
        LoadHistory();
}

void HistoryPanel::DelAllRecords()
{
    // Whatever the result, the tree shows what the library kept.
    CServiceManager::GetInstance()->HisDelHistoryAllItems();
    LoadHistory();
}

void HistoryPanel::OnFilter(QString strKey)
{
    if (m_pModel)
        m_pModel->SetFilter(strKey);
}

void HistoryPanel::OnTreeItemDoubleClicked(QModelIndex& index)
{
    if (!index.isValid()) {
        UI_LOG(3, QStringLiteral("Invalid index"));
        return;
    }
    const TreeItem* pItem = static_cast<const TreeItem*>(index.internalPointer());
    if (!pItem) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    // The folder node is online too and carries the data 1, which names no channel.
    if (pItem->m_bean.m_nNodeType != TREE_NODE_CAMERA)
        return;
    if (!IsOnlineStatus(pItem->m_bean.m_nState)) {
        UI_LOG(2, QStringLiteral("Node [%1] status is offline ").arg(pItem->m_bean.m_strText));
        return;
    }
    emit play_live(static_cast<CHN_ID>(pItem->m_bean.m_varData.toLongLong()));
}

void HistoryPanel::showEvent(QShowEvent* event)
{
    LoadHistory();
    QWidget::showEvent(event);
}

void HistoryPanel::LoadHistory()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    m_pModel->BeginUpdate(false);
    TreeItem* pRoot = AddRootNode();
    std::list<CHN_ID> lstChn;
    pSvc->HisGetHistoryList(lstChn);
    std::set<CHN_ID> setGone;
    for (CHN_ID lChnId : lstChn) {
        CChannelBean chn;
        const int nResult = pSvc->GetChnInfo(lChnId, chn);
        if (nResult == 0)
            AddChannelNode(chn, pRoot);
        else if (IsUnknownChannel(nResult))
            setGone.insert(lChnId);
        else
            UI_LOG(3, QStringLiteral("History channel %1 not read: %2").arg(lChnId).arg(nResult));
    }
    if (!setGone.empty())
        pSvc->HisDelHistoryItem(setGone);
    m_pModel->EndUpdate(false, false);
}

TreeItem* HistoryPanel::AddRootNode()
{
    TreeItem prototype;
    prototype.m_bean.m_varData = kRootData;
    prototype.m_bean.m_strText = tr("History");
    prototype.m_bean.m_nNodeType = TREE_NODE_FOLDER;
    prototype.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
    return m_pModel->AddItem(prototype, nullptr);
}

TreeItem* HistoryPanel::AddChannelNode(const CChannelBean& chn, TreeItem* pParent)
{
    TreeItem prototype;
    prototype.m_bean.m_varData = static_cast<qlonglong>(chn.m_lChnId);
    prototype.m_bean.m_strText = QString::fromUtf8(chn.m_strChnName.c_str());
    prototype.m_bean.m_nState = chn.m_nStatus;
    prototype.m_bean.m_nNodeType = TREE_NODE_CAMERA;
    prototype.m_strIcon = TxtRc::GetChannelIcon(chn, false);
    return m_pModel->AddItem(prototype, pParent);
}

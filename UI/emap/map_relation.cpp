#include "map_relation.h"
#include "ui_map_relation.h"

#include "map_pointedit.h"
#include "map_zoneedit.h"
#include "mapwidget.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "svc_access.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "txt_rc.h"

#include "CommonBeans.h"
#include "DeviceBeans.h"

#include <QCursor>
#include <QTimer>
#include <QToolTip>

namespace {

// The channel types a hot point may stand for, in the order their points are listed.
const int kPointChannelTypes[] = {CHN_TYPE_VIDEO, CHN_TYPE_ALARM_IN, CHN_TYPE_ALARM_POINT, CHN_TYPE_DOOR};

const char kMapIcon[] = ":/pic/minibtn/hot_area.png";
const char kLocateIcon[] = ":/pic/tree/location_normal.png";
const char kLocateHoverIcon[] = ":/pic/tree/location_active.png";

} // namespace

MapRelation::MapRelation(QWidget* parent)
    : QWidget(parent), ui(new Ui::MapRelation), m_pModel(nullptr), m_bReview(false), m_bRebuildPending(false)
{
    ui->setupUi(this);
    connect(ui->treeView, &TreeViewEx::click_left_button, this, &MapRelation::on_pushTreeItemButton);
    connect(ui->treeView, &TreeViewEx::mouse_over_button, this, &MapRelation::OnMouseOverTreeButton);
    m_pModel = new TreeModel(ui->treeView, false, false, true, false, 0, nullptr);
    ui->treeView->setModel(m_pModel);
    ui->treeView->SetExpandAll(true);
    // The slots stay connected under the form's names; these are the names the style sheet knows.
    ui->btnDel->setObjectName(QStringLiteral("ScenebtnDel"));
    ui->btnEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    ui->frame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oTitle->setObjectName(QStringLiteral("PanelCtrl"));
}

MapRelation::~MapRelation()
{
    disconnect(ui->treeView, nullptr, this, nullptr);
    ui->treeView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void MapRelation::SetMode(bool bReview)
{
    m_bReview = bReview;
    ui->btnDel->setVisible(!bReview);
    ui->btnEdit->setVisible(!bReview);
    InitModel();
}

void MapRelation::DelayInitModel()
{
    if (m_bRebuildPending)
        return;
    m_bRebuildPending = true;
    QTimer::singleShot(kRebuildDelayMs, this, &MapRelation::InitModel);
}

void MapRelation::InitModel()
{
    m_bRebuildPending = false;
    // Once for the whole tree: every cloud point of this rebuild is judged by the same account.
    MapWidget::GetCloudUser(m_strCloudUser);
    // The node the operator chose stays chosen over the rebuild (clicking a map in review mode
    // rebuilds the tree at once), as long as it is still listed.
    const TreeItem* pCurrent = ui->treeView->GetCurrentItem();
    const COMMON_ID lCurrent = pCurrent != nullptr ? NodeId(pCurrent) : -1;
    m_pModel->BeginUpdate(false);
    std::list<CEmapPointBean> roots;
    Svc()->EmapGetHotZone(0, roots);
    for (const CEmapPointBean& root : roots)
        AddMapNode(root, nullptr);
    m_pModel->EndUpdate(true, false);
    if (lCurrent != -1)
        m_pModel->SetCurrentItem(QVariant::fromValue<qlonglong>(lCurrent), TREE_NODE_ANY);
}

TreeItem* MapRelation::AddMapNode(const CEmapPointBean& element, TreeItem* pParent)
{
    TreeItem* pNode = AddNode(element, pParent);
    // Whatever lies on a node that could not be made would otherwise land on the top level.
    if (pNode == nullptr)
        return nullptr;
    std::list<CEmapPointBean> children;
    if (m_bReview && element.m_lId == m_currentMap.m_lId)
        children = m_currentMap.m_listElement;
    else
        Svc()->EmapGetHotZone(element.m_lId, children);
    for (int nChnType : kPointChannelTypes)
        AddPointNodes(children, nChnType, pNode);
    for (const CEmapPointBean& child : children) {
        if (child.m_nKind != 0)
            AddMapNode(child, pNode);
    }
    return pNode;
}

void MapRelation::AddPointNodes(std::list<CEmapPointBean> elements, int nChnType, TreeItem* pParent)
{
    for (CEmapPointBean& element : elements) {
        if (element.m_nKind != 0)
            continue;
        if (!element.m_strDevCode.empty()) {
            // A point of a cloud device follows its device, and only while its account is current.
            CDeviceBean dev;
            if (Svc()->DevGetElement(element.m_strDevCode, dev) != 0 || element.m_strCloudUser != m_strCloudUser)
                continue;
            element.m_lLinkId = dev.m_lDevId;
        }
        CChannelBean chn;
        if (Svc()->GetChnInfo(element.m_lLinkId, chn) != 0 || chn.m_nChnType != nChnType)
            continue;
        AddMapNode(element, pParent);
    }
}

TreeItem* MapRelation::AddNode(const CEmapPointBean& element, TreeItem* pParent)
{
    TreeItem node;
    node.m_bean.m_varData = QVariant::fromValue<qlonglong>(element.m_lId);
    node.m_bean.m_strText = QString::fromUtf8(element.m_strName.c_str());
    node.m_bean.m_nNodeType = element.m_nKind != 0 ? kMapNode : kPointNode;
    if (m_bReview && element.m_lParentId == m_currentMap.m_lId) {
        node.m_lstButton.append(TreeItemButton(kLocateButton, QLatin1String(kLocateIcon)));
        node.m_lstHoverIcon.append(QLatin1String(kLocateHoverIcon));
    }
    if (element.m_nKind != 0) {
        node.m_strIcon = QLatin1String(kMapIcon);
    } else {
        CDeviceBean dev;
        const bool bFoundByCode = Svc()->DevGetElement(element.m_strDevCode, dev) == 0;
        CChannelBean chn;
        if (Svc()->GetChnInfo(bFoundByCode ? dev.m_lDevId : element.m_lLinkId, chn) != 0)
            return nullptr;
        node.m_bean.m_nState = chn.m_nStatus;
        node.m_strIcon = TxtRc::GetChannelIcon(chn, bFoundByCode);
    }
    // The model computes the node's pinyin key from its text as it stores the node.
    return m_pModel->AddItem(node, pParent);
}

void MapRelation::OnSetCurrentMap(CEmapBean& map)
{
    m_currentMap = map;
    if (m_bReview) {
        InitModel();
        return;
    }
    const TreeItem* pCurrent = ui->treeView->GetCurrentItem();
    if (pCurrent != nullptr && NodeId(pCurrent) != map.m_lId)
        m_pModel->SetCurrentItem(QVariant::fromValue<qlonglong>(map.m_lId), TREE_NODE_ANY);
}

void MapRelation::on_pushTreeItemButton(long nButton, QModelIndex& index)
{
    Q_UNUSED(index);
    const TreeItem* pNode = ui->treeView->GetCurrentItem();
    if (pNode == nullptr)
        return;
    if (nButton == kLocateButton) {
        emit find_point(NodeId(pNode));
        return;
    }
    if (pNode->m_bean.m_nNodeType == kMapNode)
        emit sel_map(NodeId(pNode));
}

void MapRelation::OnMouseOverTreeButton(int nButton)
{
    if (nButton == kLocateButton)
        QToolTip::showText(QCursor::pos(), tr("Locate"));
}

void MapRelation::on_btnEdit_clicked()
{
    const TreeItem* pNode = ui->treeView->GetCurrentItem();
    if (pNode == nullptr) {
        ShowMsg(1, tr("Please select a map first."));
        return;
    }
    CEmapPointBean record;
    if (Svc()->EmapGetElement(NodeId(pNode), record) != 0)
        return;
    // The service reports the change; the page rebuilds the tree then.
    if (record.m_nKind != 0) {
        MapZoneEdit dlg(record, this);
        dlg.exec();
    } else {
        MapPointEdit dlg(record, this);
        dlg.exec();
    }
}

void MapRelation::on_btnDel_clicked()
{
    const TreeItem* pNode = ui->treeView->GetCurrentItem();
    if (pNode == nullptr) {
        ShowMsg(1, tr("Please select a map first."));
        return;
    }
    // A hot point goes through the point deletion; a map or hot zone takes what lies on it along.
    const bool bPoint = pNode->m_bean.m_nNodeType == kPointNode;
    const QString strQuestion =
        bPoint ? tr("Do you want to delete it?") : tr("Deleting the map will remove all items on it. Continue?");
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, strQuestion) != 1)
        return;
    const COMMON_ID lId = NodeId(pNode);
    std::list<CBatchTaskResult> lstDel;
    lstDel.emplace_back(lId, 0);
    const int nRet = bPoint ? Svc()->EmapDelHotPoints(lstDel) : Svc()->EmapDelHotZones(lstDel);
    if (nRet != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    if (lstDel.front().m_nErrCode != 0) {
        ShowMsg(0, TxtErrCode::GetInstance()->GetErrorText(lstDel.front().m_nErrCode));
        return;
    }
    // The tree follows when the service reports the change, through the page.
    if (lId == m_currentMap.m_lId)
        emit sel_map(m_currentMap.m_lParentId);
}

COMMON_ID MapRelation::NodeId(const TreeItem* pNode)
{
    return pNode->m_bean.m_varData.toLongLong();
}

void MapRelation::ShowMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

#include "live_video_chn_panel.h"
#include "svc_access.h"

#include "live_form.h"
#include "patrol_list.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QThread>

namespace {

// Live view asks the channel lists for the channels the user may watch live.
const unsigned int kRightLive = 1;
// Device classes whose video the live tree offers (encoding and video devices).
const int kDevClassEncoding = 0;
const int kDevClassVideo = 4;
const int kDevClassVehicle = 5;
// Recorders keep their own node and carry the refresh button.
const int kDevTypeRecorder = 1;
const int kDevTypeCloudRecorder = 36869;
// Node buttons (ids as the base panel's clicks and tooltips read them).
const int kBtnRefresh = 2;
const int kBtnRefreshing = 3;
// Names the library accepts.
const int kMaxNameLength = 63;
// Groups 0 and 1 (none and the default group) cannot be renamed.
const qint64 kFirstRenamableGroup = 2;

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

} // namespace

LiveVideoChnPanel::LiveVideoChnPanel(QWidget* parent) : LiveVideoChnPanel(parent, true) {}

LiveVideoChnPanel::LiveVideoChnPanel(QWidget* parent, bool bLoadNow)
    : LogicDevicePanel(parent, false), m_pMainAction(new QAction(PatrolList::GetStreamName(0), this)),
      m_pSubAction(new QAction(PatrolList::GetStreamName(1), this)),
      m_pThirdAction(new QAction(PatrolList::GetStreamName(2), this)),
      m_pModifyCameraAction(new QAction(tr("Rename"), this)), m_pModifyGroupAction(new QAction(tr("Rename"), this)),
      m_lMenuId(-1), m_bShowCollect(true), m_bRefreshDev(true)
{
    connect(m_pMainAction, &QAction::triggered, this, &LiveVideoChnPanel::OnMain);
    connect(m_pSubAction, &QAction::triggered, this, &LiveVideoChnPanel::OnSub);
    connect(m_pThirdAction, &QAction::triggered, this, &LiveVideoChnPanel::OnThird);
    connect(m_pModifyCameraAction, &QAction::triggered, this, &LiveVideoChnPanel::OnModifyCamera);
    connect(m_pModifyGroupAction, &QAction::triggered, this, &LiveVideoChnPanel::OnModifyGroup);
    // Channels are dragged from here onto the grid; setting the mode loads the tree, with this
    // class's rules.
    if (bLoadNow)
        SetTreeMode(false, true, false, true);
}

LiveVideoChnPanel::~LiveVideoChnPanel()
{
    // Subclasses (face, vehicle, passenger flow) read members of their own in Update.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

// ---- tree contents ----

void LiveVideoChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    const int nResult = CServiceManager::GetInstance()->DevGetChannelList(devId, CHN_TYPE_VIDEO, kRightLive, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

void LiveVideoChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    const int nResult =
        CServiceManager::GetInstance()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, kRightLive, lstChn);
    if (nResult != 0)
        ShowError(nResult);
}

bool LiveVideoChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if (dev.m_nDevClass != kDevClassEncoding && dev.m_nDevClass != kDevClassVideo &&
        dev.m_nDevClass != kDevClassVehicle)
        return false;
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool LiveVideoChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    lstStatusIcon.clear();
    if (LiveForm::IsChnPlaying(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/playing_sign.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void LiveVideoChnPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                          QList<QString>& lstHoverIcon)
{
    if (m_bShowCollect)
        AppendFavoriteButton(chn, lstButton, lstHoverIcon);
}

void LiveVideoChnPanel::GetDeviceButtons(const CDeviceBean& dev, QList<TreeItemButton>& lstButton,
                                         QList<QString>& lstHoverIcon)
{
    if (!m_bRefreshDev || (dev.m_nDevType != kDevTypeRecorder && dev.m_nDevType != kDevTypeCloudRecorder))
        return;
    const bool bRefreshing = dev.m_bRefreshing == 1;
    const QString strIcon = bRefreshing ? QStringLiteral(":/pictorvel/button/refresh_dev_wait.png")
                                        : QStringLiteral(":/pictorvel/button/refresh_dev.png");
    lstButton.append(TreeItemButton(bRefreshing ? kBtnRefreshing : kBtnRefresh, strIcon));
    lstHoverIcon.append(strIcon);
}

bool LiveVideoChnPanel::IsShowDeviceNode(bool bForceNode, int nChannels, int nDevType)
{
    // A recorder always has its node; a camera's single channel sits directly in its group.
    return bForceNode || nDevType == kDevTypeRecorder || nChannels > 1;
}

bool LiveVideoChnPanel::IsRemoveDeviceNode(int nChildren, int nDevType, const CDeviceBean& dev)
{
    Q_UNUSED(dev);
    return nChildren == 0 && nDevType != kDevTypeRecorder;
}

// ---- double click ----

void LiveVideoChnPanel::onTreeItemDoubleClicked(QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        UI_LOG(3, QStringLiteral("Invalid index"));
        return;
    }
    const TreeItem* pItem = static_cast<const TreeItem*>(index.internalPointer());
    if (!pItem) {
        UI_LOG(4, QStringLiteral("pItem is null"));
        return;
    }
    if (!IsOnlineStatus(pItem->m_bean.m_nState)) {
        UI_LOG(2, QStringLiteral("Node [%1] status is offline ").arg(pItem->m_bean.m_strText));
        return;
    }
    switch (pItem->m_bean.m_nNodeType) {
    case TREE_NODE_ORG:
    case TREE_NODE_FOLDER:
    case TREE_NODE_DEVICE:
    case TREE_NODE_GROUP: {
        // The favourites panel routes its double clicks here too: its index belongs to its own
        // model, so the channels are read from the index's model.
        auto* pModel = qobject_cast<TreeModel*>(const_cast<QAbstractItemModel*>(index.model()));
        if (!pModel)
            return;
        QList<qlonglong> lstShown;
        pModel->GetShownIds(TREE_NODE_CAMERA, lstShown, index);
        std::list<CHN_ID> lstChn(lstShown.begin(), lstShown.end());
        emit play_group(lstChn);
        break;
    }
    case TREE_NODE_CAMERA:
        emit play_stream(static_cast<CHN_ID>(pItem->m_bean.m_varData.toLongLong()), 255);
        break;
    default:
        break;
    }
}

// ---- context menus ----

void LiveVideoChnPanel::onTreeItemRightClicked(QVariant data, TREE_NODE_TYPE_E nType, QPoint pos)
{
    if (nType == TREE_NODE_GROUP) {
        bool bOk = false;
        const qint64 lId = data.toLongLong(&bOk);
        if (!bOk || lId < kFirstRenamableGroup)
            return;
        m_lMenuId = lId;
        QMenu menu(this);
        menu.addAction(m_pModifyGroupAction);
        menu.exec(pos);
        return;
    }
    if (nType != TREE_NODE_CAMERA)
        return;
    bool bOk = false;
    qint64 lId = data.toLongLong(&bOk);
    if (!bOk)
        lId = 0;
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(lId, chn) != 0 || !IsOnlineStatus(chn.m_nStatus))
        return;
    m_lMenuId = lId;
    QMenu menu(this);
    if (chn.m_nStreamNum >= 1)
        menu.addAction(m_pMainAction);
    if (chn.m_nStreamNum >= 2)
        menu.addAction(m_pSubAction);
    if (chn.m_nStreamNum >= 3)
        menu.addAction(m_pThirdAction);
    menu.addAction(m_pModifyCameraAction);
    menu.exec(pos);
}

void LiveVideoChnPanel::OnMain()
{
    emit play_stream(m_lMenuId, 0);
}

void LiveVideoChnPanel::OnSub()
{
    emit play_stream(m_lMenuId, 1);
}

void LiveVideoChnPanel::OnThird()
{
    emit play_stream(m_lMenuId, 2);
}

void LiveVideoChnPanel::OnShowColFlag(bool bNeed)
{
    m_bShowCollect = bNeed;
}

// ---- renaming ----

bool LiveVideoChnPanel::AskName(const QString& strTitle, QString& strName)
{
    // Qt's own button texts are not in the client's translation: the buttons are named here.
    QInputDialog dlg(this);
    dlg.setWindowTitle(strTitle);
    dlg.setLabelText(tr("Name"));
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setOkButtonText(tr("OK"));
    dlg.setCancelButtonText(tr("Cancel"));
    QString strText = strName;
    for (;;) {
        dlg.setTextValue(strText);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        strText = dlg.textValue();
        QString strError;
        if (strText.isEmpty())
            strError = tr("The name cannot be empty.");
        else if (strText.size() > kMaxNameLength)
            strError = tr("The name too long.");
        if (strError.isEmpty())
            break;
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, strError, "", -1, ""));
    }
    strName = strText;
    return true;
}

void LiveVideoChnPanel::OnModifyCamera()
{
    // The menu belongs to a channel node: the channel itself is renamed, not the recorder that
    // carries it (whose id is only the channel id's low half).
    const CHN_ID lChnId = m_lMenuId;
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CChannelBean chn;
    int nResult = pSvc->GetChnInfo(lChnId, chn);
    if (nResult != 0) {
        ShowFailure(nResult);
        return;
    }
    QString strName = QString::fromUtf8(chn.m_strChnName.c_str());
    if (!AskName(tr("Camera Info"), strName))
        return;
    nResult = pSvc->DevModifyChannelName(lChnId, strName.toUtf8().toStdString());
    if (nResult != 0)
        ShowFailure(nResult);
}

void LiveVideoChnPanel::OnModifyGroup()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CGroupBean group;
    if (pSvc->GroupGetElement(m_lMenuId, group) != 0)
        return;
    QString strName = QString::fromUtf8(group.m_strGroupName.c_str());
    if (!AskName(tr("Group Info"), strName))
        return;
    // The default group is shown under its translated name (by the logical tree), so no other
    // group may take that name in any letter case.
    const QString strDefault = QCoreApplication::translate("LogicDevicePanel", "Default Group");
    if (strName.compare(strDefault, Qt::CaseInsensitive) == 0) {
        ShowFailure(SVC_ERR_OBJ_NAME_EXISTS);
        return;
    }
    group.m_strGroupName = strName.toUtf8().toStdString();
    const int nResult = pSvc->GroupModifyElement(group);
    if (nResult != 0)
        ShowFailure(nResult);
}

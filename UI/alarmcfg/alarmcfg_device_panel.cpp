#include "alarmcfg_device_panel.h"

#include "ServiceManager.h"

#include <QCoreApplication>
#include <QThread>

AlarmCfgDevicePanel::AlarmCfgDevicePanel(QWidget* parent) : DevicePanel(parent), m_pFilter(nullptr)
{
    // Device nodes have no channels under them here, so counts would only read "(0/0)".
    m_bShowCount = false;
    SetTreeMode(false, false, false, false);
    connect(this, &DevicePanel::check_changed, this, &DevicePanel::sel_changed);
}

void AlarmCfgDevicePanel::SetFilter(bool bCheckable, bool bDrag, bool bDragAnyState, bool bDragParents,
                                    DeviceFilter pFilter)
{
    m_pFilter = pFilter;
    SetTreeMode(bCheckable, bDrag, bDragAnyState, bDragParents);
}

void AlarmCfgDevicePanel::GetListedDevices(std::list<DEV_ID>& lstDev) const
{
    QList<TreeItem*> lstItems;
    m_pModel->GetAllItems(nullptr, lstItems);
    for (const TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == TREE_NODE_DEVICE)
            lstDev.push_back(pItem->m_bean.m_varData.toLongLong());
    }
}

void AlarmCfgDevicePanel::onTreeItemLeftClicked(long nButton, QModelIndex& index)
{
    DevicePanel::onTreeItemLeftClicked(nButton, index);
    if (index.row() < 0 || index.column() < 0 || index.model() == nullptr)
        return;
    const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
    if (pItem == nullptr) {
        CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, __LINE__,
                                QStringLiteral("pItem is null"));
        return;
    }
    if (pItem->m_bean.m_nNodeType != TREE_NODE_DEVICE) {
        emit select_chn(-1);
        return;
    }
    bool bOk = false;
    const qlonglong lId = pItem->m_bean.m_varData.toLongLong(&bOk);
    emit select_chn(bOk ? lId : 0);
}

void AlarmCfgDevicePanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    Q_UNUSED(devId);
    Q_UNUSED(lstChn);
}

bool AlarmCfgDevicePanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    bForceNode = false;
    CChannelBean own;
    CServiceManager::GetInstance()->GetChnInfo(static_cast<CHN_ID>(static_cast<quint32>(dev.m_lDevId & 0xFFFFFFFF)),
                                               own);
    if ((own.m_nAbility & CHN_ABILITY_DEV_ALARM_CFG) == 0)
        return false;
    if (m_pFilter != nullptr && !m_pFilter(dev))
        return false;
    if (!DevicePanel::FilterDevice(dev, bForceNode) || dev.m_nDevClass != 0)
        return false;
    bForceNode = true;
    return true;
}

#pragma once
// Helpers of the face monitoring task tests: the demo site's tasks and libraries, a second camera
// that may serve a task, and the camera tree's nodes.

#include "device_panel.h"
#include "treemodel.h"

#include "RecognitionBeans.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"
#include "TreeSearch.h"

#include <QStringList>
#include <QTreeView>

#include <list>

namespace facetasks {

// The blacklist task the demo site seeds on the gate, and the two cameras the tests use.
const char* const kGateTask = "Gate Watch";
const char* const kGate = "人脸 Face Gate";
const char* const kSpare = "鱼眼 Fisheye Hall";

inline std::list<CFaceTaskInfo> Tasks(int nLibType)
{
    std::list<CFaceTaskInfo> lst;
    CServiceManager::GetInstance()->FaceGetTaskList(nLibType, lst);
    return lst;
}

inline CFaceTaskInfo TaskNamed(const std::string& strName)
{
    for (int nType = 0; nType <= 1; ++nType) {
        for (const CFaceTaskInfo& task : Tasks(nType)) {
            if (task.m_strName == strName)
                return task;
        }
    }
    return CFaceTaskInfo();
}

inline QStringList LibNames(int nLibType)
{
    std::list<CFaceLibInfo> lst;
    CServiceManager::GetInstance()->FaceGetLib(nLibType, lst);
    QStringList lstName;
    for (const CFaceLibInfo& lib : lst)
        lstName << QString::fromStdString(lib.m_strName);
    return lstName;
}

// The spare camera's device made able to serve face tasks; its channel.
inline CHN_ID EnableSpareCamera()
{
    const CHN_ID lChn = testsupport::VideoChannelNamed(QString::fromUtf8(kSpare));
    SimControl::SetDeviceSmartAbility(static_cast<DEV_ID>(lChn & 0xFFFFFFFF), 4);
    return lChn;
}

inline QModelIndex IndexOf(const QAbstractItemModel* pModel, CHN_ID lChn, const QModelIndex& parent = {})
{
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
        if (pItem != nullptr && pItem->m_bean.m_nNodeType == TREE_NODE_CAMERA &&
            pItem->m_bean.m_varData.toLongLong() == lChn)
            return index;
        const QModelIndex found = IndexOf(pModel, lChn, index);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

inline QAbstractItemModel* ModelOf(DevicePanel* pPanel)
{
    return pPanel->findChild<QTreeView*>()->model();
}

} // namespace facetasks

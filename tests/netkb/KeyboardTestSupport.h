#pragma once
// What the network-keyboard tests share: a session of a logged-in demo site for each test
// function, the demo site's objects by name, group-camera ids, checking a tree node by its
// text, and the numbering the service holds.

#include "treemodel.h"

#include "ServiceManager.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <list>
#include <memory>

namespace netkbtest {

// The base of the keyboard test classes: each test function runs against a site of its own,
// logged in, with the messages it shows watched. init() opens the session (QVERIFY on the
// result), cleanup() undoes what the class's tests change on the site and then closes it.
class KeyboardTestCase : public QObject
{
protected:
    // False when the log-in failed; the messages are watched only once logged in.
    bool OpenSession()
    {
        m_pSite.reset(new testsupport::LoggedInSite);
        if (!m_pSite->isLoggedIn())
            return false;
        m_pMessages.reset(new testsupport::Messages);
        return true;
    }
    void CloseSession()
    {
        m_pMessages.reset();
        m_pSite.reset();
    }

    std::unique_ptr<testsupport::LoggedInSite> m_pSite;
    std::unique_ptr<testsupport::Messages> m_pMessages;
};

inline DEV_ID DevNamed(const char* pszName)
{
    CDeviceBean dev = testsupport::DeviceNamed(0, pszName);
    if (dev.m_lDevId < 0)
        dev = testsupport::DeviceNamed(1, pszName);
    return dev.m_lDevId;
}

inline long long GroupCamera(long long lGroup, const char* pszDevice)
{
    return (lGroup << 32) | DevNamed(pszDevice);
}

inline WALL_ID WallNamed(const std::string& strName)
{
    std::list<CVideoWallInfo> lst;
    CServiceManager::GetInstance()->VideoWallGetList(lst);
    for (const CVideoWallInfo& w : lst) {
        if (w.m_strName == strName)
            return w.m_lWallId;
    }
    return -1;
}

// The index of the node with that text, depth first: "Parent/Child" names a child of a parent.
inline QModelIndex NodeIndex(const QAbstractItemModel* pModel, const QString& strPath, const QModelIndex& parent = {})
{
    const QString strHead = strPath.section(QLatin1Char('/'), 0, 0);
    const QString strRest = strPath.section(QLatin1Char('/'), 1);
    for (int row = 0; row < pModel->rowCount(parent); ++row) {
        const QModelIndex index = pModel->index(row, 0, parent);
        if (index.data().toString() != strHead)
            continue;
        return strRest.isEmpty() ? index : NodeIndex(pModel, strRest, index);
    }
    return QModelIndex();
}

inline bool CheckNode(QAbstractItemModel* pModel, const QString& strPath)
{
    const QModelIndex index = NodeIndex(pModel, strPath);
    return index.isValid() && pModel->setData(index, Qt::Checked, Qt::CheckStateRole);
}

// The service's camera numbering as (number, camera) pairs, in its order.
inline QVector<QPair<int, long long>> NumberedCameras()
{
    std::list<CNetKBCameraInfo> lst;
    CServiceManager::GetInstance()->NetKBGetCamera(lst);
    QVector<QPair<int, long long>> out;
    for (const CNetKBCameraInfo& info : lst)
        out.append(qMakePair(info.nKeyboardNo, info.llCameraId));
    return out;
}

inline QVector<QPair<int, long long>> NumberedWalls()
{
    std::list<CNetKBXWWallInfo> lst;
    CServiceManager::GetInstance()->NetKBGetXWWall(lst);
    QVector<QPair<int, long long>> out;
    for (const CNetKBXWWallInfo& info : lst)
        out.append(qMakePair(info.nKeyboardNo, info.llWallId));
    return out;
}

} // namespace netkbtest

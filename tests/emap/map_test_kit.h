#pragma once
// What the e-map tests share: the demo site's pictures and its hot point of "Lobby Entrance",
// picture files of a chosen size, and the picture list driven as the operator drives it (a click
// on the add tile, the file chooser answered).

#include "map_piclistitem.h"

#include "TestSite.h"
#include "UiWatch.h"

#include "ServiceManager.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include <list>
#include <memory>

namespace maptest {

// The stored pictures in the library's order.
inline std::list<CEmapPic> StoredPictures()
{
    std::list<CEmapPic> lstPic;
    CServiceManager::GetInstance()->PicQueryElement(lstPic);
    return lstPic;
}

inline bool IsPictureStored(qint64 lId)
{
    for (const CEmapPic& pic : StoredPictures()) {
        if (pic.m_lId == lId)
            return true;
    }
    return false;
}

// The root map by its name, or a hot zone on it; -1 when there is none.
inline COMMON_ID MapNamed(const std::string& strName)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CEmapPointBean> roots;
    pSvc->EmapGetHotZone(0, roots);
    if (roots.empty())
        return -1;
    if (roots.front().m_strName == strName)
        return roots.front().m_lId;
    std::list<CEmapPointBean> zones;
    pSvc->EmapGetHotZone(roots.front().m_lId, zones);
    for (const CEmapPointBean& zone : zones) {
        if (zone.m_strName == strName)
            return zone.m_lId;
    }
    return -1;
}

// A map on lParent (the root map "Campus" by default) whose picture, written into dir, is a plain
// nWidth × nHeight; its id, or -1.
inline COMMON_ID AddPlainMap(const QDir& dir, const std::string& strName, int nWidth, int nHeight,
                             COMMON_ID lParent = -1)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString strPath = dir.filePath(QString::fromStdString(strName) + ".png");
    if (!image.save(strPath, "PNG"))
        return -1;
    CEmapPic pic;
    pic.m_strName = QString::fromStdString(strName);
    pic.m_strPath = strPath;
    if (pSvc->PicAddElement(pic) != 0)
        return -1;
    CEmapPointBean map;
    map.m_lId = -1;
    map.m_lParentId = lParent == -1 ? MapNamed("Campus") : lParent;
    map.m_strName = strName;
    map.m_nKind = 1;
    map.m_lLinkId = pic.m_lId;
    if (pSvc->EmapAddElement(map) != 0)
        return -1;
    return map.m_lId;
}

// The hot point of the demo channel "Lobby Entrance"; id -1 when the site has none.
inline CEmapPointBean LobbyPoint()
{
    CEmapPointBean point;
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    if (lChn == 0 || CServiceManager::GetInstance()->EmapGetRelatedPoint(lChn, point) != 0)
        return CEmapPointBean();
    return point;
}

// A hot point of the channel "Lobby Entrance" on the map, placed as a point of a cloud device is:
// with its device's code (or, unless bKnownDevice, a code no device has) and the cloud user
// "alice". Its id, or -1; *pDevice receives the channel's device.
inline COMMON_ID AddLobbyCloudPoint(COMMON_ID lMap, bool bKnownDevice, CDeviceBean* pDevice = nullptr)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    CChannelBean chn;
    CDeviceBean dev;
    if (pSvc->GetChnInfo(lChn, chn) != 0 || pSvc->DevGetElement(chn.m_lDevId, dev) != 0 || dev.m_strDevCode.empty())
        return -1;
    if (pDevice)
        *pDevice = dev;
    CEmapPointBean point;
    point.m_lParentId = lMap;
    point.m_strName = "Cloud point";
    point.m_lLinkId = lChn;
    point.m_strDevCode = bKnownDevice ? dev.m_strDevCode : std::string("NO-SUCH-CODE");
    point.m_strCloudUser = "alice";
    return pSvc->EmapAddElement(point) == 0 ? point.m_lId : -1;
}

// A PNG of one colour with a mark in its corner, padded with trailing bytes to nBytes when that
// is larger than the picture (readers stop at the picture's end); returns the path.
inline QString WritePng(const QString& strPath, const QColor& color, qint64 nBytes = 0)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(0, 0, 80, 50, Qt::white);
    if (!image.save(strPath, "PNG"))
        return QString();
    QFile file(strPath);
    if (nBytes > 0 && file.open(QIODevice::ReadWrite) && file.size() < nBytes && !file.resize(nBytes))
        return QString();
    return strPath;
}

inline QString WriteFileBytes(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return strPath;
}

// Answers the next file chooser with these files (none: Cancel); *pSeen tells it was shown.
inline void ChooseFiles(const QStringList& lstPath, std::shared_ptr<bool> pSeen = nullptr)
{
    testsupport::WhenShown<QFileDialog>([lstPath, pSeen](QFileDialog* pChooser) {
        if (pSeen)
            *pSeen = true;
        if (lstPath.isEmpty()) {
            pChooser->reject();
            return;
        }
        QStringList lstQuoted;
        for (const QString& strPath : lstPath)
            lstQuoted << QLatin1Char('"') + strPath + QLatin1Char('"');
        pChooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(lstQuoted.join(QLatin1Char(' ')));
        // Accepted as its Open button does (QFileDialog::accept checks the files exist).
        static_cast<QDialog*>(pChooser)->accept();
    });
}

inline QListWidget* PicListIn(QWidget* pRoot)
{
    return pRoot->findChild<QListWidget*>(QStringLiteral("PicList"));
}

inline PicListItem* Tile(QListWidget* pList, int nRow)
{
    return dynamic_cast<PicListItem*>(pList->item(nRow));
}

// A click on a tile as the operator makes it; on the add tile it lands on the tile's face.
inline void ClickTile(QListWidget* pList, int nRow)
{
    QListWidgetItem* pItem = pList->item(nRow);
    pList->scrollToItem(pItem);
    if (QWidget* pFace = pList->itemWidget(pItem))
        QTest::mouseClick(pFace, Qt::LeftButton, Qt::NoModifier, pFace->rect().center());
    else
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, pList->visualItemRect(pItem).center());
}

inline void ClickAddTile(QListWidget* pList)
{
    ClickTile(pList, pList->count() - 1);
}

// What a tile shows as its picture.
inline QImage IconImage(const QListWidgetItem* pItem)
{
    return pItem->icon().pixmap(QSize(174, 120)).toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage Small(const QImage& image)
{
    return image.scaled(174, 120, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
}

inline QImage FailureIcon()
{
    return QIcon(QStringLiteral(":/pic/status/load_pic_fail_2.png"))
        .pixmap(QSize(174, 120))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace maptest

#include "mapwidget.h"

#include "map_graphicsitem.h"
#include "svc_access.h"

#include "DeviceBeans.h"

#include <QGraphicsScene>

MapWidget::MapWidget(QWidget* parent) : QGraphicsView(parent), m_pScene(new QGraphicsScene())
{
    setScene(m_pScene);
}

MapWidget::~MapWidget()
{
    // The items go with the scene, and their pop-ups with them, before the view's children do.
    m_listItem.clear();
    delete m_pScene;
}

MapGraphicsItem* MapWidget::AddItem(const CEmapPointBean& element)
{
    // A point whose device code names a known device is looked up through that device.
    CDeviceBean dev;
    const bool bCloudDev = !element.m_strDevCode.empty() && Svc()->DevGetElement(element.m_strDevCode, dev) == 0;
    auto* pItem = new MapGraphicsItem(element, bCloudDev);
    pItem->setPos(element.m_nX, element.m_nY);
    pItem->m_pMapWidget = this;
    m_pScene->addItem(pItem);
    m_listItem.append(pItem);
    connect(pItem, &QObject::destroyed, this, [this, pItem]() { m_listItem.removeAll(pItem); });
    return pItem;
}

int MapWidget::GetLiveWndCount() const
{
    int nCount = 0;
    for (const MapGraphicsItem* pItem : m_listItem) {
        if (pItem->m_pLiveWdt != nullptr)
            ++nCount;
    }
    return nCount;
}

QString MapWidget::LiveLimitText()
{
    return tr("Up to %1 channels of live video are allowed.").arg(kMaxLiveWnd);
}

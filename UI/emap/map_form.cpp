#include "map_form.h"

#include "map_relation.h"
#include "mapwidget.h"
#include "pop_info.h"
#include "svc_access.h"
#include "widget_form.h"

#include "ServiceManager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const int kEventTreeChanged = 35;
const int kEventMapChanged = 53;
const int kEventPointAlarm = 54;

} // namespace

MapForm::MapForm(QWidget* parent)
    : PageForm(parent), m_pMapRelation(nullptr), m_pMapWidget(nullptr), m_bShown(false)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->setHandleWidth(3);
    pSplitter->setChildrenCollapsible(false);
    m_pMapRelation = new MapRelation(pSplitter);
    m_pMapRelation->setMinimumWidth(200);
    m_pMapWidget = new MapWidget(pSplitter);
    pSplitter->addWidget(m_pMapRelation);
    pSplitter->addWidget(m_pMapWidget);
    pSplitter->setStretchFactor(0, 0);
    pSplitter->setStretchFactor(1, 1);
    pLayout->addWidget(pSplitter);

    connect(m_pMapRelation, &MapRelation::sel_map, m_pMapWidget, &MapWidget::goToSelfMap);
    connect(m_pMapRelation, &MapRelation::find_point, m_pMapWidget, &MapWidget::FindItem);
    connect(m_pMapWidget, &MapWidget::current_map, m_pMapRelation, &MapRelation::OnSetCurrentMap);
    connect(m_pMapWidget, &MapWidget::openVideo, this, &MapForm::openVideoSlot);
    m_pMapWidget->SetMode(true);
    m_pMapRelation->SetMode(true);
    connect(this, &MapForm::report_event, this, &MapForm::OnReportEvent, Qt::QueuedConnection);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_EMAP);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

MapForm::~MapForm()
{
    Svc()->DetachServiceEvent(this, EVENT_GROUP_EMAP);
    Svc()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

void MapForm::InitPage()
{
    m_pMapWidget->ClearMap();
    m_pMapWidget->LoadRootMap();
}

void MapForm::OnClosePage()
{
    m_pMapWidget->closeAllLiveWdtSlot();
    m_pMapWidget->ClosePlaybackSlot();
}

void MapForm::openVideoSlot(WidgetForm* pPlayWdt, QPoint pt)
{
    // Beside the point, not over it, so the point stays in sight and can be clicked again; a
    // point near the screen's edge gets its pop-up moved back onto the screen, video whole.
    QRect rc(QPoint(pt.x() + 30, pt.y() - 20), pPlayWdt->frameGeometry().size());
    const QScreen* pScreen = QGuiApplication::screenAt(pt);
    if (pScreen == nullptr)
        pScreen = screen();
    if (pScreen != nullptr) {
        const QRect rcScreen = pScreen->availableGeometry();
        rc.moveRight(qMin(rc.right(), rcScreen.right()));
        rc.moveBottom(qMin(rc.bottom(), rcScreen.bottom()));
        rc.moveLeft(qMax(rc.left(), rcScreen.left()));
        rc.moveTop(qMax(rc.top(), rcScreen.top()));
    }
    pPlayWdt->move(rc.topLeft());
    pPlayWdt->show();
}

void MapForm::Update(CEventBean& event)
{
    const int nType = event.m_nEventType;
    if (nType != kEventMapChanged && nType != kEventPointAlarm && !(nType == kEventTreeChanged && m_bShown))
        return;
    emit report_event(new CEventBean(event));
}

void MapForm::OnReportEvent(CEventBean* pEvent)
{
    switch (pEvent->m_nEventType) {
    case kEventTreeChanged:
        m_pMapWidget->DelayRefreshChn();
        m_pMapRelation->DelayInitModel();
        break;
    case kEventMapChanged:
        m_pMapRelation->DelayInitModel();
        m_pMapWidget->OnMapChanged(pEvent->m_lParam1, static_cast<int>(pEvent->m_lParam2));
        break;
    case kEventPointAlarm:
        m_pMapWidget->DelayRefreshAlarm();
        break;
    default:
        break;
    }
    delete pEvent;
}

bool MapForm::LocateChnOnMap(CHN_ID lChnId)
{
    // Points are not looked up across maps on this page yet, so no channel has a point to select.
    Q_UNUSED(lChnId);
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(0, tr("The channel is not added on any map."), std::string(), -1, std::string()));
    return false;
}

void MapForm::showEvent(QShowEvent* event)
{
    m_bShown = true;
    m_pMapWidget->DelayRefreshChn();
    m_pMapRelation->DelayInitModel();
    PageForm::showEvent(event);
}

void MapForm::hideEvent(QHideEvent* event)
{
    m_bShown = false;
    PageForm::hideEvent(event);
}

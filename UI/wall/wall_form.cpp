#include "wall_form.h"

#include "logic_device_panel.h"
#include "play_ctrl_layout.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "wall_scene.h"
#include "wall_scene_panel.h"
#include "wall_video_wall.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

const int kEventWindows = 47;
const int kEventLeds = 48;

} // namespace

WallForm::WallForm(QWidget* parent)
    : PageForm(parent), m_pTabs(new QTabWidget(this)), m_pBtnWindows(new QPushButton(tr("Windows"), this)),
      m_pBtnLeds(new QPushButton(tr("LEDs"), this)), m_pBtnOpen(new QPushButton(tr("Open Window"), this)),
      m_pBtnCloseAll(new QPushButton(tr("Close All"), this)), m_pBtnSplit(new QPushButton(tr("Split"), this)),
      m_pBtnStartAll(new QPushButton(tr("Start All Decoding"), this)),
      m_pBtnStopAll(new QPushButton(tr("Stop All Decoding"), this)), m_pLayouts(new PlayCtrlLayout(this)),
      m_pBtnSaveScene(new QPushButton(tr("Save Scene"), this)), m_pBtnAddLed(new QPushButton(tr("Add LED"), this)),
      m_pTree(new LogicDevicePanel(this)), m_pScenePanel(new WallScenePanel(this))
{
    auto* pLayout = new QHBoxLayout(this);
    m_pTree->SetTreeMode(false, true, false, false);
    m_pTree->setFixedWidth(260);
    pLayout->addWidget(m_pTree);
    auto* pRight = new QVBoxLayout;
    auto* pBar = new QHBoxLayout;
    pBar->addWidget(m_pBtnWindows);
    pBar->addWidget(m_pBtnLeds);
    pBar->addSpacing(20);
    for (QPushButton* pBtn :
         {m_pBtnOpen, m_pBtnCloseAll, m_pBtnSplit, m_pBtnStartAll, m_pBtnStopAll, m_pBtnSaveScene, m_pBtnAddLed})
        pBar->addWidget(pBtn);
    pBar->addStretch();
    pRight->addLayout(pBar);
    pRight->addWidget(m_pTabs, 1);
    pLayout->addLayout(pRight, 1);
    m_pScenePanel->setFixedWidth(240);
    pLayout->addWidget(m_pScenePanel);
    connect(m_pScenePanel, &WallScenePanel::switch_scene, this, &WallForm::OnSwitchScene);
    connect(m_pScenePanel, &WallScenePanel::add_scene, this, &WallForm::OnAddScene);
    connect(m_pScenePanel, &WallScenePanel::edit_scene, this, &WallForm::OnEditScene);
    connect(m_pScenePanel, &WallScenePanel::del_scene, this, &WallForm::OnDelScene);
    connect(m_pBtnSaveScene, &QPushButton::clicked, this, &WallForm::OnSaveScene);
    connect(m_pBtnAddLed, &QPushButton::clicked, this, &WallForm::OnAddLed);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &WallForm::OnTabChanged);

    QList<VIDEO_LAYOUT_E> lstLayout;
    for (int i = 0; i <= VIDEO_LAYOUT_CUSTOM; ++i) {
        if (i != 5)
            lstLayout << static_cast<VIDEO_LAYOUT_E>(i);
    }
    m_pLayouts->SetLayoutList(lstLayout);
    m_pLayouts->hide();
    connect(m_pLayouts, &PlayCtrlLayout::OnClickLayout, this, &WallForm::OnSplit);
    connect(m_pBtnSplit, &QPushButton::clicked, this, &WallForm::OnShowLayouts);
    connect(m_pBtnOpen, &QPushButton::clicked, this, &WallForm::OnOpenByCoord);
    connect(m_pBtnCloseAll, &QPushButton::clicked, this, &WallForm::OnCloseAll);
    connect(m_pBtnStartAll, &QPushButton::clicked, this, &WallForm::OnStartAll);
    connect(m_pBtnStopAll, &QPushButton::clicked, this, &WallForm::OnStopAll);

    auto* pGroup = new QButtonGroup(this);
    pGroup->setExclusive(true);
    pGroup->addButton(m_pBtnWindows, 0);
    pGroup->addButton(m_pBtnLeds, 1);
    m_pBtnWindows->setCheckable(true);
    m_pBtnLeds->setCheckable(true);
    m_pBtnWindows->setChecked(true);
    connect(pGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &WallForm::OnShowType);

    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(this, &WallForm::report_event, this, &WallForm::OnReportEvent, Qt::QueuedConnection);
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_WALL);
}

WallForm::~WallForm()
{
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_WALL);
}

void WallForm::InitPage()
{
    LoadWalls();
}

void WallForm::LoadWalls()
{
    while (m_pTabs->count() > 0) {
        QWidget* pPage = m_pTabs->widget(0);
        m_pTabs->removeTab(0);
        delete pPage;
    }
    m_listScene.clear();

    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CVideoWallInfo> lstWall;
    const int rc = pSvc->VideoWallGetList(lstWall);
    if (rc != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
        return;
    }
    for (CVideoWallInfo& wall : lstWall) {
        auto* pWall = new WallVideoWall(1, wall, true, m_pTabs);
        WallScene* pScene = pWall->GetScene();
        pScene->SetShowType(m_pBtnLeds->isChecked() ? 1 : 0);
        m_listScene.append(pScene);
        m_pTabs->addTab(pWall, QString::fromStdString(wall.m_strName));
    }
    OnTabChanged(m_pTabs->currentIndex());
}

WallVideoWall* WallForm::GetCurWall() const
{
    return qobject_cast<WallVideoWall*>(m_pTabs->currentWidget());
}

WallScene* WallForm::GetCurScene() const
{
    WallVideoWall* pWall = GetCurWall();
    return pWall ? pWall->GetScene() : nullptr;
}

void WallForm::OnTabChanged(int nIndex)
{
    Q_UNUSED(nIndex)
    WallVideoWall* pWall = GetCurWall();
    m_pScenePanel->SetWall(pWall ? pWall->GetWallId() : -1);
}

void WallForm::OnSwitchScene(COMMON_ID lSceneId)
{
    WallVideoWall* pWall = GetCurWall();
    if (!pWall)
        return;
    const int rc = CServiceManager::GetInstance()->VideoWallEnableScene(pWall->GetWallId(), lSceneId);
    if (rc != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc), "", -1, ""));
        return;
    }
    pWall->GetScene()->LoadCurScene();
}

void WallForm::OnSaveScene()
{
    if (WallVideoWall* pWall = GetCurWall())
        pWall->SaveScene();
}

void WallForm::OnAddScene(COMMON_ID lCount)
{
    if (WallVideoWall* pWall = GetCurWall())
        pWall->AddScene(lCount);
}

void WallForm::OnEditScene(COMMON_ID lSceneId)
{
    if (WallVideoWall* pWall = GetCurWall())
        pWall->EditScene(lSceneId);
}

void WallForm::OnDelScene(COMMON_ID lSceneId)
{
    if (WallVideoWall* pWall = GetCurWall())
        pWall->DelScene(lSceneId);
}

void WallForm::OnAddLed()
{
    if (WallScene* pScene = GetCurScene()) {
        QRect area;
        area.setCoords(0, 0, 0, 0);
        pScene->OnAddLed(area);
    }
}

void WallForm::OnShowType(int nType)
{
    for (WallScene* pScene : m_listScene)
        pScene->SetShowType(nType);
}

void WallForm::OnShowLayouts()
{
    if (m_pLayouts->isVisible()) {
        m_pLayouts->hide();
        return;
    }
    const QPoint pt = m_pBtnSplit->mapToGlobal(QPoint(0, m_pBtnSplit->height()));
    m_pLayouts->move(pt);
    m_pLayouts->show();
    m_pLayouts->raise();
}

void WallForm::OnOpenByCoord()
{
    if (WallScene* pScene = GetCurScene())
        pScene->OpenScreenByCoord();
}

void WallForm::OnCloseAll()
{
    if (WallScene* pScene = GetCurScene())
        pScene->CloseAllScreens();
}

void WallForm::OnSplit(VIDEO_LAYOUT_E enLayout)
{
    m_pLayouts->hide();
    if (WallScene* pScene = GetCurScene())
        pScene->SplitScene(enLayout);
}

void WallForm::OnStartAll()
{
    if (WallScene* pScene = GetCurScene())
        pScene->StartAllPlay();
}

void WallForm::OnStopAll()
{
    if (WallScene* pScene = GetCurScene())
        pScene->StopAllPlay();
}

void WallForm::Update(CEventBean& event)
{
    if (event.m_nEventType == kEventWindows || event.m_nEventType == kEventLeds)
        emit report_event(m_pendingEvents.Copy(event));
}

void WallForm::OnReportEvent(CEventBean* pEvent)
{
    std::unique_ptr<CEventBean> pOwned = m_pendingEvents.Take(pEvent);
    if (!pOwned)
        return;
    pEvent = pOwned.get();
    const int nKind = static_cast<int>(pEvent->m_lParam2);
    for (WallScene* pScene : m_listScene) {
        if (pEvent->m_nEventType == kEventWindows && pScene->UpdateScreens(pEvent->m_listEntry, nKind))
            break;
        if (pEvent->m_nEventType == kEventLeds && pScene->UpdateLeds(pEvent->m_listEntry, nKind))
            break;
    }
}

#include "wall_form.h"

#include "pop_info.h"
#include "txt_err_code.h"
#include "wall_scene.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const int kEventWindows = 47;
const int kEventLeds = 48;

} // namespace

WallForm::WallForm(QWidget* parent)
    : PageForm(parent), m_pTabs(new QTabWidget(this)), m_pBtnWindows(new QPushButton(tr("Windows"), this)),
      m_pBtnLeds(new QPushButton(tr("LEDs"), this))
{
    auto* pLayout = new QVBoxLayout(this);
    auto* pBar = new QHBoxLayout;
    pBar->addWidget(m_pBtnWindows);
    pBar->addWidget(m_pBtnLeds);
    pBar->addStretch();
    pLayout->addLayout(pBar);
    pLayout->addWidget(m_pTabs, 1);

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
    for (const CVideoWallInfo& wall : lstWall) {
        CADUCapability cap;
        pSvc->VideoWallGetCap(wall, cap);
        auto* pScene = new WallScene(true, m_pTabs);
        pScene->SetMode(1);
        pScene->SetWall(wall, cap);
        pScene->LoadCurScene();
        pScene->SetShowType(m_pBtnLeds->isChecked() ? 1 : 0);
        m_listScene.append(pScene);
        m_pTabs->addTab(pScene, QString::fromStdString(wall.m_strName));
    }
}

WallScene* WallForm::GetCurScene() const
{
    return qobject_cast<WallScene*>(m_pTabs->currentWidget());
}

void WallForm::OnShowType(int nType)
{
    for (WallScene* pScene : m_listScene)
        pScene->SetShowType(nType);
}

void WallForm::Update(CEventBean& event)
{
    if (event.m_nEventType == kEventWindows || event.m_nEventType == kEventLeds)
        emit report_event(new CEventBean(event));
}

void WallForm::OnReportEvent(CEventBean* pEvent)
{
    const int nKind = static_cast<int>(pEvent->m_lParam2);
    for (WallScene* pScene : m_listScene) {
        if (pEvent->m_nEventType == kEventWindows && pScene->UpdateScreens(pEvent->m_listEntry, nKind))
            break;
    }
    delete pEvent;
}

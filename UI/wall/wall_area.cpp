/*
 * Keeps one tab per video wall in a QTabWidget whose bar is hidden, so walls are switched through
 * SelectWall. Each page is a WallVideoWall, and its scene's signals are connected straight to this
 * widget's signals of the same name. Lookups go through WallAt, which yields null for any page
 * that is not a wall canvas. Service reports and refreshes are passed to every tab. The alarm
 * window is cleared on every wall before the current wall's selected window is marked.
 */
#include "wall_area.h"
#include "ui_wall_area.h"

#include "alarm_dxwall_ini.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_video_wall.h"

#include <QTabBar>

WallArea::WallArea(QWidget* parent) : QWidget(parent), ui(new Ui::WallArea), m_nMode(0)
{
    ui->setupUi(this);
    ui->tabWidget->setObjectName(QStringLiteral("WalltabWidget"));
    // Tabs are switched only by code, through SelectWall.
    ui->tabWidget->tabBar()->hide();
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &WallArea::OnCurrentChanged);
}

WallArea::~WallArea()
{
    delete ui;
}

QTabWidget* WallArea::GetTabWidget() const
{
    return ui->tabWidget;
}

WallVideoWall* WallArea::WallAt(int nIndex) const
{
    return qobject_cast<WallVideoWall*>(ui->tabWidget->widget(nIndex));
}

void WallArea::AddWall(const CVideoWallInfo& wall, bool bLoadScene)
{
    CVideoWallInfo copy = wall;
    // The canvas takes the mode in force now, so a later SetMode leaves existing tabs unchanged.
    auto* pWall = new WallVideoWall(m_nMode, copy, bLoadScene);
    WallScene* pScene = pWall->GetScene();
    connect(pScene, &WallScene::select_changed, this, &WallArea::select_changed);
    connect(pScene, &WallScene::sel_patrol, this, &WallArea::sel_patrol);
    connect(pScene, &WallScene::sel_chn, this, &WallArea::sel_chn);
    connect(pScene, &WallScene::show_ptz, this, &WallArea::show_ptz);
    connect(pScene, &WallScene::finish_playback, this, &WallArea::finish_playback);
    connect(pScene, &WallScene::refresh_play_time, this, &WallArea::refresh_play_time);
    // Alarm-screen changes are not forwarded; they go through OnAlarmScreenChanged, which clears
    // the alarm window on every wall.
    connect(pScene, &WallScene::alarm_screen_changed, this, &WallArea::OnAlarmScreenChanged);
    ui->tabWidget->addTab(pWall, QString::fromStdString(wall.m_strName));
}

void WallArea::RemoveWall(WALL_ID lWallId)
{
    for (int i = ui->tabWidget->count() - 1; i >= 0; --i) {
        WallVideoWall* pWall = WallAt(i);
        if (pWall && pWall->GetWallId() == lWallId) {
            // removeTab only takes the page out of the tab widget, so the page is deleted here
            // afterwards; only the first wall with the id is removed.
            ui->tabWidget->removeTab(i);
            delete pWall;
            return;
        }
    }
}

void WallArea::ClearWalls()
{
    // Counting down keeps the remaining indexes valid while deleted pages drop out; clear() then
    // empties whatever is left.
    for (int i = ui->tabWidget->count() - 1; i >= 0; --i)
        delete ui->tabWidget->widget(i);
    ui->tabWidget->clear();
}

int WallArea::GetWallCount() const
{
    return ui->tabWidget->count();
}

WallVideoWall* WallArea::GetCurWall() const
{
    // Null when there are no tabs.
    return qobject_cast<WallVideoWall*>(ui->tabWidget->currentWidget());
}

WallVideoWall* WallArea::FindWall(WALL_ID lWallId) const
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        WallVideoWall* pWall = WallAt(i);
        if (pWall && pWall->GetWallId() == lWallId)
            return pWall;
    }
    return nullptr;
}

void WallArea::SelectWall(WALL_ID lWallId)
{
    if (WallVideoWall* pWall = FindWall(lWallId))
        ui->tabWidget->setCurrentWidget(pWall);
}

WallPane* WallArea::GetSelPane() const
{
    WallVideoWall* pWall = GetCurWall();
    if (!pWall)
        return nullptr;
    WallScreen* pScreen = pWall->GetScene()->GetSelScreen();
    return pScreen ? pScreen->GetSelPane() : nullptr;
}

void WallArea::UpdateWall(const CVideoWallInfo& wall)
{
    WallVideoWall* pWall = FindWall(wall.m_lWallId);
    if (!pWall)
        return;
    CVideoWallInfo copy = wall;
    pWall->SetWall(copy);
    // The tab caption follows the renamed wall.
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(pWall), QString::fromStdString(wall.m_strName));
}

void WallArea::ReloadWallScene(WALL_ID lWallId)
{
    WallVideoWall* pWall = FindWall(lWallId);
    if (!pWall)
        return;
    // The scene is read again from the service, then listeners refresh that wall's control panel.
    pWall->GetScene()->LoadCurScene();
    emit refreshctrlpanel(lWallId);
}

void WallArea::UpdateScreens(const std::list<CEventEntry>& lstEntry, int nChange)
{
    // One report can list windows of several walls: every canvas takes its own part.
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        WallVideoWall* pWall = WallAt(i);
        // A wall's control panel is refreshed only when its canvas reports that it changed.
        if (pWall && pWall->GetScene()->UpdateScreens(lstEntry, nChange))
            emit refreshctrlpanel(pWall->GetWallId());
    }
}

void WallArea::UpdateLeds(const std::list<CEventEntry>& lstEntry, int nChange)
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        WallVideoWall* pWall = WallAt(i);
        if (pWall && pWall->GetScene()->UpdateLeds(lstEntry, nChange))
            emit refreshctrlpanel(pWall->GetWallId());
    }
}

void WallArea::RefreshScreens()
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        if (WallVideoWall* pWall = WallAt(i))
            pWall->GetScene()->RefreshScreens();
    }
}

void WallArea::RefreshChnStatus()
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        if (WallVideoWall* pWall = WallAt(i))
            pWall->RefreshChnStatus();
    }
}

void WallArea::ClearAlarmWnds()
{
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        if (WallVideoWall* pWall = WallAt(i))
            pWall->GetScene()->ClearAlarmWnd();
    }
}

void WallArea::StartAlarmLive(CHN_ID lChnId)
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // The section is read on every call, so the wall and window recorded last are the ones used.
    pIni->ReadCfg(CAlarmDXWallIni::SectionWallInfo);
    const WALL_ID lWallId = pIni->m_oWallInfo.m_lWallId;
    const int nWndId = static_cast<int>(pIni->m_oWallInfo.m_lWndId);
    for (int i = 0; i < ui->tabWidget->count(); ++i) {
        WallVideoWall* pWall = WallAt(i);
        if (!pWall || pWall->GetWallId() != lWallId)
            continue;
        // The first tab with the recorded wall that has the window starts the channel; without
        // such a tab and window nothing plays.
        if (WallScreen* pScreen = pWall->GetScene()->FindScreen(nWndId)) {
            pScreen->StartAlarmLive(lChnId);
            return;
        }
    }
}

void WallArea::OnCurrentChanged(int nIndex)
{
    Q_UNUSED(nIndex);
    // The index is not passed on; listeners ask GetCurWall.
    emit switch_wall();
}

void WallArea::OnAlarmScreenChanged()
{
    // Every wall is cleared first, then only the current wall's selected window, if any, is
    // marked.
    ClearAlarmWnds();
    WallVideoWall* pWall = GetCurWall();
    if (!pWall)
        return;
    if (WallScreen* pScreen = pWall->GetScene()->GetSelScreen())
        pScreen->SetAlarmWnd(true);
}

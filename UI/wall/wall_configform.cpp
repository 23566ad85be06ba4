/*
 * Keeps three things side by side for each DX wall: a button in the wall menu bar, held in
 * m_mapBtn by wall id, a view-only WallWnd grid page and a WallContral power page. Pages are found
 * by scanning both stacks for the wall id, and OnSwitchWall puts the bar, the button colours and
 * both stacks on the same wall. RefreshWalls rebuilds everything from the service's list, while
 * OnWallChanged applies a single addition, deletion or change. The bar and the stacks are hidden
 * whenever no page is left.
 */
#include "wall_configform.h"
#include "svc_access.h"
#include "ui_wall_configform.h"

#include "wall_addwallbtn.h"
#include "wall_contral.h"
#include "wall_custom_menu.h"
#include "wall_wnd.h"

#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QThread>

#include <list>

namespace {

// The current wall's button is drawn blue, every other one dark.
const QString kStyleCurrent =
    QStringLiteral("QPushButton{background-color: #0089fa; color:#ffffff;} QFrame{background-color: #0089fa;}");
const QString kStyleOther =
    QStringLiteral("QPushButton{background-color: #263040; color:#93a0b1;} QFrame{background-color: #263040;}");

} // namespace

WallConfigForm::WallConfigForm(QWidget* parent) : QWidget(parent), ui(new Ui::WallConfigForm), m_bRemoving(false)
{
    ui->setupUi(this);
    // Walls are only shown here, so the bar offers no add button; both tab bars are hidden because
    // the wall buttons choose the pages.
    ui->oMenuPanel->HideAddBtn();
    ui->oWallTabWidget->setObjectName(QStringLiteral("WalltabWidget"));
    ui->oWallTabWidget->tabBar()->hide();
    ui->oCfgTabWidget->tabBar()->hide();
    // A wall chosen in the bar's overflow menu comes into the row: its pages follow, so that the
    // row never shows one wall as current while another wall's pages are on screen.
    connect(ui->oMenuPanel, &WallCustomMenu::sig_swichwall, this, [this](CVideoWallInfo wall) {
        if (!m_bRemoving)
            OnSwitchWall(wall);
    });
    // Nothing is shown until a wall arrives.
    ShowPages(false);
}

WallConfigForm::~WallConfigForm()
{
    delete ui;
}

void WallConfigForm::InitPage()
{
    RefreshWalls();
}

void WallConfigForm::ShowPages(bool bShow)
{
    ui->oMenuPanel->setVisible(bShow);
    ui->oWallTabWidget->setVisible(bShow);
    ui->oCfgTabWidget->setVisible(bShow);
}

void WallConfigForm::RefreshWalls()
{
    ClearWalls();
    std::list<CVideoWallInfo> lstWall;
    const int nResult = CServiceManager::GetInstance()->VideoWallGetList(lstWall);
    if (nResult != 0) {
        ShowWallFailure(nResult);
        return;
    }
    // Walls of other types are left out of this tab.
    for (const CVideoWallInfo& wall : lstWall) {
        if (wall.m_nWallType == VIDEOWALL_TYPE_DX)
            AddWall(wall);
    }
    ShowCurrentWall();
}

void WallConfigForm::ClearWalls()
{
    // Buttons are deleted at once; each page is taken out of its stack before it is deleted, since
    // removing a tab does not delete its widget.
    for (auto& entry : m_mapBtn) {
        ui->oMenuPanel->RemoveWidget(entry.second);
        delete entry.second;
    }
    m_mapBtn.clear();
    ui->oMenuPanel->ClearWallBtns();
    while (ui->oWallTabWidget->count() > 0) {
        QWidget* pPage = ui->oWallTabWidget->widget(0);
        ui->oWallTabWidget->removeTab(0);
        delete pPage;
    }
    while (ui->oCfgTabWidget->count() > 0) {
        QWidget* pPage = ui->oCfgTabWidget->widget(0);
        ui->oCfgTabWidget->removeTab(0);
        delete pPage;
    }
    ShowPages(false);
}

void WallConfigForm::AddWall(const CVideoWallInfo& wall)
{
    // A wall already present is ignored, so an add notice for a listed wall adds nothing.
    if (m_mapBtn.count(wall.m_lWallId))
        return;
    const QString strName = QString::fromStdString(wall.m_strName);

    auto* pGrid = new WallWnd();
    pGrid->SetWall(wall);
    pGrid->SetEditMode(false);
    pGrid->ReadWindows();
    ui->oWallTabWidget->addTab(pGrid, strName);

    // Both pages are appended together, but later they are matched by wall id, not by index.
    ui->oCfgTabWidget->addTab(new WallContral(wall.m_lWallId), strName);

    auto* pBtn = new WallAddWallBtn(wall, false, this);
    connect(pBtn, &WallAddWallBtn::sig_SelWall, this, &WallConfigForm::OnSwitchWall);
    m_mapBtn[wall.m_lWallId] = pBtn;
    ui->oMenuPanel->AddWallBtn(pBtn);

    // The first page added becomes current; later additions leave the current wall as it was and
    // refresh its highlight.
    ShowCurrentWall();
}

void WallConfigForm::ShowCurrentWall()
{
    // With no page left the index is -1.
    if (ui->oWallTabWidget->currentIndex() < 0) {
        ShowPages(false);
        return;
    }
    ShowPages(true);
    if (auto* pGrid = qobject_cast<WallWnd*>(ui->oWallTabWidget->currentWidget()))
        OnSwitchWall(pGrid->GetWall());
}

int WallConfigForm::GridIndexOf(qint64 lWallId) const
{
    // Returns the last page with this id; AddWall keeps ids unique, so at most one matches.
    for (int i = ui->oWallTabWidget->count() - 1; i >= 0; --i) {
        auto* pGrid = qobject_cast<WallWnd*>(ui->oWallTabWidget->widget(i));
        if (pGrid && pGrid->GetWall().m_lWallId == lWallId)
            return i;
    }
    return -1;
}

int WallConfigForm::PowerIndexOf(qint64 lWallId) const
{
    for (int i = ui->oCfgTabWidget->count() - 1; i >= 0; --i) {
        auto* pPower = qobject_cast<WallContral*>(ui->oCfgTabWidget->widget(i));
        if (pPower && pPower->GetWallId() == lWallId)
            return i;
    }
    return -1;
}

void WallConfigForm::OnSwitchWall(CVideoWallInfo wall)
{
    const auto found = m_mapBtn.find(wall.m_lWallId);
    // A wall with no button, such as one that isn't DX, switches nothing.
    if (found == m_mapBtn.end())
        return;
    ui->oMenuPanel->SetCurWall(wall.m_lWallId);
    for (auto& entry : m_mapBtn)
        entry.second->setStyleSheet(entry.first == wall.m_lWallId ? kStyleCurrent : kStyleOther);
    // Pages are found by wall id: they are appended in the order walls arrive, which need not be
    // the order of their ids.
    const int nGrid = GridIndexOf(wall.m_lWallId);
    if (nGrid >= 0)
        ui->oWallTabWidget->setCurrentIndex(nGrid);
    const int nPower = PowerIndexOf(wall.m_lWallId);
    if (nPower >= 0)
        ui->oCfgTabWidget->setCurrentIndex(nPower);
}

void WallConfigForm::UpdateWall(const CVideoWallInfo& wall)
{
    // Only the button and the grid take the new record; the power page keeps the id it was built
    // with.
    const auto found = m_mapBtn.find(wall.m_lWallId);
    if (found != m_mapBtn.end()) {
        if (auto* pBtn = qobject_cast<WallAddWallBtn*>(found->second))
            pBtn->OnEditWallInfo(wall);
        ui->oMenuPanel->UpdateWallBtns();
    }
    const int nGrid = GridIndexOf(wall.m_lWallId);
    if (nGrid >= 0) {
        static_cast<WallWnd*>(ui->oWallTabWidget->widget(nGrid))->SetWall(wall);
        ui->oWallTabWidget->setTabText(nGrid, QString::fromStdString(wall.m_strName));
    }
}

void WallConfigForm::RemoveWall(qint64 lWallId)
{
    m_bRemoving = true;
    const auto found = m_mapBtn.find(lWallId);
    if (found != m_mapBtn.end()) {
        QWidget* pBtn = found->second;
        ui->oMenuPanel->RemoveWallBtn(pBtn);
        // Hidden now, deleted once control returns to the event loop.
        pBtn->hide();
        m_mapBtn.erase(found);
        pBtn->deleteLater();
    }
    const int nGrid = GridIndexOf(lWallId);
    if (nGrid >= 0) {
        QWidget* pPage = ui->oWallTabWidget->widget(nGrid);
        ui->oWallTabWidget->removeTab(nGrid);
        // Removing the current page makes the tab widget pick another, which ShowCurrentWall then
        // makes current in the bar and the power stack.
        delete pPage;
    }
    const int nPower = PowerIndexOf(lWallId);
    if (nPower >= 0) {
        QWidget* pPage = ui->oCfgTabWidget->widget(nPower);
        ui->oCfgTabWidget->removeTab(nPower);
        delete pPage;
    }
    m_bRemoving = false;
    ShowCurrentWall();
}

void WallConfigForm::OnWallChanged(qint64 lWallId, int nChange)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo wall;
    switch (nChange) {
    // A modified wall with no button or page is read but changes nothing here.
    case 2:
        if (pSvc->VideoWallGetWall(lWallId, wall) != 0) {
            UI_LOG(4, QStringLiteral("Failed to get added wall %1 info").arg(lWallId));
            return;
        }
        UpdateWall(wall);
        break;
    case 1:
        RemoveWall(lWallId);
        break;
    case 0:
        if (pSvc->VideoWallGetWall(lWallId, wall) != 0) {
            UI_LOG(4, QStringLiteral("Failed to get added wall %1 info").arg(lWallId));
            return;
        }
        // An added wall of another type is not shown here.
        if (wall.m_nWallType == VIDEOWALL_TYPE_DX)
            AddWall(wall);
        break;
    default:
        break;
    }
    // The pages are shown after any change that leaves at least one wall and hidden otherwise; a
    // failed read returns earlier and changes nothing.
    ShowPages(ui->oWallTabWidget->count() > 0);
}

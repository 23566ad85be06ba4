#include "wall_custom_menu.h"
#include "ui_wall_custom_menu.h"

#include "ServiceManager.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QResizeEvent>

namespace {

// Room the bar keeps free of wall buttons for the add and overflow buttons.
const int kReservedWidth = 100;

} // namespace

WallCustomMenu::WallCustomMenu(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallCustomMenu), m_pActAddDc(nullptr), m_pActAddDx(nullptr), m_pActAddCard(nullptr),
      m_pHideMenu(nullptr), m_pEntryGroup(nullptr), m_lCurWallId(-1), m_nBarWidth(0)
{
    ui->setupUi(this);
    ui->frameWalloperate->setObjectName(QStringLiteral("frameWallOperateground"));
    ui->btnAddWall->setObjectName(QStringLiteral("btnAddWallgroud"));
    ui->btnHideMenu->setObjectName(QStringLiteral("btnWallHideMenuGround"));
    ui->btnAddWall->setToolTip(tr("Add Video Wall"));

    m_pActAddDc = new QAction(tr("Add DC Video Wall"), this);
    connect(m_pActAddDc, &QAction::triggered, this, &WallCustomMenu::add_wall_dc);
    m_pActAddDx = new QAction(tr("Add DX Video Wall"), this);
    connect(m_pActAddDx, &QAction::triggered, this, &WallCustomMenu::add_wall_dx);
    m_pActAddCard = new QAction(tr("Add Decoding Card Video Wall"), this);
    connect(m_pActAddCard, &QAction::triggered, this, &WallCustomMenu::add_wall_card);

    m_pHideMenu = new QMenu(this);
    m_pHideMenu->setObjectName(QStringLiteral("WallChangeMenu"));
    m_arrEntry.fill(nullptr);
    m_pEntryGroup = new QActionGroup(this);
    m_pEntryGroup->setExclusive(false);
    connect(m_pEntryGroup, &QActionGroup::triggered, this, &WallCustomMenu::OnTriggeredAction);
    ui->btnHideMenu->setMenu(m_pHideMenu);

    connect(ui->btnAddWall, &QPushButton::clicked, this, &WallCustomMenu::add_wall_dx);
    ui->btnHideMenu->hide();
    m_nBarWidth = width();
}

WallCustomMenu::~WallCustomMenu()
{
    // The buttons still in the row die with the frame after this body: they must not report to a
    // bar whose lists are gone.
    for (WallAddWallBtn* pBtn : m_listShown + m_listHidden)
        disconnect(pBtn, nullptr, this, nullptr);
    delete ui;
}

void WallCustomMenu::AddWallBtn(QWidget* pButton)
{
    auto* pBtn = qobject_cast<WallAddWallBtn*>(pButton);
    if (!pBtn || m_listShown.contains(pBtn) || m_listHidden.contains(pBtn))
        return;
    ui->Wallbtnlayout->addWidget(pBtn);
    pBtn->show();
    m_listShown.prepend(pBtn);
    // An owner that deletes a button without taking it out first must not leave the bar holding
    // a dead one.
    connect(pBtn, &QObject::destroyed, this, [this, pBtn]() { ForgetBtn(pBtn); });
    FitWallBtns();
}

void WallCustomMenu::ForgetBtn(WallAddWallBtn* pBtn)
{
    m_listShown.removeOne(pBtn);
    if (m_listHidden.removeOne(pBtn))
        UpdateHideMenu();
}

void WallCustomMenu::RemoveWallBtn(QWidget* pButton)
{
    auto* pBtn = qobject_cast<WallAddWallBtn*>(pButton);
    if (!pBtn)
        return;
    ui->Wallbtnlayout->removeWidget(pBtn);
    disconnect(pBtn, &QObject::destroyed, this, nullptr);
    if (!m_listShown.removeOne(pBtn) && m_listHidden.removeOne(pBtn))
        UpdateHideMenu();
    FitWallBtns();
    if (!m_listShown.isEmpty() && pBtn->GetWallId() == m_lCurWallId)
        emit sig_swichwall(m_listShown.first()->GetWallInfo());
}

void WallCustomMenu::RemoveWidget(QWidget* pButton)
{
    ui->Wallbtnlayout->removeWidget(pButton);
}

void WallCustomMenu::ClearWallBtns()
{
    for (WallAddWallBtn* pBtn : m_listShown + m_listHidden)
        disconnect(pBtn, &QObject::destroyed, this, nullptr);
    m_listShown.clear();
    m_listHidden.clear();
    UpdateHideMenu();
}

void WallCustomMenu::UpdateWallBtns()
{
    UpdateHideMenu();
    FitWallBtns();
}

void WallCustomMenu::UpdatePermission()
{
    ui->btnAddWall->setVisible(CServiceManager::GetInstance()->SessionQueryUserPermission(7) != 0);
}

void WallCustomMenu::HideAddBtn()
{
    ui->btnAddWall->hide();
}

void WallCustomMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_nBarWidth = event->size().width();
    FitWallBtns();
}

void WallCustomMenu::FitWallBtns()
{
    const int nLimit = m_nBarWidth - kReservedWidth;
    // Every pass moves one button between the lists; the guard only stops a row whose buttons
    // change their width while they are moved from looping for ever.
    int nGuard = 4 * (m_listShown.size() + m_listHidden.size()) + 4;
    while (nGuard-- > 0) {
        int nSum = 0;
        for (WallAddWallBtn* pBtn : m_listShown) {
            pBtn->AdjustSize();
            nSum += pBtn->width();
        }
        if (!m_listShown.isEmpty() && nSum > nLimit) {
            int nPick = m_listShown.size() - 1;
            if (m_listShown.at(nPick)->GetWallId() == m_lCurWallId && m_listShown.size() > 1)
                --nPick;
            WallAddWallBtn* pBtn = m_listShown.takeAt(nPick);
            pBtn->hide();
            m_listHidden.prepend(pBtn);
            ui->btnHideMenu->show();
            UpdateHideMenu();
            continue;
        }
        if (m_listHidden.isEmpty()) {
            ui->btnHideMenu->hide();
            return;
        }
        WallAddWallBtn* pBtn = m_listHidden.first();
        // A hidden button keeps the width it had; measure it as it would be shown.
        pBtn->AdjustSize();
        if (nSum + pBtn->width() > nLimit)
            return;
        m_listHidden.removeFirst();
        pBtn->show();
        m_listShown.prepend(pBtn);
        UpdateHideMenu();
    }
}

void WallCustomMenu::UpdateHideMenu()
{
    // The old entries go later: this may run inside the triggered signal of one of them.
    for (QAction*& pEntry : m_arrEntry) {
        if (!pEntry)
            continue;
        m_pEntryGroup->removeAction(pEntry);
        m_pHideMenu->removeAction(pEntry);
        pEntry->deleteLater();
        pEntry = nullptr;
    }
    m_pHideMenu->clear();
    const int nCount = qMin(m_listHidden.size(), kMaxMenuEntries);
    for (int i = 0; i < nCount; ++i) {
        auto* pEntry = new QAction(QString::fromStdString(m_listHidden.at(i)->GetWallInfo().m_strName), m_pHideMenu);
        m_arrEntry[static_cast<size_t>(i)] = pEntry;
        m_pHideMenu->addAction(pEntry);
        m_pEntryGroup->addAction(pEntry);
    }
}

void WallCustomMenu::OnTriggeredAction(QAction* pAction)
{
    if (m_listHidden.isEmpty() || !pAction)
        return;
    int nIndex = -1;
    for (int i = 0; i < kMaxMenuEntries; ++i) {
        if (m_arrEntry[static_cast<size_t>(i)] == pAction) {
            nIndex = i;
            break;
        }
    }
    if (nIndex < 0 || nIndex >= m_listHidden.size())
        return;

    WallAddWallBtn* pChosen = m_listHidden.takeAt(nIndex);
    if (!m_listShown.isEmpty()) {
        WallAddWallBtn* pFirst = m_listShown.first();
        m_listShown[0] = pChosen;
        m_listHidden.prepend(pFirst);
        pChosen->show();
        pFirst->hide();
    } else {
        m_listShown.prepend(pChosen);
        pChosen->show();
    }
    // The record goes out as it is now: fitting cannot change it, but the owner may delete the
    // button when it switches.
    const CVideoWallInfo wall = pChosen->GetWallInfo();
    UpdateHideMenu();
    FitWallBtns();
    emit sig_swichwall(wall);
}

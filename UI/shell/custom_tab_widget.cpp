#include "custom_tab_widget.h"

#include "main_tab_button.h"
#include "module_btn.h"
#include "tab_ctrl_widget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStyleOption>

namespace {

// Room kept free at the right end of the row for the overflow button.
const int kOverflowButtonRoom = 20;
// Height of a tab's pictures: the bar is never lower, or the title bar would cut the tabs' lower
// edge and their labels' descenders.
const int kTabHeight = 27;

bool IsPageNumber(int nPage)
{
    return static_cast<unsigned>(nPage) < static_cast<unsigned>(TAB_PAGE_NONE);
}

// Pages without a tab anywhere belong to the main window, hidden. The main window is found by
// its class name; without one the page is left parentless and hidden.
void ReturnToMainWindow(QWidget* pPage)
{
    QWidget* pMain = nullptr;
    const QWidgetList lstTop = QApplication::topLevelWidgets();
    for (QWidget* pWidget : lstTop) {
        if (pWidget != pPage && pWidget->inherits("Frame")) {
            pMain = pWidget;
            break;
        }
    }
    pPage->setParent(pMain);
    pPage->hide();
}

} // namespace

CCustomTabWidget::CCustomTabWidget(QWidget* parent)
    : QWidget(parent), m_pStackLayout(nullptr), m_pTabLayout(nullptr), m_pBtnAdd(nullptr), m_pTabBar(nullptr),
      m_eCurPage(TAB_PAGE_HOME), m_lstTabs(), m_lstHidden(), m_bPinHome(true), m_nWidth(0), m_pMenu(nullptr),
      m_pActionGroup(nullptr)
{
    for (int i = 0; i < TAB_PAGE_NONE; ++i) {
        m_pTabBtn[i] = nullptr;
        m_pPages[i] = nullptr;
        m_pActions[i] = nullptr;
    }

    m_pMenu = new QMenu(this);

    m_pTabBar = new TabCtrlWidget(this);
    m_pTabBar->setObjectName(QStringLiteral("CustomTabBar"));
    m_pTabBar->setAcceptDrops(true);
    connect(m_pTabBar, &TabCtrlWidget::drop_enter, this, &CCustomTabWidget::OnDropEvent);

    m_pTabLayout = new QHBoxLayout(m_pTabBar);
    m_pTabLayout->setSpacing(0);
    m_pTabLayout->setContentsMargins(0, 0, 0, 0);
    m_pTabLayout->addStretch();

    m_pBtnAdd = new QPushButton(this);
    m_pBtnAdd->setObjectName(QStringLiteral("MainCustomTabAdd"));
    m_pBtnAdd->hide();

    QHBoxLayout* pLayout = new QHBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTabBar);
    pLayout->addWidget(m_pBtnAdd);
    setMinimumHeight(kTabHeight);

    m_nWidth = width();
}

// The tabs, the drop area, the menu and its actions are children of the bar.
CCustomTabWidget::~CCustomTabWidget() = default;

MainTabButton* CCustomTabWidget::GetTabButton(TAB_PAGE_E nPage) const
{
    return IsPageNumber(nPage) ? m_pTabBtn[nPage] : nullptr;
}

void CCustomTabWidget::InitTabs(QWidget* pages[TAB_PAGE_NONE], bool bPinHome)
{
    m_bPinHome = bPinHome;
    for (int i = 0; i < TAB_PAGE_NONE; ++i)
        m_pPages[i] = pages[i];

    for (int i = 0; i < TAB_PAGE_NONE; ++i) {
        if (m_pPages[i] == nullptr)
            continue;
        const TAB_PAGE_E ePage = static_cast<TAB_PAGE_E>(i);
        m_pActions[i] = new QAction(ModuleBtn::GetTabName(ePage), this);
        MainTabButton* pBtn = new MainTabButton(ePage, this);
        pBtn->hide();
        connect(pBtn, &MainTabButton::clicked, this, &CCustomTabWidget::on_tabbar_clicked);
        connect(pBtn, &MainTabButton::closeClicked, this, &CCustomTabWidget::on_tabbar_closeClicked);
        connect(pBtn, &MainTabButton::drag_completed, this, &CCustomTabWidget::OnMoveHorizonal);
        connect(pBtn, &MainTabButton::drag_start, this, &CCustomTabWidget::OnDragStart);
        m_pTabBtn[i] = pBtn;
    }
}

void CCustomTabWidget::InitMenuActions()
{
    m_pActionGroup = new QActionGroup(this);
    for (QAction* pAction : m_pActions) {
        if (pAction != nullptr)
            m_pActionGroup->addAction(pAction);
    }
    connect(m_pActionGroup, &QActionGroup::triggered, this, &CCustomTabWidget::OnTriggeredAction);
}

PageForm* CCustomTabWidget::FindStackPage(TAB_PAGE_E nPage) const
{
    if (m_pStackLayout == nullptr)
        return nullptr;
    for (int i = 0; i < m_pStackLayout->count(); ++i) {
        PageForm* pPage = qobject_cast<PageForm*>(m_pStackLayout->widget(i));
        if (pPage != nullptr && pPage->m_ePage == nPage)
            return pPage;
    }
    return nullptr;
}

void CCustomTabWidget::AddPage(TAB_PAGE_E nPage, QWidget* page)
{
    if (!IsPageNumber(nPage))
        return;
    MainTabButton* pBtn = m_pTabBtn[nPage];
    if (pBtn != nullptr && (m_lstTabs.contains(pBtn) || m_lstHidden.contains(pBtn))) {
        OpenTab(nPage, false, true);
        return;
    }
    if (page == nullptr || m_pStackLayout == nullptr)
        return;
    // Adding the page to the stack also moves it into this window's body.
    m_pStackLayout->addWidget(page);
    if (PageForm* pForm = qobject_cast<PageForm*>(page))
        pForm->m_bOpen = true;
}

bool CCustomTabWidget::OpenTab(TAB_PAGE_E nPage, bool bAppend, bool bBringForward)
{
    if (!IsPageNumber(nPage))
        return false;
    PageForm* pPage = FindStackPage(nPage);
    if (pPage == nullptr)
        return false;

    m_pStackLayout->setCurrentWidget(pPage);
    m_eCurPage = nPage;

    MainTabButton* pBtn = m_pTabBtn[nPage];
    if (pBtn != nullptr) {
        const bool bInRow = m_lstTabs.contains(pBtn);
        const bool bInOverflow = m_lstHidden.contains(pBtn);
        if (!bInRow && !bInOverflow) {
            pPage->OnOpenPage();
            if (bAppend) {
                if (m_lstHidden.isEmpty()) {
                    pBtn->show();
                    InsertVisible(m_lstTabs.size(), pBtn);
                } else {
                    m_lstHidden.append(pBtn);
                    pBtn->hide();
                }
            } else {
                pBtn->show();
                InsertVisible(nPage != TAB_PAGE_HOME ? FrontPosition() : 0, pBtn);
            }
        } else if (bInOverflow && bBringForward) {
            m_lstHidden.removeAll(pBtn);
            pBtn->show();
            InsertVisible(FrontPosition(), pBtn);
        }
    }

    FitTabs();
    ReFreshMenu();
    return true;
}

bool CCustomTabWidget::AddTab(TAB_PAGE_E nPage, bool bAppend, bool bBringForward)
{
    if (!IsPageNumber(nPage))
        return false;
    AddPage(nPage, m_pPages[nPage]);
    return OpenTab(nPage, bAppend, bBringForward);
}

void CCustomTabWidget::SelectTab(TAB_PAGE_E nPage)
{
    if (!IsPageNumber(nPage))
        return;
    OpenTab(nPage, true, false);
}

void CCustomTabWidget::CloseTab(TAB_PAGE_E nPage, bool bNotifyPage)
{
    MainTabButton* pBtn = GetTabButton(nPage);
    if (pBtn == nullptr || (!m_lstTabs.contains(pBtn) && !m_lstHidden.contains(pBtn)))
        return;

    pBtn->hide();
    RemoveVisible(pBtn);
    m_lstHidden.removeAll(pBtn);

    // In the main window the home page becomes current whichever tab was closed.
    const bool bHomeShown = OpenTab(TAB_PAGE_HOME, false, true);

    if (m_pStackLayout != nullptr) {
        for (int i = m_pStackLayout->count() - 1; i >= 0; --i) {
            PageForm* pPage = qobject_cast<PageForm*>(m_pStackLayout->widget(i));
            if (pPage == nullptr || pPage->m_ePage != nPage)
                continue;
            m_pStackLayout->removeWidget(pPage);
            ReturnToMainWindow(pPage);
            pPage->m_bOpen = false;
            if (bNotifyPage)
                pPage->OnClosePage();
        }
    }

    // A bar without the home page keeps showing a page after its current tab went away: the one
    // the body shows now becomes current, so that its tab is drawn selected and the bar does not
    // report a page it no longer has.
    if (!bHomeShown && m_eCurPage == nPage && m_pStackLayout != nullptr) {
        if (PageForm* pShown = qobject_cast<PageForm*>(m_pStackLayout->currentWidget())) {
            if (IsPageNumber(pShown->m_ePage))
                m_eCurPage = pShown->m_ePage;
        }
    }

    FitTabs();
}

void CCustomTabWidget::ReleaseAllPages()
{
    if (m_pStackLayout == nullptr)
        return;
    for (int i = m_pStackLayout->count() - 1; i >= 0; --i) {
        QWidget* pWidget = m_pStackLayout->widget(i);
        if (pWidget == nullptr)
            continue;
        m_pStackLayout->removeWidget(pWidget);
        if (PageForm* pPage = qobject_cast<PageForm*>(pWidget)) {
            pPage->m_bOpen = false;
            pPage->OnClosePage();
        }
        ReturnToMainWindow(pWidget);
    }
}

QList<TAB_PAGE_E> CCustomTabWidget::GetTabList() const
{
    QList<TAB_PAGE_E> lstPages;
    for (MainTabButton* pBtn : m_lstTabs)
        lstPages.append(pBtn->GetPage());
    for (MainTabButton* pBtn : m_lstHidden)
        lstPages.append(pBtn->GetPage());
    return lstPages;
}

void CCustomTabWidget::on_tabbar_clicked(TAB_PAGE_E nPage)
{
    m_eCurPage = nPage;
    OpenTab(nPage, false, true);
}

void CCustomTabWidget::on_tabbar_closeClicked(TAB_PAGE_E nPage)
{
    CloseTab(nPage, true);
    // A tab too wide for the bar waits in the overflow menu with its page still in this body;
    // the window must not go while it has one.
    if (m_lstTabs.isEmpty() && m_lstHidden.isEmpty())
        emit shut_down_aux();
}

void CCustomTabWidget::OnDragStart(TAB_PAGE_E nPage)
{
    if (!IsPageNumber(nPage) || m_pPages[nPage] == nullptr)
        return;
    CloseTab(nPage, false);

    QWidget* pPage = m_pPages[nPage];
    QMimeData* pData = new QMimeData();
    pData->setProperty("type", TabCtrlWidget::kModuleTabDragType);
    pData->setProperty("id", static_cast<int>(nPage));

    QDrag* pDrag = new QDrag(this);
    pDrag->setMimeData(pData);
    const QPixmap pixPage = pPage->grab();
    pDrag->setPixmap(
        pixPage.scaled(pixPage.width() / 2, pixPage.height() / 2, Qt::KeepAspectRatio, Qt::FastTransformation));
    // Blocks until the drop or the cancellation; a drop on any tab bar, this one included, runs
    // inside.
    pDrag->exec(Qt::MoveAction);
    delete pDrag;

    PageForm* pForm = qobject_cast<PageForm*>(pPage);
    if (pForm != nullptr && !pForm->m_bOpen)
        emit dragTab_out(nPage);
    if (m_pStackLayout != nullptr && m_pStackLayout->count() == 0)
        emit shut_down_aux();
}

void CCustomTabWidget::OnDropEvent(TAB_PAGE_E nPage)
{
    if (!IsPageNumber(nPage) || m_pPages[nPage] == nullptr)
        return;
    AddPage(nPage, m_pPages[nPage]);
    OpenTab(nPage, false, true);
}

void CCustomTabWidget::OnMoveHorizonal(int nX)
{
    MainTabButton* pBtn = GetTabButton(m_eCurPage);
    // The home tab never moves; neither does a tab that is not in the row.
    if (m_eCurPage == TAB_PAGE_HOME || pBtn == nullptr || !m_lstTabs.contains(pBtn)) {
        m_pTabLayout->update();
        return;
    }
    RemoveVisible(pBtn);

    auto middle = [](const MainTabButton* pTab) {
        const QRect rc = pTab->geometry();
        return (rc.left() + rc.right()) / 2;
    };
    for (int i = 1; i < m_lstTabs.size(); ++i) {
        if (middle(m_lstTabs.at(i - 1)) <= nX && middle(m_lstTabs.at(i)) > nX) {
            InsertVisible(i, pBtn);
            FitTabs();
            return;
        }
    }
    if (m_lstTabs.isEmpty() || middle(m_lstTabs.last()) <= nX)
        InsertVisible(m_lstTabs.size(), pBtn);
    else
        InsertVisible(FrontPosition(), pBtn);
    FitTabs();
}

void CCustomTabWidget::ReFreshMenu()
{
    // The actions belong to the bar, so clearing the menu keeps them.
    m_pMenu->clear();
    for (MainTabButton* pBtn : m_lstHidden) {
        if (QAction* pAction = m_pActions[pBtn->GetPage()])
            m_pMenu->addAction(pAction);
    }
    m_pBtnAdd->setMenu(m_pMenu);
}

void CCustomTabWidget::OnTriggeredAction(QAction* pAction)
{
    if (pAction == nullptr)
        return;
    for (int i = 0; i < TAB_PAGE_NONE; ++i) {
        if (m_pActions[i] == pAction) {
            OpenTab(static_cast<TAB_PAGE_E>(i), false, true);
            return;
        }
    }
}

void CCustomTabWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void CCustomTabWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_nWidth = event->size().width();
    FitTabs();
}

void CCustomTabWidget::FitTabs()
{
    const int nRoom = m_nWidth - kOverflowButtonRoom;
    for (;;) {
        int nSum = 0;
        for (MainTabButton* pBtn : m_lstTabs) {
            pBtn->UpdateStyle();
            pBtn->show();
        }
        for (MainTabButton* pBtn : m_lstTabs)
            nSum += pBtn->width();

        // The rightmost tab goes first; the last one pushed out is the first to come back.
        if (nSum > nRoom && !m_lstTabs.isEmpty()) {
            MainTabButton* pLast = m_lstTabs.last();
            pLast->hide();
            RemoveVisible(pLast);
            m_lstHidden.prepend(pLast);
            ReFreshMenu();
            m_pBtnAdd->show();
            continue;
        }
        if (m_lstHidden.isEmpty()) {
            m_pBtnAdd->hide();
            break;
        }
        MainTabButton* pFront = m_lstHidden.first();
        // The width the tab will take once fitted to its contents; a tab that never was in the row
        // has not been fitted yet, and the row layout may have squeezed one that was.
        const int nFrontWidth = qBound(pFront->minimumWidth(), pFront->sizeHint().width(), pFront->maximumWidth());
        if (nSum + nFrontWidth <= nRoom) {
            pFront->show();
            m_lstHidden.removeFirst();
            InsertVisible(m_lstTabs.size(), pFront);
            ReFreshMenu();
            continue;
        }
        break;
    }
    m_pTabLayout->update();
}

void CCustomTabWidget::InsertVisible(int nPos, MainTabButton* pBtn)
{
    nPos = qBound(0, nPos, m_lstTabs.size());
    m_lstTabs.insert(nPos, pBtn);
    // The tab keeps the height of its pictures and sits on the bar's lower edge, against the body.
    m_pTabLayout->insertWidget(nPos, pBtn, 0, Qt::AlignBottom);
    pBtn->pContainer = this;
}

void CCustomTabWidget::RemoveVisible(MainTabButton* pBtn)
{
    if (!m_lstTabs.removeOne(pBtn))
        return;
    m_pTabLayout->removeWidget(pBtn);
    pBtn->pContainer = nullptr;
}

int CCustomTabWidget::FrontPosition() const
{
    return (m_bPinHome && !m_lstTabs.isEmpty()) ? 1 : 0;
}

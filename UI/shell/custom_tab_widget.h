#pragma once
// The row of module tabs in a window's title bar. It decides which of the main window's module
// pages the window's body shows: it opens, selects and closes tabs, moves tabs that do not fit
// into an overflow menu, reorders tabs dragged sideways and starts a drag for a tab pulled out
// of the row. Every bar works on the same page objects, and a page lives in at most one bar's
// page stack at a time.

#include "page_form.h"

#include <QList>
#include <QWidget>

class MainTabButton;
class TabCtrlWidget;
class QAction;
class QActionGroup;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QStackedLayout;

class CCustomTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCustomTabWidget(QWidget* parent = nullptr);
    ~CCustomTabWidget() override;

    // Called once, after m_pStackLayout is set: keeps the page array (not owned) and creates a
    // hidden tab and a menu action for every page that exists. With bPinHome the home tab keeps
    // the first place and new tabs go after it.
    void InitTabs(QWidget* pages[TAB_PAGE_NONE], bool bPinHome);
    // Main window only: groups the menu actions so that choosing one opens its page.
    void InitMenuActions();
    // Moves the page into this window's body, or only brings its tab forward when it has one here.
    void AddPage(TAB_PAGE_E nPage, QWidget* page);
    // Shows the page and creates or moves its tab; false when the page is not in this body.
    bool OpenTab(TAB_PAGE_E nPage, bool bAppend, bool bBringForward);
    // AddPage with the page of that number, then OpenTab.
    bool AddTab(TAB_PAGE_E nPage, bool bAppend, bool bBringForward);
    // Selects a page without moving an overflowed tab; values beyond the last page are ignored.
    void SelectTab(TAB_PAGE_E nPage);
    // Removes the tab and hands the page back to the main window, hidden.
    void CloseTab(TAB_PAGE_E nPage, bool bNotifyPage);
    // Hands every page of the body back to the main window; the tabs stay as they are.
    void ReleaseAllPages();
    // The pages of the visible row from left to right, then those of the overflow menu.
    QList<TAB_PAGE_E> GetTabList() const;
    TAB_PAGE_E GetCurrentTab() const { return m_eCurPage; }

    // What the tabs read to draw themselves.
    const QList<MainTabButton*>& GetVisibleTabs() const { return m_lstTabs; }
    MainTabButton* GetTabButton(TAB_PAGE_E nPage) const;

    // The stacked layout of the window's body; set by the owner before InitTabs, not owned.
    QStackedLayout* m_pStackLayout;

signals:
    // A tab was dragged out and released where no tab bar took it.
    void dragTab_out(TAB_PAGE_E nPage);
    // The bar has nothing left to show.
    void shut_down_aux();

public slots:
    void on_tabbar_clicked(TAB_PAGE_E nPage);
    void on_tabbar_closeClicked(TAB_PAGE_E nPage);
    void OnDragStart(TAB_PAGE_E nPage);
    void OnDropEvent(TAB_PAGE_E nPage);
    void OnMoveHorizonal(int nX);
    void ReFreshMenu();
    void OnTriggeredAction(QAction* pAction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Moves tabs between the row and the overflow list until the row fits the bar.
    void FitTabs();
    // The only ways into and out of the row: they keep the row layout and the tabs' container
    // link in step with the row.
    void InsertVisible(int nPos, MainTabButton* pBtn);
    void RemoveVisible(MainTabButton* pBtn);
    // Where a tab brought to the front goes: after the pinned home tab, else first.
    int FrontPosition() const;
    // The first page of the stack with that number.
    PageForm* FindStackPage(TAB_PAGE_E nPage) const;

    // the row and the overflow button
    QHBoxLayout* m_pTabLayout;
    QPushButton* m_pBtnAdd;
    TabCtrlWidget* m_pTabBar;
    // the page the bar last selected
    TAB_PAGE_E m_eCurPage;
    // tabs (owned) and the main window's pages (not owned), by page number
    MainTabButton* m_pTabBtn[TAB_PAGE_NONE];
    QWidget* m_pPages[TAB_PAGE_NONE];
    // the visible row, left to right, and the overflow list, next to come back first
    QList<MainTabButton*> m_lstTabs;
    QList<MainTabButton*> m_lstHidden;
    bool m_bPinHome;
    int m_nWidth;
    // the overflow menu and its actions, by page number
    QMenu* m_pMenu;
    QAction* m_pActions[TAB_PAGE_NONE];
    QActionGroup* m_pActionGroup;
};

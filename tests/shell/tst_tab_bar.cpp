// The module tab bar of the main and auxiliary windows and its tabs: opening, selecting and
// closing pages, the overflow menu, reordering, drops and drags out of a bar, and the pictures a
// tab draws from its own state and its neighbours'.

#include "TestMain.h"
#include "custom_tab_widget.h"
#include "main_tab_button.h"
#include "module_btn.h"
#include "tab_ctrl_widget.h"

#include "CommonUtil.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>

#include <functional>
#include <memory>

namespace tabbar {

// A module page that counts the open and close hooks the bars call.
class CountingPage : public PageForm
{
    Q_OBJECT

public:
    explicit CountingPage(TAB_PAGE_E ePage) { m_ePage = ePage; }

    void InitPage() override {}
    void OnOpenPage() override { ++nOpened; }
    void OnClosePage() override { ++nClosed; }

    int nOpened = 0;
    int nClosed = 0;
};

// Runs an action once while a bar prepares its drag, after the tab has left the row: the drag
// object is the first non-widget child the bar gets then. Stands for a drop that happens inside
// the drag's own event loop.
class WhileDragging : public QObject
{
public:
    WhileDragging(QObject* pBar, std::function<void()> fn) : m_fn(std::move(fn)) { pBar->installEventFilter(this); }

    bool eventFilter(QObject* pWatched, QEvent* event) override
    {
        if (m_fn && event->type() == QEvent::ChildAdded) {
            QObject* pChild = static_cast<QChildEvent*>(event)->child();
            if (!pChild->isWidgetType()) {
                auto fn = std::move(m_fn);
                m_fn = nullptr;
                fn();
            }
        }
        return QObject::eventFilter(pWatched, event);
    }

private:
    std::function<void()> m_fn;
};

// The main window's eighteen pages, shared by every bar of a test.
struct PageSet
{
    PageSet()
    {
        for (int i = 0; i < TAB_PAGE_NONE; ++i) {
            pages[i] = new CountingPage(static_cast<TAB_PAGE_E>(i));
            array[i] = pages[i];
        }
    }
    ~PageSet()
    {
        for (auto& pPage : pages)
            delete pPage.data();
    }

    CountingPage* operator[](int nPage) const { return pages[nPage]; }

    QPointer<CountingPage> pages[TAB_PAGE_NONE];
    QWidget* array[TAB_PAGE_NONE];
};

// A window as the main window and the auxiliary windows use the bar: the bar above a body whose
// stacked layout is the bar's page stack.
struct BarWindow
{
    BarWindow(PageSet& set, bool bPinHome)
    {
        bar = new CCustomTabWidget(&window);
        bar->setGeometry(0, 0, 1200, 27);
        body = new QWidget(&window);
        body->setGeometry(0, 40, 400, 300);
        stack = new QStackedLayout(body);
        bar->m_pStackLayout = stack;
        bar->InitTabs(set.array, bPinHome);
        if (bPinHome) {
            bar->InitMenuActions();
            bar->AddPage(TAB_PAGE_HOME, set[TAB_PAGE_HOME]);
            bar->OpenTab(TAB_PAGE_HOME, false, true);
        }
        // Away from the cursor, so that no tab is hovered unless a test says so.
        window.setGeometry(1000, 1000, 1400, 400);
        window.show();
    }

    QWidget window;
    CCustomTabWidget* bar;
    QWidget* body;
    QStackedLayout* stack;
};

// Every tab takes this width, so that a test can say how many tabs fit.
const int kTabWidth = 160;

void FixTabWidths(CCustomTabWidget* pBar, int nWidth = kTabWidth)
{
    for (int i = 0; i < TAB_PAGE_NONE; ++i) {
        if (MainTabButton* pBtn = pBar->GetTabButton(static_cast<TAB_PAGE_E>(i)))
            pBtn->setFixedWidth(nWidth);
    }
}

// Gives the bar room for exactly nTabs fixed-width tabs (the bar keeps 20 pixels free).
void SetRoomFor(CCustomTabWidget* pBar, int nTabs)
{
    pBar->resize(20 + nTabs * kTabWidth + kTabWidth / 2, 27);
}

QList<TAB_PAGE_E> Pages(const QString& strPages)
{
    QList<TAB_PAGE_E> lst;
    const QStringList lstParts = strPages.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& str : lstParts)
        lst.append(static_cast<TAB_PAGE_E>(str.toInt()));
    return lst;
}

// "0 5 1 2", for readable comparisons.
QString Str(const QList<TAB_PAGE_E>& lstPages)
{
    QStringList lst;
    for (TAB_PAGE_E ePage : lstPages)
        lst << QString::number(ePage);
    return lst.join(QLatin1Char(' '));
}

QList<TAB_PAGE_E> Row(const CCustomTabWidget* pBar)
{
    QList<TAB_PAGE_E> lst;
    for (const MainTabButton* pBtn : pBar->GetVisibleTabs())
        lst.append(pBtn->GetPage());
    return lst;
}

QList<TAB_PAGE_E> Overflow(const CCustomTabWidget* pBar)
{
    return pBar->GetTabList().mid(pBar->GetVisibleTabs().size());
}

QPushButton* OverflowButton(const CCustomTabWidget* pBar)
{
    return pBar->findChild<QPushButton*>(QStringLiteral("MainCustomTabAdd"));
}

TabCtrlWidget* DropArea(const CCustomTabWidget* pBar)
{
    return pBar->findChild<TabCtrlWidget*>(QStringLiteral("CustomTabBar"));
}

QStringList MenuTexts(const CCustomTabWidget* pBar)
{
    QStringList lst;
    QMenu* pMenu = OverflowButton(pBar)->menu();
    if (pMenu != nullptr) {
        for (const QAction* pAction : pMenu->actions())
            lst << pAction->text();
    }
    return lst;
}

QStringList Captions(const QList<TAB_PAGE_E>& lstPages)
{
    QStringList lst;
    for (TAB_PAGE_E ePage : lstPages)
        lst << ModuleBtn::GetTabName(ePage);
    return lst;
}

// Lays the row out now, as the event loop would.
void Settle(CCustomTabWidget* pBar)
{
    pBar->layout()->activate();
    DropArea(pBar)->layout()->activate();
}

// Runs a script of the owners' calls: "A5" AddTab(5, false, false) as a module opened for the
// first time, "a5" AddTab(5, true, false) as a restored page, "O5" a module opened from the home
// page (OpenTab, and AddTab when the body does not have it), "S5" SelectTab(5) as the saved
// current page, "M5" the overflow menu's action of page 5, "C5" closing tab 5, "W3" room for three
// tabs.
void Run(CCustomTabWidget* pBar, const QString& strScript)
{
    const QStringList lstSteps = strScript.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& strStep : lstSteps) {
        const QChar cOp = strStep.at(0);
        const int nArg = strStep.mid(1).toInt();
        const TAB_PAGE_E ePage = static_cast<TAB_PAGE_E>(nArg);
        if (cOp == QLatin1Char('A')) {
            pBar->AddTab(ePage, false, false);
        } else if (cOp == QLatin1Char('a')) {
            pBar->AddTab(ePage, true, false);
        } else if (cOp == QLatin1Char('O')) {
            if (!pBar->OpenTab(ePage, false, true))
                pBar->AddTab(ePage, false, false);
        } else if (cOp == QLatin1Char('S')) {
            pBar->SelectTab(ePage);
        } else if (cOp == QLatin1Char('M')) {
            QAction* pChosen = nullptr;
            for (QAction* pAction : OverflowButton(pBar)->menu()->actions()) {
                if (pAction->text() == ModuleBtn::GetTabName(ePage))
                    pChosen = pAction;
            }
            QVERIFY2(pChosen != nullptr, qPrintable(strStep));
            pChosen->trigger();
        } else if (cOp == QLatin1Char('C')) {
            pBar->CloseTab(ePage, true);
        } else if (cOp == QLatin1Char('W')) {
            SetRoomFor(pBar, nArg);
        }
    }
}

// What must hold of any bar: the row shows its tabs and links them to the bar, the overflow
// tabs are hidden and listed in the menu in order, the overflow button shows exactly while there
// are some, and every page with a tab is open in this bar's body.
void CheckBar(const CCustomTabWidget* pBar, const QStackedLayout* pStack, const QList<TAB_PAGE_E>& lstRow,
              const QList<TAB_PAGE_E>& lstOverflow)
{
    QCOMPARE(Str(Row(pBar)), Str(lstRow));
    QCOMPARE(Str(Overflow(pBar)), Str(lstOverflow));
    for (TAB_PAGE_E ePage : lstRow) {
        QCOMPARE(pBar->GetTabButton(ePage)->pContainer, pBar);
        QVERIFY(!pBar->GetTabButton(ePage)->isHidden());
    }
    for (TAB_PAGE_E ePage : lstOverflow) {
        QCOMPARE(pBar->GetTabButton(ePage)->pContainer, static_cast<CCustomTabWidget*>(nullptr));
        QVERIFY(pBar->GetTabButton(ePage)->isHidden());
    }
    QCOMPARE(MenuTexts(pBar), Captions(lstOverflow));
    QCOMPARE(OverflowButton(pBar)->isHidden(), lstOverflow.isEmpty());
    QCOMPARE(pStack->count(), lstRow.size() + lstOverflow.size());
    for (int i = 0; i < pStack->count(); ++i) {
        auto* pPage = qobject_cast<PageForm*>(pStack->widget(i));
        QVERIFY(pPage != nullptr);
        QVERIFY(pPage->m_bOpen);
        QVERIFY(lstRow.contains(pPage->m_ePage) || lstOverflow.contains(pPage->m_ePage));
    }
}

// Hands an event straight to a widget's handlers, past the application's drag-and-drop routing.
void Deliver(QWidget* pWidget, QEvent* event)
{
    static_cast<QObject*>(pWidget)->event(event);
}

QString StyleOf(MainTabButton* pBtn, const char* pszPart)
{
    return pBtn->findChild<QFrame*>(QLatin1String(pszPart))->styleSheet();
}

void SendMouse(QWidget* pWidget, QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// How often a text stands in the client log of the data folder.
int LoggedCount(const char* pszText)
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().count(pszText);
}

// A top-level window that answers to the main window's class name, as the real one does.
class MainWindowLookalike : public QWidget
{
public:
    void* qt_metacast(const char* pszClass) override
    {
        if (qstrcmp(pszClass, "Frame") == 0)
            return this;
        return QWidget::qt_metacast(pszClass);
    }
};

} // namespace tabbar

using namespace tabbar;

class TestTabBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void openTabs_data();
    void openTabs();
    void openTabNeedsThePageInTheBody();
    void overflowFollowsTheWidth();
    void singleTooWideTabOverflows();
    void closeTab_data();
    void closeTab();
    void closedPagesGoBackToTheMainWindow();
    void closingCurrentTabOfAuxiliaryBar();
    void closingLastVisibleTab();
    void reorder_data();
    void reorder();
    void drop_data();
    void drop();
    void dragOut_data();
    void dragOut();
    void dragDroppedBackOnItsBar();
    void releaseAllPages();

    void edgePictures_data();
    void edgePictures();
    void edgeStyles_data();
    void edgeStyles();
    void homeTabHasNoCloseAndDoesNotMove();
    void mouseGestures_data();
    void mouseGestures();
    void tabWithoutBarKeepsItsLook();
    void barInALayoutKeepsItsTabsWhole();
};

void TestTabBar::initTestCase()
{
    // Far from every test window: hover comes only from the tests' own enter and leave events.
    QCursor::setPos(QPoint(-3000, -3000));
}

void TestTabBar::openTabs_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("overflow");
    QTest::addColumn<int>("current");

    // The main window's bar with the home tab, room for the home tab and three more.
    QTest::newRow("new tabs go right after home") << "A1 A2 A3"
                                                  << "0 3 2 1"
                                                  << "" << 3;
    QTest::newRow("restored tabs append in order") << "a1 a2 a3"
                                                   << "0 1 2 3"
                                                   << "" << 3;
    QTest::newRow("visible tab is only selected") << "a1 a2 a3 O1"
                                                  << "0 1 2 3"
                                                  << "" << 1;
    QTest::newRow("rightmost tabs overflow") << "A1 A2 A3 A4 A5"
                                             << "0 5 4 3"
                                             << "2 1" << 5;
    QTest::newRow("restore appends to a non-empty overflow") << "a1 a2 a3 a4 a5"
                                                             << "0 1 2 3"
                                                             << "4 5" << 5;
    QTest::newRow("module opened from home comes forward") << "a1 a2 a3 a4 a5 O5"
                                                           << "0 5 1 2"
                                                           << "3 4" << 5;
    QTest::newRow("saved current page stays in the menu") << "a1 a2 a3 a4 a5 S4"
                                                          << "0 1 2 3"
                                                          << "4 5" << 4;
    QTest::newRow("menu choice comes forward") << "a1 a2 a3 a4 a5 M4"
                                               << "0 4 1 2"
                                               << "3 5" << 4;
    QTest::newRow("selecting beyond the last page is ignored") << "a1 a2 S18 S40"
                                                               << "0 1 2"
                                                               << "" << 2;
    QTest::newRow("closing makes room for the overflow") << "a1 a2 a3 a4 a5 C2"
                                                         << "0 1 3 4"
                                                         << "5" << 0;
}

void TestTabBar::openTabs()
{
    QFETCH(QString, script);
    QFETCH(QString, row);
    QFETCH(QString, overflow);
    QFETCH(int, current);

    PageSet set;
    BarWindow main(set, true);
    FixTabWidths(main.bar);
    SetRoomFor(main.bar, 4);
    Run(main.bar, script);

    CheckBar(main.bar, main.stack, Pages(row), Pages(overflow));
    QCOMPARE(static_cast<int>(main.bar->GetCurrentTab()), current);
    QCOMPARE(main.stack->currentWidget(), static_cast<QWidget*>(set[current]));
    // A page gets its open hook once per new tab, never for a selection or a move.
    for (TAB_PAGE_E ePage : main.bar->GetTabList()) {
        QCOMPARE(set[ePage]->nOpened, 1);
        QVERIFY(set[ePage]->m_bOpen);
    }
}

void TestTabBar::openTabNeedsThePageInTheBody()
{
    PageSet set;
    BarWindow main(set, true);
    BarWindow aux(set, false);
    aux.bar->AddTab(TAB_PAGE_PLAYBACK, true, false);

    // The main window asks each bar in turn; only the one whose body holds the page says yes.
    QVERIFY(!main.bar->OpenTab(TAB_PAGE_PLAYBACK, false, true));
    QCOMPARE(Str(main.bar->GetTabList()), Str(Pages("0")));
    QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_HOME);
    QVERIFY(aux.bar->OpenTab(TAB_PAGE_PLAYBACK, false, true));
    QCOMPARE(set[TAB_PAGE_PLAYBACK]->nOpened, 1);
    // An auxiliary window has no home page.
    QVERIFY(!aux.bar->OpenTab(TAB_PAGE_HOME, false, true));
}

void TestTabBar::overflowFollowsTheWidth()
{
    PageSet set;
    BarWindow main(set, true);
    FixTabWidths(main.bar);
    SetRoomFor(main.bar, 6);
    Run(main.bar, QStringLiteral("a1 a2 a3 a4 a5"));
    CheckBar(main.bar, main.stack, Pages("0 1 2 3 4 5"), {});

    SetRoomFor(main.bar, 3);
    CheckBar(main.bar, main.stack, Pages("0 1 2"), Pages("3 4 5"));
    // The last tab pushed out is listed first and is the first to come back.
    SetRoomFor(main.bar, 2);
    CheckBar(main.bar, main.stack, Pages("0 1"), Pages("2 3 4 5"));
    SetRoomFor(main.bar, 4);
    CheckBar(main.bar, main.stack, Pages("0 1 2 3"), Pages("4 5"));
    SetRoomFor(main.bar, 6);
    CheckBar(main.bar, main.stack, Pages("0 1 2 3 4 5"), {});
    QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_PLAYBACK);
}

void TestTabBar::singleTooWideTabOverflows()
{
    PageSet set;
    BarWindow aux(set, false);
    FixTabWidths(aux.bar, 300);
    aux.bar->resize(250, 27);
    QVERIFY(aux.bar->AddTab(TAB_PAGE_EMAP, true, false));

    CheckBar(aux.bar, aux.stack, {}, Pages("6"));
    QCOMPARE(aux.bar->GetCurrentTab(), TAB_PAGE_EMAP);
    QCOMPARE(aux.stack->currentWidget(), static_cast<QWidget*>(set[TAB_PAGE_EMAP]));

    // Widening the bar brings it back and hides the overflow button again.
    aux.bar->resize(400, 27);
    CheckBar(aux.bar, aux.stack, Pages("6"), {});
}

void TestTabBar::closeTab_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("closed");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("overflow");

    QTest::newRow("current tab") << "a1 a2 a3" << 3 << true << "0 1 2"
                                 << "";
    QTest::newRow("tab that is not current") << "a1 a2 a3" << 1 << true << "0 2 3"
                                             << "";
    QTest::newRow("overflowed tab") << "a1 a2 a3 a4 a5 S3" << 5 << true << "0 1 2 3"
                                    << "4";
    QTest::newRow("without notifying the page") << "a1 a2" << 2 << false << "0 1"
                                                << "";
}

void TestTabBar::closeTab()
{
    QFETCH(QString, script);
    QFETCH(int, closed);
    QFETCH(bool, notify);
    QFETCH(QString, row);
    QFETCH(QString, overflow);

    PageSet set;
    BarWindow main(set, true);
    FixTabWidths(main.bar);
    SetRoomFor(main.bar, 4);
    Run(main.bar, script);

    main.bar->CloseTab(static_cast<TAB_PAGE_E>(closed), notify);

    CheckBar(main.bar, main.stack, Pages(row), Pages(overflow));
    // Whichever tab was closed, the main window shows its home page.
    QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_HOME);
    QCOMPARE(main.stack->currentWidget(), static_cast<QWidget*>(set[TAB_PAGE_HOME]));
    CountingPage* pClosed = set[closed];
    QVERIFY(!pClosed->m_bOpen);
    QCOMPARE(pClosed->nClosed, notify ? 1 : 0);
    // Without a main window the page is left on its own, hidden.
    QCOMPARE(pClosed->parentWidget(), static_cast<QWidget*>(nullptr));
    QVERIFY(pClosed->isHidden());

    // Closing it again, or a page that never had a tab, changes nothing.
    main.bar->CloseTab(static_cast<TAB_PAGE_E>(closed), true);
    main.bar->CloseTab(TAB_PAGE_OPERATION_LOG, true);
    main.bar->CloseTab(TAB_PAGE_NONE, true);
    QCOMPARE(pClosed->nClosed, notify ? 1 : 0);
    QCOMPARE(set[TAB_PAGE_OPERATION_LOG]->nClosed, 0);
    CheckBar(main.bar, main.stack, Pages(row), Pages(overflow));
}

void TestTabBar::closedPagesGoBackToTheMainWindow()
{
    MainWindowLookalike frame;
    PageSet set;
    BarWindow main(set, true);
    Run(main.bar, QStringLiteral("A5"));
    QCOMPARE(set[TAB_PAGE_PLAYBACK]->parentWidget(), main.body);

    main.bar->CloseTab(TAB_PAGE_PLAYBACK, true);
    QCOMPARE(set[TAB_PAGE_PLAYBACK]->parentWidget(), static_cast<QWidget*>(&frame));
    QVERIFY(set[TAB_PAGE_PLAYBACK]->isHidden());
}

void TestTabBar::closingCurrentTabOfAuxiliaryBar()
{
    PageSet set;
    BarWindow aux(set, false);
    Run(aux.bar, QStringLiteral("a5 a6 a7 S6"));
    QCOMPARE(aux.bar->GetCurrentTab(), TAB_PAGE_EMAP);

    // The body goes on showing a page; that page becomes the current one and its tab is drawn
    // selected.
    aux.bar->CloseTab(TAB_PAGE_EMAP, true);
    CheckBar(aux.bar, aux.stack, Pages("5 7"), {});
    auto* pShown = qobject_cast<PageForm*>(aux.stack->currentWidget());
    QVERIFY(pShown != nullptr);
    QCOMPARE(aux.bar->GetCurrentTab(), pShown->m_ePage);
    QVERIFY(StyleOf(aux.bar->GetTabButton(pShown->m_ePage), "middle").contains(QLatin1String("maintab_mid_sel.png")));

    // Closing a tab that is not current keeps the current one.
    const TAB_PAGE_E eOther = pShown->m_ePage == TAB_PAGE_PLAYBACK ? TAB_PAGE_TVWALL : TAB_PAGE_PLAYBACK;
    const TAB_PAGE_E eCurrent = pShown->m_ePage;
    aux.bar->CloseTab(eOther, true);
    QCOMPARE(aux.bar->GetCurrentTab(), eCurrent);
}

void TestTabBar::closingLastVisibleTab()
{
    PageSet set;
    BarWindow aux(set, false);
    Run(aux.bar, QStringLiteral("a5 a6"));
    QSignalSpy spyShutDown(aux.bar, &CCustomTabWidget::shut_down_aux);

    aux.bar->on_tabbar_closeClicked(TAB_PAGE_PLAYBACK);
    QCOMPARE(spyShutDown.count(), 0);
    aux.bar->on_tabbar_closeClicked(TAB_PAGE_EMAP);
    QCOMPARE(spyShutDown.count(), 1);
    QCOMPARE(aux.stack->count(), 0);
    QCOMPARE(set[TAB_PAGE_EMAP]->nClosed, 1);

    // A tab too wide for the bar waits in the menu with its page in the body: the window stays.
    BarWindow narrow(set, false);
    FixTabWidths(narrow.bar);
    narrow.bar->GetTabButton(TAB_PAGE_TVWALL)->setFixedWidth(400);
    narrow.bar->resize(300, 27);
    Run(narrow.bar, QStringLiteral("a5 a7"));
    CheckBar(narrow.bar, narrow.stack, Pages("5"), Pages("7"));
    QSignalSpy spyNarrow(narrow.bar, &CCustomTabWidget::shut_down_aux);
    narrow.bar->on_tabbar_closeClicked(TAB_PAGE_PLAYBACK);
    CheckBar(narrow.bar, narrow.stack, {}, Pages("7"));
    QCOMPARE(spyNarrow.count(), 0);
}

void TestTabBar::reorder_data()
{
    QTest::addColumn<bool>("pinHome");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("row");

    // Tabs 160 pixels wide side by side: middles at 79, 239, 399, 559.
    QTest::newRow("left of home stays after home") << true << "a1 a2 a3" << 2 << 5 << "0 2 1 3";
    QTest::newRow("between home and the next") << true << "a1 a2 a3" << 3 << 100 << "0 3 1 2";
    QTest::newRow("back in its place") << true << "a1 a2 a3" << 2 << 300 << "0 1 2 3";
    QTest::newRow("beyond the last") << true << "a1 a2 a3" << 1 << 1000 << "0 2 3 1";
    QTest::newRow("home does not move") << true << "a1 a2 a3" << 0 << 1000 << "0 1 2 3";
    QTest::newRow("unpinned: left of the first goes first") << false << "a1 a2 a3" << 3 << 5 << "3 1 2";
    QTest::newRow("unpinned: between") << false << "a1 a2 a3" << 1 << 300 << "2 1 3";
    QTest::newRow("unpinned: beyond the last") << false << "a1 a2 a3" << 1 << 700 << "2 3 1";
}

void TestTabBar::reorder()
{
    QFETCH(bool, pinHome);
    QFETCH(QString, script);
    QFETCH(int, moved);
    QFETCH(int, x);
    QFETCH(QString, row);

    PageSet set;
    BarWindow win(set, pinHome);
    FixTabWidths(win.bar);
    SetRoomFor(win.bar, 6);
    Run(win.bar, script);
    Settle(win.bar);
    QCOMPARE(win.bar->GetTabButton(TAB_PAGE_LIVE_1)->geometry().width(), kTabWidth);

    // Pressing a tab makes it current; its sideways drag then ends at x.
    win.bar->on_tabbar_clicked(static_cast<TAB_PAGE_E>(moved));
    win.bar->OnMoveHorizonal(x);

    CheckBar(win.bar, win.stack, Pages(row), {});
    QCOMPARE(static_cast<int>(win.bar->GetCurrentTab()), moved);
}

void TestTabBar::drop_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("moved");

    const QVariant varPlayback(static_cast<int>(TAB_PAGE_PLAYBACK));
    QTest::newRow("module tab") << QVariant(1003) << varPlayback << true << true;
    QTest::newRow("common-area module button") << QVariant(QStringLiteral("NormalCentralFrameBg"))
                                               << QVariant(static_cast<int>(PAGE_BTN_EMAP)) << false << false;
    QTest::newRow("basic-area module button")
        << QVariant(QStringLiteral("BaseCentralFrameBg")) << varPlayback << false << false;
    QTest::newRow("type as text") << QVariant(QStringLiteral("1003")) << varPlayback << false << false;
    QTest::newRow("another number") << QVariant(1004) << varPlayback << false << false;
    QTest::newRow("no type") << QVariant() << varPlayback << false << false;
    QTest::newRow("module tab of no page") << QVariant(1003) << QVariant(40) << true << false;
}

void TestTabBar::drop()
{
    QFETCH(QVariant, type);
    QFETCH(QVariant, id);
    QFETCH(bool, accepted);
    QFETCH(bool, moved);

    PageSet set;
    BarWindow main(set, true);
    Run(main.bar, QStringLiteral("a1 a2"));
    TabCtrlWidget* pDropArea = DropArea(main.bar);
    QVERIFY(pDropArea->acceptDrops());
    QSignalSpy spyDrop(pDropArea, &TabCtrlWidget::drop_enter);

    QMimeData data;
    if (type.isValid())
        data.setProperty("type", type);
    data.setProperty("id", id);
    QVERIFY(data.formats().isEmpty());

    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    Deliver(pDropArea, &enter);
    QCOMPARE(enter.isAccepted(), accepted);

    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    Deliver(pDropArea, &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    QCOMPARE(spyDrop.count(), accepted ? 1 : 0);

    if (moved) {
        // The dropped tab lands right after home and becomes current.
        CheckBar(main.bar, main.stack, Pages("0 5 1 2"), {});
        QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_PLAYBACK);
        QVERIFY(set[TAB_PAGE_PLAYBACK]->m_bOpen);
        QCOMPARE(set[TAB_PAGE_PLAYBACK]->nOpened, 1);
    } else {
        CheckBar(main.bar, main.stack, Pages("0 1 2"), {});
        QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_LIVE_2);
        QCOMPARE(set[TAB_PAGE_PLAYBACK]->nOpened, 0);
    }
}

void TestTabBar::dragOut_data()
{
    QTest::addColumn<bool>("pinHome");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("shutDown");

    QTest::newRow("from the main window") << true << "a5" << 5 << "0" << false;
    QTest::newRow("one of two from an auxiliary window") << false << "a5 a6" << 6 << "5" << false;
    QTest::newRow("last tab of an auxiliary window") << false << "a5" << 5 << "" << true;
}

void TestTabBar::dragOut()
{
    QFETCH(bool, pinHome);
    QFETCH(QString, script);
    QFETCH(int, dragged);
    QFETCH(QString, left);
    QFETCH(bool, shutDown);

    PageSet set;
    BarWindow win(set, pinHome);
    Run(win.bar, script);
    QSignalSpy spyOut(win.bar, &CCustomTabWidget::dragTab_out);
    QSignalSpy spyShutDown(win.bar, &CCustomTabWidget::shut_down_aux);

    // Nothing takes the drag here, as when it is released outside every tab bar or cancelled.
    win.bar->OnDragStart(static_cast<TAB_PAGE_E>(dragged));

    QCOMPARE(spyOut.count(), 1);
    QCOMPARE(spyOut.at(0).at(0).value<TAB_PAGE_E>(), static_cast<TAB_PAGE_E>(dragged));
    QCOMPARE(spyShutDown.count(), shutDown ? 1 : 0);
    CheckBar(win.bar, win.stack, Pages(left), {});
    CountingPage* pPage = set[dragged];
    QVERIFY(!pPage->m_bOpen);
    QCOMPARE(pPage->nClosed, 0);
    if (pinHome)
        QCOMPARE(win.bar->GetCurrentTab(), TAB_PAGE_HOME);
}

void TestTabBar::dragDroppedBackOnItsBar()
{
    PageSet set;
    BarWindow aux(set, false);
    Run(aux.bar, QStringLiteral("a5 a6"));
    QSignalSpy spyOut(aux.bar, &CCustomTabWidget::dragTab_out);
    QSignalSpy spyShutDown(aux.bar, &CCustomTabWidget::shut_down_aux);

    // The tab is dropped on its own bar while its drag runs: it comes back at the front.
    WhileDragging drop(aux.bar, [&aux]() {
        // The tab has left the row and the page the body.
        QCOMPARE(Str(Row(aux.bar)), Str(Pages("5")));
        QCOMPARE(aux.stack->count(), 1);
        aux.bar->OnDropEvent(TAB_PAGE_EMAP);
    });
    aux.bar->OnDragStart(TAB_PAGE_EMAP);

    QCOMPARE(spyOut.count(), 0);
    QCOMPARE(spyShutDown.count(), 0);
    CheckBar(aux.bar, aux.stack, Pages("6 5"), {});
    QCOMPARE(aux.bar->GetCurrentTab(), TAB_PAGE_EMAP);
    QVERIFY(set[TAB_PAGE_EMAP]->m_bOpen);
    QCOMPARE(set[TAB_PAGE_EMAP]->nOpened, 2);
    QCOMPARE(set[TAB_PAGE_EMAP]->nClosed, 0);
}

void TestTabBar::releaseAllPages()
{
    MainWindowLookalike frame;
    PageSet set;
    BarWindow aux(set, false);
    Run(aux.bar, QStringLiteral("a5 a6 a7"));

    aux.bar->ReleaseAllPages();

    QCOMPARE(aux.stack->count(), 0);
    for (int nPage : {5, 6, 7}) {
        QVERIFY(!set[nPage]->m_bOpen);
        QCOMPARE(set[nPage]->nClosed, 1);
        QCOMPARE(set[nPage]->parentWidget(), static_cast<QWidget*>(&frame));
        QVERIFY(set[nPage]->isHidden());
    }
    // The window is about to go: its tabs are left alone.
    QCOMPARE(Str(aux.bar->GetTabList()), Str(Pages("5 6 7")));
}

void TestTabBar::edgePictures_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("hovered");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("picture");

    QTest::newRow("lone current tab, left") << "a5" << -1 << 5 << "left"
                                            << "maintab_null_sel.png";
    QTest::newRow("lone current tab, right") << "a5" << -1 << 5 << "right"
                                             << "maintab_sel_null.png";
    QTest::newRow("hovered right of current") << "a5 a6 S5" << 6 << 5 << "right"
                                              << "maintab_sel_hover.png";
    QTest::newRow("hovered left of current") << "a5 a6" << 5 << 5 << "right"
                                             << "maintab_hover_sel.png";
    QTest::newRow("hovered first tab") << "a5 a6" << 5 << 5 << "left"
                                       << "maintab_null_hover.png";
    QTest::newRow("current keeps its look hovered") << "a5 a6" << 6 << 6 << "middle"
                                                    << "maintab_mid_sel.png";
    QTest::newRow("hovered middle") << "a5 a6" << 5 << 5 << "middle"
                                    << "maintab_mid_hover.png";
    QTest::newRow("between two plain tabs") << "a5 a6 a7" << -1 << 5 << "right"
                                            << "maintab_unsel_unsel.png";
    QTest::newRow("plain tab before the current") << "a5 a6 a7" << -1 << 6 << "right"
                                                  << "maintab_unsel_sel.png";
}

void TestTabBar::edgePictures()
{
    QFETCH(QString, script);
    QFETCH(int, hovered);
    QFETCH(int, tab);
    QFETCH(QString, part);
    QFETCH(QString, picture);

    PageSet set;
    BarWindow aux(set, false);
    Run(aux.bar, script);
    if (hovered >= 0) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(aux.bar->GetTabButton(static_cast<TAB_PAGE_E>(hovered)), &enter);
    }

    MainTabButton* pBtn = aux.bar->GetTabButton(static_cast<TAB_PAGE_E>(tab));
    const QString strStyle = StyleOf(pBtn, qPrintable(part));
    QVERIFY2(strStyle.contains(QStringLiteral(":/pic/tab/") + picture), qPrintable(strStyle));
    // Only the first tab of a row draws a left edge.
    QCOMPARE(pBtn->findChild<QFrame*>(QStringLiteral("left"))->isHidden(), aux.bar->GetVisibleTabs().first() != pBtn);

    // Leaving draws the plain look again.
    if (hovered >= 0 && hovered != static_cast<int>(aux.bar->GetCurrentTab())) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(aux.bar->GetTabButton(static_cast<TAB_PAGE_E>(hovered)), &leave);
        QVERIFY(!StyleOf(pBtn, qPrintable(part)).contains(QLatin1String("hover")));
    }
}

void TestTabBar::edgeStyles_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("style");

    QTest::newRow("selected, plain") << 2 << 3 << "QFrame{background-image:url(:/pic/tab/maintab_sel_unsel.png);}";
    QTest::newRow("none, hovered") << 0 << 1 << "QFrame{background-image:url(:/pic/tab/maintab_null_hover.png);}";
    QTest::newRow("plain, plain") << 3 << 3 << "QFrame{background-image:url(:/pic/tab/maintab_unsel_unsel.png);}";
    QTest::newRow("no tabs") << 0 << 0 << "";
    QTest::newRow("two hovered") << 1 << 1 << "";
    QTest::newRow("two selected") << 2 << 2 << "";
    QTest::newRow("unknown state") << 4 << 3 << "";
    QTest::newRow("negative state") << 3 << -1 << "";
}

void TestTabBar::edgeStyles()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, style);
    QCOMPARE(MainTabButton::GetEdgeStyle(left, right), style);
}

void TestTabBar::homeTabHasNoCloseAndDoesNotMove()
{
    PageSet set;
    BarWindow main(set, true);
    Run(main.bar, QStringLiteral("a1"));
    Settle(main.bar);
    MainTabButton* pHome = main.bar->GetTabButton(TAB_PAGE_HOME);
    QVERIFY(pHome->findChild<QPushButton*>(QStringLiteral("btnClose"))->isHidden());
    QVERIFY(!main.bar->GetTabButton(TAB_PAGE_LIVE_1)->findChild<QPushButton*>(QStringLiteral("btnClose"))->isHidden());

    QSignalSpy spyClicked(pHome, &MainTabButton::clicked);
    QSignalSpy spyStart(pHome, &MainTabButton::drag_start);
    QSignalSpy spyDone(pHome, &MainTabButton::drag_completed);
    const QPoint ptHome = pHome->pos();
    SendMouse(pHome, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(pHome, QEvent::MouseMove, QPoint(80, 10), Qt::NoButton, Qt::LeftButton);
    SendMouse(pHome, QEvent::MouseMove, QPoint(80, -30), Qt::NoButton, Qt::LeftButton);
    SendMouse(pHome, QEvent::MouseButtonRelease, QPoint(80, -30), Qt::LeftButton, Qt::NoButton);

    // Pressing still selects it.
    QCOMPARE(spyClicked.count(), 1);
    QCOMPARE(main.bar->GetCurrentTab(), TAB_PAGE_HOME);
    QCOMPARE(spyStart.count(), 0);
    QCOMPARE(spyDone.count(), 0);
    QCOMPARE(pHome->pos(), ptHome);
    QCOMPARE(Str(Row(main.bar)), Str(Pages("0 1")));

    // The close button of another tab closes it.
    main.bar->GetTabButton(TAB_PAGE_LIVE_1)->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
    QCOMPARE(Str(Row(main.bar)), Str(Pages("0")));
    QCOMPARE(set[TAB_PAGE_LIVE_1]->nClosed, 1);
}

void TestTabBar::mouseGestures_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("dragStarts");
    QTest::addColumn<int>("completed");
    QTest::addColumn<int>("completedX");

    // The tab sits at x = 100 in its parent; press at (30, 10).
    QTest::newRow("press and release") << "" << 0 << 0 << 0;
    QTest::newRow("sideways") << "m70,12 m90,5" << 0 << 1 << 290;
    QTest::newRow("above the row") << "m40,-1" << 1 << 0 << 0;
    QTest::newRow("below the row") << "m40,27" << 1 << 0 << 0;
    QTest::newRow("sideways then out") << "m60,10 m60,40" << 1 << 0 << 0;
    QTest::newRow("moves without the left button") << "r60,10" << 0 << 0 << 0;
}

void TestTabBar::mouseGestures()
{
    QFETCH(QString, gesture);
    QFETCH(int, dragStarts);
    QFETCH(int, completed);
    QFETCH(int, completedX);

    QWidget parent;
    parent.resize(600, 60);
    MainTabButton tab(TAB_PAGE_PLAYBACK, &parent);
    tab.setGeometry(100, 0, 160, 27);
    parent.show();
    QSignalSpy spyClicked(&tab, &MainTabButton::clicked);
    QSignalSpy spyStart(&tab, &MainTabButton::drag_start);
    QSignalSpy spyDone(&tab, &MainTabButton::drag_completed);

    SendMouse(&tab, QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(spyClicked.count(), 1);
    QCOMPARE(spyClicked.at(0).at(0).value<TAB_PAGE_E>(), TAB_PAGE_PLAYBACK);
    QPoint ptLast(30, 10);
    const QStringList lstSteps = gesture.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& strStep : lstSteps) {
        const QStringList lstXY = strStep.mid(1).split(QLatin1Char(','));
        ptLast = QPoint(lstXY.at(0).toInt(), lstXY.at(1).toInt());
        const Qt::MouseButtons buttons = strStep.startsWith(QLatin1Char('m')) ? Qt::LeftButton : Qt::RightButton;
        const int nXBefore = tab.x();
        SendMouse(&tab, QEvent::MouseMove, ptLast, Qt::NoButton, buttons);
        // While the left button is held the pressed point stays under the cursor, sideways only.
        if (buttons == Qt::LeftButton)
            QCOMPARE(tab.x(), nXBefore + ptLast.x() - 30);
        else
            QCOMPARE(tab.x(), nXBefore);
        QCOMPARE(tab.y(), 0);
    }
    SendMouse(&tab, QEvent::MouseButtonRelease, ptLast, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(spyStart.count(), dragStarts);
    QCOMPARE(spyDone.count(), completed);
    if (completed > 0)
        QCOMPARE(spyDone.at(0).at(0).toInt(), completedX);

    // A later press and release without a move finishes nothing.
    SendMouse(&tab, QEvent::MouseButtonPress, QPoint(30, 10), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&tab, QEvent::MouseButtonRelease, QPoint(30, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spyDone.count(), completed);
    QCOMPARE(spyClicked.count(), 2);
}

void TestTabBar::tabWithoutBarKeepsItsLook()
{
    const int nLogged = LoggedCount("pContainer is null");
    MainTabButton tab(TAB_PAGE_AUDIO);
    QCOMPARE(tab.findChild<QLabel*>(QStringLiteral("label"))->text(), ModuleBtn::GetTabName(TAB_PAGE_AUDIO));
    tab.UpdateStyle();
    tab.SetHover(true);
    QVERIFY(StyleOf(&tab, "middle").isEmpty());
    QVERIFY(StyleOf(&tab, "right").isEmpty());
    QCOMPARE(tab.pContainer, static_cast<CCustomTabWidget*>(nullptr));
    QVERIFY(LoggedCount("pContainer is null") > nLogged);
}

// The title bar lays the tab bar out with what is left below its first row: the bar asks for the
// full height of its tabs, so that their lower edge and their labels' descenders are not cut.
void TestTabBar::barInALayoutKeepsItsTabsWhole()
{
    PageSet set;
    BarWindow main(set, true);
    Run(main.bar, QStringLiteral("A9 A10"));
    // What a layout gives the bar at the least.
    const int nLeast = qMax(main.bar->minimumHeight(), main.bar->minimumSizeHint().height());
    QVERIFY(!main.bar->GetVisibleTabs().isEmpty());
    for (const MainTabButton* pTab : main.bar->GetVisibleTabs())
        QVERIFY2(nLeast >= pTab->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(nLeast).arg(pTab->minimumSizeHint().height())));
}

TORVEL_TEST_MAIN(TestTabBar)
#include "tst_tab_bar.moc"

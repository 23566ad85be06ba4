// The control panel under a wall canvas: which commands it offers for a wall, a mode and a page,
// its refusal to open windows over unbound screens, the page selector, and the relays of its
// window and LED pages to the canvas.

#include "TestMain.h"
#include "play_ctrl_layout.h"
#include "wall_ctrlled.h"
#include "wall_ctrlpanel.h"
#include "wall_ctrlwindow.h"
#include "wall_pane.h"
#include "wall_scene.h"
#include "wall_screen.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Exercises WallCtrlPanel bound to WallScene canvases: which command-row controls it shows for a
// capability, wall type, mode and page, how its page buttons fold and switch the page area, and
// how signals from its window and LED pages reach the canvas or the simulated decoder. init gives
// each test a logged-in site and a fresh 900 by 220 panel, Canvas replaces m_pScene, and cleanup
// removes both. Controls are found by the object names in kRow, and ShownRow lists the unhidden
// ones in row order. U, VIDEOWALL_SCREEN_UNITS, is the unit that windows and LEDs below are sized
// in.
const int U = VIDEOWALL_SCREEN_UNITS;

// The command row in layout order, by the names the style sheet knows them by.
const QStringList kRow = {"btnSavePanel",       "PlayCtrlDivider", "btnSplitPanel",    "btnOpenWnd",   "btnClosePanel",
                          "btnSplitJointPanel", "btnEnalePanel",   "btnDisablePanel",  "btnLockPanel", "btnUnlockPanel",
                          "btnPlayPanel",       "btnStopPanel",    "btnSortByPosition"};

// Only the window-operation flag, the open mode and the LED limit vary, so table rows differ in
// one thing at a time; nMaxLed 0 hides the Virtual LED button, as bindingEnablesAndOffersLeds
// shows.
CADUCapability Cap(int nWndOps, int nOpenKind, int nMaxLed = 4)
{
    CADUCapability cap;
    cap.m_bWndManage = nWndOps;
    cap.m_nWndOpenMode = nOpenKind;
    cap.m_nWindowLayer = 1;
    cap.m_nWindowSplit = 2;
    cap.m_nMaxDecodePane = 64;
    cap.m_nMinWndWidth = 192;
    cap.m_nMinWndHeight = 108;
    cap.m_nMaxLed = nMaxLed;
    cap.m_nMaxLedLine = 4;
    cap.m_nLedTextLimit = 300;
    return cap;
}

QWidget* Control(WallCtrlPanel* pPanel, const QString& strName)
{
    return pPanel->findChild<QWidget*>(strName);
}

// The command-row controls that are not hidden, in row order.
QStringList ShownRow(WallCtrlPanel* pPanel)
{
    QStringList lst;
    for (const QString& strName : kRow) {
        QWidget* pWidget = Control(pPanel, strName);
        // isHidden is tested rather than isVisible because most tests never show the panel, and
        // isVisible is false for every child of an unshown window; isHidden reports only an
        // explicit hide.
        if (pWidget != nullptr && !pWidget->isHidden())
            lst << strName;
    }
    return lst;
}

// The page buttons share one object name; they are told apart by their texts.
QPushButton* PageButton(WallCtrlPanel* pPanel, const QString& strText)
{
    // All page buttons share the name btnWindowPanel; the first one with matching text is
    // returned, and nullptr comes back for an unknown text.
    for (QPushButton* pButton : pPanel->findChildren<QPushButton*>(QStringLiteral("btnWindowPanel"))) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

} // namespace

class TestWallCtrlPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unboundPanelShowsEverything();
    void visibility_data();
    void visibility();
    void bindingEnablesAndOffersLeds();
    void ledHostChoiceSurvivesBinding();
    void unboundScreenRefusal();
    void layoutPicker();
    void pageButtonsFoldAndSwitchClose();
    void closeActsOnTheShownPage();
    void windowRelays();
    void ledRelays();
    void lookUnderTheWall();

private:
    // Replaces the test's canvas with one of the given capability, wall type and mode, and returns
    // it.
    WallScene* Canvas(const CADUCapability& cap, int nWallType = VIDEOWALL_TYPE_DX, int nMode = 1);

    std::unique_ptr<LoggedInSite> m_pSite;
    // Starts null in every test; Canvas deletes any earlier one before making the next.
    WallScene* m_pScene = nullptr;
    WallCtrlPanel* m_pPanel = nullptr;
};

void TestWallCtrlPanel::init()
{
    // Each test starts logged in; a failed login stops the test already in init.
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pPanel = new WallCtrlPanel;
    m_pPanel->resize(900, 220);
}

void TestWallCtrlPanel::cleanup()
{
    StopWatching();
    // The panel goes before the canvas it was bound to, and simulated faults are cleared before
    // the site is released, so no fault set by one test reaches the next.
    delete m_pPanel;
    m_pPanel = nullptr;
    delete m_pScene;
    m_pScene = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

WallScene* TestWallCtrlPanel::Canvas(const CADUCapability& cap, int nWallType, int nMode)
{
    // Deleting the previous canvas first lets one test bind the panel to a second canvas, as
    // bindingEnablesAndOffersLeds does.
    delete m_pScene;
    m_pScene = LocalCanvas(cap, nWallType);
    m_pScene->SetMode(nMode);
    return m_pScene;
}

void TestWallCtrlPanel::unboundPanelShowsEverything()
{
    // Before the first binding nothing is known to hide, so every command is offered.
    QCOMPARE(ShownRow(m_pPanel), kRow);
    // The Base Map page button stays hidden, while Window and Virtual LED are offered.
    QVERIFY(PageButton(m_pPanel, "Base Map")->isHidden());
    QVERIFY(!PageButton(m_pPanel, "Window")->isHidden());
    QVERIFY(!PageButton(m_pPanel, "Virtual LED")->isHidden());
    QCOMPARE(Control(m_pPanel, "btnClosePanel")->toolTip(), QStringLiteral("Close All Windows"));
    QVERIFY(m_pPanel->GetLayoutPicker()->isHidden());

    // a null canvas selects the window page with no LEDs
    m_pPanel->SetScene(nullptr);
    QCOMPARE(m_pPanel->GetCurPage(), 0);
    QCOMPARE(m_pPanel->GetLedPage()->GetTable()->rowCount(), 0);
    QVERIFY(!m_pPanel->isEnabled());
}

void TestWallCtrlPanel::visibility_data()
{
    QTest::addColumn<int>("wndOps");
    QTest::addColumn<int>("openKind");
    QTest::addColumn<int>("wallType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("windowOps");

    // all is kRow without the two LED switches btnEnalePanel and btnDisablePanel: the window page
    // of a DX wall with window operations shows every window command.
    const QStringList all = {"btnSavePanel",  "PlayCtrlDivider",    "btnSplitPanel",    "btnOpenWnd",
                             "btnClosePanel", "btnSplitJointPanel", "btnLockPanel",     "btnUnlockPanel",
                             "btnPlayPanel",  "btnStopPanel",       "btnSortByPosition"};
    QTest::newRow("DX, window operations, over screens") << 1 << 2 << 1 << 1 << 0 << all << true << true;
    // On the LED page the window commands go and the two LED switches appear; btnClosePanel stays,
    // as there it deletes the LEDs.
    QTest::newRow("LED page") << 1 << 2 << 1 << 1 << 1
                              << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnClosePanel", "btnEnalePanel",
                                             "btnDisablePanel"}
                              << true << true;
    // wndOps 0 drops split, open, close, lock and unlock, leaving the commands that need no window
    // operations.
    QTest::newRow("no window operations")
        << 0 << 2 << 1 << 1 << 0 << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnSplitJointPanel",
                                                "btnPlayPanel", "btnStopPanel",    "btnSortByPosition"}
        << true << false;
    QTest::newRow("no window operations, LED page")
        << 0 << 2 << 1 << 1 << 1 << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnEnalePanel", "btnDisablePanel"}
        << true << false;
    // openKind 3 removes only btnSplitJointPanel compared with the first row.
    QTest::newRow("opening anywhere: no splice")
        << 1 << 3 << 1 << 1 << 0
        << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnSplitPanel", "btnOpenWnd",   "btnClosePanel",
                       "btnLockPanel", "btnUnlockPanel",  "btnPlayPanel",  "btnStopPanel", "btnSortByPosition"}
        << true << true;
    // wallType 0 removes btnSortByPosition and the full-screen control.
    QTest::newRow("DC wall: no renumber, no full screen")
        << 1 << 2 << 0 << 1 << 0
        << QStringList{"btnSavePanel",       "PlayCtrlDivider", "btnSplitPanel",  "btnOpenWnd",   "btnClosePanel",
                       "btnSplitJointPanel", "btnLockPanel",    "btnUnlockPanel", "btnPlayPanel", "btnStopPanel"}
        << false << true;
    // wallType 2 keeps every command but loses full screen.
    QTest::newRow("decoding card renumbers") << 1 << 2 << 2 << 1 << 0 << all << false << true;
    // Mode 0 leaves save, the divider and play and stop, and hides window operations and full
    // screen.
    QTest::newRow("selection only, windows")
        << 1 << 2 << 1 << 0 << 0 << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnPlayPanel", "btnStopPanel"}
        << false << false;
    QTest::newRow("selection only, LEDs")
        << 1 << 2 << 1 << 0 << 1 << QStringList{"btnSavePanel", "PlayCtrlDivider", "btnEnalePanel", "btnDisablePanel"}
        << false << false;
    // Mode 2 hides save and the divider; on the LED page that leaves close and the two switches.
    QTest::newRow("task editing, windows")
        << 1 << 2 << 1 << 2 << 0
        << QStringList{"btnSplitPanel",  "btnOpenWnd",   "btnClosePanel", "btnSplitJointPanel", "btnLockPanel",
                       "btnUnlockPanel", "btnPlayPanel", "btnStopPanel",  "btnSortByPosition"}
        << true << true;
    QTest::newRow("task editing, LEDs") << 1 << 2 << 1 << 2 << 1
                                        << QStringList{"btnClosePanel", "btnEnalePanel", "btnDisablePanel"} << true
                                        << true;
}

void TestWallCtrlPanel::visibility()
{
    QFETCH(int, wndOps);
    QFETCH(int, openKind);
    QFETCH(int, wallType);
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(QStringList, shown);
    QFETCH(bool, fullScreen);
    QFETCH(bool, windowOps);

    WallScene* pScene = Canvas(Cap(wndOps, openKind), wallType, mode);
    // the page follows what the canvas shows
    pScene->SetShowType(page);
    m_pPanel->SetScene(pScene);
    QCOMPARE(m_pPanel->GetCurPage(), page);
    QCOMPARE(ShownRow(m_pPanel), shown);
    QVERIFY(PageButton(m_pPanel, "Base Map")->isHidden());
    // The checked page button follows the page: Window for page 0, Virtual LED for page 1.
    QVERIFY(PageButton(m_pPanel, page == 0 ? "Window" : "Virtual LED")->isChecked());

    // the window page offers the window controls the wall and the mode allow
    WallCtrlWindow* pWindow = m_pPanel->GetWindowPage();
    // Each of the three window-page controls is compared, shown or not, with the fullScreen and
    // windowOps columns.
    QCOMPARE(!pWindow->findChild<QWidget*>(QStringLiteral("WallFullScreen"))->isHidden(), fullScreen);
    QCOMPARE(!pWindow->findChild<QWidget*>(QStringLiteral("WallBtnBottom"))->isHidden(), windowOps);
    QCOMPARE(!pWindow->findChild<QWidget*>(QStringLiteral("WallBtnLock"))->isHidden(), windowOps);
    // The window page takes over the canvas's mode as well.
    QCOMPARE(pWindow->GetMode(), mode);
}

void TestWallCtrlPanel::bindingEnablesAndOffersLeds()
{
    // With nMaxLed 0 the panel is enabled but offers no Virtual LED page.
    WallScene* pScene = Canvas(Cap(1, 3, 0));
    m_pPanel->SetScene(pScene);
    QVERIFY(m_pPanel->isEnabled());
    QVERIFY(PageButton(m_pPanel, "Virtual LED")->isHidden());

    // a wall that allows LEDs: the button is offered and the page lists the canvas's LEDs
    pScene = Canvas(Cap(1, 3, 4));
    CVideoWallScene scene;
    CVideoWallLEDBean led;
    led.m_lLedId = 41;
    led.m_nRight = U;
    led.m_nBottom = U / 2;
    // The stored carriage return must reach the table as a newline.
    led.m_strText = "Gate A\rGate B";
    scene.m_listLed.push_back(led);
    pScene->SetScene(scene);
    m_pPanel->SetScene(pScene);
    QVERIFY(!PageButton(m_pPanel, "Virtual LED")->isHidden());
    QTableWidget* pTable = m_pPanel->GetLedPage()->GetTable();
    QCOMPARE(pTable->rowCount(), 1);
    QCOMPARE(pTable->item(0, 0)->text(), QStringLiteral("Gate A\nGate B"));

    // a wall without a valid id leaves the whole panel disabled
    CVideoWallInfo wall = LocalWall(VIDEOWALL_TYPE_DX, 0);
    delete m_pScene;
    m_pScene = LocalCanvas(Cap(1, 3), wall);
    m_pPanel->SetScene(m_pScene);
    QVERIFY(!m_pPanel->isEnabled());
    // unbinding keeps the last copies: still the invalid wall
    m_pPanel->SetScene(nullptr);
    QVERIFY(!m_pPanel->isEnabled());
    QCOMPARE(pTable->rowCount(), 0);
}

void TestWallCtrlPanel::ledHostChoiceSurvivesBinding()
{
    // A host that edits windows only keeps the LED page away however often it binds the panel.
    m_pPanel->HideLedCtrl();
    m_pPanel->SetScene(Canvas(Cap(1, 3, 4)));
    QVERIFY(PageButton(m_pPanel, "Virtual LED")->isHidden());
    QVERIFY(m_pPanel->GetLedPage()->isHidden());
}

void TestWallCtrlPanel::unboundScreenRefusal()
{
    // Messages collects the message boxes shown during the test, with their texts and kinds.
    Messages messages;
    WallScene* pScene = Canvas(Cap(1, 3), VIDEOWALL_TYPE_DX, 2);
    CVideoWallScene scene;
    scene.m_listWnd.push_back(Wnd(1, QRect(0, 0, 2 * U, 2 * U)));
    pScene->SetScene(scene);
    m_pPanel->SetScene(pScene);

    // the wall loses a binding after the panel was bound: the choice still sees it
    CVideoWallInfo wall = pScene->GetWallInfo();
    // Binding 4 is removed from the canvas's wall after the panel was bound, so the refusal must
    // read the canvas's current wall.
    wall.m_mapBind.erase(4);
    pScene->SetWall(wall, pScene->GetCapability());
    // The signal is emitted directly, as a click on layout 3 in the picker would.
    emit m_pPanel->GetLayoutPicker()->OnClickLayout(VIDEO_LAYOUT_E(3));
    QCOMPARE(messages.All(),
             QStringList{"Window opening is not allowed on areas that are not bound to any decoding channel."});
    // One message, and the canvas is untouched: still one screen holding window 1.
    QCOMPARE(messages.Kinds(), QList<int>{0});
    QCOMPARE(pScene->GetScreens().size(), 1);
    QCOMPARE(pScene->GetScreens().first()->GetWndId(), 1LL);

    // every screen bound again: the wall is split into the layout's windows
    messages.Clear();
    // Restoring LocalWall's bindings lets the same layout pass with no message, giving four
    // screens.
    pScene->SetWall(LocalWall(), pScene->GetCapability());
    emit m_pPanel->GetLayoutPicker()->OnClickLayout(VIDEO_LAYOUT_E(3));
    QCOMPARE(messages.All(), QStringList());
    QCOMPARE(pScene->GetScreens().size(), 4);
}

void TestWallCtrlPanel::layoutPicker()
{
    m_pPanel->SetScene(Canvas(Cap(1, 3)));
    m_pPanel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pPanel));
    auto* pSplit = qobject_cast<QPushButton*>(Control(m_pPanel, "btnSplitPanel"));
    PlayCtrlLayout* pPicker = m_pPanel->GetLayoutPicker();

    // The split button toggles the picker: the first click shows it, the second hides it.
    QTest::mouseClick(pSplit, Qt::LeftButton);
    QVERIFY(pPicker->isVisible());
    // the picker sits above the button, its left edge on the button's
    const QPoint ptButton = pSplit->mapToGlobal(QPoint(0, 0));
    // Worked example: a button at global (100, 600) with a picker 200 tall puts the picker at
    // (100, 395), 5 pixels above the button.
    QCOMPARE(pPicker->pos(), QPoint(ptButton.x(), ptButton.y() - pPicker->height() - 5));
    QTest::mouseClick(pSplit, Qt::LeftButton);
    QVERIFY(!pPicker->isVisible());

    QTest::mouseClick(pSplit, Qt::LeftButton);
    QVERIFY(pPicker->isVisible());
    // Hiding the panel must hide an open picker with it.
    m_pPanel->hide();
    QVERIFY(!pPicker->isVisible());
}

void TestWallCtrlPanel::pageButtonsFoldAndSwitchClose()
{
    // Mode 2 here, so the LED page later shows only close and the two switches.
    WallScene* pScene = Canvas(Cap(1, 2), VIDEOWALL_TYPE_DX, 2);
    m_pPanel->SetScene(pScene);
    m_pPanel->show();
    QWidget* pArea = m_pPanel->GetPageArea();
    QWidget* pClose = Control(m_pPanel, "btnClosePanel");
    QPushButton* pWindowBtn = PageButton(m_pPanel, "Window");
    QPushButton* pLedBtn = PageButton(m_pPanel, "Virtual LED");
    QVERIFY(!pArea->isHidden());

    // the shown page's button folds the page area away, a second click brings it back
    QTest::mouseClick(pWindowBtn, Qt::LeftButton);
    QVERIFY(pArea->isHidden());
    QVERIFY(pWindowBtn->isChecked());
    QTest::mouseClick(pWindowBtn, Qt::LeftButton);
    QVERIFY(!pArea->isHidden());

    // another page's button always shows the area, with its page and its commands
    QTest::mouseClick(pWindowBtn, Qt::LeftButton);
    QVERIFY(pArea->isHidden());
    // From a folded area the other page's button reopens it, switches the stacked page, sets the
    // canvas's show type to 1 and turns Close into Delete All LEDs.
    QTest::mouseClick(pLedBtn, Qt::LeftButton);
    QVERIFY(!pArea->isHidden());
    QVERIFY(pLedBtn->isChecked());
    QCOMPARE(m_pPanel->GetCurPage(), 1);
    QCOMPARE(static_cast<QStackedWidget*>(pArea)->currentWidget(), m_pPanel->GetLedPage());
    QCOMPARE(pScene->GetShowType(), 1);
    QCOMPARE(pClose->toolTip(), QStringLiteral("Delete All LEDs"));
    QCOMPARE(ShownRow(m_pPanel), (QStringList{"btnClosePanel", "btnEnalePanel", "btnDisablePanel"}));
    // A second click on the now checked LED button folds the area again.
    QTest::mouseClick(pLedBtn, Qt::LeftButton);
    QVERIFY(pArea->isHidden());

    // Window from a folded LED page restores page 0, show type 0 and the window tooltip.
    QTest::mouseClick(pWindowBtn, Qt::LeftButton);
    QVERIFY(!pArea->isHidden());
    QCOMPARE(m_pPanel->GetCurPage(), 0);
    QCOMPARE(static_cast<QStackedWidget*>(pArea)->currentWidget(), m_pPanel->GetWindowPage());
    QCOMPARE(pScene->GetShowType(), 0);
    QCOMPARE(pClose->toolTip(), QStringLiteral("Close All Windows"));
}

void TestWallCtrlPanel::closeActsOnTheShownPage()
{
    // The demo wall 1: its decoder keeps windows and LEDs.
    m_pScene = DemoCanvas(1);
    CVideoWallLEDBean led;
    led.m_nRight = U;
    led.m_nBottom = U / 2;
    led.m_strText = "Exit";
    // The LED is added on the simulated decoder, 0 meaning success, and LoadCurScene pulls it into
    // the canvas before binding.
    QCOMPARE(CServiceManager::GetInstance()->VideoWallAddLED(1, led), 0);
    m_pScene->LoadCurScene();
    QVERIFY(!m_pScene->IsSceneEmpty());
    m_pPanel->SetScene(m_pScene);
    QCOMPARE(m_pPanel->GetLedPage()->GetTable()->rowCount(), 1);

    // on the LED page Close deletes the LEDs and leaves the windows
    QTest::mouseClick(PageButton(m_pPanel, "Virtual LED"), Qt::LeftButton);
    // Close is clicked while the LED page is shown, and the decoder's current scene is read back.
    QTest::mouseClick(qobject_cast<QPushButton*>(Control(m_pPanel, "btnClosePanel")), Qt::LeftButton);
    CVideoWallScene cur;
    CServiceManager::GetInstance()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur);
    QVERIFY(cur.m_listLed.empty());
    QVERIFY(!cur.m_listWnd.empty());

    // on the window page it closes the windows
    QTest::mouseClick(PageButton(m_pPanel, "Window"), Qt::LeftButton);
    // After switching to Window, the same button closes the windows on the decoder and removes the
    // canvas's screens.
    QTest::mouseClick(qobject_cast<QPushButton*>(Control(m_pPanel, "btnClosePanel")), Qt::LeftButton);
    CServiceManager::GetInstance()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur);
    QVERIFY(cur.m_listWnd.empty());
    QVERIFY(m_pScene->GetScreens().isEmpty());
}

void TestWallCtrlPanel::windowRelays()
{
    WallScene* pScene = Canvas(Cap(1, 3), VIDEOWALL_TYPE_DX, 2);
    CVideoWallScene scene;
    scene.m_listWnd.push_back(Wnd(1, QRect(0, 0, U, U)));
    scene.m_listWnd.push_back(Wnd(2, QRect(U, 0, U, U)));
    pScene->SetScene(scene);
    m_pPanel->SetScene(pScene);
    WallCtrlWindow* pWindow = m_pPanel->GetWindowPage();

    // without a pane the window relays do nothing
    emit pWindow->set_layout(VIDEO_LAYOUT_E(3));
    emit pWindow->close_wnd();
    QCOMPARE(pScene->GetScreens().size(), 2);

    WallScreen* pFirst = pScene->FindScreen(1);
    QVERIFY(pFirst);
    WallPane* pPane = pFirst->findChild<WallPane*>();
    QVERIFY(pPane);
    // SetCurPane hands the pane on to the window page.
    m_pPanel->SetCurPane(pPane);
    QCOMPARE(pWindow->GetPane(), pPane);

    // a split goes to the selected pane's window
    emit pWindow->set_layout(VIDEO_LAYOUT_E(3));
    // Only window 1's layout becomes 3; window 2 keeps 0.
    QCOMPARE(pScene->FindScreen(1)->GetWndInfo().m_nLayout, 3);
    QCOMPARE(pScene->FindScreen(2)->GetWndInfo().m_nLayout, 0);

    // the split rebuilt the panes: the operating tab hands the panel a new one
    m_pPanel->SetCurPane(pScene->FindScreen(2)->findChild<WallPane*>());
    // close_wnd acts on window 2's pane; QTRY waits for the removal, which may finish after the
    // emit returns.
    emit pWindow->close_wnd();
    QTRY_COMPARE(pScene->GetScreens().size(), 1);
    QCOMPARE(pScene->GetScreens().first()->GetWndId(), 1LL);
    // the closed window took its pane with it: later clicks find nothing to act on
    QTRY_VERIFY(pWindow->GetPane() == nullptr);
    // With no pane left, none of these relays removes the remaining screen.
    emit pWindow->set_bottom();
    emit pWindow->maximize();
    emit pWindow->set_lock();
    emit pWindow->stop_play();
    QCOMPARE(pScene->GetScreens().size(), 1);

    // Clearing the pane explicitly also leaves the window page with none.
    m_pPanel->SetCurPane(nullptr);
    QVERIFY(pWindow->GetPane() == nullptr);
}

void TestWallCtrlPanel::ledRelays()
{
    m_pScene = DemoCanvas(1);
    CVideoWallLEDBean led;
    led.m_nRight = U;
    led.m_nBottom = U / 2;
    led.m_strText = "Dock";
    QCOMPARE(CServiceManager::GetInstance()->VideoWallAddLED(1, led), 0);
    m_pScene->LoadCurScene();
    m_pPanel->SetScene(m_pScene);
    QTableWidget* pTable = m_pPanel->GetLedPage()->GetTable();
    QCOMPARE(pTable->rowCount(), 1);

    // the row's switch disables the LED on the decoder
    QWidget* pCell = pTable->cellWidget(0, 1);
    // Buttons are told apart by tooltip and object name, not position: Disable marks the switch of
    // an enabled LED.
    const QList<QPushButton*> lstButtons = pCell->findChildren<QPushButton*>();
    QPushButton* pSwitch = nullptr;
    QPushButton* pDelete = nullptr;
    for (QPushButton* pButton : lstButtons) {
        if (pButton->toolTip() == QStringLiteral("Disable"))
            pSwitch = pButton;
        else if (pButton->objectName() == QStringLiteral("ScenebtnDel"))
            pDelete = pButton;
    }
    QVERIFY(pSwitch && pDelete);
    QTest::mouseClick(pSwitch, Qt::LeftButton);
    CVideoWallScene cur;
    CServiceManager::GetInstance()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur);
    QCOMPARE(cur.m_listLed.size(), size_t(1));
    // The LED stays on the decoder, now with m_bEnable 0.
    QCOMPARE(cur.m_listLed.front().m_bEnable, 0);

    // and its delete removes it
    QTest::mouseClick(pDelete, Qt::LeftButton);
    CServiceManager::GetInstance()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur);
    QVERIFY(cur.m_listLed.empty());
}

void TestWallCtrlPanel::lookUnderTheWall()
{
    // The panel as the operator meets it, dressed by the application's style sheet, under the
    // canvas of the demo wall: once with a live pane selected, once on the LED page.
    QFile qss(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss"));
    // A missing style sheet fails nothing; the grabs are then taken unstyled.
    if (qss.open(QIODevice::ReadOnly))
        qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));

    CVideoWallLEDBean led;
    // Right edge 2U - 1 and bottom U / 3 give a wide, low LED for the two-line text.
    led.m_nRight = 2 * U - 1;
    led.m_nBottom = U / 3;
    led.m_strText = "Visitors please register\rat the front desk";
    QCOMPARE(CServiceManager::GetInstance()->VideoWallAddLED(1, led), 0);

    QWidget host;
    host.setObjectName(QStringLiteral("WidgetBK"));
    auto* pLayout = new QVBoxLayout(&host);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(1, wall);
    CADUCapability cap;
    CServiceManager::GetInstance()->VideoWallGetCap(wall, cap);
    // The canvas is a child of host, so host deletes it; m_pScene stays null and cleanup leaves it
    // alone.
    auto* pScene = new WallScene(true, &host);
    pScene->SetWall(wall, cap);
    pScene->LoadCurScene();
    pLayout->addWidget(pScene, 1);
    // The panel joins host's layout below the canvas, which takes the stretch.
    m_pPanel->setParent(&host);
    pLayout->addWidget(m_pPanel);
    host.resize(1100, 760);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    m_pPanel->SetScene(pScene);

    WallScreen* pScreen = pScene->FindScreen(2);
    QVERIFY(pScreen);
    WallPane* pPane = pScreen->GetPanes().value(0);
    QVERIFY(pPane);
    // PlayChannel must return 0, and the pane must stop being busy before it is selected.
    QCOMPARE(pPane->PlayChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")), 255, 0), 0);
    QTRY_VERIFY(!pPane->IsBusy());
    pScene->OnScreenSelected(pScreen, false);
    m_pPanel->SetCurPane(pPane);
    // With a playing pane selected the window page reports play kind 2.
    QCOMPARE(m_pPanel->GetWindowPage()->GetPlayKind(), 2);
    QCoreApplication::processEvents();
    // The screenshot is saved under GrabPath; a failed save fails the test.
    QVERIFY(host.grab().save(GrabPath(QStringLiteral("wall_ctrl_window.png"))));

    QTest::mouseClick(PageButton(m_pPanel, "Virtual LED"), Qt::LeftButton);
    QCOMPARE(m_pPanel->GetLedPage()->GetTable()->rowCount(), 1);
    QCoreApplication::processEvents();
    QVERIFY(host.grab().save(GrabPath(QStringLiteral("wall_ctrl_led.png"))));

    // The panel leaves host before host is destroyed, because cleanup deletes it and as a child it
    // would be deleted twice; clearing the style sheet keeps later tests unstyled.
    m_pPanel->setParent(nullptr);
    qApp->setStyleSheet(QString());
}

TORVEL_TEST_MAIN(TestWallCtrlPanel)
#include "tst_wall_ctrl_panel.moc"

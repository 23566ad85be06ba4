// The TV-wall page and its Operation tab: the wall limits of the add commands, one tab and one
// button per wall, permissions, deleting and switching walls, scene switches in the background,
// playing channels and sequences on the wall, and the page's handling of the service's reports.

#include "TestMain.h"
#include "alarm_dxwall_ini.h"
#include "app_lifecycle.h"
#include "play_select_stream.h"
#include "wall_addwallbtn.h"
#include "wall_area.h"
#include "wall_channel_panel.h"
#include "wall_chn_panel.h"
#include "wall_config_dlg.h"
#include "wall_ctrlpanel.h"
#include "wall_custom_menu.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include "wall_pane.h"
#include "wall_patrol_progress.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_video_wall.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"
#include "patrol_panel.h"

#include <QComboBox>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Shorthand for the service singleton, which the tests use both to seed walls and to check what
// the page asked of the service.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Finds the wall canvas under the given form by type and object name. It returns null when no such
// child exists, so callers that dereference it rely on the page having built one.
WallArea* Area(QWidget* pForm)
{
    return pForm->findChild<WallArea*>(QStringLiteral("oWallArea"));
}

// Finds the bar of wall buttons by object name. The permissions test checks that it stays visible
// whatever the user's rights.
WallCustomMenu* Menu(QWidget* pForm)
{
    return pForm->findChild<WallCustomMenu*>(QStringLiteral("oMenuPanel"));
}

// Resolves a window in three steps: the wall on the canvas, then that wall's current scene, then
// the window by id. It yields null when the wall is not on the canvas or has no scene loaded.
WallScreen* Window(WallArea* pArea, WALL_ID lWall, long long lWndId)
{
    WallVideoWall* pWall = pArea->FindWall(lWall);
    return pWall && pWall->GetScene() ? pWall->GetScene()->FindScreen(lWndId) : nullptr;
}

// Adds a one-by-one wall straight through the service, so the page learns of it only from a report
// or a later InitPage. It returns the id the service wrote into the info, or -1 when the call
// returns nonzero; callers check the result is above zero.
WALL_ID AddWallOfType(const std::string& strName, int nWallType)
{
    CVideoWallInfo wall;
    wall.m_strName = strName;
    wall.m_nWallType = nWallType;
    wall.m_nRows = 1;
    wall.m_nCols = 1;
    return Svc()->VideoWallAddWall(wall) == 0 ? wall.m_lWallId : -1;
}

bool IsCurrentStyle(const QWidget* pBtn)
{
    // Tells the current wall's button apart by this blue in its style sheet. The style test
    // expects the same colour in the palettes.
    return pBtn->styleSheet().contains(QStringLiteral("#0089fa"));
}

// Lets the library's reports reach the page.
void Deliver()
{
    // A failing QVERIFY here returns from this helper only, with the test marked failed, so the
    // caller carries on.
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    // The second pass also runs events that were posted while the first pass handled the reports.
    QCoreApplication::processEvents();
}

// Returns the id of the first sequence the service lists, or -1 when it lists none.
COMMON_ID FirstSequence()
{
    std::list<CPatrolBean> lst;
    Svc()->PatrolQueryElement(lst, 0);
    return lst.empty() ? -1 : lst.front().m_lId;
}

} // namespace

// init builds a new logged-in site for each slot and cleanup drops it, so every test starts from a
// new site.
class TestWallPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wallLimits_data();
    void wallLimits();
    void addedWallGetsOneTabAndButton();
    void permissions_data();
    void permissions();
    void reloginTogglesScreenControl();
    void deleteWaitsForReport();
    void failedDeleteKeepsSequenceControls();
    void wallButtonStylesReachButtonsAndFrame();
    void sceneSwitches();
    void batchPlayNeedsPane();
    void wholeWallSequence();
    void stopCoversWindowUntilSceneReport();
    void pageEvents();
    void alarmToWall();

private:
    // Owns the logged-in site for one test. It is reset last in cleanup.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallPage::init()
{
    // Registering DEV_ID by name lets it travel through queued signal connections that carry that
    // type.
    qRegisterMetaType<DEV_ID>("DEV_ID");
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallPage::cleanup()
{
    // Ends the WhenShown handlers and drops any FailNext still armed, so neither one reaches the
    // next test.
    StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallPage::wallLimits_data()
{
    QTest::addColumn<int>("extraWalls");
    QTest::addColumn<int>("cardWalls");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("message");
    // the demo site has three walls
    QTest::newRow("19 walls, DX") << 16 << 0 << int(VIDEOWALL_TYPE_DX) << true << QString();
    // 3 + 17 makes 20 walls. At that count the add is refused without a dialog, for DX and DC
    // alike.
    QTest::newRow("20 walls, DX") << 17 << 0 << int(VIDEOWALL_TYPE_DX) << false
                                  << QStringLiteral("No more video walls allowed.");
    QTest::newRow("20 walls, DC") << 17 << 0 << int(VIDEOWALL_TYPE_DC) << false
                                  << QStringLiteral("No more video walls allowed.");
    // Two card walls block a third card wall. DC and DX adds still open their dialog.
    QTest::newRow("two card walls, card")
        << 0 << 2 << int(VIDEOWALL_TYPE_CARD) << false << QStringLiteral("No more decoding card video walls allowed.");
    QTest::newRow("two card walls, DC") << 0 << 2 << int(VIDEOWALL_TYPE_DC) << true << QString();
    QTest::newRow("two card walls, DX") << 0 << 2 << int(VIDEOWALL_TYPE_DX) << true << QString();
}

void TestWallPage::wallLimits()
{
    QFETCH(int, extraWalls);
    QFETCH(int, cardWalls);
    QFETCH(int, type);
    QFETCH(bool, dialog);
    QFETCH(QString, message);
    // The extra walls are all DC, so the total rises without touching the card-wall count.
    for (int i = 0; i < extraWalls; ++i)
        QVERIFY(AddWallOfType("Extra " + std::to_string(i + 1), VIDEOWALL_TYPE_DC) > 0);
    for (int i = 0; i < cardWalls; ++i)
        QVERIFY(AddWallOfType("Card " + std::to_string(i + 1), VIDEOWALL_TYPE_CARD) > 0);
    // The form reads the walls the service holds when it loads, so the extra walls are added
    // before InitPage.
    WallOperateForm form;
    form.InitPage();
    Messages msgs;
    bool bSeen = false;
    // Rejecting the dialog as soon as it opens records that the add was allowed, without adding a
    // wall.
    WhenShown<WallConfigDlg>([&bSeen](WallConfigDlg* pDlg) {
        bSeen = true;
        pDlg->reject();
    });
    // Any type other than DC or DX takes the card branch.
    if (type == VIDEOWALL_TYPE_DC)
        form.OnAddWallDC();
    else if (type == VIDEOWALL_TYPE_DX)
        form.OnAddWallDX();
    else
        form.OnAddWallCard();
    QCOMPARE(bSeen, dialog);
    // An empty message column means no message box is expected at all.
    QCOMPARE(msgs.All(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestWallPage::addedWallGetsOneTabAndButton()
{
    WallForm page;
    page.InitPage();
    WallOperateForm* pForm = page.GetOperateForm();
    // The three buttons match the demo site's three walls.
    QCOMPARE(pForm->GetWallBtnCount(), 3);
    // a DC wall on the decoding card's two outputs, which alone offer format 20
    WhenShown<WallConfigDlg>([](WallConfigDlg* pDlg) {
        // Picks format 20 by its item data. It then emits activated by hand, because
        // setCurrentIndex alone raises currentIndexChanged and not activated.
        auto* pBox = pDlg->findChild<QComboBox*>(QStringLiteral("cbxResolution"));
        const int nIndex = pBox->findData(20);
        pBox->setCurrentIndex(nIndex);
        emit pBox->activated(nIndex);
        pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Card Desk"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // The new wall shows at once: the button count, the canvas and the current wall all change
    // before any report arrives.
    pForm->OnAddWallDC();
    QCOMPARE(pForm->GetWallBtnCount(), 4);
    QCOMPARE(Area(pForm)->GetWallCount(), 4);
    const WALL_ID lAdded = Area(pForm)->GetCurWall()->GetWallId();
    QCOMPARE(Area(pForm)->GetCurWall()->GetWall().m_strName, std::string("Card Desk"));
    QCOMPARE(pForm->GetCurWallId(), lAdded);
    // the service's report of the same wall adds nothing
    Deliver();
    QCOMPARE(pForm->GetWallBtnCount(), 4);
    QCOMPARE(Area(pForm)->GetWallCount(), 4);
    // Only the new wall's button has the current colour; wall 1 loses it.
    QVERIFY(IsCurrentStyle(pForm->FindWallBtn(lAdded)));
    QVERIFY(!IsCurrentStyle(pForm->FindWallBtn(1)));
}

void TestWallPage::permissions_data()
{
    QTest::addColumn<bool>("configure");
    QTest::addColumn<bool>("operate");
    QTest::newRow("both") << true << true;
    QTest::newRow("configure only") << true << false;
    QTest::newRow("operate only") << false << true;
}

void TestWallPage::permissions()
{
    QFETCH(bool, configure);
    QFETCH(bool, operate);
    // Permissions 7 and 8 follow the configure and operate columns. They are set before InitPage,
    // which reads them.
    SimControl::SetUserPermission("admin", 7, configure);
    SimControl::SetUserPermission("admin", 8, operate);
    WallForm page;
    // The page is laid out at a fixed size and shown, so visibility and splitter sizes come from a
    // real layout.
    page.resize(1280, 720);
    page.InitPage();
    page.show();
    WallOperateForm* pForm = page.GetOperateForm();
    // The second tab exists only with the configure right.
    QCOMPARE(page.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->count(), configure ? 2 : 1);
    // the bar and the tabs whatever the rights
    QVERIFY(!Menu(pForm)->isHidden());
    QCOMPARE(Area(pForm)->GetWallCount(), 3);
    QCOMPARE(pForm->findChild<WallCtrlPanel*>(QStringLiteral("oCtrlPanel"))->isHidden(), !operate);
    // Without the operate right, the splitter's first pane has zero size.
    QCOMPARE(pForm->findChild<QSplitter*>(QStringLiteral("OperPanel"))->sizes().first() > 0, operate);
    // the canvases load the walls' current scenes only for operators
    QCOMPARE(Area(pForm)->FindWall(1)->GetScene()->GetScreens().isEmpty(), !operate);
    // Edit and Delete only for those who may define walls
    for (WALL_ID lWall : {1, 2, 3})
        QCOMPARE(pForm->FindWallBtn(lWall)->findChildren<QMenu*>().isEmpty(), !configure);
    QCOMPARE(pForm->findChild<QPushButton*>(QStringLiteral("btnAddWallADU"))->isHidden(), !configure);
}

void TestWallPage::reloginTogglesScreenControl()
{
    WallForm page;
    // The tab widget exists from construction, so one pointer serves across the repeated InitPage
    // calls.
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    SimControl::SetUserPermission("admin", 7, false);
    page.InitPage();
    QCOMPARE(pTabs->count(), 1);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("Operation"));
    SimControl::SetUserPermission("admin", 7, true);
    // Calling InitPage again after the right comes back adds the second tab back.
    page.InitPage();
    QCOMPARE(pTabs->count(), 2);
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Screen Control"));
    QCOMPARE(pTabs->currentIndex(), 0);
    // Even with Screen Control current, a further InitPage returns to the Operation tab.
    pTabs->setCurrentIndex(1);
    page.InitPage();
    QCOMPARE(pTabs->currentIndex(), 0);
}

void TestWallPage::deleteWaitsForReport()
{
    WallForm page;
    page.resize(1280, 720);
    page.InitPage();
    page.show();
    WallOperateForm* pForm = page.GetOperateForm();
    QCOMPARE(pForm->GetCurWallId(), 1LL);
    Messages msgs;
    pForm->OnDelWall(1);
    // nothing goes before the service reports the deletion
    QVERIFY(pForm->FindWallBtn(1) != nullptr);
    QVERIFY(Area(pForm)->FindWall(1) != nullptr);
    // QTRY_VERIFY runs the event loop until the check holds or its default timeout passes, which
    // lets the deletion report be handled.
    QTRY_VERIFY(pForm->FindWallBtn(1) == nullptr);
    QVERIFY(Area(pForm)->FindWall(1) == nullptr);
    QCOMPARE(pForm->GetWallBtnCount(), 2);
    // the wall of the first button still shown is current, and only its button is blue
    QVERIFY(!Menu(pForm)->GetShownBtns().isEmpty());
    // The new current wall may be chosen after the button is removed, hence the retrying compare.
    QTRY_COMPARE(pForm->GetCurWallId(), Area(pForm)->GetCurWall()->GetWallId());
    QVERIFY(pForm->GetCurWallId() != 1);
    for (WALL_ID lWall : {2, 3})
        QCOMPARE(IsCurrentStyle(pForm->FindWallBtn(lWall)), lWall == pForm->GetCurWallId());
}

void TestWallPage::failedDeleteKeepsSequenceControls()
{
    // a sequence runs on the whole of wall 1 when the page opens
    CVideoWallScene scene;
    // Reads wall 1's current scene for its group id, which the status and start calls below take.
    Svc()->VideoWallGetCurScene(1, 1, scene);
    // The group is put in sequence mode and the sequence is started in the service before the form
    // exists, so the form finds it running when it loads.
    QCOMPARE(Svc()->VideoWallSetGroupPatrolStatus(1, scene.m_lGroupId, 1), 0);
    QCOMPARE(Svc()->VideoWallStartSeqDisplay(1, scene.m_lGroupId, FirstSequence(), 1), 0);
    WallOperateForm form;
    form.resize(1280, 720);
    form.InitPage();
    form.show();
    QVERIFY(form.IsPatrolMode());
    QVERIFY(form.GetPatrolProgress()->isVisible());

    Messages msgs;
    // The next VideoWallDelWall call fails with a database error. The form shows one message and
    // keeps the button, the sequence mode and the progress bar.
    SimControl::FailNext("VideoWallDelWall", 1, int(SVC_ERR_DB_OPERATION));
    form.OnDelWall(1);
    QCOMPARE(msgs.All().size(), 1);
    QVERIFY(form.IsPatrolMode());
    QVERIFY(form.GetPatrolProgress()->isVisible());
    QVERIFY(form.FindWallBtn(1) != nullptr);
}

// The current and other walls' colours dress the button's push buttons and frame; the edit menu
// the button holds keeps its own look, before and after a switch restyles every button.
void TestWallPage::wallButtonStylesReachButtonsAndFrame()
{
    WallOperateForm form;
    form.InitPage();
    form.show();
    // The form must be on screen before palettes are read.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QColor crCurrent(QStringLiteral("#0089fa"));
    const QColor crOther(QStringLiteral("#263040"));
    // For walls 1 and 2, the frame and the text button must take the wanted colour as their
    // background. The menu must match neither colour.
    auto check = [&](WALL_ID lCurrent) {
        for (WALL_ID lWall : {WALL_ID(1), WALL_ID(2)}) {
            WallAddWallBtn* pBtn = form.FindWallBtn(lWall);
            QVERIFY(pBtn);
            const QColor crWanted = lWall == lCurrent ? crCurrent : crOther;
            auto* pFrame = pBtn->findChild<QFrame*>(QStringLiteral("FrameWallAddWallBtn"));
            auto* pText = pBtn->findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"));
            auto* pMenu = pBtn->findChild<QMenu*>(QStringLiteral("WallChangeMenu"));
            QVERIFY(pFrame && pText && pMenu);
            for (QWidget* pWidget : {static_cast<QWidget*>(pFrame), static_cast<QWidget*>(pText),
                                     static_cast<QWidget*>(pMenu)})
                pWidget->ensurePolished();
            QCOMPARE(pFrame->palette().color(pFrame->backgroundRole()), crWanted);
            QCOMPARE(pText->palette().color(pText->backgroundRole()), crWanted);
            const QColor crMenu = pMenu->palette().color(pMenu->backgroundRole());
            // On failure, QVERIFY2 prints the menu's colour name.
            QVERIFY2(crMenu != crCurrent && crMenu != crOther, qPrintable(crMenu.name()));
        }
    };
    const WALL_ID lFirst = form.GetCurWallId();
    // After InitPage the current wall may be 1 or 2, and the test switches to the other one.
    QVERIFY(lFirst == 1 || lFirst == 2);
    check(lFirst);
    const WALL_ID lSecond = lFirst == 1 ? 2 : 1;
    CVideoWallInfo wall;
    QCOMPARE(Svc()->VideoWallGetWall(lSecond, wall), 0);
    form.OnSwitchWall(wall);
    // The switch completes through the event loop, hence the retrying compare.
    QTRY_COMPARE(form.GetCurWallId(), lSecond);
    check(lSecond);
}

void TestWallPage::sceneSwitches()
{
    WallOperateForm form;
    form.InitPage();
    std::list<CVideoWallSceneInfo> scenes;
    Svc()->VideoWallGetSceneList(1, scenes);
    QVERIFY(!scenes.empty());
    const COMMON_ID lScene = scenes.front().m_lSceneId;

    // the second request comes while the first runs: refused
    SimControl::ResetCallCounts();
    form.OnSwitchscene(lScene);
    // Both calls come before the event loop runs, so the second finds the form busy. The service
    // sees one enable in total.
    form.OnSwitchscene(lScene);
    QTRY_VERIFY(!form.IsBusy());
    QCOMPARE(SimControl::CallCount("VideoWallEnableScene"), 1);
    // After a successful enable, the scene is read again. That read may come later.
    QTRY_VERIFY(SimControl::CallCount("VideoWallGetCurScene") >= 1);

    // a refused switch tells why and reloads nothing
    Messages msgs;
    SimControl::ResetCallCounts();
    // Only the enable fails, so the form shows one message and reads no scene.
    SimControl::FailNext("VideoWallEnableScene", 1, int(SVC_ERR_NOT_FOUND));
    form.OnSwitchscene(lScene);
    QTRY_VERIFY(!form.IsBusy());
    QCOMPARE(msgs.All().size(), 1);
    QCOMPARE(SimControl::CallCount("VideoWallGetCurScene"), 0);
}

void TestWallPage::batchPlayNeedsPane()
{
    WallOperateForm form;
    form.InitPage();
    // The channel tree sits inside the panel named oGroup.
    WallChannelPanel* pTree = form.findChild<WallChnPanel*>(QStringLiteral("oGroup"))->GetChannelPanel();
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    pTree->SetCheckedItems({lCam}, TREE_NODE_CAMERA, true);
    QList<CHN_ID> checked;
    QVERIFY(pTree->GetCheckedChannels(checked, false));

    // no pane: told so before any stream is asked for, for either button
    Messages msgs;
    bool bAsked = false;
    WhenShown<PlaySelectStream>([&bAsked](PlaySelectStream* pDlg) {
        bAsked = true;
        pDlg->reject();
    });
    // With no pane selected, each button shows the same message, and the stream dialog never
    // opens.
    form.OnPlayToWall();
    form.OnPlayToSelScreen();
    QCOMPARE(msgs.All(),
             QStringList({QStringLiteral("Please select a window."), QStringLiteral("Please select a window.")}));
    QVERIFY(!bAsked);
    StopWatching();

    // a pane: cancelling the stream keeps the checks, accepting plays and clears them
    WallScreen* pScreen = Window(Area(&form), 1, 2);
    QVERIFY(pScreen);
    pScreen->onPaneSelected(pScreen->GetPanes().at(0), false);
    QVERIFY(Area(&form)->GetSelPane());
    // Cancelling the stream choice leaves the camera checked in the tree.
    WhenShown<PlaySelectStream>([](PlaySelectStream* pDlg) { pDlg->reject(); });
    form.OnPlayToSelScreen();
    checked.clear();
    QVERIFY(pTree->GetCheckedChannels(checked, false));
    QCOMPARE(checked, QList<CHN_ID>{lCam});
    SimControl::ResetCallCounts();
    // Accepting clears the checks at once. The play call to the service may come later, hence
    // QTRY.
    WhenShown<PlaySelectStream>([](PlaySelectStream* pDlg) { pDlg->accept(); });
    form.OnPlayToSelScreen();
    checked.clear();
    pTree->GetCheckedChannels(checked, false);
    QVERIFY(checked.isEmpty());
    QTRY_VERIFY(SimControl::CallCount("VideoWallRealPlay") >= 1);
}

void TestWallPage::wholeWallSequence()
{
    // The new wall's scene has no windows, which is the first case below.
    const WALL_ID lEmpty = AddWallOfType("Empty", VIDEOWALL_TYPE_DC);
    WallOperateForm form;
    form.resize(1280, 720);
    form.InitPage();
    form.show();
    auto* pPatrol = form.findChild<PatrolPanel*>(QStringLiteral("oPatrol"));
    // Selects the first sequence by its id, cast to int, so the panel has a sequence to play.
    pPatrol->SelectPatrolItem(static_cast<int>(FirstSequence()));

    // a wall without windows
    Messages msgs;
    Area(&form)->SelectWall(lEmpty);
    QCOMPARE(form.GetCurWallId(), lEmpty);
    form.OnPatrolToWall();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please open window(s) first.")});
    QVERIFY(!form.IsPatrolMode());

    // the decoder refuses the sequence: the wall's group leaves sequence mode again
    Area(&form)->SelectWall(1);
    msgs.Clear();
    // The start fails after the group has entered sequence mode. The service's scene showing
    // m_bWallSeqRun back at 0 proves the form left that mode again.
    SimControl::FailNext("VideoWallStartSeqDisplay", 1, int(SVC_ERR_NOT_FOUND));
    form.OnPatrolToWall();
    QCOMPARE(msgs.All().size(), 1);
    QVERIFY(!form.IsPatrolMode());
    QVERIFY(!form.GetPatrolProgress()->isVisible());
    CVideoWallScene scene;
    Svc()->VideoWallGetCurScene(1, 1, scene);
    QCOMPARE(scene.m_bWallSeqRun, 0);

    // it runs: sequence mode, the bar over the wall, the pause button enabled
    form.OnPatrolToWall();
    QVERIFY(form.IsPatrolMode());
    QVERIFY(form.GetPatrolProgress()->isVisible());
    int nRunning = 0;
    tagPatrolStatus enState = PATROL_STATUS_NONE;
    Svc()->GetPatrolStatus(1, nRunning, enState);
    QCOMPARE(nRunning, 1);
    QCOMPARE(enState, PATROL_STATUS_PLAYING);
    // When TORVEL_GRAB_DIR is set, the page takes the app's style sheet and is saved as an image
    // in that folder. The checks do not depend on it.
    if (qEnvironmentVariableIsSet("TORVEL_GRAB_DIR")) {
        form.setStyleSheet(
            AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss")));
        QCoreApplication::processEvents();
        form.grab().save(qEnvironmentVariable("TORVEL_GRAB_DIR") + QStringLiteral("/page-wall-sequence.png"));
    }

    // switching away and back shows the wall's own state
    Area(&form)->SelectWall(2);
    QVERIFY(!form.IsPatrolMode());
    QVERIFY(!form.GetPatrolProgress()->isVisible());
    Area(&form)->SelectWall(1);
    QVERIFY(form.IsPatrolMode());
}

void TestWallPage::stopCoversWindowUntilSceneReport()
{
    WallForm page;
    page.resize(1280, 720);
    page.InitPage();
    page.show();
    WallOperateForm* pForm = page.GetOperateForm();
    pForm->findChild<PatrolPanel*>(QStringLiteral("oPatrol"))->SelectPatrolItem(static_cast<int>(FirstSequence()));
    pForm->OnPatrolToWall();
    QVERIFY(pForm->IsPatrolMode());

    // the cover lies over the whole window for five seconds, then the scene is read again
    pForm->OnStopPatrol();
    QVERIFY(!pForm->IsPatrolMode());
    QVERIFY(pForm->GetStopWait()->isVisible());
    // The cover spans the whole top-level window from its origin, not just the form.
    QCOMPARE(pForm->GetStopWait()->geometry(), QRect(QPoint(0, 0), pForm->window()->size()));
    // After four of the five seconds, the cover is still shown.
    QTest::qWait(4000);
    QVERIFY(pForm->GetStopWait()->isVisible());
    // Counts are reset here, so the read counted is the one that ends the wait.
    SimControl::ResetCallCounts();
    // Within three more seconds, the cover goes and the scene is read again.
    QTRY_VERIFY_WITH_TIMEOUT(!pForm->GetStopWait()->isVisible(), 3000);
    QVERIFY(SimControl::CallCount("VideoWallGetCurScene") >= 1);

    // a scene report of the wall ends the wait at once
    pForm->OnPatrolToWall();
    pForm->OnStopPatrol();
    QVERIFY(pForm->GetStopWait()->isVisible());
    CEventBean e(46, 0, 2);
    // One entry, for wall 1, is enough to end the wait for that wall.
    e.m_listEntry.emplace_back(1, 1);
    SimControl::RaiseEvent(EVENT_GROUP_WALL, e);
    Deliver();
    QTRY_VERIFY(!pForm->GetStopWait()->isVisible());
}

void TestWallPage::pageEvents()
{
    WallForm page;
    page.InitPage();

    // a burst of channel reports: one refresh, a second after the first report
    for (int i = 0; i < 35; ++i)
        SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
    Deliver();
    // Right after delivery, the refresh is pending and has not yet run.
    QVERIFY(page.IsChnRefreshPending());
    QCOMPARE(page.GetChnRefreshCount(), 0);
    // QTRY waits past the delay. A count of one shows that the 35 reports merged into one refresh.
    QTRY_VERIFY(!page.IsChnRefreshPending());
    QCOMPARE(page.GetChnRefreshCount(), 1);
    // one after the refresh waits again
    SimControl::RaiseEvent(EVENT_GROUP_DEVICE, CEventBean(35));
    Deliver();
    QVERIFY(page.IsChnRefreshPending());

    // a scene report with three entries: each wall reads its scene
    SimControl::ResetCallCounts();
    CEventBean scenes(46, 0, 2);
    for (WALL_ID lWall : {1, 2, 3})
        scenes.m_listEntry.emplace_back(lWall, lWall);
    SimControl::RaiseEvent(EVENT_GROUP_WALL, scenes);
    Deliver();
    // Each of the three entries leads to one scene read, so the count is three.
    QCOMPARE(SimControl::CallCount("VideoWallGetCurScene"), 3);

    // reports the page does not follow
    SimControl::ResetCallCounts();
    for (int nType : {42, 45, 50})
        SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(nType, 0, 0));
    Deliver();
    QCOMPARE(SimControl::CallCount("VideoWallGetList"), 0);
    QCOMPARE(SimControl::CallCount("VideoWallGetCurScene"), 0);

    // a wall another client adds: a tab and a button, not current and not styled as such
    const WALL_ID lOther = AddWallOfType("From Elsewhere", VIDEOWALL_TYPE_DC);
    Deliver();
    QTRY_VERIFY(page.GetOperateForm()->FindWallBtn(lOther) != nullptr);
    // Wall 1 stays current and keeps the blue style. The new button does not get it.
    QCOMPARE(page.GetOperateForm()->GetCurWallId(), 1LL);
    QVERIFY(!IsCurrentStyle(page.GetOperateForm()->FindWallBtn(lOther)));
    QVERIFY(IsCurrentStyle(page.GetOperateForm()->FindWallBtn(1)));
    SimControl::ResetCallCounts();

    // all walls changed: both tabs read them again
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(44, 0, 2));
    Deliver();
    QCOMPARE(SimControl::CallCount("VideoWallGetList"), 2);
    // Reading the list again adds no duplicate button, so the count stays at four.
    QCOMPARE(page.GetOperateForm()->GetWallBtnCount(), 4);
}

void TestWallPage::alarmToWall()
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    // Points the alarm settings at window 2 of wall 1 and writes them before the page loads. The
    // alarm's channel must land in that window.
    pIni->m_oWallInfo.m_lWallId = 1;
    pIni->m_oWallInfo.m_lWndId = 2;
    pIni->WriteCfg(CAlarmDXWallIni::SectionWallInfo);
    WallForm page;
    page.InitPage();
    // the report names the channel by its device (low word) and number (high word)
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    SimControl::ResetCallCounts();
    // Example: an id with device 5 in the low 32 bits and number 3 in the high 32 bits gives 5 and
    // 3 as the report's two values.
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(24, lCam & 0xFFFFFFFFLL, lCam >> 32));
    Deliver();
    // One live start reaches the service for the alarm.
    QTRY_COMPARE(SimControl::CallCount("VideoWallStartLive"), 1);
    WallScreen* pScreen = Window(Area(page.GetOperateForm()), 1, 2);
    QVERIFY(pScreen);
    // The window's first pane now holds the alarm's channel.
    QCOMPARE(pScreen->GetPanes().at(0)->GetSubWndInfo().m_lChnId, lCam);
}

TORVEL_TEST_MAIN(TestWallPage)
#include "tst_wall_page.moc"

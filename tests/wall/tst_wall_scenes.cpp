// Scenes of a wall: the scene panel beside the canvas with its play button and requests, the
// scene name dialog, and the wall tab that saves, adds, renames and deletes scenes.

#include "TestMain.h"
#include "treemodel.h"
#include "view_save_dlg.h"
#include "wall_area.h"
#include "wall_form.h"
#include "wall_operateform.h"
#include "wall_scene.h"
#include "wall_scene_edit.h"
#include "wall_scene_panel.h"
#include "wall_video_wall.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "custom_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Reads the wall's scene list straight from the service rather than from the panel, so checks can
// compare what the page shows with what the site stores. The call's return code is not checked.
std::list<CVideoWallSceneInfo> Scenes(WALL_ID lWall)
{
    std::list<CVideoWallSceneInfo> lst;
    CServiceManager::GetInstance()->VideoWallGetSceneList(lWall, lst);
    return lst;
}

// Saves through the save dialog: "Save As" with a name, or the current scene.
void AnswerSave(const QString& strName)
{
    // Registers a handler that runs when the save dialog appears, so it must be called before the
    // action that opens the dialog. An empty name leaves the dialog's default choice and only
    // presses OK.
    WhenShown<ViewSaveDlg>([strName](ViewSaveDlg* pDlg) {
        if (!strName.isEmpty()) {
            pDlg->findChild<QRadioButton*>(QStringLiteral("btnSaveAs"))->setChecked(true);
            pDlg->findChild<QLineEdit*>(QStringLiteral("oViewName"))->setText(strName);
        }
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
}

} // namespace

// Each slot starts from a fresh logged-in site made in init and drops it in cleanup, so scenes
// added or renamed by one slot never reach the next.
class TestWallScenes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelFollowsItsWall();
    void panelRequests();
    void nameDialog();
    void saveAsExistingName_data();
    void saveAsExistingName();
    void saveWithoutCurrentScene();
    void addRenameDelete();
    void pageSwitchesScene();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallScenes::init()
{
    // QSignalSpy can only record signal arguments whose type Qt knows. Registering COMMON_ID lets
    // the spies below hold the scene and count values that the panel emits.
    qRegisterMetaType<COMMON_ID>("COMMON_ID");
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallScenes::cleanup()
{
    // Pending dialog handlers and injected faults are cleared before the site goes. A slot that
    // fails early then leaves none of them behind for the next slot.
    StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallScenes::panelFollowsItsWall()
{
    // A panel with no wall keeps Add disabled. SetWall(1) loads wall 1's single demo scene and
    // turns the buttons on.
    WallScenePanel panel;
    QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("ScenebtnAdd"))->isEnabled());
    panel.SetWall(1);
    QCOMPARE(panel.GetModel()->rowCount(), 1);
    QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnEdit"))->isEnabled());

    // a scene-list report for another wall is not this panel's; one for its wall reloads once
    SimControl::ResetCallCounts();
    SimControl::RaiseEvent(EVENT_GROUP_WALL, CEventBean(45, 2));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(SimControl::CallCount("VideoWallGetSceneList"), 0);
    CVideoWallSceneInfo info;
    info.m_lWallId = 1;
    info.m_strName = "Evening";
    // The test relies on the add making the site report a scene-list change for wall 1. QTRY waits
    // for the panel to reload, and the count of 1 shows that a single fetch was made.
    QCOMPARE(m_pSite->svc()->VideoWallAddScene(1, info), 0);
    QTRY_COMPARE(panel.GetModel()->rowCount(), 2);
    QCOMPARE(SimControl::CallCount("VideoWallGetSceneList"), 1);

    // With no wall the buttons are disabled, but SetBtnDisabled(false) turns them back on
    // regardless of the wall.
    panel.SetWall(-1);
    QVERIFY(!panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel"))->isEnabled());
    panel.SetBtnDisabled(false);
    QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel"))->isEnabled());
}

void TestWallScenes::panelRequests()
{
    // Collects the text of each message shown while the test runs, in order, so it can be compared
    // below.
    Messages msgs;
    WallScenePanel panel;
    panel.SetWall(1);
    QSignalSpy play(&panel, &WallScenePanel::switch_scene);
    QSignalSpy add(&panel, &WallScenePanel::add_scene);
    QSignalSpy edit(&panel, &WallScenePanel::edit_scene);

    QModelIndex row = panel.GetModel()->index(0, 0);
    // Only the item button in column 0 plays a scene. The column 1 button emits nothing, and the
    // play request carries the id of the row's scene as the service lists it.
    panel.On_pushTreeItemButton(1, row);
    QCOMPARE(play.count(), 0);
    panel.On_pushTreeItemButton(0, row);
    QCOMPARE(play.count(), 1);
    QCOMPARE(play.at(0).at(0).toLongLong(), Scenes(1).front().m_lSceneId);

    // a filter that hides every row still counts every scene
    panel.OnFilter(QStringLiteral("zzz"));
    // The add request carries 1, the number of scenes on wall 1, and not the zero rows left
    // visible after filtering.
    panel.findChild<QPushButton*>(QStringLiteral("ScenebtnAdd"))->click();
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).toLongLong(), 1LL);

    // no current row: nothing asked
    panel.findChild<QPushButton*>(QStringLiteral("ScenebtnEdit"))->click();
    panel.findChild<QPushButton*>(QStringLiteral("ScenebtnDel"))->click();
    QCOMPARE(edit.count(), 0);
    QCOMPARE(msgs.All(),
             (QStringList{QStringLiteral("Please select a scene."), QStringLiteral("Please select a scene.")}));
}

void TestWallScenes::nameDialog()
{
    Messages msgs;
    // The name box is capped at 20 characters. An empty name shows a message and leaves result()
    // at 0. A name of only spaces is accepted, so the check is for emptiness and does not trim the
    // text.
    WallSceneEdit dlg;
    auto* pEdit = dlg.findChild<CustomEdit*>(QStringLiteral("lineEdit"));
    QCOMPARE(pEdit->maxLength(), 20);
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("The scene name cannot be empty.")});
    QCOMPARE(dlg.result(), 0);
    dlg.SetName(QStringLiteral("  "));
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// Existing names lead to no add, and to a save only when the overwrite question is answered yes.
// The last row shows that names are compared case-sensitively: "overview" counts as new and makes
// one add and one save.
void TestWallScenes::saveAsExistingName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("adds");
    QTest::addColumn<int>("saves");

    QTest::newRow("existing, overwrite") << QStringLiteral("Overview") << true << 0 << 1;
    QTest::newRow("existing, keep") << QStringLiteral("Overview") << false << 0 << 0;
    QTest::newRow("other case is another name") << QStringLiteral("overview") << true << 1 << 1;
}

void TestWallScenes::saveAsExistingName()
{
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(int, adds);
    QFETCH(int, saves);

    CVideoWallInfo wall;
    m_pSite->svc()->VideoWallGetWall(1, wall);
    WallVideoWall tab(1, wall, true);
    SimControl::ResetCallCounts();
    QString strQuestion;
    // Both handlers are set up before SaveScene because the dialogs open inside that call. The
    // overwrite question is expected only when nothing is added, and only then is its text
    // checked.
    AnswerSave(name);
    if (!adds)
        AnswerQuestion(yes, &strQuestion);
    tab.SaveScene();
    QCOMPARE(SimControl::CallCount("VideoWallAddScene"), adds);
    QCOMPARE(SimControl::CallCount("VideoWallSaveScene"), saves);
    if (!adds)
        QCOMPARE(strQuestion, QStringLiteral("This scene name is already in use. Overwrite the scene?"));
}

void TestWallScenes::saveWithoutCurrentScene()
{
    CVideoWallInfo wall;
    m_pSite->svc()->VideoWallGetWall(2, wall);
    WallVideoWall tab(1, wall, true);
    // This starts as true, so if the save dialog never appeared the check below would still fail.
    bool bSaveOffered = true;
    QString strTitle;
    // The handler records whether plain Save is offered and what the title is, then rejects the
    // dialog so nothing is saved.
    WhenShown<ViewSaveDlg>([&bSaveOffered, &strTitle](ViewSaveDlg* pDlg) {
        bSaveOffered = pDlg->findChild<QRadioButton*>(QStringLiteral("btnSave"))->isEnabled();
        strTitle = pDlg->windowTitle();
        pDlg->reject();
    });
    tab.SaveScene();
    QVERIFY(!bSaveOffered);
    QCOMPARE(strTitle, QStringLiteral("Save Scene"));
}

void TestWallScenes::addRenameDelete()
{
    Messages msgs;
    CVideoWallInfo wall;
    m_pSite->svc()->VideoWallGetWall(1, wall);
    WallVideoWall tab(1, wall, true);
    // A maximum above 1 is needed so that nMax - 1 is still a count at which adding is allowed.
    const int nMax = tab.GetCapability().m_nMaxScene;
    QVERIFY(nMax > 1);

    // at the maximum no dialog opens
    tab.AddScene(nMax);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("No more scenes allowed.")});

    WhenShown<WallSceneEdit>([](WallSceneEdit* pDlg) {
        pDlg->SetName(QStringLiteral("Evening"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    // One below the limit, the name dialog opens and the handler names the scene Evening. The new
    // scene comes last in the service's list, and its id is kept for the rename and the delete.
    tab.AddScene(nMax - 1);
    std::list<CVideoWallSceneInfo> lst = Scenes(1);
    QCOMPARE(lst.size(), size_t(2));
    const COMMON_ID lEvening = lst.back().m_lSceneId;
    QCOMPARE(lst.back().m_strName, std::string("Evening"));

    QString strShown;
    // EditScene fills the dialog with the scene's current name. The handler captures that name
    // before replacing it.
    WhenShown<WallSceneEdit>([&strShown](WallSceneEdit* pDlg) {
        strShown = pDlg->GetName();
        pDlg->SetName(QStringLiteral("Night"));
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    tab.EditScene(lEvening);
    QCOMPARE(strShown, QStringLiteral("Evening"));
    QCOMPARE(Scenes(1).back().m_strName, std::string("Night"));

    msgs.Clear();
    // The injected fault makes the first delete fail: the user sees "Failed." and both scenes
    // remain. The second call deletes the scene, leaving wall 1's original one.
    SimControl::FailNext("VideoWallDelScene", 1, 1);
    tab.DelScene(lEvening);
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Failed.")});
    QCOMPARE(Scenes(1).size(), size_t(2));
    tab.DelScene(lEvening);
    QCOMPARE(Scenes(1).size(), size_t(1));
}

void TestWallScenes::pageSwitchesScene()
{
    // The whole wall page, built as the user sees it: the scene panel follows the wall chosen on
    // the canvas area, starting with wall 1.
    WallForm page;
    page.InitPage();
    auto* pPanel = page.GetOperateForm()->findChild<WallScenePanel*>(QStringLiteral("oScene"));
    auto* pArea = page.GetOperateForm()->findChild<WallArea*>(QStringLiteral("oWallArea"));
    QCOMPARE(pPanel->GetWall(), 1LL);
    WallScene* pScene = pArea->GetCurWall()->GetScene();
    QCOMPARE(pScene->GetScreens().size(), 2);
    // the wall shows something else; playing the saved scene brings its two windows back, once
    // the switch has run in the background
    QVERIFY(pScene->CloseAllScreens());
    // Row 0 is the saved scene with two windows. Playing it restores them in the background, so
    // QTRY polls until both are back.
    QCOMPARE(pScene->GetScreens().size(), 0);
    QModelIndex row = pPanel->GetModel()->index(0, 0);
    pPanel->On_pushTreeItemButton(0, row);
    QTRY_COMPARE(pScene->GetScreens().size(), 2);
    // Choosing wall 2 on the canvas area moves the panel to wall 2.
    pArea->SelectWall(2);
    QCOMPARE(pPanel->GetWall(), 2LL);
}

TORVEL_TEST_MAIN(TestWallScenes)
#include "tst_wall_scenes.moc"

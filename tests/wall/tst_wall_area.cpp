// The wall tabs of the Operation tab: which wall is current and when the owner hears of it, the
// selected pane, the service's window and LED reports over several walls, one alarm window
// across all walls and the alarm linkage that plays in it.

#include "TestMain.h"
#include "alarm_dxwall_ini.h"
#include "app_lifecycle.h"
#include "wall_addwallbtn.h"
#include "wall_area.h"
#include "wall_custom_menu.h"
#include "wall_pane.h"
#include "wall_patrol_progress.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_video_wall.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "WallFixture.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// (object id, wall id) pairs of a report
using Entries = QList<QPair<qint64, qint64>>;

// The service's return code is ignored, so an unknown wall yields a default-constructed record.
CVideoWallInfo WallRecord(WALL_ID lWall)
{
    CVideoWallInfo wall;
    CServiceManager::GetInstance()->VideoWallGetWall(lWall, wall);
    return wall;
}

// Null when the wall has no tab or its scene has no screen with that window id.
WallScreen* Window(WallArea& area, WALL_ID lWall, int nWndId)
{
    WallVideoWall* pWall = area.FindWall(lWall);
    return pWall ? pWall->GetScene()->FindScreen(nWndId) : nullptr;
}

// The wall id of each refreshctrlpanel emission, in the order emitted.
QList<qint64> Refreshed(const QSignalSpy& spy)
{
    QList<qint64> lst;
    for (const QList<QVariant>& args : spy)
        lst << args.at(0).toLongLong();
    return lst;
}

// Stores the wall and window the alarm linkage plays in, writing only the WallInfo section of the
// file.
void RecordAlarmWindow(WALL_ID lWall, long long lWndId)
{
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();
    pIni->m_oWallInfo.m_lWallId = lWall;
    pIni->m_oWallInfo.m_lWndId = lWndId;
    pIni->WriteCfg(CAlarmDXWallIni::SectionWallInfo);
}

} // namespace

// Each case starts with a logged-in site, an emptied alarm store and a WallArea in mode 1, shown
// at 1000 by 600.
class TestWallArea : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void currentWallChanges();
    void selectedPane();
    void windowReportOverWalls_data();
    void windowReportOverWalls();
    void ledReportOverWalls();
    void reloadedScene();
    void oneAlarmWindowAcrossWalls();
    void alarmLinkage_data();
    void alarmLinkage();
    void grabOfTheWallHost();

private:
    // Walls 1 (free windows), 2 (classic decoder) and 3 (screens as windows) of the demo site,
    // added in the given order.
    void AddWalls(const QList<qint64>& lstWall);

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<WallArea> m_pArea;
};

void TestWallArea::init()
{
    qRegisterMetaType<WALL_ID>("WALL_ID");
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    // The alarm store is shared by the whole process, so a window recorded in an earlier case is
    // cleared before the area is built.
    CAlarmDXWallIni::GetInstance()->ClearCfg();
    m_pArea.reset(new WallArea);
    m_pArea->SetMode(1);
    m_pArea->resize(1000, 600);
    m_pArea->show();
}

void TestWallArea::cleanup()
{
    // The area is destroyed before the site it was filled from.
    m_pArea.reset();
    StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallArea::AddWalls(const QList<qint64>& lstWall)
{
    for (qint64 lWall : lstWall)
        m_pArea->AddWall(WallRecord(lWall), true);
}

// Only the first wall added becomes current and emits switch_wall; later walls are added behind
// it, and a wall id with no tab is ignored by SelectWall and RemoveWall alike.
void TestWallArea::currentWallChanges()
{
    WallArea& area = *m_pArea;
    QTabWidget* pTabs = area.GetTabWidget();
    QCOMPARE(pTabs->objectName(), QStringLiteral("WalltabWidget"));
    // Walls are switched through SelectWall, not by the operator clicking tabs, so the tab bar
    // stays hidden.
    QVERIFY(pTabs->tabBar()->isHidden());
    QVERIFY(!area.GetCurWall());
    QSignalSpy switched(&area, &WallArea::switch_wall);

    AddWalls({1});
    QCOMPARE(switched.count(), 1);
    QCOMPARE(area.GetCurWall()->GetWallId(), 1LL);
    QCOMPARE(pTabs->tabText(0), QStringLiteral("TV Wall 1"));
    QCOMPARE(area.GetCurWall()->GetScene()->GetMode(), 1);
    // the canvas loaded the wall's current scene
    QVERIFY(Window(area, 1, 1));

    AddWalls({2, 3});
    QCOMPARE(area.GetWallCount(), 3);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(area.GetCurWall()->GetWallId(), 1LL);

    area.SelectWall(3);
    QCOMPARE(switched.count(), 2);
    QCOMPARE(area.GetCurWall()->GetWallId(), 3LL);
    area.SelectWall(99);
    area.RemoveWall(99);
    QCOMPARE(area.GetWallCount(), 3);
    QCOMPARE(area.GetCurWall()->GetWallId(), 3LL);

    // the current tab goes: another becomes current and the owner hears of it
    const int nBefore = switched.count();
    area.RemoveWall(3);
    QVERIFY(switched.count() > nBefore);
    QVERIFY(area.GetCurWall());
    QVERIFY(!area.FindWall(3));

    // Each call removes the wall that is current at that moment, so both remaining walls go; the
    // three removals add three switch_wall emissions in all, the last leaving no current wall.
    area.RemoveWall(area.GetCurWall()->GetWallId());
    area.RemoveWall(area.GetCurWall()->GetWallId());
    QCOMPARE(area.GetWallCount(), 0);
    QVERIFY(!area.GetCurWall());
    QVERIFY(!area.GetSelPane());
    QCOMPARE(switched.count(), nBefore + 3);

    // a renamed wall keeps its tab
    AddWalls({1, 2});
    CVideoWallInfo renamed = WallRecord(2);
    renamed.m_strName = "Night Desk";
    // UpdateWall matches the wall by id and changes the existing tab's text in place; no tab is
    // added.
    area.UpdateWall(renamed);
    QCOMPARE(pTabs->tabText(1), QStringLiteral("Night Desk"));
    QCOMPARE(area.FindWall(2)->GetWall().m_strName, std::string("Night Desk"));
    area.ClearWalls();
    QCOMPARE(area.GetWallCount(), 0);
    QVERIFY(!area.GetCurWall());
}

// The selected pane belongs to the current wall: switching to another wall hides it from
// GetSelPane, and switching back brings it back.
void TestWallArea::selectedPane()
{
    WallArea& area = *m_pArea;
    AddWalls({1, 2});
    QSignalSpy selected(&area, &WallArea::select_changed);
    QVERIFY(!area.GetSelPane());

    // a window selected as a whole, no pane of its split chosen
    WallScreen* pScreen = Window(area, 1, 1);
    QVERIFY(pScreen);
    // A null pane selects the window as a whole, so the scene has a selected screen but GetSelPane
    // stays null.
    pScreen->onPaneSelected(nullptr, false);
    QCOMPARE(area.GetCurWall()->GetScene()->GetSelScreen(), pScreen);
    QVERIFY(!area.GetSelPane());
    QVERIFY(!selected.isEmpty());

    // Index 2 needs window 1 of the demo scene to be split into at least three panes.
    WallPane* pPane = pScreen->GetPanes().at(2);
    pScreen->onPaneSelected(pPane, false);
    QCOMPARE(area.GetSelPane(), pPane);

    // only the current wall's selection counts
    area.SelectWall(2);
    QVERIFY(!area.GetSelPane());
    area.SelectWall(1);
    QCOMPARE(area.GetSelPane(), pPane);
}

// A wall id of 0 in an entry matches the window on any wall, so (8, 0) removes window 8 of wall 3;
// an entry whose wall id disagrees with the window's wall changes nothing.
void TestWallArea::windowReportOverWalls_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QList<qint64>>("refreshed");
    QTest::addColumn<Entries>("gone");

    // (window, wall) pairs; windows 1-2 are wall 1's, 3-6 wall 2's, 7-9 wall 3's
    QTest::newRow("windows of two walls") << Entries{{1, 1}, {3, 2}} << QList<qint64>{1, 2} << Entries{{1, 1}, {3, 2}};
    // Walls are refreshed in the order they were added, not the order of the entries: entries for
    // walls 3 then 1 refresh 1 then 3.
    QTest::newRow("later wall listed first")
        << Entries{{7, 3}, {2, 1}} << QList<qint64>{1, 3} << Entries{{2, 1}, {7, 3}};
    QTest::newRow("for any wall") << Entries{{8, 0}} << QList<qint64>{3} << Entries{{8, 3}};
    QTest::newRow("window named with another wall") << Entries{{1, 2}} << QList<qint64>{} << Entries{};
    QTest::newRow("no such window") << Entries{{42, 1}} << QList<qint64>{} << Entries{};
}

void TestWallArea::windowReportOverWalls()
{
    QFETCH(Entries, entries);
    QFETCH(QList<qint64>, refreshed);
    QFETCH(Entries, gone);

    AddWalls({1, 2, 3});
    QSignalSpy spy(m_pArea.get(), &WallArea::refreshctrlpanel);
    std::list<CEventEntry> lst;
    for (const auto& entry : entries)
        lst.emplace_back(entry.first, entry.second);
    // Each listed window found on its wall is removed, and each wall touched emits
    // refreshctrlpanel once.
    m_pArea->UpdateScreens(lst, 1);

    QCOMPARE(Refreshed(spy), refreshed);
    for (const auto& wnd : gone)
        QVERIFY2(!Window(*m_pArea, wnd.second, static_cast<int>(wnd.first)), qPrintable(QString::number(wnd.first)));
    // everything not listed as gone is still there
    const Entries all{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {7, 3}, {8, 3}, {9, 3}};
    for (const auto& wnd : all)
        if (!gone.contains(wnd))
            QVERIFY(Window(*m_pArea, wnd.second, static_cast<int>(wnd.first)));
}

// Wall 2 ends up holding no LED, while wall 1 and the second wall each hold the one added to them;
// as with windows, the refresh order follows the walls, not the report.
void TestWallArea::ledReportOverWalls()
{
    // a second free-window wall on the same decoder, so that two walls can hold LEDs
    CVideoWallInfo second = WallRecord(1);
    // An id of -1 lets the service assign a new one, written back into second.m_lWallId and used
    // from here on.
    second.m_lWallId = -1;
    second.m_strName = "Night Desk";
    second.m_mapBind.clear();
    QCOMPARE(m_pSite->svc()->VideoWallAddWall(second), 0);
    AddWalls({1, 2, second.m_lWallId});

    CVideoWallLEDBean led;
    led.m_nLeft = 100;
    led.m_nTop = 100;
    led.m_nRight = 5000;
    led.m_nBottom = 2000;
    led.m_strText = "Shift A";
    CVideoWallLEDBean other = led;
    // VideoWallAddLED fills in each LED's id, which the report below names.
    QCOMPARE(m_pSite->svc()->VideoWallAddLED(1, led), 0);
    QCOMPARE(m_pSite->svc()->VideoWallAddLED(second.m_lWallId, other), 0);

    QSignalSpy spy(m_pArea.get(), &WallArea::refreshctrlpanel);
    m_pArea->UpdateLeds({CEventEntry(other.m_lLedId, second.m_lWallId), CEventEntry(led.m_lLedId, 1)}, 0);
    QCOMPARE(Refreshed(spy), (QList<qint64>{1, second.m_lWallId}));
    QCOMPARE(m_pArea->FindWall(1)->GetScene()->GetLeds().size(), 1);
    QCOMPARE(m_pArea->FindWall(2)->GetScene()->GetLeds().size(), 0);
    QCOMPARE(m_pArea->FindWall(second.m_lWallId)->GetScene()->GetLeds().size(), 1);
}

void TestWallArea::reloadedScene()
{
    AddWalls({1, 2});
    std::list<CBatchTaskResult> lstWnd{CBatchTaskResult(2, 0)};
    // The window is removed from the service only; the canvas keeps showing it until its scene is
    // reloaded.
    QCOMPARE(m_pSite->svc()->VideoWallDelSceneWnd(1, lstWnd), 0);
    QVERIFY(Window(*m_pArea, 1, 2));

    QSignalSpy spy(m_pArea.get(), &WallArea::refreshctrlpanel);
    // An unknown wall id reloads nothing and emits no refresh.
    m_pArea->ReloadWallScene(42);
    QVERIFY(spy.isEmpty());
    // Only wall 1 is reloaded and refreshed: its deleted window 2 goes, window 1 stays, and wall
    // 2's window 3 is untouched.
    m_pArea->ReloadWallScene(1);
    QCOMPARE(Refreshed(spy), QList<qint64>{1});
    QVERIFY(!Window(*m_pArea, 1, 2));
    QVERIFY(Window(*m_pArea, 1, 1));
    QVERIFY(Window(*m_pArea, 2, 3));
}

// EmitAlarmScreenChanged marks the current wall's selected window as the alarm window, clears the
// mark on every other wall, and records the marked window in the alarm store.
void TestWallArea::oneAlarmWindowAcrossWalls()
{
    WallArea& area = *m_pArea;
    AddWalls({1, 3});
    CAlarmDXWallIni* pIni = CAlarmDXWallIni::GetInstance();

    WallScreen* pFirst = Window(area, 1, 1);
    pFirst->onPaneSelected(nullptr, false);
    pFirst->EmitAlarmScreenChanged();
    QVERIFY(pFirst->IsAlarmWnd());

    // another wall's window takes the mark: the first loses it
    area.SelectWall(3);
    WallScreen* pSecond = Window(area, 3, 7);
    pSecond->onPaneSelected(nullptr, false);
    pSecond->EmitAlarmScreenChanged();
    QVERIFY(pSecond->IsAlarmWnd());
    QVERIFY(!pFirst->IsAlarmWnd());
    // Read back from the file, this shows the new mark was written out and not only held in
    // memory.
    pIni->ReadCfg(CAlarmDXWallIni::SectionWallInfo);
    QCOMPARE(pIni->m_oWallInfo.m_lWallId, 3LL);
    QCOMPARE(pIni->m_oWallInfo.m_lWndId, 7LL);

    // no window selected on the current wall: every mark goes and none is set
    area.GetCurWall()->GetScene()->ClearSelection();
    // With nothing selected on the current wall, emitting clears every mark and records no new
    // window.
    pSecond->EmitAlarmScreenChanged();
    QVERIFY(!pSecond->IsAlarmWnd());
    QVERIFY(!pFirst->IsAlarmWnd());
}

// The linkage plays only when the recorded wall has a tab here and that tab's scene holds the
// recorded window; -1 for both means no window is recorded.
void TestWallArea::alarmLinkage_data()
{
    QTest::addColumn<QList<qint64>>("walls");
    QTest::addColumn<qint64>("lRecordedWall");
    QTest::addColumn<qint64>("lRecordedWnd");
    QTest::addColumn<bool>("bPlays");

    QTest::newRow("recorded window") << QList<qint64>{2, 1} << qint64(1) << qint64(2) << true;
    QTest::newRow("wall without a tab") << QList<qint64>{2, 3} << qint64(1) << qint64(2) << false;
    // Window 3 is wall 2's, so it is not found on the recorded wall 1.
    QTest::newRow("window not on the wall") << QList<qint64>{1, 2} << qint64(1) << qint64(3) << false;
    QTest::newRow("no alarm window recorded") << QList<qint64>{1} << qint64(-1) << qint64(-1) << false;
}

void TestWallArea::alarmLinkage()
{
    QFETCH(QList<qint64>, walls);
    QFETCH(qint64, lRecordedWall);
    QFETCH(qint64, lRecordedWnd);
    QFETCH(bool, bPlays);

    AddWalls(walls);
    RecordAlarmWindow(lRecordedWall, lRecordedWnd);
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Lobby Entrance"));
    QVERIFY(lCam > 0);
    // Counts are reset so that only the calls made by StartAlarmLive are seen.
    SimControl::ResetCallCounts();
    m_pArea->StartAlarmLive(lCam);

    // One VideoWallStartLive call when the linkage plays, none otherwise.
    QCOMPARE(SimControl::CallCount("VideoWallStartLive"), bPlays ? 1 : 0);
    if (!bPlays)
        return;
    WallScreen* pScreen = Window(*m_pArea, lRecordedWall, static_cast<int>(lRecordedWnd));
    // The alarm window ends up with a single pane playing the camera.
    QVERIFY(pScreen->IsAlarmLive());
    QCOMPARE(pScreen->GetPanes().size(), 1);
    QCOMPARE(pScreen->GetPanes().at(0)->GetSubWndInfo().m_lChnId, lCam);
    QCOMPARE(pScreen->GetPanes().at(0)->GetSubWndInfo().m_nPlayKind, 10);
}

// The wall bar over the wall tabs as the Operation tab puts them together, with a live pane
// selected, and the sequence cover over them; saved for the eye.
void TestWallArea::grabOfTheWallHost()
{
    QWidget host;
    host.setStyleSheet(
        AppLifecycle::ReadStyleSheet(CCommonUtil::GetModulePath() + QStringLiteral("res/style_torvel.qss")));
    host.resize(1280, 720);
    auto* pLayout = new QVBoxLayout(&host);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    auto* pBar = new WallCustomMenu(&host);
    pLayout->addWidget(pBar);
    // The fixture's area is destroyed so the one inside the host is the only WallArea alive.
    m_pArea.reset();
    auto* pArea = new WallArea(&host);
    pArea->SetMode(1);
    pLayout->addWidget(pArea);
    // The cover is a child of the area, and below it is expected to fill the area's whole
    // rectangle.
    auto* pCover = new WallPatrolProgress(pArea);

    // Applied by hand to the first button so that the grab shows wall 1 as current.
    const QString strCurrent = QStringLiteral("QPushButton{background-color: #0089fa; color:#ffffff;} "
                                              "QFrame{background-color: #0089fa;}");
    QList<WallAddWallBtn*> lstBtn;
    for (qint64 lWall : {1, 2, 3}) {
        pArea->AddWall(WallRecord(lWall), true);
        lstBtn << new WallAddWallBtn(WallRecord(lWall), true);
        pBar->AddWallBtn(lstBtn.last());
    }
    pBar->SetCurWall(1);
    lstBtn.first()->setStyleSheet(strCurrent);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    WallScreen* pScreen = Window(*pArea, 1, 1);
    WallPane* pPane = pScreen->GetPanes().at(0);
    // The pane is started only if it is not already live, and its play kind is then awaited, since
    // it may change after PlayChannel returns.
    if (pPane->GetSubWndInfo().m_nPlayKind != 2) {
        QCOMPARE(pPane->PlayChannel(VideoChannelNamed(QStringLiteral("Lobby Entrance")), 255, 0), 0);
        QTRY_COMPARE(pPane->GetSubWndInfo().m_nPlayKind, 2);
    }
    pScreen->onPaneSelected(pPane, false);
    QCOMPARE(pArea->GetSelPane(), pPane);
    // Pending layout and paint events are handled before the grab so the image shows the
    // selection.
    QCoreApplication::processEvents();
    QVERIFY(host.grab().save(GrabPath(QStringLiteral("wall_host.png"))));

    // The cover is unpaused and shown over the area for the second grab.
    pCover->SetPaused(false);
    pCover->show();
    QCoreApplication::processEvents();
    QCOMPARE(pCover->geometry(), pArea->rect());
    QVERIFY(host.grab().save(GrabPath(QStringLiteral("wall_host_sequence.png"))));
}

TORVEL_TEST_MAIN(TestWallArea)
#include "tst_wall_area.moc"

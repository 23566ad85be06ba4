// The wall menu bar and its wall buttons: which buttons stay in the row as the bar's width
// changes, the overflow menu that lists the others, and what a wall button asks of its owner.

#include "TestMain.h"
#include "wall_addwallbtn.h"
#include "wall_custom_menu.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Builds a DX wall record with the given id. An empty name becomes "Wall <id>", so Wall(3) is
// named "Wall 3". The overflow-menu checks below compare entries against these generated names.
CVideoWallInfo Wall(WALL_ID lId, const QString& strName = QString())
{
    CVideoWallInfo wall;
    wall.m_lWallId = lId;
    wall.m_nWallType = VIDEOWALL_TYPE_DX;
    wall.m_strName = (strName.isEmpty() ? QStringLiteral("Wall %1").arg(lId) : strName).toStdString();
    return wall;
}

// A wall button of a fixed width, so that the bar's arithmetic does not depend on fonts.
WallAddWallBtn* SizedBtn(WALL_ID lId, int nWidth)
{
    // The second argument is true, which gives the button its drop-down menu of Edit and Delete.
    // dropDownEntries shows that false leaves the drop-down button hidden and creates no
    // WallChangeMenu.
    auto* pBtn = new WallAddWallBtn(Wall(lId), true);
    // With every button at a known width, the fitting sums are plain. For example, three buttons
    // of 120 need 360.
    pBtn->setFixedWidth(nWidth);
    return pBtn;
}

// Keeps the bar's list order. The shown list is compared in order, with the most recently shown
// button first.
QList<qint64> Ids(const QList<WallAddWallBtn*>& lstBtn)
{
    QList<qint64> lst;
    for (WallAddWallBtn* pBtn : lstBtn)
        lst << pBtn->GetWallId();
    return lst;
}

// Takes every action, hidden ones included, so the result matches the hidden buttons one for one.
QStringList EntryTexts(QMenu* pMenu)
{
    QStringList lst;
    for (QAction* pAction : pMenu->actions())
        lst << pAction->text();
    return lst;
}

// Only visible actions count here, because SetEditVisible(false) hides the Edit action rather than
// removing it.
QStringList VisibleTexts(QMenu* pMenu)
{
    QStringList lst;
    for (QAction* pAction : pMenu->actions())
        if (pAction->isVisible())
            lst << pAction->text();
    return lst;
}

// A bar inside a shown host, so that resizing it reaches its resize handling at once.
class BarHost
{
public:
    // The host is 1200 wide, so the bar is never clipped by it. A width of -1 leaves the bar at
    // the size it has before any resize, which the "width before the first resize" row relies on.
    explicit BarHost(int nWidth = -1)
    {
        m_host.resize(1200, 60);
        m_pBar = new WallCustomMenu(&m_host);
        if (nWidth > 0)
            m_pBar->resize(nWidth, 40);
        m_host.show();
    }
    // Lets a test call the bar's methods through the host. bar() returns the plain pointer that
    // QSignalSpy needs.
    WallCustomMenu* operator->() { return m_pBar; }
    WallCustomMenu* bar() { return m_pBar; }
    bool overflowShown() const
    {
        // Uses isHidden, which reads the overflow button's own hidden flag, so the answer does not
        // depend on whether the host window is exposed yet.
        return !m_pBar->findChild<QPushButton*>(QStringLiteral("btnWallHideMenuGround"))->isHidden();
    }

private:
    // The host is the bar's Qt parent, so the bar is destroyed with it when the BarHost goes out
    // of scope.
    QWidget m_host;
    WallCustomMenu* m_pBar;
};

} // namespace

// Only addButtonFollowsPermission logs in. The other cases exercise the button and the bar on
// their own.
class TestWallMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // wall button
    void captionElidedWithFullTooltip();
    void requestsOfTheButton();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void dropDownEntries();

    // menu bar
    void fitting_data();
    void fitting();
    void widenBringsBack();
    void overflowListsTwentyAtMost();
    void overflowChoiceSwaps();
    void removingButtons();
    void renamedHiddenWall();
    void deletedButtonsAreForgotten();
    void addButtonAsksForDx();
    void addButtonFollowsPermission();
};

void TestWallMenuBar::init()
{
    // Registration lets QSignalSpy record the WALL_ID and CVideoWallInfo signal arguments, and
    // lets value<>() unpack them.
    qRegisterMetaType<WALL_ID>("WALL_ID");
    qRegisterMetaType<CVideoWallInfo>("CVideoWallInfo");
}

void TestWallMenuBar::cleanup()
{
    // Ends any watcher a case set up, such as the question answering in deleteAsksFirst, so it
    // cannot act on a dialog in a later case.
    StopWatching();
}

void TestWallMenuBar::captionElidedWithFullTooltip()
{
    // A usual name shows whole, although the caption is not laid out when it is set.
    WallAddWallBtn usual(Wall(2, QStringLiteral("Control Room")), false);
    // The caption is the push button btnWallOperategrond2. This same name is used to find it in
    // every case below.
    QCOMPARE(usual.findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"))->text(),
             QStringLiteral("Control Room"));

    const QString strLong = QStringLiteral("Control room north, upper row of monitors, second floor");
    WallAddWallBtn btn(Wall(4, strLong), false);
    auto* pCaption = btn.findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"));
    QVERIFY(pCaption);
    // U+2026 is the horizontal ellipsis, so this checks that the long name was elided rather than
    // merely cut.
    QVERIFY(pCaption->text().endsWith(QChar(0x2026)));
    QVERIFY(pCaption->text().size() < strLong.size());
    QCOMPARE(pCaption->toolTip(), strLong);

    // A new record: the caption follows it whole, although the elided caption before it left
    // the button no wider than that.
    btn.show();
    // Waits until the button is laid out. The rename then lands on a button whose width was
    // already fixed by the elided caption.
    QVERIFY(QTest::qWaitForWindowExposed(&btn));
    const QString strRenamed = QStringLiteral("Control Room North");
    // OnEditWallInfo updates both the caption and the stored record, as the GetWallInfo check
    // below shows.
    btn.OnEditWallInfo(Wall(4, strRenamed));
    QCOMPARE(pCaption->text(), strRenamed);
    QCOMPARE(pCaption->toolTip(), strRenamed);
    QCOMPARE(btn.GetWallInfo().m_strName, strRenamed.toStdString());
}

void TestWallMenuBar::requestsOfTheButton()
{
    WallAddWallBtn btn(Wall(9, QStringLiteral("Hall")), true);
    QSignalSpy sel(&btn, &WallAddWallBtn::sig_SelWall);
    QSignalSpy edit(&btn, &WallAddWallBtn::sig_EditWall);

    // the current wall's button asks again: the owner decides what that means
    auto* pCaption = btn.findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"));
    // The test expects each click to emit sig_SelWall, even a repeated one.
    pCaption->click();
    pCaption->click();
    QCOMPARE(sel.count(), 2);
    // The second emission's only argument carries the whole wall record, not just its id.
    const auto wall = sel.at(1).at(0).value<CVideoWallInfo>();
    QCOMPARE(wall.m_lWallId, 9LL);
    QCOMPARE(wall.m_strName, std::string("Hall"));
    QCOMPARE(edit.count(), 0);

    auto* pMenu = btn.findChild<QMenu*>(QStringLiteral("WallChangeMenu"));
    QVERIFY(pMenu);
    // The drop-down's first action is Edit. It emits sig_EditWall with the wall id alone and does
    // not emit sig_SelWall.
    pMenu->actions().at(0)->trigger();
    QCOMPARE(edit.count(), 1);
    QCOMPARE(edit.at(0).at(0).value<WALL_ID>(), 9LL);
    // QCOMPARE dereferences the result of findChild, so this mainly proves that the frame exists
    // under that name.
    QCOMPARE(btn.findChild<QFrame*>(QStringLiteral("FrameWallAddWallBtn"))->objectName(),
             QStringLiteral("FrameWallAddWallBtn"));
    // The colour is looked for in the button's own style sheet, not in the application's style
    // sheet.
    QVERIFY(btn.styleSheet().contains(QStringLiteral("#263040")));
}

void TestWallMenuBar::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("bYes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

void TestWallMenuBar::deleteAsksFirst()
{
    QFETCH(bool, bYes);
    WallAddWallBtn btn(Wall(5), true);
    QSignalSpy del(&btn, &WallAddWallBtn::sig_DelWall);
    QString strQuestion;
    // Answers the confirmation dialog with bYes and stores its text in strQuestion for the
    // comparison below.
    AnswerQuestion(bYes, &strQuestion);
    // The second action is Delete. sig_DelWall follows only a yes.
    btn.findChild<QMenu*>(QStringLiteral("WallChangeMenu"))->actions().at(1)->trigger();
    QCOMPARE(strQuestion, QStringLiteral("Deleting the video wall may affect existing services. Continue?"));
    QCOMPARE(del.count(), bYes ? 1 : 0);
    if (bYes)
        QCOMPARE(del.at(0).at(0).value<WALL_ID>(), 5LL);
}

void TestWallMenuBar::dropDownEntries()
{
    WallAddWallBtn editable(Wall(1), true);
    auto* pMenu = editable.findChild<QMenu*>(QStringLiteral("WallChangeMenu"));
    QCOMPARE(VisibleTexts(pMenu), (QStringList{QStringLiteral("Edit"), QStringLiteral("Delete")}));
    // Hiding Edit leaves Delete in place, and showing it again restores the original order.
    editable.SetEditVisible(false);
    QCOMPARE(VisibleTexts(pMenu), QStringList{QStringLiteral("Delete")});
    editable.SetEditVisible(true);
    QCOMPARE(VisibleTexts(pMenu), (QStringList{QStringLiteral("Edit"), QStringLiteral("Delete")}));

    // A non-editable button has its drop-down button hidden, with no menu attached.
    WallAddWallBtn plain(Wall(2), false);
    auto* pDrop = plain.findChild<QPushButton*>(QStringLiteral("btnWallOperategrond1"));
    QVERIFY(pDrop->isHidden());
    QVERIFY(!pDrop->menu());
    QVERIFY(!plain.findChild<QMenu*>(QStringLiteral("WallChangeMenu")));
}

void TestWallMenuBar::fitting_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("nBarWidth");
    QTest::addColumn<qint64>("lCurWall");
    QTest::addColumn<QList<qint64>>("shown");
    QTest::addColumn<QList<qint64>>("hidden");

    // buttons are added as walls 1, 2, 3...: the shown list holds the most recently shown first
    QTest::newRow("all fit") << QList<int>{100, 100} << 400 << qint64(-1) << QList<qint64>{2, 1} << QList<qint64>{};
    // The room is the bar's width minus 100. At 400 that leaves 300, and two buttons of 150 need
    // exactly 300, which is not over the room, so both stay.
    QTest::newRow("exactly the limit") << QList<int>{150, 150} << 400 << qint64(-1) << QList<qint64>{2, 1}
                                       << QList<qint64>{};
    // Three buttons of 120 need 360, which is over 300. With no current wall, wall 1 goes, since
    // it was added first and so has been shown longest.
    QTest::newRow("shown longest goes") << QList<int>{120, 120, 120} << 400 << qint64(-1) << QList<qint64>{3, 2}
                                        << QList<qint64>{1};
    // Wall 1 is current, so it is kept, and wall 2 is hidden in its place.
    QTest::newRow("current wall spared") << QList<int>{120, 120, 120} << 400 << qint64(1) << QList<qint64>{3, 1}
                                         << QList<qint64>{2};
    // A single 320 button exceeds the 300 room. It is hidden even though it belongs to the current
    // wall.
    QTest::newRow("single too wide, even current")
        << QList<int>{320} << 400 << qint64(1) << QList<qint64>{} << QList<qint64>{1};
    // At the bar's size before any resize, five buttons of 120 (600) fit but six (720) do not.
    QTest::newRow("width before the first resize") << QList<int>{120, 120, 120, 120, 120, 120} << -1 << qint64(-1)
                                                   << QList<qint64>{6, 5, 4, 3, 2} << QList<qint64>{1};
}

void TestWallMenuBar::fitting()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, nBarWidth);
    QFETCH(qint64, lCurWall);
    QFETCH(QList<qint64>, shown);
    QFETCH(QList<qint64>, hidden);

    BarHost bar(nBarWidth);
    // The current wall is set before the buttons arrive, so the sparing rule applies while they
    // are being added.
    bar->SetCurWall(lCurWall);
    for (int i = 0; i < widths.size(); ++i)
        bar->AddWallBtn(SizedBtn(i + 1, widths.at(i)));

    QCOMPARE(Ids(bar->GetShownBtns()), shown);
    QCOMPARE(Ids(bar->GetHiddenBtns()), hidden);
    for (WallAddWallBtn* pBtn : bar->GetShownBtns())
        QVERIFY(!pBtn->isHidden());
    QStringList lstEntries;
    for (WallAddWallBtn* pBtn : bar->GetHiddenBtns()) {
        QVERIFY(pBtn->isHidden());
        lstEntries << QString::fromStdString(pBtn->GetWallInfo().m_strName);
    }
    // The overflow menu lists the hidden buttons' names in the same order as GetHiddenBtns.
    QCOMPARE(EntryTexts(bar->GetHideMenu()), lstEntries);
    QCOMPARE(bar.overflowShown(), !hidden.isEmpty());
}

void TestWallMenuBar::widenBringsBack()
{
    BarHost bar(400);
    for (int i = 1; i <= 3; ++i)
        bar->AddWallBtn(SizedBtn(i, 120));
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{1});

    // 359 leaves one pixel too few; 360 is not above the limit
    bar->resize(459, 40);
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{1});
    QVERIFY(bar.overflowShown());
    bar->resize(460, 40);
    // Wall 1, brought back last, heads the shown list.
    QCOMPARE(Ids(bar->GetShownBtns()), (QList<qint64>{1, 3, 2}));
    QVERIFY(bar->GetHiddenBtns().isEmpty());
    QVERIFY(!bar.overflowShown());
    QVERIFY(bar->GetHideMenu()->actions().isEmpty());

    // narrowing again drops the one shown longest, which is now wall 2
    bar->resize(400, 40);
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{2});
}

void TestWallMenuBar::overflowListsTwentyAtMost()
{
    BarHost bar(400);
    for (int i = 1; i <= 25; ++i)
        bar->AddWallBtn(SizedBtn(i, 120));
    // At 400, two buttons of 120 (240) fit the 300 room, and the other 23 are hidden.
    QCOMPARE(bar->GetShownBtns().size(), 2);
    QCOMPARE(bar->GetHiddenBtns().size(), 23);
    const QStringList lstEntries = EntryTexts(bar->GetHideMenu());
    // The menu is capped at 20 entries, running from Wall 23 down to Wall 4. Walls 3, 2 and 1 are
    // hidden but have no entry.
    QCOMPARE(lstEntries.size(), 20);
    QCOMPARE(lstEntries.first(), QStringLiteral("Wall 23"));
    QCOMPARE(lstEntries.last(), QStringLiteral("Wall 4"));

    // a button that has no entry comes back into the list as others leave it
    bar->resize(1100, 40);
    // At 1100 the room is 1000, so eight buttons (960) fit. That leaves 17 hidden, which is within
    // the cap, so Wall 1 has an entry again.
    QCOMPARE(bar->GetHiddenBtns().size(), 17);
    QCOMPARE(EntryTexts(bar->GetHideMenu()).last(), QStringLiteral("Wall 1"));
}

void TestWallMenuBar::overflowChoiceSwaps()
{
    BarHost bar(400);
    QList<WallAddWallBtn*> lstBtn;
    for (int i = 1; i <= 3; ++i) {
        lstBtn << SizedBtn(i, 120);
        bar->AddWallBtn(lstBtn.last());
    }
    QSignalSpy switched(bar.bar(), &WallCustomMenu::sig_swichwall);
    // value(0) returns null when the menu is empty, which the QVERIFY catches before the pointer
    // is used.
    QAction* pEntry = bar->GetHideMenu()->actions().value(0);
    QVERIFY(pEntry);
    QCOMPARE(pEntry->text(), QStringLiteral("Wall 1"));
    // Choosing the entry emits sig_swichwall with the chosen wall's record and brings its button
    // into the row. Wall 3 leaves the row in exchange.
    pEntry->trigger();

    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).value<CVideoWallInfo>().m_lWallId, 1LL);
    QCOMPARE(Ids(bar->GetShownBtns()), (QList<qint64>{1, 2}));
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{3});
    QCOMPARE(EntryTexts(bar->GetHideMenu()), QStringList{QStringLiteral("Wall 3")});
    QVERIFY(!lstBtn.at(0)->isHidden());
    QVERIFY(lstBtn.at(2)->isHidden());
    // the chosen button shows at its own place in the row
    auto* pRow = bar->findChild<QLayout*>(QStringLiteral("Wallbtnlayout"));
    // Layout indices follow the order in which buttons were added, not shown or hidden state, so
    // the hidden wall 3 still sits at index 2.
    QCOMPARE(pRow->indexOf(lstBtn.at(0)), 0);
    QCOMPARE(pRow->indexOf(lstBtn.at(2)), 2);

    // the entry chosen before stands for no hidden button any more
    bar->OnTriggeredAction(pEntry);
    bar->OnTriggeredAction(nullptr);
    QCOMPARE(switched.count(), 1);
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{3});
}

void TestWallMenuBar::removingButtons()
{
    BarHost bar(400);
    QList<WallAddWallBtn*> lstBtn;
    for (int i = 1; i <= 3; ++i) {
        lstBtn << SizedBtn(i, 120);
        bar->AddWallBtn(lstBtn.last());
    }
    // At 400 wall 1 is already hidden, and walls 3 and 2 are shown, with wall 2 marked current.
    bar->SetCurWall(2);
    QSignalSpy switched(bar.bar(), &WallCustomMenu::sig_swichwall);

    // a hidden button: its entry goes, nothing is asked
    bar->RemoveWallBtn(lstBtn.at(0));
    QCOMPARE(switched.count(), 0);
    QVERIFY(bar->GetHideMenu()->actions().isEmpty());
    QVERIFY(!bar.overflowShown());

    // the current wall's button: switch to the first shown
    bar->RemoveWallBtn(lstBtn.at(1));
    QCOMPARE(switched.count(), 1);
    // The first shown button is wall 3, so its record is sent.
    QCOMPARE(switched.at(0).at(0).value<CVideoWallInfo>().m_lWallId, 3LL);
    // The bar only asks for the switch. The current wall stays 2 until the owner calls SetCurWall.
    QCOMPARE(bar->GetCurWall(), 2LL);
    // the last one, not current: nothing to switch to and nothing asked
    bar->RemoveWallBtn(lstBtn.at(2));
    QCOMPARE(switched.count(), 1);
    QVERIFY(bar->GetShownBtns().isEmpty());
    // The layout is empty, so RemoveWallBtn takes each button out of the row as well as out of the
    // lists.
    QCOMPARE(bar->findChild<QLayout*>(QStringLiteral("Wallbtnlayout"))->count(), 0);
    // The removed buttons are left to the caller, so the test deletes them itself.
    qDeleteAll(lstBtn);
}

void TestWallMenuBar::renamedHiddenWall()
{
    BarHost bar(400);
    for (int i = 1; i <= 3; ++i)
        bar->AddWallBtn(SizedBtn(i, 120));
    WallAddWallBtn* pHidden = bar->GetHiddenBtns().first();
    pHidden->OnEditWallInfo(Wall(pHidden->GetWallId(), QStringLiteral("Renamed")));
    // UpdateWallBtns rebuilds the menu entries from the buttons' current records, which picks up
    // the new name.
    bar->UpdateWallBtns();
    QCOMPARE(EntryTexts(bar->GetHideMenu()), QStringList{QStringLiteral("Renamed")});
}

void TestWallMenuBar::deletedButtonsAreForgotten()
{
    BarHost bar(400);
    for (int i = 1; i <= 4; ++i)
        bar->AddWallBtn(SizedBtn(i, 120));
    // Four buttons of 120 at 400: walls 4 and 3 are shown, and walls 2 and 1 are hidden.
    QCOMPARE(Ids(bar->GetHiddenBtns()), (QList<qint64>{2, 1}));

    // an owner that deletes buttons without taking them out of the bar first
    delete bar->GetHiddenBtns().first();
    delete bar->GetShownBtns().first();
    QCOMPARE(Ids(bar->GetShownBtns()), QList<qint64>{3});
    // Wall 3 alone (120) would leave room for wall 1, but wall 1 stays hidden until the next
    // resize refits the row.
    QCOMPARE(Ids(bar->GetHiddenBtns()), QList<qint64>{1});
    QCOMPARE(EntryTexts(bar->GetHideMenu()), QStringList{QStringLiteral("Wall 1")});
    // At 500 the room is 400, which holds both 120 buttons, so wall 1 returns at the head of the
    // list.
    bar->resize(500, 40);
    QCOMPARE(Ids(bar->GetShownBtns()), (QList<qint64>{1, 3}));
    QVERIFY(!bar.overflowShown());
}

void TestWallMenuBar::addButtonAsksForDx()
{
    BarHost bar(600);
    QSignalSpy dc(bar.bar(), &WallCustomMenu::add_wall_dc);
    QSignalSpy dx(bar.bar(), &WallCustomMenu::add_wall_dx);
    QSignalSpy card(bar.bar(), &WallCustomMenu::add_wall_card);
    auto* pAdd = bar->findChild<QPushButton*>(QStringLiteral("btnAddWallgroud"));
    QVERIFY(pAdd && !pAdd->isHidden());
    // Clicking the add button emits add_wall_dx only. Neither add_wall_dc nor add_wall_card is
    // emitted.
    pAdd->click();
    QCOMPARE(dx.count(), 1);
    QCOMPARE(dc.count() + card.count(), 0);
    bar->HideAddBtn();
    QVERIFY(pAdd->isHidden());
}

void TestWallMenuBar::addButtonFollowsPermission()
{
    // Permissions are read for the logged-in user, so this case needs a site.
    LoggedInSite site;
    QVERIFY(site.isLoggedIn());
    BarHost bar(600);
    auto* pAdd = bar->findChild<QPushButton*>(QStringLiteral("btnAddWallgroud"));
    // Sets permission 7 for admin, which the add button follows once UpdatePermission re-reads it.
    SimControl::SetUserPermission("admin", 7, false);
    bar->UpdatePermission();
    QVERIFY(pAdd->isHidden());
    SimControl::SetUserPermission("admin", 7, true);
    bar->UpdatePermission();
    QVERIFY(!pAdd->isHidden());
}

TORVEL_TEST_MAIN(TestWallMenuBar)
#include "tst_wall_menubar.moc"

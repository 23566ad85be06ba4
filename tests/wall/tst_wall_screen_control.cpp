// The Screen Control tab: only DX walls get a button, a grid and a power page; the button shows
// its own wall's pages whatever order the walls arrive in; walls added, renamed and deleted
// through the service's changes; an unreadable list or wall; the bar's overflow choice.

#include "TestMain.h"
#include "wall_addwallbtn.h"
#include "wall_configform.h"
#include "wall_contral.h"
#include "wall_custom_menu.h"
#include "wall_wnd.h"

#include "ServiceManager.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

const QString kStyleCurrent =
    QStringLiteral("QPushButton{background-color: #0089fa; color:#ffffff;} QFrame{background-color: #0089fa;}");
const QString kStyleOther =
    QStringLiteral("QPushButton{background-color: #263040; color:#93a0b1;} QFrame{background-color: #263040;}");

// The tab's parts as the operator sees them.
struct Tab
{
    explicit Tab(WallConfigForm* pForm)
        : pForm(pForm), pBar(pForm->findChild<WallCustomMenu*>(QStringLiteral("oMenuPanel"))),
          pGrids(pForm->findChild<QTabWidget*>(QStringLiteral("WalltabWidget"))),
          pPowers(pForm->findChild<QTabWidget*>(QStringLiteral("oCfgTabWidget")))
    {
    }
    // The buttons by wall id; only those the tab still has.
    QMap<WALL_ID, WallAddWallBtn*> Buttons() const
    {
        QMap<WALL_ID, WallAddWallBtn*> map;
        for (WallAddWallBtn* pBtn : pBar->GetShownBtns() + pBar->GetHiddenBtns())
            map.insert(pBtn->GetWallId(), pBtn);
        return map;
    }
    WALL_ID ShownGrid() const
    {
        auto* pGrid = qobject_cast<WallWnd*>(pGrids->currentWidget());
        return pGrid ? pGrid->GetWall().m_lWallId : -1;
    }
    WALL_ID ShownPower() const
    {
        auto* pPower = qobject_cast<WallContral*>(pPowers->currentWidget());
        return pPower ? pPower->GetWallId() : -1;
    }
    void Click(WALL_ID lWall) const
    {
        WallAddWallBtn* pBtn = Buttons().value(lWall);
        QVERIFY(pBtn);
        auto* pCaption = pBtn->findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"));
        QVERIFY(pCaption);
        QTest::mouseClick(pCaption, Qt::LeftButton);
    }
    // The wall shown: its grid, its power page, its button the only one in the current style.
    void VerifyCurrent(WALL_ID lWall) const
    {
        QCOMPARE(ShownGrid(), lWall);
        QCOMPARE(ShownPower(), lWall);
        QCOMPARE(pBar->GetCurWall(), lWall);
        const auto buttons = Buttons();
        for (auto it = buttons.begin(); it != buttons.end(); ++it)
            QCOMPARE(it.value()->styleSheet(), it.key() == lWall ? kStyleCurrent : kStyleOther);
    }
    bool Shown() const { return pBar->isVisibleTo(pForm) && pGrids->isVisibleTo(pForm) && pPowers->isVisibleTo(pForm); }
    bool Hidden() const
    {
        return !pBar->isVisibleTo(pForm) && !pGrids->isVisibleTo(pForm) && !pPowers->isVisibleTo(pForm);
    }

    WallConfigForm* pForm;
    WallCustomMenu* pBar;
    QTabWidget* pGrids;
    QTabWidget* pPowers;
};

// A wall added to the service (a DX wall on the demo site's decoding device); its id, 0 on failure.
WALL_ID AddWall(const std::string& strName, int nType = VIDEOWALL_TYPE_DX)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CVideoWallInfo demo;
    pSvc->VideoWallGetWall(1, demo);
    CVideoWallInfo wall;
    wall.m_strName = strName;
    wall.m_nWallType = nType;
    wall.m_lDecoderId = demo.m_lDecoderId;
    wall.m_nRows = 1;
    wall.m_nCols = 2;
    wall.m_nOutFmt = 14;
    return pSvc->VideoWallAddWall(wall) == 0 ? wall.m_lWallId : 0;
}

} // namespace

class TestWallScreenControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isLoggedIn());
        std::list<CVideoWallInfo> lstWall;
        QCOMPARE(m_site.svc()->VideoWallGetList(lstWall), 0);
        for (const CVideoWallInfo& wall : lstWall) {
            if (wall.m_nWallType == VIDEOWALL_TYPE_DX)
                m_lstDx << wall.m_lWallId;
        }
        QVERIFY(!m_lstDx.isEmpty());
        m_lDxA = AddWall("Screen DX A");
        m_lDxB = AddWall("Screen DX B");
        m_lCard = AddWall("Screen Card", VIDEOWALL_TYPE_CARD);
        QVERIFY(m_lDxA > m_lstDx.last() && m_lDxB > m_lDxA && m_lCard > m_lDxB);
        m_lstDx << m_lDxA << m_lDxB;
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        testsupport::StopWatching();
    }

    void emptyUntilInitialised()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        Tab tab(&form);
        QVERIFY(tab.pBar && tab.pGrids && tab.pPowers);
        QVERIFY(tab.Hidden());
        QVERIFY(tab.Buttons().isEmpty());
        // The tab bars are hidden for good: the wall buttons are the only way between pages.
        QVERIFY(!tab.pGrids->tabBar()->isVisibleTo(&form));
        QVERIFY(!tab.pPowers->tabBar()->isVisibleTo(&form));
        QVERIFY(!tab.pBar->findChild<QPushButton*>(QStringLiteral("btnAddWallgroud"))->isVisibleTo(tab.pBar));
    }

    void onlyDxWalls()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        QVERIFY(tab.Shown());
        // The demo's DC wall (2) and the card wall are not here.
        QCOMPARE(tab.Buttons().keys(), m_lstDx);
        QCOMPARE(tab.pGrids->count(), m_lstDx.size());
        QCOMPARE(tab.pPowers->count(), m_lstDx.size());
        tab.VerifyCurrent(m_lstDx.first());
        // Buttons are not editable here.
        for (WallAddWallBtn* pBtn : tab.Buttons())
            QVERIFY(!pBtn->findChild<QPushButton*>(QStringLiteral("btnWallOperategrond1"))->isVisibleTo(pBtn));
        // The grid only shows: dragging selects, no cell can be closed.
        QVERIFY(!qobject_cast<WallWnd*>(tab.pGrids->widget(0))->GetEditMode());

        // Added or changed walls of other kinds change nothing; an added DX wall known already
        // is not added twice.
        form.OnWallChanged(m_lCard, 0);
        form.OnWallChanged(2, 2);
        form.OnWallChanged(2, 1);
        form.OnWallChanged(m_lDxA, 0);
        QCOMPARE(tab.Buttons().keys(), m_lstDx);
        QCOMPARE(tab.pGrids->count(), m_lstDx.size());
        QCOMPARE(tab.pPowers->count(), m_lstDx.size());
        tab.VerifyCurrent(m_lstDx.first());
    }

    // Walls that arrive with falling ids: every button still shows its own wall's grid and power
    // page (pages lie in arrival order, not in id order).
    void wallsOutOfIdOrder()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        form.OnWallChanged(m_lDxB, 1);
        form.OnWallChanged(m_lDxA, 1);
        const int nDemo = m_lstDx.size() - 2;
        QCOMPARE(tab.pGrids->count(), nDemo);
        form.OnWallChanged(m_lDxB, 0);
        form.OnWallChanged(m_lDxA, 0);
        QCOMPARE(tab.Buttons().keys(), m_lstDx);
        QCOMPARE(qobject_cast<WallWnd*>(tab.pGrids->widget(nDemo))->GetWall().m_lWallId, m_lDxB);
        tab.VerifyCurrent(m_lstDx.first());
        for (WALL_ID lWall : {m_lDxA, m_lDxB, m_lstDx.first(), m_lDxB, m_lDxA, m_lstDx.at(nDemo - 1)}) {
            tab.Click(lWall);
            tab.VerifyCurrent(lWall);
        }
        // Clicking the current wall again keeps it.
        tab.Click(m_lDxA);
        tab.VerifyCurrent(m_lDxA);
    }

    void renamedWall()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        tab.Click(m_lDxA);
        auto* pPower = tab.pPowers->currentWidget();
        CServiceManager* pSvc = m_site.svc();
        CVideoWallInfo wall;
        QCOMPARE(pSvc->VideoWallGetWall(m_lDxA, wall), 0);
        wall.m_strName = "Screen DX Renamed";
        QCOMPARE(pSvc->VideoWallEditWall(wall), 0);
        form.OnWallChanged(m_lDxA, 2);
        const int nGrid = tab.pGrids->currentIndex();
        QCOMPARE(tab.pGrids->tabText(nGrid), QStringLiteral("Screen DX Renamed"));
        QCOMPARE(qobject_cast<WallWnd*>(tab.pGrids->currentWidget())->GetWall().m_strName, wall.m_strName);
        QCOMPARE(tab.Buttons().value(m_lDxA)->GetWallInfo().m_strName, wall.m_strName);
        QCOMPARE(
            tab.Buttons().value(m_lDxA)->findChild<QPushButton*>(QStringLiteral("btnWallOperategrond2"))->toolTip(),
            QStringLiteral("Screen DX Renamed"));
        // The power page keeps what it shows.
        QCOMPARE(tab.pPowers->currentWidget(), pPower);
        tab.VerifyCurrent(m_lDxA);
        wall.m_strName = "Screen DX A";
        QCOMPARE(pSvc->VideoWallEditWall(wall), 0);
    }

    void deletions()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        // Deleting the current wall: the page the tab widget selects next becomes current.
        tab.Click(m_lDxA);
        form.OnWallChanged(m_lDxA, 1);
        QList<WALL_ID> lstLeft = m_lstDx;
        lstLeft.removeOne(m_lDxA);
        QCOMPARE(tab.Buttons().keys(), lstLeft);
        QCOMPARE(tab.pGrids->count(), lstLeft.size());
        QCOMPARE(tab.pPowers->count(), lstLeft.size());
        tab.VerifyCurrent(m_lDxB);
        // Deleting other walls keeps the current one.
        for (WALL_ID lWall : lstLeft) {
            if (lWall != m_lDxB)
                form.OnWallChanged(lWall, 1);
        }
        QCOMPARE(tab.Buttons().keys(), QList<WALL_ID>{m_lDxB});
        tab.VerifyCurrent(m_lDxB);
        QVERIFY(tab.Shown());
        // The last DX wall gone: bar and pages hidden.
        form.OnWallChanged(m_lDxB, 1);
        QVERIFY(tab.Buttons().isEmpty());
        QCOMPARE(tab.pGrids->count(), 0);
        QCOMPARE(tab.pPowers->count(), 0);
        QVERIFY(tab.Hidden());
        // A wall of the service coming back shows the tab again.
        form.OnWallChanged(m_lDxB, 0);
        QVERIFY(tab.Shown());
        tab.VerifyCurrent(m_lDxB);
    }

    void unreadable()
    {
        testsupport::Messages messages;
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        // A failed list: one message, nothing shown.
        SimControl::FailNext("VideoWallGetList", 1, 2);
        form.RefreshWalls();
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Invalid parameter.")});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        QVERIFY(tab.Buttons().isEmpty());
        QVERIFY(tab.Hidden());

        // A wall that cannot be read: logged, the tab as it was, hidden included.
        SimControl::FailNext("VideoWallGetWall", 1, 2);
        form.OnWallChanged(m_lDxA, 0);
        QVERIFY(tab.Buttons().isEmpty());
        QVERIFY(tab.Hidden());
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("Failed to get added wall %1 info").arg(m_lDxA)));

        form.RefreshWalls();
        QVERIFY(tab.Shown());
        SimControl::FailNext("VideoWallGetWall", 1, 2);
        form.OnWallChanged(m_lDxA, 2);
        QCOMPARE(tab.Buttons().size(), m_lstDx.size());
        QVERIFY(tab.Shown());
    }

    // A wall chosen in the bar's overflow menu comes into the row and its pages follow.
    void overflowChoiceFollowed()
    {
        WallConfigForm form;
        form.resize(1400, 700);
        form.show();
        form.InitPage();
        Tab tab(&form);
        // A bar wide enough for any one button, not for two.
        int nMax = 0;
        int nMin = INT_MAX;
        for (WallAddWallBtn* pBtn : tab.Buttons()) {
            nMax = std::max(nMax, pBtn->width());
            nMin = std::min(nMin, pBtn->width());
        }
        tab.pBar->setFixedWidth(100 + nMax + nMin / 2);
        QTRY_VERIFY(!tab.pBar->GetHiddenBtns().isEmpty());
        const QList<QAction*> lstEntries = tab.pBar->GetHideMenu()->actions();
        QVERIFY(!lstEntries.isEmpty());
        WallAddWallBtn* pHidden = tab.pBar->GetHiddenBtns().first();
        const WALL_ID lChosen = pHidden->GetWallId();
        lstEntries.first()->trigger();
        QVERIFY(tab.pBar->GetShownBtns().contains(pHidden));
        tab.VerifyCurrent(lChosen);
    }

private:
    LoggedInSite m_site;
    // every DX wall of the site, ascending (the demo's and the two added)
    QList<WALL_ID> m_lstDx;
    WALL_ID m_lDxA = 0;
    WALL_ID m_lDxB = 0;
    WALL_ID m_lCard = 0;
};

TORVEL_TEST_MAIN(TestWallScreenControl)
#include "tst_wall_screen_control.moc"

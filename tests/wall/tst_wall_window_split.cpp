// The split layouts a window offers under the decoder's split rule, at the edges of "one
// screen": a window exactly one screen in size may be split under rule 1, one a unit wider or
// taller may not; rule 0 offers nothing, any other rule offers the decoder's layouts.

#include "wall_scene.h"
#include "wall_screen.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "WallFixture.h"

#include <QtTest>

#include <memory>

using testsupport::LocalCanvas;
using testsupport::LoggedInSite;

class TestWallWindowSplit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutsByRuleAndSize_data();
    void layoutsByRuleAndSize();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallWindowSplit::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestWallWindowSplit::cleanup()
{
    m_pSite.reset();
}

void TestWallWindowSplit::layoutsByRuleAndSize_data()
{
    const int U = VIDEOWALL_SCREEN_UNITS;
    QTest::addColumn<int>("split");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("offered");

    // a window drawn exactly over one screen: its far edges are those its neighbours share
    const QRect one(QPoint(0, 0), QPoint(U, U));
    QTest::newRow("rule 0, one screen") << 0 << one << false;
    QTest::newRow("rule 1, one screen") << 1 << one << true;
    QTest::newRow("rule 1, a unit wider") << 1 << one.adjusted(0, 0, 1, 0) << false;
    QTest::newRow("rule 1, a unit taller") << 1 << one.adjusted(0, 0, 0, 1) << false;
    QTest::newRow("rule 2, two screens") << 2 << one.adjusted(0, 0, U, 0) << true;
}

void TestWallWindowSplit::layoutsByRuleAndSize()
{
    QFETCH(int, split);
    QFETCH(QRect, area);
    QFETCH(bool, offered);

    CVideoWallInfo demo;
    QCOMPARE(m_pSite->svc()->VideoWallGetWall(1, demo), 0);
    std::list<int> lstDecoder;
    QCOMPARE(m_pSite->svc()->AduGetLayoutItems(demo.m_lDecoderId, lstDecoder), 0);
    QVERIFY(!lstDecoder.empty());

    CADUCapability cap;
    cap.m_bWndManage = 1;
    cap.m_nWindowLayer = 1;
    cap.m_nWindowSplit = split;
    std::unique_ptr<WallScene> pCanvas(LocalCanvas(cap));
    CVideoWallScene scene;
    scene.m_listWnd.push_back(testsupport::Wnd(-1, area));
    pCanvas->SetScene(scene);
    WallScreen* pScreen = pCanvas->GetScreens().value(0);
    QVERIFY(pScreen);
    std::list<int> lstItems{99};
    QVERIFY(pScreen->GetLayoutItems(lstItems));
    QCOMPARE(lstItems, offered ? lstDecoder : std::list<int>());
}

TORVEL_TEST_MAIN(TestWallWindowSplit)
#include "tst_wall_window_split.moc"

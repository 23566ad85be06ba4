// The video-wall picker: the walls it offers, the locked canvas of the chosen wall, OK without a
// pane, and a live window's picture reaching the chosen decoder pane.

#include "TestMain.h"
#include "video_play.h"
#include "wall_pane.h"
#include "wall_pane_status.h"
#include "wall_scene.h"
#include "wall_screen.h"
#include "wall_select_dlg.h"

#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace testsupport;

namespace {

// Returns the service singleton, the same one the logged-in site uses.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

CVideoWallSceneSubWndInfo DecoderPane(WALL_ID lWall, long long lWnd, int nPane)
{
    CVideoWallSceneWndBean wnd;
    Svc()->VideoWallGetSceneWnd(lWall, lWnd, wnd);
    // A pane number missing from the window's map gives a default-constructed info, so the
    // caller's channel check fails instead of at() throwing.
    return wnd.m_mapSubWnd.count(nPane) ? wnd.m_mapSubWnd.at(nPane) : CVideoWallSceneSubWndInfo();
}

} // namespace

class TestWallSelectDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wallsInListOrder();
    void okWithoutPane();
    void chosenWallIsLockedWithoutLeds();
    void pickerPanesOfferNoClose();
    void liveWindowReachesChosenPane();
    void transferFailureIsShown();

private:
    // Held by pointer so that init creates a fresh logged-in site for every test and cleanup ends
    // it after faults are cleared.
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestWallSelectDlg::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    // Call counts start from zero in each test, so the counts checked below include only that
    // test's own calls.
    SimControl::ResetCallCounts();
}

void TestWallSelectDlg::cleanup()
{
    StopWatching();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestWallSelectDlg::wallsInListOrder()
{
    std::list<CVideoWallInfo> lstWall;
    QCOMPARE(Svc()->VideoWallGetList(lstWall), 0);
    // At least two walls, so the order check compares more than one entry.
    QVERIFY(lstWall.size() >= 2);
    WallSelectDlg dlg;
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("cbxWall"));
    QCOMPARE(pBox->count(), int(lstWall.size()));
    int i = 0;
    for (const CVideoWallInfo& wall : lstWall) {
        QCOMPARE(pBox->itemText(i), QString::fromStdString(wall.m_strName));
        QCOMPARE(pBox->itemData(i).toLongLong(), wall.m_lWallId);
        ++i;
    }
    // No wall is chosen when the dialog opens, so the canvas starts with no screens.
    QCOMPARE(pBox->currentIndex(), -1);
    QVERIFY(dlg.GetCanvas()->GetScreens().isEmpty());
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")));
    QCOMPARE(dlg.GetCanvas()->objectName(), QStringLiteral("oWallArea"));
}

void TestWallSelectDlg::okWithoutPane()
{
    WallSelectDlg dlg;
    dlg.show();
    Messages msgs;
    dlg.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(msgs.All(), QStringList{QStringLiteral("Please select a window that is bound to a decoding channel.")});
    // This refusal comes as kind 1, while the failures below come as kind 0.
    QCOMPARE(msgs.Kinds(), QList<int>{1});
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.GetSelPane());

    // a window chosen without a pane is no choice either
    dlg.OnSelWall(0);
    WallScreen* pScreen = dlg.GetCanvas()->GetScreens().value(0);
    QVERIFY(pScreen);
    QVERIFY(!dlg.GetCanvas()->GetSelPane() || dlg.GetCanvas()->GetSelPane()->GetWindow() == pScreen);
}

void TestWallSelectDlg::chosenWallIsLockedWithoutLeds()
{
    CVideoWallLEDBean led;
    led.m_nRight = 20159;
    led.m_nBottom = 10079;
    led.m_strText = "Notice";
    // The LED is added to wall 1 so that its current scene holds one, as the next check confirms.
    QCOMPARE(Svc()->VideoWallAddLED(1, led), 0);
    CVideoWallScene cur;
    QCOMPARE(Svc()->VideoWallGetCurScene(1, VIDEOWALL_TYPE_DX, cur), 0);
    QVERIFY(!cur.m_listLed.empty());

    WallSelectDlg dlg;
    dlg.resize(743, 587);
    dlg.show();
    auto* pBox = dlg.findChild<QComboBox*>(QStringLiteral("cbxWall"));
    // The combo's item data is the wall id as a qlonglong; findData is given the same type.
    const int nIndex = pBox->findData(QVariant::fromValue<qlonglong>(1));
    QVERIFY(nIndex >= 0);
    pBox->setCurrentIndex(nIndex);
    dlg.OnSelWall(nIndex);
    const QList<WallScreen*>& screens = dlg.GetCanvas()->GetScreens();
    QCOMPARE(screens.size(), int(cur.m_listWnd.size()));
    for (WallScreen* pScreen : screens)
        QVERIFY(pScreen->IsLocked());
    QVERIFY(dlg.GetCanvas()->GetScene().m_listLed.empty());
    // Two reads: the test's own read above, plus the dialog's read for wall 1.
    QCOMPARE(SimControl::CallCount("VideoWallGetCurScene"), 2);

    // the same wall again is read again
    dlg.OnSelWall(nIndex);
    // Choosing the same wall again does not reuse the earlier scene; the count goes from 2 to 3.
    QCOMPARE(SimControl::CallCount("VideoWallGetCurScene"), 3);

    // a failed read keeps what the canvas shows
    Messages msgs;
    // Only the next scene read fails; the canvas keeps the screens it already had.
    SimControl::FailNext("VideoWallGetCurScene", 1, 2059);
    dlg.OnSelWall(nIndex);
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    QCOMPARE(dlg.GetCanvas()->GetScreens().size(), int(cur.m_listWnd.size()));
}

void TestWallSelectDlg::pickerPanesOfferNoClose()
{
    WallSelectDlg dlg;
    dlg.resize(743, 587);
    dlg.show();
    dlg.OnSelWall(0);
    WallScreen* pScreen = dlg.GetCanvas()->GetScreens().value(0);
    QVERIFY(pScreen);
    WallPane* pPane = pScreen->GetPanes().value(0);
    QVERIFY(pPane->GetSubWndInfo().m_lChnId > 0);
    QEvent enter(QEvent::Enter);
    // The Enter event is sent directly, as a hover would deliver it; the close strip must stay
    // hidden.
    QCoreApplication::sendEvent(pPane, &enter);
    QVERIFY(!pPane->GetCloseStrip()->isVisibleTo(pPane));
}

void TestWallSelectDlg::liveWindowReachesChosenPane()
{
    const CHN_ID lCam = VideoChannelNamed(QStringLiteral("Parking Lot"));
    QVERIFY(lCam > 0);
    VideoPlay live(true, 0, 0);
    live.resize(320, 240);
    live.show();
    live.PlayLive(lCam, 0);
    // Waits until the play status reports the camera, so the window has a picture to send.
    QTRY_COMPARE(live.GetPlayStatus().lChnId, lCam);

    WALL_ID lWall = -1;
    long long lWnd = -1;
    int nPane = -1;
    // Acts on the picker that OnPlayToVideoWall shows: it chooses wall 1, clicks pane 2 of window
    // 1, and presses OK.
    WhenShown<WallSelectDlg>([&](WallSelectDlg* pDlg) {
        auto* pBox = pDlg->findChild<QComboBox*>(QStringLiteral("cbxWall"));
        const int nIndex = pBox->findData(QVariant::fromValue<qlonglong>(1));
        pBox->setCurrentIndex(nIndex);
        pDlg->OnSelWall(nIndex);
        WallScreen* pScreen = pDlg->GetCanvas()->FindScreen(1);
        WallPane* pTarget = pScreen ? pScreen->GetPanes().value(2) : nullptr;
        if (pTarget) {
            QTest::mousePress(pTarget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            QTest::mouseRelease(pTarget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            // Ids are recorded only if the click really selected the target; otherwise they stay
            // -1 and the compares below fail.
            if (pDlg->GetCanvas()->GetSelPane() == pTarget) {
                lWall = pTarget->GetWallId();
                lWnd = pTarget->GetWndId();
                nPane = pTarget->GetPaneId();
            }
        }
        pDlg->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        // If OK was refused, the dialog is rejected so that OnPlayToVideoWall can return.
        if (pDlg->isVisible())
            pDlg->reject();
    });
    live.OnPlayToVideoWall();
    QCOMPARE(lWall, WALL_ID(1));
    QCOMPARE(lWnd, 1LL);
    QCOMPARE(nPane, 2);
    QCOMPARE(SimControl::CallCount("AvPlayTransByWnd"), 1);
    const CVideoWallSceneSubWndInfo dec = DecoderPane(1, 1, 2);
    QCOMPARE(dec.m_lChnId, lCam);
    // The decoder pane now holds the camera's channel and a positive play handle.
    QVERIFY(dec.m_nPlayHandle > 0);
}

void TestWallSelectDlg::transferFailureIsShown()
{
    // a window that plays nothing has no picture to send
    VideoPlay idle(true, 0, 0);
    WallSelectDlg dlg;
    dlg.OnSelWall(0);
    WallPane* pPane = dlg.GetCanvas()->GetScreens().value(0)->GetPanes().value(0);
    const CVideoWallSceneSubWndInfo before = pPane->GetSubWndInfo();
    Messages msgs;
    pPane->PlayTransByWnd(idle.GetPlayWnd());
    QCOMPARE(msgs.Kinds(), QList<int>{0});
    // The pane's info compares equal to what it held before the failed transfer.
    QVERIFY(pPane->GetSubWndInfo() == before);
}

TORVEL_TEST_MAIN(TestWallSelectDlg)
#include "tst_wall_select_dlg.moc"

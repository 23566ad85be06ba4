// The mouse controller of a video window: the border sectors, which mode takes the mouse, when
// mouse PTZ is allowed, digital zoom by selection, panning and wheel, the camera zoom by wheel
// and its stop, the stops a moved camera always gets, area zoom and fisheye scaling.

#include "MouseWindow.h"
#include "TestMain.h"

#include "txt_err_code.h"
#include "video_play.h"

#include "StripButtons.h"

#include "ConfigBeans.h"

#include <QPointer>
#include <QtTest>

using namespace ptztest;

namespace {

const CHN_ID kDome = MakeChnId(2, 0);

enum Mode { Mode3D, Mode3DPanelClosed, ModeDigitalWhole, ModeDigitalMagnified, ModeFisheye, ModeMousePtz, ModePlain };

// Puts the window into a mouse mode; the journal is cleared afterwards.
void Enter(MouseWindow& w, Mode mode)
{
    VideoPlayStatusBean& st = *w.status;
    switch (mode) {
    case Mode3D:
        st.m_n3DPosition = 1;
        w.mgr->ptzOpenedSlot();
        break;
    case Mode3DPanelClosed:
        st.m_n3DPosition = 1;
        break;
    case ModeDigitalWhole:
        w.Digital(true);
        break;
    case ModeDigitalMagnified:
        w.Digital(true);
        w.Drag(QPoint(100, 100), QPoint(580, 370));
        break;
    case ModeFisheye:
        st.m_bCanPtz = false;
        st.m_bFisheye = true;
        st.m_bFisheyePtzMode = true;
        break;
    case ModeMousePtz:
        break;
    case ModePlain:
        st.m_bCanPtz = false;
        break;
    }
    w.mgr->UpdateMousePtz();
    SimControl::ClearPtzJournal();
}

CVideoParam VideoConfig()
{
    CVideoParam video;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_VIDEO, video);
    return video;
}

} // namespace

class TestVideoPtzManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { testsupport::StopWatching(); }
    void cleanupTestCase() { SharedSite().reset(); }

    // The grid of a quarter, a half and a quarter per axis, from the first and last pixel of
    // each band; widths and heights that truncation leaves uncovered send nothing.
    void sectors_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("command");
        const QSize hd(1920, 1080);
        QTest::newRow("left-up corner") << hd << QPoint(0, 0) << 0x702;
        QTest::newRow("left-up, last column and row") << hd << QPoint(479, 269) << 0x702;
        QTest::newRow("up, first column") << hd << QPoint(480, 0) << 0x402;
        QTest::newRow("up, last column") << hd << QPoint(1439, 269) << 0x402;
        QTest::newRow("right-up, first column") << hd << QPoint(1440, 0) << 0x802;
        QTest::newRow("right-up, last pixel") << hd << QPoint(1919, 269) << 0x802;
        QTest::newRow("left, first row") << hd << QPoint(0, 270) << 0x504;
        QTest::newRow("left, last row") << hd << QPoint(479, 809) << 0x504;
        QTest::newRow("right, first row") << hd << QPoint(1440, 270) << 0x502;
        QTest::newRow("right, last row") << hd << QPoint(1919, 809) << 0x502;
        QTest::newRow("left-down, first row") << hd << QPoint(0, 810) << 0x704;
        QTest::newRow("down, both ends") << hd << QPoint(480, 1079) << 0x404;
        QTest::newRow("down, last column") << hd << QPoint(1439, 810) << 0x404;
        QTest::newRow("right-down, last pixel") << hd << QPoint(1919, 1079) << 0x804;
        QTest::newRow("centre, first pixel") << hd << QPoint(480, 270) << 0x908;
        QTest::newRow("centre, last pixel") << hd << QPoint(1439, 809) << 0x908;
        QTest::newRow("outside the video") << hd << QPoint(1920, 0) << 0x908;
        QTest::newRow("width 7, x 4 uncovered") << QSize(7, 100) << QPoint(4, 0) << 0x908;
        QTest::newRow("width 7, x 5 right-up") << QSize(7, 100) << QPoint(5, 0) << 0x802;
        QTest::newRow("width 7, x 6 uncovered") << QSize(7, 100) << QPoint(6, 0) << 0x908;
        QTest::newRow("width 3, x 0 up") << QSize(3, 100) << QPoint(0, 0) << 0x402;
        QTest::newRow("width 3, x 0 down") << QSize(3, 100) << QPoint(0, 99) << 0x404;
        QTest::newRow("width 3, x 2 nothing") << QSize(3, 100) << QPoint(2, 0) << 0x908;
        QTest::newRow("height 3, left") << QSize(100, 3) << QPoint(0, 0) << 0x504;
        QTest::newRow("height 3, right") << QSize(100, 3) << QPoint(99, 0) << 0x502;
        QTest::newRow("height 3, middle nothing") << QSize(100, 3) << QPoint(50, 0) << 0x908;
    }

    void sectors()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, point);
        QFETCH(int, command);
        MouseWindow w(size.width(), size.height());
        QCOMPARE(w.mgr->GetPtzCommand(point), command);
        // A press there sends it (or nothing) and the release stops the camera.
        Enter(w, ModeMousePtz);
        w.mgr->OnMousePress(point);
        w.mgr->OnMouseRelease(point);
        QStringList expected;
        if (command != 0x908)
            expected << QStringLiteral("PtzSetCommand:%1").arg(command, 0, 16);
        expected << QStringLiteral("PtzSetCommand:908");
        QCOMPARE(MouseCalls(), expected);
    }

    // Press at the top edge, drag into the centre, release, one wheel step away from the user.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("moveTaken");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("3D, panel open") << int(Mode3D) << true
                                        << QStringList{"AvMouseLBtnDown", "AvMouseMove", "AvMouseLBtnUp",
                                                       "AvAreaZoom:0"};
        QTest::newRow("3D, panel closed") << int(Mode3DPanelClosed) << true << QStringList{};
        QTest::newRow("digital, whole") << int(ModeDigitalWhole) << true
                                        << QStringList{"AvMouseLBtnDown", "AvMouseMove", "AvMouseLBtnUp",
                                                       "AvDigitalZoom", "AvDigitalZoom"};
        QTest::newRow("digital, magnified")
            << int(ModeDigitalMagnified) << true << QStringList{"AvDigitalZoom", "AvDigitalZoom"};
        QTest::newRow("fisheye") << int(ModeFisheye) << true
                                 << QStringList{"AvFishEyeOnMouseEvent:1", "AvFishEyeOnMouseEvent:0",
                                                "AvFishEyeOnMouseEvent:2", "AvFishEyeOnMouseEvent:3"};
        QTest::newRow("mouse PTZ") << int(ModeMousePtz) << true
                                   << QStringList{"PtzSetCommand:402", "PtzSetCommand:908", "PtzSetCommand:302",
                                                  "PtzSetCommand:909"};
        QTest::newRow("plain") << int(ModePlain) << false << QStringList{};
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, moveTaken);
        QFETCH(QStringList, calls);
        MouseWindow w;
        Enter(w, static_cast<Mode>(mode));
        w.mgr->OnMousePress(QPoint(960, 100));
        QCOMPARE(w.mgr->OnMouseMove(QPoint(960, 540)), moveTaken);
        w.mgr->OnMouseRelease(QPoint(980, 560));
        w.mgr->OnWheel(QPoint(960, 540), 120);
        // The area-zoom check and a wheel zoom's stop come later.
        QTRY_VERIFY(!w.mgr->IsAreaZoomPending());
        if (calls.contains(QStringLiteral("PtzSetCommand:909")))
            QTRY_VERIFY(MouseCalls().contains(QStringLiteral("PtzSetCommand:909")));
        QCOMPARE(MouseCalls(), calls);
    }

    void mousePtzAllowed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("all clear") << "" << true;
        QTest::newRow("restricted window") << "restricted" << false;
        QTest::newRow("PTZ not offered") << "no ptz" << false;
        QTest::newRow("digital zoom on") << "digital" << false;
        QTest::newRow("3D positioning on") << "3d" << false;
        QTest::newRow("short PTZ control off") << "short off" << false;
    }

    void mousePtzAllowed()
    {
        QFETCH(QString, change);
        QFETCH(bool, allowed);
        MouseWindow w;
        if (change == QLatin1String("restricted"))
            w.status->m_bRestricted = true;
        else if (change == QLatin1String("no ptz"))
            w.status->m_bCanPtz = false;
        else if (change == QLatin1String("digital"))
            w.status->m_status.bDigitalZoom = 1;
        else if (change == QLatin1String("3d"))
            w.status->m_n3DPosition = 1;
        else if (change == QLatin1String("short off")) {
            CVideoParam video = VideoConfig();
            video.m_bShortPtz = 0;
            QCOMPARE(w.site.svc()->SetSysConfig(SYS_CFG_VIDEO, video), 0);
        }
        w.mgr->UpdateMousePtz();
        QCOMPARE(w.mgr->IsMousePtz(), allowed);
        w.mgr->DisableMousePtz();
        QVERIFY(!w.mgr->IsMousePtz());
    }

    // The dragged rectangle, magnified at most 20 times, keeps the video's proportions from the
    // drag's top-left corner and is cut at the right and bottom edges.
    void digitalSelection_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QRectF>("view");
        QTest::addColumn<double>("factor");
        QTest::newRow("10 x 10") << QPoint(100, 100) << QPoint(110, 110) << QRectF(100, 100, 96, 54) << 20.0;
        QTest::newRow("10 x 10 dragged up-left")
            << QPoint(110, 110) << QPoint(100, 100) << QRectF(100, 100, 96, 54) << 20.0;
        QTest::newRow("a quarter") << QPoint(0, 0) << QPoint(960, 540) << QRectF(0, 0, 960, 540) << 2.0;
        QTest::newRow("at the right edge")
            << QPoint(1900, 500) << QPoint(1910, 510) << QRectF(1900, 500, 20, 54) << 96.0;
        QTest::newRow("at the bottom edge")
            << QPoint(100, 1070) << QPoint(110, 1079) << QRectF(100, 1070, 96, 10) << 20.0;
        QTest::newRow("released beyond the window")
            << QPoint(1800, 900) << QPoint(2500, 1500) << QRectF(1800, 900, 120, 180) << 16.0;
    }

    void digitalSelection()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QRectF, view);
        QFETCH(double, factor);
        MouseWindow w;
        Enter(w, ModeDigitalWhole);
        w.Drag(press, release);
        QCOMPARE(w.mgr->ZoomRect(), view);
        QCOMPARE(w.mgr->ZoomFactor(), float(factor));
        QVERIFY(!w.mgr->IsDigitalSelect());
        // The library shows that part over the whole area.
        const SimControl::PtzCall call = LastCall("AvDigitalZoom");
        QCOMPARE(call.args, (std::vector<double>{view.x(), view.y(), view.width(), view.height(), 0, 0, 1920, 1080}));
        QCOMPARE(w.mgr->UpdateCursor(QPoint(5, 5)).shape(), Qt::OpenHandCursor);
    }

    void digitalClickZoomsNothing()
    {
        MouseWindow w;
        Enter(w, ModeDigitalWhole);
        w.mgr->OnMousePress(QPoint(300, 300));
        w.mgr->OnMouseRelease(QPoint(300, 300));
        QVERIFY(!MouseCalls().contains(QStringLiteral("AvDigitalZoom")));
        QCOMPARE(w.mgr->ZoomFactor(), 1.0f);
        QVERIFY(w.mgr->IsDigitalSelect());
        // A drag after it still selects.
        w.Drag(QPoint(0, 0), QPoint(960, 540));
        QCOMPARE(w.mgr->ZoomRect(), QRectF(0, 0, 960, 540));
    }

    // Dragging the magnified picture moves the view against the hand, by the hand's distance
    // divided by the factor, and never past the area's edges.
    void digitalPanFollowsTheHand_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPointF>("topLeft");
        QTest::newRow("right and down") << QPoint(500, 500) << QPoint(540, 520) << QPointF(460, 260);
        QTest::newRow("left and up") << QPoint(500, 500) << QPoint(420, 440) << QPointF(520, 300);
        QTest::newRow("a half step rounds upward") << QPoint(500, 500) << QPoint(501, 499) << QPointF(480, 271);
        QTest::newRow("past the left and top") << QPoint(100, 100) << QPoint(1900, 1000) << QPointF(0, 0);
        QTest::newRow("past the right and bottom") << QPoint(1900, 1000) << QPoint(0, 0) << QPointF(960, 540);
    }

    void digitalPanFollowsTheHand()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPointF, topLeft);
        MouseWindow w;
        Enter(w, ModeDigitalWhole);
        w.Drag(QPoint(480, 270), QPoint(1440, 810)); // factor 2 at (480, 270)
        QCOMPARE(w.mgr->ZoomFactor(), 2.0f);
        w.mgr->OnMousePress(from);
        QVERIFY(w.mgr->OnMouseMove(to));
        w.mgr->OnMouseRelease(to);
        QCOMPARE(w.mgr->ZoomRect(), QRectF(topLeft, QSizeF(960, 540)));
        QCOMPARE(LastCall("AvDigitalZoom").args[0], topLeft.x());
    }

    // Each step changes the factor by 0.07 and keeps the point under the cursor; back at 1 the
    // whole area shows and a drag selects again.
    void digitalWheel()
    {
        MouseWindow w;
        Enter(w, ModeDigitalWhole);
        const QPoint cursor(960, 540);
        w.mgr->OnWheel(cursor, -120);
        QCOMPARE(w.mgr->ZoomFactor(), float(1.07));
        QVERIFY(!w.mgr->IsDigitalSelect());
        const QRectF rc = w.mgr->ZoomRect();
        QCOMPARE(rc.width(), 1920 / 1.07);
        QCOMPARE(rc.x() + cursor.x() / 1.07, double(cursor.x()));
        w.mgr->OnWheel(cursor, -120);
        QCOMPARE(w.mgr->ZoomFactor(), float(double(float(1.07)) + 0.07));
        w.mgr->OnWheel(cursor, 120);
        w.mgr->OnWheel(cursor, 0); // no delta counts as away from the user
        QCOMPARE(w.mgr->ZoomFactor(), 1.0f);
        QVERIFY(w.mgr->IsDigitalSelect());
        QCOMPARE(w.mgr->ZoomRect(), QRectF(0, 0, 1920, 1080));
        QVERIFY(w.mgr->IsZoomWhole());
        w.Drag(QPoint(0, 0), QPoint(960, 540));
        QCOMPARE(w.mgr->ZoomFactor(), 2.0f);
    }

    // A status refresh while magnified keeps the view the library still shows; digital zoom off
    // and on again starts from the whole area.
    void statusRefreshKeepsTheView()
    {
        MouseWindow w;
        Enter(w, ModeDigitalMagnified);
        const QRectF rc = w.mgr->ZoomRect();
        w.mgr->RefreshZoomRect();
        QCOMPARE(w.mgr->ZoomRect(), rc);
        w.status->m_status.bDigitalZoom = 0;
        w.mgr->RefreshZoomRect();
        w.status->m_status.bDigitalZoom = 1;
        w.mgr->RefreshZoomRect();
        QVERIFY(w.mgr->IsZoomWhole());
        QVERIFY(w.mgr->IsDigitalSelect());
    }

    void wheelZoomStopsOnce()
    {
        MouseWindow w;
        Enter(w, ModeMousePtz);
        for (int i = 0; i < 3; ++i)
            w.mgr->OnWheel(QPoint(960, 540), 120);
        QTRY_VERIFY(MouseCalls().contains(QStringLiteral("PtzSetCommand:909")));
        QCOMPARE(MouseCalls(),
                 (QStringList{"PtzSetCommand:302", "PtzSetCommand:302", "PtzSetCommand:302", "PtzSetCommand:909"}));
        // Towards the user zooms out.
        SimControl::ClearPtzJournal();
        w.mgr->OnWheel(QPoint(960, 540), -120);
        QTRY_COMPARE(MouseCalls(), (QStringList{"PtzSetCommand:304", "PtzSetCommand:909"}));
    }

    void wheelZoomFailureIsShownAndStillStopped()
    {
        MouseWindow w;
        Enter(w, ModeMousePtz);
        SimControl::FailNext("PtzSetCommand", 1, SVC_ERR_PTZ_FAILED);
        w.mgr->OnWheel(QPoint(960, 540), 120);
        QCOMPARE(w.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_PTZ_FAILED)});
        QTRY_VERIFY(MouseCalls().contains(QStringLiteral("PtzSetCommand:909")));
    }

    // Leaving the window or closing it while a zoom stop is pending sends the stop at once.
    void pendingZoomStopIsNeverLost_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("mouse leaves") << false;
        QTest::newRow("window closes") << true;
    }

    void pendingZoomStopIsNeverLost()
    {
        QFETCH(bool, destroy);
        MouseWindow w;
        Enter(w, ModeMousePtz);
        w.mgr->OnWheel(QPoint(960, 540), 120);
        if (destroy)
            w.mgr.reset();
        else
            w.mgr->OnLeave();
        QCOMPARE(MouseCalls(), (QStringList{"PtzSetCommand:302", "PtzSetCommand:909"}));
        if (!destroy) {
            // Entering again does not send a second stop.
            w.mgr->OnEnter();
            QTest::qWait(0);
            QCOMPARE(MouseCalls().count(QStringLiteral("PtzSetCommand:909")), 1);
        }
    }

    // A camera moved by the mouse is stopped at the release even while it patrols; a click
    // that sent nothing leaves a patrolling camera alone.
    void releaseStops_data()
    {
        QTest::addColumn<bool>("patrol");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("edge, idle camera")
            << false << QPoint(10, 10) << QStringList{"PtzSetCommand:702", "PtzSetCommand:908"};
        QTest::newRow("edge, patrolling camera")
            << true << QPoint(10, 10) << QStringList{"PtzSetCommand:702", "PtzSetCommand:908"};
        QTest::newRow("centre, idle camera") << false << QPoint(960, 540) << QStringList{"PtzSetCommand:908"};
        QTest::newRow("centre, patrolling camera") << true << QPoint(960, 540) << QStringList{};
    }

    void releaseStops()
    {
        QFETCH(bool, patrol);
        QFETCH(QPoint, press);
        QFETCH(QStringList, calls);
        MouseWindow w;
        if (patrol) {
            CCruiseBean route;
            route.m_nCruiseId = 9;
            route.m_strCruiseName = "Yard";
            CTrackBean step;
            step.m_nPresetId = 1;
            route.m_listTrack = {step, step};
            QCOMPARE(w.site.svc()->PtzAddCruise(kDome, route), 0);
            QCOMPARE(w.site.svc()->PtzStartCruise(kDome, 9), 0);
        }
        Enter(w, ModeMousePtz);
        w.mgr->OnMousePress(press);
        w.mgr->OnMouseRelease(press);
        QCOMPARE(MouseCalls(), calls);
    }

    // Once a press has sent a direction, the moves of that press belong to the controller, in
    // the centre too, so the window starts no drag that would swallow the release.
    void dragFromTheEdgeIntoTheCentre()
    {
        MouseWindow w;
        Enter(w, ModeMousePtz);
        w.mgr->OnMousePress(QPoint(10, 540));
        QVERIFY(w.mgr->OnMouseMove(QPoint(300, 540)));
        QVERIFY(w.mgr->OnMouseMove(QPoint(960, 540)));
        w.mgr->OnMouseRelease(QPoint(960, 540));
        QCOMPARE(MouseCalls(), (QStringList{"PtzSetCommand:504", "PtzSetCommand:504", "PtzSetCommand:908"}));
        // A press in the centre sent nothing: its drag is the window's.
        w.mgr->OnMousePress(QPoint(960, 540));
        QVERIFY(!w.mgr->OnMouseMove(QPoint(900, 500)));
        // Mouse PTZ switched off during a drag that turns the camera: the release still stops it.
        SimControl::ClearPtzJournal();
        w.mgr->OnMousePress(QPoint(960, 10));
        w.mgr->DisableMousePtz();
        QVERIFY(w.mgr->OnMouseMove(QPoint(960, 540)));
        w.mgr->OnMouseRelease(QPoint(960, 540));
        QCOMPARE(MouseCalls(), (QStringList{"PtzSetCommand:402", "PtzSetCommand:908"}));
    }

    void fisheyeScaling_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("scaled");
        QTest::newRow("middle") << QSize(800, 600) << QPoint(400, 300) << QPoint(5000, 5000);
        QTest::newRow("a third, truncated") << QSize(300, 300) << QPoint(100, 100) << QPoint(3333, 3333);
        QTest::newRow("negative") << QSize(800, 600) << QPoint(-5, -1) << QPoint(0, 0);
        QTest::newRow("at the edge") << QSize(800, 600) << QPoint(800, 600) << QPoint(10000, 10000);
        QTest::newRow("beyond the edge") << QSize(800, 600) << QPoint(1200, 900) << QPoint(10000, 10000);
        QTest::newRow("size 0") << QSize(0, 0) << QPoint(10, 10) << QPoint(0, 0);
    }

    void fisheyeScaling()
    {
        QFETCH(QSize, window);
        QFETCH(QPoint, point);
        QFETCH(QPoint, scaled);
        MouseWindow w;
        w.mgr->SetWndSize(window.width(), window.height());
        QCOMPARE(w.mgr->ScalePoint(point), scaled);
        Enter(w, ModeFisheye);
        w.mgr->OnWheel(point, -240);
        const SimControl::PtzCall call = LastCall("AvFishEyeOnMouseEvent");
        QCOMPARE(call.nValue, 3);
        QCOMPARE(call.args, (std::vector<double>{0, -240, double(scaled.x()), double(scaled.y())}));
    }

    // The area from the press to the release: its centre truncated, its size, the video's size
    // and whether it was dragged upward; the camera turns and zooms.
    void areaZoom()
    {
        MouseWindow w;
        Enter(w, Mode3D);
        CPlayStatusBean st;
        double dPan = 0;
        double dTilt = 0;
        double dZoom = 0;
        SimControl::PtzPosition(kDome, dPan, dTilt, dZoom);
        w.mgr->OnMousePress(QPoint(101, 201));
        w.mgr->OnMouseMove(QPoint(200, 100));
        w.mgr->OnMouseRelease(QPoint(300, 50));
        QVERIFY(w.mgr->IsAreaZoomPending());
        QTRY_VERIFY(MouseCalls().contains(QStringLiteral("AvAreaZoom:1")));
        const SimControl::PtzCall call = LastCall("AvAreaZoom");
        QCOMPARE(call.args, (std::vector<double>{200, 125, 199, 151, 1920, 1080}));
        // Down-right zooms in around the area's centre, to the right of the picture's.
        w.mgr->OnMousePress(QPoint(1500, 500));
        w.mgr->OnMouseRelease(QPoint(1700, 600));
        QTRY_COMPARE(MouseCalls().count(QStringLiteral("AvAreaZoom:0")), 1);
        double dPan2 = 0;
        double dTilt2 = 0;
        double dZoom2 = 0;
        SimControl::PtzPosition(kDome, dPan2, dTilt2, dZoom2);
        QVERIFY(dZoom2 > dZoom);
        QVERIFY(dPan2 != dPan);
    }

    void areaZoomStatusFailure()
    {
        MouseWindow w;
        Enter(w, Mode3D);
        SimControl::FailNext("AvGetAreaZoomStatus", 1, SVC_ERR_NOT_SUPPORTED);
        w.Drag(QPoint(100, 100), QPoint(300, 300));
        QTRY_VERIFY(!w.mgr->IsAreaZoomPending());
        QCOMPARE(w.messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_NOT_SUPPORTED)});
        QVERIFY(!MouseCalls().join(' ').contains(QStringLiteral("AvAreaZoom")));
    }

    // A double click: the first release schedules the check, the release that ends the double
    // click does not schedule a second one.
    void doubleClickZoomsOnce()
    {
        MouseWindow w;
        Enter(w, Mode3D);
        w.mgr->OnMousePress(QPoint(500, 500));
        w.mgr->OnMouseRelease(QPoint(500, 500));
        w.mgr->OnMousePress(QPoint(500, 500));
        w.mgr->OnDoubleClick();
        w.mgr->OnMouseRelease(QPoint(500, 500));
        QTRY_VERIFY(!w.mgr->IsAreaZoomPending());
        QCOMPARE(MouseCalls().count(QStringLiteral("AvAreaZoom:0")), 1);
        QCOMPARE(LastCall("AvRefreshDisplay").args, (std::vector<double>{1920, 1080}));
    }

    // The area-zoom check dies with the controller.
    void noAreaZoomAfterTheWindowIsGone()
    {
        MouseWindow w;
        Enter(w, Mode3D);
        w.Drag(QPoint(100, 100), QPoint(300, 300));
        QPointer<QObject> pMgr(w.mgr.get());
        w.mgr.reset();
        QVERIFY(pMgr.isNull());
        QTest::qWait(0);
        QVERIFY(!MouseCalls().join(' ').contains(QStringLiteral("AvAreaZoom")));
    }

    // The window reads its 3D positioning with every status refresh (the library reports a
    // switch as a play-state change), hands an area between two points to the controller, and
    // after switching digital zoom off for the panel's 3D switch or a fisheye display mode its
    // controller knows at once that digital zoom is off.
    void windowModes()
    {
        testsupport::LoggedInSite& site = *SharedSite();
        VideoPlay w(true, 0, 0, nullptr, 3);
        w.resize(640, 360);
        w.show();
        w.PlayChannel(kDome, 0);
        QTRY_VERIFY(w.GetPlayStatus().bPlaying);
        QTRY_VERIFY(w.GetPtzMgr()->IsMousePtz());
        const N_HWND h = w.GetPlayWnd();

        QCOMPARE(site.svc()->AvSetOpticsStatus(h), 0);
        QTRY_VERIFY(!w.GetPtzMgr()->IsMousePtz());
        w.GetPtzMgr()->ptzOpenedSlot();
        SimControl::ClearPtzJournal();
        w.do3DZoom(QPoint(10, 10), QPoint(110, 60));
        QTRY_VERIFY(MouseCalls().contains(QStringLiteral("AvAreaZoom:0")));
        QCOMPARE(LastCall("AvAreaZoom").args[0], 60.0);
        QCOMPARE(site.svc()->AvSetOpticsStatus(h), 0);
        QTRY_VERIFY(w.GetPtzMgr()->IsMousePtz());

        testsupport::StripButtons(w.GetCtrl()).btnZoom->click();
        QVERIFY(w.GetPlayStatus().bDigitalZoom);
        QVERIFY(!w.GetPtzMgr()->IsMousePtz());
        QVERIFY(w.GetPtzMgr()->IsZoomWhole());
        w.SetZoomOff(1);
        QCOMPARE(w.GetPlayStatus().bDigitalZoom, 0);
        int nOn = -1;
        site.svc()->AvGetDigitalStatus(h, nOn);
        QCOMPARE(nOn, 0);
        // A press at the edge now selects nothing.
        SimControl::ClearPtzJournal();
        w.GetPtzMgr()->OnMousePress(QPoint(5, 5));
        QVERIFY(!MouseCalls().contains(QStringLiteral("AvMouseLBtnDown")));

        VideoPlay fish(true, 1, 0, nullptr, 3);
        fish.resize(640, 360);
        fish.show();
        fish.PlayChannel(testsupport::VideoChannelNamed(QStringLiteral("鱼眼 Fisheye Hall")), 0);
        QTRY_VERIFY(fish.GetPlayStatus().bPlaying);
        testsupport::StripButtons(fish.GetCtrl()).btnZoom->click();
        QVERIFY(fish.GetPlayStatus().bDigitalZoom);
        fish.SetFisheyeFixPtzMode(1, FISHEYE_FIX_CEILING, FISHEYE_PTZ_MODE_E(2), true);
        QCOMPARE(fish.GetPlayStatus().bDigitalZoom, 0);
        SimControl::ClearPtzJournal();
        fish.GetPtzMgr()->OnMousePress(QPoint(320, 180));
        QCOMPARE(MouseCalls(), QStringList{"AvFishEyeOnMouseEvent:1"});
    }

    void cursor_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("shape");
        QTest::newRow("mouse PTZ, sector") << int(ModeMousePtz) << QPoint(10, 10) << int(Qt::BitmapCursor);
        QTest::newRow("mouse PTZ, centre") << int(ModeMousePtz) << QPoint(960, 540) << int(Qt::OpenHandCursor);
        QTest::newRow("plain, playing") << int(ModePlain) << QPoint(10, 10) << int(Qt::OpenHandCursor);
        QTest::newRow("digital, whole") << int(ModeDigitalWhole) << QPoint(10, 10) << int(Qt::ArrowCursor);
        QTest::newRow("digital, magnified") << int(ModeDigitalMagnified) << QPoint(10, 10) << int(Qt::OpenHandCursor);
        QTest::newRow("fisheye") << int(ModeFisheye) << QPoint(10, 10) << int(Qt::ArrowCursor);
        QTest::newRow("3D") << int(Mode3D) << QPoint(10, 10) << int(Qt::ArrowCursor);
    }

    void cursor()
    {
        QFETCH(int, mode);
        QFETCH(QPoint, point);
        QFETCH(int, shape);
        MouseWindow w;
        Enter(w, static_cast<Mode>(mode));
        const QCursor c = w.mgr->UpdateCursor(point);
        QCOMPARE(int(c.shape()), shape);
        if (shape == Qt::BitmapCursor) {
            // The sector's picture with its hot spot in the middle; other sectors look different.
            QCOMPARE(c.hotSpot(), QPoint(c.pixmap().width() / 2, c.pixmap().height() / 2));
            const QImage leftUp = c.pixmap().toImage();
            QVERIFY(!leftUp.isNull());
            QVERIFY(w.mgr->UpdateCursor(QPoint(1900, 1000)).pixmap().toImage() != leftUp);
            QVERIFY(w.mgr->UpdateCursor(QPoint(5, 5)).pixmap().toImage() == leftUp);
        }
    }
};

TORVEL_TEST_MAIN(TestVideoPtzManager)
#include "tst_video_ptz_manager.moc"

// The movable frame of the wall canvas: grab regions and cursors, moving and resizing inside the
// drawing, and the area it reports on release.

#include "TestMain.h"
#include "wall_panebase.h"
#include "wall_scene.h"

#include "VideoWallBeans.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

// Sends one mouse event at a point of the frame (frame coordinates).
void Send(QWidget* pWidget, QEvent::Type type, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
                                         ? Qt::MouseButtons(type == QEvent::MouseMove ? button : Qt::NoButton)
                                         : Qt::MouseButtons(button);
    QMouseEvent e(type, pt, pWidget->mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(pWidget, &e);
}

// A point given in canvas coordinates, as the frame sees it.
QPoint InFrame(QWidget* pFrame, const QPoint& ptCanvas)
{
    return pFrame->mapFromParent(ptCanvas);
}

// The areas a frame reported: the signal passes a reference, which a signal spy cannot keep.
struct Moves
{
    explicit Moves(WallPaneBase* pFrame)
    {
        QObject::connect(pFrame, &WallPaneBase::pane_moved, pFrame, [this](QRect& rc) { lstArea << rc; });
    }
    int count() const { return lstArea.size(); }
    QList<QRect> lstArea;
};

} // namespace

class TestWallFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void grabRegionByHover_data();
    void grabRegionByHover();
    void moveStaysInDrawing_data();
    void moveStaysInDrawing();
    void resizeCornerStopsAtDrawing();
    void leftEdgeKeepsMinimumWidth();
    void releaseKeepsSizeInWallUnits();
    void releaseOfResizeConvertsEdges();
    void clickOrSameAreaEmitsNothing();
    void lockedFrameStaysPut();
    void setAreaNeedsWallSize();

private:
    // Hovers, presses at a frame point, moves to a canvas point and releases there.
    void Drag(const QPoint& ptFrame, const QPoint& ptCanvasTo);

    WallScene* m_pScene = nullptr;
    WallPaneBase* m_pFrame = nullptr;
};

void TestWallFrame::init()
{
    // a 2 x 2 wall of 1080p screens drawn 1000 x 562 on a 1000 x 600 canvas
    m_pScene = new WallScene(false);
    m_pScene->resize(1000, 600);
    CVideoWallInfo wall;
    wall.m_lWallId = 1;
    wall.m_nCols = 2;
    wall.m_nRows = 2;
    wall.m_nOutFmt = 14;
    m_pScene->SetWall(wall, CADUCapability());
    m_pScene->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pScene));
    QCOMPARE(m_pScene->GetDrawWidth(), 1000);
    QCOMPARE(m_pScene->GetDrawHeight(), 562);

    m_pFrame = new WallPaneBase(m_pScene->MaxXPos(), m_pScene->MaxYPos(), m_pScene);
    connect(m_pFrame, &WallPaneBase::convert_screen_2_pos_x, m_pScene, &WallScene::OnScreen2PosX, Qt::DirectConnection);
    connect(m_pFrame, &WallPaneBase::convert_screen_2_pos_y, m_pScene, &WallScene::OnScreen2PosY, Qt::DirectConnection);
    connect(m_pFrame, &WallPaneBase::convert_pos_2_screen, m_pScene, &WallScene::OnPos2Screen, Qt::DirectConnection);
    m_pFrame->setMouseTracking(true);
    m_pFrame->SetArea(QRect(QPoint(U / 2, 0), QPoint(U, U)));
    m_pFrame->show();
    QCOMPARE(m_pFrame->geometry(), QRect(QPoint(250, 0), QPoint(500, 281)));
}

void TestWallFrame::cleanup()
{
    delete m_pScene;
    m_pScene = nullptr;
    m_pFrame = nullptr;
}

void TestWallFrame::Drag(const QPoint& ptFrame, const QPoint& ptCanvasTo)
{
    Send(m_pFrame, QEvent::MouseMove, ptFrame, Qt::NoButton);
    Send(m_pFrame, QEvent::MouseButtonPress, ptFrame);
    Send(m_pFrame, QEvent::MouseMove, InFrame(m_pFrame, ptCanvasTo));
    Send(m_pFrame, QEvent::MouseButtonRelease, InFrame(m_pFrame, ptCanvasTo));
}

void TestWallFrame::grabRegionByHover_data()
{
    QTest::addColumn<QPoint>("pt");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("cursor");

    // the frame is 251 x 282 pixels
    QTest::newRow("top-left, outermost") << QPoint(0, 0) << 4 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-left, 1 inside") << QPoint(1, 1) << 4 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-left, 2 inside") << QPoint(2, 2) << 4 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-left, 3 inside") << QPoint(3, 3) << 8 << int(Qt::ArrowCursor);
    QTest::newRow("bottom-right") << QPoint(250, 281) << 6 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left") << QPoint(1, 280) << 5 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right") << QPoint(248, 0) << 7 << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(2, 140) << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(249, 140) << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(120, 1) << 0 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(120, 279) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("centre") << QPoint(120, 140) << 8 << int(Qt::ArrowCursor);
}

void TestWallFrame::grabRegionByHover()
{
    QFETCH(QPoint, pt);
    QFETCH(int, region);
    QFETCH(int, cursor);
    Send(m_pFrame, QEvent::MouseMove, pt, Qt::NoButton);
    QCOMPARE(m_pFrame->GetGrabRegion(), region);
    QCOMPARE(int(m_pFrame->cursor().shape()), cursor);
}

void TestWallFrame::moveStaysInDrawing_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("topLeft");

    // grabbed at (100, 50) of the frame; the frame is 251 x 282
    QTest::newRow("past the left and top") << QPoint(-300, -300) << QPoint(0, 0);
    QTest::newRow("past the right and bottom") << QPoint(2000, 2000) << QPoint(1000 - 251, 562 - 282);
    QTest::newRow("inside") << QPoint(400, 300) << QPoint(300, 250);
}

void TestWallFrame::moveStaysInDrawing()
{
    QFETCH(QPoint, to);
    QFETCH(QPoint, topLeft);
    const QPoint grab(100, 50);
    Send(m_pFrame, QEvent::MouseMove, grab, Qt::NoButton);
    Send(m_pFrame, QEvent::MouseButtonPress, grab);
    Send(m_pFrame, QEvent::MouseMove, InFrame(m_pFrame, to));
    QCOMPARE(m_pFrame->geometry().topLeft(), topLeft);
    QCOMPARE(m_pFrame->size(), QSize(251, 282));
}

void TestWallFrame::resizeCornerStopsAtDrawing()
{
    Moves moved(m_pFrame);
    Drag(QPoint(250, 281), QPoint(3000, 3000));
    // the corner stops at W, H: one pixel further than a whole-frame move may go
    QCOMPARE(m_pFrame->geometry().bottomRight(), QPoint(1000, 562));
    QCOMPARE(moved.count(), 1);
    const QRect area = moved.lstArea.at(0);
    QCOMPARE(area, QRect(QPoint(U / 2, 0), QPoint(2 * U, 2 * U)));
    // a resize ends with the arrow and the centre region
    QCOMPARE(m_pFrame->GetGrabRegion(), 8);
    QCOMPARE(m_pFrame->cursor().shape(), Qt::ArrowCursor);
}

void TestWallFrame::leftEdgeKeepsMinimumWidth()
{
    m_pFrame->setMinimumWidth(100);
    // the right edge is at 500: the left edge stops where the width would reach the minimum
    Send(m_pFrame, QEvent::MouseMove, QPoint(1, 140), Qt::NoButton);
    Send(m_pFrame, QEvent::MouseButtonPress, QPoint(1, 140));
    Send(m_pFrame, QEvent::MouseMove, InFrame(m_pFrame, QPoint(390, 210)));
    QCOMPARE(m_pFrame->geometry().left(), 390);
    Send(m_pFrame, QEvent::MouseMove, InFrame(m_pFrame, QPoint(420, 210)));
    QCOMPARE(m_pFrame->geometry().left(), 390);
    QCOMPARE(m_pFrame->geometry().right(), 500);
    // pulling the left edge past the canvas stops it at 0
    Send(m_pFrame, QEvent::MouseMove, InFrame(m_pFrame, QPoint(-40, 210)));
    QCOMPARE(m_pFrame->geometry().left(), 0);
    QCOMPARE(m_pFrame->geometry().right(), 500);
}

void TestWallFrame::releaseKeepsSizeInWallUnits()
{
    Moves moved(m_pFrame);
    const QRect before = m_pFrame->GetArea();
    Drag(QPoint(100, 50), QPoint(433, 377));
    QCOMPARE(moved.count(), 1);
    const QRect area = moved.lstArea.at(0);
    // the top-left converts from the canvas; the size in wall units stays exactly
    QCOMPARE(area.left(), m_pScene->Screen2PosX(m_pFrame->geometry().left()));
    QCOMPARE(area.top(), m_pScene->Screen2PosY(m_pFrame->geometry().top()));
    QCOMPARE(area.right() - area.left(), before.right() - before.left());
    QCOMPARE(area.bottom() - area.top(), before.bottom() - before.top());
    // the frame leaves the area to the receiver
    QCOMPARE(m_pFrame->GetArea(), before);
}

void TestWallFrame::releaseOfResizeConvertsEdges()
{
    Moves moved(m_pFrame);
    // the top edge up to canvas row 70: only y1 changes
    Drag(QPoint(120, 1), QPoint(120, 70));
    QCOMPARE(moved.count(), 1);
    const QRect area = moved.lstArea.at(0);
    QCOMPARE(area.top(), m_pScene->Screen2PosY(70));
    QCOMPARE(area.left(), U / 2);
    QCOMPARE(area.right(), U);
    QCOMPARE(area.bottom(), U);
}

void TestWallFrame::clickOrSameAreaEmitsNothing()
{
    Moves moved(m_pFrame);
    Send(m_pFrame, QEvent::MouseButtonPress, QPoint(100, 50));
    Send(m_pFrame, QEvent::MouseButtonRelease, QPoint(100, 50));
    QCOMPARE(moved.count(), 0);
    // a move that ends where it started converts to the stored area
    Send(m_pFrame, QEvent::MouseButtonPress, QPoint(100, 50));
    Send(m_pFrame, QEvent::MouseMove, QPoint(100, 50));
    Send(m_pFrame, QEvent::MouseButtonRelease, QPoint(100, 50));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(m_pFrame->geometry(), QRect(QPoint(250, 0), QPoint(500, 281)));
}

void TestWallFrame::lockedFrameStaysPut()
{
    Moves moved(m_pFrame);
    m_pFrame->SetLocked(true);
    Send(m_pFrame, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton);
    QCOMPARE(m_pFrame->GetGrabRegion(), 8);
    QVERIFY(m_pFrame->cursor().shape() != Qt::SizeFDiagCursor);
    Drag(QPoint(100, 50), QPoint(700, 400));
    QCOMPARE(m_pFrame->geometry(), QRect(QPoint(250, 0), QPoint(500, 281)));
    QCOMPARE(moved.count(), 0);
}

void TestWallFrame::setAreaNeedsWallSize()
{
    int nWidth = 0;
    int nHeight = U;
    WallPaneBase frame(&nWidth, &nHeight, m_pScene);
    connect(&frame, &WallPaneBase::convert_pos_2_screen, m_pScene, &WallScene::OnPos2Screen, Qt::DirectConnection);
    const QRect before = frame.geometry();
    frame.SetArea(QRect(QPoint(0, 0), QPoint(U, U)));
    QCOMPARE(frame.geometry(), before);
    QCOMPARE(frame.GetArea(), QRect());
    nWidth = 2 * U;
    frame.RefreshGeometry();
    frame.SetArea(QRect(QPoint(0, 0), QPoint(U, U)));
    QCOMPARE(frame.geometry(), QRect(QPoint(0, 0), QPoint(500, 281)));
}

TORVEL_TEST_MAIN(TestWallFrame)
#include "tst_wall_frame.moc"

// The frameless dialog and its title bar: resize regions, edge dragging, maximise and restore,
// closing and moving by the title.

#include "TestMain.h"
#include "dialog_title.h"
#include "dialogex.h"
#include "group_info.h"
#include "view_save_dlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Starting frame for most tests: it spans x 100 to 499 and y 100 to 399, because QRect's right()
// and bottom() are inclusive. The hover rows and the edge-drag rows count their pixels from these
// bounds.
const QRect kStart(100, 100, 400, 300);
// Set on every fresh dialog in init(). A dragged edge that would take the width below 200 or the
// height below 150 gets the limit handling checked in the edge-drag rows.
const QSize kMinimum(200, 150);

// Delivers a mouse event at a global position, as the window system would to this widget.
void SendMouse(QWidget* pWidget, QEvent::Type type, const QPoint& ptGlobal, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global point is mapped into the widget's own coordinates. That local point is given as
    // both the local and the window position of the event.
    const QPointF ptLocal = pWidget->mapFromGlobal(ptGlobal);
    QMouseEvent event(type, ptLocal, ptLocal, QPointF(ptGlobal), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the widget's handler has run before this
    // returns and the next event is sent.
    QApplication::sendEvent(pWidget, &event);
}

void Hover(QWidget* pWidget, const QPoint& ptGlobal)
{
    // A move with no buttons held, which is the kind of move the dialog uses to choose its resize
    // cursor.
    SendMouse(pWidget, QEvent::MouseMove, ptGlobal, Qt::NoButton, Qt::NoButton);
}

void Drag(QWidget* pWidget, const QPoint& ptFrom, const QPoint& ptTo)
{
    // Hovers first so the dialog sees a plain move before the press, as a real pointer would. The
    // press, drag and release then follow in order.
    Hover(pWidget, ptFrom);
    SendMouse(pWidget, QEvent::MouseButtonPress, ptFrom, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseMove, ptTo, Qt::NoButton, Qt::LeftButton);
    SendMouse(pWidget, QEvent::MouseButtonRelease, ptTo, Qt::LeftButton, Qt::NoButton);
}

DialogTitle* TitleOf(QWidget* pDialog)
{
    // Returns the first DialogTitle found among the dialog's descendants, or null if it has none.
    return pDialog->findChild<DialogTitle*>();
}

QPushButton* MaxButtonOf(QWidget* pDialog)
{
    // The maximise and restore button is found by its object name.
    return pDialog->findChild<QPushButton*>(QStringLiteral("FrameMaxRestore"));
}

} // namespace

// QtTest runs init() before each test function and each data row, and cleanup() after it. So every
// case starts from a new, unshown, parentless dialog.
class TestDialogEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void objectNamesAndFlags();
    void hoverRegions_data();
    void hoverRegions();
    void edgeDrag_data();
    void edgeDrag();
    void staleHoverDoesNotResize();
    void fixedSizeHidesMaximise_data();
    void fixedSizeHidesMaximise();
    void maximiseAndRestore();
    void maximisedIgnoresEdgesAndTitleDrag();
    void closeWhileMaximisedRestoresFirst();
    void titleDragMovesDialog_data();
    void titleDragMovesDialog();
    void titleDoubleClick_data();
    void titleDoubleClick();
    void captionFollowsWindowTitleOnShow();
    void enterAtOnceKeepsTheDialog_data();
    void enterAtOnceKeepsTheDialog();

private:
    // Shows the dialog at its starting geometry and waits until the window system agrees.
    bool ShowAt(const QRect& rc);

    // Owned by the test object. It is created in init(), deleted in cleanup(), and null in
    // between.
    DialogEx* m_pDlg = nullptr;
};

void TestDialogEx::init()
{
    // Created without a parent, so it is a top-level window whose geometry is in screen
    // coordinates, the same coordinates the test points use.
    m_pDlg = new DialogEx(nullptr);
    m_pDlg->setMinimumSize(kMinimum);
}

void TestDialogEx::cleanup()
{
    delete m_pDlg;
    m_pDlg = nullptr;
}

bool TestDialogEx::ShowAt(const QRect& rc)
{
    // The geometry is set before show so the first mapping uses it. It is set again once exposed,
    // because the window system may have placed the window elsewhere while mapping it.
    m_pDlg->setGeometry(rc);
    m_pDlg->show();
    if (!QTest::qWaitForWindowExposed(m_pDlg))
        return false;
    m_pDlg->setGeometry(rc);
    // Waits up to 5000 ms for the window system to report the requested frame. Callers wrap the
    // result in QVERIFY, so a refusal fails the test instead of skewing later coordinates.
    return QTest::qWaitFor([this, rc]() { return m_pDlg->geometry() == rc; }, 5000);
}

void TestDialogEx::objectNamesAndFlags()
{
    QCOMPARE(m_pDlg->objectName(), QStringLiteral("DialogBK"));
    QVERIFY(m_pDlg->windowFlags() & Qt::FramelessWindowHint);
    // Compares the masked type exactly: a frameless Tool window and no other window type.
    QVERIFY((m_pDlg->windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
#ifndef Q_OS_MACOS
    // Bypassing the window manager would take keyboard focus away from the dialog.
    QVERIFY(!(m_pDlg->windowFlags() & Qt::BypassWindowManagerHint));
#endif
    // A one-pixel border on every side. That is why the title checked below starts at (1, 1) and
    // is 400 - 2 = 398 pixels wide.
    QCOMPARE(m_pDlg->contentsMargins(), QMargins(1, 1, 1, 1));
    DialogTitle* pTitle = TitleOf(m_pDlg);
    QVERIFY(pTitle != nullptr);
    QVERIFY(pTitle->findChild<QWidget*>(QStringLiteral("FrameTitle")) != nullptr);
    QVERIFY(pTitle->findChild<QPushButton*>(QStringLiteral("FrameClose")) != nullptr);
    QVERIFY(MaxButtonOf(m_pDlg)->isCheckable());

    QVERIFY(ShowAt(kStart));
    QCOMPARE(pTitle->geometry(), QRect(1, 1, kStart.width() - 2, DialogEx::kTitleHeight));
}

void TestDialogEx::hoverRegions_data()
{
    // Global points to hover over and the cursor shape the dialog is expected to show there.
    QTest::addColumn<QPoint>("ptGlobal");
    QTest::addColumn<int>("nCursor");

    const int nL = kStart.left();
    const int nT = kStart.top();
    const int nR = kStart.right();
    const int nB = kStart.bottom();
    const int nMidX = kStart.center().x();
    const int nMidY = kStart.center().y();

    // These rows set the resize band for each edge: four pixels inside and two outside the edge
    // pixel. For the left edge at x 100, x 98 to 104 give the horizontal resize cursor, while 97
    // and 105 give the arrow.
    QTest::newRow("left edge pixel") << QPoint(nL, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("left band 4 inside") << QPoint(nL + 4, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("left band 5 inside") << QPoint(nL + 5, nMidY) << int(Qt::ArrowCursor);
    QTest::newRow("left band 2 outside") << QPoint(nL - 2, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("left band 3 outside") << QPoint(nL - 3, nMidY) << int(Qt::ArrowCursor);
    QTest::newRow("right edge pixel") << QPoint(nR, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("right band 4 inside") << QPoint(nR - 4, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("right band 5 inside") << QPoint(nR - 5, nMidY) << int(Qt::ArrowCursor);
    QTest::newRow("right band 2 outside") << QPoint(nR + 2, nMidY) << int(Qt::SizeHorCursor);
    QTest::newRow("right band 3 outside") << QPoint(nR + 3, nMidY) << int(Qt::ArrowCursor);
    QTest::newRow("top edge pixel") << QPoint(nMidX, nT) << int(Qt::SizeVerCursor);
    QTest::newRow("top band 4 inside") << QPoint(nMidX, nT + 4) << int(Qt::SizeVerCursor);
    QTest::newRow("top band 2 outside") << QPoint(nMidX, nT - 2) << int(Qt::SizeVerCursor);
    QTest::newRow("top band 3 outside") << QPoint(nMidX, nT - 3) << int(Qt::ArrowCursor);
    QTest::newRow("bottom edge pixel") << QPoint(nMidX, nB) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom band 5 inside") << QPoint(nMidX, nB - 5) << int(Qt::ArrowCursor);
    QTest::newRow("bottom band 2 outside") << QPoint(nMidX, nB + 2) << int(Qt::SizeVerCursor);
    // A corner is where two bands overlap. For example, (104, 98) lies at the inner end of the
    // left band and the outer end of the top band, and still gets the diagonal cursor.
    QTest::newRow("top-left corner") << QPoint(nL, nT) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-left corner, far ends of both bands") << QPoint(nL + 4, nT - 2) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right corner") << QPoint(nR + 2, nB - 4) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left corner") << QPoint(nL - 1, nB + 1) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right corner") << QPoint(nR - 4, nT + 4) << int(Qt::SizeBDiagCursor);
    QTest::newRow("middle") << kStart.center() << int(Qt::ArrowCursor);
}

void TestDialogEx::hoverRegions()
{
    QFETCH(QPoint, ptGlobal);
    QFETCH(int, nCursor);

    QVERIFY(ShowAt(kStart));
    // Every row first hovers at a plain inside point, so the shape compared afterwards comes only
    // from the row's own point.
    Hover(m_pDlg, kStart.center() + QPoint(0, 40));
    Hover(m_pDlg, ptGlobal);
    QCOMPARE(int(m_pDlg->cursor().shape()), nCursor);

    // Leaving gives the arrow back.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pDlg, &leave);
    QCOMPARE(m_pDlg->cursor().shape(), Qt::ArrowCursor);
}

void TestDialogEx::edgeDrag_data()
{
    // The drag's start and end points, an optional maximum width, and the frame expected after the
    // drag.
    QTest::addColumn<QPoint>("ptFrom");
    QTest::addColumn<QPoint>("ptTo");
    QTest::addColumn<int>("nMaxWidth");
    QTest::addColumn<QRect>("rcExpected");

    // The start is (100, 100) to (499, 399); a dragged edge lands one pixel beyond the pointer.
    QTest::newRow("left outwards") << QPoint(100, 250) << QPoint(80, 250) << 0 << QRect(79, 100, 421, 300);
    QTest::newRow("top inwards") << QPoint(300, 100) << QPoint(300, 130) << 0 << QRect(100, 129, 400, 271);
    QTest::newRow("right outwards") << QPoint(499, 250) << QPoint(600, 250) << 0 << QRect(100, 100, 502, 300);
    QTest::newRow("bottom inwards") << QPoint(300, 399) << QPoint(300, 350) << 0 << QRect(100, 100, 400, 252);
    QTest::newRow("top-left") << QPoint(100, 100) << QPoint(90, 95) << 0 << QRect(89, 94, 411, 306);
    QTest::newRow("bottom-right") << QPoint(499, 399) << QPoint(520, 410) << 0 << QRect(100, 100, 422, 312);
    QTest::newRow("bottom-left") << QPoint(100, 399) << QPoint(110, 420) << 0 << QRect(109, 100, 391, 322);
    QTest::newRow("top-right") << QPoint(499, 100) << QPoint(480, 120) << 0 << QRect(100, 119, 382, 281);
    QTest::newRow("middle does nothing") << QPoint(300, 250) << QPoint(350, 300) << 0 << kStart;
    // Past a size limit a dragged left or top edge stays put: the dialog must not shift.
    QTest::newRow("left past the minimum") << QPoint(100, 250) << QPoint(350, 250) << 0 << kStart;
    // A pointer at x 301 would put the left edge at 300, giving a width of 200, exactly the
    // minimum. Even so, the frame is expected to stay at kStart.
    QTest::newRow("left to exactly the minimum") << QPoint(100, 250) << QPoint(301, 250) << 0 << kStart;
    QTest::newRow("top past the minimum") << QPoint(300, 100) << QPoint(300, 320) << 0 << kStart;
    QTest::newRow("top-left past both minimums") << QPoint(100, 100) << QPoint(450, 380) << 0 << kStart;
    // Each axis is judged on its own. The left edge at 449 would leave a width of 51, so x is
    // kept. The top edge at 119 leaves a height of 281, which is allowed.
    QTest::newRow("top-left, only the width past it")
        << QPoint(100, 100) << QPoint(450, 120) << 0 << QRect(100, 119, 400, 281);
    // The left edge at 19 would make the width 481, which is over the 450 limit, so nothing moves.
    QTest::newRow("left past the maximum") << QPoint(100, 250) << QPoint(20, 250) << 450 << kStart;
    // A right or bottom edge is held at the limit.
    QTest::newRow("right past the minimum") << QPoint(499, 250) << QPoint(150, 250) << 0 << QRect(100, 100, 200, 300);
    QTest::newRow("right past the maximum") << QPoint(499, 250) << QPoint(600, 250) << 450 << QRect(100, 100, 450, 300);
}

void TestDialogEx::edgeDrag()
{
    QFETCH(QPoint, ptFrom);
    QFETCH(QPoint, ptTo);
    QFETCH(int, nMaxWidth);
    QFETCH(QRect, rcExpected);

    // A value of 0 means no maximum is set. The limit is applied before ShowAt so the first frame
    // is laid out under it.
    if (nMaxWidth > 0)
        m_pDlg->setMaximumWidth(nMaxWidth);
    QVERIFY(ShowAt(kStart));
    Drag(m_pDlg, ptFrom, ptTo);
    // QTRY_COMPARE retries because the window system may apply the new geometry after the events
    // have returned.
    QTRY_COMPARE(m_pDlg->geometry(), rcExpected);
    // Only the held button drags: a later plain move changes nothing.
    Hover(m_pDlg, ptTo + QPoint(7, 7));
    // The short wait gives any late geometry change time to arrive before the frame is compared
    // again.
    QTest::qWait(20);
    QCOMPARE(m_pDlg->geometry(), rcExpected);
}

void TestDialogEx::staleHoverDoesNotResize()
{
    QVERIFY(ShowAt(kStart));
    // The pointer found the left edge, then crossed child widgets (whose hovering the dialog
    // never sees) and was pressed in the middle.
    Hover(m_pDlg, QPoint(kStart.left(), kStart.center().y()));
    QCOMPARE(m_pDlg->cursor().shape(), Qt::SizeHorCursor);
    SendMouse(m_pDlg, QEvent::MouseButtonPress, kStart.center(), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_pDlg, QEvent::MouseMove, kStart.center() + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(m_pDlg, QEvent::MouseButtonRelease, kStart.center() + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    QTest::qWait(20);
    // The press lands in the middle, and the frame is expected unchanged. The left-edge region
    // found by the earlier hover must therefore not carry over to the press.
    QCOMPARE(m_pDlg->geometry(), kStart);
}

void TestDialogEx::fixedSizeHidesMaximise_data()
{
    // There are three ways to fix the size: 0 is a fixed horizontal size policy, 1 makes the
    // minimum equal the maximum, and 2 calls SetMaxEnable(false).
    QTest::addColumn<int>("nHow");
    QTest::newRow("fixed horizontal size policy") << 0;
    QTest::newRow("minimum equals maximum") << 1;
    QTest::newRow("SetMaxEnable(false)") << 2;
}

void TestDialogEx::fixedSizeHidesMaximise()
{
    QFETCH(int, nHow);

    QRect rcStart = kStart;
    if (nHow == 0) {
        m_pDlg->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    } else if (nHow == 1) {
        // The fixed size equals kStart's size, so ShowAt can still reach kStart exactly.
        m_pDlg->setFixedSize(kStart.size());
    } else {
        m_pDlg->SetMaxEnable(false);
    }
    QVERIFY(ShowAt(rcStart));
    QVERIFY(MaxButtonOf(m_pDlg)->isHidden());

    // No resize cursor anywhere, no resizing.
    Hover(m_pDlg, QPoint(kStart.left(), kStart.center().y()));
    QCOMPARE(m_pDlg->cursor().shape(), Qt::ArrowCursor);
    Hover(m_pDlg, kStart.bottomRight());
    QCOMPARE(m_pDlg->cursor().shape(), Qt::ArrowCursor);
    // Tries to resize from the bottom-right corner. The geometry comparison further down confirms
    // that nothing changed.
    Drag(m_pDlg, kStart.bottomRight(), kStart.bottomRight() + QPoint(40, 40));

    // A double-click on the title does not maximise.
    DialogTitle* pTitle = TitleOf(m_pDlg);
    const QPoint ptTitle = pTitle->mapToGlobal(QPoint(20, 10));
    SendMouse(pTitle, QEvent::MouseButtonDblClick, ptTitle, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(20);
    QVERIFY(!m_pDlg->isMaximized());
    QCOMPARE(m_pDlg->geometry(), kStart);

    // A later show does not bring the button back.
    m_pDlg->hide();
    // Every size constraint the rows set is removed here. Even so, the button is expected to stay
    // hidden at the next show.
    m_pDlg->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_pDlg->setMinimumSize(kMinimum);
    m_pDlg->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_pDlg->show();
    QVERIFY(MaxButtonOf(m_pDlg)->isHidden());
}

void TestDialogEx::maximiseAndRestore()
{
    QVERIFY(ShowAt(kStart));
    QPushButton* pMax = MaxButtonOf(m_pDlg);
    QVERIFY(!pMax->isHidden());

    pMax->click();
    QTRY_VERIFY(m_pDlg->isMaximized());
    QVERIFY(pMax->isChecked());
    // While maximised the border margins drop to zero, so the title spans the whole width starting
    // at (0, 0).
    QCOMPARE(m_pDlg->contentsMargins(), QMargins(0, 0, 0, 0));
    // Retried because the title's layout follows the resize after the click has returned.
    QTRY_COMPARE(TitleOf(m_pDlg)->geometry(), QRect(0, 0, m_pDlg->width(), DialogEx::kTitleHeight));

    pMax->click();
    QTRY_VERIFY(!m_pDlg->isMaximized());
    // Restoring is expected to bring back exactly the frame the dialog had before it was
    // maximised.
    QTRY_COMPARE(m_pDlg->geometry(), kStart);
    QVERIFY(!pMax->isChecked());
    QCOMPARE(m_pDlg->contentsMargins(), QMargins(1, 1, 1, 1));
    QTRY_COMPARE(TitleOf(m_pDlg)->geometry(), QRect(1, 1, kStart.width() - 2, DialogEx::kTitleHeight));
}

void TestDialogEx::maximisedIgnoresEdgesAndTitleDrag()
{
    QVERIFY(ShowAt(kStart));
    m_pDlg->OnMaxWindow();
    const QRect rcMax = m_pDlg->screen()->availableGeometry();
    // If the frame never reaches the screen's available area within 3000 ms, the test is skipped
    // rather than failed.
    if (!QTest::qWaitFor([this, rcMax]() { return m_pDlg->geometry() == rcMax; }, 3000))
        QSKIP("the platform does not maximise windows (no window manager)");

    // Both a corner drag and a title drag are attempted; the frame compared after them must still
    // equal the maximised one.
    Drag(m_pDlg, rcMax.bottomRight(), rcMax.bottomRight() - QPoint(50, 50));
    DialogTitle* pTitle = TitleOf(m_pDlg);
    Drag(pTitle, pTitle->mapToGlobal(QPoint(20, 10)), pTitle->mapToGlobal(QPoint(80, 60)));
    QTest::qWait(20);
    QCOMPARE(m_pDlg->geometry(), rcMax);
}

void TestDialogEx::closeWhileMaximisedRestoresFirst()
{
    QVERIFY(ShowAt(kStart));
    m_pDlg->OnMaxWindow();
    QTRY_VERIFY(m_pDlg->isMaximized());

    QSignalSpy spyRejected(m_pDlg, &QDialog::rejected);
    m_pDlg->findChild<QPushButton*>(QStringLiteral("FrameClose"))->click();
    // The close button rejects the dialog exactly once and hides it, even while it is maximised.
    QCOMPARE(spyRejected.count(), 1);
    QVERIFY(!m_pDlg->isVisible());

    // The next show opens it at its normal size.
    m_pDlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDlg));
    // The size is compared, not the position, because the window system may place the reopened
    // window itself.
    QTRY_COMPARE(m_pDlg->geometry().size(), kStart.size());
    QVERIFY(!m_pDlg->isMaximized());
    QVERIFY(!MaxButtonOf(m_pDlg)->isChecked());
}

void TestDialogEx::titleDragMovesDialog_data()
{
    // The press point is measured from the title's right end. With a title 398 pixels wide, local
    // x 327 (71 from the right) drags the dialog, while x 328 (70 from the right) falls in the
    // area left to the buttons.
    QTest::addColumn<int>("nPressFromRight");
    QTest::addColumn<bool>("bMoves");
    QTest::newRow("caption area") << 200 << true;
    QTest::newRow("just left of the buttons") << 71 << true;
    QTest::newRow("over the buttons") << 70 << false;
    QTest::newRow("rightmost pixel") << 1 << false;
}

void TestDialogEx::titleDragMovesDialog()
{
    QFETCH(int, nPressFromRight);
    QFETCH(bool, bMoves);

    QVERIFY(ShowAt(kStart));
    DialogTitle* pTitle = TitleOf(m_pDlg);
    const QPoint ptFrom = pTitle->mapToGlobal(QPoint(pTitle->width() - nPressFromRight, 15));
    const QPoint ptDelta(37, 23);

    SendMouse(pTitle, QEvent::MouseButtonPress, ptFrom, Qt::LeftButton, Qt::LeftButton);
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + QPoint(10, 3), Qt::NoButton, Qt::LeftButton);
    // The result depends on the press point and the last move only. The dialog should end at
    // kStart moved by (37, 23), at (137, 123), whatever the intermediate move was.
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + ptDelta, Qt::NoButton, Qt::LeftButton);
    SendMouse(pTitle, QEvent::MouseButtonRelease, ptFrom + ptDelta, Qt::LeftButton, Qt::NoButton);

    const QRect rcExpected = bMoves ? kStart.translated(ptDelta) : kStart;
    QTRY_COMPARE(m_pDlg->geometry(), rcExpected);

    // After the release further moves leave the dialog alone.
    SendMouse(pTitle, QEvent::MouseMove, ptFrom + QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(m_pDlg->geometry(), rcExpected);
}

void TestDialogEx::titleDoubleClick_data()
{
    QTest::addColumn<int>("nFromRight");
    QTest::addColumn<bool>("bMaximises");
    QTest::newRow("caption area") << 200 << true;
    // Sixty pixels from the right lies inside the 70-pixel button area, so this double-click must
    // not maximise.
    QTest::newRow("over the buttons") << 60 << false;
}

void TestDialogEx::titleDoubleClick()
{
    QFETCH(int, nFromRight);
    QFETCH(bool, bMaximises);

    QVERIFY(ShowAt(kStart));
    DialogTitle* pTitle = TitleOf(m_pDlg);
    const QPoint pt = pTitle->mapToGlobal(QPoint(pTitle->width() - nFromRight, 15));
    SendMouse(pTitle, QEvent::MouseButtonDblClick, pt, Qt::LeftButton, Qt::LeftButton);
    if (bMaximises)
        QTRY_VERIFY(m_pDlg->isMaximized());
    else {
        QTest::qWait(20);
        QVERIFY(!m_pDlg->isMaximized());
    }
}

void TestDialogEx::captionFollowsWindowTitleOnShow()
{
    m_pDlg->setWindowTitle(QStringLiteral("Edit Device"));
    // SetTitle changes the caption directly, and showing replaces it with the window title.
    m_pDlg->SetTitle(QStringLiteral("temporary"));
    QCOMPARE(TitleOf(m_pDlg)->GetTitle(), QStringLiteral("temporary"));
    QVERIFY(ShowAt(kStart));
    QCOMPARE(TitleOf(m_pDlg)->GetTitle(), QStringLiteral("Edit Device"));

    // Even an empty window title replaces a caption set in between.
    m_pDlg->hide();
    m_pDlg->setWindowTitle(QString());
    m_pDlg->SetTitle(QStringLiteral("again"));
    m_pDlg->show();
    // An empty window title still replaces the "again" caption at show.
    QCOMPARE(TitleOf(m_pDlg)->GetTitle(), QString());
}

namespace {

// A form that puts the first focus on its second edit itself.
class FocusedFormDialog : public DialogEx
{
public:
    FocusedFormDialog()
    {
        auto* pLayout = new QVBoxLayout(this);
        pLayout->setContentsMargins(10, kTitleHeight + 10, 10, 10);
        auto* pFirst = new QLineEdit(this);
        pFirst->setObjectName(QStringLiteral("first"));
        auto* pSecond = new QLineEdit(this);
        pSecond->setObjectName(QStringLiteral("second"));
        auto* pOk = new QPushButton(QStringLiteral("OK"), this);
        pLayout->addWidget(pFirst);
        pLayout->addWidget(pSecond);
        pLayout->addWidget(pOk);
        // Pressing OK with an empty second edit asks for it: the dialog stays.
        connect(pOk, &QPushButton::clicked, this, [this, pSecond]() {
            if (!pSecond->text().isEmpty())
                accept();
        });
        // Focus is requested while the dialog is still hidden. The test expects showing the dialog
        // to keep this choice.
        pSecond->setFocus();
    }
};

} // namespace

// Enter pressed as soon as a dialog opens goes to its form, never to the title bar's close
// button: the dialog stays open (its OK refuses the empty name) and the focus is on the input its
// form chose, else on its first input.
void TestDialogEx::enterAtOnceKeepsTheDialog_data()
{
    // The first column picks which dialog to build; the second is the object name of the widget
    // expected to hold focus once the dialog is active.
    QTest::addColumn<int>("nDialog");
    QTest::addColumn<QString>("strFocus");
    QTest::newRow("group name") << 0 << "oGroupInfoAddEdit";
    QTest::newRow("view saved as a new one") << 1 << "oViewName";
    QTest::newRow("form's own first focus") << 2 << "second";
}

void TestDialogEx::enterAtOnceKeepsTheDialog()
{
    QFETCH(int, nDialog);
    QFETCH(QString, strFocus);
    std::unique_ptr<DialogEx> pDlg;
    if (nDialog == 0) {
        pDlg.reset(new GroupInfo());
    } else if (nDialog == 1) {
        auto* pSave = new ViewSaveDlg();
        // Given an empty current name, so Enter meets an empty name field that its OK refuses.
        pSave->SetCurName(0, QString());
        pDlg.reset(pSave);
    } else {
        pDlg.reset(new FocusedFormDialog());
    }
    pDlg->show();
    // Focus settles only once the window is active, so the test waits for activation rather than
    // mere exposure.
    QVERIFY(QTest::qWaitForWindowActive(pDlg.get()));
    QWidget* pFocus = QApplication::focusWidget();
    QVERIFY(pFocus != nullptr);
    QCOMPARE(pFocus->objectName(), strFocus);
    QTest::keyClick(pFocus, Qt::Key_Return);
    QVERIFY(pDlg->isVisible());
    // A result of 0 is QDialog::Rejected's value: Enter neither accepted the dialog nor closed it.
    QCOMPARE(pDlg->result(), 0);
    QCOMPARE(QApplication::focusWidget(), pFocus);

    // The title bar's buttons are for the mouse alone.
    for (QPushButton* pButton : TitleOf(pDlg.get())->findChildren<QPushButton*>())
        QCOMPARE(pButton->focusPolicy(), Qt::NoFocus);
}

TORVEL_TEST_MAIN(TestDialogEx)
#include "tst_dialogex.moc"

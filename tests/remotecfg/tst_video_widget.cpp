// The OSD preview widget: grid and pixel positions, picking and dragging area labels, the
// table the library draws, resizing, full screen and its menu.

#include "TestMain.h"
#include "video_widget.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

Q_DECLARE_METATYPE(QPoint)

namespace {

// The channel is channel 0 of the test site's encoding device named "PTZ Dome", built by MakeChnId
// from that device's id.
CHN_ID DomeChannel()
{
    return MakeChnId(testsupport::EncodingDeviceNamed("PTZ Dome").m_lDevId, 0);
}

// The result is the channel the library plays into the window. It is -1 when the status query
// fails or the play type is 0, so a window that plays nothing never equals a real channel, which
// is above 0.
CHN_ID PlayingChannel(N_HWND hWnd)
{
    CPlayStatusBean status;
    if (CServiceManager::GetInstance()->AvPlayGetStatus(hWnd, status) != 0 || status.enPlayType == 0)
        return -1;
    return status.lChnId;
}

// The event goes straight to the widget, with the global position mapped from the widget point, so
// no real pointer is involved.
void Mouse(QWidget* pWidget, QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pt, pWidget->mapToGlobal(pt), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &event);
}

// Presses at a point, moves by the offset in steps and releases, with the given button.
void Drag(QWidget* pWidget, QPoint ptFrom, QPoint offset, Qt::MouseButton button = Qt::LeftButton)
{
    // The three moves go to thirds of the offset, and QPoint division rounds each component, so an
    // offset of 800 moves to 267, 533 and 800. The moves carry the held button so that the widget
    // treats them as a drag.
    Mouse(pWidget, QEvent::MouseButtonPress, ptFrom, button, button);
    for (int i = 1; i <= 3; ++i)
        Mouse(pWidget, QEvent::MouseMove, ptFrom + offset * i / 3, Qt::NoButton, button);
    Mouse(pWidget, QEvent::MouseButtonRelease, ptFrom + offset, button, Qt::NoButton);
}

QRect RectHeld(N_HWND hWnd, int nIndex)
{
    // An index past the list yields QRect(-1, -1, 0, 0), so a comparison with a real position
    // fails instead of reading past the end.
    const std::vector<COSDArea> lst = SimControl::OsdAreasOf(hWnd);
    return nIndex < static_cast<int>(lst.size()) ? lst[nIndex].m_rcArea : QRect(-1, -1, 0, 0);
}

} // namespace

class TestVideoWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QPoint>();
        // The login happens once for the whole run, and every test reuses that session and the
        // dome channel.
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
        m_lChn = DomeChannel();
        QVERIFY(m_lChn > 0);
    }
    void cleanupTestCase() { m_site.reset(); }
    void init()
    {
        m_pMessages.reset(new Messages);
        // As on its page: a child widget of 366 x 206 pixels.
        m_pHost.reset(new QWidget);
        m_pHost->resize(800, 500);
        m_pWidget = new CVideoWidget(m_pHost.get());
        m_pWidget->setGeometry(0, 0, 366, 206);
        m_pHost->show();
        // The window is exposed before winId() is taken, so preview starts on the native handle of
        // a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_pHost.get()));
        m_hWnd = m_pWidget->winId();
        QCOMPARE(m_pWidget->StartPreview(m_lChn, m_hWnd), 0);
    }
    void cleanup()
    {
        testsupport::StopWatching();
        // The current winId() is used because a switch to full screen may have left it different
        // from m_hWnd.
        m_pWidget->StopPreview(m_pWidget->winId());
        // Destroying the host also deletes m_pWidget, its child, so the widget is never deleted on
        // its own.
        m_pHost.reset();
        m_pMessages.reset();
    }

    void gridToPixel_data();
    void gridToPixel();
    void dragReportsGridPosition_data();
    void dragReportsGridPosition();
    void onlyShownLabelsArePicked_data();
    void onlyShownLabelsArePicked();
    void rightButtonMovesNothing();
    void resizeKeepsGridPositions();
    void menuOffersOneEntry();
    void fullScreenPlaysOnTheNewWindow();
    void pictureRefusedAreasStillHanded();

private:
    std::unique_ptr<LoggedInSite> m_site;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<QWidget> m_pHost;
    CVideoWidget* m_pWidget = nullptr;
    CHN_ID m_lChn = 0;
    N_HWND m_hWnd = 0;
};

void TestVideoWidget::gridToPixel_data()
{
    QTest::addColumn<QPoint>("grid");
    QTest::addColumn<QPoint>("pixel");
    // The expected pixels match rounding grid * size / 9999. Grid 5000 gives 183.02 and 103.01,
    // grid 9999 reaches the full 366 x 206, grid 1 gives 0.04, and grid 27 gives 0.99 and 0.56,
    // both rounding to 1.
    QTest::newRow("middle") << QPoint(5000, 5000) << QPoint(183, 103);
    QTest::newRow("far corner") << QPoint(9999, 9999) << QPoint(366, 206);
    QTest::newRow("rounds down") << QPoint(1, 1) << QPoint(0, 0);
    QTest::newRow("rounds up") << QPoint(27, 27) << QPoint(1, 1);
}

void TestVideoWidget::gridToPixel()
{
    QFETCH(QPoint, grid);
    QFETCH(QPoint, pixel);
    m_pWidget->SetAreaInfo(3, grid, QStringLiteral("Area4"), 1);
    QCOMPARE(RectHeld(m_hWnd, 3).topLeft(), pixel);
    // The library's copy follows every change.
    m_pWidget->SetAreaPos(3, QPoint(0, 0));
    QCOMPARE(RectHeld(m_hWnd, 3).topLeft(), QPoint(0, 0));
}

void TestVideoWidget::dragReportsGridPosition_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("grid");
    // The label starts at grid (0, 0) and is pressed at (5, 5). Its top left moves by the offset,
    // held within 0..336 across and 0..190 down. The reported grid matches rounding pixel * 9999 /
    // size: 336 gives 9179.4, so 9179, and 190 gives 9222.4, so 9222.
    QTest::newRow("to the middle") << QPoint(183, 103) << QPoint(5000, 5000);
    QTest::newRow("stops at the far edges") << QPoint(800, 800) << QPoint(9179, 9222);
    QTest::newRow("stops at zero") << QPoint(-300, -300) << QPoint(0, 0);
    QTest::newRow("not moved") << QPoint(0, 0) << QPoint(0, 0);
}

void TestVideoWidget::dragReportsGridPosition()
{
    QFETCH(QPoint, offset);
    QFETCH(QPoint, grid);
    m_pWidget->SetAreaInfo(0, QPoint(0, 0), QStringLiteral("Area1"), 1);
    QSignalSpy spy(m_pWidget, &CVideoWidget::sigAreaPosChanged);
    Drag(m_pWidget, QPoint(5, 5), offset);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<ulong>(), 0ul);
    QCOMPARE(spy.at(0).at(1).value<QPoint>(), grid);
    QCOMPARE(RectHeld(m_hWnd, 0).topLeft(), QPoint(qBound(0, offset.x(), 336), qBound(0, offset.y(), 190)));
}

void TestVideoWidget::onlyShownLabelsArePicked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("emitted");
    // Only a shown label with text, pressed inside it, starts a move. A hidden label, an empty
    // text, or a press at (200, 150) away from the label at the top left reports nothing.
    QTest::newRow("shown label") << "Area1" << 1 << QPoint(5, 5) << 1;
    QTest::newRow("hidden label") << "Area1" << 0 << QPoint(5, 5) << 0;
    QTest::newRow("empty text") << "" << 1 << QPoint(0, 0) << 0;
    QTest::newRow("beside the label") << "Area1" << 1 << QPoint(200, 150) << 0;
}

void TestVideoWidget::onlyShownLabelsArePicked()
{
    QFETCH(QString, text);
    QFETCH(int, shown);
    QFETCH(QPoint, press);
    QFETCH(int, emitted);
    m_pWidget->SetAreaInfo(0, QPoint(0, 0), text, shown);
    QSignalSpy spy(m_pWidget, &CVideoWidget::sigAreaPosChanged);
    Drag(m_pWidget, press, QPoint(40, 40));
    QCOMPARE(spy.count(), emitted);
}

void TestVideoWidget::rightButtonMovesNothing()
{
    m_pWidget->SetAreaInfo(1, QPoint(5000, 5000), QStringLiteral("Area2"), 1);
    QSignalSpy spy(m_pWidget, &CVideoWidget::sigAreaPosChanged);
    // The press at (190, 108) falls inside the label placed at pixel (183, 103). The right button
    // still reports the area once, but its grid position is unchanged and the label stays in
    // place.
    Drag(m_pWidget, QPoint(190, 108), QPoint(50, 50), Qt::RightButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).value<QPoint>(), QPoint(5000, 5000));
    QCOMPARE(RectHeld(m_hWnd, 1).topLeft(), QPoint(183, 103));
}

void TestVideoWidget::resizeKeepsGridPositions()
{
    m_pWidget->SetAreaInfo(2, QPoint(5000, 5000), QStringLiteral("Area3"), 1);
    m_pWidget->resize(732, 412);
    // The position is polled because the labels are repositioned only after the resize is handled.
    // Grid 5000 on 732 x 412 lands on pixel (366, 206), half of each side.
    QTRY_COMPARE(RectHeld(m_hWnd, 2).topLeft(), QPoint(366, 206));
    // A drop after the resize converts with the new size.
    QSignalSpy spy(m_pWidget, &CVideoWidget::sigAreaPosChanged);
    // A zero drag on the moved label converts 366 * 9999 / 732 = 4999.5, which rounds back to
    // 5000.
    Drag(m_pWidget, QPoint(370, 210), QPoint(0, 0));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).value<QPoint>(), QPoint(5000, 5000));
}

void TestVideoWidget::menuOffersOneEntry()
{
    // The widget is full screen once this menu has been seen, so its single entry was carried out.
    // The second menu, shown in full screen, offers only the way back.
    testsupport::MenuCatcher normal(QStringLiteral("Full Screen"));
    QContextMenuEvent first(QContextMenuEvent::Mouse, QPoint(10, 10), m_pWidget->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(m_pWidget, &first);
    QTRY_VERIFY(normal.bSeen);
    QCOMPARE(normal.lstTexts, QStringList({QStringLiteral("Full Screen")}));
    QVERIFY(m_pWidget->isFullScreen());

    testsupport::MenuCatcher full(QStringLiteral("Exit Full Screen"));
    QContextMenuEvent second(QContextMenuEvent::Mouse, QPoint(10, 10), m_pWidget->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(m_pWidget, &second);
    QTRY_VERIFY(full.bSeen);
    QCOMPARE(full.lstTexts, QStringList({QStringLiteral("Exit Full Screen")}));
    QVERIFY(!m_pWidget->isFullScreen());

    // A right double click changes nothing.
    QTest::mouseDClick(m_pWidget, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!m_pWidget->isFullScreen());
}

void TestVideoWidget::fullScreenPlaysOnTheNewWindow()
{
    m_pWidget->SetAreaInfo(0, QPoint(5000, 5000), QStringLiteral("Area1"), 1);
    QTest::mouseDClick(m_pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(m_pWidget->isFullScreen());
    // The handle is read again because full screen may give the widget a different native window;
    // the preview and all eight areas must be found on it.
    const N_HWND hNow = m_pWidget->winId();
    QCOMPARE(PlayingChannel(hNow), m_lChn);
    QCOMPARE(SimControl::OsdAreasOf(hNow).size(), size_t(8));
    QCOMPARE(SimControl::OsdAreasOf(hNow)[0].m_strText, QStringLiteral("Area1"));
    // The old handle must have stopped playing only when the handle changed.
    if (hNow != m_hWnd)
        QCOMPARE(PlayingChannel(m_hWnd), CHN_ID(-1));
    QTest::mouseDClick(m_pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(!m_pWidget->isFullScreen());
    QCOMPARE(PlayingChannel(m_pWidget->winId()), m_lChn);
}

void TestVideoWidget::pictureRefusedAreasStillHanded()
{
    m_pWidget->StopPreview(m_hWnd);
    m_pMessages->Clear();
    // The next AvPlayLive call fails once with the given code. StartPreview still returns 0 and
    // shows one message, so the failure is reported rather than returned.
    SimControl::FailNext("AvPlayLive", 1, 5023);
    QCOMPARE(m_pWidget->StartPreview(m_lChn, m_hWnd), 0);
    QCOMPARE(m_pMessages->All(), QStringList({QStringLiteral("Media stream not ready.")}));
    QCOMPARE(m_pMessages->Kinds(), QList<int>({1}));
    // Even with the picture refused, the areas reach the library: grid 9999 across maps to the
    // right edge at 366.
    m_pWidget->SetAreaInfo(4, QPoint(9999, 0), QStringLiteral("Area5"), 1);
    QCOMPARE(RectHeld(m_hWnd, 4).topLeft(), QPoint(366, 0));
}

TORVEL_TEST_MAIN(TestVideoWidget)
#include "tst_video_widget.moc"

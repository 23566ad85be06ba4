// The strip in a pane's corner and the pane's frame with the split lines of a window layout.

#include "TestMain.h"
#include "wall_grid.h"
#include "wall_pane_status.h"

#include "WallFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace testsupport;

namespace {

// Turns a brace list into the vector type that SplitLines returns, so data rows can list segments
// inline.
QVector<QLine> Lines(std::initializer_list<QLine> lines)
{
    return QVector<QLine>(lines);
}

} // namespace

class TestWallGrid : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void paintsLinesOnlyWhenAsked_data();
    void paintsLinesOnlyWhenAsked();
    void stripItems_data();
    void stripItems();
    void stripCloseButton();
    void stripItemOrder_data();
    void stripItemOrder();
};

void TestWallGrid::splitLines_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QVector<QLine>>("lines");

    // 1001 x 701 puts the frame's last pixel at x 1000 and y 700.
    const QRect big(0, 0, 1001, 701);
    // segments that reach the far side end on the frame's last pixel, never short of it nor past it
    QTest::newRow("4: left column, block, two cells")
        << 4 << big << Lines({QLine(333, 0, 333, 700), QLine(333, 466, 1000, 466), QLine(666, 466, 666, 700)});
    // The steps are 403/4 = 100 and 303/4 = 75, so the lines sit at multiples of these. The
    // leftover 3 pixels on each axis go to the last cells.
    QTest::newRow("10: block, right column, bottom row, uneven remainder")
        << 10 << QRect(0, 0, 403, 303)
        << Lines({QLine(300, 0, 300, 302), QLine(0, 225, 402, 225), QLine(300, 75, 402, 75),
                  QLine(300, 150, 402, 150), QLine(100, 225, 100, 302), QLine(200, 225, 200, 302)});
    // 1001/8 = 125 and 701/8 = 87, so seven full-length lines run each way.
    QVector<QLine> grid8;
    for (int i = 1; i < 8; ++i)
        grid8 << QLine(i * 125, 0, i * 125, 700);
    for (int j = 1; j < 8; ++j)
        grid8 << QLine(0, j * 87, 1000, j * 87);
    QTest::newRow("20: equal grid of 8") << 20 << big << grid8;
    // 200/2 = 100 and 100/2 = 50; the lines end on the last pixels, 99 and 199.
    QTest::newRow("3: 2 x 2, an even division") << 3 << QRect(0, 0, 200, 100)
                                                << Lines({QLine(100, 0, 100, 99), QLine(0, 50, 199, 50)});
    // Dividing 2 pixels truncates every step to 0. Both lines collapse onto x 0 and are still
    // returned rather than dropped.
    QTest::newRow("narrower than the division")
        << 2 << QRect(0, 0, 2, 100) << Lines({QLine(0, 0, 0, 99), QLine(0, 0, 0, 99)});
    // Layouts 5, 0 and 18 have no split lines, and 21, past the table, gives none either.
    QTest::newRow("5 draws none") << 5 << big << QVector<QLine>();
    QTest::newRow("one pane draws none") << 0 << big << QVector<QLine>();
    QTest::newRow("18 draws none") << 18 << big << QVector<QLine>();
    QTest::newRow("beyond the table draws none") << 21 << big << QVector<QLine>();
}

void TestWallGrid::splitLines()
{
    QFETCH(int, layout);
    QFETCH(QRect, frame);
    QFETCH(QVector<QLine>, lines);

    QCOMPARE(WallGrid::SplitLines(layout, frame), lines);
}

void TestWallGrid::paintsLinesOnlyWhenAsked_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("count");

    // On a 301 x 201 grid, layout 4 paints one dotted line per split segment, three in all.
    QTest::newRow("layout 4 shown") << 4 << true << 3;
    QTest::newRow("layout 4, flag cleared") << 4 << false << 0;
    // Layout 5 paints nothing even when the lines are asked for.
    QTest::newRow("layout 5 shown") << 5 << true << 0;
}

void TestWallGrid::paintsLinesOnlyWhenAsked()
{
    QFETCH(int, layout);
    QFETCH(bool, show);
    QFETCH(int, count);

    WallGrid grid;
    grid.resize(301, 201);
    grid.SetLayoutType(layout);
    grid.SetShowSplitLines(show);
    // DottedLines counts the dotted lines that the grid actually paints.
    QCOMPARE(DottedLines(&grid).size(), count);
}

void TestWallGrid::stripItems_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("width");

    // Each shown item adds 16 pixels. With none shown the strip stays 1 wide, not 0.
    QTest::newRow("none") << false << false << false << 0 << 1;
    QTest::newRow("close only") << true << false << false << 1 << 16;
    QTest::newRow("status and alarm") << false << true << true << 2 << 32;
    QTest::newRow("all") << true << true << true << 3 << 48;
}

void TestWallGrid::stripItems()
{
    QFETCH(bool, close);
    QFETCH(bool, status);
    QFETCH(bool, alarm);
    QFETCH(int, shown);
    QFETCH(int, width);

    QWidget host;
    // The host owns the strip, so the strip is deleted with the host at the end of the test.
    auto* pStrip = new WallPaneStatus(&host);
    QCOMPARE(pStrip->ShowItems(close, status, alarm), shown);
    QCOMPARE(pStrip->width(), width);
    QCOMPARE(pStrip->GetCloseBtn()->isVisibleTo(pStrip), close);
    QCOMPARE(pStrip->GetStatusLabel()->isVisibleTo(pStrip), status);
    QCOMPARE(pStrip->GetAlarmLabel()->isVisibleTo(pStrip), alarm);
    // the alarm-channel button is the owner's to show
    QVERIFY(!pStrip->GetAlarmBtn()->isVisibleTo(pStrip));
}

void TestWallGrid::stripCloseButton()
{
    QWidget host;
    // The cross cursor on the host makes it visible when the strip falls back to an inherited
    // cursor.
    host.setCursor(Qt::CrossCursor);
    auto* pStrip = new WallPaneStatus(&host);
    QCOMPARE(pStrip->GetCloseBtn()->objectName(), QStringLiteral("CloseBtn3"));
    QCOMPARE(pStrip->GetAlarmBtn()->objectName(), QStringLiteral("AlarmChannel"));
    pStrip->ShowItems(true, false, false);
    QEvent enter(QEvent::Enter);
    // Entering the close button gives the strip the arrow instead of the host's cross.
    QApplication::sendEvent(pStrip->GetCloseBtn(), &enter);
    QCOMPARE(pStrip->cursor().shape(), Qt::ArrowCursor);
}

TORVEL_TEST_MAIN(TestWallGrid)
// The items keep their places left to right (alarm animation, alarm button, play-state icon,
// close button) whichever of them the owner asks for first.
void TestWallGrid::stripItemOrder_data()
{
    // Each letter is one step: c shows close and status, a adds the alarm label while keeping
    // close as it is, and b shows the alarm button directly.
    QTest::addColumn<QString>("order");

    QTest::newRow("close, alarm, alarm button") << QStringLiteral("cab");
    QTest::newRow("alarm button, close, alarm") << QStringLiteral("bca");
    QTest::newRow("alarm, alarm button, close") << QStringLiteral("abc");
}

void TestWallGrid::stripItemOrder()
{
    QFETCH(QString, order);
    QWidget host;
    host.resize(200, 40);
    auto* pStrip = new WallPaneStatus(&host);
    host.show();
    for (const QChar& c : order) {
        if (c == QLatin1Char('c'))
            pStrip->ShowItems(true, true, false);
        else if (c == QLatin1Char('a'))
            pStrip->ShowItems(pStrip->GetCloseBtn()->isVisibleTo(pStrip), true, true);
        else
            pStrip->GetAlarmBtn()->show();
    }
    // Finally every item is shown, so all four are compared whatever order they appeared in.
    pStrip->ShowItems(true, true, true);
    pStrip->resize(64, 16);
    pStrip->layout()->activate();
    // Waits until the layout has placed the items; the close button leaves x 0 only once that has
    // happened.
    QTRY_VERIFY(pStrip->GetCloseBtn()->x() > 0);
    const QList<QWidget*> lstItems{pStrip->GetAlarmLabel(), pStrip->GetAlarmBtn(), pStrip->GetStatusLabel(),
                                   pStrip->GetCloseBtn()};
    // The x positions must rise strictly in the fixed order; a failure names the item that is out
    // of place.
    for (int i = 1; i < lstItems.size(); ++i)
        QVERIFY2(lstItems[i - 1]->x() < lstItems[i]->x(), qPrintable(lstItems[i]->objectName()));
    QCOMPARE(pStrip->GetAlarmLabel()->objectName(), QStringLiteral("labelAlarming"));
}

#include "tst_wall_grid.moc"

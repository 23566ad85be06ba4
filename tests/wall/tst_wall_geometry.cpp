// The wall's arithmetic (drawing area, the three coordinate systems, grid cells, unbound screens)
// and how the canvas loads a wall into it.

#include "TestMain.h"
#include "wall_custom_screen.h"
#include "wall_geometry.h"
#include "wall_scene.h"

#include "TestSite.h"

#include "ServiceManager.h"
#include "VideoWallBeans.h"

#include <QtTest>

namespace {

const int U = VIDEOWALL_SCREEN_UNITS;

// Builds a geometry in which every screen has the same pixel size. The wall-unit extent is cols*U
// by rows*U, and the pixel extent is cols by rows screen sizes. For example, 2 x 1 screens of 1920
// x 1080 give 2U x U units and 3840 x 1080 pixels. bCustom keeps its default.
WallGeometry Plain(int nCols, int nRows, int nScreenWidth, int nScreenHeight)
{
    WallGeometry g;
    g.nCols = nCols;
    g.nRows = nRows;
    g.nMaxX = nCols * U;
    g.nMaxY = nRows * U;
    g.nPixelWidth = nCols * nScreenWidth;
    g.nPixelHeight = nRows * nScreenHeight;
    return g;
}

// Custom resolution: every column but the last nScreenWidth wide, the last nLastWidth.
WallGeometry Custom(int nCols, int nRows, int nScreenWidth, int nLastWidth, int nScreenHeight, int nLastHeight)
{
    // Starting from Plain keeps nMaxX and nMaxY at cols*U and rows*U. Only the pixel totals
    // change: 3 columns of 1920 with a last column of 1000 give 2*1920 + 1000 = 4840 pixels.
    WallGeometry g = Plain(nCols, nRows, nScreenWidth, nScreenHeight);
    g.bCustom = true;
    g.nScreenWidth = nScreenWidth;
    g.nScreenHeight = nScreenHeight;
    g.nLastWidth = nLastWidth;
    g.nLastHeight = nLastHeight;
    g.nPixelWidth = (nCols - 1) * nScreenWidth + nLastWidth;
    g.nPixelHeight = (nRows - 1) * nScreenHeight + nLastHeight;
    return g;
}

// The wall id is fixed. The default format is the one under which setWallGeometry expects 3840 x
// 1080 pixels for two columns.
CVideoWallInfo Wall(int nCols, int nRows, int nFmt = 14)
{
    CVideoWallInfo w;
    w.m_lWallId = 99;
    w.m_nCols = nCols;
    w.m_nRows = nRows;
    w.m_nOutFmt = nFmt;
    return w;
}

} // namespace

class TestWallGeometry : public QObject
{
    Q_OBJECT

private slots:
    void drawingArea_data();
    void drawingArea();
    void roundTrips_data();
    void roundTrips();
    void customResolution();
    void hugeWallConvertsExactly();
    void zeroSizesAnswerZero_data();
    void zeroSizesAnswerZero();
    void cellArea();
    void hintPlace_data();
    void hintPlace();
    void unboundCorners_data();
    void unboundCorners();
    void paneLimit_data();
    void paneLimit();

    void setWallGeometry();
    void setWallBindingsByScreenNumber();
    void setWallUnknownFormatKeepsPixels();
    void setWallScalesDxPaneLimit();
    void sceneConversionSlots();
    void previewFollowsRealPixels();
};

// Each row gives the wall's columns and rows, the canvas size, and the expected drawing size for
// 1920 x 1080 screens.
void TestWallGeometry::drawingArea_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QSize>("draw");

    // A 3840 x 1080 wall on a 1000-wide canvas is bound by width: 1000*1080/3840 = 281.25,
    // truncated to 281.
    QTest::newRow("wide wall, wide canvas") << 2 << 1 << 1000 << 600 << QSize(1000, 281);
    // The same wall on a 600-wide canvas: 600*1080/3840 = 168.75 becomes 168, so the result
    // truncates rather than rounds.
    QTest::newRow("wide wall, tall canvas") << 2 << 1 << 600 << 1000 << QSize(600, 168);
    // For a 1920 x 2160 wall, 444 is the width that 500 rows give (500*1920/2160 = 444.4). With
    // 501 rows it would be 445, so the width follows the height cut down to a multiple of the 2
    // rows.
    QTest::newRow("tall wall, height rounded to rows") << 1 << 2 << 1000 << 501 << QSize(444, 501);
    // A canvas of zero size, or a wall with no columns, gives 0 x 0 instead of dividing.
    QTest::newRow("zero-sized canvas") << 2 << 2 << 0 << 0 << QSize(0, 0);
    QTest::newRow("no columns") << 0 << 2 << 1000 << 600 << QSize(0, 0);
}

void TestWallGeometry::drawingArea()
{
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QSize, draw);
    QCOMPARE(Plain(cols, rows, 1920, 1080).DrawSize(w, h), draw);
}

// The expected values pair a wall-unit position with the canvas pixel it maps to, in each
// direction, for a 2 x 1 wall.
void TestWallGeometry::roundTrips_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("unitX");
    QTest::addColumn<int>("screenX");
    QTest::addColumn<int>("screenY");
    QTest::addColumn<int>("unitY");

    // 2 x 1 wall of 1080p screens: the shared edge of the two screens and the bottom edge
    QTest::newRow("1000 x 600") << 1000 << 600 << U << 500 << 281 << U;
    // On 2000 x 2000 the drawing is 2000 wide and 562 high (2000*1080/3840 = 562.5), so U lands on
    // 1000 across and 562 down.
    QTest::newRow("2000 x 2000") << 2000 << 2000 << U << 1000 << 562 << U;
}

void TestWallGeometry::roundTrips()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, unitX);
    QFETCH(int, screenX);
    QFETCH(int, screenY);
    QFETCH(int, unitY);
    // Each conversion is checked both ways: the pixel computed from U must convert back to exactly
    // U, with no rounding drift.
    const WallGeometry g = Plain(2, 1, 1920, 1080);
    QCOMPARE(g.Pos2ScreenX(unitX, w, h), screenX);
    QCOMPARE(g.Screen2PosX(screenX, w, h), unitX);
    QCOMPARE(g.Screen2PosY(screenY, w, h), unitY);
    QCOMPARE(g.Pos2ScreenY(unitY, w, h), screenY);
    // real pixels and back keep a whole-screen rectangle
    const QRect screen(QPoint(U, 0), QPoint(2 * U, U));
    QCOMPARE(g.Pos2Pixel(screen), QRect(QPoint(1920, 0), QPoint(3840, 1080)));
    QCOMPARE(g.Pixel2Pos(g.Pos2Pixel(screen)), screen);
}

void TestWallGeometry::customResolution()
{
    // three columns of 1920 pixels but the last of 1000
    const WallGeometry g = Custom(3, 1, 1920, 1000, 1080, 1080);
    // The last of three columns spans 2U to 3U in wall units.
    const QRect last(QPoint(2 * U, 0), QPoint(3 * U, U));
    // The left edge comes after two full columns (2*1920 = 3840); the right edge adds only the
    // last column's 1000 pixels.
    const QRect pixel = g.Pos2Pixel(last);
    QCOMPARE(pixel.left(), 3840);
    QCOMPARE(pixel.right(), 4840);
    QCOMPARE(g.Pixel2Pos(QRect(QPoint(3840, 0), QPoint(4840, 1080))).left(), 2 * U);
    QCOMPARE(g.Pixel2Pos(QRect(QPoint(3840, 0), QPoint(4840, 1080))).right(), 3 * U);

    // on the canvas the last column takes its share of the drawing width
    const int W = g.DrawSize(4840, 2000).width();
    QCOMPARE(W, 4840);
    QCOMPARE(g.Pos2ScreenX(2 * U, 4840, 2000), 3840);
    QCOMPARE(g.Pos2ScreenX(3 * U, 4840, 2000), 4840);
    QCOMPARE(g.Screen2PosX(3840, 4840, 2000), 2 * U);
    // 4340 is 500 pixels into the 1000-pixel last column, which is half a column. That gives 2U +
    // U/2: the last column's units are scaled by its own width, not by 1920.
    QCOMPARE(g.Screen2PosX(4340, 4840, 2000), 2 * U + U / 2);

    // one column: proportional, whatever the custom sizes say
    const WallGeometry one = Custom(1, 1, 1920, 1000, 1080, 1080);
    const int W1 = one.DrawSize(500, 500).width();
    QCOMPARE(one.Pos2ScreenX(U / 2, 500, 500), W1 / 2);
    QCOMPARE(one.Screen2PosX(W1, 500, 500), U);
}

void TestWallGeometry::hugeWallConvertsExactly()
{
    // 36 x 36 screens of 3840 x 2160: products beyond 32 bits
    const WallGeometry g = Plain(36, 36, 3840, 2160);
    const QRect all(QPoint(0, 0), QPoint(36 * U, 36 * U));
    QCOMPARE(g.Pos2Pixel(all), QRect(QPoint(0, 0), QPoint(36 * 3840, 36 * 2160)));
    // The bottom-right screen cell maps back to exactly 35U..36U in both directions.
    QCOMPARE(g.Pixel2Pos(QRect(QPoint(35 * 3840, 35 * 2160), QPoint(36 * 3840, 36 * 2160))),
             QRect(QPoint(35 * U, 35 * U), QPoint(36 * U, 36 * U)));
    const int w = 36 * 3840;
    const int h = 36 * 2160;
    QCOMPARE(g.Pos2ScreenX(36 * U, w, h), w);
    QCOMPARE(g.Screen2PosY(h, w, h), 36 * U);

    // The last column is 1920 wide and the last row 1080 high, so the full width is 35*3840 + 1920
    // = 136320 pixels.
    const WallGeometry c = Custom(36, 36, 3840, 1920, 2160, 1080);
    QCOMPARE(c.Pos2Pixel(all).right(), 35 * 3840 + 1920);
    QCOMPARE(c.Pixel2Pos(QRect(QPoint(0, 0), QPoint(35 * 3840 + 1920, 35 * 2160 + 1080))), all);
}

void TestWallGeometry::zeroSizesAnswerZero_data()
{
    // what picks which size the switch below sets to 0; pixelRight is the right edge expected from
    // Pixel2Pos for the pixel rectangle 10..20.
    QTest::addColumn<int>("what");
    QTest::addColumn<int>("pixelRight");
    // every canvas conversion answers 0; the pixel conversions divide by nothing that is 0
    QTest::newRow("no pixel size") << 0 << 0;
    QTest::newRow("no wall units") << 1 << 0;
    QTest::newRow("custom sizes of 0") << 2 << U;
    // A zero canvas leaves the pixel scale intact: pixel 20 times 2U units per 3840 pixels.
    QTest::newRow("canvas of 0") << 3 << 20 * 2 * U / 3840;
}

void TestWallGeometry::zeroSizesAnswerZero()
{
    QFETCH(int, what);
    QFETCH(int, pixelRight);
    // Each case starts from a working 2 x 2 wall and zeroes exactly one kind of size.
    WallGeometry g = Plain(2, 2, 1920, 1080);
    int w = 800;
    int h = 600;
    switch (what) {
    case 0:
        g.nPixelWidth = g.nPixelHeight = 0;
        break;
    case 1:
        g.nMaxX = g.nMaxY = 0;
        break;
    case 2:
        g = Custom(2, 2, 0, 0, 0, 0);
        break;
    default:
        w = h = 0;
        break;
    }
    // Every canvas conversion must answer 0 rather than divide by a zero size.
    QCOMPARE(g.Pos2ScreenX(U, w, h), 0);
    QCOMPARE(g.Pos2ScreenY(U, w, h), 0);
    QCOMPARE(g.Screen2PosX(100, w, h), 0);
    QCOMPARE(g.Screen2PosY(100, w, h), 0);
    QCOMPARE(g.Pixel2Pos(QRect(QPoint(10, 10), QPoint(20, 20))).right(), pixelRight);
    // A grid of 0 columns yields an empty rectangle in every case.
    QCOMPARE(g.CellArea(0, 3, 0, 0, 1, 1, w, h), QRect());
}

void TestWallGeometry::hintPlace_data()
{
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<QRect>>("taken");
    QTest::addColumn<QRect>("place");

    // a 2 x 2 wall of 1080p screens: on 1000 x 600 its drawing area is 1000 x 562 (a 38-pixel
    // margin below), on 1400 x 562 it is 999 x 562 (a 401-pixel margin beside), on 999 x 562 it
    // is 999 x 561 (no room beside or below)
    const QSize box(300, 25);
    // Centred on the 1000-wide drawing, the box starts at (1000 - 300)/2 = 350. The taken window
    // begins at y 100, so the top edge is clear.
    QTest::newRow("top centre free") << QSize(1000, 600) << QList<QRect>{QRect(0, 100, 400, 300)}
                                     << QRect(QPoint(350, 0), box);
    // The 401-pixel margin beside the 999-wide drawing centres the box at 999 + (401 - 300)/2 =
    // 1049.
    QTest::newRow("top centre taken: the margin beside")
        << QSize(1400, 562) << QList<QRect>{QRect(0, 0, 700, 300)} << QRect(QPoint(999 + (401 - 300) / 2, 0), box);
    // The box goes into the 38-pixel margin below, at y 562, still centred across at 350.
    QTest::newRow("top centre taken: the margin below")
        << QSize(1000, 600) << QList<QRect>{QRect(0, 0, 700, 300)} << QRect(QPoint(350, 562), box);
    // Centred, the box would start at 349. The window covers x 0..599 of the top edge, so the
    // nearest free start is 600, and the box fits whole up to 899.
    QTest::newRow("no margin: the free stretch of the top edge nearest the centre")
        << QSize(999, 562) << QList<QRect>{QRect(0, 0, 600, 300)} << QRect(QPoint(600, 0), box);
    // The whole top edge is taken. On the bottom edge, y = 561 - 25 = 536 keeps the box inside the
    // 561-high drawing, and x 349..648 misses the window at x 0..299.
    QTest::newRow("no margin, top edge taken: the bottom edge")
        << QSize(999, 562) << QList<QRect>{QRect(0, 0, 999, 300), QRect(0, 400, 300, 162)}
        << QRect(QPoint(349, 561 - 25), box);
    // With no free place, the box falls back to the top centre, (999 - 300)/2 = 349.
    QTest::newRow("nothing free: top centre") << QSize(999, 562) << QList<QRect>{QRect(0, 0, 999, 562)}
                                              << QRect(QPoint(349, 0), box);
}

// The drawing hint is whole on the canvas and clear of the windows wherever there is room.
void TestWallGeometry::hintPlace()
{
    QFETCH(QSize, canvas);
    QFETCH(QList<QRect>, taken);
    QFETCH(QRect, place);
    // Every row uses the 2 x 2 wall of 1080p screens that the margins above are worked out for.
    const WallGeometry g = Plain(2, 2, 1920, 1080);
    QCOMPARE(g.HintPlace(QSize(300, 25), canvas.width(), canvas.height(), taken), place);
}

void TestWallGeometry::cellArea()
{
    const WallGeometry g = Plain(2, 2, 1920, 1080);
    // a 3 x 3 grid over a 2 x 2 wall drawn 900 x 506
    QCOMPARE(g.DrawSize(900, 600), QSize(900, 506));
    // The middle cell of a 3 x 3 grid starts at canvas pixels 900/3 = 300 across and 506/3 = 168
    // down. These are converted to units by 2U per 900 and 2U per 506 pixels.
    const QRect cell = g.CellArea(3, 3, 1, 1, 1, 1, 900, 600);
    QCOMPARE(cell.left(), 2 * U * 300 / 900);
    QCOMPARE(cell.right(), 2 * U * 600 / 900);
    // The expectation uses 64-bit arithmetic because 2U*168 is not assumed to fit in an int.
    QCOMPARE(cell.top(), static_cast<int>(2LL * U * 168 / 506));
    // Two cells by two cells of a 2 x 2 grid cover the whole wall, 0..2U on both axes.
    const QRect whole = g.CellArea(2, 2, 0, 0, 2, 2, 900, 600);
    QCOMPARE(whole, QRect(QPoint(0, 0), QPoint(2 * U, 2 * U)));
}

void TestWallGeometry::unboundCorners_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("touches");

    // screen 1 (left) bound, screen 2 (right) unbound
    QTest::newRow("inside the bound screen") << QRect(QPoint(100, 100), QPoint(5000, 5000)) << false;
    // The right edge U is also the left edge of the unbound screen, so a corner on it counts as
    // touching.
    QTest::newRow("corner on the shared edge") << QRect(QPoint(100, 100), QPoint(U, 5000)) << true;
    QTest::newRow("inside the unbound screen") << QRect(QPoint(U + 1, 0), QPoint(U + 100, 100)) << true;
    // Corners that fall in no screen's area touch nothing.
    QTest::newRow("corners outside every screen") << QRect(QPoint(-10, -10), QPoint(-1, -1)) << false;
}

void TestWallGeometry::unboundCorners()
{
    QFETCH(QRect, area);
    QFETCH(bool, touches);
    std::list<ScreenArea> screens;
    ScreenArea a;
    a.chnId = 42;
    a.area = QRect(QPoint(0, 0), QPoint(U, U));
    ScreenArea b;
    // b gets no channel id. The test data treats this screen as the unbound one.
    b.area = QRect(QPoint(U, 0), QPoint(2 * U, U));
    screens = {a, b};
    QCOMPARE(WallGeometry::TouchesUnboundScreen(screens, area), touches);
}

void TestWallGeometry::paneLimit_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("bindings");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("limit");
    // The decoder's 32 panes are scaled by the share of its outputs that the wall binds: 32*4/8 =
    // 16.
    QTest::newRow("four of eight outputs") << 32 << 4 << 8 << 16;
    // With no channels the limit is 0, not a division by zero.
    QTest::newRow("no output") << 32 << 4 << 0 << 0;
    QTest::newRow("all screens of a 36 x 36 wall") << 64 << 36 * 36 << 36 * 36 << 64;
    // 2000000*1296 does not fit in 32 bits, yet the result must come back exactly 2000000.
    QTest::newRow("product beyond 32 bits") << 2000000 << 36 * 36 << 36 * 36 << 2000000;
}

void TestWallGeometry::paneLimit()
{
    QFETCH(int, max);
    QFETCH(int, bindings);
    QFETCH(int, channels);
    QFETCH(int, limit);
    QCOMPARE(WallGeometry::ScalePaneLimit(max, bindings, channels), limit);
}

void TestWallGeometry::setWallGeometry()
{
    WallScene scene(false);
    scene.resize(1000, 600);
    // A 2 x 1 wall on a 1000 x 600 canvas: 3840 x 1080 pixels drawn 1000 x 281, so U lies at
    // canvas column 500.
    scene.SetWall(Wall(2, 1), CADUCapability());
    QCOMPARE(*scene.MaxXPos(), 2 * U);
    QCOMPARE(*scene.MaxYPos(), U);
    QCOMPARE(scene.GetPixelWidth(), 3840);
    QCOMPARE(scene.GetPixelHeight(), 1080);
    QCOMPARE(scene.GetDrawWidth(), 1000);
    QCOMPARE(scene.GetDrawHeight(), 281);
    QCOMPARE(scene.Pos2ScreenX(U), 500);
    QCOMPARE(scene.Screen2PosY(281), U);
    // a screen area per screen, row by row, edges shared
    QCOMPARE(static_cast<int>(scene.GetScreenAreas().size()), 2);
    QCOMPARE(scene.GetScreenAreas().back().area, QRect(QPoint(U, 0), QPoint(2 * U, U)));
}

void TestWallGeometry::setWallBindingsByScreenNumber()
{
    WallScene scene(false);
    CVideoWallInfo w = Wall(3, 2);
    // m_mapBind is keyed by screen number counted from 1: key 2 binds the second area and key 6
    // the sixth. Unbound areas report channel 0.
    w.m_mapBind[2].m_lChnId = 202;
    w.m_mapBind[6].m_lChnId = 606;
    scene.SetWall(w, CADUCapability());
    std::vector<CHN_ID> got;
    for (const ScreenArea& s : scene.GetScreenAreas())
        got.push_back(s.chnId);
    QCOMPARE(got, (std::vector<CHN_ID>{0, 202, 0, 0, 0, 606}));
    // the second screen of the second row
    auto it = std::next(scene.GetScreenAreas().begin(), 4);
    QCOMPARE(it->area, QRect(QPoint(U, U), QPoint(2 * U, 2 * U)));
    // y 10..100 lies in the first row, so the rectangle sits inside screen 2, which is bound to
    // 202. Moving its right edge out to 2U reaches the shared edge with unbound screen 3.
    QVERIFY(!scene.TouchesUnboundScreen(QRect(QPoint(U + 10, 10), QPoint(2 * U - 10, 100))));
    QVERIFY(scene.TouchesUnboundScreen(QRect(QPoint(U + 10, 10), QPoint(2 * U, 100))));
}

void TestWallGeometry::setWallUnknownFormatKeepsPixels()
{
    WallScene scene(false);
    scene.SetWall(Wall(2, 2, 14), CADUCapability());
    QCOMPARE(scene.GetPixelWidth(), 3840);
    // The pixel size from the previous wall stays, 3840 x 2160, while the wall-unit extent becomes
    // 3U.
    scene.SetWall(Wall(3, 3, 27), CADUCapability());
    // the size in wall units follows the new wall; the pixel size stays the old one
    QCOMPARE(*scene.MaxXPos(), 3 * U);
    QCOMPARE(scene.GetPixelWidth(), 3840);
    QCOMPARE(scene.GetPixelHeight(), 2160);
}

void TestWallGeometry::setWallScalesDxPaneLimit()
{
    // The test site supplies a wall list; the first wall must be of type 1 for the scaling under
    // test.
    testsupport::TestSite site;
    QVERIFY(site.isValid());
    std::list<CVideoWallInfo> walls;
    QCOMPARE(site.svc()->VideoWallGetList(walls), 0);
    QVERIFY(!walls.empty());
    const CVideoWallInfo dx = walls.front();
    QCOMPARE(dx.m_nWallType, 1);
    CADUCapability cap;
    cap.m_nMaxDecodePane = 32;
    WallScene scene(false);
    // four screens bound of the device's eight outputs
    scene.SetWall(dx, cap);
    QCOMPARE(scene.GetCapability().m_nMaxDecodePane, 16);
    // a device that is not there has no output: no pane at all
    CVideoWallInfo gone = dx;
    // An unknown decoder id gives the wall no output channels, so the scaled limit drops to 0.
    gone.m_lDecoderId = 123456;
    scene.SetWall(gone, cap);
    QCOMPARE(scene.GetCapability().m_nMaxDecodePane, 0);
    // other wall types keep the decoder's own limit
    CVideoWallInfo dc = dx;
    // Only wall type 1 scales the limit; type 0 keeps the capability's 32.
    dc.m_nWallType = 0;
    scene.SetWall(dc, cap);
    QCOMPARE(scene.GetCapability().m_nMaxDecodePane, 32);
}

void TestWallGeometry::sceneConversionSlots()
{
    WallScene scene(false);
    scene.resize(1000, 600);
    CVideoWallInfo w = Wall(2, 1);
    scene.SetWall(w, CADUCapability());
    QRect screen;
    // The slots return through reference parameters. The first screen maps to canvas 0..500 by
    // 0..281.
    scene.OnPos2Screen(QRect(QPoint(0, 0), QPoint(U, U)), screen);
    QCOMPARE(screen, QRect(QPoint(0, 0), QPoint(500, 281)));
    // Starting at -1 shows that the slot actually wrote the result.
    qint32 pos = -1;
    scene.OnScreen2PosX(500, pos);
    QCOMPARE(pos, U);
    QRect pixel;
    scene.OnPos2Pixel(QRect(QPoint(0, 0), QPoint(U, U)), pixel);
    QCOMPARE(pixel, QRect(QPoint(0, 0), QPoint(1920, 1080)));
    QRect back;
    scene.OnPixel2Pos(pixel, back);
    QCOMPARE(back, QRect(QPoint(0, 0), QPoint(U, U)));

    // an empty canvas answers 0 instead of dividing
    WallScene empty(false);
    empty.resize(0, 0);
    empty.SetWall(w, CADUCapability());
    QCOMPARE(empty.Screen2PosX(10), 0);
    QCOMPARE(empty.Pos2ScreenY(U), 0);
}

void TestWallGeometry::previewFollowsRealPixels()
{
    WallScene scene(false);
    scene.resize(1000, 600);
    // before a wall is set there is nothing to scale by: the preview stays put
    QRect area(QPoint(0, 0), QPoint(1919, 1079));
    const QRect before = scene.Preview()->geometry();
    // With no wall set the pixel size is unknown, so the preview keeps its geometry.
    scene.OnWndAreaChanged(area);
    QCOMPARE(scene.Preview()->geometry(), before);

    scene.SetWall(Wall(2, 1), CADUCapability());
    scene.OnWndAreaChanged(area);
    // Pixels 0..1919 of 3840 by 0..1079 of 1080 map to a 500 x 281 preview at the origin.
    QCOMPARE(scene.Preview()->geometry(), QRect(0, 0, 500, 281));
    QRect right(QPoint(1920, 540), QPoint(3839, 1079));
    // Pixel x 1920 is canvas 500, and pixel y 540 is 281*540/1080 = 140.5, which becomes 140. The
    // preview is 500 x 140.
    scene.OnWndAreaChanged(right);
    QCOMPARE(scene.Preview()->geometry(), QRect(500, 140, 500, 140));
}

TORVEL_TEST_MAIN(TestWallGeometry)
#include "tst_wall_geometry.moc"

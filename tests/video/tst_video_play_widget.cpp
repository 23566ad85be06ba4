// The self-drawn video surface: YUV 4:2:0 to RGB with its limits and clamps, odd, tiny and
// refused frames, aspect fitting, digital zoom by rubber band, panning bounds, wheel steps,
// 3D-zoom corners, the motion grid, and frames pulled from a live stream.

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "video_play_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// A frame of one colour, with planes of exactly the size the frame needs.
CVideoData UniformFrame(int w, int h, int y, int u, int v)
{
    CVideoData f;
    f.m_bNewFrame = 1;
    f.m_nWidth = w;
    f.m_nHeight = h;
    const size_t cw = static_cast<size_t>(w + 1) / 2;
    const size_t ch = static_cast<size_t>(h + 1) / 2;
    f.m_vecY.assign(static_cast<size_t>(w) * h, static_cast<unsigned char>(y));
    f.m_vecU.assign(cw * ch, static_cast<unsigned char>(u));
    f.m_vecV.assign(cw * ch, static_cast<unsigned char>(v));
    return f;
}

QColor ConvertOne(int y, int u, int v)
{
    unsigned char rgb[3] = {};
    if (!VideoPlayWidget::ConvertYuv420(UniformFrame(1, 1, y, u, v), rgb, sizeof(rgb)))
        return QColor();
    return QColor(rgb[0], rgb[1], rgb[2]);
}

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pt, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pt), QPointF(w->mapToGlobal(pt)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, const QPoint& from, const QPoint& to)
{
    SendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void Wheel(QWidget* w, const QPoint& pt, int nDelta)
{
    QWheelEvent e(QPointF(pt), QPointF(w->mapToGlobal(pt)), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A shown, running surface of a given size.
struct Surface
{
    explicit Surface(int w, int h)
    {
        widget.resize(w, h);
        widget.show();
        widget.StartVideo();
    }
    // Delivers a frame as the library would on the next tick, and paints.
    bool Feed(const CVideoData& f)
    {
        widget.SetVideoData(f);
        widget.updateVideo();
        image = widget.grab().toImage();
        return widget.GetFrameSize() == QSize(f.m_nWidth, f.m_nHeight);
    }
    QColor Pixel(int x, int y) const { return image.pixelColor(x, y); }
    VideoPlayWidget widget;
    QImage image;
};

bool IsBlack(const QColor& c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}

// Converts f into a buffer with guard bytes behind the frame. Empty when nothing was written past
// the frame and every pixel took its own luma and the chroma of its 2 x 2 block (the last row or
// column of an odd frame a block of its own), each converted alone; else the first difference.
QString FirstMismatch(const CVideoData& f, int w, int h)
{
    const int cw = (w + 1) / 2;
    const size_t nBytes = static_cast<size_t>(w) * h * 3;
    const unsigned char kGuard = 0xCD;
    std::vector<unsigned char> rgb(nBytes + 48, kGuard);
    if (!VideoPlayWidget::ConvertYuv420(f, rgb.data(), nBytes))
        return QStringLiteral("the conversion refused the frame");
    for (size_t i = nBytes; i < rgb.size(); ++i) {
        if (rgb[i] != kGuard)
            return QStringLiteral("byte %1 past the frame written").arg(i - nBytes);
    }
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            const size_t nChroma = static_cast<size_t>(r / 2) * cw + c / 2;
            const QColor expected =
                ConvertOne(f.m_vecY[static_cast<size_t>(r) * w + c], f.m_vecU[nChroma], f.m_vecV[nChroma]);
            const unsigned char* p = rgb.data() + (static_cast<size_t>(r) * w + c) * 3;
            const QColor got(p[0], p[1], p[2]);
            if (got != expected)
                return QStringLiteral("pixel %1,%2: %3, expected %4").arg(c).arg(r).arg(got.name(), expected.name());
        }
    }
    return QString();
}

} // namespace

class TestVideoPlayWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_site.reset(new LoggedInSite);
        QVERIFY(m_site->isLoggedIn());
    }
    void cleanupTestCase() { m_site.reset(); }

    void yuvToRgb_data();
    void yuvToRgb();
    void oddAndTinyFrames_data();
    void oddAndTinyFrames();
    void fullRangeFramesMatchSinglePixels_data();
    void fullRangeFramesMatchSinglePixels();
    void refusedFrames_data();
    void refusedFrames();
    void refusedFrameKeepsPicture();
    void bufferGrowsForLargerFrames();
    void stoppedShowsBlack();
    void tickWithoutFrameRepaintsOnlyWithDigitalZoom();
    void aspectFit_data();
    void aspectFit();
    void aspectModeBeforeFirstFrame();
    void zoomByRubberBand_data();
    void zoomByRubberBand();
    void zoomFromLetterboxBar();
    void panStaysInBounds_data();
    void panStaysInBounds();
    void wheelSteps();
    void wheelKeepsPointUnderCursor();
    void digitalZoomOffRestoresWholePicture();
    void threeDZoomReportsCorners();
    void motionGridCells();
    void pullsFramesOfLiveStream();

private:
    std::unique_ptr<LoggedInSite> m_site;
};

void TestVideoPlayWidget::yuvToRgb_data()
{
    // BT.601 video range: R = 1.164 (Y - 16) + 1.596 (V - 128), G = 1.164 (Y - 16) - 0.392 (U - 128)
    // - 0.813 (V - 128), B = 1.164 (Y - 16) + 2.017 (U - 128), rounded and clamped to 0..255.
    // Black and white exact, every other colour within one step of the formula.
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("u");
    QTest::addColumn<int>("v");
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<bool>("exact");
    QTest::newRow("black at luma 16") << 16 << 128 << 128 << QColor(0, 0, 0) << true;
    QTest::newRow("white at luma 235") << 235 << 128 << 128 << QColor(255, 255, 255) << true;
    QTest::newRow("one step above black") << 17 << 128 << 128 << QColor(1, 1, 1) << false;
    QTest::newRow("one step below white") << 234 << 128 << 128 << QColor(254, 254, 254) << false;
    QTest::newRow("luma 0 clamps, no wrap") << 0 << 128 << 128 << QColor(0, 0, 0) << true;
    QTest::newRow("luma 255 clamps, no wrap") << 255 << 128 << 128 << QColor(255, 255, 255) << true;
    QTest::newRow("mid grey") << 126 << 128 << 128 << QColor(128, 128, 128) << false;
    QTest::newRow("red") << 81 << 90 << 240 << QColor(254, 0, 0) << false;
    QTest::newRow("green") << 145 << 54 << 34 << QColor(0, 255, 1) << false;
    QTest::newRow("blue") << 41 << 240 << 110 << QColor(0, 0, 255) << false;
    QTest::newRow("yellow") << 210 << 16 << 146 << QColor(255, 255, 0) << false;
    QTest::newRow("cyan") << 170 << 166 << 16 << QColor(1, 255, 255) << false;
    QTest::newRow("magenta") << 106 << 202 << 222 << QColor(255, 0, 254) << false;
    QTest::newRow("skin tone") << 150 << 110 << 160 << QColor(207, 137, 120) << false;
    QTest::newRow("all bytes 0: red and blue clamp low") << 0 << 0 << 0 << QColor(0, 136, 0) << false;
    QTest::newRow("all bytes 255: red and blue clamp high") << 255 << 255 << 255 << QColor(255, 125, 255) << false;
}

void TestVideoPlayWidget::yuvToRgb()
{
    QFETCH(int, y);
    QFETCH(int, u);
    QFETCH(int, v);
    QFETCH(QColor, rgb);
    QFETCH(bool, exact);
    const QColor got = ConvertOne(y, u, v);
    QVERIFY(got.isValid());
    const int nTolerance = exact ? 0 : 1;
    QVERIFY2(qAbs(got.red() - rgb.red()) <= nTolerance && qAbs(got.green() - rgb.green()) <= nTolerance &&
                 qAbs(got.blue() - rgb.blue()) <= nTolerance,
             qPrintable(QStringLiteral("%1, expected %2").arg(got.name(), rgb.name())));
}

void TestVideoPlayWidget::oddAndTinyFrames_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("1x1") << 1 << 1;
    QTest::newRow("1x2") << 1 << 2;
    QTest::newRow("2x1") << 2 << 1;
    QTest::newRow("2x2") << 2 << 2;
    QTest::newRow("3x3") << 3 << 3;
    QTest::newRow("5x2") << 5 << 2;
    QTest::newRow("7x5") << 7 << 5;
    QTest::newRow("16x9") << 16 << 9;
}

void TestVideoPlayWidget::fullRangeFramesMatchSinglePixels_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("one block of 16, two rows") << 16 << 2;
    QTest::newRow("two blocks and an odd column, odd row") << 33 << 3;
    QTest::newRow("blocks and a pair left over") << 50 << 4;
    QTest::newRow("1080p width") << 1920 << 5;
}

// Frames wide enough for the wide rows of the conversion convert every byte value, clamped ones
// included, to the colour the same luma and chroma give alone.
void TestVideoPlayWidget::fullRangeFramesMatchSinglePixels()
{
    QFETCH(int, w);
    QFETCH(int, h);
    CVideoData f = UniformFrame(w, h, 0, 0, 0);
    unsigned int seed = 977;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<unsigned char>(seed >> 16);
    };
    for (unsigned char& b : f.m_vecY)
        b = next();
    for (size_t i = 0; i < f.m_vecU.size(); ++i) {
        f.m_vecU[i] = next();
        f.m_vecV[i] = next();
    }
    // The extremes at fixed places, so clamping high and low is always met.
    f.m_vecY[0] = 255;
    f.m_vecU[0] = 255;
    f.m_vecV[0] = 255;
    f.m_vecY[static_cast<size_t>(w) - 1] = 0;
    f.m_vecU[f.m_vecU.size() - 1] = 0;
    f.m_vecV[f.m_vecV.size() - 1] = 0;
    const QString strMismatch = FirstMismatch(f, w, h);
    QVERIFY2(strMismatch.isEmpty(), qPrintable(strMismatch));
}

// Every pixel takes its own luma and the chroma of its 2 x 2 block (the last row or column of
// an odd frame a block of its own), and nothing is written past the frame's last pixel.
void TestVideoPlayWidget::oddAndTinyFrames()
{
    QFETCH(int, w);
    QFETCH(int, h);
    CVideoData f = UniformFrame(w, h, 0, 0, 0);
    for (size_t i = 0; i < f.m_vecY.size(); ++i)
        f.m_vecY[i] = static_cast<unsigned char>(16 + (i * 37) % 220);
    for (size_t i = 0; i < f.m_vecU.size(); ++i) {
        f.m_vecU[i] = static_cast<unsigned char>(40 + (i * 53) % 180);
        f.m_vecV[i] = static_cast<unsigned char>(220 - (i * 29) % 180);
    }
    const QString strMismatch = FirstMismatch(f, w, h);
    QVERIFY2(strMismatch.isEmpty(), qPrintable(strMismatch));

    // The surface shows such a frame as well.
    Surface s(200, 100);
    QVERIFY(s.Feed(UniformFrame(w, h, 235, 128, 128)));
    QCOMPARE(s.Pixel(100, 50), QColor(255, 255, 255));
}

void TestVideoPlayWidget::refusedFrames_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("shortPlane"); // 0 none, 1 Y, 2 U, 3 V
    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("zero width") << 0 << 16 << 0;
    QTest::newRow("negative height") << 16 << -2 << 0;
    QTest::newRow("more pixels than 4096x3072") << 4100 << 3072 << 0;
    QTest::newRow("too wide and high") << 8192 << 4096 << 0;
    QTest::newRow("short Y plane") << 64 << 48 << 1;
    QTest::newRow("short U plane, odd size") << 63 << 47 << 2;
    QTest::newRow("short V plane") << 64 << 48 << 3;
}

void TestVideoPlayWidget::refusedFrames()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, shortPlane);
    CVideoData f = UniformFrame(qMax(w, 0), qMax(h, 0), 128, 128, 128);
    f.m_nWidth = w;
    f.m_nHeight = h;
    if (shortPlane == 1)
        f.m_vecY.pop_back();
    else if (shortPlane == 2)
        f.m_vecU.pop_back();
    else if (shortPlane == 3)
        f.m_vecV.pop_back();
    std::vector<unsigned char> rgb(64, 0xAB);
    const size_t nCapacity = qMax(0, w) * static_cast<size_t>(qMax(0, h)) * 3;
    std::vector<unsigned char> big(nCapacity + 1, 0xAB);
    QVERIFY(!VideoPlayWidget::ConvertYuv420(f, big.data(), nCapacity));
    QVERIFY(std::all_of(big.begin(), big.end(), [](unsigned char b) { return b == 0xAB; }));
    QVERIFY(!VideoPlayWidget::ConvertYuv420(f, rgb.data(), rgb.size()));
}

// A refused frame leaves the last good picture and its size in place.
void TestVideoPlayWidget::refusedFrameKeepsPicture()
{
    Surface s(160, 120);
    QVERIFY(s.Feed(UniformFrame(32, 24, 235, 128, 128)));
    CVideoData bad = UniformFrame(64, 48, 16, 128, 128);
    bad.m_vecY.resize(10);
    QVERIFY(!s.Feed(bad));
    QCOMPARE(s.widget.GetFrameSize(), QSize(32, 24));
    QCOMPARE(s.Pixel(80, 60), QColor(255, 255, 255));
    // A target smaller than the frame is refused as well.
    unsigned char rgb[3 * 4];
    QVERIFY(!VideoPlayWidget::ConvertYuv420(UniformFrame(4, 2, 16, 128, 128), rgb, sizeof(rgb)));
}

// Frames of any accepted size follow each other, larger ones after smaller ones, up to the
// largest accepted frame.
void TestVideoPlayWidget::bufferGrowsForLargerFrames()
{
    Surface s(128, 96);
    QVERIFY(s.Feed(UniformFrame(16, 12, 16, 128, 128)));
    QVERIFY(IsBlack(s.Pixel(64, 48)));
    QVERIFY(s.Feed(UniformFrame(4096, 3072, 236, 128, 128)));
    QCOMPARE(s.Pixel(64, 48), QColor(255, 255, 255));
    QVERIFY(s.Feed(UniformFrame(3, 5, 16, 128, 128)));
    QVERIFY(IsBlack(s.Pixel(127, 95)));
    QVERIFY(s.Feed(UniformFrame(1920, 1080, 236, 128, 128)));
    QCOMPARE(s.Pixel(127, 95), QColor(255, 255, 255));
}

void TestVideoPlayWidget::stoppedShowsBlack()
{
    VideoPlayWidget w;
    w.resize(100, 80);
    w.show();
    QVERIFY(w.IsStopped());
    QVERIFY(IsBlack(w.grab().toImage().pixelColor(50, 40)));
    // Ticks of a stopped surface take no frame.
    w.SetVideoData(UniformFrame(8, 8, 236, 128, 128));
    w.updateVideo();
    QCOMPARE(w.GetFrameSize(), QSize(0, 0));
    QVERIFY(IsBlack(w.grab().toImage().pixelColor(50, 40)));

    w.StartVideo();
    QVERIFY(!w.IsStopped());
    w.updateVideo();
    QCOMPARE(w.GetFrameSize(), QSize(8, 8));
    QCOMPARE(w.grab().toImage().pixelColor(50, 40), QColor(255, 255, 255));

    // Stopped between converting a frame and painting it: the freed buffer is not painted.
    w.SetVideoData(UniformFrame(8, 8, 235, 128, 128));
    w.updateVideo();
    w.StopVideo();
    QVERIFY(w.IsStopped());
    QVERIFY(IsBlack(w.grab().toImage().pixelColor(50, 40)));
    // Started again, it shows the next frame.
    w.StartVideo();
    w.SetVideoData(UniformFrame(8, 8, 236, 128, 128));
    w.updateVideo();
    QCOMPARE(w.grab().toImage().pixelColor(50, 40), QColor(255, 255, 255));
}

void TestVideoPlayWidget::tickWithoutFrameRepaintsOnlyWithDigitalZoom()
{
    Surface s(100, 80);
    QVERIFY(s.Feed(UniformFrame(8, 8, 236, 128, 128)));
    QVERIFY(QTest::qWaitForWindowExposed(&s.widget));
    PaintCounter paints(&s.widget);
    // The record was taken: the same frame is not converted again.
    for (int i = 0; i < 3; ++i) {
        s.widget.updateVideo();
        QApplication::processEvents();
    }
    QCOMPARE(paints.count, 0);

    s.widget.OnSetDigitalZoom(true);
    QApplication::processEvents();
    paints.count = 0;
    s.widget.updateVideo();
    QTRY_VERIFY(paints.count > 0);

    // A new frame repaints whatever the switches.
    s.widget.OnSetDigitalZoom(false);
    QApplication::processEvents();
    paints.count = 0;
    s.widget.SetVideoData(UniformFrame(8, 8, 16, 128, 128));
    s.widget.updateVideo();
    QTRY_VERIFY(paints.count > 0);
}

void TestVideoPlayWidget::aspectFit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSizeF>("drawn");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("stretch") << 0 << QSize(400, 400) << QSize(1920, 1080) << QSizeF(400, 400) << QPointF(0, 0);
    QTest::newRow("wide frame, square widget")
        << 1 << QSize(400, 400) << QSize(1920, 1080) << QSizeF(400, 225) << QPointF(0, 87.5);
    QTest::newRow("4:3 frame, 16:9 widget")
        << 1 << QSize(800, 450) << QSize(640, 480) << QSizeF(600, 450) << QPointF(100, 0);
    QTest::newRow("wider frame than a landscape widget")
        << 1 << QSize(500, 400) << QSize(1920, 1080) << QSizeF(500, 281) << QPointF(0, 59.5);
    QTest::newRow("taller frame than a portrait widget")
        << 1 << QSize(300, 500) << QSize(200, 600) << QSizeF(166, 500) << QPointF(67, 0);
    QTest::newRow("portrait frame, portrait widget")
        << 1 << QSize(300, 500) << QSize(480, 640) << QSizeF(300, 400) << QPointF(0, 50);
    QTest::newRow("same aspect") << 1 << QSize(800, 450) << QSize(1920, 1080) << QSizeF(800, 450) << QPointF(0, 0);
    QTest::newRow("one pixel frame") << 1 << QSize(400, 300) << QSize(1, 1) << QSizeF(300, 300) << QPointF(50, 0);
}

// The whole frame fits the widget with its aspect ratio kept, centred, bars black.
void TestVideoPlayWidget::aspectFit()
{
    QFETCH(int, mode);
    QFETCH(QSize, widget);
    QFETCH(QSize, frame);
    QFETCH(QSizeF, drawn);
    QFETCH(QPointF, offset);
    Surface s(widget.width(), widget.height());
    s.widget.SetDisplayMode(static_cast<quint16>(mode));
    int nMode = -1;
    s.widget.GetDisplayMode(nMode);
    QCOMPARE(nMode, mode);
    QVERIFY(s.Feed(UniformFrame(frame.width(), frame.height(), 236, 128, 128)));
    QCOMPARE(s.widget.GetViewRect().size(), drawn);
    QCOMPARE(s.widget.GetTargetOffset(), offset);
    QVERIFY(drawn.width() <= widget.width() && drawn.height() <= widget.height());

    const QRectF rcDrawn(offset, drawn);
    const QPoint centre = rcDrawn.center().toPoint();
    QCOMPARE(s.Pixel(centre.x(), centre.y()), QColor(255, 255, 255));
    if (offset.x() >= 2) {
        QVERIFY(IsBlack(s.Pixel(0, centre.y())));
        QVERIFY(IsBlack(s.Pixel(widget.width() - 1, centre.y())));
    }
    if (offset.y() >= 2) {
        QVERIFY(IsBlack(s.Pixel(centre.x(), 0)));
        QVERIFY(IsBlack(s.Pixel(centre.x(), widget.height() - 1)));
    }
}

// With no frame yet there is no aspect ratio: the black picture covers the widget.
void TestVideoPlayWidget::aspectModeBeforeFirstFrame()
{
    Surface s(320, 200);
    s.widget.SetDisplayMode(1);
    s.image = s.widget.grab().toImage();
    QCOMPARE(s.widget.GetViewRect(), QRectF(0, 0, 320, 200));
    QCOMPARE(s.widget.GetTargetOffset(), QPointF(0, 0));
    QVERIFY(IsBlack(s.Pixel(160, 100)));
    s.widget.OnSetDigitalZoom(true);
    Drag(&s.widget, QPoint(10, 10), QPoint(90, 60));
    QCOMPARE(s.widget.GetZoom(), 4.0);
}

void TestVideoPlayWidget::zoomByRubberBand_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<QPointF>("offset");
    // Widget 400 x 300: a quarter of the width and half the height zoom by the smaller factor.
    QTest::newRow("quarter width, half height") << QPoint(40, 30) << QPoint(140, 180) << 2.0 << true << QPointF(80, 60);
    QTest::newRow("drawn backwards") << QPoint(140, 180) << QPoint(40, 30) << 2.0 << true << QPointF(80, 60);
    QTest::newRow("1x1 pixel zooms 20 times") << QPoint(10, 10) << QPoint(11, 11) << 20.0 << true << QPointF(200, 200);
    QTest::newRow("band at the far corner")
        << QPoint(300, 225) << QPoint(400, 300) << 4.0 << true << QPointF(1200, 900);
    QTest::newRow("click without dragging") << QPoint(50, 50) << QPoint(50, 50) << 1.0 << false << QPointF(0, 0);
    QTest::newRow("flat band") << QPoint(50, 50) << QPoint(150, 50) << 1.0 << false << QPointF(0, 0);
}

void TestVideoPlayWidget::zoomByRubberBand()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(double, zoom);
    QFETCH(bool, zoomed);
    QFETCH(QPointF, offset);
    Surface s(400, 300);
    QVERIFY(s.Feed(UniformFrame(64, 48, 236, 128, 128)));
    s.widget.OnSetDigitalZoom(true);
    Drag(&s.widget, from, to);
    QCOMPARE(s.widget.GetZoom(), zoom);
    QCOMPARE(s.widget.IsZoomed(), zoomed);
    QCOMPARE(s.widget.GetSourceOffset(), offset);
    // The zoomed picture still fills the widget.
    const QImage img = s.widget.grab().toImage();
    QCOMPARE(img.pixelColor(1, 1), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(398, 298), QColor(255, 255, 255));
}

// A band that starts in the black bar above a letterboxed picture zooms from the picture's top.
void TestVideoPlayWidget::zoomFromLetterboxBar()
{
    Surface s(400, 400);
    s.widget.SetDisplayMode(1);
    QVERIFY(s.Feed(UniformFrame(1920, 1080, 236, 128, 128)));
    QCOMPARE(s.widget.GetTargetOffset(), QPointF(0, 87.5));
    s.widget.OnSetDigitalZoom(true);
    Drag(&s.widget, QPoint(0, 0), QPoint(100, 100));
    QCOMPARE(s.widget.GetZoom(), 4.0);
    QCOMPARE(s.widget.GetSourceOffset(), QPointF(0, 0));
    const QImage img = s.widget.grab().toImage();
    QCOMPARE(img.pixelColor(200, 200), QColor(255, 255, 255));
}

void TestVideoPlayWidget::panStaysInBounds_data()
{
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QPointF>("offset");
    // Zoomed 2 times from (80, 60) in a 400 x 300 widget: offsets run from 0 to 400 and 300.
    QTest::newRow("small drag") << QPoint(-10, -5) << QPointF(90, 65);
    QTest::newRow("far right and down") << QPoint(1000, 1000) << QPointF(0, 0);
    QTest::newRow("far left and up") << QPoint(-1000, -1000) << QPointF(400, 300);
    QTest::newRow("mixed") << QPoint(100, -1000) << QPointF(0, 300);
}

void TestVideoPlayWidget::panStaysInBounds()
{
    QFETCH(QPoint, move);
    QFETCH(QPointF, offset);
    Surface s(400, 300);
    QVERIFY(s.Feed(UniformFrame(64, 48, 236, 128, 128)));
    s.widget.OnSetDigitalZoom(true);
    Drag(&s.widget, QPoint(40, 30), QPoint(140, 180));
    QCOMPARE(s.widget.GetSourceOffset(), QPointF(80, 60));
    // Once zoomed a drag pans: in steps, each one bounded.
    const QPoint start(200, 150);
    SendMouse(&s.widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        SendMouse(&s.widget, QEvent::MouseMove, start + move * i / 4, Qt::NoButton, Qt::LeftButton);
    SendMouse(&s.widget, QEvent::MouseButtonRelease, start + move, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(s.widget.GetSourceOffset(), offset);
    QCOMPARE(s.widget.GetZoom(), 2.0);
    const QImage img = s.widget.grab().toImage();
    QCOMPARE(img.pixelColor(1, 1), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(398, 298), QColor(255, 255, 255));
}

void TestVideoPlayWidget::wheelSteps()
{
    Surface s(400, 300);
    // Without digital zoom the wheel does nothing.
    Wheel(&s.widget, QPoint(200, 150), -120);
    QCOMPARE(s.widget.GetZoom(), 1.0);
    QVERIFY(!s.widget.IsZoomed());

    s.widget.OnSetDigitalZoom(true);
    Wheel(&s.widget, QPoint(200, 150), -120);
    QVERIFY(qFuzzyCompare(s.widget.GetZoom(), 1.07));
    QVERIFY(s.widget.IsZoomed());
    Wheel(&s.widget, QPoint(200, 150), -120);
    QVERIFY(qFuzzyCompare(s.widget.GetZoom(), 1.14));
    Wheel(&s.widget, QPoint(200, 150), 120);
    QVERIFY(qFuzzyCompare(s.widget.GetZoom(), 1.07));
    // Never below 1 ...
    for (int i = 0; i < 5; ++i)
        Wheel(&s.widget, QPoint(200, 150), 120);
    QCOMPARE(s.widget.GetZoom(), 1.0);
    QCOMPARE(s.widget.GetSourceOffset(), QPointF(0, 0));
    // ... and never above 20.
    for (int i = 0; i < 400; ++i)
        Wheel(&s.widget, QPoint(10, 290), -120);
    QCOMPARE(s.widget.GetZoom(), 20.0);
    const QPointF off = s.widget.GetSourceOffset();
    QVERIFY(off.x() >= 0 && off.x() <= 400 * 19);
    QVERIFY(off.y() >= 0 && off.y() <= 300 * 19);
}

void TestVideoPlayWidget::wheelKeepsPointUnderCursor()
{
    Surface s(400, 300);
    s.widget.OnSetDigitalZoom(true);
    const QPoint cursor(300, 100);
    for (int i = 0; i < 10; ++i) {
        const double g = s.widget.GetZoom();
        const QPointF before = (QPointF(cursor) + s.widget.GetSourceOffset()) / g;
        Wheel(&s.widget, cursor, -120);
        const double l = s.widget.GetZoom();
        const QPointF after = (QPointF(cursor) + s.widget.GetSourceOffset()) / l;
        QVERIFY2(qAbs(before.x() - after.x()) < 1e-6 && qAbs(before.y() - after.y()) < 1e-6,
                 qPrintable(QStringLiteral("step %1").arg(i)));
    }
}

void TestVideoPlayWidget::digitalZoomOffRestoresWholePicture()
{
    Surface s(400, 300);
    CVideoData f = UniformFrame(64, 48, 16, 128, 128);
    // A white left half: zoomed into the right half the picture is all black.
    for (int r = 0; r < 48; ++r)
        std::fill_n(f.m_vecY.begin() + r * 64, 32, static_cast<unsigned char>(236));
    QVERIFY(s.Feed(f));
    s.widget.OnSetDigitalZoom(true);
    Drag(&s.widget, QPoint(250, 50), QPoint(350, 125));
    QVERIFY(s.widget.IsZoomed());
    QVERIFY(IsBlack(s.widget.grab().toImage().pixelColor(10, 150)));

    s.widget.OnSetDigitalZoom(false);
    QCOMPARE(s.widget.GetZoom(), 1.0);
    QVERIFY(!s.widget.IsZoomed());
    QCOMPARE(s.widget.GetSourceOffset(), QPointF(0, 0));
    QCOMPARE(s.widget.grab().toImage().pixelColor(10, 150), QColor(255, 255, 255));
    // Switched off, drags draw nothing and zoom nothing.
    Drag(&s.widget, QPoint(250, 50), QPoint(350, 125));
    QCOMPARE(s.widget.GetZoom(), 1.0);
}

void TestVideoPlayWidget::threeDZoomReportsCorners()
{
    Surface s(400, 300);
    QSignalSpy spy(&s.widget, &VideoPlayWidget::do3DZoomSignal);
    Drag(&s.widget, QPoint(10, 20), QPoint(110, 90));
    QCOMPARE(spy.count(), 0);

    s.widget.OnSet3DZoom(true);
    Drag(&s.widget, QPoint(10, 20), QPoint(110, 90));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toPoint(), QPoint(10, 20));
    QCOMPARE(spy.at(0).at(1).toPoint(), QPoint(110, 90));
    // 3D zoom does not zoom the picture itself.
    QCOMPARE(s.widget.GetZoom(), 1.0);

    // While dragging the rectangle shows in the 3D-zoom colour.
    SendMouse(&s.widget, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    SendMouse(&s.widget, QEvent::MouseMove, QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
    const QColor edge = s.widget.grab().toImage().pixelColor(150, 100);
    QVERIFY(edge.red() > 0 && edge.green() == 0 && edge.blue() == 0);
    SendMouse(&s.widget, QEvent::MouseButtonRelease, QPoint(200, 200), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(spy.count(), 2);
}

void TestVideoPlayWidget::motionGridCells()
{
    Surface s(440, 360);
    s.widget.grab();
    s.widget.ShowMotionGrid(true);
    QCOMPARE(s.widget.GetCellRect(0, 0), QRect(QPoint(0, 0), QPoint(20, 20)));
    QCOMPARE(s.widget.GetCellRect(1, 1), QRect(QPoint(20, 20), QPoint(40, 40)));
    QCOMPARE(s.widget.GetCellRect(17, 21), QRect(QPoint(420, 340), QPoint(439, 359)));

    // Marked cells are drawn; the others are not.
    int cells[VideoPlayWidget::kMotionRows][VideoPlayWidget::kMotionCols] = {};
    cells[2][3] = 1;
    s.widget.SetMotionCells(cells);
    const QImage img = s.widget.grab().toImage();
    const QColor marked = img.pixelColor(70, 40); // top edge of cell (2, 3)
    QVERIFY(marked.red() > 0 && marked.green() == 0);
    QVERIFY(IsBlack(img.pixelColor(30, 20 * 5)));

    // A resize moves the cells with it at once.
    s.widget.resize(220, 180);
    QCOMPARE(s.widget.GetCellRect(0, 0), QRect(QPoint(0, 0), QPoint(10, 10)));
    QCOMPARE(s.widget.GetCellRect(17, 21), QRect(QPoint(210, 170), QPoint(219, 179)));

    // Over a letterboxed picture the grid lies on the picture.
    s.widget.resize(440, 440);
    s.widget.SetDisplayMode(1);
    QVERIFY(s.Feed(UniformFrame(1920, 1080, 16, 128, 128)));
    QCOMPARE(s.widget.GetTargetOffset(), QPointF(0, 96.5));
    QCOMPARE(s.widget.GetCellRect(0, 0).top(), 96);
    QCOMPARE(s.widget.GetCellRect(17, 21).bottom(), int(96.5 + 247 - 1));
}

// Started on a handle that plays, the surface pulls the stream's frames itself.
void TestVideoPlayWidget::pullsFramesOfLiveStream()
{
    VideoPlayWidget w;
    w.resize(320, 240);
    w.show();
    const N_HWND h = static_cast<N_HWND>(w.winId());
    QCOMPARE(m_site->svc()->AvPlayLive(MakeChnId(1, 0), h, 1), 0);
    CPlayStatusBean status;
    QTRY_VERIFY(m_site->svc()->AvPlayGetStatus(h, status) == 0 && status.bPlaying);
    int nWidth = 0;
    int nHeight = 0;
    QCOMPARE(m_site->svc()->AvVideoGetPictureSize(h, nWidth, nHeight), 0);
    w.StartVideo();
    QTRY_COMPARE(w.GetFrameSize(), QSize(nWidth, nHeight));
    QCOMPARE(m_site->svc()->AvStopPlay(h), 0);
    w.StopVideo();
}

TORVEL_TEST_MAIN(TestVideoPlayWidget)
#include "tst_video_play_widget.moc"

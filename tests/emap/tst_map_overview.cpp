// The map overview: where the thumbnail and the visible-area rectangle are drawn, how a drag
// moves the rectangle and is held on the picture, the hatch that stops at the picture's edge,
// and the arrow that folds the panel to a strip.

#include "TestMain.h"
#include "map_previewpanel.h"
#include "map_prevwdt.h"

#include "WallFixture.h"

#include "CommonUtil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QRgb kHatch = qRgb(247, 255, 87);

// The thumbnail the canvas writes: one colour with a dark frame line, tw x th.
bool WriteThumbnail(int nWidth, int nHeight, const QColor& color)
{
    QDir().mkpath(CCommonUtil::GetPicTempDir());
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(color);
    return image.save(MapPrevWdt::ThumbnailPath(), "JPG", 100);
}

// A press and moves of the left button, as the operator drags.
void Drag(QWidget* pWidget, const QPoint& ptFrom, const QList<QPoint>& lstTo)
{
    QMouseEvent press(QEvent::MouseButtonPress, ptFrom, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
    for (const QPoint& pt : lstTo) {
        QMouseEvent move(QEvent::MouseMove, pt, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, lstTo.isEmpty() ? ptFrom : lstTo.last(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &release);
}

bool Near(const QColor& a, const QColor& b, int nTolerance = 12)
{
    return qAbs(a.red() - b.red()) <= nTolerance && qAbs(a.green() - b.green()) <= nTolerance &&
           qAbs(a.blue() - b.blue()) <= nTolerance;
}

// Pixels of the hatch colour in the columns [x1, x2] and rows [y1, y2].
int HatchPixels(const QImage& image, int x1, int x2, int y1, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (image.pixel(x, y) == kHatch)
                ++n;
        }
    }
    return n;
}

} // namespace

class TestMapOverview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void thumbnailPlacement_data();
    void thumbnailPlacement();
    void dragHeldOnPicture_data();
    void dragHeldOnPicture();
    void hatchStopsAtPictureEdge_data();
    void hatchStopsAtPictureEdge();
    void newThumbnailShownOnceReported();
    void missingThumbnailLeavesRectangle();
    void arrowFoldsAndOpens();
    void hiddenPanelFolds();
    void grabForTheEye();

private:
    // the canvas's place: the panel is a child window's widget
    std::unique_ptr<QWidget> m_pHost;
    MapPreviewPanel* m_pPanel = nullptr;
    MapPrevWdt* m_pWdt = nullptr;
};

void TestMapOverview::init()
{
    QFile::remove(MapPrevWdt::ThumbnailPath());
    m_pHost.reset(new QWidget);
    m_pHost->resize(800, 600);
    m_pPanel = new MapPreviewPanel(m_pHost.get());
    m_pWdt = m_pPanel->m_pPrevWdt;
    m_pHost->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pHost.get()));
}

void TestMapOverview::cleanup()
{
    m_pHost.reset();
    QFile::remove(MapPrevWdt::ThumbnailPath());
}

void TestMapOverview::thumbnailPlacement_data()
{
    QTest::addColumn<int>("tw");
    QTest::addColumn<int>("th");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("y0");
    // What the canvas makes of a map picture: scaled into 280 x 210, the aspect ratio kept.
    QTest::newRow("2:1 picture: 280 x 140 at (0, 35)") << 280 << 140 << 0 << 35;
    QTest::newRow("square picture: 210 x 210 at (35, 0)") << 210 << 210 << 35 << 0;
}

// The picture is centred in the widget's actual size; the rectangle of the whole picture lies
// at (x0, y0) and a drag of it leaves it there.
void TestMapOverview::thumbnailPlacement()
{
    QFETCH(int, tw);
    QFETCH(int, th);
    QFETCH(int, x0);
    QFETCH(int, y0);
    const QColor blue(30, 60, 200);
    QVERIFY(WriteThumbnail(tw, th, blue));
    m_pWdt->SetThumbnailSize(tw, th);
    m_pWdt->drawRectSlot(0, 0, 0, 0);

    const QImage image = m_pWdt->grab().toImage();
    const int nLeft = (m_pWdt->width() - tw) / 2;
    const int nTop = (m_pWdt->height() - th) / 2;
    QVERIFY(Near(image.pixelColor(m_pWdt->width() / 2, m_pWdt->height() / 2), blue));
    QVERIFY(Near(image.pixelColor(qMax(nLeft, 0) + 2, qMax(nTop, 0) + 2), blue));
    if (nLeft > 2)
        QVERIFY(!Near(image.pixelColor(nLeft - 3, m_pWdt->height() / 2), blue));
    if (nTop > 2)
        QVERIFY(!Near(image.pixelColor(m_pWdt->width() / 2, nTop - 3), blue));

    // At or below the fit level the rectangle is the whole picture: a drag leaves it in place.
    m_pWdt->drawRectSlot(x0, y0, tw, th);
    QSignalSpy spyMove(m_pWdt, &MapPrevWdt::moveMapSig);
    Drag(m_pWdt, QPoint(100, 100), {QPoint(140, 130), QPoint(20, 10), QPoint(-300, -300)});
    QCOMPARE(spyMove.count(), 3);
    for (const QList<QVariant>& args : spyMove) {
        QCOMPARE(args.at(0).toDouble(), 0.0);
        QCOMPARE(args.at(1).toDouble(), 0.0);
        QCOMPARE(args.at(2).toDouble(), double(tw));
        QCOMPARE(args.at(3).toDouble(), double(th));
    }
}

void TestMapOverview::dragHeldOnPicture_data()
{
    QTest::addColumn<int>("tw");
    QTest::addColumn<int>("th");
    QTest::addColumn<QRectF>("rcStart"); // in thumbnail-area pixels
    QTest::addColumn<QPoint>("ptBy");    // the drag
    QTest::addColumn<QRectF>("rcSent");  // moveMapSig: place on the picture and size

    const QRectF small(100, 80, 100, 60);
    QTest::newRow("inside: moved as dragged") << 280 << 140 << small << QPoint(-20, 10) << QRectF(80, 55, 100, 60);
    QTest::newRow("past the right and bottom edges")
        << 280 << 140 << small << QPoint(500, 500) << QRectF(180, 80, 100, 60);
    QTest::newRow("past the left and top edges") << 280 << 140 << small << QPoint(-500, -500) << QRectF(0, 0, 100, 60);
    QTest::newRow("square: past the right edge") << 210 << 210 << small << QPoint(500, 0) << QRectF(110, 80, 100, 60);
    // A rectangle wider than the picture (210 wide at x0 = 35): left of x0 it stops at x0,
    // otherwise at the right-hand limit 245 - 250.
    QTest::newRow("wider than the picture, dragged left")
        << 210 << 210 << QRectF(35, 0, 250, 100) << QPoint(-10, 0) << QRectF(0, 0, 250, 100);
    QTest::newRow("wider than the picture, dragged right")
        << 210 << 210 << QRectF(35, 0, 250, 100) << QPoint(10, 0) << QRectF(-40, 0, 250, 100);
    QTest::newRow("higher than the picture, dragged down")
        << 280 << 140 << QRectF(0, 35, 100, 160) << QPoint(0, 5) << QRectF(0, -20, 100, 160);
}

void TestMapOverview::dragHeldOnPicture()
{
    QFETCH(int, tw);
    QFETCH(int, th);
    QFETCH(QRectF, rcStart);
    QFETCH(QPoint, ptBy);
    QFETCH(QRectF, rcSent);
    m_pWdt->SetThumbnailSize(tw, th);
    m_pWdt->drawRectSlot(rcStart.x(), rcStart.y(), rcStart.width(), rcStart.height());
    QSignalSpy spyMove(m_pWdt, &MapPrevWdt::moveMapSig);
    const QPoint ptFrom(120, 100);
    Drag(m_pWdt, ptFrom, {ptFrom + ptBy});
    QCOMPARE(spyMove.count(), 1);
    const QList<QVariant> args = spyMove.first();
    QCOMPARE(QRectF(args.at(0).toDouble(), args.at(1).toDouble(), args.at(2).toDouble(), args.at(3).toDouble()),
             rcSent);
    // The next step starts from where the rectangle was held, not from where the pointer went.
    // (A rectangle larger than the picture has no place to be held at; it is left out here.)
    if (rcStart.width() > tw || rcStart.height() > th)
        return;
    Drag(m_pWdt, ptFrom, {ptFrom});
    QCOMPARE(spyMove.count(), 2);
    QCOMPARE(spyMove.last().at(0).toDouble(), rcSent.x());
    QCOMPARE(spyMove.last().at(1).toDouble(), rcSent.y());
}

void TestMapOverview::hatchStopsAtPictureEdge_data()
{
    QTest::addColumn<int>("tw");
    QTest::addColumn<int>("th");
    QTest::addColumn<QRect>("rc");
    QTest::addColumn<bool>("bRight"); // the edge crossed: right (else bottom)
    QTest::addColumn<int>("nEdge");   // x0 + tw or y0 + th

    QTest::newRow("square, beyond the right edge") << 210 << 210 << QRect(150, 20, 120, 100) << true << 245;
    QTest::newRow("2:1, beyond the bottom edge") << 280 << 140 << QRect(50, 120, 100, 80) << false << 175;
}

void TestMapOverview::hatchStopsAtPictureEdge()
{
    QFETCH(int, tw);
    QFETCH(int, th);
    QFETCH(QRect, rc);
    QFETCH(bool, bRight);
    QFETCH(int, nEdge);
    QVERIFY(WriteThumbnail(tw, th, QColor(20, 20, 20)));
    m_pWdt->SetThumbnailSize(tw, th);
    m_pWdt->drawRectSlot(rc.x(), rc.y(), rc.width(), rc.height());
    const QImage image = m_pWdt->grab().toImage();
    const int nFar = bRight ? rc.x() + rc.width() : rc.y() + rc.height();
    QVERIFY2(nFar + 3 < (bRight ? image.width() : image.height()), "the outline must lie inside the widget");

    if (bRight) {
        QVERIFY(HatchPixels(image, nEdge - 6, nEdge - 1, rc.y() + 4, rc.bottom() - 4) > 0);
        QCOMPARE(HatchPixels(image, nEdge + 1, nFar - 3, rc.y() + 4, rc.bottom() - 4), 0);
        // The outline is drawn in full, beyond the hatch.
        const int y = rc.y() + rc.height() / 2;
        const QRgb background = image.pixel(nFar + 3, y);
        QVERIFY(image.pixel(nFar, y) != background || image.pixel(nFar - 1, y) != background);
    } else {
        QVERIFY(HatchPixels(image, rc.x() + 4, rc.right() - 4, nEdge - 6, nEdge - 1) > 0);
        QCOMPARE(HatchPixels(image, rc.x() + 4, rc.right() - 4, nEdge + 1, nFar - 3), 0);
        const int x = rc.x() + rc.width() / 2;
        const QRgb background = image.pixel(x, nFar + 3);
        QVERIFY(image.pixel(x, nFar) != background || image.pixel(x, nFar - 1) != background);
    }
}

// The decoded thumbnail is kept between paints; the canvas's report of a new one brings it in.
void TestMapOverview::newThumbnailShownOnceReported()
{
    QVERIFY(WriteThumbnail(280, 210, QColor(200, 30, 30)));
    m_pWdt->SetThumbnailSize(280, 210);
    m_pWdt->drawRectSlot(0, 0, 0, 0);
    const QPoint ptMiddle(m_pWdt->width() / 2, m_pWdt->height() / 2);
    QVERIFY(Near(m_pWdt->grab().toImage().pixelColor(ptMiddle), QColor(200, 30, 30)));
    QVERIFY(WriteThumbnail(280, 140, QColor(30, 200, 30)));
    m_pWdt->SetThumbnailSize(280, 140);
    QVERIFY(Near(m_pWdt->grab().toImage().pixelColor(ptMiddle), QColor(30, 200, 30)));
}

void TestMapOverview::missingThumbnailLeavesRectangle()
{
    m_pWdt->SetThumbnailSize(280, 140);
    m_pWdt->drawRectSlot(40, 60, 100, 50);
    const QImage image = m_pWdt->grab().toImage();
    QVERIFY(HatchPixels(image, 45, 135, 65, 105) > 0);
    // Outside the rectangle only the background.
    QCOMPARE(image.pixelColor(200, 150), m_pWdt->palette().color(QPalette::Window));
}

void TestMapOverview::arrowFoldsAndOpens()
{
    QPushButton* pArrow = m_pPanel->findChild<QPushButton*>(QStringLiteral("btnEmapPre"));
    QVERIFY(pArrow);
    QCOMPARE(m_pPanel->size(), QSize(292, 210));
    QVERIFY(m_pPanel->IsExpanded());
    QVERIFY(m_pWdt->isVisible());
    QCOMPARE(pArrow->width(), 12);
    QVERIFY(!pArrow->icon().isNull());
    const qint64 nOpenIcon = pArrow->icon().cacheKey();

    QSignalSpy spyResize(m_pPanel, &MapPreviewPanel::resize_signal);
    QTest::mouseClick(pArrow, Qt::LeftButton);
    QCOMPARE(spyResize.count(), 1);
    QCOMPARE(spyResize.at(0), (QList<QVariant>{12, 210, false}));
    QCOMPARE(m_pPanel->size(), QSize(12, 210));
    QVERIFY(!m_pWdt->isVisible());
    QVERIFY(pArrow->icon().cacheKey() != nOpenIcon);

    QTest::mouseClick(pArrow, Qt::LeftButton);
    QCOMPARE(spyResize.count(), 2);
    QCOMPARE(spyResize.at(1), (QList<QVariant>{292, 210, true}));
    QCOMPARE(m_pPanel->size(), QSize(292, 210));
    QVERIFY(m_pWdt->isVisible());
    QCOMPARE(pArrow->icon().cacheKey(), nOpenIcon);
}

void TestMapOverview::hiddenPanelFolds()
{
    QWidget host;
    host.resize(800, 600);
    MapPreviewPanel* pPanel = new MapPreviewPanel(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy spyResize(pPanel, &MapPreviewPanel::resize_signal);
    bool bVisibleAtReport = true;
    connect(pPanel, &MapPreviewPanel::resize_signal, this,
            [&bVisibleAtReport, pPanel]() { bVisibleAtReport = pPanel->isVisible(); });
    // The page is left: the panel folds and reports it while not visible, so that the canvas
    // does not take it for the operator's choice.
    host.hide();
    QCOMPARE(spyResize.count(), 1);
    QCOMPARE(spyResize.at(0), (QList<QVariant>{12, 210, false}));
    QVERIFY(!bVisibleAtReport);
    QVERIFY(!pPanel->IsExpanded());
    // Folded already: hiding again reports nothing.
    host.show();
    host.hide();
    QCOMPARE(spyResize.count(), 1);
    // The canvas opens it again on its next show.
    host.show();
    pPanel->SetExpand(true);
    QCOMPARE(pPanel->size(), QSize(292, 210));
    QCOMPARE(spyResize.last(), (QList<QVariant>{292, 210, true}));
}

// A grab for the eye, saved beside the data folder as emap_overview.png: a plan-like 2:1
// thumbnail with the visible-area rectangle reaching past its right edge.
void TestMapOverview::grabForTheEye()
{
    QDir().mkpath(CCommonUtil::GetPicTempDir());
    QImage plan(280, 140, QImage::Format_RGB32);
    plan.fill(QColor(222, 226, 214));
    {
        QPainter painter(&plan);
        painter.setPen(QPen(QColor(70, 80, 100), 2));
        for (int i = 0; i < 6; ++i)
            painter.drawRect(10 + i * 44, 12 + (i % 2) * 60, 40, 50);
    }
    QVERIFY(plan.save(MapPrevWdt::ThumbnailPath(), "JPG", 95));
    m_pWdt->SetThumbnailSize(280, 140);
    m_pWdt->drawRectSlot(150, 60, 150, 90);
    QVERIFY(m_pPanel->grab().save(testsupport::GrabPath(QStringLiteral("emap_overview.png"))));
}

TORVEL_TEST_MAIN(TestMapOverview)
#include "tst_map_overview.moc"

// Texts laid out once and painted again: they land where drawText would put them, never run
// past their cell, and follow a change of font.

#include "InkBox.h"
#include "TestMain.h"
#include "static_text_cache.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// Paints into a new 400x60 white image using the given font and a black pen. The cached draw and
// drawText therefore work on identical surfaces, and their InkBox rectangles can be compared
// directly.
QImage Paint(const std::function<void(QPainter&)>& draw, const QFont& font)
{
    QImage image(400, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

// A pixel size, not a point size, keeps the glyphs the same size whatever the screen resolution.
// The same text then covers the same pixels in every run.
QFont TestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

} // namespace

class TestStaticTextCache : public QObject
{
    Q_OBJECT

private slots:
    void landsWhereDrawTextDoes_data();
    void landsWhereDrawTextDoes();
    void longTextStaysInItsCell();
    void followsAChangeOfFont();
    void forgetsWhenFull();
};

// Each row is one combination of alignment flags. The value is stored as int and given unchanged
// to both cache.Draw and QPainter::drawText.
void TestStaticTextCache::landsWhereDrawTextDoes_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("left, middle") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("centre") << int(Qt::AlignCenter);
    QTest::newRow("centre, top") << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("right, bottom") << int(Qt::AlignRight | Qt::AlignBottom);
}

// Paints the same text into the same cell twice, once through the cache and once with drawText,
// and compares where the ink lands. A third paint from the cache must match the first exactly, and
// the cache must still hold one entry, so the repeat created no new entry.
void TestStaticTextCache::landsWhereDrawTextDoes()
{
    QFETCH(int, flags);
    const QRect rc(20, 5, 300, 50);
    const QString strText = QStringLiteral("Start Time:2026-03-29 02:30:00");
    StaticTextCache cache;
    const QRect cached = InkBox(Paint([&](QPainter& p) { cache.Draw(&p, rc, flags, strText); }, TestFont()));
    const QRect direct = InkBox(Paint([&](QPainter& p) { p.drawText(rc, flags, strText); }, TestFont()));
    // Checks that the cached path painted at least something, so the comparison below does not
    // measure an empty box.
    QVERIFY(!cached.isEmpty());
    // A pixel of rounding at the most.
    QVERIFY2(qAbs(cached.left() - direct.left()) <= 1 && qAbs(cached.top() - direct.top()) <= 1 &&
                 qAbs(cached.width() - direct.width()) <= 1,
             qPrintable(QStringLiteral("cached %1,%2 %3 wide, drawText %4,%5 %6 wide")
                            .arg(cached.left()).arg(cached.top()).arg(cached.width())
                            .arg(direct.left()).arg(direct.top()).arg(direct.width())));
    // Painted again from the cache, the same.
    const QRect again = InkBox(Paint([&](QPainter& p) { cache.Draw(&p, rc, flags, strText); }, TestFont()));
    QCOMPARE(again, cached);
    QCOMPARE(cache.Size(), 1);
}

void TestStaticTextCache::longTextStaysInItsCell()
{
    const QRect rc(10, 10, 120, 24);
    const QString strText = QStringLiteral("a file name far longer than its cell is wide.mp4");
    // This precondition makes sure the text really is wider than the 120-pixel cell, so the
    // clipping below actually gets exercised.
    QVERIFY(QFontMetrics(TestFont()).horizontalAdvance(strText) > rc.width());
    StaticTextCache cache;
    const QRect ink = InkBox(Paint([&](QPainter& p) { cache.Draw(&p, rc, Qt::AlignLeft | Qt::AlignVCenter, strText); },
                                   TestFont()));
    QVERIFY(!ink.isEmpty());
    // Nothing may be painted to the right of the cell's right edge, whatever the cache does with
    // the text that does not fit.
    QVERIFY2(ink.right() <= rc.right(), qPrintable(QStringLiteral("ink ends at %1, cell at %2").arg(ink.right()).arg(rc.right())));
    // A wider cell of the same text is its own entry, not the cut one.
    const QRect wide(10, 10, 380, 24);
    const QRect inkWide = InkBox(
        Paint([&](QPainter& p) { cache.Draw(&p, wide, Qt::AlignLeft | Qt::AlignVCenter, strText); }, TestFont()));
    // The wide cell must show at least 50 more pixels of ink than the narrow one. So the entry for
    // the narrow cell, cut to fit, is not reused when the same text is drawn in a different
    // rectangle.
    QVERIFY(inkWide.width() > ink.width() + 50);
}

// Draws the same text in the same cell with the same cache, first at 14 pixels and then at 28. The
// second ink box must be more than one and a half times as wide, so an entry laid out in the small
// font is not reused with the big one.
void TestStaticTextCache::followsAChangeOfFont()
{
    const QRect rc(0, 0, 400, 60);
    const QString strText = QStringLiteral("Downloading");
    StaticTextCache cache;
    const QRect small = InkBox(Paint([&](QPainter& p) { cache.Draw(&p, rc, Qt::AlignLeft | Qt::AlignTop, strText); },
                                     TestFont()));
    QFont big = TestFont();
    big.setPixelSize(28);
    const QRect large =
        InkBox(Paint([&](QPainter& p) { cache.Draw(&p, rc, Qt::AlignLeft | Qt::AlignTop, strText); }, big));
    QVERIFY2(large.width() > small.width() * 3 / 2,
             qPrintable(QStringLiteral("%1 then %2 wide").arg(small.width()).arg(large.width())));
}

void TestStaticTextCache::forgetsWhenFull()
{
    // The cache is built with a capacity of 3 and given seven different texts. Its size must end
    // up between 1 and 3. The test does not fix which entries are dropped, nor how many.
    StaticTextCache cache(3);
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(TestFont());
    // Each number gives a different text, so every draw needs its own entry.
    for (int i = 0; i < 7; ++i)
        cache.Draw(&painter, QRect(0, 0, 200, 40), Qt::AlignLeft, QString::number(i));
    QVERIFY(cache.Size() >= 1 && cache.Size() <= 3);
    // Nothing is laid out for empty text or an empty cell.
    StaticTextCache empty;
    empty.Draw(&painter, QRect(0, 0, 200, 40), Qt::AlignLeft, QString());
    empty.Draw(&painter, QRect(0, 0, 0, 40), Qt::AlignLeft, QStringLiteral("x"));
    QCOMPARE(empty.Size(), 0);
}

TORVEL_TEST_MAIN(TestStaticTextCache)
#include "tst_static_text_cache.moc"

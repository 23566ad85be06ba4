// The timeline rows rendered into pictures: bar widths and clipping, the colour classes, skipped
// records, the play line and the tip line at the edges, the lock and clip ranges.

#include "TestMain.h"
#include "play_back_timeline_delegate.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtTest>

namespace {

// Width of every rendered row in pixels; X maps times onto columns 0 to kWidth - 1.
const int kWidth = 1600;
// Centre of the time window in seconds since the epoch; every record, play instant and tag below
// is placed relative to it.
const qint64 kCentre = 1700000000;
const QColor kBlue(0x4D, 0x97, 0xE4);
const QColor kRed(0xC3, 0x33, 0x33);
const QColor kGreen(0x8B, 0xD8, 0x6D);
const QColor kPurple(0x7A, 0x5A, 0xE0);
const QColor kRowBk(0x15, 0x21, 0x32);
const QColor kPlayRowBk(0x0F, 0x17, 0x21);
const QColor kLine(0xFF, 0xB9, 0x4B);
// Pixel row where bars are sampled; it lies inside the bar area, above the 8 px gap at the bottom
// of the 26 px row.
const int kBarY = 10;

// Owns the records, marks and tags that the delegate reads through pointers, so a change to a
// field such as lPlay or lLockEnd shows up in the next Render without calling the setters again.
struct Rows
{
    Rows()
    {
        delegate.SetData(&records, &lChn, &lPlay, &lCut);
        delegate.SetLockMark(&lLockBegin, &lLockEnd);
        delegate.SetTagList(&tags);
        // A 86400 s window centred on kCentre, so its edges are kCentre - 43200 and kCentre +
        // 43200.
        delegate.SetTimeLine(kCentre, 86400);
    }
    // Paints one model row into a fresh 1600x26 image. Across these tests, row 0 carries the lock
    // range and tags, row 1 the device records and the playing row, and row 2 the backup records.
    QImage Render(int nRow)
    {
        QImage img(kWidth, 26, QImage::Format_RGB32);
        // Black marks pixels the delegate never touched, which is what the empty-delegate case
        // checks for.
        img.fill(Qt::black);
        QPainter p(&img);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, kWidth, 26);
        delegate.paint(&p, opt, model.index(nRow, 0));
        return img;
    }
    // x of an instant at the current window
    int X(double t, qint64 span = 86400) const
    {
        // Uses the same mapping as the delegate, so expected positions match the painted columns
        // to the pixel.
        return PlayBackTimelineDelegate::TimeToX(0, kWidth - 1, kCentre, span, t);
    }
    void Add(int lBegin, int lEnd, int nType = 0, RECORD_SRC_E enSrc = RECORD_SRC_DEVICE)
    {
        CRecordBean rec;
        rec.lBeginTime = lBegin;
        rec.lEndTime = lEnd;
        rec.enType = nType;
        rec.enSrc = enSrc;
        // Records are grouped by source and keep their insertion order, which sets which bar is
        // painted over which.
        records[enSrc].push_back(rec);
    }
    QMap<RECORD_SRC_E, RECORD_LIST> records;
    CHN_ID lChn = 1;
    int lPlay = -1;
    int lCut = -1;
    int lLockBegin = -1;
    int lLockEnd = -1;
    RECORDTAG_LIST tags;
    PlayBackTimelineDelegate delegate;
    // Three rows in one column, one per row kind that Render is called with.
    QStandardItemModel model{3, 1};
};

QColor At(const QImage& img, int x, int y = kBarY)
{
    return QColor(img.pixel(x, y));
}

// Counts the columns whose pixel at y is exactly clr, giving the painted width of a colour.
int CountColumns(const QImage& img, const QColor& clr, int y = kBarY)
{
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        n += At(img, x, y) == clr ? 1 : 0;
    return n;
}

} // namespace

class TestTimelineRows : public QObject
{
    Q_OBJECT

private slots:
    // A zero-length record is far under a pixel wide (about 54 s per pixel here), yet it must come
    // out as exactly 5 blue columns ending one column left of X(t + 1).
    void oneSecondRecordIsFivePixels()
    {
        Rows r;
        const int t = static_cast<int>(kCentre) + 3600;
        r.Add(t, t);
        const QImage img = r.Render(1);
        const int xe = r.X(t + 1);
        for (int x = xe - 5; x <= xe - 1; ++x)
            QCOMPARE(At(img, x), kBlue);
        QCOMPARE(At(img, xe - 6), kRowBk);
        QCOMPARE(At(img, xe), kRowBk);
        QCOMPARE(CountColumns(img, kBlue), 5);
    }

    // The first record overruns both edges by 46800 s and is clipped to columns 1 to kWidth - 2.
    // The second ends left of the window and the third has a begin of -1, so no red appears.
    void barsClipToTheEdges()
    {
        Rows r;
        r.Add(static_cast<int>(kCentre) - 90000, static_cast<int>(kCentre) + 90000);
        r.Add(static_cast<int>(kCentre) - 200000, static_cast<int>(kCentre) - 100000, 1); // wholly left
        r.Add(-1, static_cast<int>(kCentre), 1);                                          // invalid
        const QImage img = r.Render(1);
        QCOMPARE(At(img, 0), kRowBk);
        QCOMPARE(At(img, 1), kBlue);
        QCOMPARE(At(img, kWidth - 2), kBlue);
        QCOMPARE(At(img, kWidth - 1), kRowBk);
        QCOMPARE(CountColumns(img, kRed), 0);
        // The bar area ends 8 px above the bottom: the gap between rows.
        QCOMPARE(At(img, 100, 20), QColor(0x26, 0x30, 0x40));
    }

    // A backup record is drawn only in row 2, never in the rows of other sources.
    void sourceRowsAndMissingSource()
    {
        Rows r;
        r.Add(static_cast<int>(kCentre), static_cast<int>(kCentre) + 600, 0, RECORD_SRC_BACKUP);
        QCOMPARE(CountColumns(r.Render(0), kBlue), 0);
        QCOMPARE(CountColumns(r.Render(1), kBlue), 0);
        QVERIFY(CountColumns(r.Render(2), kBlue) > 0);
    }

    // Types 1, 6, 8 and 9 are red, 5 is green and 10 is purple; any other value, including 18 and
    // -1, falls back to blue.
    void colourClasses_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("colour");
        for (int t : {1, 6, 8, 9})
            QTest::addRow("type %d", t) << t << kRed;
        QTest::newRow("type 5") << 5 << kGreen;
        QTest::newRow("type 10") << 10 << kPurple;
        for (int t : {0, 2, 3, 4, 7, 11, 18, -1})
            QTest::addRow("type %d", t) << t << kBlue;
    }
    void colourClasses()
    {
        QFETCH(int, type);
        QFETCH(QColor, colour);
        Rows r;
        r.Add(static_cast<int>(kCentre), static_cast<int>(kCentre) + 3600, type);
        // Samples 10 px inside the bar so the bar's first column does not affect the result.
        QCOMPARE(At(r.Render(1), r.X(kCentre) + 10), colour);
    }

    // Each bar paints over the ones added before it: the red bar covers the long blue one, and the
    // short blue bar added last shows again inside the red.
    void laterBarCoversEarlier()
    {
        Rows r;
        const int t = static_cast<int>(kCentre);
        r.Add(t, t + 7200, 0);
        r.Add(t + 1800, t + 3600, 1);
        r.Add(t + 2700, t + 2800, 0);
        const QImage img = r.Render(1);
        QCOMPARE(At(img, r.X(t + 1000)), kBlue);
        QCOMPARE(At(img, r.X(t + 2000)), kRed);
        QCOMPARE(At(img, r.X(t + 2750)), kBlue);
        QCOMPARE(At(img, r.X(t + 3300)), kRed);
        QCOMPARE(At(img, r.X(t + 5000)), kBlue);
    }

    // The offset is in seconds from kCentre, and the tip is an x position. At about 54 s per
    // pixel, an offset of -43254 s sits about one pixel left of the window and 43146 s about two
    // pixels inside the right edge. Each edge row puts the tip at that edge too, and no line pixel
    // may appear.
    void playLineAndTipAtTheEdges_data()
    {
        QTest::addColumn<int>("playOffset");
        QTest::addColumn<double>("tip");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("inside") << 0 << 800.0 << true;
        QTest::newRow("left edge") << -43200 - 54 << 0.0 << false;
        QTest::newRow("right edge") << 43200 - 54 << double(kWidth) << false;
        QTest::newRow("far right") << 50000 << 2000.0 << false;
        QTest::newRow("none") << INT_MIN << -1.0 << false;
    }
    void playLineAndTipAtTheEdges()
    {
        QFETCH(int, playOffset);
        QFETCH(double, tip);
        QFETCH(bool, drawn);
        Rows r;
        // INT_MIN stands for "no play position", which the delegate sees as -1.
        r.lPlay = playOffset == INT_MIN ? -1 : static_cast<int>(kCentre) + playOffset;
        r.delegate.GettimeTipPos(tip);
        const QImage img = r.Render(1);
        QCOMPARE(CountColumns(img, kLine) > 0, drawn);
        if (drawn) {
            // The play line is drawn one column right of X of the play instant.
            QCOMPARE(At(img, r.X(r.lPlay) + 1), kLine); // one pixel right of the instant
            // The tip line at x 800 reaches the top of the row (y = 2).
            QCOMPARE(At(img, 800, 2), kLine);
        }
    }

    // A lock whose end is still 0 is drawn from its begin up to the play position, in row 0 only;
    // the tag 2 h before the centre is drawn white there.
    void lockRangeAndTagsInCenterRowOnly()
    {
        Rows r;
        r.lPlay = static_cast<int>(kCentre) + 7200;
        r.lLockBegin = static_cast<int>(kCentre);
        r.lLockEnd = 0; // being marked: grows to the play position
        CPlaybackTagInfo tag;
        tag.lTagTime = static_cast<int>(kCentre) - 7200;
        r.tags.push_back(tag);
        const QImage img0 = r.Render(0);
        QCOMPARE(At(img0, r.X(kCentre + 3600)), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(At(img0, r.X(tag.lTagTime)), QColor(Qt::white));
        const QImage img1 = r.Render(1);
        QCOMPARE(At(img1, r.X(kCentre + 3600)), kRowBk);

        // A complete lock needs a play position to show.
        r.lLockEnd = static_cast<int>(kCentre) + 3600;
        // A finished lock range is not drawn while there is no play position.
        r.lPlay = -1;
        QCOMPARE(At(r.Render(0), r.X(kCentre + 1800)), kRowBk);
    }

    // With device playback, row 1 becomes the playing row: its background changes and the span
    // from lCut to the play position gets its own fill. Row 0 keeps the plain background.
    void clipRangeInPlayingRow()
    {
        Rows r;
        r.delegate.SetPlaySource(RECORD_SRC_DEVICE);
        r.lPlay = static_cast<int>(kCentre) + 7200;
        r.lCut = static_cast<int>(kCentre);
        QCOMPARE(At(r.Render(1), r.X(kCentre + 3600)), QColor(0x0A, 0x7E, 0xA2));
        QCOMPARE(At(r.Render(0), r.X(kCentre + 3600)), kRowBk);
        QCOMPARE(At(r.Render(1), 5), kPlayRowBk);
        // Without a cut start, the span between the two instants shows only the playing row's
        // background.
        r.lCut = -1;
        QCOMPARE(At(r.Render(1), r.X(kCentre + 3600)), kPlayRowBk);
    }

    // A delegate that was never given data leaves the image untouched but still reports a 26 px
    // row height.
    void withoutDataNothingIsPainted()
    {
        PlayBackTimelineDelegate delegate;
        QStandardItemModel model(3, 1);
        QImage img(100, 26, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        QStyleOptionViewItem opt;
        opt.rect = QRect(0, 0, 100, 26);
        delegate.paint(&p, opt, model.index(1, 0));
        QCOMPARE(QColor(img.pixel(50, 10)), QColor(Qt::black));
        QCOMPARE(delegate.sizeHint(opt, model.index(1, 0)).height(), 26);
    }
};

TORVEL_TEST_MAIN(TestTimelineRows)
#include "tst_timeline_rows.moc"

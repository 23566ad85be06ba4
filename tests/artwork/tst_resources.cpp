// The compiled-in pictures and the style sheet: every picture the sources or the style sheet
// name exists, every generated picture loads at its size and shows something, the states of a
// button look different, no resource path is listed twice, and the style sheet parses and
// darkens the windows.

#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One row of the build's picture index, with the size the picture must load at and how many frames
// it must have.
struct Picture
{
    QString strPath; // ":/pic/..."
    QSize size;
    int nFrames = 1;
};

QVector<Picture> ReadIndex()
{
    QVector<Picture> pictures;
    // If the index cannot be opened, the result is an empty list, which initTestCase reports as a
    // failure.
    QFile file(QStringLiteral(TORVEL_PICTURE_INDEX));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pictures;
    while (!file.atEnd()) {
        // trimmed() drops the line end, so the frame column reads as a clean number; a row such as
        // ":/pic/a.png<TAB>16<TAB>16<TAB>1" gives a 16x16 picture with 1 frame.
        const QStringList cols = QString::fromUtf8(file.readLine()).trimmed().split('\t');
        // Rows with a column count other than four are skipped; a size or frame column that is not
        // a number becomes 0 through toInt().
        if (cols.size() == 4)
            pictures.append({cols[0], QSize(cols[1].toInt(), cols[2].toInt()), cols[3].toInt()});
    }
    return pictures;
}

QStringList Files(const QString& strDir, const QStringList& filters)
{
    QStringList files;
    // The search takes in every subdirectory below the source tree's strDir.
    QDirIterator it(QStringLiteral(TORVEL_SOURCE_DIR "/") + strDir, filters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // Sorting fixes the order of the data rows from run to run, since QDirIterator gives no
    // defined order.
    files.sort();
    return files;
}

QString ReadText(const QString& strFile)
{
    QFile file(strFile);
    // An unreadable file reads as empty text, so it yields no matches; in the style sheet test it
    // trips the emptiness check.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int CountVisiblePixels(const QImage& img)
{
    // After conversion each scanline is a packed array of QRgb, so alpha can be read per pixel; an
    // image with no alpha channel counts every pixel as visible.
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            n += qAlpha(line[x]) > 0 ? 1 : 0;
    }
    return n;
}

// The handler is a plain function pointer with no context, so the messages gather in a global that
// the style sheet test clears first.
QStringList g_lstWarnings;
void CollectWarnings(QtMsgType, const QMessageLogContext&, const QString& strMsg)
{
    g_lstWarnings.append(strMsg);
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referencedPictureExists_data();
    void referencedPictureExists();
    void pictureLoadsAtItsSize_data();
    void pictureLoadsAtItsSize();
    void statesLookDifferent_data();
    void statesLookDifferent();
    void noResourcePathListedTwice();
    void styleSheetParsesAndDarkensDialogs();
};

void TestResources::initTestCase()
{
    // Without an index, the data-driven tests would get no rows and would pass without checking
    // anything.
    QVERIFY2(!ReadIndex().isEmpty(), "the picture index of the build is missing or empty");
}

// A picture named in code, a form or the style sheet that is not compiled in shows as an empty
// button at run time and nowhere else.
void TestResources::referencedPictureExists_data()
{
    QTest::addColumn<QString>("path");
    // Paths match with or without the leading colon and with a .png or .gif ending; the whole
    // match becomes the tested path.
    const QRegularExpression re(QStringLiteral(":/?(?:pic|pictorvel|png)/[A-Za-z0-9_+./-]+\\.(?:png|gif)"));
    QSet<QString> seen;
    QStringList files = Files(QStringLiteral("UI"), {"*.cpp", "*.h", "*.ui"});
    files += Files(QStringLiteral("res"), {"*.qss"});
    for (const QString& strFile : files) {
        const QString strText = ReadText(strFile);
        auto it = re.globalMatch(strText);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const QString strPath = m.captured(0);
            // Only the first place a path appears gives a row, so a path used in many files is
            // checked once.
            if (seen.contains(strPath))
                continue;
            seen.insert(strPath);
            // The line number is the count of newlines before the match plus one; a match on the
            // third line follows two newlines and gives 3.
            const int nLine = strText.left(m.capturedStart()).count('\n') + 1;
            // section('/', -2) keeps the file's directory and name, for example "main/form.ui",
            // which keeps the row tag short.
            const QString strWhere = QStringLiteral("%1:%2 %3").arg(strFile.section('/', -2)).arg(nLine).arg(strPath);
            QTest::newRow(qPrintable(strWhere)) << strPath;
        }
    }
}

void TestResources::referencedPictureExists()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not compiled in: add it to pic/manifest.txt"));
}

void TestResources::pictureLoadsAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    for (const Picture& pic : ReadIndex())
        QTest::newRow(qPrintable(pic.strPath)) << pic.strPath << pic.size << pic.nFrames;
}

void TestResources::pictureLoadsAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, frames);
    // A GIF is checked frame by frame: the frame count from the index, more than one frame, each
    // frame's size, something visible across all frames, and at least two frames that differ.
    if (path.endsWith(QLatin1String(".gif"))) {
        QMovie movie(path);
        QVERIFY2(movie.isValid(), qPrintable(path));
        QCOMPARE(movie.frameCount(), frames);
        QVERIFY(frames > 1);
        int nVisible = 0;
        QSet<uint> distinct;
        for (int i = 0; i < frames; ++i) {
            QVERIFY(movie.jumpToFrame(i));
            const QImage img = movie.currentImage();
            QCOMPARE(img.size(), size);
            nVisible += CountVisiblePixels(img);
            // Frames with identical bytes hash alike, so a set holding a single hash means every
            // frame is the same.
            distinct.insert(qHashBits(img.constBits(), size_t(img.sizeInBytes())));
        }
        QVERIFY2(nVisible > 0, "the animation shows nothing");
        QVERIFY2(distinct.size() > 1, "the animation does not move");
        // The early return keeps an animation from also being checked as a still pixmap.
        return;
    }
    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QCOMPARE(pixmap.size(), size);
    QVERIFY2(CountVisiblePixels(pixmap.toImage()) > 0, "the picture shows nothing");
}

// Pictures named by state (normal, hover, pressed, disabled, checked) are one glyph in several
// tints; two states drawn alike would leave the operator without feedback.
void TestResources::statesLookDifferent_data()
{
    QTest::addColumn<QStringList>("paths");
    // The stem is the path before the state suffix; ":/pic/ok_normal.png" and
    // ":/pic/ok_pressed.png" both have the stem ":/pic/ok".
    const QRegularExpression reState(QStringLiteral("_(normal|active|disabled|press|pressed|checked)\\.png$"));
    QMap<QString, QStringList> byStem;
    for (const Picture& pic : ReadIndex()) {
        const QRegularExpressionMatch m = reState.match(pic.strPath);
        if (m.hasMatch())
            byStem[pic.strPath.left(m.capturedStart())].append(pic.strPath);
    }
    // A stem with only one state has nothing to compare against, so it gets no row.
    for (auto it = byStem.constBegin(); it != byStem.constEnd(); ++it)
        if (it.value().size() > 1)
            QTest::newRow(qPrintable(it.key())) << it.value();
}

void TestResources::statesLookDifferent()
{
    QFETCH(QStringList, paths);
    // Each pair is compared once, so n states give n(n-1)/2 comparisons; three states give three.
    for (int i = 0; i < paths.size(); ++i) {
        // Both sides are converted to one format because QImage equality also compares the format,
        // and a format difference would hide matching pixels.
        const QImage a = QImage(paths[i]).convertToFormat(QImage::Format_ARGB32);
        for (int j = i + 1; j < paths.size(); ++j) {
            const QImage b = QImage(paths[j]).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(a.size(), b.size());
            QVERIFY2(a != b, qPrintable(paths[i] + " looks like " + paths[j]));
        }
    }
}

// A path listed by two resource files is served by whichever registers last, so a stand-in
// could silently replace the generated picture.
void TestResources::noResourcePathListedTwice()
{
    // The index's paths are entered first, so a .qrc file that lists a generated path fails and
    // the message names the manifest.
    QHash<QString, QString> owner;
    for (const Picture& pic : ReadIndex())
        owner.insert(pic.strPath, QStringLiteral("pic/manifest.txt"));
    // DotMatchesEverything lets a block span several lines, and the lazy .*? ends each block at
    // its own closing tag.
    const QRegularExpression reBlock(QStringLiteral("<qresource([^>]*)>(.*?)</qresource>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression rePrefix(QStringLiteral("prefix=\"([^\"]*)\""));
    const QRegularExpression reFile(QStringLiteral("<file(?:\\s+alias=\"([^\"]*)\")?\\s*>([^<]+)</file>"));
    for (const QString& strQrc : Files(QStringLiteral("UI"), {"*.qrc"})) {
        auto blocks = reBlock.globalMatch(ReadText(strQrc));
        while (blocks.hasNext()) {
            const QRegularExpressionMatch block = blocks.next();
            // The prefix is made to begin and end with '/': "pic" becomes "/pic/", and a missing
            // prefix becomes "/".
            QString strPrefix = rePrefix.match(block.captured(1)).captured(1);
            if (!strPrefix.endsWith('/'))
                strPrefix += '/';
            if (!strPrefix.startsWith('/'))
                strPrefix.prepend('/');
            auto files = reFile.globalMatch(block.captured(2));
            while (files.hasNext()) {
                const QRegularExpressionMatch f = files.next();
                // An alias takes the place of the file name in the resource path, so the alias is
                // what gets checked.
                const QString strName = f.captured(1).isEmpty() ? f.captured(2).trimmed() : f.captured(1);
                const QString strPath = ':' + strPrefix + strName;
                QVERIFY2(
                    !owner.contains(strPath),
                    qPrintable(QStringLiteral("%1 is listed by %2 and %3").arg(strPath, owner.value(strPath), strQrc)));
                // Recording the owner lets a later duplicate, in this file or another, name the
                // file that listed the path first.
                owner.insert(strPath, strQrc);
            }
        }
    }
}

void TestResources::styleSheetParsesAndDarkensDialogs()
{
    const QString strSheet = ReadText(QStringLiteral(TORVEL_SOURCE_DIR "/res/style_torvel.qss"));
    QVERIFY2(!strSheet.trimmed().isEmpty(), "res/style_torvel.qss is empty");

    g_lstWarnings.clear();
    // The handler is installed before the sheet is set, so any parse warning Qt raises while
    // applying it is collected.
    const QtMessageHandler old = qInstallMessageHandler(CollectWarnings);
    qApp->setStyleSheet(strSheet);
    QDialog dlg;
    // The object names let the sheet's rules that select on these names style the dialog and its
    // close button.
    dlg.setObjectName(QStringLiteral("DialogBK"));
    auto* pLayout = new QVBoxLayout(&dlg);
    auto* pClose = new QPushButton(&dlg);
    pClose->setObjectName(QStringLiteral("FrameClose"));
    pLayout->addWidget(pClose);
    pLayout->addWidget(new QComboBox(&dlg));
    auto* pTree = new QTreeWidget(&dlg);
    new QTreeWidgetItem(pTree, {QStringLiteral("node")});
    pLayout->addWidget(pTree);
    dlg.resize(200, 200);
    dlg.show();
    // The dialog is grabbed only after it is exposed, so the shot shows the styled drawing.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QImage shot = dlg.grab().toImage();
    // The handler and the sheet are restored before any check, so a failing QVERIFY, which returns
    // at once, leaves neither in place.
    qInstallMessageHandler(old);
    qApp->setStyleSheet(QString());

    for (const QString& strWarning : g_lstWarnings)
        QVERIFY2(!strWarning.contains(QLatin1String("parse"), Qt::CaseInsensitive), qPrintable(strWarning));
    // The dialog's own background, left of the layout's margin, is one of the theme's dark blues.
    const QColor bk = shot.pixelColor(2, shot.height() / 2);
    QVERIFY2(bk.lightness() < 80, qPrintable(bk.name()));
}

TORVEL_TEST_MAIN(TestResources)
#include "tst_resources.moc"

// artgen: draws every picture the client compiles in, from the manifest, and writes the .qrc
// that lists them. Run by the build; the pictures are never edited by hand.
//
//   artgen --manifest FILE --svg-dir DIR --font TTF --codepoints SCSS --text-font TTF
//          --out DIR --qrc FILE --index FILE [--sheet PNG]
//
// Manifest lines: `path size recipe [key=value ...]`, `#` starts a comment. A path holding
// "{state}" is expanded once per entry of `states=`; each state is a tint of the same drawing.

#include "gif_writer.h"
#include "painters.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

// One picture to draw. A manifest line with a {state} path yields one Entry per state, and those
// entries share everything except the path and the "color" and "state" options.
struct Entry
{
    QString strPath; // resource path without the leading ":/"
    QSize size;
    QString strRecipe; // g:NAME, svg:FILE, p:KIND[:ARGS], a:KIND[:ARGS]
    Options opts;      // with "color" resolved for this state
    // The manifest line the entry came from, kept so that drawing errors in main can point back to
    // it.
    int nLine = 0;
};

// Exits with status 1 so that the build step calling artgen fails on any manifest, font or write
// problem.
[[noreturn]] void Fail(const QString& strWhy)
{
    std::fprintf(stderr, "artgen: %s\n", qPrintable(strWhy));
    std::exit(1);
}

// The tint a state gets when the manifest names none for it.
QString DefaultStateRole(const QString& strState)
{
    // An unknown state gets an empty string from value(), which ReadManifest rejects unless the
    // state names its own colour.
    static const QHash<QString, QString> roles{
        {"normal", "fg"},          {"unsel", "fg"},    {"active", "accent"},     {"hover", "accent"},
        {"hl", "accent"},          {"sel", "accent"},  {"checked", "lightblue"}, {"press", "accentdark"},
        {"pressed", "accentdark"}, {"disabled", "dim"}};
    return roles.value(strState);
}

// Reads and checks the whole manifest before anything is drawn, so a bad line stops the run with
// no pictures written. Blank and comment-only lines are skipped, and line numbers count every
// physical line.
QVector<Entry> ReadManifest(const QString& strFile)
{
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot read the manifest %1").arg(strFile));
    QVector<Entry> entries;
    QSet<QString> seen;
    int nLine = 0;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QRegularExpression reSize(QStringLiteral("^(\\d+)x(\\d+)$"));
    while (!in.atEnd()) {
        ++nLine;
        QString strLine = in.readLine();
        // Everything from the first '#' is dropped, so no path or option value can contain '#'.
        const int nHash = strLine.indexOf('#');
        if (nHash >= 0)
            strLine.truncate(nHash);
        const QStringList cols = strLine.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (cols.isEmpty())
            continue;
        const QString strWhere = QStringLiteral("%1:%2").arg(strFile).arg(nLine);
        if (cols.size() < 3)
            Fail(strWhere + QStringLiteral(": expected `path size recipe [key=value ...]`"));
        const QRegularExpressionMatch m = reSize.match(cols[1]);
        // The size must look like "24x24" with both sides above zero; "0x16" and "24X24" are both
        // rejected.
        if (!m.hasMatch() || m.captured(1).toInt() <= 0 || m.captured(2).toInt() <= 0)
            Fail(strWhere + QStringLiteral(": bad size `%1`").arg(cols[1]));
        Options opts;
        for (int i = 3; i < cols.size(); ++i) {
            // The option splits at its first '=', so "a=b=c" gives key a and value "b=c". A
            // missing '=' or an empty key fails.
            const int nEq = cols[i].indexOf('=');
            if (nEq <= 0)
                Fail(strWhere + QStringLiteral(": bad option `%1`").arg(cols[i]));
            opts.insert(cols[i].left(nEq), cols[i].mid(nEq + 1));
        }
        // States: "normal,active" or "normal:fg,active:white".
        QVector<QPair<QString, QString>> states;
        if (cols[0].contains(QStringLiteral("{state}"))) {
            if (!opts.contains("states"))
                Fail(strWhere + QStringLiteral(": {state} in the path needs states="));
            // A state given as "active:white" takes the text after the first colon as its colour,
            // and a bare "hover" takes its default role. With states=normal,hover, the path
            // "x/{state}.png" yields x/normal.png in fg and x/hover.png in accent.
            for (const QString& s : opts.value("states").split(',', Qt::SkipEmptyParts)) {
                const QString strState = s.section(':', 0, 0);
                const QString strRole = s.contains(':') ? s.section(':', 1) : DefaultStateRole(strState);
                if (strRole.isEmpty())
                    Fail(strWhere + QStringLiteral(": no colour for state `%1`").arg(strState));
                states.append({strState, strRole});
            }
        } else {
            // A path with no {state} gives one entry: its colour is the color= option, or fg when
            // none is given, and its state is empty.
            states.append({QString(), opts.value("color", "fg")});
        }
        for (const auto& st : states) {
            Entry e;
            e.strPath = QString(cols[0]).replace(QStringLiteral("{state}"), st.first);
            e.size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
            e.strRecipe = cols[2];
            e.opts = opts;
            // The state's colour replaces any color= option on the line.
            e.opts.insert("color", st.second);
            e.opts.insert("state", st.first);
            e.nLine = nLine;
            // These checks run on the expanded path, so a state name cannot bring in ".." or a bad
            // extension without being caught.
            if (e.strPath.startsWith('/') || e.strPath.contains(QStringLiteral("..")))
                Fail(strWhere + QStringLiteral(": path must be relative: %1").arg(e.strPath));
            if (!e.strPath.endsWith(QStringLiteral(".png")) && !e.strPath.endsWith(QStringLiteral(".gif")) &&
                !e.strPath.endsWith(QStringLiteral(".ico")))
                Fail(strWhere + QStringLiteral(": only .png, .ico and .gif pictures: %1").arg(e.strPath));
            if (e.strPath.endsWith(QStringLiteral(".gif")) != e.strRecipe.startsWith(QStringLiteral("a:")))
                Fail(strWhere + QStringLiteral(": animations (a:) are .gif, pictures are .png: %1").arg(e.strPath));
            // Duplicates are caught across lines and across states alike, since the rule is one
            // output file per path.
            if (seen.contains(e.strPath))
                Fail(strWhere + QStringLiteral(": %1 is listed twice").arg(e.strPath));
            seen.insert(e.strPath);
            entries.append(e);
        }
    }
    if (entries.isEmpty())
        Fail(QStringLiteral("the manifest %1 lists no picture").arg(strFile));
    return entries;
}

// Collects every "name": hex pair in the file, for example "home": 1a2b becomes home → 0x1A2B.
// Other text is ignored, and a file with no pair fails.
QHash<QString, uint> ReadCodepoints(const QString& strFile)
{
    QFile file(strFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot read the icon font's glyph names %1 (scripts/deps.sh installs "
                            "fonts-material-design-icons-iconfont)")
                 .arg(strFile));
    QHash<QString, uint> map;
    const QRegularExpression re(QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
    auto it = re.globalMatch(QString::fromUtf8(file.readAll()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        map.insert(m.captured(1), m.captured(2).toUInt(nullptr, 16));
    }
    if (map.isEmpty())
        Fail(QStringLiteral("no glyph names in %1").arg(strFile));
    return map;
}

QString LoadFontFamily(const QString& strFile, const char* pWhat)
{
    if (!QFileInfo::exists(strFile))
        Fail(QStringLiteral("%1 font %2 is missing (scripts/deps.sh installs it)").arg(pWhat, strFile));
    const int nId = QFontDatabase::addApplicationFont(strFile);
    if (nId < 0 || QFontDatabase::applicationFontFamilies(nId).isEmpty())
        Fail(QStringLiteral("cannot load the %1 font %2").arg(pWhat, strFile));
    // The first family of the registered file is the one the painters use.
    return QFontDatabase::applicationFontFamilies(nId).first();
}

// Writes only when the bytes differ, so that an unchanged picture keeps its time stamp.
void WriteIfChanged(const QString& strFile, const QByteArray& data)
{
    QFile old(strFile);
    // If the file is missing or cannot be read, the comparison is skipped and the file is written.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == data)
        return;
    old.close();
    QDir().mkpath(QFileInfo(strFile).absolutePath());
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed or
    // short write leaves the old file whole.
    QSaveFile out(strFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit())
        Fail(QStringLiteral("cannot write %1").arg(strFile));
}

QByteArray PngBytes(const QImage& img)
{
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return data;
}

// Window icons are named .ico by the forms that use them, so they are written as such.
QByteArray IcoBytes(const QImage& img)
{
    // Fails rather than writing an empty file when the ICO plugin is absent.
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "ICO"))
        Fail(QStringLiteral("cannot write an icon: Qt's ico image plugin is missing"));
    return data;
}

// A grid of every picture on the theme's background, with its path, for looking at them.
QImage ContactSheet(const QVector<Entry>& entries, const QVector<QImage>& firstFrames, const QString& strTextFamily)
{
    // Cells are 190 px wide. Each row is as tall as its tallest picture, capped at 200, plus 26 px
    // for the label: a row whose tallest picture is 48 px is 74 px high.
    const int nCols = 8;
    const int nCellW = 190;
    int nRowsH = 0;
    QVector<int> rowH;
    for (int i = 0; i < entries.size(); i += nCols) {
        int h = 0;
        for (int j = i; j < qMin(i + nCols, entries.size()); ++j)
            h = qMax(h, qMin(firstFrames[j].height(), 200));
        rowH.append(h + 26);
        nRowsH += h + 26;
    }
    QImage sheet(nCols * nCellW, nRowsH + 8, QImage::Format_ARGB32);
    sheet.fill(QColor(0x19, 0x24, 0x33));
    QPainter p(&sheet);
    QFont f(strTextFamily);
    f.setPixelSize(9);
    p.setFont(f);
    int y = 4;
    for (int i = 0; i < entries.size(); ++i) {
        const int c = i % nCols;
        const int r = i / nCols;
        // y moves down by the previous row's height when a new row starts.
        if (c == 0 && i > 0)
            y += rowH[r - 1];
        const QImage& img = firstFrames[i];
        // Larger pictures are scaled down to fit 180 by 200 while keeping their aspect ratio;
        // smaller ones are drawn at their true size.
        QImage shown = img.width() > nCellW - 10 || img.height() > 200
                           ? img.scaled(nCellW - 10, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : img;
        const QRect cell(c * nCellW + 4, y, nCellW - 8, rowH[r] - 4);
        p.fillRect(QRect(cell.left(), cell.top(), shown.width() + 2, shown.height() + 2), QColor(0x26, 0x30, 0x40));
        p.drawImage(cell.left() + 1, cell.top() + 1, shown);
        p.setPen(QColor(0x93, 0x9F, 0xB1));
        // Drops the first path component, and elides on the left so that the file name at the end
        // stays visible.
        const QString strName = entries[i].strPath.section('/', 1);
        p.drawText(QRect(cell.left(), cell.bottom() - 22, cell.width(), 22), Qt::AlignLeft | Qt::AlignBottom,
                   p.fontMetrics().elidedText(strName, Qt::ElideLeft, cell.width()));
    }
    return sheet;
}

} // namespace

// Requires every option except --sheet. It reads the manifest, loads the fonts and codepoints into
// Painters, then draws each entry in manifest order, writing the picture, a qrc line and an index
// line. The qrc and index files are written after all pictures.
int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application but the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    // Each option takes a value named after itself, for example "--out DIR".
    const QStringList keys{"manifest", "svg-dir", "font", "codepoints", "text-font", "out", "qrc", "index", "sheet"};
    for (const QString& k : keys)
        parser.addOption(QCommandLineOption(k, k, k));
    parser.process(app);
    for (const QString& k : keys)
        if (k != "sheet" && !parser.isSet(k))
            Fail(QStringLiteral("--%1 is required").arg(k));

    const QVector<Entry> entries = ReadManifest(parser.value("manifest"));
    Painters painters(LoadFontFamily(parser.value("font"), "icon"), ReadCodepoints(parser.value("codepoints")),
                      LoadFontFamily(parser.value("text-font"), "text"), parser.value("svg-dir"));

    const QDir outDir(parser.value("out"));
    QString strQrc = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n");
    QString strIndex;
    QVector<QImage> firstFrames;
    for (const Entry& e : entries) {
        const QString strWhere = QStringLiteral("%1:%2 (%3)").arg(parser.value("manifest")).arg(e.nLine).arg(e.strPath);
        QString strError;
        QByteArray data;
        int nFrames = 1;
        if (e.strRecipe.startsWith(QStringLiteral("a:"))) {
            QRgb matte = 0;
            // Animate receives the recipe without its "a:" prefix and fills in the matte the GIF
            // encoder needs; Draw below receives the full recipe.
            const QVector<GifFrame> frames = painters.Animate(e.strRecipe.mid(2), e.size, e.opts, &matte, &strError);
            if (frames.isEmpty())
                Fail(strWhere + ": " + strError);
            data = EncodeGif(frames, matte);
            nFrames = frames.size();
            // firstFrames keeps the same index as entries, which ContactSheet relies on to pair
            // each picture with its path.
            firstFrames.append(frames.first().image);
        } else {
            const QImage img = painters.Draw(e.strRecipe, e.size, e.opts, &strError);
            if (img.isNull())
                Fail(strWhere + ": " + strError);
            data = e.strPath.endsWith(QStringLiteral(".ico")) ? IcoBytes(img) : PngBytes(img);
            firstFrames.append(img);
        }
        WriteIfChanged(outDir.filePath(e.strPath), data);
        const QString strRel =
            QFileInfo(parser.value("qrc")).absoluteDir().relativeFilePath(outDir.absoluteFilePath(e.strPath));
        strQrc += QStringLiteral("        <file alias=\"%1\">%2</file>\n")
                      .arg(e.strPath.toHtmlEscaped(), strRel.toHtmlEscaped());
        strIndex +=
            QStringLiteral(":/%1\t%2\t%3\t%4\n").arg(e.strPath).arg(e.size.width()).arg(e.size.height()).arg(nFrames);
    }
    strQrc += QStringLiteral("    </qresource>\n</RCC>\n");
    WriteIfChanged(parser.value("qrc"), strQrc.toUtf8());
    WriteIfChanged(parser.value("index"), strIndex.toUtf8());
    // The sheet is made only on request and uses the first frame of each animation.
    if (parser.isSet("sheet"))
        WriteIfChanged(parser.value("sheet"), PngBytes(ContactSheet(entries, firstFrames, painters.TextFamily())));
    return 0;
}

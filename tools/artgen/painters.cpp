/*
 * Paints the build's pictures from short recipe strings such as "g:name", "svg:file" or
 * "p:what:args", tuned by a string-keyed option set. Draw resolves the main colour and then paints
 * the background, the recipe and the badge, in that order, onto a transparent image; if any step
 * fails it returns a null image with the reason in pError. Animate builds GifFrame lists for named
 * animations and also returns the matte colour that EncodeGif needs to blend edges. Colours come
 * from ResolveColor: a role name from Roles or a "#" value, with an optional "@alpha" suffix.
 * Glyphs come from the icon font through the codepoint map, and SVGs are loaded from the given
 * directory.
 */
#include "painters.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

#include <functional>

namespace {

// The tints pictures are drawn in. The dark blues, the selection blue, the highlight amber and
// the record colours are the theme colours of the client's common header; the icon greys are
// chosen to read well on those blues.
const QHash<QString, QColor>& Roles()
{
    // Built on first use and shared afterwards. Recipes build some role names, such as "tab" plus
    // a state, so renaming an entry breaks those recipes too.
    static const QHash<QString, QColor> roles{
        {"fg", QColor(0xC8, 0xD2, 0xDF)},         {"accent", QColor(0xFF, 0xB9, 0x4B)},
        {"accentdark", QColor(0xE0, 0x9A, 0x2E)}, {"dim", QColor(0x56, 0x62, 0x7A)},
        {"white", QColor(0xFF, 0xFF, 0xFF)},      {"black", QColor(0x00, 0x00, 0x00)},
        {"node", QColor(0xD6, 0xE4, 0xF5)},       {"offline", QColor(0x6B, 0x77, 0x8B)},
        {"green", QColor(0x7E, 0xC0, 0x36)},      {"red", QColor(0xE5, 0x48, 0x4D)},
        {"blue", QColor(0x33, 0x9C, 0xFF)},       {"lightblue", QColor(0x4C, 0xAF, 0xFF)},
        {"orange", QColor(0xFF, 0x8A, 0x3D)},     {"purple", QColor(0x7A, 0x5A, 0xE0)},
        {"teal", QColor(0x22, 0xA6, 0x99)},       {"text2", QColor(0x93, 0x9F, 0xB1)},
        {"panel", QColor(0x26, 0x30, 0x40)},      {"panel2", QColor(0x34, 0x42, 0x57)},
        {"bg", QColor(0x19, 0x24, 0x33)},         {"dark", QColor(0x0F, 0x17, 0x21)},
        {"recnormal", QColor(0x4D, 0x97, 0xE4)},  {"recevent", QColor(0xC3, 0x33, 0x33)},
        {"recvca", QColor(0x7A, 0x5A, 0xE0)},     {"recsmart", QColor(0x8B, 0xD8, 0x6D)},
        {"tip", QColor(0xFF, 0xD4, 0x93)},        {"lock", QColor(0xFF, 0x66, 0x00)},
        {"tabsel", QColor(0x2D, 0x6F, 0xB8)},     {"tabhover", QColor(0x3A, 0x4B, 0x63)},
        {"tabunsel", QColor(0x24, 0x30, 0x44)},   {"t_blue", QColor(0x2F, 0x80, 0xED)},
        {"t_teal", QColor(0x15, 0x9A, 0x8C)},     {"t_purple", QColor(0x7B, 0x5C, 0xD6)},
        {"t_orange", QColor(0xE0, 0x7B, 0x2E)},   {"t_red", QColor(0xD0, 0x45, 0x45)},
        {"t_slate", QColor(0x55, 0x65, 0x7E)},    {"t_green", QColor(0x3E, 0x9B, 0x4A)},
        {"t_cyan", QColor(0x1E, 0x9B, 0xC2)},     {"t_indigo", QColor(0x4F, 0x5F, 0xC9)},
        {"white_card", QColor(0xF4, 0xF5, 0xF7)}};
    return roles;
}

// Blends every channel, including alpha, in a straight line: t = 0 gives a, t = 1 gives b. Callers
// here keep t between 0.15 and 0.85.
QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QPolygonF Poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

// A value that does not parse as a number yields rDefault, so bad options fall back to the default
// instead of failing.
qreal Opt(const Options& opts, const char* pKey, qreal rDefault)
{
    bool ok = false;
    const qreal r = opts.value(QLatin1String(pKey)).toDouble(&ok);
    return ok ? r : rDefault;
}

// Cells of each split layout of the video grid, as (column, row, column span, row span) on an
// n x n grid, so the pictures show exactly the splits the grid makes.
QVector<QRect> SplitCells(int nId, int* pN)
{
    QVector<QRect> cells;
    // grid fills an n x n layout of unit cells. row and col add unit cells along one row or
    // column, with both ends included. For example, case 8 is one 2x2 cell plus (2,0) and (2,1)
    // plus the whole bottom row: 6 cells covering all 9 squares.
    auto grid = [&](int n) {
        *pN = n;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                cells.append(QRect(c, r, 1, 1));
    };
    auto row = [&](int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c)
            cells.append(QRect(c, r, 1, 1));
    };
    auto col = [&](int c, int r0, int r1) {
        for (int r = r0; r <= r1; ++r)
            cells.append(QRect(c, r, 1, 1));
    };
    switch (nId) {
    case 0:
        grid(1);
        break;
    case 1:
        *pN = 2;
        cells = {QRect(0, 0, 1, 2), QRect(1, 0, 1, 2)};
        break;
    case 2:
        *pN = 3;
        cells = {QRect(0, 0, 1, 3), QRect(1, 0, 1, 3), QRect(2, 0, 1, 3)};
        break;
    case 3:
        grid(2);
        break;
    case 4:
        *pN = 3;
        cells = {QRect(0, 0, 1, 3), QRect(1, 0, 2, 2), QRect(1, 2, 1, 1), QRect(2, 2, 1, 1)};
        break;
    case 6:
        *pN = 6;
        cells = {QRect(0, 0, 3, 3), QRect(3, 0, 3, 3), QRect(0, 3, 2, 3), QRect(2, 3, 2, 3), QRect(4, 3, 2, 3)};
        break;
    case 7:
        *pN = 3;
        cells = {QRect(0, 0, 1, 3), QRect(1, 0, 1, 3)};
        col(2, 0, 2);
        break;
    case 8:
        *pN = 3;
        cells = {QRect(0, 0, 2, 2)};
        col(2, 0, 1);
        row(2, 0, 2);
        break;
    case 9:
        *pN = 3;
        cells = {QRect(0, 0, 1, 3)};
        row(0, 1, 2);
        row(1, 1, 2);
        row(2, 1, 2);
        break;
    case 10:
        *pN = 4;
        cells = {QRect(0, 0, 3, 3)};
        col(3, 0, 2);
        row(3, 0, 3);
        break;
    case 11:
        grid(3);
        break;
    case 12:
        *pN = 5;
        cells = {QRect(0, 0, 4, 4)};
        col(4, 0, 3);
        row(4, 0, 4);
        break;
    case 13:
        *pN = 4;
        cells = {QRect(0, 0, 2, 2), QRect(2, 0, 2, 2)};
        row(2, 0, 3);
        row(3, 0, 3);
        break;
    case 14:
        *pN = 4;
        // Cases 14 and 16 append with += because their first row has already been added. Assigning
        // would drop it.
        row(0, 0, 3);
        cells += {QRect(0, 1, 1, 1), QRect(1, 1, 2, 2), QRect(3, 1, 1, 1), QRect(0, 2, 1, 1), QRect(3, 2, 1, 1)};
        row(3, 0, 3);
        break;
    case 15:
        grid(4);
        break;
    case 16:
        *pN = 5;
        row(0, 0, 4);
        cells += {QRect(0, 1, 1, 1), QRect(1, 1, 3, 3), QRect(4, 1, 1, 1), QRect(0, 2, 1, 1),
                  QRect(4, 2, 1, 1), QRect(0, 3, 1, 1), QRect(4, 3, 1, 1)};
        row(4, 0, 4);
        break;
    case 17:
        grid(5);
        break;
    case 18:
        *pN = 7;
        cells = {QRect(0, 0, 2, 2), QRect(2, 0, 2, 2)};
        row(0, 4, 6);
        row(1, 4, 6);
        cells += {QRect(0, 2, 2, 2), QRect(2, 2, 3, 3)};
        row(2, 5, 6);
        row(3, 5, 6);
        row(4, 0, 1);
        row(4, 5, 6);
        row(5, 0, 6);
        row(6, 0, 6);
        break;
    case 19:
        grid(6);
        break;
    case 20:
        grid(8);
        break;
    // An id that is not listed, such as 5, gives n = 0 and no cells, which DrawRecipe reports as
    // an unknown layout.
    default:
        *pN = 0;
        break;
    }
    return cells;
}

// Splits [a, b) into n integer parts so cell edges fall on whole pixels.
int Edge(int a, int b, int n, int i)
{
    // Each edge is rounded from its own fraction, so the last edge lands exactly on b. Example: a
    // = 1, b = 23, n = 3 gives edges 1, 8, 16 and 23.
    return a + qRound((b - a) * qreal(i) / n);
}

// A sector of the PTZ pad's ring; the pad's buttons overlap, so each picture is the part of its
// sector inside its own square, and the button's mask follows it.
QImage PtzPiece(const QString& strDir, const QColor& fill, const QColor& edge, const QColor& arrow)
{
    struct Piece
    {
        const char* pName;
        int x, y, angle;
    };
    // Each entry gives a name, the top-left corner of its 39x39 square in pad coordinates, and a
    // direction in screen degrees (y grows downwards, so -90 points up).
    static const Piece pieces[] = {{"up", 49, -3, -90},        {"right-up", 74, 8, -45}, {"right", 86, 34, 0},
                                   {"right-down", 74, 60, 45}, {"down", 49, 71, 90},     {"left-down", 22, 60, 135},
                                   {"left", 11, 34, 180},      {"left-up", 22, 8, -135}};
    const QPointF centre(68, 53.5);
    const qreal rOuter = 56, rInner = 24.5;
    for (const Piece& pc : pieces) {
        if (strDir != QLatin1String(pc.pName))
            continue;
        QImage img(39, 39, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Translating by the square's corner lets the whole pad be drawn in pad coordinates, and
        // the clip keeps only this square.
        p.translate(-pc.x, -pc.y);
        p.setClipRect(QRectF(pc.x, pc.y, 39, 39));
        QPainterPath sector;
        const qreal a0 = -pc.angle - 21.0; // QPainterPath angles run counter-clockwise
        // The sector spans 42 degrees centred on the direction. For "up", a0 = 69, so the outer
        // arc runs from 69 to 111 degrees around straight up, and the inner arc returns the other
        // way to close the ring piece.
        sector.arcMoveTo(QRectF(centre.x() - rOuter, centre.y() - rOuter, 2 * rOuter, 2 * rOuter), a0);
        sector.arcTo(QRectF(centre.x() - rOuter, centre.y() - rOuter, 2 * rOuter, 2 * rOuter), a0, 42);
        sector.arcTo(QRectF(centre.x() - rInner, centre.y() - rInner, 2 * rInner, 2 * rInner), a0 + 42, -42);
        sector.closeSubpath();
        p.setPen(QPen(edge, 1));
        p.setBrush(fill);
        p.drawPath(sector);
        // The arrow points outwards at the middle of the ring.
        const qreal rad = qDegreesToRadians(qreal(pc.angle));
        const QPointF dir(qCos(rad), qSin(rad));
        const QPointF nrm(-dir.y(), dir.x());
        // Tip and base lie at radii 45 and 35, between rInner and rOuter. For "up" the tip falls
        // at (68, 8.5), which is (19, 11.5) in the image.
        const QPointF tip = centre + dir * 45;
        const QPointF base = centre + dir * 35;
        QPolygonF tri = Poly({tip, base + nrm * 6, base - nrm * 6});
        p.setPen(Qt::NoPen);
        p.setBrush(arrow);
        p.drawPolygon(tri);
        return img;
    }
    // A direction not in the table gives a null image, which the caller turns into an error.
    return QImage();
}

void DrawFisheye(QPainter& p, const QString& strMode, const QColor& c)
{
    QColor fill = c;
    fill.setAlphaF(0.22);
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    // Coordinates are fixed, not scaled to the image size. Shapes are outlined in c and filled
    // with c at 22% alpha.
    auto rect = [&](qreal x, qreal y, qreal w, qreal h) { p.drawRoundedRect(QRectF(x, y, w, h), 1.5, 1.5); };
    auto circle = [&](qreal cx, qreal cy, qreal r) { p.drawEllipse(QPointF(cx, cy), r, r); };
    // Lays out a cols x rows grid of equal rectangles starting at (x0, y0). For example, 3 columns
    // of width 8.67 with gap 2 start at x = 5, 15.67 and 26.34.
    auto smalls = [&](qreal x0, qreal y0, int cols, int rows, qreal w, qreal h, qreal gap) {
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k)
                rect(x0 + k * (w + gap), y0 + r * (h + gap), w, h);
    };
    if (strMode == "ceil") {
        p.drawLine(QPointF(7, 11), QPointF(33, 11));
        // Chord angles are in sixteenths of a degree and run counter-clockwise from three o'clock.
        // Here the lower half-disc hangs under the ceiling line. The table and wall modes use the
        // upper half and the right half in the same way.
        p.drawChord(QRectF(11, 2, 18, 18), 180 * 16, 180 * 16);
        circle(20, 15.5, 2.5);
    } else if (strMode == "table") {
        p.drawLine(QPointF(7, 29), QPointF(33, 29));
        p.drawChord(QRectF(11, 20, 18, 18), 0, 180 * 16);
        circle(20, 24.5, 2.5);
    } else if (strMode == "wall") {
        p.drawLine(QPointF(11, 7), QPointF(11, 33));
        p.drawChord(QRectF(2, 11, 18, 18), -90 * 16, 180 * 16);
        circle(15.5, 20, 2.5);
    } else if (strMode == "original") {
        circle(20, 20, 13);
        circle(20, 20, 4);
    } else if (strMode == "2-180") {
        rect(5, 8, 30, 11);
        rect(5, 21, 30, 11);
    } else if (strMode == "360+1PTZ") {
        rect(5, 7, 30, 12);
        rect(13, 22, 14, 11);
    } else if (strMode == "360+6PTZ") {
        rect(5, 6, 30, 12);
        smalls(5, 21, 3, 2, 8.67, 5.5, 2);
    } else if (strMode == "fish+3PTZ") {
        circle(15, 20, 11);
        smalls(29, 8, 1, 3, 7, 6.67, 2);
    } else if (strMode == "fishleft+4PTZ") {
        circle(14, 20, 10);
        smalls(26, 11, 2, 2, 5.5, 8, 2);
    } else if (strMode == "fish+8PTZ") {
        smalls(5, 5, 3, 3, 8.67, 8.67, 2.5);
        // Switches to a solid brush so the centre circle stands out against the translucent cells.
        p.setBrush(c);
        circle(20, 20, 4);
    } else if (strMode == "full_fisheye") {
        rect(4, 12, 32, 16);
    } else if (strMode == "full+3PTZ") {
        rect(5, 6, 30, 14);
        smalls(5, 23, 3, 1, 8.67, 10, 2);
    } else if (strMode == "full+4PTZ") {
        rect(5, 6, 30, 14);
        smalls(5, 23, 4, 1, 6, 10, 2);
    } else if (strMode == "full+8PTZ") {
        rect(5, 5, 30, 13);
        smalls(5, 21, 4, 2, 6, 6, 2);
    }
}

} // namespace

// Only stores the settings. Fonts, glyph names and SVG paths are first checked when a picture is
// drawn.
Painters::Painters(const QString& strIconFamily, const QHash<QString, uint>& codepoints, const QString& strTextFamily,
                   const QString& strSvgDir)
    : m_strIconFamily(strIconFamily), m_codepoints(codepoints), m_strTextFamily(strTextFamily), m_strSvgDir(strSvgDir)
{
}

bool Painters::ResolveColor(const QString& strRole, QColor* pColor, QString* pError) const
{
    QString strName = strRole;
    qreal rAlpha = 1.0;
    if (strName.contains('@')) { // role@0.4 for a translucent tint
        rAlpha = strName.section('@', 1).toDouble();
        strName = strName.section('@', 0, 0);
    }
    // Only "#" values and role names are accepted. A plain colour name that is not in Roles is
    // reported as unknown.
    if (strName.startsWith('#') && QColor::isValidColor(strName)) {
        *pColor = QColor(strName);
    } else if (Roles().contains(strName)) {
        *pColor = Roles().value(strName);
    } else {
        *pError = QStringLiteral("unknown colour `%1`").arg(strRole);
        return false;
    }
    pColor->setAlphaF(rAlpha);
    return true;
}

bool Painters::GlyphPath(const QString& strName, qreal rEm, QPainterPath* pPath, QString* pError) const
{
    // Fails with a message when the name has no codepoint, or when the font draws nothing for it.
    const auto it = m_codepoints.constFind(strName);
    if (it == m_codepoints.constEnd()) {
        *pError = QStringLiteral("the icon font has no glyph `%1`").arg(strName);
        return false;
    }
    QFont font(m_strIconFamily);
    // Font pixel sizes are whole numbers, at least 1. Example: rEm 13.6 uses 14 px and is then
    // scaled by 13.6 / 14 ≈ 0.971.
    font.setPixelSize(qMax(1, qRound(rEm)));
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&it.value(), 1));
    if (path.isEmpty()) {
        *pError = QStringLiteral("the glyph `%1` draws nothing").arg(strName);
        return false;
    }
    // The font's em box is the glyph's design box; scale it to the asked size exactly and
    // centre the drawing on its ink.
    const qreal rScale = rEm / qRound(rEm);
    QTransform t;
    t.scale(rScale, rScale);
    path = t.map(path);
    *pPath = path.translated(-path.boundingRect().center());
    return true;
}

bool Painters::DrawGlyph(QPainter& p, const QString& strName, const QRectF& box, const QColor& color, qreal rScale,
                         const QColor& outline, QString* pError) const
{
    QPainterPath path;
    // The em size is the shorter side of the box times rScale. A 24x20 box at 0.95 asks for 19 px.
    if (!GlyphPath(strName, qMin(box.width(), box.height()) * rScale, &path, pError))
        return false;
    path.translate(box.center());
    // The 2 px outline is stroked before the fill, so the fill covers its inner half and about 1
    // px shows around the glyph.
    if (outline.isValid()) {
        p.strokePath(path, QPen(outline, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.fillPath(path, color);
    return true;
}

bool Painters::DrawBackground(QPainter& p, const QSize& size, const Options& opts, QString* pError) const
{
    // Without "bg" there is no background, and this step succeeds without drawing.
    if (!opts.contains("bg"))
        return true;
    QColor bg;
    if (!ResolveColor(opts.value("bg"), &bg, pError))
        return false;
    const QString strShape = opts.value("shape", "round");
    const qreal rInset = Opt(opts, "inset", 0);
    // "inset" shrinks every side. For example, inset 2 on 32x32 gives a 28x28 shape starting at
    // (2, 2).
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(rInset, rInset, -rInset, -rInset);
    QBrush brush(bg);
    // "grad=1" replaces the flat fill with a diagonal gradient, 25% lighter at the top-left and
    // 10% darker at the bottom-right.
    if (opts.value("grad") == "1") {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, bg.lighter(125));
        g.setColorAt(1, bg.darker(110));
        brush = QBrush(g);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    // Any shape other than "circle" or "square" is drawn rounded. Its radius defaults to 20% of
    // the shorter side, 6.4 for 32x32.
    if (strShape == "circle")
        p.drawEllipse(r);
    else if (strShape == "square")
        p.drawRect(r);
    else
        p.drawRoundedRect(r, Opt(opts, "radius", qMin(r.width(), r.height()) * 0.2),
                          Opt(opts, "radius", qMin(r.width(), r.height()) * 0.2));
    if (opts.contains("border")) {
        QColor border;
        if (!ResolveColor(opts.value("border"), &border, pError))
            return false;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(border, 1));
        // Moving in by half a pixel puts the 1 px border on pixel centres just inside the filled
        // edge. The rounded border defaults to radius 3, not to the fill's 20%.
        const QRectF rb = r.adjusted(0.5, 0.5, -0.5, -0.5);
        if (strShape == "circle")
            p.drawEllipse(rb);
        else if (strShape == "square")
            p.drawRect(rb);
        else
            p.drawRoundedRect(rb, Opt(opts, "radius", 3), Opt(opts, "radius", 3));
    }
    return true;
}

bool Painters::DrawBadge(QPainter& p, const QSize& size, const Options& opts, QString* pError) const
{
    // No "badge" option means no badge, and this step succeeds.
    if (!opts.contains("badge"))
        return true;
    QColor color;
    QColor disc;
    if (!ResolveColor(opts.value("badgecolor", "white"), &color, pError) ||
        !ResolveColor(opts.value("badgebg", "dark"), &disc, pError))
        return false;
    // The disc's diameter is the shorter side times "badgescale", 0.55 by default. On 32x32 that
    // gives 17.6 px placed at (14.4, 14.4) for "br".
    const qreal d = qMin(size.width(), size.height()) * Opt(opts, "badgescale", 0.55);
    const QString strPos = opts.value("badgepos", "br");
    // A position ending in 'l' goes left and one starting with 't' goes top, so any other value
    // lands bottom-right.
    const qreal x = strPos.endsWith('l') ? 0 : size.width() - d;
    const qreal y = strPos.startsWith('t') ? 0 : size.height() - d;
    const QRectF r(x, y, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(r);
    // The glyph sits 1 px inside the disc at 95% of that size.
    return DrawGlyph(p, opts.value("badge"), r.adjusted(1, 1, -1, -1), color, 0.95, QColor(), pError);
}

bool Painters::DrawRecipe(QPainter& p, const QString& strRecipe, const QSize& size, const Options& opts,
                          const QColor& color, QString* pError) const
{
    const QStringList parts = strRecipe.split(':');
    const QString strKind = parts.value(0);
    // "dx" and "dy" shift the box without changing its size. The glyph, svg, dot and radio
    // drawings use that offset; the others draw from the origin.
    const QRectF box(QPointF(Opt(opts, "dx", 0), Opt(opts, "dy", 0)), QSizeF(size));
    const qreal w = size.width(), h = size.height();
    if (strKind == "g") {
        QColor outline;
        if (opts.contains("outline") && !ResolveColor(opts.value("outline"), &outline, pError))
            return false;
        return DrawGlyph(p, parts.value(1), box, color, Opt(opts, "scale", 1.0), outline, pError);
    }
    if (strKind == "svg") {
        QSvgRenderer svg(QDir(m_strSvgDir).filePath(parts.value(1)));
        if (!svg.isValid()) {
            *pError = QStringLiteral("cannot read the SVG %1").arg(parts.value(1));
            return false;
        }
        // The SVG is drawn on its own layer so that the SourceIn tint below recolours only the
        // SVG's pixels, not the background already on p. "tint=0" keeps the SVG's own colours.
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        const qreal s = Opt(opts, "scale", 1.0);
        const QSizeF sz(w * s, h * s);
        // "scale" resizes the SVG around the centre of the picture. At 0.5 on 32x32 it fills a
        // 16x16 square at (8, 8).
        svg.render(&lp, QRectF(QPointF((w - sz.width()) / 2, (h - sz.height()) / 2), sz).translated(box.topLeft()));
        if (opts.value("tint", "1") == "1") {
            // Our SVGs are drawn in one colour; the state picks the tint.
            lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            lp.fillRect(layer.rect(), color);
        }
        lp.end();
        p.drawImage(0, 0, layer);
        return true;
    }
    if (strKind != "p") {
        *pError = QStringLiteral("unknown recipe `%1`").arg(strRecipe);
        return false;
    }
    const QString strWhat = parts.value(1);
    if (strWhat == "blank")
        return true;
    if (strWhat == "dot") {
        // The dot's diameter defaults to 56% of the shorter side and is centred in the box, with a
        // rim 40% darker than the fill.
        const qreal d = qMin(w, h) * Opt(opts, "scale", 0.56);
        const QRectF r(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        p.setPen(QPen(color.darker(140), 1));
        p.setBrush(color);
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        return true;
    }
    if (strWhat == "swatch") {
        p.setPen(QPen(color.lighter(130), 1));
        p.setBrush(color);
        p.drawRoundedRect(QRectF(2.5, 2.5, w - 5, h - 5), 2, 2);
        return true;
    }
    if (strWhat == "split") {
        int n = 0;
        const bool bMN = parts.value(2) == "mn";
        // A layout id that is not a number parses as 0, which is the single-cell layout.
        const QVector<QRect> cells = bMN ? QVector<QRect>() : SplitCells(parts.value(2).toInt(), &n);
        const qreal m = Opt(opts, "margin", 1);
        const int x0 = qRound(m), y0 = qRound(m), x1 = qRound(w - m), y1 = qRound(h - m);
        // Antialiasing is off so that the 1 px lines land on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        QColor fill = color;
        fill.setAlphaF(0.28);
        if (bMN) {
            p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), fill);
            p.setPen(QPen(color, 1));
            // A non-antialiased rectangle with a 1 px pen covers one pixel more than its size,
            // hence the -1.
            p.drawRect(QRect(x0, y0, x1 - x0 - 1, y1 - y0 - 1));
            QFont f(m_strTextFamily);
            // The "M×N" label is bold, 42% of the height and at least 7 px.
            f.setPixelSize(qMax(7, qRound(h * 0.42)));
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(x0, y0, x1 - x0, y1 - y0), Qt::AlignCenter, QStringLiteral("M\u00D7N"));
            return true;
        }
        if (cells.isEmpty()) {
            *pError = QStringLiteral("no split layout `%1`").arg(parts.value(2));
            return false;
        }
        // One-pixel lines: every cell draws its top and left edge, the frame closes right and
        // bottom, so neighbouring cells share a line.
        p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), fill);
        p.setPen(QPen(color, 1));
        for (const QRect& c : cells) {
            // Example: w = 24 and margin 1 give x0 = 1, x1 = 23. With n = 3, cell column 1 spans l
            // = 8 to r = 16 - 1 = 15.
            const int l = Edge(x0, x1, n, c.left()), t = Edge(y0, y1, n, c.top());
            const int r = Edge(x0, x1, n, c.left() + c.width()) - 1, b = Edge(y0, y1, n, c.top() + c.height()) - 1;
            p.drawLine(l, t, r, t);
            p.drawLine(l, t, l, b);
        }
        // These two lines close the frame on the right and bottom, which no cell draws.
        p.drawLine(x1 - 1, y0, x1 - 1, y1 - 1);
        p.drawLine(x0, y1 - 1, x1 - 1, y1 - 1);
        return true;
    }
    if (strWhat == "port") {
        // An output connector: its name on a plug outline.
        const QRectF r(1.5, 5.5, w - 3, h - 11);
        p.setPen(QPen(color, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 2.5, 2.5);
        QFont f(m_strTextFamily);
        f.setBold(true);
        // Underscores in the name are shown as hyphens.
        const QString strText = parts.value(2).replace('_', '-');
        int px = 9;
        do {
            f.setPixelSize(px);
        } while (QFontMetricsF(f).horizontalAdvance(strText) > w - 5 && --px > 5);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, strText);
        return true;
    }
    if (strWhat == "tabedge") {
        // The boundary between two main tabs: left tab's right side, gap, right tab's left side.
        const QString states[] = {parts.value(2), parts.value(3)};
        // parts 2 and 3 are the left and right tab states. Each state becomes the role "tab" +
        // state, and "null" leaves that side empty.
        for (int side = 0; side < 2; ++side) {
            QString strRole = "tab" + states[side];
            if (states[side] == "null")
                continue;
            QColor c;
            if (!ResolveColor(strRole, &c, pError))
                return false;
            QPainterPath tab;
            const qreal rr = 5;
            // The left tab covers x 0 to 8 and the right tab covers 12 to w, each with the top
            // corner facing the gap rounded by 5. The 8 to 12 gap and the top 2 px stay
            // transparent.
            if (side == 0) {
                tab.moveTo(0, 2);
                tab.lineTo(8 - rr, 2);
                tab.quadTo(8, 2, 8, 2 + rr);
                tab.lineTo(8, h);
                tab.lineTo(0, h);
            } else {
                tab.moveTo(w, 2);
                tab.lineTo(12 + rr, 2);
                tab.quadTo(12, 2, 12, 2 + rr);
                tab.lineTo(12, h);
                tab.lineTo(w, h);
            }
            tab.closeSubpath();
            p.setPen(Qt::NoPen);
            p.fillPath(tab, c);
        }
        return true;
    }
    if (strWhat == "tabmid") {
        QColor c;
        if (!ResolveColor("tab" + parts.value(2), &c, pError))
            return false;
        p.setRenderHint(QPainter::Antialiasing, false);
        // Starts at y = 2 so its top lines up with the tab edges.
        p.fillRect(QRectF(0, 2, w, h - 2), c);
        return true;
    }
    if (strWhat == "cross") {
        // Margin 3.5 and pen 1.6 are the defaults; both can be set through options.
        const qreal m = Opt(opts, "margin", 3.5);
        p.setPen(QPen(color, Opt(opts, "pen", 1.6), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m, m), QPointF(w - m, h - m));
        p.drawLine(QPointF(w - m, m), QPointF(m, h - m));
        return true;
    }
    if (strWhat == "ptz") {
        QColor fill, edge;
        if (!ResolveColor("panel2", &fill, pError) || !ResolveColor("#4A5D7A", &edge, pError))
            return false;
        // "stop" draws a disc with a 12x12 square in the middle of the picture. Any other value is
        // a ring direction handled by PtzPiece.
        if (parts.value(2) == "stop") {
            p.setPen(QPen(edge, 1));
            p.setBrush(fill);
            p.drawEllipse(QRectF(2.5, 2.5, w - 5, h - 5));
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(QRectF(w / 2 - 6, h / 2 - 6, 12, 12), 2, 2);
            return true;
        }
        const QImage piece = PtzPiece(parts.value(2), fill, edge, color);
        if (piece.isNull()) {
            *pError = QStringLiteral("no PTZ direction `%1`").arg(parts.value(2));
            return false;
        }
        // Pieces are always 39x39 and drawn at the origin, whatever size was asked for.
        p.drawImage(0, 0, piece);
        return true;
    }
    if (strWhat == "check") {
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        const bool bOn = parts.value(2) == "on";
        QColor on;
        ResolveColor("blue", &on, pError);
        // When on, the box is filled with the "blue" role and shows a white tick placed at
        // fractions of the size. When off, the box is outlined in the state colour on a fixed fill
        // equal to the "dark" role's value.
        p.setPen(QPen(bOn ? on : color, 1));
        p.setBrush(bOn ? on : QColor(0x0F, 0x17, 0x21));
        p.drawRoundedRect(r, 2, 2);
        if (bOn) {
            p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(
                Poly({QPointF(w * 0.24, h * 0.52), QPointF(w * 0.43, h * 0.72), QPointF(w * 0.77, h * 0.3)}));
        }
        return true;
    }
    if (strWhat == "radio") {
        // The diameter defaults to 14 and is centred in the box. The inner dot is inset by 27% on
        // each side, so it is 46% of the diameter.
        const qreal d = Opt(opts, "diameter", 14);
        const QRectF r(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
        const bool bOn = parts.value(2) == "on";
        QColor on;
        ResolveColor("blue", &on, pError);
        p.setPen(QPen(bOn ? on : color, 1.2));
        p.setBrush(QColor(0x0F, 0x17, 0x21));
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        if (bOn) {
            p.setPen(Qt::NoPen);
            p.setBrush(on);
            p.drawEllipse(r.adjusted(d * 0.27, d * 0.27, -d * 0.27, -d * 0.27));
        }
        return true;
    }
    if (strWhat == "timepoint") {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // A downward triangle across the full width, with its point at the bottom centre.
        p.drawPolygon(Poly({QPointF(0, 0), QPointF(w, 0), QPointF(w / 2, h)}));
        return true;
    }
    if (strWhat == "timetip") {
        QPainterPath balloon;
        // The bottom 5.5 px are left for the pointer. The two shapes are united so the outline is
        // drawn as one path.
        balloon.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 5.5), 3, 3);
        QPainterPath pointer;
        pointer.addPolygon(Poly({QPointF(w / 2 - 4, h - 5.5), QPointF(w / 2 + 4, h - 5.5), QPointF(w / 2, h)}));
        p.setPen(QPen(color.darker(150), 1));
        p.setBrush(color);
        p.drawPath(balloon.united(pointer));
        return true;
    }
    if (strWhat == "lockflag") {
        p.setPen(QPen(color, 1.2));
        // A pole at x = 1 with a pennant reaching the right edge, 4.5 px tall.
        p.drawLine(QPointF(1, 0.5), QPointF(1, h));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(Poly({QPointF(1.5, 0.5), QPointF(w, 2.75), QPointF(1.5, 5)}));
        return true;
    }
    if (strWhat == "placeholder") {
        QColor panel, border;
        ResolveColor("dark", &panel, pError);
        ResolveColor("panel2", &border, pError);
        p.setPen(QPen(border, 1));
        p.setBrush(panel);
        p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
        // The glyph defaults to 45% of the picture on a dark panel with a panel2 border.
        return DrawGlyph(p, parts.value(2), QRectF(0, 0, w, h), color, Opt(opts, "scale", 0.45), QColor(), pError);
    }
    if (strWhat == "qrcard") {
        // The customer-service card's code: a white card with a code sign; the real codes come
        // with a customised build.
        p.setPen(Qt::NoPen);
        // The fixed card colour and code colour equal the values of the "white_card" and "bg"
        // roles. The icon font must have "qr_code_2".
        p.setBrush(QColor(0xF4, 0xF5, 0xF7));
        p.drawRoundedRect(QRectF(0, 0, w, h), 4, 4);
        return DrawGlyph(p, "qr_code_2", QRectF(0, 0, w, h), QColor(0x19, 0x24, 0x33), 0.95, QColor(), pError);
    }
    if (strWhat == "fish") {
        // An unknown fisheye mode draws nothing but still succeeds.
        DrawFisheye(p, parts.value(2), color);
        return true;
    }
    if (strWhat == "legend") {
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // "line" draws a small line chart; any other value draws three bars. The coordinates are
        // fixed.
        if (parts.value(2) == "line") {
            p.drawPolyline(Poly({QPointF(1.5, 12), QPointF(6, 7), QPointF(10, 10), QPointF(14.5, 4)}));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRect(QRectF(2, 8, 3, 6));
            p.drawRect(QRectF(6.5, 4, 3, 10));
            p.drawRect(QRectF(11, 6, 3, 8));
        }
        return true;
    }
    if (strWhat == "step") {
        // The "state" option picks the look: active gives a filled disc with a dark number,
        // otherwise a dark disc with a number in the state colour. The text comes from parts 2, at
        // half the height.
        const bool bActive = opts.value("state") == "active";
        QColor dark;
        ResolveColor("dark", &dark, pError);
        p.setPen(QPen(color, 1.5));
        p.setBrush(bActive ? color : dark);
        p.drawEllipse(QRectF(1.5, 1.5, w - 3, h - 3));
        QFont f(m_strTextFamily);
        f.setBold(true);
        f.setPixelSize(qRound(h * 0.5));
        p.setFont(f);
        p.setPen(bActive ? dark : color);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, parts.value(2));
        return true;
    }
    if (strWhat == "divider") {
        QColor panel;
        ResolveColor("panel2", &panel, pError);
        p.setPen(Qt::NoPen);
        p.setBrush(panel);
        p.drawRoundedRect(QRectF(0, 0, w, h), 3, 3);
        // "up" uses the expand_less glyph and anything else uses expand_more, at 1.4 times the box
        // on a panel2 rounded rectangle.
        return DrawGlyph(p, parts.value(2) == "up" ? "expand_less" : "expand_more", QRectF(0, 0, w, h), color, 1.4,
                         QColor(), pError);
    }
    if (strWhat == "splash") {
        // The layout uses fixed pixel positions: logo at 40,50 sized 80, title from x = 140, and a
        // 4 px blue strip along the bottom. The gradient ends and text colour equal the "dark"
        // role and a "text2" value.
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(0x0F, 0x17, 0x21));
        g.setColorAt(1, QColor(0x23, 0x3F, 0x62));
        p.fillRect(QRectF(0, 0, w, h), g);
        QSvgRenderer logo(QDir(m_strSvgDir).filePath("logo.svg"));
        if (!logo.isValid()) {
            *pError = QStringLiteral("cannot read the SVG logo.svg");
            return false;
        }
        logo.render(&p, QRectF(40, 50, 80, 80));
        QFont f(m_strTextFamily);
        f.setPixelSize(44);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(140, 48, w - 150, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Torvel"));
        f.setPixelSize(15);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(0x93, 0x9F, 0xB1));
        p.drawText(QRectF(142, 104, w - 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Video Management"));
        p.fillRect(QRectF(0, h - 4, w, 4), QColor(0x33, 0x9C, 0xFF));
        return true;
    }
    *pError = QStringLiteral("unknown drawing `%1`").arg(strRecipe);
    return false;
}

QImage Painters::Draw(const QString& strRecipe, const QSize& size, const Options& opts, QString* pError) const
{
    QColor color;
    // The main colour comes from "color", which defaults to the "fg" role.
    if (!ResolveColor(opts.value("color", "fg"), &color, pError))
        return QImage();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The order sets the stacking: background under the recipe, badge on top. The first failure
    // stops the drawing and leaves its message in pError.
    if (!DrawBackground(p, size, opts, pError) || !DrawRecipe(p, strRecipe, size, opts, color, pError) ||
        !DrawBadge(p, size, opts, pError))
        return QImage();
    p.end();
    // The painting surface is premultiplied; the result is converted back to plain ARGB32.
    return img.convertToFormat(QImage::Format_ARGB32);
}

QVector<GifFrame> Painters::Animate(const QString& strKind, const QSize& size, const Options& opts, QRgb* pMatte,
                                    QString* pError) const
{
    QColor color, matte;
    if (!ResolveColor(opts.value("color", "fg"), &color, pError) ||
        !ResolveColor(opts.value("matte", "bg"), &matte, pError))
        return {};
    *pMatte = matte.rgb();
    const qreal w = size.width(), h = size.height();
    const QStringList parts = strKind.split(':');
    const QString strWhat = parts.value(0);
    QVector<GifFrame> frames;
    // Each frame is painted from scratch on a transparent image and converted to ARGB32, the
    // format GifFrame expects. The frame is appended even when drawing fails; the kinds that can
    // fail check the result and then drop all frames.
    auto frame = [&](int nDelayCs, const std::function<bool(QPainter&)>& draw) {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const bool ok = draw(p);
        p.end();
        frames.append({img.convertToFormat(QImage::Format_ARGB32), nDelayCs});
        return ok;
    };
    if (strWhat == "spinner") {
        // Twelve dots round a ring, the bright one stepping clockwise with a fading tail.
        const int n = 12;
        for (int k = 0; k < n; ++k) {
            frame(8, [&](QPainter& p) {
                const qreal R = qMin(w, h) * 0.36, r = qMin(w, h) * 0.075;
                for (int i = 0; i < n; ++i) {
                    // age counts the steps since dot i was the bright one. At k = 0, dot 0 is 15%
                    // matte at full size and dot 11 has t = 1/7. Dots of age 7 or more are 85%
                    // matte at 65% size.
                    const int age = (k - i + n) % n;
                    const qreal t = qMin(1.0, age / 7.0);
                    // Angles start at -90, the top, and grow clockwise on screen because y points
                    // down.
                    const qreal a = qDegreesToRadians(i * 360.0 / n - 90);
                    p.setPen(Qt::NoPen);
                    p.setBrush(Mix(color, matte, 0.15 + 0.7 * t));
                    const qreal rr = r * (1.0 - 0.35 * t);
                    p.drawEllipse(QPointF(w / 2 + R * qCos(a), h / 2 + R * qSin(a)), rr, rr);
                }
                return true;
            });
        }
        return frames;
    }
    if (strWhat == "celebrate") {
        // A tick drawn into a ring while sparks fly out, then held.
        const int n = 14;
        for (int k = 0; k < n; ++k) {
            const qreal t = k / qreal(n - 1);
            // 14 frames at 60 ms, with the finished picture held for 1.5 s on the last frame.
            frame(k == n - 1 ? 150 : 6, [&](QPainter& p) {
                const QPointF c(w / 2, h / 2);
                const qreal R = qMin(w, h) * 0.3;
                p.setPen(QPen(color, qMin(w, h) * 0.06, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                // The ring starts at the top and runs clockwise, since the span is negative. It is
                // complete once t reaches 1 / 1.6 = 0.625.
                p.drawArc(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), 90 * 16, -int(360 * 16 * qMin(1.0, t * 1.6)));
                if (t > 0.45) {
                    // s runs from 0 at t = 0.45 to 1 at t = 0.85. The first 40% of s draws the
                    // short stroke a to b, and the rest draws b to e.
                    const qreal s = qMin(1.0, (t - 0.45) / 0.4);
                    const QPointF a = c + QPointF(-R * 0.45, 0), b = c + QPointF(-R * 0.1, R * 0.35),
                                  e = c + QPointF(R * 0.5, -R * 0.35);
                    QPolygonF tick = Poly({a, s < 0.4 ? a + (b - a) * (s / 0.4) : b});
                    if (s > 0.4)
                        tick << b + (e - b) * ((s - 0.4) / 0.6);
                    p.drawPolyline(tick);
                }
                // The spark colours equal the accent, blue, green and red role values.
                static const QColor sparks[] = {QColor(0xFF, 0xB9, 0x4B), QColor(0x33, 0x9C, 0xFF),
                                                QColor(0x7E, 0xC0, 0x36), QColor(0xE5, 0x48, 0x4D)};
                // Eight sparks, 45 degrees apart, move outwards from 1.15 R after t = 0.2. They
                // are left out of the held final frame.
                if (t > 0.2 && k < n - 1) {
                    const qreal d = R * (1.15 + 0.6 * (t - 0.2));
                    for (int i = 0; i < 8; ++i) {
                        const qreal a = qDegreesToRadians(i * 45.0 + 22.5);
                        p.setPen(Qt::NoPen);
                        p.setBrush(sparks[i % 4]);
                        p.drawEllipse(c + QPointF(d * qCos(a), d * qSin(a)), qMin(w, h) * 0.03, qMin(w, h) * 0.03);
                    }
                }
                return true;
            });
        }
        return frames;
    }
    if (strWhat == "blink") {
        // A glyph (or a dot) pulsing between its colour and a dim version of it.
        const int n = 8;
        bool ok = true;
        for (int k = 0; k < n && ok; ++k) {
            // t follows a cosine from 0 at k = 0 to 1 at k = 4 and back, so k = 2 gives 0.5. The
            // colour then moves up to 65% of the way to the matte.
            const qreal t = 0.5 - 0.5 * qCos(2 * M_PI * k / n);
            ok = frame(9, [&](QPainter& p) {
                const QColor c = Mix(color, matte, 0.65 * t);
                if (parts.value(1) == "dot") {
                    const qreal r = qMin(w, h) * 0.3;
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    p.drawEllipse(QPointF(w / 2, h / 2), r, r);
                    return true;
                }
                // Any argument other than "dot" is taken as a glyph name. A missing glyph fails
                // the frame and ends the loop.
                return DrawGlyph(p, parts.value(1), QRectF(0, 0, w, h), c, Opt(opts, "scale", 1.0), QColor(), pError);
            });
        }
        return ok ? frames : QVector<GifFrame>();
    }
    if (strWhat == "downloading") {
        // An arrow dropping into a tray.
        const int n = 8;
        for (int k = 0; k < n; ++k) {
            frame(10, [&](QPainter& p) {
                // The arrow drops by up to 0.35 h * 7/8 ≈ 0.306 h on the last of the 8 frames,
                // while the tray stays fixed.
                const qreal drop = (k / qreal(n)) * h * 0.35;
                p.setPen(QPen(color, qMax(1.5, w * 0.09), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                const qreal x = w / 2, y0 = h * 0.1 + drop, y1 = h * 0.45 + drop;
                p.drawLine(QPointF(x, y0), QPointF(x, y1));
                p.drawPolyline(
                    Poly({QPointF(x - w * 0.2, y1 - h * 0.18), QPointF(x, y1), QPointF(x + w * 0.2, y1 - h * 0.18)}));
                p.drawPolyline(Poly({QPointF(w * 0.12, h * 0.7), QPointF(w * 0.12, h * 0.88),
                                     QPointF(w * 0.88, h * 0.88), QPointF(w * 0.88, h * 0.7)}));
                return true;
            });
        }
        return frames;
    }
    if (strWhat == "waves") {
        // A glyph with sound waves growing beside it (two-way audio).
        const int n = 4;
        bool ok = true;
        for (int k = 0; k < n && ok; ++k) {
            ok = frame(15, [&](QPainter& p) {
                // The glyph fills the left 70% of the picture. Frame k adds k arcs, from 0 to 3,
                // each 90 degrees wide and facing right.
                if (!DrawGlyph(p, parts.value(1), QRectF(0, 0, w * 0.7, h), color, 0.95, QColor(), pError))
                    return false;
                p.setPen(QPen(color, qMax(1.0, w * 0.07), Qt::SolidLine, Qt::RoundCap));
                for (int i = 0; i < k; ++i) {
                    const qreal r = w * (0.12 + 0.12 * i);
                    p.drawArc(QRectF(w * 0.62 - r, h / 2 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
                }
                return true;
            });
        }
        return ok ? frames : QVector<GifFrame>();
    }
    if (strWhat == "clock") {
        // A clock face with a sweeping hand (waiting for a delayed action).
        const int n = 12;
        for (int k = 0; k < n; ++k) {
            frame(8, [&](QPainter& p) {
                const QPointF c(w / 2, h / 2);
                const qreal R = qMin(w, h) * 0.4;
                p.setPen(QPen(color, qMax(1.5, w * 0.07)));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, R, R);
                // The long hand moves 30 degrees per frame from the top, so the 12 frames make one
                // full turn. The short hand always points up.
                const qreal a = qDegreesToRadians(k * 30.0 - 90);
                p.setPen(QPen(color, qMax(1.5, w * 0.07), Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c, c + QPointF(R * 0.75 * qCos(a), R * 0.75 * qSin(a)));
                p.drawLine(c, c + QPointF(0, -R * 0.45));
                return true;
            });
        }
        return frames;
    }
    *pError = QStringLiteral("unknown animation `%1`").arg(strKind);
    return {};
}

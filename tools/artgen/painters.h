#pragma once
// The drawings behind the manifest's recipes: glyphs of the icon font, our own SVG files, and
// the few pictures drawn in code (split layouts, tab edges, the PTZ pad, fisheye modes, ...).

#include "gif_writer.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QString>

using Options = QHash<QString, QString>;

class Painters
{
public:
    Painters(const QString& strIconFamily, const QHash<QString, uint>& codepoints, const QString& strTextFamily,
             const QString& strSvgDir);

    // A still picture; null with *pError set when the recipe or an option is wrong.
    QImage Draw(const QString& strRecipe, const QSize& size, const Options& opts, QString* pError) const;
    // The frames of an animation and the colour it is meant to be shown on.
    QVector<GifFrame> Animate(const QString& strKind, const QSize& size, const Options& opts, QRgb* pMatte,
                              QString* pError) const;

    QString TextFamily() const { return m_strTextFamily; }

private:
    bool ResolveColor(const QString& strRole, QColor* pColor, QString* pError) const;
    bool GlyphPath(const QString& strName, qreal rEm, QPainterPath* pPath, QString* pError) const;
    bool DrawGlyph(QPainter& p, const QString& strName, const QRectF& box, const QColor& color, qreal rScale,
                   const QColor& outline, QString* pError) const;
    bool DrawRecipe(QPainter& p, const QString& strRecipe, const QSize& size, const Options& opts, const QColor& color,
                    QString* pError) const;
    bool DrawBackground(QPainter& p, const QSize& size, const Options& opts, QString* pError) const;
    bool DrawBadge(QPainter& p, const QSize& size, const Options& opts, QString* pError) const;

    QString m_strIconFamily;
    QHash<QString, uint> m_codepoints;
    QString m_strTextFamily;
    QString m_strSvgDir;
};

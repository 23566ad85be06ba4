#pragma once
// Texts that a delegate paints again on every repaint, laid out once: shaping and line layout
// cost more than drawing the glyphs, and a list repaints the same texts many times a second.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

class QPainter;
class QRect;

class StaticTextCache
{
public:
    explicit StaticTextCache(int nCapacity = 1024);

    // Paints strText on one line in rc, as QPainter::drawText(rc, nFlags, strText) would, with
    // the horizontal (left, right or centre) and vertical (top, bottom or centre) alignment of
    // nFlags. A text wider than rc is cut with an ellipsis at its end, so it never runs into the
    // next cell.
    void Draw(QPainter* painter, const QRect& rc, int nFlags, const QString& strText);

    // How many texts are laid out now (the cache forgets them all when it reaches its capacity).
    int Size() const { return m_hashTexts.size(); }

private:
    int m_nCapacity;
    // the font the texts were laid out in: a new font lays them out again
    QFont m_font;
    // text and width -> laid-out text
    QHash<QString, QStaticText> m_hashTexts;
};

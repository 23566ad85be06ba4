/*
 * Keeps elided, prepared QStaticText per text and cell width, so repaints skip the layout work.
 * Draw looks the pair up, lays the text out on a miss, then places it by the alignment flags. The
 * whole hash is dropped when the painter's font changes or the cache is full, so every entry
 * matches m_font.
 */
#include "static_text_cache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

// A capacity of zero or less becomes 1.
StaticTextCache::StaticTextCache(int nCapacity) : m_nCapacity(qMax(1, nCapacity)) {}

void StaticTextCache::Draw(QPainter* painter, const QRect& rc, int nFlags, const QString& strText)
{
    if (strText.isEmpty() || rc.width() <= 0)
        return;
    if (!(painter->font() == m_font)) {
        m_hashTexts.clear();
        m_font = painter->font();
    }
    // The width belongs to the key: the same text in a narrower cell is cut elsewhere.
    QString strKey = strText;
    strKey += QChar(0x1F);
    strKey += QString::number(rc.width());
    auto it = m_hashTexts.find(strKey);
    if (it == m_hashTexts.end()) {
        // Nothing is evicted by age: with capacity 1024, the 1025th new key empties the hash and
        // starts it again with one entry.
        if (m_hashTexts.size() >= m_nCapacity)
            m_hashTexts.clear();
        const QFontMetrics fm(m_font);
        QStaticText text(fm.elidedText(strText, Qt::ElideRight, rc.width()));
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        text.prepare(QTransform(), m_font);
        it = m_hashTexts.insert(strKey, text);
    }
    const QSizeF size = it->size();
    qreal dX = rc.left();
    if (nFlags & Qt::AlignHCenter)
        dX += (rc.width() - size.width()) / 2;
    else if (nFlags & Qt::AlignRight)
        dX = rc.right() + 1 - size.width();
    qreal dY = rc.top();
    if (nFlags & Qt::AlignVCenter)
        dY += (rc.height() - size.height()) / 2;
    else if (nFlags & Qt::AlignBottom)
        dY = rc.bottom() + 1 - size.height();
    // Whole pixels, as drawText places a line in a rectangle.
    painter->drawStaticText(QPoint(qRound(dX), qRound(dY)), *it);
}

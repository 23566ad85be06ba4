/*
 * Paints a one-line plain-text label through a cached QStaticText that is laid out again only when
 * the text or font changes. Rich text, word wrap, a pixmap or a movie fall back to QLabel's own
 * sizing and painting. The size hint has only the margins as width, so the text is never measured
 * for layout.
 */
#include "wall_caption.h"

#include <QPainter>
#include <QStyle>

WallCaption::WallCaption(QWidget* parent) : QLabel(parent)
{
    m_line.setTextFormat(Qt::PlainText);
    // Aggressive caching keeps the laid-out glyphs between paints.
    m_line.setPerformanceHint(QStaticText::AggressiveCaching);
}

QSize WallCaption::sizeHint() const
{
    if (textFormat() == Qt::RichText || wordWrap() || !pixmap(Qt::ReturnByValue).isNull() || movie() != nullptr)
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    // The width is margins only; e.g. zero margins and a 14-pixel font line give 0×14.
    return QSize(m.left() + m.right() + 2 * margin(), fontMetrics().height() + m.top() + m.bottom() + 2 * margin());
}

QSize WallCaption::minimumSizeHint() const
{
    // Equal to the hint, so a layout never squeezes the caption below one line.
    return sizeHint();
}

void WallCaption::paintEvent(QPaintEvent* event)
{
    // Anything but one line of plain text is painted as any label paints it.
    if (textFormat() == Qt::RichText || wordWrap() || !pixmap(Qt::ReturnByValue).isNull() || movie() != nullptr) {
        QLabel::paintEvent(event);
        return;
    }
    const QString strText = text();
    if (strText.isEmpty())
        return;
    // A new layout is made only when the text or font differs from the last one laid out.
    if (strText != m_strLaidOut || !(font() == m_fontLaidOut)) {
        m_strLaidOut = strText;
        m_fontLaidOut = font();
        m_line.setText(strText);
        m_line.prepare(QTransform(), font());
    }
    QPainter painter(this);
    const QRect rc = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QSize size = m_line.size().toSize();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int nX = rc.left();
    if (align & Qt::AlignRight)
        nX = rc.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        nX = rc.left() + (rc.width() - size.width()) / 2;
    int nY = rc.top();
    if (align & Qt::AlignBottom)
        nY = rc.bottom() + 1 - size.height();
    else if (align & Qt::AlignVCenter)
        nY = rc.top() + (rc.height() - size.height()) / 2;
    // Disabled captions take the disabled colour of the foreground role.
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    painter.drawStaticText(nX, nY, m_line);
}

#include "wall_custom_grid.h"

#include <QPainter>

WallCustomGrid::WallCustomGrid(QWidget* parent) : QFrame(parent) {}

void WallCustomGrid::paintEvent(QPaintEvent* event)
{
    // the frame fills its parent from (0, 0), so its geometry is its own border
    m_oRect = geometry();
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 255, 255, 255), 1, Qt::SolidLine));
        painter.drawLine(m_oRect.left(), m_oRect.top(), m_oRect.right(), m_oRect.top());
        painter.drawLine(m_oRect.left(), m_oRect.bottom(), m_oRect.right(), m_oRect.bottom());
        painter.drawLine(m_oRect.left(), m_oRect.top(), m_oRect.left(), m_oRect.bottom());
        painter.drawLine(m_oRect.right(), m_oRect.top(), m_oRect.right(), m_oRect.bottom());
    }
    // the plain widget handling: the styled frame itself is not drawn
    QWidget::paintEvent(event);
}

/*
 * Maps the card kind to a resource picture and paints the card: a light grey rectangle whose top
 * edge sits half the picture's height down, with the picture centred across the top.
 */
#include "custom_draw.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

CustomDraw::CustomDraw(QWidget* parent) : QWidget(parent), m_nType(0) {}

CustomDraw::~CustomDraw() = default;

QString CustomDraw::GetIconPath() const
{
    switch (m_nType) {
    case 1:
        return QStringLiteral(":/pic/service/custom_qq.png");
    case 2:
        return QStringLiteral(":/pic/service/custom_wechat.png");
    case 3:
        return QStringLiteral(":/pic/service/custom_hotline.png");
    case 4:
        return QStringLiteral(":/pic/service/custom_support.png");
    default:
        return QString();
    }
}

void CustomDraw::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QString strPath = GetIconPath();
    const QPixmap pixIcon = strPath.isEmpty() ? QPixmap() : QPixmap(strPath);

    QPainter painter(this);
    QPen pen;
    pen.setColor(QColor(QStringLiteral("#EEEEEE")));
    painter.setPen(pen);

    const int nRight = width() - 1;
    const int nBottom = height() - 1;
    // With a 40-pixel-high picture the top edge runs at y 20, through the picture's middle;
    // without a picture it runs at y 0.
    const int nTop = pixIcon.height() / 2;
    painter.drawLine(0, nTop, nRight, nTop);
    painter.drawLine(nRight, nTop, nRight, nBottom);
    painter.drawLine(nRight, nBottom, 0, nBottom);
    painter.drawLine(0, nBottom, 0, nTop);

    // Drawn after the lines, so the picture covers the top edge where they cross.
    painter.drawPixmap(nRight / 2 - pixIcon.width() / 2, 0, pixIcon);
}

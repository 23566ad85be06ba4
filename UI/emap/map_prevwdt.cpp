#include "map_prevwdt.h"

#include "ui_map_prevwdt.h"

#include "CommonUtil.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOption>

MapPrevWdt::MapPrevWdt(QWidget* parent)
    : QWidget(parent), ui(new Ui::MapPrevWdt), m_dX(0), m_dY(0), m_dWidth(0), m_dHeight(0), m_ptLast(0, 0),
      m_dThumbWidth(0), m_dThumbHeight(0), m_bThumbRead(false)
{
    ui->setupUi(this);
    setAutoFillBackground(true);
}

MapPrevWdt::~MapPrevWdt()
{
    delete ui;
}

QString MapPrevWdt::ThumbnailPath()
{
    // The folder ends with its separator.
    return CCommonUtil::GetPicTempDir() + QStringLiteral("temp.jpg");
}

void MapPrevWdt::SetThumbnailSize(double dWidth, double dHeight)
{
    m_dThumbWidth = dWidth;
    m_dThumbHeight = dHeight;
    m_bThumbRead = false;
    m_pixThumb = QPixmap();
    update();
}

void MapPrevWdt::drawRectSlot(double dX, double dY, double dWidth, double dHeight)
{
    m_dX = dX;
    m_dY = dY;
    m_dWidth = dWidth;
    m_dHeight = dHeight;
    update();
}

void MapPrevWdt::mousePressEvent(QMouseEvent* event)
{
    // Kept from the base class: a press on the overview is the start of a drag, nothing else.
    m_ptLast = QPoint(qRound(event->localPos().x()), qRound(event->localPos().y()));
}

void MapPrevWdt::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt(qRound(event->localPos().x()), qRound(event->localPos().y()));
    m_dX += pt.x() - m_ptLast.x();
    m_dY += pt.y() - m_ptLast.y();

    // Held on the picture; a rectangle wider than the picture stays at its left edge when it
    // was dragged past it, and at its right-hand limit otherwise (likewise vertically).
    const double dX0 = X0();
    const double dY0 = Y0();
    if (m_dX < dX0)
        m_dX = dX0;
    else if (m_dX + m_dWidth > m_dThumbWidth + dX0)
        m_dX = m_dThumbWidth + dX0 - m_dWidth;
    if (m_dY < dY0)
        m_dY = dY0;
    else if (m_dY + m_dHeight > m_dThumbHeight + dY0)
        m_dY = m_dThumbHeight + dY0 - m_dHeight;

    update();
    emit moveMapSig(m_dX - dX0, m_dY - dY0, m_dWidth, m_dHeight);
    QWidget::mouseMoveEvent(event);
    m_ptLast = pt;
}

void MapPrevWdt::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    // Decoding the file on every paint made each step of a drag cost a picture read.
    if (!m_bThumbRead) {
        m_pixThumb = QPixmap(ThumbnailPath());
        m_bThumbRead = true;
    }
    if (!m_pixThumb.isNull())
        painter.drawPixmap((width() - m_pixThumb.width()) / 2, (height() - m_pixThumb.height()) / 2, m_pixThumb);

    painter.setPen(QColor(Qt::lightGray));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    QPolygonF outline;
    outline << QPointF(m_dX, m_dY) << QPointF(m_dX + m_dWidth, m_dY) << QPointF(m_dX + m_dWidth, m_dY + m_dHeight)
            << QPointF(m_dX, m_dY + m_dHeight);
    painter.drawPolygon(outline);

    // The hatch stops at the picture's right and bottom edges; the outline above does not.
    const double dRight = X0() + m_dThumbWidth;
    const double dBottom = Y0() + m_dThumbHeight;
    const double dFillWidth = m_dX + m_dWidth > dRight ? dRight - m_dX : m_dWidth;
    const double dFillHeight = m_dY + m_dHeight > dBottom ? dBottom - m_dY : m_dHeight;
    if (dFillWidth > 0 && dFillHeight > 0)
        painter.fillRect(QRectF(m_dX, m_dY, dFillWidth, dFillHeight), QBrush(QColor(247, 255, 87), Qt::Dense4Pattern));
}

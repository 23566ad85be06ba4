#include "vehicle_picture.h"

#include "vehicle_form.h"

#include <QPainter>
#include <QPen>

QString VehiclePicture::SpeedText(unsigned int nSpeed, int nUnit)
{
    return QStringLiteral("%1%2").arg(QString::number(nSpeed), VehicleForm::SpeedUnitText(nUnit));
}

QPixmap VehiclePicture::Prepare(const QByteArray& baData, const QString& strFallback, int nWidth, const QColor& frame)
{
    return QPixmap::fromImage(PrepareImage(baData, strFallback, nWidth, frame));
}

QImage VehiclePicture::PrepareImage(const QByteArray& baData, const QString& strFallback, int nWidth,
                                    const QColor& frame)
{
    QImage image;
    if (baData.isEmpty() || !image.loadFromData(baData))
        image = QImage(strFallback);
    // A picture that neither decodes nor loads has no width to scale by.
    if (image.width() <= 0 || nWidth <= 0)
        return image;
    // Scaled and framed in the form a shown picture takes, so that the pixels are the same
    // whichever thread made them.
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const int nHeight = static_cast<int>(static_cast<long long>(image.height()) * nWidth / image.width());
    image = image.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (frame.isValid() && !image.isNull()) {
        QPainter p(&image);
        p.setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        // the pen straddles the picture's edge: the outer half falls outside it
        p.drawRect(QRect(0, 0, image.width(), image.height()));
    }
    return image;
}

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
    QPixmap pix;
    if (baData.isEmpty() || !pix.loadFromData(baData))
        pix = QPixmap(strFallback);
    // A picture that neither decodes nor loads has no width to scale by.
    if (pix.width() <= 0 || nWidth <= 0)
        return pix;
    const int nHeight = static_cast<int>(static_cast<long long>(pix.height()) * nWidth / pix.width());
    pix = pix.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (frame.isValid() && !pix.isNull()) {
        QPainter p(&pix);
        p.setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        // the pen straddles the picture's edge: the outer half falls outside it
        p.drawRect(QRect(0, 0, pix.width(), pix.height()));
    }
    return pix;
}

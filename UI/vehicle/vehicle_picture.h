#pragma once
// How the vehicle pages show a record: its speed with its unit, and its pictures at a fixed
// width.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

class VehiclePicture
{
public:
    // The speed in decimal followed by its unit's words (nothing for an unknown unit).
    static QString SpeedText(unsigned int nSpeed, int nUnit);
    // The encoded picture (format told by its content), or the fallback resource when it is
    // missing or does not decode, scaled to nWidth pixels wide and height × nWidth ÷ width high
    // (aspect ratio not kept, fast scaling), with a frame of that colour along its edge (a
    // 2-pixel pen on the outline) when it is valid. A picture of no width is returned as it is.
    static QPixmap Prepare(const QByteArray& baData, const QString& strFallback, int nWidth,
                           const QColor& frame = QColor());
    // The same picture as an image, made on any thread, so that a page can decode off the GUI
    // thread; its pixels are those of Prepare.
    static QImage PrepareImage(const QByteArray& baData, const QString& strFallback, int nWidth,
                               const QColor& frame = QColor());
};

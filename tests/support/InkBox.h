#pragma once
// Where a paint put its ink: the box of the dark pixels of a picture painted on a light ground,
// to compare what two ways of painting a text drew without comparing every pixel.

#include <QImage>
#include <QRect>

inline QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

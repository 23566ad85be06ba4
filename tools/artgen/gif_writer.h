#pragma once
// A small GIF89a encoder: Qt reads GIFs but cannot write them, and the client's animations are
// made at build time like every other picture.

#include <QByteArray>
#include <QImage>
#include <QVector>

struct GifFrame
{
    QImage image;      // ARGB32; pixels below half opacity become transparent
    int nDelayCs = 10; // display time in hundredths of a second
};

// Encodes the frames (all of the first frame's size) as a looping animation with one shared
// palette of at most 255 colours and one transparent index. Semi-transparent edge pixels are
// blended onto `matte` first, the colour the animation is expected to be shown on.
QByteArray EncodeGif(const QVector<GifFrame>& frames, QRgb matte);

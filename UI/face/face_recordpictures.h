#pragma once
// The pictures of stored face alarms as the record pages show them: tiles of the picture grid
// and the boxed scene of a detail panel. A picture that does not decode gives the fail picture.
// The tile pictures are images, so that a page's pictures can be decoded on several threads.

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class CFaceAlarmLogInfo;

namespace facerecord {

// The pictures of a tile, and the scene of a detail panel.
const int kTileWidth = 154;
const int kTileHeight = 186;
const int kSceneWidth = 380;
const int kSceneHeight = 250;

// The picture that stands for one that does not decode (174 x 120).
QString FailPicturePath();

// The record's face box in a picture of nWidth x nHeight: the box's edges are ten-thousandths
// of the picture, and both corners belong to the box.
QRect FaceBox(const CFaceAlarmLogInfo& record, int nWidth, int nHeight);

// The face at the tile size: the face picture; when it does not decode, the face box cut out of
// the snapshot; else the fail picture. Stretched to the tile.
QImage TileFace(const CFaceAlarmLogInfo& record);
// A picture at the tile size with a caption in white on a dark band along its bottom.
QImage CaptionedTile(const QByteArray& baPicture, const QString& strCaption);
// The scene stretched to 380 x 250 with the face box outlined in red; the fail picture at its
// own size, without a box, when the scene does not decode.
QPixmap SceneWithBox(const CFaceAlarmLogInfo& record);

} // namespace facerecord

#pragma once
// Pictures of the live face views: decoding the bytes a record carries, the face box in the
// scene's pixels, the face cut from the scene when the camera sent none, and the fail picture
// that stands for anything that does not decode.

#include <QByteArray>
#include <QPixmap>
#include <QRect>
#include <QSize>

class CFaceSnapLogInfo;
class CFaceAlarmLogInfo;

namespace facepics {

// The face box of a record: edges in 1/10000 of the scene's width and height.
struct FaceBox
{
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
};

FaceBox BoxOf(const CFaceSnapLogInfo& snap);
FaceBox BoxOf(const CFaceAlarmLogInfo& alarm);

// The box in pixels of a picture of that size, both corners included.
QRect BoxIn(const QSize& size, const FaceBox& box);
// The picture the bytes hold; null when they are empty or do not decode.
QPixmap Decode(const QByteArray& baPicture);
// The picture that stands for one that does not decode (174 x 120).
QPixmap FailPicture();
// pic itself, or the fail picture when it is null.
QPixmap OrFail(const QPixmap& pic);
// The face as the camera sent it or, failing that, cut from the unmarked scene; null when
// neither is there. The scene is decoded only when it is needed.
QPixmap FaceOrCut(const QByteArray& baFace, const QByteArray& baScene, const FaceBox& box);
// The face cut from a decoded scene; null when the scene is null.
QPixmap CutFace(const QPixmap& scene, const FaceBox& box);

} // namespace facepics

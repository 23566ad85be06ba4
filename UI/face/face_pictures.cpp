/*
 * Turns the bytes a record carries into pixmaps and maps face boxes onto them. FaceOrCut is the
 * combined path: it decodes the face and, failing that, decodes the scene and cuts the face out
 * with BoxIn's rectangle. OrFail and FailPicture give callers a picture to show when decoding
 * yields nothing.
 */
#include "face_pictures.h"

#include "RecognitionBeans.h"

namespace facepics {

namespace {

const char* const kFailPicture = ":/pic/status/load_pic_fail_2.png";
const int kBoxScale = 10000;

} // namespace

FaceBox BoxOf(const CFaceSnapLogInfo& snap)
{
    return FaceBox{snap.m_nFaceLeft, snap.m_nFaceTop, snap.m_nFaceRight, snap.m_nFaceBottom};
}

FaceBox BoxOf(const CFaceAlarmLogInfo& alarm)
{
    return FaceBox{alarm.m_nFaceLeft, alarm.m_nFaceTop, alarm.m_nFaceRight, alarm.m_nFaceBottom};
}

QRect BoxIn(const QSize& size, const FaceBox& box)
{
    // 64-bit products: a large scene times a box edge near 10000 must not wrap.
    const qint64 w = size.width();
    const qint64 h = size.height();
    // Each edge scales by size / 10000: in a 1920-wide scene, nLeft 2500 gives 1920 * 2500 / 10000
    // = 480 pixels.
    return QRect(QPoint(static_cast<int>(w * box.nLeft / kBoxScale), static_cast<int>(h * box.nTop / kBoxScale)),
                 QPoint(static_cast<int>(w * box.nRight / kBoxScale), static_cast<int>(h * box.nBottom / kBoxScale)));
}

QPixmap Decode(const QByteArray& baPicture)
{
    QPixmap pic;
    if (!baPicture.isEmpty())
        pic.loadFromData(baPicture);
    return pic;
}

QPixmap FailPicture()
{
    return QPixmap(QString::fromLatin1(kFailPicture));
}

QPixmap OrFail(const QPixmap& pic)
{
    return pic.isNull() ? FailPicture() : pic;
}

QPixmap CutFace(const QPixmap& scene, const FaceBox& box)
{
    if (scene.isNull())
        return QPixmap();
    return scene.copy(BoxIn(scene.size(), box));
}

QPixmap FaceOrCut(const QByteArray& baFace, const QByteArray& baScene, const FaceBox& box)
{
    const QPixmap face = Decode(baFace);
    // A decoded face wins. With no scene bytes the null face is returned as it is, so the scene is
    // never decoded for nothing.
    if (!face.isNull() || baScene.isEmpty())
        return face;
    return CutFace(Decode(baScene), box);
}

} // namespace facepics

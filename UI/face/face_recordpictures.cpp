#include "face_recordpictures.h"

#include "RecognitionBeans.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace facerecord {

namespace {

const QSize kTileSize(kTileWidth, kTileHeight);

// Decodes a picture at the given size (stretched), from the part inside rcClip when it is valid;
// decoding straight at the small size costs a fraction of a full decode. Null when it does not
// decode.
QImage Decode(const QByteArray& baPicture, const QSize& size, const QRect& rcClip = QRect())
{
    if (baPicture.isEmpty())
        return QImage();
    QByteArray baData = baPicture;
    QBuffer buffer(&baData);
    QImageReader reader(&buffer);
    if (rcClip.isValid())
        reader.setClipRect(rcClip);
    reader.setScaledSize(size);
    // The pictures are stretched anyway: a fast scale is all they need.
    reader.setQuality(0);
    QImage image = reader.read();
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QImage FailPicture()
{
    return QImage(FailPicturePath());
}

int Scale(int nEdge, int nLength)
{
    // Edges outside the picture would wrap around in the products; the box ends at its borders.
    return static_cast<int>(static_cast<qint64>(qBound(0, nEdge, 10000)) * nLength / 10000);
}

} // namespace

QString FailPicturePath()
{
    return QStringLiteral(":/pic/status/load_pic_fail_2.png");
}

QRect FaceBox(const CFaceAlarmLogInfo& record, int nWidth, int nHeight)
{
    return QRect(QPoint(Scale(record.m_nFaceLeft, nWidth), Scale(record.m_nFaceTop, nHeight)),
                 QPoint(Scale(record.m_nFaceRight, nWidth), Scale(record.m_nFaceBottom, nHeight)));
}

QImage TileFace(const CFaceAlarmLogInfo& record)
{
    QImage image = Decode(record.m_baFacePic, kTileSize);
    if (image.isNull() && !record.m_baScenePic.isEmpty()) {
        QByteArray baScene = record.m_baScenePic;
        QBuffer buffer(&baScene);
        const QSize sceneSize = QImageReader(&buffer).size();
        if (sceneSize.isValid()) {
            const QRect rcBox =
                FaceBox(record, sceneSize.width(), sceneSize.height()).intersected(QRect(QPoint(0, 0), sceneSize));
            if (rcBox.isValid())
                image = Decode(record.m_baScenePic, kTileSize, rcBox);
        }
    }
    if (image.isNull())
        image = FailPicture().scaled(kTileSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QImage CaptionedTile(const QByteArray& baPicture, const QString& strCaption)
{
    QImage image = Decode(baPicture, kTileSize);
    if (image.isNull())
        image = FailPicture().scaled(kTileSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 155, kTileWidth, 31), QColor(0, 0, 0, 150));
    painter.setPen(Qt::white);
    // A long name gets a smaller font rather than losing its ends outside the tile.
    QFont font = painter.font();
    const QRect rcText(0, 155, kTileWidth, 21);
    while (font.pixelSize() > 8 || (font.pixelSize() < 0 && font.pointSizeF() > 6)) {
        if (QFontMetrics(font).horizontalAdvance(strCaption) <= rcText.width() - 4)
            break;
        if (font.pixelSize() > 0)
            font.setPixelSize(font.pixelSize() - 1);
        else
            font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    painter.setFont(font);
    painter.drawText(rcText, Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignBaseline, strCaption);
    painter.end();
    return image;
}

QPixmap SceneWithBox(const CFaceAlarmLogInfo& record)
{
    const QImage image = Decode(record.m_baScenePic, QSize(kSceneWidth, kSceneHeight));
    if (image.isNull())
        return QPixmap::fromImage(FailPicture());
    QPixmap pixmap = QPixmap::fromImage(image);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.drawRect(FaceBox(record, kSceneWidth, kSceneHeight));
    return pixmap;
}

} // namespace facerecord

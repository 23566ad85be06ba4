/*
 * Shows one face snapshot. The scene is scaled to 618 pixels wide with the face box drawn in red.
 * The face comes from the record, or is cut from the unmarked scene when the record has none, and
 * is scaled to 154 wide. Both pictures are framed in light grey. The camera name and local time
 * fill the fields. Previous and Next only emit signals, and the host answers by calling
 * SetSnapInfo again.
 */
#include "facelive_snapdetail.h"
#include "ui_facelive_snapdetail.h"

#include "face_pictures.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QPainter>

namespace {

// Widths the pictures are shown at; their heights keep the proportions.
const int kSceneWidth = 618;
const int kFaceWidth = 154;
// Box coordinates are in ten-thousandths of the picture's width and height.
const int kBoxScale = 10000;

// A light frame around a picture, so that a dark one does not melt into the panel.
void FramePicture(QPixmap& pic)
{
    QPainter painter(&pic);
    painter.setPen(QPen(QColor(210, 210, 210), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Corners at 0,0 and one short of the size each way keep the outline on the edge pixels.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(pic.width() - 1, pic.height() - 1)));
}

} // namespace

FaceLiveSnapDetail::FaceLiveSnapDetail(QWidget* parent) : DialogEx(parent), ui(new Ui::FaceLiveSnapDetail)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    ui->frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    ui->label_SnapInfo->setObjectName(QStringLiteral("OptionLabel"));
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnPre->setObjectName(QStringLiteral("btnStep"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));
    connect(ui->btnPre, &QPushButton::clicked, this, &FaceLiveSnapDetail::show_pre);
    connect(ui->btnNext, &QPushButton::clicked, this, &FaceLiveSnapDetail::show_next);
    // The fields only display.
    ui->label_SnapTimeData->setEnabled(false);
    ui->label_SnapCameraData->setEnabled(false);
}

FaceLiveSnapDetail::~FaceLiveSnapDetail()
{
    delete ui;
}

void FaceLiveSnapDetail::SetSnapInfo(const CFaceSnapLogInfo& info)
{
    const facepics::FaceBox box = facepics::BoxOf(info);
    const QPixmap sceneFull = facepics::Decode(info.m_baScenePic);
    QPixmap face = facepics::Decode(info.m_baFacePic);
    // Cut from the unmarked full-size scene, before any outline is drawn.
    if (face.isNull())
        face = facepics::CutFace(sceneFull, box);

    QPixmap scene;
    if (sceneFull.isNull()) {
        const QPixmap fail = facepics::FailPicture();
        // The fail picture keeps its proportions: 300 by 200 becomes 618 by 412.
        scene = fail.scaled(kSceneWidth, fail.height() * kSceneWidth / fail.width(), Qt::IgnoreAspectRatio,
                            Qt::FastTransformation);
    } else {
        // Integer arithmetic: a 1920 by 1080 scene gives h = 1080 * 618 / 1920 = 347.
        const int h = sceneFull.height() * kSceneWidth / sceneFull.width();
        scene = sceneFull.scaled(kSceneWidth, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QPainter painter(&scene);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        // Drawn on the scaled copy so the pen stays 2 pixels wide; a box left of 5000 gives x 309.
        painter.drawRect(QRect(QPoint(box.nLeft * kSceneWidth / kBoxScale, box.nTop * h / kBoxScale),
                               QPoint(box.nRight * kSceneWidth / kBoxScale, box.nBottom * h / kBoxScale)));
    }

    face = facepics::OrFail(face);
    // Proportions kept: a 100 by 120 face becomes 154 by 184.
    face = face.scaled(kFaceWidth, face.height() * kFaceWidth / face.width(), Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
    // Framed after scaling, so the frame is 2 pixels at the shown size.
    FramePicture(face);
    FramePicture(scene);

    ui->label_largePic->setPixmap(scene);
    ui->label_littlePic->setPixmap(face);
    ui->label_SnapCameraData->setText(QString::fromStdString(info.m_strCameraName));
    ui->label_SnapTimeData->setText(
        QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(info.m_tTime))));
}

void FaceLiveSnapDetail::on_btnCancel_clicked()
{
    // Closes the dialog with the rejected result.
    reject();
}

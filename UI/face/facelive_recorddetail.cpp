/*
 * Fills the blacklist alarm dialog from one record. It decodes the face, scene and library photo,
 * marks the face on the scene in red, and scales both faces to 240 by 280. It writes the camera,
 * time and personal fields and shows the custom attributes the library enables. The similarity
 * strip floats over the picture frame and is placed again on each show and fill. The full-screen
 * viewer gets the marked scene on request, while Previous and Next only emit signals for the host.
 */
#include "facelive_recorddetail.h"
#include "ui_facelive_recorddetail.h"

#include "face_libform.h"
#include "face_pictures.h"
#include "facepic_fullscreen.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "ServiceManager.h"

#include <QLabel>
#include <QPainter>

#include <list>

namespace {

const char* const kLogSource = "UI/facelive_recorddetail";
// Both faces are shown at this size, whatever their proportions.
const QSize kPictureSize(240, 280);
// The similarity strip: inset from the frame's sides, and its height.
const int kStripInset = 11;
const int kStripHeight = 20;
// Attribute ids 1 to 5 map to the five property rows, id 1 to the first.
const int kFirstAttribute = 1;
const int kLastAttribute = 5;

} // namespace

FaceLiveRecordDetail::FaceLiveRecordDetail(QWidget* parent)
    : DialogEx(parent), ui(new Ui::FaceLiveRecordDetail), m_pSimilarLabel(nullptr), m_pFullScreen(nullptr)
{
    ui->setupUi(this);
    // A child of the frame outside its layout, so PlaceSimilarLabel sets its geometry by hand.
    m_pSimilarLabel = new QLabel(ui->frame);
    m_pSimilarLabel->setObjectName(QStringLiteral("SimilarLabel"));
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frame_3->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->frame_4->setObjectName(QStringLiteral("PanelBackgroud2_2"));
    ui->pushButton->setObjectName(QStringLiteral("PanelCtrl"));
    ui->pushButton_2->setObjectName(QStringLiteral("PanelCtrl"));
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnShowOrgPic->setObjectName(QStringLiteral("btnOk"));
    ui->btnPre->setObjectName(QStringLiteral("btnStep"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));
    // Deleted in the destructor before the form; deleting a child also removes it from this
    // dialog's children.
    m_pFullScreen = new FacePicFullScreen(this);
    connect(ui->btnPre, &QPushButton::clicked, this, &FaceLiveRecordDetail::show_pre);
    connect(ui->btnNext, &QPushButton::clicked, this, &FaceLiveRecordDetail::show_next);
}

FaceLiveRecordDetail::~FaceLiveRecordDetail()
{
    delete m_pFullScreen;
    delete ui;
}

void FaceLiveRecordDetail::SetAlarmInfo(const CFaceAlarmLogInfo& info)
{
    QPixmap face = facepics::Decode(info.m_baFacePic);
    m_pixScene = facepics::Decode(info.m_baScenePic);
    // Hidden first so a previous alarm's button does not stay when this alarm has no scene.
    ui->btnShowOrgPic->hide();
    if (!m_pixScene.isNull()) {
        // The record's face box turned into pixels of this scene.
        const QRect rcFace = facepics::BoxIn(m_pixScene.size(), facepics::BoxOf(info));
        // Cut before the outline is drawn, so that the face carries no red edge.
        if (face.isNull())
            face = m_pixScene.copy(rcFace);
        QPainter painter(&m_pixScene);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawRect(rcFace);
        painter.end();
        ui->btnShowOrgPic->show();
    }
    // Fast scaling, no smoothing; a face of any size is stretched to fill the label.
    ui->snapLabel->setPixmap(
        facepics::OrFail(face).scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    ui->libLabel->setPixmap(facepics::OrFail(facepics::Decode(info.m_baLibPhoto))
                                .scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));

    ui->cameraName->setText(QString::fromStdString(info.m_strSrcName));
    ui->snapTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(info.m_tTime))));
    ui->oName->setText(QString::fromStdString(info.m_strName));
    // Any nonzero gender value is passed as true.
    ui->oGender->setText(FaceLibForm::GetGenderText(info.m_nGender != 0));
    ui->oBirth->setText(QString::fromStdString(info.m_strBirth));
    // Parts joined by single spaces; empty parts leave extra spaces.
    ui->oRegion->setText(QStringLiteral("%1 %2 %3")
                             .arg(QString::fromStdString(info.m_strCountry), QString::fromStdString(info.m_strProvince),
                                  QString::fromStdString(info.m_strCity)));
    ui->oIdNo->setText(QString::fromStdString(info.m_strIdNo));

    m_pSimilarLabel->setText(QStringLiteral("%1%").arg(info.m_nSimilarity));
    // Placed again in case the frame changed size since the dialog was shown.
    PlaceSimilarLabel();
    m_pSimilarLabel->repaint();
    FillAttributes(info);
}

void FaceLiveRecordDetail::FillAttributes(const CFaceAlarmLogInfo& info)
{
    // Index n of these arrays serves attribute id n + 1.
    QLabel* const pLabels[] = {ui->labelProperty1, ui->labelProperty2, ui->labelProperty3, ui->labelProperty4,
                               ui->labelProperty5};
    QLabel* const pValues[] = {ui->oProperty1, ui->oProperty2, ui->oProperty3, ui->oProperty4, ui->oProperty5};
    // A failed read leaves the list empty and the rows as they were.
    std::list<CCustomProperty> lstProp;
    Svc()->GetAllCustomProperty(lstProp);
    for (const CCustomProperty& prop : lstProp) {
        // Ids outside 1 to 5 have no row: they are logged and skipped, so the arrays are never
        // indexed out of range.
        if (prop.m_lId < kFirstAttribute || prop.m_lId > kLastAttribute) {
            LogAt(kLogSource, 3, __LINE__, QStringLiteral("Invalid face custom attribute [%1]").arg(prop.m_lId));
            continue;
        }
        // For example, id 3 gives index 2.
        const int n = static_cast<int>(prop.m_lId - kFirstAttribute);
        const auto it = info.m_mapCustom.find(prop.m_lId);
        // Both parts of the row hide unless the attribute is enabled and the record has a value
        // for it; rows the library does not list keep their last state.
        const bool bShow = prop.m_bEnable != 0 && it != info.m_mapCustom.end();
        if (bShow) {
            pLabels[n]->setText(QString::fromStdString(prop.m_strName));
            pValues[n]->setText(QString::fromStdString(it->second));
        }
        pLabels[n]->setVisible(bShow);
        pValues[n]->setVisible(bShow);
    }
}

void FaceLiveRecordDetail::PlaceSimilarLabel()
{
    // A 262 by 300 frame gives a strip 240 wide and 20 high, at x 11 and y 279.
    const int w = ui->frame->width();
    const int h = ui->frame->height();
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);
    m_pSimilarLabel->resize(w - 2 * kStripInset, kStripHeight);
    m_pSimilarLabel->move(kStripInset, h - kStripHeight - 1);
}

void FaceLiveRecordDetail::showEvent(QShowEvent* event)
{
    // Each show places the strip from the frame's current size.
    PlaceSimilarLabel();
    DialogEx::showEvent(event);
}

void FaceLiveRecordDetail::on_btnShowOrgPic_clicked()
{
    // The scene already carries the red box from SetAlarmInfo; the button is hidden when there is
    // no scene.
    m_pFullScreen->SetPixmap(m_pixScene);
    m_pFullScreen->showFullScreen();
}

void FaceLiveRecordDetail::on_btnCancel_clicked()
{
    reject();
}

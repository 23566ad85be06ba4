/*
 * Shows one live alarm as a picture pair and opens its detail dialog. SetAlarmInfo stores the
 * alarm and emits refreshDetail. It then puts the face, or a cut from the scene, in the first
 * label. The second label gets the scene for a whitelist alarm, or the library photo and the
 * similarity strip for a blacklist alarm. Clicking the detail button connects refreshDetail to
 * OnRefreshDetail only for the span of the dialog's modal exec, so each alarm set while it is open
 * refills it. The dialogs' Previous and Next are passed on as this widget's own signals.
 */
#include "facepic_show.h"
#include "ui_facepic_show.h"

#include "face_pictures.h"
#include "facelive_recorddetail.h"
#include "facelive_snapdetail.h"

#include <QLabel>

namespace {

// These are library types as held in m_nLibType. An alarm of any other type changes only the face
// label; the second picture and the strip stay as they were.
const int kLibBlack = 0;
const int kLibWhite = 1;
const QSize kFaceSize(154, 186);
const QSize kSceneSize(240, 186);
// The similarity strip: its inset from the pair's left, right and bottom edges, and its height.
const int kStripInset = 10;
const int kStripHeight = 20;

} // namespace

FacePicShow::FacePicShow(QWidget* parent)
    : QWidget(parent), ui(new Ui::FacePicShow), m_pSimilarLabel(nullptr), m_pSnapDetail(nullptr),
      m_pRecordDetail(nullptr)
{
    ui->setupUi(this);
    m_pSimilarLabel = new QLabel(this);
    m_pSimilarLabel->setObjectName(QStringLiteral("SimilarLabel"));
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frame->setObjectName(QStringLiteral("PanelBackground8_1"));
    ui->btnAlarmDetail->setObjectName(QStringLiteral("ShowDetail"));
    // Both dialogs are built once, parented to the pair, and reused for every alarm.
    m_pSnapDetail = new FaceLiveSnapDetail(this);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_pre, this, &FacePicShow::show_pre);
    connect(m_pSnapDetail, &FaceLiveSnapDetail::show_next, this, &FacePicShow::show_next);
    m_pRecordDetail = new FaceLiveRecordDetail(this);
    connect(m_pRecordDetail, &FaceLiveRecordDetail::show_pre, this, &FacePicShow::show_pre);
    connect(m_pRecordDetail, &FaceLiveRecordDetail::show_next, this, &FacePicShow::show_next);
}

FacePicShow::~FacePicShow()
{
    delete ui;
}

void FacePicShow::SetAlarmInfo(const CFaceAlarmLogInfo& info)
{
    m_alarm = info;
    // Emitted after m_alarm is replaced, so an open dialog refilled through OnRefreshDetail reads
    // the new alarm.
    emit refreshDetail();
    const QPixmap face =
        facepics::OrFail(facepics::FaceOrCut(info.m_baFacePic, info.m_baScenePic, facepics::BoxOf(info)));
    ui->labelSnapPic->setPixmap(face.scaled(kFaceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    if (info.m_nLibType == kLibWhite) {
        ui->labelStandarPic->setPixmap(facepics::OrFail(facepics::Decode(info.m_baScenePic))
                                           .scaled(kSceneSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_pSimilarLabel->hide();
    } else if (info.m_nLibType == kLibBlack) {
        ui->labelStandarPic->setPixmap(facepics::OrFail(facepics::Decode(info.m_baLibPhoto))
                                           .scaled(kFaceSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        ShowSimilarity();
    }
}

void FacePicShow::ShowSimilarity()
{
    // With kStripInset 10 and kStripHeight 20, a pair 400 wide and 300 high gets the strip at (10,
    // 270), 380 wide.
    m_pSimilarLabel->move(kStripInset, height() - kStripInset - kStripHeight);
    m_pSimilarLabel->resize(width() - 2 * kStripInset, kStripHeight);
    m_pSimilarLabel->setText(QStringLiteral("%1%").arg(m_alarm.m_nSimilarity));
    m_pSimilarLabel->setAlignment(Qt::AlignCenter);
    m_pSimilarLabel->repaint();
    m_pSimilarLabel->show();
}

void FacePicShow::showEvent(QShowEvent* event)
{
    // The pair may have been resized while hidden; a resize while shown leaves the strip alone.
    if (m_pSimilarLabel->isVisibleTo(this))
        ShowSimilarity();
    QWidget::showEvent(event);
}

CFaceSnapLogInfo FacePicShow::SnapOfAlarm() const
{
    CFaceSnapLogInfo snap;
    snap.m_lId = m_alarm.m_lId;
    snap.m_tTime = m_alarm.m_tTime;
    snap.m_nKind = m_alarm.m_nLibType;
    snap.m_strCameraName = m_alarm.m_strSrcName;
    snap.m_strScenePicName = m_alarm.m_strScenePicName;
    snap.m_baScenePic = m_alarm.m_baScenePic;
    snap.m_strFacePicName = m_alarm.m_strFacePicName;
    snap.m_baFacePic = m_alarm.m_baFacePic;
    snap.m_nFaceLeft = m_alarm.m_nFaceLeft;
    snap.m_nFaceTop = m_alarm.m_nFaceTop;
    snap.m_nFaceRight = m_alarm.m_nFaceRight;
    snap.m_nFaceBottom = m_alarm.m_nFaceBottom;
    return snap;
}

void FacePicShow::on_btnAlarmDetail_clicked()
{
    // Only whitelist and blacklist alarms have a detail dialog.
    if (m_alarm.m_nLibType != kLibWhite && m_alarm.m_nLibType != kLibBlack)
        return;
    // The open dialog follows the alarms the page loads, and only while it is open.
    const QMetaObject::Connection follow =
        connect(this, &FacePicShow::refreshDetail, this, &FacePicShow::OnRefreshDetail);
    // Filled once here, because the connection above only refills the dialog for alarms set later.
    OnRefreshDetail();
    if (m_alarm.m_nLibType == kLibWhite)
        m_pSnapDetail->exec();
    else
        m_pRecordDetail->exec();
    // exec returns when the dialog closes; after this, new alarms no longer touch the hidden
    // dialog.
    disconnect(follow);
}

void FacePicShow::OnRefreshDetail()
{
    if (m_alarm.m_nLibType == kLibWhite)
        m_pSnapDetail->SetSnapInfo(SnapOfAlarm());
    else if (m_alarm.m_nLibType == kLibBlack)
        m_pRecordDetail->SetAlarmInfo(m_alarm);
}

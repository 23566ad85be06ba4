#include "face_recordpassingdetial.h"
#include "ui_face_recordpassingdetial.h"

#include "face_recordpictures.h"
#include "facepic_fullscreen.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

const QColor kFrameColour(210, 210, 210);
const QColor kBoxColour(255, 0, 0);

void DrawOutline(QPixmap& pixmap, const QRect& rc, const QColor& colour)
{
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 2, Qt::SolidLine));
    painter.drawRect(rc);
}

} // namespace

FaceRecordPassingDetial::FaceRecordPassingDetial(QWidget* parent)
    : QWidget(parent), ui(new Ui::FaceRecordPassingDetial), m_pFullScreen(nullptr)
{
    ui->setupUi(this);
    ui->oAlarmSrc->setEnabled(false);
    ui->oTime->setEnabled(false);
    // The time shows whole however narrow the panel beside the picture grid is laid out.
    ui->oTime->ensurePolished();
    ui->oTime->setMinimumWidth(ui->oTime->fontMetrics().horizontalAdvance(QStringLiteral("2000-12-28 23:58:58")) + 24);
    // The style sheet addresses these names; the slot was connected by the form's name.
    ui->frame->setObjectName(QStringLiteral("PanelFrame5"));
    ui->label->setObjectName(QStringLiteral("Detials"));
    ui->btnShowOrgPic->setObjectName(QStringLiteral("btnOk"));
    ui->btnShowOrgPic->hide();
    m_pFullScreen = new FacePicFullScreen(this);
}

FaceRecordPassingDetial::~FaceRecordPassingDetial()
{
    delete m_pFullScreen;
    delete ui;
}

void FaceRecordPassingDetial::SetAlarmInfo(CFaceAlarmLogInfo& record)
{
    if (Svc()->FaceGetBigPicSingle(record) != 0)
        UI_LOG(2, QStringLiteral("Get face bigpic failed"));
    ui->btnShowOrgPic->hide();
    // A fresh decode each time: the box is never drawn twice on one picture.
    m_pixOriginal = QPixmap();
    if (!record.m_baScenePic.isEmpty())
        m_pixOriginal.loadFromData(record.m_baScenePic);

    const int nWidth = facerecord::kSceneWidth;
    QPixmap pixShown;
    if (m_pixOriginal.isNull() || m_pixOriginal.width() <= 0) {
        m_pixOriginal = QPixmap();
        const QPixmap pixFail(facerecord::FailPicturePath());
        pixShown = pixFail.scaled(nWidth, pixFail.height() * nWidth / pixFail.width(), Qt::IgnoreAspectRatio,
                                  Qt::FastTransformation);
    } else {
        const int nFullWidth = m_pixOriginal.width();
        const int nFullHeight = m_pixOriginal.height();
        const int nShownHeight = nFullHeight * nWidth / nFullWidth;
        const QRect rcShownBox = facerecord::FaceBox(record, nWidth, nShownHeight);
        const QRect rcFullBox = facerecord::FaceBox(record, nFullWidth, nFullHeight);
        pixShown = m_pixOriginal.scaled(nWidth, nShownHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        DrawOutline(pixShown, rcShownBox, kBoxColour);
        DrawOutline(m_pixOriginal, rcFullBox, kBoxColour);
        ui->btnShowOrgPic->show();
    }
    DrawOutline(pixShown, QRect(QPoint(0, 0), QPoint(nWidth - 1, pixShown.height() - 1)), kFrameColour);
    ui->labelPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->labelPic->setPixmap(pixShown);

    ui->oAlarmSrc->setText(QString::fromStdString(record.m_strSrcName));
    ui->oTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))));
}

void FaceRecordPassingDetial::on_btnShowOrgPic_clicked()
{
    m_pFullScreen->SetPixmap(m_pixOriginal);
    QWidget* pAnchor = parentWidget() != nullptr ? parentWidget() : this;
    QScreen* pScreen = pAnchor->screen();
    if (pScreen == nullptr)
        pScreen = QGuiApplication::primaryScreen();
    if (pScreen != nullptr)
        m_pFullScreen->setGeometry(pScreen->geometry());
    // Full screen from its first mapping: shown as a normal window first, a window manager
    // maps it at its form's size in the corner before it takes the full-screen state.
    m_pFullScreen->showFullScreen();
}

#include "vehicle_livealarmdetail.h"
#include "ui_vehicle_livealarmdetail.h"

#include "vehicle_form.h"
#include "vehicle_livedetailfill.h"
#include "vehicle_picture.h"

#include "RecognitionBeans.h"
#include "ServiceManager.h"

#include <QPixmap>

VehicleLiveAlarmDetail::VehicleLiveAlarmDetail(QWidget* parent) : DialogEx(parent), ui(new Ui::VehicleLiveAlarmDetail)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    ui->frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    for (QWidget* pCaption : {static_cast<QWidget*>(ui->Title), static_cast<QWidget*>(ui->Time),
                              static_cast<QWidget*>(ui->ChnName), static_cast<QWidget*>(ui->PlateNum),
                              static_cast<QWidget*>(ui->PlateCor), static_cast<QWidget*>(ui->PlateType),
                              static_cast<QWidget*>(ui->VehicleType), static_cast<QWidget*>(ui->VehicleCor),
                              static_cast<QWidget*>(ui->Cause), static_cast<QWidget*>(ui->Speed)})
        pCaption->setObjectName(QStringLiteral("OptionLabel"));
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnPre->setObjectName(QStringLiteral("btnStep"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));
    ui->label_largePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->label_littlePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->label_lConPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(ui->btnPre, &QPushButton::clicked, this, &VehicleLiveAlarmDetail::show_pre);
    connect(ui->btnNext, &QPushButton::clicked, this, &VehicleLiveAlarmDetail::show_next);
}

VehicleLiveAlarmDetail::~VehicleLiveAlarmDetail()
{
    delete ui;
}

void VehicleLiveAlarmDetail::SetAlarmInfo(CVehicleRecordLogInfo& record)
{
    // A plate without a task photo answers an error and leaves the photo empty: the fallback
    // stands in for it.
    CServiceManager::GetInstance()->VehicleGetConPicSingle(record);
    vehiclelive::DetailLabels labels;
    labels.pTime = ui->labelPassingTime;
    labels.pChannel = ui->labelChnName;
    labels.pPlateNumber = ui->labelPlateNum;
    labels.pPlateColor = ui->labelPlateColor;
    labels.pPlateType = ui->labelPlateType;
    labels.pVehicleType = ui->labelVehicleType;
    labels.pVehicleColor = ui->labelVehicleColor;
    labels.pSpeed = ui->labelSpeed;
    labels.pScenePic = ui->label_largePic;
    labels.pPlatePic = ui->label_littlePic;
    vehiclelive::FillDetail(labels, record);

    // Without a task photo the fail picture stands unframed under "Vehicle Photo", and that
    // group is hidden; the plate picture stays shown whatever the photo.
    QPixmap photo;
    const bool bPhoto = !record.conPic.isEmpty() && photo.loadFromData(record.conPic);
    if (bPhoto)
        ui->label_lConPic->setPixmap(VehiclePicture::Prepare(record.conPic, QString(), vehiclelive::kPlatePicWidth,
                                                             vehiclelive::DetailFrameColor()));
    else
        ui->label_lConPic->setPixmap(QPixmap(QStringLiteral(":/pic/status/load_pic_fail_2.png")));
    ui->frameVehiclePic->setVisible(bPhoto);
    ui->labelCause->setText(VehicleForm::VehicleCauseText(record.cause));
}

void VehicleLiveAlarmDetail::on_btnCancel_clicked()
{
    reject();
}

#include "vehicle_livesnapdetail.h"
#include "ui_vehicle_livesnapdetail.h"

#include "vehicle_livedetailfill.h"

#include "RecognitionBeans.h"
#include "ServiceManager.h"

VehicleLiveSnapDetail::VehicleLiveSnapDetail(QWidget* parent) : DialogEx(parent), ui(new Ui::VehicleLiveSnapDetail)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->frameDetails->setObjectName(QStringLiteral("PanelFrame5"));
    ui->frameTitle->setObjectName(QStringLiteral("PanelBackground8_1"));
    for (QWidget* pCaption : {static_cast<QWidget*>(ui->Title), static_cast<QWidget*>(ui->Time),
                              static_cast<QWidget*>(ui->ChnName), static_cast<QWidget*>(ui->PlateNum),
                              static_cast<QWidget*>(ui->PlateCor), static_cast<QWidget*>(ui->PlateType),
                              static_cast<QWidget*>(ui->VehicleType), static_cast<QWidget*>(ui->VehicleCor),
                              static_cast<QWidget*>(ui->Speed)})
        pCaption->setObjectName(QStringLiteral("OptionLabel"));
    ui->downframe->setObjectName(QStringLiteral("PanelBackgroud2_4"));
    ui->btnPre->setObjectName(QStringLiteral("btnStep"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));
    ui->label_largePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->label_littlePic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(ui->btnPre, &QPushButton::clicked, this, &VehicleLiveSnapDetail::show_pre);
    connect(ui->btnNext, &QPushButton::clicked, this, &VehicleLiveSnapDetail::show_next);
}

VehicleLiveSnapDetail::~VehicleLiveSnapDetail()
{
    delete ui;
}

void VehicleLiveSnapDetail::SetSnapInfo(CVehicleRecordLogInfo& record)
{
    // A failed fetch leaves the pictures missing, and the fallbacks stand in for them.
    CServiceManager::GetInstance()->VehicleGetRecordPicSingle(record);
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
}

void VehicleLiveSnapDetail::on_btnCancel_clicked()
{
    reject();
}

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
    vehiclelive::StyleDetailForm(ui);
    ui->Cause->setObjectName(QStringLiteral("OptionLabel"));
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
    // A plate no task photographs answers an error and leaves the record's photo as it was.
    CServiceManager::GetInstance()->VehicleGetConPicSingle(record);
    vehiclelive::FillDetail(vehiclelive::LabelsOf(ui), record);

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

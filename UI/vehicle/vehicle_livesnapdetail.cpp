/*
 * Shows one live snapshot in a dialog. The constructor builds and styles the form, then turns the
 * Previous and Next buttons into the dialog's own signals for the page to answer. SetSnapInfo asks
 * the service manager to fetch the record's pictures into the record, then fills the labels that
 * vehiclelive::LabelsOf picks out. Cancel rejects the dialog.
 */
#include "vehicle_livesnapdetail.h"
#include "ui_vehicle_livesnapdetail.h"

#include "vehicle_livedetailfill.h"

#include "RecognitionBeans.h"
#include "ServiceManager.h"

VehicleLiveSnapDetail::VehicleLiveSnapDetail(QWidget* parent) : DialogEx(parent), ui(new Ui::VehicleLiveSnapDetail)
{
    ui->setupUi(this);
    vehiclelive::StyleDetailForm(ui);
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
    vehiclelive::FillDetail(vehiclelive::LabelsOf(ui), record);
}

void VehicleLiveSnapDetail::on_btnCancel_clicked()
{
    reject();
}

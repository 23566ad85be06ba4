/*
 * Uses only the shared detail behaviour. SetPassingInfo fetches and shows the scene, then the
 * values, and the button opens the kept full-size scene.
 */
#include "vehicle_recordpassingdetail.h"

#include "ui_vehicle_recordpassingdetail.h"

VehicleRecordPassingDetail::VehicleRecordPassingDetail(QWidget* parent)
    : VehicleRecordDetail(parent), ui(new Ui::VehicleRecordPassingDetail)
{
    ui->setupUi(this);
    BindForm(ui->labelPic, ui->btnShowOrgPic);
}

VehicleRecordPassingDetail::~VehicleRecordPassingDetail()
{
    delete ui;
}

void VehicleRecordPassingDetail::SetPassingInfo(CVehicleRecordLogInfo& record)
{
    ShowSnapshot(record);
    ShowValues(record);
}

void VehicleRecordPassingDetail::on_btnShowOrgPic_clicked()
{
    ShowFullScreen(m_orgPixmap);
}

/*
 * Specialises the shared record query tab for passing records. It picks nine table columns, with
 * no Cause among them. Detail, clearing and export go to the passing panel and the passing export
 * thread. It adds no conditions of its own, so the base class's empty hooks stand.
 */
#include "vehicle_recordpassing.h"

#include "ui_vehicle_recordpassing.h"

#include "vehicle_recordpassingexport.h"

VehicleRecordPassing::VehicleRecordPassing(QWidget* parent)
    : VehicleRecordQuery(kRecordType, parent), ui(new Ui::VehicleRecordPassing)
{
    ui->setupUi(this);
    // This runs after setupUi, because BindForm finds the form's widgets by name; each pair is a
    // column and its width.
    BindForm({{PlateImage, 110},
              {PlateNo, 150},
              {PlateColor, 150},
              {PlateType, 150},
              {VehicleType, 150},
              {VehicleColor, 150},
              {CameraName, 150},
              {SnapTime, 150},
              {Speed, 150}});
}

VehicleRecordPassing::~VehicleRecordPassing()
{
    delete ui;
}

void VehicleRecordPassing::ShowDetail(CVehicleRecordLogInfo& record)
{
    ui->oDetailForm->SetPassingInfo(record);
}

void VehicleRecordPassing::ClearDetail()
{
    ui->oDetailForm->ClearInfo();
}

VehicleRecordExportThread* VehicleRecordPassing::MakeExportThread(const QString& strPath, int nTotal)
{
    return new ExportPassingRecordThread(strPath, nTotal);
}

QStringList VehicleRecordPassing::ExportDialogTexts() const
{
    return {tr("Export Passing Records"), tr("Passing Records"), tr("Passing Records(*.csv)")};
}

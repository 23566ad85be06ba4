/*
 * Specialises the shared record query tab for plate alarms. It adds the cause combo to the search
 * and picks ten table columns, with Cause among them. Detail, clearing and export go to the alarm
 * panel and the alarm export thread. The base class drives the search and calls these hooks.
 */
#include "vehicle_recordalarm.h"

#include "ui_vehicle_recordalarm.h"

#include "txt_rc.h"
#include "vehicle_form.h"
#include "vehicle_recordalarmexport.h"

VehicleRecordAlarm::VehicleRecordAlarm(QWidget* parent)
    : VehicleRecordQuery(kRecordType, parent), ui(new Ui::VehicleRecordAlarm)
{
    ui->setupUi(this);
    // "ALL" first: a search without a chosen cause still names every cause.
    for (int nCode : {5, 0, 1, 2, 3, 4})
        ui->oConReasonBox->addItem(VehicleForm::VehicleCauseText(nCode), nCode);
    // This runs after setupUi, because BindForm finds the form's widgets by their Designer names;
    // each pair is a column and its starting width in pixels.
    BindForm({{PlateImage, 110},
              {PlateNo, 150},
              {PlateColor, 150},
              {PlateType, 150},
              {VehicleType, 150},
              {VehicleColor, 150},
              {CameraName, 150},
              {SnapTime, 150},
              {Cause, 150},
              {Speed, 150}});
}

VehicleRecordAlarm::~VehicleRecordAlarm()
{
    delete ui;
}

void VehicleRecordAlarm::AppendTypeItems(CAlarmQueryCond& cond) const
{
    // Any current item, index 0 included (the reset picks it), adds its code as text. Only an
    // empty combo adds nothing.
    if (ui->oConReasonBox->currentIndex() >= 0)
        cond.items.emplace_back(19, 0, ToString(ui->oConReasonBox->currentData().toInt()));
}

void VehicleRecordAlarm::ResetTypeConditions()
{
    // Back to the first item the constructor added.
    ui->oConReasonBox->setCurrentIndex(0);
}

void VehicleRecordAlarm::ShowDetail(CVehicleRecordLogInfo& record)
{
    ui->oDetailForm->SetAlarmInfo(record);
}

void VehicleRecordAlarm::ClearDetail()
{
    ui->oDetailForm->ClearInfo();
}

VehicleRecordExportThread* VehicleRecordAlarm::MakeExportThread(const QString& strPath, int nTotal)
{
    return new ExportAlarmRecordThread(strPath, nTotal);
}

QStringList VehicleRecordAlarm::ExportDialogTexts() const
{
    return {tr("Export Alarm Records"), tr("Alarm Records"), tr("Alarm Records(*.csv)")};
}

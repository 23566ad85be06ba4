#pragma once
// One live plate alarm in full: the scene, the plate, the vehicle photo of the monitoring task
// the plate matched, and nine facts. Previous and Next ask the page for the neighbouring alarm,
// which it shows by filling the dialog again; the dialog keeps no record of its own.

#include "dialogex.h"

namespace Ui {
class VehicleLiveAlarmDetail;
}
class CVehicleRecordLogInfo;

class VehicleLiveAlarmDetail : public DialogEx
{
    Q_OBJECT

public:
    explicit VehicleLiveAlarmDetail(QWidget* parent = nullptr);
    ~VehicleLiveAlarmDetail() override;

    // Fetches the task's vehicle photo into the record and shows the record (its scene and
    // plate fetched by the caller before).
    void SetAlarmInfo(CVehicleRecordLogInfo& record);

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnCancel_clicked();

private:
    // the form
    Ui::VehicleLiveAlarmDetail* ui;
};

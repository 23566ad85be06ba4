#pragma once
// The "Alarm Records" tab of the vehicle page: the plate alarms stored when a plate matched a
// monitoring task, searched by the shared conditions and the monitoring cause.

#include "vehicle_recordquery.h"

namespace Ui {
class VehicleRecordAlarm;
}

class VehicleRecordAlarm : public VehicleRecordQuery
{
    Q_OBJECT

public:
    // The library's record type of plate alarms.
    static const int kRecordType = 1;

    explicit VehicleRecordAlarm(QWidget* parent = nullptr);
    ~VehicleRecordAlarm() override;

protected:
    void AppendTypeItems(CAlarmQueryCond& cond) const override;
    void ResetTypeConditions() override;
    void ShowDetail(CVehicleRecordLogInfo& record) override;
    void ClearDetail() override;
    VehicleRecordExportThread* MakeExportThread(const QString& strPath, int nTotal) override;
    QStringList ExportDialogTexts() const override;

private:
    // the form
    Ui::VehicleRecordAlarm* ui;
};

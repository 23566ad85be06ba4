#pragma once
// The "Pass-Thru Records" tab of the vehicle page: the passing records of every vehicle whose
// plate a recognition camera read, searched by the shared conditions.

#include "vehicle_recordquery.h"

namespace Ui {
class VehicleRecordPassing;
}

class VehicleRecordPassing : public VehicleRecordQuery
{
    Q_OBJECT

public:
    // The library's record type of passing records.
    static const int kRecordType = 0;

    explicit VehicleRecordPassing(QWidget* parent = nullptr);
    ~VehicleRecordPassing() override;

protected:
    void ShowDetail(CVehicleRecordLogInfo& record) override;
    void ClearDetail() override;
    VehicleRecordExportThread* MakeExportThread(const QString& strPath, int nTotal) override;
    QStringList ExportDialogTexts() const override;

private:
    // the form
    Ui::VehicleRecordPassing* ui;
};

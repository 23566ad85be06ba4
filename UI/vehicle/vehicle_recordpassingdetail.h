#pragma once
// The detail panel of the passing record tab: the scene and the record's eight values.

#include "vehicle_recorddetail.h"

class CVehicleRecordLogInfo;

namespace Ui {
class VehicleRecordPassingDetail;
}

class VehicleRecordPassingDetail : public VehicleRecordDetail
{
    Q_OBJECT

public:
    explicit VehicleRecordPassingDetail(QWidget* parent = nullptr);
    ~VehicleRecordPassingDetail() override;

    // Shows the record; the scene fetch writes into it, so the caller's copy keeps the scene.
    void SetPassingInfo(CVehicleRecordLogInfo& record);

private slots:
    void on_btnShowOrgPic_clicked();

private:
    // the form
    Ui::VehicleRecordPassingDetail* ui;
};

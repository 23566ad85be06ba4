#pragma once
// The detail panel of the plate alarm record tab: the scene, the photo of the monitoring task
// whose plate matched, and the alarm's nine values.

#include "vehicle_recorddetail.h"

class CVehicleRecordLogInfo;

namespace Ui {
class VehicleRecordAlarmDetail;
}

class VehicleRecordAlarmDetail : public VehicleRecordDetail
{
    Q_OBJECT

public:
    explicit VehicleRecordAlarmDetail(QWidget* parent = nullptr);
    ~VehicleRecordAlarmDetail() override;

    // Shows the record; the two picture fetches write into it, so the caller's copy keeps them.
    void SetAlarmInfo(CVehicleRecordLogInfo& record);
    void ClearInfo() override;

    const QPixmap& GetConPixmap() const { return m_conPixmap; }

private slots:
    void on_btnShowOrgSnap_clicked();
    void on_btnShowOrgVeh_clicked();

private:
    // the form
    Ui::VehicleRecordAlarmDetail* ui;
    // the last task photo at full size
    QPixmap m_conPixmap;
};

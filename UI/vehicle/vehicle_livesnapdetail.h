#pragma once
// One passing vehicle of the live strip in full: the scene, the plate and eight facts. Previous
// and Next ask the page for the neighbouring snapshot, which it shows by filling the dialog
// again; the dialog keeps no record of its own.

#include "dialogex.h"

namespace Ui {
class VehicleLiveSnapDetail;
}
class CVehicleRecordLogInfo;

class VehicleLiveSnapDetail : public DialogEx
{
    Q_OBJECT

public:
    explicit VehicleLiveSnapDetail(QWidget* parent = nullptr);
    ~VehicleLiveSnapDetail() override;

    // Fetches the record's pictures into it (they stay with the caller's record) and shows it.
    void SetSnapInfo(CVehicleRecordLogInfo& record);

signals:
    void show_pre();
    void show_next();

private slots:
    void on_btnCancel_clicked();

private:
    // the form
    Ui::VehicleLiveSnapDetail* ui;
};

#pragma once
// The vehicle recognition page: one tab each for realtime monitoring, passing records,
// monitoring tasks and plate alarm records, each offered only to a user holding its right. Its
// vocabulary (colours, plate and vehicle types, causes, speed units) serves every vehicle page,
// dialog and export, so it is reachable without a page.

#include "page_form.h"

#include <QString>

class VehicleConfigForm;
class VehicleLiveForm;
class VehicleRecordAlarm;
class VehicleRecordPassing;

namespace Ui {
class VehicleForm;
}

class VehicleForm : public PageForm
{
    Q_OBJECT

public:
    // The user rights that grant the tabs, in tab order.
    enum Permission { RealtimeRight = 24, PassingRight = 25, TaskRight = 26, AlarmRight = 27 };

    explicit VehicleForm(QWidget* pParent = nullptr);
    ~VehicleForm() override;

    // Rebuilds the tabs for the logged-in user and resets each granted page.
    void InitPage() override;
    // Stops the realtime page's video and drops its subscriptions.
    void OnClosePage() override;

    VehicleLiveForm* GetLiveForm() const { return m_pLiveForm; }
    VehicleRecordPassing* GetRecordPassing() const { return m_pRecordPassing; }
    VehicleConfigForm* GetConfigForm() const { return m_pConfigForm; }
    VehicleRecordAlarm* GetRecordAlarm() const { return m_pRecordAlarm; }

    // The words of the coded record fields; any thread that may translate can call them.
    static QString PlateColorText(int nCode);
    static QString VehicleColorText(int nCode);
    static QString PlateTypeText(int nCode);
    static QString VehicleTypeText(int nCode);
    // Empty for a code that names no cause.
    static QString VehicleCauseText(int nCode);
    // Empty for a code that names no unit.
    static QString SpeedUnitText(int nCode);

private:
    // the form
    Ui::VehicleForm* ui;
    // the four tab pages, in tab order
    VehicleLiveForm* m_pLiveForm;
    VehicleRecordPassing* m_pRecordPassing;
    VehicleConfigForm* m_pConfigForm;
    VehicleRecordAlarm* m_pRecordAlarm;
};

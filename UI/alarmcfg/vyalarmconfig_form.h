#pragma once
// The alarm-configuration page: a camera tab and a device tab, each a tree of the sources the
// operator may configure beside the linkage editor that the tree drives. The page stores
// nothing itself; the editors hold which source is being edited.

#include "page_form.h"

#include "DeviceBeans.h"

namespace Ui {
class VyAlarmConfigForm;
}

class VyAlarmConfigForm : public PageForm
{
    Q_OBJECT

public:
    explicit VyAlarmConfigForm(QWidget* parent = nullptr);
    ~VyAlarmConfigForm() override;

    // After a login: both editors forget their source, both trees reload once, shortly.
    void InitPage() override;

private:
    // the form
    Ui::VyAlarmConfigForm* ui;
};

// Whether the operator may configure the alarms of a device's camera, and of the device itself
// (never for cloud devices).
bool IsAlarmCfgChannel(int nChnNo, const CDeviceBean& dev);
bool IsAlarmCfgDevice(const CDeviceBean& dev);

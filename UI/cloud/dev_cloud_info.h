#pragma once
// The small dialog that adds a device to the cloud account by its name and register code, or
// gives an own or shared cloud device a new name. It closes as accepted only once the service
// took the change; otherwise it stays open with what the operator typed.

#include "dialogex.h"

#include "DeviceBeans.h"

namespace Ui {
class DevCloudInfo;
}

class DevCloudInfo : public DialogEx
{
    Q_OBJECT

public:
    explicit DevCloudInfo(QWidget* parent = nullptr);
    ~DevCloudInfo() override;

    // Null: add a device. Otherwise rename that device (its local alias shown for editing).
    void SetDevInfo(const CDeviceBean* pDev);

private slots:
    void on_oAddOk_clicked();
    void on_oAddCancel_clicked();

private:
    // the form
    Ui::DevCloudInfo* ui;
    // the device renamed, or the record of the one being added, and which of the two it is
    CDeviceBean m_dev;
    bool m_bAdd;
};

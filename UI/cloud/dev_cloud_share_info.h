#pragma once
// Shares one of the account's own cloud devices with another cloud account: whom to share
// with, which of the device's rights, until when, and a short description. It closes as
// accepted only once the service created the sharing; otherwise it keeps what was entered.

#include "dialogex.h"

#include "DeviceBeans.h"

namespace Ui {
class DevCloudShareInfo;
}

class DevCloudShareInfo : public DialogEx
{
    Q_OBJECT

public:
    explicit DevCloudShareInfo(QWidget* parent = nullptr);
    ~DevCloudShareInfo() override;

    // The device to share: its name and its rights, one item per ";"-separated entry.
    void SetDevice(const CDeviceBean* pDev);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::DevCloudShareInfo* ui;
    // the device shared; -1 until one is given
    qint64 m_lDevId;
};

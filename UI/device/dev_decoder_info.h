#pragma once
// Adds one decoding device by hand, or edits one: name, address, port and credentials. The
// library takes the device on OK; only then are the credentials remembered for the next decoder.

#include "dialogex.h"

#include "DeviceBeans.h"

#include <QString>

namespace Ui {
class DevDecoderInfo;
}

class DevDecoderInfo : public DialogEx
{
    Q_OBJECT

public:
    explicit DevDecoderInfo(QWidget* parent = nullptr);
    ~DevDecoderInfo() override;

    // Null: add a decoder; a decoder: edit a copy of it, with its own credentials.
    void SetDevice(const CDeviceBean* pDevice);

private slots:
    void on_addBtn_clicked();
    void on_CancleBtn_clicked();

private:
    void LoadUserInfo();
    void SaveUserInfo();

    // the form, the record sent, the config.ini group of the credentials and the mode
    Ui::DevDecoderInfo* ui;
    CDeviceBean m_device;
    QString m_strGroup;
    bool m_bAdd;
};

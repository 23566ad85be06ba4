#pragma once
// Edits a managed encoding device: name, address, port and credentials of one device, or only
// the credentials given to several (batch). It remembers the credentials in config.ini and hands
// the entries back through GetDevInfo; the caller saves the device.

#include "dialogex.h"

#include "DeviceBeans.h"

namespace Ui {
class DevEncodeManageEditDlg;
}

class DevEncodeManageEditDlg : public DialogEx
{
    Q_OBJECT

public:
    // The record is only read.
    DevEncodeManageEditDlg(const CDeviceBean& dev, QWidget* parent, bool bBatch);
    ~DevEncodeManageEditDlg() override;

    // Writes the entries into the record: name, address and port unless in batch mode (a port
    // that is no number gives 0), user name and password always. Other fields stay.
    void GetDevInfo(CDeviceBean& dev) const;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    // the form and its mode
    Ui::DevEncodeManageEditDlg* ui;
    bool m_bBatch;
};

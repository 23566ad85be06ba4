#pragma once
// The dialog that adds encoding devices by hand: one device by address or domain, every address
// of an IPv4 range (as a background task), or one device under a dynamic-DNS domain; into the
// default group or a group the operator picks. It keeps to the limit of 64 encoding devices and
// remembers the last credentials in config.ini.

#include "waitingdlg.h"

#include "DeviceBeans.h"
#include "SvcTypes.h"

class QKeyEvent;

namespace Ui {
class DevEncodeInfo;
}

class DevEncodeInfo : public WaitTaskDialog
{
    Q_OBJECT

public:
    // The most encoding devices the client manages.
    static const int kMaxEncoders = 64;

    explicit DevEncodeInfo(QWidget* parent = nullptr);
    ~DevEncodeInfo() override;

private slots:
    void on_oSingle_clicked();
    void on_oMultiple_clicked();
    void on_oDdns_clicked();
    void OnAddToDefault();
    void OnAddToGroup();
    void on_oCancelBtn_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    bool CheckInput();
    void AddDevices(ORG_ID lGroupId);
    bool AddDevice(CDeviceBean& dev, ORG_ID lGroupId);
    void LoadUserInfo();
    void SaveUserInfo();
    // Shows the rows of a mode: name and address, range, port.
    void ShowRows(bool bName, bool bRange, bool bPort);

    // the form and the adding mode (one device, or a range)
    Ui::DevEncodeInfo* ui;
    bool m_bSingle;
};

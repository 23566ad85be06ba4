#pragma once
// The manual-control tab of the access-control page: the access-control devices in a tree, the
// doors of the picked device in a table, and opening or closing one door from its row or every
// checked door at once.

#include "device_panel.h"

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QWidget>

#include <list>

namespace Ui {
class AccessCtrlChnForm;
}

class AccessCtrlChnForm : public QWidget
{
    Q_OBJECT

public:
    explicit AccessCtrlChnForm(QWidget* parent = nullptr);
    ~AccessCtrlChnForm() override;

    void AddDoorRow(int row, const CDeviceBean& device, const CChannelBean& channel);
    // The table anew: one row per door, in the order given.
    void ShowDoors(const CDeviceBean& device, const std::list<CChannelBean>& channels);
    // One command for the doors (full channel ids); none shows a hint instead.
    void SendDoorCommand(tagDoorAction action, std::list<qint64>& channelIds);

private slots:
    void OnSelChanged();
    void OnClickOpen();
    void OnClickClose();
    void on_btnOpen_clicked();
    void on_btnClose_clicked();

private:
    void SendRowCommand(tagDoorAction action);
    void SendCheckedCommand(tagDoorAction action);

    // the form
    Ui::AccessCtrlChnForm* ui;
};

// The access-control devices of the organisation tree, as leaves without channel nodes.
class AccessCtrlPanel : public DevicePanel
{
    Q_OBJECT

public:
    explicit AccessCtrlPanel(QWidget* parent = nullptr);

protected:
    bool FilterDevice(const CDeviceBean& device, bool& bForceNode) override;
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels) override;
};

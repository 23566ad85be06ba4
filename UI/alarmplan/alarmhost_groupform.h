#pragma once
// The partitions tab of the alarm-host page: the alarm control panels in a tree, the partitions
// of the picked panel in a table, and arming or disarming one partition from its row or every
// checked partition at once.

#include "device_panel.h"

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QWidget>

#include <list>

namespace Ui {
class AlarmHostGroupForm;
}

class AlarmHostGroupForm : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmHostGroupForm(QWidget* parent = nullptr);
    ~AlarmHostGroupForm() override;

    // The table anew: one row per partition of the list, zones skipped.
    void ShowPartitions(const CDeviceBean& device, std::list<CChannelBean>& list);
    void AddPartitionRow(int row, const CDeviceBean& device, const CChannelBean& point);
    // One command for the partitions (full channel ids); none shows a hint instead.
    void SendPointCommand(tagAlarmPointAction action, std::list<qint64>& ids);
    // True when every row is checked, and for a table without rows.
    bool IsAllChecked();

private slots:
    void OnSelChanged();
    void OnClickArm();
    void OnClickDisarm();
    void on_btnArm_clicked();
    void on_btnDisarm_clicked();
    void checkAll(int col);

private:
    void SendRowCommand(tagAlarmPointAction action);
    void SendCheckedCommand(tagAlarmPointAction action);

    // the form
    Ui::AlarmHostGroupForm* ui;
};

// The alarm control panels of the organisation tree, as leaves without channel nodes.
class AlarmHostCtrlPanel : public DevicePanel
{
    Q_OBJECT

public:
    explicit AlarmHostCtrlPanel(QWidget* parent = nullptr);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& channels) override;
    bool FilterDevice(const CDeviceBean& device, bool& bForceNode) override;
};

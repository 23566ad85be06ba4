#pragma once
// The zones tab of the alarm-host page: the alarm control panels in a tree of its own, the
// zones of the picked panel in a table, and bypassing one zone or cancelling its bypass from its
// row, or for every checked zone at once.

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <QWidget>

#include <list>

namespace Ui {
class AlarmHostChnForm;
}

class AlarmHostChnForm : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmHostChnForm(QWidget* parent = nullptr);
    ~AlarmHostChnForm() override;

    // The table anew: one row per zone of the list, partitions skipped.
    void ShowZones(const CDeviceBean& device, std::list<CChannelBean>& list);
    void AddZoneRow(int row, const CDeviceBean& device, const CChannelBean& point);
    // One command for the zones (full channel ids); none shows a hint instead.
    void SendPointCommand(tagAlarmPointAction action, std::list<qint64>& ids);

private slots:
    void OnSelChanged();
    void OnClickBypass();
    void OnClickCancelBypass();
    void on_btnBypass_clicked();
    void on_btnCancelBypass_clicked();

private:
    void SendRowCommand(tagAlarmPointAction action);
    void SendCheckedCommand(tagAlarmPointAction action);

    // the form
    Ui::AlarmHostChnForm* ui;
};

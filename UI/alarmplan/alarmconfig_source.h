#pragma once
// The second step of the alarm-plan wizard, "Alarm Source": the tree of alarm groups and types,
// the devices or channels that can raise the chosen type, and the plan's sources. The panel and
// door groups hold the sub-types the operator adds and removes here.

#include "device_panel.h"

#include "AlarmBeans.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <list>

class TreeModel;

namespace Ui {
class AlarmConfigSource;
}

// The resource tree of the step: only devices passing the device-type mask, with the channels of
// one channel type (and, for external alarms, of one kind).
class AlarmSrcPanel : public DevicePanel
{
    Q_OBJECT

public:
    explicit AlarmSrcPanel(QWidget* parent = nullptr);

    // Channel type 10 lists devices themselves; kind 2 is any external-alarm kind.
    void SetSourceFilter(int nDevTypeMask, int nChnType, int nExtKind);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;

private:
    // the filter
    int m_nDevTypeMask;
    int m_nChnType;
    int m_nExtKind;
};

class AlarmConfigSource : public QWidget
{
    Q_OBJECT

public:
    // at most this many sources in a plan
    static const int kMaxSources = 128;

    explicit AlarmConfigSource(QWidget* parent = nullptr);
    ~AlarmConfigSource() override;

    // The sources of the plan's rules, in rule order; builds the type tree.
    void SetLinkRules(const std::list<CAlarmLinkRule>& lstRule);
    void GetAlarmSources(QList<CAlarmSrcBean>& lstSrc) const;

public slots:
    void InitAlarmType();
    void OnClickAlarmTypeTree(long nButton, QModelIndex& index);
    void on_btnAdd_clicked();
    void SelchlChanged();
    void OnMouseOverTreeButton(int nButton);

private:
    // The checked ids of the source tree: devices for the device and system groups, else
    // channels.
    bool GetCheckedIds(QList<qint64>& lstId, bool bWarn);

    // the form
    Ui::AlarmConfigSource* ui;
    // the alarm-type tree
    TreeModel* m_pTypeModel;
    // the chosen group (5009 none) and its chosen value (-1 none)
    int m_nCurGroup;
    int m_nCurType;
};

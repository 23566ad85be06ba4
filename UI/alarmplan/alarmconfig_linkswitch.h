#pragma once
// The "Alarm Output" actions of one alarm source: alarm outputs switched on.

#include "alarmconfig_linkchn.h"

#include "AlarmBeans.h"

#include <list>

// Alarm-output channels of devices that have them.
class LinkSwitchPanel : public LinkChnPanel
{
    Q_OBJECT

public:
    explicit LinkSwitchPanel(QWidget* parent = nullptr);

protected:
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
};

class AlarmConfigLinkSwitch : public AlarmConfigLinkChn
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkSwitch(QWidget* parent = nullptr);

    void SetLinkSwitch(const std::list<CLinkSwitchBean>& lstLink);
    void GetLinkSwitch(std::list<CLinkSwitchBean>& lstLink) const;

signals:
    void link_switch_changed(qint32& lOtherActionCount);

protected:
    qint32 OtherSourceActions() override;
};

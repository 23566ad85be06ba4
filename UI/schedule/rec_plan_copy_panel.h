#pragma once
// The check-box tree of the Copy To dialog: the online cameras that stand under the same parent
// device as the camera whose plan is copied (RecPlanCopyTo's source device), that camera
// included, without online counts.

#include "logic_device_panel.h"

#include <QHash>

class RecPlanCopyPanel : public LogicDevicePanel
{
    Q_OBJECT

public:
    explicit RecPlanCopyPanel(QWidget* parent = nullptr);

protected:
    // Reads the source device once; a build that cannot read it offers nothing.
    void LoadTree() override;
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;

private:
    // the parent device of the source, as read at the start of the build under way
    long long m_llSourceParent;
    // the type of every device read during the build under way, for the cloud sign
    QHash<DEV_ID, int> m_devTypes;
};

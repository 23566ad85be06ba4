#include "rec_plan_chn_panel.h"

#include "rec_plan_cameras.h"

RecPlanChnPanel::RecPlanChnPanel(QWidget* parent) : LogicDevicePanel(parent, false)
{
    SetTreeMode(false, false, false, false);
}

void RecPlanChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = recplan::ListDeviceCameras(devId, lstChn))
        ShowError(nResult);
}

void RecPlanChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = recplan::ListGroupCameras(orgId, lstChn))
        ShowError(nResult);
}

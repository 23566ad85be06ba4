/*
 * Narrows the logical device tree to recording-plan cameras by overriding its two channel queries;
 * each query reports a nonzero service result through ShowError. The public constructor builds the
 * tree at once. The protected one, given bLoadNow false, leaves the first SetTreeMode to a
 * subclass.
 */
#include "rec_plan_chn_panel.h"

#include "svc_access.h"

RecPlanChnPanel::RecPlanChnPanel(QWidget* parent) : RecPlanChnPanel(parent, true) {}

RecPlanChnPanel::RecPlanChnPanel(QWidget* parent, bool bLoadNow) : LogicDevicePanel(parent, false)
{
    if (bLoadNow)
        SetTreeMode(false, false, false, false);
}

void RecPlanChnPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetChannelList(devId, CHN_TYPE_VIDEO, CHN_ABILITY_REC_PLAN, lstChn))
        ShowError(nResult);
}

void RecPlanChnPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, CHN_ABILITY_REC_PLAN, lstChn))
        ShowError(nResult);
}

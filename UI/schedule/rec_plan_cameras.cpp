/*
 * Both helpers ask the service for video channels with the recording-plan ability, one by physical
 * device and one by logical group, and hand its result code back unchanged.
 */
#include "rec_plan_cameras.h"

#include "svc_access.h"

namespace recplan {

int ListDeviceCameras(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    return Svc()->DevGetChannelList(devId, CHN_TYPE_VIDEO, CHN_ABILITY_REC_PLAN, lstChn);
}

int ListGroupCameras(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    return Svc()->DevGetLogicChannelList(orgId, CHN_TYPE_VIDEO, CHN_ABILITY_REC_PLAN, lstChn);
}

} // namespace recplan

#pragma once
// The cameras whose local recording plan can be set: video channels with the recording-plan
// ability. The camera tree of the schedule page and the tree of its Copy To dialog list the same.

#include "DeviceBeans.h"
#include "SvcTypes.h"

#include <list>

namespace recplan {

// The library's result code; the list holds what the call returned, also on failure.
int ListDeviceCameras(DEV_ID devId, std::list<CChannelBean>& lstChn);
int ListGroupCameras(ORG_ID orgId, std::list<CChannelBean>& lstChn);

} // namespace recplan

#pragma once
// One device another cloud account shares with the logged-in one: the device record and the
// sharing it comes through (owner, end of the sharing).

#include "DeviceBeans.h"
#include "SessionBeans.h"

class CloudShareDev
{
public:
    CloudShareDev() = default;
    // The entry of a shared device as the service lists it.
    explicit CloudShareDev(const CDeviceBean& dev);

    CDeviceBean device;
    CShareDevInfo share;
};

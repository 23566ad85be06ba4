/*
 * Builds a shared entry, copying the device's name, owner, end and share text into its sharing.
 */
#include "cloud_share_dev.h"

CloudShareDev::CloudShareDev(const CDeviceBean& dev) : device(dev)
{
    share.m_strDevName = dev.m_strName;
    share.m_strOtherUser = dev.m_strOwner;
    share.m_nValidUntil = dev.m_nValidUntil;
    share.m_strShareText = dev.m_strShareText;
}

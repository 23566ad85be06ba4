#pragma once
// The device ids of a group's members, in order, as the library lists them.

#include "ServiceManager.h"

#include <vector>

inline std::vector<DEV_ID> Members(long long lGroup)
{
    CGroupBean group;
    CServiceManager::GetInstance()->GroupGetElement(lGroup, group);
    std::vector<DEV_ID> out;
    for (const CGroupMember& m : group.m_listMember)
        out.push_back(DevIdOfChn(m.m_lMemberId));
    return out;
}

#pragma once
// One device of the discovery panel's lists: the answer that brought it, whether the operator
// checked it and whether it is managed already.

#include "DeviceBeans.h"

class OnLineDevItem
{
public:
    OnLineDevItem() = default;
    explicit OnLineDevItem(const CDiscoveryBean& bean) : m_oBean(bean) {}

    CDiscoveryBean m_oBean;
    bool m_bChecked = false;
    bool m_bAdded = false;
};

#pragma once
// The row painter of the list of all shared cloud devices: the one of the list of all own
// devices, under this list's name.

#include "cloud_manage_delegate.h"

class CloudShareManageDelegate : public CloudManageDelegate
{
    Q_OBJECT

public:
    explicit CloudShareManageDelegate(QObject* parent = nullptr);
};

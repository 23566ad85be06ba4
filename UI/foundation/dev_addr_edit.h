#pragma once

#include "custom_edit.h"

// The device-address field: an IP address or a domain name of 1 to 128 characters.
class DevAddrEdit : public CustomEdit
{
    Q_OBJECT

public:
    explicit DevAddrEdit(QWidget* parent = nullptr);
};

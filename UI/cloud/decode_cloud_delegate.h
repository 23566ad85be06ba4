#pragma once
// The row painter of the managed cloud lists: the device table's painter with the four row
// buttons in the list's own operation column.

#include "decode_delegate.h"

class DecodeCloudDelegate : public DecodeDelegate
{
    Q_OBJECT

public:
    explicit DecodeCloudDelegate(DecodeManagerViewEx* view, int nButtonColumn = 7);
};

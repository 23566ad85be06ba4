#pragma once
// The row painter of the shared devices under management: the own list's painter with the
// row buttons in column 8.

#include "decode_cloud_delegate.h"

class DecodeCloudShareDelegate : public DecodeCloudDelegate
{
    Q_OBJECT

public:
    explicit DecodeCloudShareDelegate(DecodeManagerViewEx* view);
};

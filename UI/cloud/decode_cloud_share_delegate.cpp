/*
 * Places the base painter's row buttons in the model's ColOperation, column 8.
 */
#include "decode_cloud_share_delegate.h"

#include "cloud_share_dev_model_ex.h"

DecodeCloudShareDelegate::DecodeCloudShareDelegate(DecodeManagerViewEx* view)
    : DecodeCloudDelegate(view, CloudShareDevModelEx::ColOperation)
{
}

/*
 * Hands the view and the button column, 7 unless given, to the base painter.
 */
#include "decode_cloud_delegate.h"

DecodeCloudDelegate::DecodeCloudDelegate(DecodeManagerViewEx* view, int nButtonColumn)
    : DecodeDelegate(view, nButtonColumn)
{
}

#pragma once
// Records of one channel's device-side configuration: image settings, and what the remote
// configuration dialog reads and writes of the camera itself.

#include "SvcTypes.h"

// Image settings of a camera channel. The sliders' values run 0-255; the rotation mode is
// 0 normal, 1 flip vertical, 2 flip horizontal, 3 180 degrees, 4 90 degrees clockwise,
// 5 90 degrees anti-clockwise (a device may report codes of its own, which are carried).
class CImageBean
{
public:
    int m_nBrightness = 128;
    int m_nSaturation = 128;
    int m_nContrast = 128;
    int m_nSharpness = 128;
    int m_nNr2D = 0;
    int m_nNr3D = 0;
    int m_nRotate = 0;
};

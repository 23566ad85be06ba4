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

// One resolution a stream offers, in pixels.
struct tagResolution
{
    unsigned int m_nWidth = 0;
    unsigned int m_nHeight = 0;
    unsigned int m_nReserved[2] = {0, 0};
};

// What one stream of a channel can encode; entry i of a capability describes entry i of the
// channel's stream list.
struct tagStreamCapability
{
    int m_nStreamType = 0;           // 0 main, 1 sub, 2 third
    unsigned int m_nResCount = 0;    // valid entries of m_res
    unsigned int m_nMaxFps = 0;      // highest frame rate; 0 = not given
    unsigned int m_nMjpegMaxFps = 0; // highest frame rate while MJPEG; 0 = not given
    tagResolution m_res[32];
    int m_nSmartEncode = 0; // 0 none, 1 "off" only, other: off, basic and advanced
};

// A channel's encoding capability. The format and GOP lists serve every stream.
struct tagVideoCapabilityInfo
{
    unsigned int m_nFormatCount = 0;
    int m_nFormat[8] = {}; // 0 MJPEG, 1 H.264, 2 H.265
    unsigned int m_nGopCount = 0;
    unsigned int m_nGop[8] = {}; // 0 IP, 1 IBP, 2 IBBP, 3 I
    unsigned int m_nStreamCount = 0;
    tagStreamCapability m_stream[16];
};

// The settings of one stream of a channel.
struct tagVideoStreamInfo
{
    unsigned int m_nEnable = 0; // 1 on, 0 off
    int m_nStreamType = 0;      // 0 main, 1 sub, 2 third
    int m_nSubKind = 0;         // a second kind of main stream when not 0; the device's own
    unsigned int m_nReserved = 0;
    unsigned int m_nFormat = 0; // as tagVideoCapabilityInfo::m_nFormat
    unsigned int m_nWidth = 0;
    unsigned int m_nHeight = 0;
    unsigned int m_nBitRate = 0;     // Kbps
    unsigned int m_nBitRateType = 0; // 0 CBR, 1 VBR
    unsigned int m_nFps = 0;
    unsigned int m_nGop = 0; // as tagVideoCapabilityInfo::m_nGop
    unsigned int m_nIFrameInterval = 0;
    unsigned int m_nQuality = 0; // level 1 (best) to 9
    unsigned int m_nSmoothing = 0;
    unsigned int m_nSmartEncode = 0; // 0 off, 1 basic, 2 advanced
};

// The stream settings of a channel: m_nCount valid entries.
struct tagVideoStreamInfoList
{
    unsigned int m_nCount = 0;
    tagVideoStreamInfo m_stream[16];
};

// What a channel's on-screen display offers. Only the first m_n*Count entries of each list are
// valid; a device may list codes the client does not know.
struct tagOsdCapabilities
{
    int m_bSupport = 0;  // 1: the channel has an OSD
    int m_bFontSize = 0; // non-zero: the font size can be chosen
    int m_nReserved = 0;
    int m_nAreaCount = 0;      // overlay areas
    int m_nLineCount = 0;      // content lines per area
    int m_bContentOverlay = 0; // non-zero: the content of the areas can be edited
    int m_nContentTypeCount = 0;
    int m_nTimeFmtCount = 0;
    int m_nDateFmtCount = 0;
    int m_nDateFmt[15] = {};     // 0, 1, 100-108
    int m_nTimeFmt[7] = {};      // 0-3, 5, 6
    int m_nContentType[26] = {}; // 1-24, in the device's order
};

// One content line of an overlay area. Type 0 is an empty slot; type 1 is free text.
struct tagOsdLine
{
    int m_nType = 0;
    char m_szText[68] = {}; // UTF-8, zero-terminated, at most 67 bytes of text
};

// One overlay area, placed in grid units (0-9999 on each axis).
struct tagOsdArea
{
    int m_bUse = 0;
    int m_nReserved = 0; // the device's own; carried unchanged
    int m_nLineCount = 0;
    int m_nX = 0;
    int m_nY = 0;
    tagOsdLine m_line[8];
};

// A channel's overlay areas and their content.
struct tagOsdContent
{
    int m_nAreaCount = 0;
    tagOsdArea m_area[32];
};

// The display style common to all areas of a channel.
struct tagOsdContentStyle
{
    int m_nReserved1 = 0;
    int m_nFontSize = 0; // 0 X-large, 1 large, 2 medium, 3 small
    int m_nReserved2 = 0;
    int m_nDateFmt = 0;
    int m_nTimeFmt = 0;
    int m_nAlign[8] = {}; // per area: 0 left, 1 right
    int m_nReserved3 = 0;
};

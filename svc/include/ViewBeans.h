#pragma once
// Stored views (a layout with a resource per window) and sequences (timed lists of channels).

#include "SvcTypes.h"

#include <map>
#include <string>
#include <vector>

// A window's resource: a channel or a sequence. The default is an empty window.
class CViewRes
{
public:
    int m_nResType = 0; // 0 channel, 1 sequence
    COMMON_ID m_lSeqId = 0;
    CHN_ID m_lChnId = 0; // < 1 = none
    int m_nStream = 255;
    int m_nPreset = 0;
    std::string m_strDevCode;
};

class CViewBean
{
public:
    COMMON_ID m_lId = -1;
    VIDEO_LAYOUT_E m_enLayout = static_cast<VIDEO_LAYOUT_E>(0);
    std::string m_strName;
    int m_nKind = 1; // 0 default view, 1 custom view
    std::string m_strRemark;
    std::map<int, CViewRes> m_mapRes; // window index 0..63
};

class CPatrolRes
{
public:
    CHN_ID m_lChnId = 0;
    int m_nStream = 255;
    int m_nPreset = 0;
    std::string m_strDevCode;
};

// A sequence.
class CPatrolBean
{
public:
    COMMON_ID m_lId = -1;
    int m_nEnable = 1;
    int m_nInterval = 5; // seconds per step, 5..300
    std::string m_strName;
    std::string m_strRemark;
    std::vector<CPatrolRes> m_vecRes; // at most 256, duplicates allowed
};

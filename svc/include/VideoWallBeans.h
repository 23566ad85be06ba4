#pragma once
// TV walls: the wall record, its decoder's capability, scenes, windows with their panes,
// virtual LEDs and the parameters of decoding on a pane. Positions on a wall are in wall units,
// 10080 per screen side; window and LED rectangles are inclusive.

#include "SvcTypes.h"

#include <list>
#include <map>
#include <string>

// Side of one screen in wall units, whatever its pixel size.
const int VIDEOWALL_SCREEN_UNITS = 10080;

typedef enum tagVideoWallType : int {
    VIDEOWALL_TYPE_DC = 0,
    VIDEOWALL_TYPE_DX = 1,
    VIDEOWALL_TYPE_CARD = 2
} VIDEOWALL_TYPE_E;

// A screen's binding to a decoding channel.
class CVideoWallBindInfo
{
public:
    CHN_ID m_lChnId = 0;
    long long m_lReserved = 0;
};

// One wall.
class CVideoWallInfo
{
public:
    WALL_ID m_lWallId = -1;
    int m_nWallType = 0;     // tagVideoWallType
    DEV_ID m_lDecoderId = 0; // the decoding device behind a DX wall
    long long m_lReserved = 0;
    int m_nReserved = 0;
    std::string m_strName; // 1-20 characters
    int m_nCols = 0;       // screens per row, at most 36
    int m_nRows = 0;       // screens per column, at most 36
    int m_nOutFmt = 27;    // tagVideoFmt; 27 none
    // screen number (columns x row + column + 1) -> bound decoding channel; missing = unbound
    std::map<long long, CVideoWallBindInfo> m_mapBind;
    // screen number -> format of a screen that differs from the wall's
    std::map<long long, int> m_mapScreenFmt;
    // LED cabinets: the sizes below are the pixels of every column/row but the last, and of
    // the last (0 = the same as the others)
    int m_bLedScreen = 0;
    int m_nLedWidth = 0;
    int m_nLedHeight = 0;
    int m_nSpecialLedWidth = 0;
    int m_nSpecialLedHeight = 0;
};

// What the decoder(s) behind a wall can do.
class CADUCapability
{
public:
    int m_nMaxWall = 0;
    int m_nMaxRow = 36;
    int m_nMaxCol = 36;
    int m_nMaxDecodePane = 0;
    int m_nMinWndWidth = 0; // real pixels
    int m_nMinWndHeight = 0;
    int m_nMaxLed = 0;
    int m_nMaxLedLine = 0;
    int m_nLedTextLimit = 0;
    int m_nMaxScene = 0;
    int m_bSmallPitchLed = 0;
    int m_nWindowSplit = 0; // 0 no split, 1 only windows within one screen, other any window
    int m_nWindowLayer = 0; // non-zero: windows may overlap in layers
    int m_bWndManage = 0;   // non-zero: windows are opened, moved and closed freely
    int m_nWndOpenMode = 0; // 0 none, 1 inside one screen, 2 over whole screens, 3 anywhere
    std::list<int> m_listReserved;
    std::list<int> m_listOutFmt;
    int m_nReserved = 0;
};

class CVideoWallSceneInfo
{
public:
    long long m_lSceneId = -1;
    WALL_ID m_lWallId = -1;
    std::string m_strName; // 1-64 bytes of UTF-8
    std::string m_strRemark;
    int m_nReserved = 0;
};

// One pane of a window.
class CVideoWallSceneSubWndInfo
{
public:
    bool operator==(const CVideoWallSceneSubWndInfo& o) const
    {
        return m_nSubWndId == o.m_nSubWndId && m_lChnId == o.m_lChnId && m_nChnType == o.m_nChnType &&
               m_nStream == o.m_nStream && m_nPlayKind == o.m_nPlayKind && m_nPlayHandle == o.m_nPlayHandle &&
               m_nReserved == o.m_nReserved && m_nPreset == o.m_nPreset;
    }
    bool operator!=(const CVideoWallSceneSubWndInfo& o) const { return !(*this == o); }

    int m_nSubWndId = 0;
    CHN_ID m_lChnId = 0; // <= 0 none
    int m_nChnType = 0;  // 0 encoder channel, 8 decoder input
    int m_nStream = 0;   // 255 only when live was refused for lack of the live right
    int m_nPlayKind = 0; // 0 idle, 2 live, 4 playback, 10 alarm-linkage live
    int m_nPlayHandle = 0;
    int m_nReserved = 0;
    int m_nPreset = 0;
};

// One window as the client builds it.
class CVideoWallSceneWndInfo
{
public:
    bool operator==(const CVideoWallSceneWndInfo& o) const
    {
        return m_lWndId == o.m_lWndId && m_nWndKind == o.m_nWndKind && m_nWndNo == o.m_nWndNo &&
               m_bLocked == o.m_bLocked && m_strName == o.m_strName && m_nLayout == o.m_nLayout &&
               m_nLayer == o.m_nLayer && m_bMaximized == o.m_bMaximized && m_nLeft == o.m_nLeft && m_nTop == o.m_nTop &&
               m_nRight == o.m_nRight && m_nBottom == o.m_nBottom && m_lSource == o.m_lSource &&
               m_lReserved == o.m_lReserved && m_nState == o.m_nState;
    }
    bool operator!=(const CVideoWallSceneWndInfo& o) const { return !(*this == o); }

    long long m_lWndId = 0;
    int m_nWndKind = 0; // non-zero: a special window, hidden on walls of a type other than 0
    int m_nWndNo = 1;
    int m_bLocked = 0;
    std::string m_strName;
    int m_nLayout = 0;   // VIDEO_LAYOUT_E
    int m_nLayer = 1024; // 10-2048, higher on top
    int m_bMaximized = 0;
    int m_nLeft = 0; // wall units, inclusive
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    long long m_lSource = 0;
    long long m_lReserved = 0;
    int m_nState = 0;
};

// One window as reported, with its panes and sequence.
class CVideoWallSceneWndBean : public CVideoWallSceneWndInfo
{
public:
    bool operator==(const CVideoWallSceneWndBean& o) const
    {
        return CVideoWallSceneWndInfo::operator==(o) && m_lSeqId == o.m_lSeqId && m_bSeqPaused == o.m_bSeqPaused &&
               m_lReserved2 == o.m_lReserved2 && m_mapSubWnd == o.m_mapSubWnd;
    }
    bool operator!=(const CVideoWallSceneWndBean& o) const { return !(*this == o); }

    long long m_lSeqId = 0; // > 0 while a sequence runs
    int m_bSeqPaused = 0;
    long long m_lReserved2 = 0;
    std::map<int, CVideoWallSceneSubWndInfo> m_mapSubWnd;
};

class CVideoWallFontInfo
{
public:
    int m_nFont = 3;     // 0-3
    int m_nFontSize = 7; // LED_FONT_SIZE_E: 0-6 = 1x-7x, 7 automatic
    int m_nAutoFontSize = 2;
    int m_nFontColor = 0xFFFFFF;
    int m_nSpacing = 1;   // 1-5
    int m_nHAlign = 0;    // 0-2
    int m_nVAlign = 0;    // 0-2
    int m_nMoveMode = 0;  // 0 static, 1-4 directions
    int m_nMoveSpeed = 5; // 1-10
};

// One virtual LED.
class CVideoWallLEDBean
{
public:
    COMMON_ID m_lLedId = -1; // -1 new
    int m_bEnable = 1;
    int m_bSave = 0;
    int m_nLeft = 0; // wall units
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
    int m_nBgColor = 0;
    int m_nTransparency = 0;
    CVideoWallFontInfo m_font;
    long long m_lReserved = 0;
    std::string m_strText; // UTF-8, lines separated by "\r"
};

// A wall's content: windows, LEDs and the whole-wall sequence.
class CVideoWallScene : public CVideoWallSceneInfo
{
public:
    long long m_lGroupId = 0;
    int m_bWallSeqRun = 0;
    long long m_lWallSeqId = 0;
    long long m_lReserved[6] = {0, 0, 0, 0, 0, 0};
    std::list<CVideoWallLEDBean> m_listLed;
    std::list<CVideoWallSceneWndBean> m_listWnd;
};

class CVideoWallLiveParam
{
public:
    WALL_ID m_lWallId = -1;
    long long m_lWndId = 0;
    int m_nSubWndId = 0;
    CHN_ID m_lChnId = 0;
    int m_nStream = 0;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    int m_nTaskNo = 0;  // out: handle of the started live
    int m_nSrcKind = 0; // 10 alarm-linkage live, 11 decoder input channel
    int m_nReserved = 0;
    int m_nChnType = 0; // 0 encoder channel, 8 decoder input channel
};

// A request to play one channel's recordings on a pane, from a start to an end time.
class CVideoWallPlaybackParam
{
public:
    WALL_ID m_lWallId = -1;
    long long m_lWndId = 0;
    int m_nSubWndId = 0;
    CHN_ID m_lChnId = 0;
    N_TIME_T m_lBeginTime = 0;
    N_TIME_T m_lEndTime = 0;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    int m_nRecType = 18; // 18 every record type
    int m_nRecSrc = 1;   // 1 centre, 2 device, 4 backup
    int m_nPlayHandle = 0; // out: handle of the started playback
};

// What a decoder reports of one pane; -1 (and stream status 0) where it reports nothing.
class CVideoWallWndDeCodeInfo
{
public:
    long long m_lReserved = 0;
    long long m_lWndId = -1;
    int m_nSplitId = -1;
    int m_nTaskId = -1;
    int m_nSrcPort = -1;
    std::string m_strEncDev;
    std::string m_strStreamSrc;
    std::string m_strEncChn;
    std::string m_strDecDev;
    std::string m_strAudio;
    std::string m_strVideo;
    std::string m_strStream;
    int m_nFrameRate = -1;
    int m_nResWidth = -1;
    int m_nResHeight = -1;
    // 0 no stream, 1 established, 2 establishing, 3 re-establishing, 4 failed,
    // 5 insufficient decoding capacity
    int m_nStreamStatus = 0;
    float m_fLossRate = -1.0f;
};

class CVideoWallStopParam
{
public:
    WALL_ID m_lWallId = -1;
    long long m_lWndId = 0;
    int m_nSubWndId = 0;
    int m_bStopSeq = 0;
};

// State of a wall's whole-wall sequence: playing, or anything else for paused.
typedef enum tagPatrolStatus : int { PATROL_STATUS_PAUSED = 0, PATROL_STATUS_PLAYING = 1, PATROL_STATUS_NONE = 255 } PATROL_STATUS_E;

// Screen power of a DX wall, switched over a serial port of its decoder.
typedef enum tagScreenSwitchType : int { SCREEN_SWITCH_ON = 0, SCREEN_SWITCH_OFF = 1 } SCREEN_SWITCH_TYPE_E;

// One serial port of a wall's decoder.
class CVideoWallComCfgInfo
{
public:
    int m_nReserved = 0;
    unsigned int m_nPort = 0;
    std::string m_strName;
};

// How the screens are reached: the serial port and the control protocol (0 UA, 1 UA-A, 2 MODBUS).
class CVideoWallScreenCtrlInfo
{
public:
    int m_nReserved1 = 0;
    int m_nProtocol = 0;
    long long m_lReserved = 0;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    int m_nReserved2 = 0;
    unsigned int m_nPort = 0;
};

// Switching every screen on and off at set times of day ("hh:mm:ss").
class CVideoWallTimingSwitchInfo
{
public:
    int m_bOnEnable = 0;
    int m_bOffEnable = 0;
    std::string m_strOnTime = "00:00:00";
    std::string m_strOffTime = "00:00:00";
};

// Switching after a delay of 1-720 minutes.
class CVideoWallDelaySwitchInfo
{
public:
    int m_nSwitchType = SCREEN_SWITCH_OFF; // tagScreenSwitchType
    int m_nDelayMin = 0;
};

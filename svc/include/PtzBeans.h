#pragma once
// Records of PTZ patrol routes, the recorded patrol and the guard (home position).

#include "SvcTypes.h"

#include <list>
#include <string>

typedef enum tagPtzCmd : int {
    PTZ_CMD_FOCUS_STOP = 0x201,
    PTZ_CMD_FOCUS_NEAR = 0x202,
    PTZ_CMD_FOCUS_FAR = 0x204,
    PTZ_CMD_ZOOM_IN = 0x302,
    PTZ_CMD_ZOOM_OUT = 0x304,
    PTZ_CMD_UP = 0x402,
    PTZ_CMD_DOWN = 0x404,
    PTZ_CMD_RIGHT = 0x502,
    PTZ_CMD_LEFT = 0x504,
    PTZ_CMD_LEFT_UP = 0x702,
    PTZ_CMD_LEFT_DOWN = 0x704,
    PTZ_CMD_RIGHT_UP = 0x802,
    PTZ_CMD_RIGHT_DOWN = 0x804,
    PTZ_CMD_STOP = 0x908,
    PTZ_CMD_ZOOM_STOP = 0x909,
    // Auxiliary devices: 01 switches on, 02 off.
    PTZ_CMD_WIPER_ON = 0xA01,
    PTZ_CMD_WIPER_OFF = 0xA02,
    PTZ_CMD_LIGHT_ON = 0xB01,
    PTZ_CMD_LIGHT_OFF = 0xB02,
    PTZ_CMD_HEATER_ON = 0xC01,
    PTZ_CMD_HEATER_OFF = 0xC02,
    PTZ_CMD_IR_ON = 0xD01,
    PTZ_CMD_IR_OFF = 0xD02,
    PTZ_CMD_SNOW_ON = 0x1301,
    PTZ_CMD_SNOW_OFF = 0x1302
} PTZ_CMD_E;

// One step of a patrol route.
class CTrackBean
{
public:
    int m_nIndex = 0;
    int m_nStayTime = 5; // seconds, 5..1800
    int m_nReserved1 = 0;
    int m_nPresetId = 1;
    int m_nReserved2 = 0;
};

class CCruiseBean
{
public:
    int m_nCruiseId = 0; // 1..15; 0 = the recorded patrol
    std::string m_strCruiseName;
    std::list<CTrackBean> m_listTrack;
};

class CTrackCruiseBean
{
public:
    long long m_nTrackId = 0;
    std::string m_strTrackName = "Recorded Patrol";
};

// Exactly six ints: callers zero it as raw memory.
class CCruiseStatus
{
public:
    int m_bTrackRecord = 0;
    int m_bCruiseRun = 0;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nCurCruiseId = 0;
    int m_nReserved3 = 0;
};
static_assert(sizeof(CCruiseStatus) == 24, "callers zero the status as 24 bytes");

class CIpcCruiseStatus
{
public:
    int m_nReserved = 0;
    int m_bCruiseRun = 0;
};

class CWatchBean
{
public:
    int m_bWatchEnable = 0;
    int m_nWatchMode = 0; // 0 preset, 1 patrol route, 2 recorded patrol
    int m_nWatchId = 0;   // preset, route, or 16 for the recorded patrol
    int m_nIdleTime = 0;  // seconds, 10..3600
};

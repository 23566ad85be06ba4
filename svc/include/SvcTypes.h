#pragma once
// Identifier types and enumerations shared by the service library and its callers.

#include <QtGlobal>

#if defined(TORVELSVC_LIBRARY)
#define TORVELSVC_EXPORT Q_DECL_EXPORT
#else
#define TORVELSVC_EXPORT Q_DECL_IMPORT
#endif

// Every object id is 64-bit. A channel id is (channel number << 32) | device id, so its
// low half names the owning device; every other id lies in 1 .. 2^31-1.
typedef long long CHN_ID;
typedef long long DEV_ID;
typedef long long ORG_ID;
typedef long long COMMON_ID;
typedef long long WALL_ID;
typedef int N_TIME_T;
typedef quintptr N_HWND;
typedef int N_BOOL;
typedef void* N_LPVOID;

// Builds and splits channel ids.
inline CHN_ID MakeChnId(long long lDevId, int nChnNo)
{
    return (static_cast<long long>(nChnNo) << 32) | (lDevId & 0xFFFFFFFFLL);
}
inline DEV_ID DevIdOfChn(CHN_ID lChnId)
{
    return static_cast<DEV_ID>(static_cast<qint32>(lChnId & 0xFFFFFFFFLL));
}
inline int ChnNoOfChn(CHN_ID lChnId)
{
    return static_cast<int>(lChnId >> 32);
}

// A device or channel status of 0, 2014 or 5095 means online; any other value is the
// error code of the last attempt to reach the object.
inline bool IsOnlineStatus(int nStatus)
{
    return nStatus == 0 || nStatus == 2014 || nStatus == 5095;
}

typedef enum tagEventGroup : int {
    EVENT_GROUP_DEVICE = 0,
    EVENT_GROUP_BROADCAST = 1,
    EVENT_GROUP_DECODER = 2,
    EVENT_GROUP_ERROR = 3,
    EVENT_GROUP_LINK_LIVE = 4,
    EVENT_GROUP_ALARM_ACTION = 5,
    EVENT_GROUP_ALARM_MAIL = 6,
    EVENT_GROUP_WALL = 7,
    EVENT_GROUP_RELOGIN = 8,
    EVENT_GROUP_EMAP = 9,
    EVENT_GROUP_VIEW = 10,
    EVENT_GROUP_SEQUENCE = 11,
    EVENT_GROUP_ALARM_PLAN = 12,
    EVENT_GROUP_PLAY = 13,
    EVENT_GROUP_RECORD = 14,
    EVENT_GROUP_TASK = 15,
    EVENT_GROUP_PATROL = 16,
    EVENT_GROUP_PERSON = 17,
    EVENT_GROUP_FACE_LIB = 19,
    EVENT_GROUP_FACE_LIVE = 20,
    EVENT_GROUP_FACE_TASK = 21,
    EVENT_GROUP_ALARM_VOICE = 22,
    EVENT_GROUP_PUSH = 23,
    EVENT_GROUP_VEHICLE = 24,
    EVENT_GROUP_VEHICLE_TASK = 25,
    EVENT_GROUP_LOG = 26,
    EVENT_GROUP_KEYBOARD = 27
} EVENT_GROUP_E;

// Event numbers raised by the library.
enum {
    EVENT_DEV_STATUS = 0,
    EVENT_CLOUD_DEV = 2,
    EVENT_ALARM_MAIL = 9,
    EVENT_LINK_PRESET_FAILED = 13,
    EVENT_LINK_OUTPUT_FAILED = 14,
    EVENT_DEV_LIST = 34,
    EVENT_ORG_TREE = 35,
    EVENT_GROUP_CHANGED = 36,
    EVENT_DEV_ALARM_CFG = 38,
    EVENT_ALARM_LINK_LIVE = 42,
    EVENT_ALARM_VOICE = 43,
    EVENT_FORCED_LOGOUT = 51,
    // group 9: a map's content changed (param 1 the map, 0 the set of root maps), hot points'
    // alarms changed, the e-map store was replaced
    EVENT_EMAP_CHANGED = 53,
    EVENT_EMAP_ALARM = 54,
    EVENT_EMAP_RESET = 58,
    // a download task's state (sub-code 1) or a batch configuration's start (2) and channel results (3)
    EVENT_TASK_REPORT = 69,
    EVENT_PUSH_LOST = 90,
    EVENT_GENERAL_ERROR = 91,
    // group 27: the network-keyboard numbering changed (param 3: 2 cameras, 0x80 video walls)
    EVENT_KEYBOARD_UPDATE = 92,
    // no more channels may be bound
    EVENT_CHN_BIND_LIMIT = 94,
    // group 19: a face library changed (param 1 the library, param 2 the kind: 0 added,
    // 1 deleted, 2 edited), the custom attributes changed, library members changed (entries:
    // the libraries; param 2 1); group 21: a face monitoring task changed (param 1 the task);
    // group 20: a live face snapshot (m_pFaceSnap) and a live face alarm (m_pFaceAlarm)
    EVENT_FACE_LIB = 79,
    EVENT_FACE_PROPERTY = 80,
    EVENT_FACE_MEMBER = 81,
    EVENT_FACE_TASK = 82,
    EVENT_FACE_SNAP = 83,
    EVENT_FACE_ALARM = 84,
    // group 17: persons added, deleted or modified (entries: the persons; param 2 the kind: 0
    // added, 1 deleted, 2 modified); the cards of a person changed (param 1 and the one entry:
    // the person)
    EVENT_ACS_PERSON = 77,
    EVENT_ACS_PERSON_CARD = 78,
    // group 12: an alarm plan added or deleted, modified or enabled/disabled (param 1 the plan)
    EVENT_ALARM_PLAN_ADDED = 70,
    EVENT_ALARM_PLAN_CHANGED = 71,
    // group 24: a vehicle recognised at a subscribed plate channel (param 1 the channel,
    // m_pVehicleRecord); group 25: vehicle monitoring tasks changed (entries: the tasks)
    EVENT_VEHICLE_RECORD = 85,
    EVENT_VEHICLE_TASK = 86,
    // group 12: an alarm-to-wall task added, modified or deleted (param 1 the task)
    EVENT_ALARM_TASK_CHANGED = 72
};

typedef enum tagChannelType : int {
    CHN_TYPE_VIDEO = 0,
    CHN_TYPE_DECODE = 1,
    CHN_TYPE_ALARM_IN = 2,
    CHN_TYPE_ALARM_OUT = 3,
    CHN_TYPE_AUDIO = 4,
    CHN_TYPE_RESERVED5 = 5,
    CHN_TYPE_ALARM_POINT = 6,
    CHN_TYPE_DOOR = 7,
    CHN_TYPE_DEC_INPUT = 8,
    CHN_TYPE_RING = 9,
    CHN_TYPE_DEVICE_ONLY = 10
} CHN_TYPE_E;

typedef enum tagDeviceType : int {
    DEVICE_TYPE_ENCODE = 0,
    DEVICE_TYPE_DECODE = 1
} DEVICE_TYPE_E;

typedef enum tagUiCapability : int {
    UI_CAP_LIVE = 0,
    UI_CAP_SEQUENCE = 1,
    UI_CAP_VIEW = 2,
    UI_CAP_PLAYBACK = 3,
    UI_CAP_DEVICE = 4,
    UI_CAP_USER = 5,
    UI_CAP_WALL = 6,
    UI_CAP_ALARM_CFG = 7,
    UI_CAP_ALARM_RECORD = 8,
    UI_CAP_AUDIO = 10,
    UI_CAP_PEOPLE_COUNT = 11,
    UI_CAP_CLIENT_CFG = 12,
    UI_CAP_EMAP = 14,
    UI_CAP_REC_SCHEDULE = 15,
    UI_CAP_OPER_LOG = 16,
    UI_CAP_COUNT = 17
} UI_CAPABILITY_E;

typedef enum tagDevCloudType : int {
    DEV_CLOUD_OWN = 0,
    DEV_CLOUD_SHARED = 1,
    DEV_CLOUD_OWN_MANAGED = 2,
    DEV_CLOUD_SHARED_MANAGED = 3
} DEV_CLOUD_TYPE_E;

typedef enum tagRecordSrc : int {
    RECORD_SRC_NONE = 0,
    RECORD_SRC_CENTER = 1,
    RECORD_SRC_DEVICE = 2,
    RECORD_SRC_BACKUP = 4,
    RECORD_SRC_LOCAL = 8
} RECORD_SRC_E;

typedef enum tagVideoLayout : int {
    VIDEO_LAYOUT_CUSTOM = 21,
    VIDEO_LAYOUT_NONE = 27
} VIDEO_LAYOUT_E;

// The kind of an alarm (CAlarmBean::m_nAlarmType); the library knows about fifty codes, the
// client names them all (the alarm vocabulary) and these few by name.
typedef enum tagAlarmType : int {
    ALARM_TYPE_MOTION_START = 501,
    ALARM_TYPE_INPUT_START = 601,
    ALARM_TYPE_PANEL = 701,
    ALARM_TYPE_DOOR = 801,
    ALARM_TYPE_MANUAL = 1200
} ALARM_TYPE_E;

// What AlarmOutTrigger does with the listed alarm outputs.
typedef enum tagAlarmOutAction : int { ALARM_OUT_TRIGGER = 0, ALARM_OUT_CLEAR = 1 } ALARM_OUT_ACTION_E;

// What DoorSetCommand does with the listed doors, and AlarmPointSetCommand with the listed
// partitions (arm, disarm) or zones (bypass, cancel bypass).
typedef enum tagDoorAction : int { DOOR_ACTION_OPEN = 0, DOOR_ACTION_CLOSE = 1 } DOOR_ACTION_E;
typedef enum tagAlarmPointAction : int {
    ALARM_POINT_ARM = 0,
    ALARM_POINT_DISARM = 1,
    ALARM_POINT_BYPASS = 2,
    ALARM_POINT_CANCEL_BYPASS = 3
} ALARM_POINT_ACTION_E;

typedef enum tagAlarmGroupType : int {
    ALARM_GROUP_DEVICE = 5000,
    ALARM_GROUP_SYSTEM = 5001,
    ALARM_GROUP_VIDEO = 5002,
    ALARM_GROUP_VCA = 5003,
    ALARM_GROUP_INPUT = 5004,
    ALARM_GROUP_PANEL = 5005,
    ALARM_GROUP_DOOR = 5006,
    ALARM_GROUP_EXTERNAL = 5007,
    ALARM_GROUP_EVENT = 5008,
    ALARM_GROUP_NONE = 5009
} ALARM_GROUP_TYPE_E;

// System configuration ids of GetSysConfig/SetSysConfig.
enum {
    SYS_CFG_VIDEO = 0,
    SYS_CFG_AUDIO = 1,
    SYS_CFG_SNAPSHOT = 2,
    SYS_CFG_RECORD = 3,
    SYS_CFG_STARTUP = 100,
    SYS_CFG_COMM = 101,
    SYS_CFG_LOG = 102,
    SYS_CFG_ALARM = 200,
    SYS_CFG_SERVICE = 201,
    SYS_CFG_EMAIL = 202,
    SYS_CFG_CUSTOMIZED = 900,
    SYS_CFG_LANGUAGE = 901
};

// Channel ability bits of CChannelBean::m_nAbility.
enum : unsigned int {
    CHN_ABILITY_LIVE = 0x1,
    CHN_ABILITY_PLAYBACK = 0x2,
    CHN_ABILITY_DOWNLOAD = 0x4,
    CHN_ABILITY_PTZ = 0x8,
    CHN_ABILITY_TALK_CAM = 0x10,
    CHN_ABILITY_BROADCAST = 0x20,
    CHN_ABILITY_ALARM_POINT = 0x40,
    CHN_ABILITY_DOOR = 0x80,
    CHN_ABILITY_BROADCAST_ON = 0x200,
    CHN_ABILITY_LOCAL_RECORD = 0x800,
    CHN_ABILITY_REC_PLAN = 0x1000,
    CHN_ABILITY_CAM_ALARM_CFG = 0x2000,
    CHN_ABILITY_DEV_ALARM_CFG = 0x4000,
    CHN_ABILITY_IMAGE_CFG = 0x8000,
    CHN_ABILITY_TIME_SYNC = 0x10000,
    CHN_ABILITY_TALK_DEV = 0x20000
};

typedef enum tagFaceLibType : int { FACE_LIB_BLACK = 0, FACE_LIB_WHITE = 1 } FACE_LIB_TYPE_E;
// Stored face records: faces captured without an alarm, and blacklist and whitelist alarms.
typedef enum tagFaceRecordType : int { FACE_RECORD_PASSING = 0, FACE_RECORD_ALARM = 1 } FACE_RECORD_TYPE_E;
// The smart analysis whose live results a window subscribes to.
typedef enum tagSmartSubscribeInfo : int { SMART_SUBSCRIBE_FACE = 0, SMART_SUBSCRIBE_VEHICLE = 1 } SMART_SUBSCRIBE_E;
// Stored vehicle records: record type n takes the records whose flags have bit n set.
typedef enum tagVehicleRecordType : int { VEHICLE_RECORD_PASSING = 0, VEHICLE_RECORD_ALARM = 1 } VEHICLE_RECORD_TYPE_E;

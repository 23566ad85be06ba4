#pragma once
// Result codes of the service library. 0 is success; the client shows the text of any
// other value through its own table of error texts.

enum SvcErrorCode : int {
    SVC_OK = 0,
    // general
    SVC_ERR_FAILED = 1,
    SVC_ERR_INVALID_PARAM = 2,
    SVC_ERR_SYSTEM = 3,
    SVC_ERR_NOT_SUPPORTED = 4,
    SVC_ERR_NO_MEMORY = 5,
    SVC_ERR_IO = 6,
    SVC_ERR_NAME_EXISTS = 7,
    SVC_ERR_NOT_FOUND = 8,
    SVC_ERR_TIMEOUT = 9,
    SVC_ERR_NO_MATCH = 10,
    SVC_ERR_TASK_BUSY = 11,
    SVC_ERR_ONE_USER_ONLY = 12,
    SVC_ERR_SERVER_BUSY = 13,
    SVC_ERR_RANGE = 14,
    SVC_ERR_NO_MORE_CHANNELS = 16,
    SVC_ERR_NO_MORE_DEVICES = 19,
    SVC_ERR_NO_ALARM_PICTURE = 20, // the alarm's kind carries no snapshots
    // store
    SVC_ERR_DB_CONNECT = 1000,
    SVC_ERR_DB_OPERATION = 1001,
    SVC_ERR_DB_EXCEPTION = 1003,
    // service
    SVC_ERR_DISCONNECTED = 2005,
    SVC_ERR_SERVER_MODE = 2014,
    SVC_ERR_PRESET_NOT_EXIST = 2016,
    SVC_ERR_CAMERA_NOT_EXIST = 2019,
    SVC_ERR_CAMERA_OFFLINE = 2020,
    SVC_ERR_NOT_PTZ = 2021,
    SVC_ERR_USER_OFFLINE = 2023,
    SVC_ERR_NO_RIGHT = 2026,
    SVC_ERR_VIEW_NAME_EXISTS = 2027,
    SVC_ERR_EMAP_NAME_EXISTS = 2028,     // a root map of that name
    SVC_ERR_HOT_POINT_NAME_EXISTS = 2029, // a hot point of that name on the map
    SVC_ERR_HOT_ZONE_NAME_EXISTS = 2030, // a hot zone of that name among its siblings
    SVC_ERR_DEVICE_NAME_EXISTS = 2031,
    SVC_ERR_IP_EXISTS = 2032,
    SVC_ERR_OBJ_NAME_EXISTS = 2033,
    SVC_ERR_CONNECT_SERVER = 2035,
    SVC_ERR_SMTP_SERVER = 2040,   // no SMTP server, or it cannot be reached
    SVC_ERR_SMTP_AUTH = 2041,     // the SMTP log-in was refused or is incomplete
    SVC_ERR_MAIL_RECEIVER = 2042, // a recipient is no mail address
    SVC_ERR_CHANNEL_OCCUPIED = 2044, // a decoding channel bound to a screen of another wall
    SVC_ERR_SHARE_SELF = 2052,
    SVC_ERR_KEYBOARD_CAMERA_NO = 2053, // a camera's keyboard number in use or out of range
    SVC_ERR_KEYBOARD_WALL_NO = 2055,   // a video wall's keyboard number in use or out of range
    SVC_ERR_NO_MATCH_FOUND = 2057, // no alarm matches the snapshot query
    SVC_ERR_USER_LOCKED = 2061,
    SVC_ERR_PIC_LIMIT = 2068,      // no more map pictures
    SVC_ERR_ROOT_MAP_EXISTS = 2069,
    SVC_ERR_DISK_FULL = 2078,
    SVC_ERR_RECORD_OPEN = 2076,
    SVC_ERR_IMAGE_TOO_LARGE = 2097,
    SVC_ERR_FACE_LIB_LIMIT = 2100,
    SVC_ERR_FACE_TASK_LIMIT = 2101,
    SVC_ERR_FACE_MEMBER_LIMIT = 2102,
    SVC_ERR_FACE_ID_EMPTY = 2103,
    SVC_ERR_FACE_ID_EXISTS = 2104,
    SVC_ERR_FACE_ALGORITHM = 2105, // the face algorithm versions differ
    SVC_ERR_FACE_LIB_IN_USE = 2106, // a monitoring task uses the library
    SVC_ERR_FACE_CHN_IN_USE = 2107, // a camera is in another monitoring task
    // access-control persons and cards
    SVC_ERR_ACS_PERSON_NOT_EXIST = 2084,
    SVC_ERR_ACS_PERSON_EXISTS = 2085, // another person has the ID number
    SVC_ERR_ACS_CARD_EXISTS = 2086,   // the card number is in use on the site
    SVC_ERR_ACS_CARD_NOT_EXIST = 2087,
    SVC_ERR_ACS_CARD_LIMIT = 2088,    // the person holds the most cards one may
    // device and session
    SVC_ERR_OPERATION = 5000,
    SVC_ERR_USER_LIMIT = 5011,
    SVC_ERR_USER_NOT_EXIST = 5012,
    SVC_ERR_AUTH = 5013,
    SVC_ERR_REQUEST_TIMEOUT = 5023,
    SVC_ERR_ROUTE_NOT_EXIST = 5040,
    SVC_ERR_PRESET_QUERY = 5067,
    SVC_ERR_PTZ_FAILED = 5069,
    SVC_ERR_PRESET_IN_GUARD = 5098,
    SVC_ERR_ROUTE_IN_GUARD = 5099,
    SVC_ERR_TRACK_REC_START = 5100,
    SVC_ERR_TRACK_REC_END = 5101,
    SVC_ERR_PRESET_IN_ROUTE = 5105,
    SVC_ERR_NO_PERMISSION = 5070,
    SVC_ERR_USER_NAME_EXISTS = 5072,
    SVC_ERR_NETWORK_DOWN = 5093,
    SVC_STATUS_ONLINE_ALARM_BIND = 5095,
    SVC_ERR_NO_MORE_BROADCAST = 5096,
    SVC_ERR_INVALID_IP = 5045,
    SVC_ERR_AUDIO_BUSY = 5097,
    SVC_ERR_ADMIN_UNDELETABLE = 5107,
    SVC_ERR_LOGIN_TIMEOUT = 5111,
    SVC_ERR_FILE_NOT_EXIST = 5009,
    // player
    SVC_ERR_NO_PICTURE = 8008,
    SVC_ERR_FILE_WRITE = 8010,
    SVC_ERR_AUDIO_ERROR = 8016,
    SVC_ERR_AUDIO_NOT_READY = 8017,
    SVC_ERR_STOPPED_MANUALLY = 8018
};

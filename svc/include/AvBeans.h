#pragma once
// Records of recordings and playback.

#include "CommonBeans.h"
#include "SvcTypes.h"

#include <QRect>
#include <QString>

#include <list>
#include <string>
#include <tuple>
#include <vector>

typedef enum tagVideoPlayType : int {
    VIDEO_PLAY_NONE = 0,
    VIDEO_PLAY_LIVE_REQUESTED = 1,
    VIDEO_PLAY_LIVE = 2,
    VIDEO_PLAY_FILE = 3,
    VIDEO_PLAY_RECORD = 4,
    VIDEO_PLAY_TRANS = 5
} VIDEO_PLAY_TYPE_E;

typedef enum tagPlaybackSpeed : int {
    PLAYBACK_SPEED_QUARTER = 1,
    PLAYBACK_SPEED_HALF = 2,
    PLAYBACK_SPEED_NORMAL = 3,
    PLAYBACK_SPEED_2X = 4,
    PLAYBACK_SPEED_4X = 5,
    PLAYBACK_SPEED_8X = 6,
    PLAYBACK_SPEED_16X = 7,
    PLAYBACK_SPEED_BACK_1X = 103,
    PLAYBACK_SPEED_BACK_2X = 104,
    PLAYBACK_SPEED_BACK_4X = 105,
    // The fast rates of recordings played from a server or device; 6 and 7 are those of local
    // files.
    PLAYBACK_SPEED_REMOTE_8X = 203,
    PLAYBACK_SPEED_REMOTE_16X = 204,
    PLAYBACK_SPEED_BACK_8X = 303,
    PLAYBACK_SPEED_BACK_16X = 304
} PLAYBACK_SPEED_E;

typedef enum tagRecordType : int {
    RECORD_TYPE_NORMAL = 0,
    RECORD_TYPE_EVENT = 1,
    RECORD_TYPE_MOTION = 2,
    RECORD_TYPE_ALARM_IN = 3,
    RECORD_TYPE_VIDEO_LOSS = 4,
    RECORD_TYPE_SMART = 5,
    RECORD_TYPE_VCA = 10,
    // Audio detection and the six analysis kinds (12-17) of the analysis cameras.
    RECORD_TYPE_AUDIO = 11,
    RECORD_TYPE_VCA_FIRST = 12,
    RECORD_TYPE_VCA_LAST = 17,
    RECORD_TYPE_ALL = 18
} RECORD_TYPE_E;

typedef enum tagVideoEnc : int {
    VIDEO_ENC_MJPEG = 0,
    VIDEO_ENC_H264 = 1,
    VIDEO_ENC_H265 = 2,
    VIDEO_ENC_UNKNOWN = 3
} VIDEO_ENC_E;
typedef enum tagFisheyePlayerfFixMode : int {
    FISHEYE_FIX_CEILING = 0,
    FISHEYE_FIX_DESKTOP = 1,
    FISHEYE_FIX_WALL = 2
} FISHEYE_FIX_MODE_E;
typedef enum tagFisheyePlayerPtzMode : int { FISHEYE_PTZ_ORIGINAL = 0 } FISHEYE_PTZ_MODE_E;
typedef enum tagFisheyeMouseMoveMode : int {
    FISHEYE_MOUSE_MOVE = 0,
    FISHEYE_MOUSE_PRESS = 1,
    FISHEYE_MOUSE_RELEASE = 2,
    FISHEYE_MOUSE_WHEEL = 3
} FISHEYE_MOUSE_MODE_E;
typedef enum tagDownloadSpeed : int {
    DOWNLOAD_SPEED_NORMAL = 0,
    DOWNLOAD_SPEED_HIGH = 1,
    DOWNLOAD_SPEED_TOP = 2
} DOWNLOAD_SPEED_E;

// Capability bits of AvPlayGetCapability.
enum : unsigned int {
    PLAY_CAP_FISHEYE = 0x1,
    PLAY_CAP_DIGITAL_ZOOM = 0x4,
    PLAY_CAP_SNAPSHOT = 0x20,
    PLAY_CAP_LOCAL_RECORD = 0x40,
    PLAY_CAP_PTZ = 0x80,
    PLAY_CAP_CLIP = 0x100,
    PLAY_CAP_TALK = 0x200,
    PLAY_CAP_ALARM_OUT = 0x800,
    PLAY_CAP_SOUND = 0x1000,
    PLAY_CAP_INSTANT_PLAYBACK = 0x2000,
    PLAY_CAP_CENTRAL_RECORD = 0x4000,
    PLAY_CAP_VIDEO_SETTINGS = 0x8000
};

// What a video window shows, as the library keeps it per handle.
class CPlayStatusBean
{
public:
    int enPlayType = 0;
    int bDigitalZoom = 0;
    int nReserved1 = 0;
    int bPlaying = 0;
    int bPaused = 0;
    int bLocalRecord = 0;
    int bCentralRecord = 0;
    int nReserved2 = 0;
    CHN_ID lChnId = -1;
    long long lReserved = 0;
    int bAutoStream = 0;
    int nStream = 0;
    int bTalk = 0;
    int nReserved3 = 0;
    int bSound = 0;
    int nRenderScale = 1;
    int enSpeed = 3;
};

// One recording segment; also a search condition.
class CRecordBean
{
public:
    auto Tie() const
    {
        return std::tie(lChnId, strExtra1, strExtra2, strExtra3, wFlags, lBeginTime, lEndTime, enSrc, nReserved1,
                        enType, nReserved2);
    }
    bool operator==(const CRecordBean& o) const { return Tie() == o.Tie(); }
    bool operator!=(const CRecordBean& o) const { return !(*this == o); }
    bool IsInRange(int t) const { return lBeginTime <= t && t <= lEndTime; }

    CHN_ID lChnId = 0;
    std::string strExtra1;
    std::string strExtra2;
    std::string strExtra3;
    unsigned short wFlags = 0;
    N_TIME_T lBeginTime = -1;
    N_TIME_T lEndTime = -1;
    int enSrc = 0;
    int nReserved1 = 0;
    int enType = 0;
    int nReserved2 = 0;
};
typedef std::list<CRecordBean> RECORD_LIST;

class CVideoRecordParam
{
public:
    CHN_ID lChnId = 0;
    N_TIME_T lBeginTime = -1;
    N_TIME_T lEndTime = -1;
    N_TIME_T lPlayTime = -1;
    RECORD_LIST listRecord;
    int enSrc = 1;
    int enType = 18;
    int bSmart = 0;
};

class CPlaybackTagInfo
{
public:
    CHN_ID lChnId = 0;
    std::string strTagId; // assigned by the library; "" = not stored
    N_TIME_T lTagTime = 0;
    std::string strTagName;
};
typedef std::list<CPlaybackTagInfo> RECORDTAG_LIST;

class CPlaybackLockInfo
{
public:
    auto Tie() const { return std::tie(lChnId, enSrc, nReserved, strLockId, lBeginTime, lEndTime, strRemarks); }
    bool operator==(const CPlaybackLockInfo& o) const { return Tie() == o.Tie(); }
    bool operator!=(const CPlaybackLockInfo& o) const { return !(*this == o); }

    CHN_ID lChnId = 0;
    int enSrc = 1;
    int nReserved = 0;
    std::string strLockId;
    N_TIME_T lBeginTime = -1;
    N_TIME_T lEndTime = -1;
    std::string strRemarks;
};
typedef std::list<CPlaybackLockInfo> RECORDLOCK_LIST;

// Tags are kept ascending by time and locks by their begin; a new one goes after those of equal
// or smaller time, so marks of one time keep the order in which they came.
inline void InsertByTime(RECORDTAG_LIST& lst, const CPlaybackTagInfo& tag)
{
    auto it = lst.begin();
    while (it != lst.end() && it->lTagTime <= tag.lTagTime)
        ++it;
    lst.insert(it, tag);
}
inline void InsertByTime(RECORDLOCK_LIST& lst, const CPlaybackLockInfo& lock)
{
    auto it = lst.begin();
    while (it != lst.end() && it->lBeginTime <= lock.lBeginTime)
        ++it;
    lst.insert(it, lock);
}
// A whole list in the same order (a stable sort).
inline void SortByTime(RECORDTAG_LIST& lst)
{
    lst.sort([](const CPlaybackTagInfo& a, const CPlaybackTagInfo& b) { return a.lTagTime < b.lTagTime; });
}
inline void SortByTime(RECORDLOCK_LIST& lst)
{
    lst.sort([](const CPlaybackLockInfo& a, const CPlaybackLockInfo& b) { return a.lBeginTime < b.lBeginTime; });
}

class CSnapBean
{
public:
    auto Tie() const { return std::tie(lChnId, lChnNo, strExtra, strPicPath, nReserved, lSnapTime); }
    bool operator==(const CSnapBean& o) const { return Tie() == o.Tie(); }
    bool operator!=(const CSnapBean& o) const { return !(*this == o); }

    CHN_ID lChnId = 0;
    long long lChnNo = 0;
    std::string strExtra;
    std::string strPicPath;
    int nReserved = 0;
    N_TIME_T lSnapTime = 0;
};
typedef std::list<CSnapBean> SNAP_LIST;

// A search request the client carries between its threads.
class CSearchRecordInfo
{
public:
    std::list<CHN_ID> lstChnId;
    int enSrc = 1;
    int enType = 18;
    N_TIME_T lBeginTime = -1;
    N_TIME_T lEndTime = -1;
};

class CStreamStatBean
{
public:
    int m_nFrameRate = 0;
    int m_nBitRate = 0;   // bits per second
    int m_nLossRate = -1; // hundredths of a percent; negative = none
};

// The newest decoded frame, planar YUV 4:2:0.
class CVideoData
{
public:
    int m_bNewFrame = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<unsigned char> m_vecY;
    std::vector<unsigned char> m_vecU;
    std::vector<unsigned char> m_vecV;
};

class CZoomAreaBean
{
public:
    int m_nCenterX = 0;
    int m_nCenterY = 0;
    int m_nAreaWidth = 0;
    int m_nAreaHeight = 0;
    int m_nVideoWidth = 0;
    int m_nVideoHeight = 0;
};

class COSDArea
{
public:
    QRect m_rcArea;
    QString m_strText;
    int m_bShow = 0;
    qint64 m_lTextLen = 0;
};

class CDownloadTaskBean : public CBatchTaskInfoBean
{
public:
    unsigned int m_nTaskId = 0;
    int m_nProgress = 0;
    int m_nStatus = 3; // 0 downloading, 1 finished, 2 stopped, 3 waiting, 4 no recording
    CHN_ID m_lChnId = 0;
    N_TIME_T m_lBeginTime = 0;
    N_TIME_T m_lEndTime = 0;
    int m_nRecSrc = 0;
    int m_nRecType = 0;
    int m_nSpeed = 0;
    std::string m_strFolder;
    std::string m_strFileName;
    long long m_lCounter = 0;
    int m_nCounter1 = 0;
    int m_nCounter2 = 0;
};

class CRecMonthInfo
{
public:
    std::list<CHN_ID> lstChnId;
    int nRecSrc = 0;
    int nYear = 0;
    int nMonth = 0;
    int nQueryMode = 0; // 0 page calendar, 1 timeline pop-up, 2 TV-wall preview
};

class CRecMonthResult
{
public:
    int nLeadWord = 0;
    int nDayStatus[32] = {}; // day d at index d-1: 0 none, 1 normal recordings, 2 with event recordings
    std::list<CHN_ID> lstChnId;
    int nRecSrc = 0;
    int nYear = 0;
    int nMonth = 0;
    int nQueryMode = 0;
};

/*
 * Each class holds the defaults of one configuration id in its member initialisers, so a
 * default-constructed object is that id's starting state. The TORVEL_CFG_COMPARE macro gives each
 * comparable class a Tie() over its listed members and equality built on it. A page can therefore
 * keep the loaded copy and test an edited copy against it. The id 900 record declares no such
 * comparison, and GPU_ABLE_STATE_S and CEmailLetter carry no id.
 */
#pragma once
// System configuration records read and written by id through GetSysConfig/SetSysConfig.
// Every member takes part in the comparison, reserved ones included, so a page can tell
// whether anything changed.

#include "SvcTypes.h"

#include <map>
#include <string>
#include <tuple>

// Expands to member functions, so it must sit inside the class body, and Class must name the
// enclosing class. std::tie holds const references, and tuple == compares element by element in
// list order, stopping at the first difference. A member left out of the list would never make two
// records unequal, which is why each call repeats every field.
#define TORVEL_CFG_COMPARE(Class, ...)                                                                                 \
    auto Tie() const { return std::tie(__VA_ARGS__); }                                                                 \
    bool operator==(const Class& o) const { return Tie() == o.Tie(); }                                                 \
    bool operator!=(const Class& o) const { return !(*this == o); }

class CVideoParam  // id 0
{
public:
    int m_nProcessMode = 0;
    int m_nDisplayMode = 2;
    int m_nStreamProtocol = 1;
    int m_nGpuMode = 0;
    int m_bEnableVca = 0;
    int m_bShortPtz = 1;
    int m_nStreamPolicy = 0;
    // The list follows declaration order. Two records that differ only in m_nStreamPolicy still
    // compare unequal, because it is the last element and is reached once all earlier ones match.
    TORVEL_CFG_COMPARE(CVideoParam, m_nProcessMode, m_nDisplayMode, m_nStreamProtocol, m_nGpuMode, m_bEnableVca,
                       m_bShortPtz, m_nStreamPolicy)
};

class CAudioParam  // id 1
{
public:
    int m_nAudioCodec = 2;
    int m_nSampleRate = 0;
    TORVEL_CFG_COMPARE(CAudioParam, m_nAudioCodec, m_nSampleRate)
};

class CSnapshotParam  // id 2; the save folder defaults to the data folder's snapshot/
{
public:
    CSnapshotParam();
    int m_nFormat = 1;
    int m_nSnapCount = 3;
    int m_nSnapInterval = 1;
    int m_nSnapMode = 0;
    std::string m_strSavePath;
    TORVEL_CFG_COMPARE(CSnapshotParam, m_nFormat, m_nSnapCount, m_nSnapInterval, m_nSnapMode, m_strSavePath)
};

class CRecordParam  // id 3; folders default to the data folder's record/ and download/
{
public:
    CRecordParam();
    int m_nLocalFormat = 0;
    int m_nLocalFormat2 = 0;
    int m_nDownFormat = 0;
    int m_nDownFormat2 = 0;
    int m_nDownSpeed = 0;
    int m_nReserved = 0;
    std::string m_strLocalPath;
    std::string m_strDownPath;
    // Both folder strings are compared as exact text, so a trailing "/" or a change of letter case
    // alone counts as a change.
    TORVEL_CFG_COMPARE(CRecordParam, m_nLocalFormat, m_nLocalFormat2, m_nDownFormat, m_nDownFormat2, m_nDownSpeed,
                       m_nReserved, m_strLocalPath, m_strDownPath)
};

class CStartupParam  // id 100
{
public:
    int m_bAutoLogin = 0;
    int m_bRememberPwd = 0;
    std::string m_strServer;
    int m_nPort = 80;
    std::string m_strUser;
    std::string m_strPassword;
    int m_bAutoLoginSys = 0;
    std::string m_strSysUser;
    std::string m_strSysPassword;
    int m_nLoginType = 0;    // 1 cloud account, 0 server
    int m_nCloudArea = 1;    // 1 International, 0 China
    std::string m_strCloudUser;
    std::string m_strCloudPassword;
    std::string m_strCloudDevId;
    // Credentials are compared as the strings held, so both copies must keep them in the same form
    // for equality to hold.
    TORVEL_CFG_COMPARE(CStartupParam, m_bAutoLogin, m_bRememberPwd, m_strServer, m_nPort, m_strUser, m_strPassword,
                       m_bAutoLoginSys, m_strSysUser, m_strSysPassword, m_nLoginType, m_nCloudArea, m_strCloudUser,
                       m_strCloudPassword, m_strCloudDevId)
};

class CCommParam  // id 101
{
public:
    int m_nComPort = -1;
    int m_nBaudRate = 9600;
    int m_nDataBits = 8;
    int m_nKbProtocol = 0;
    TORVEL_CFG_COMPARE(CCommParam, m_nComPort, m_nBaudRate, m_nDataBits, m_nKbProtocol)
};

class CLogParam  // id 102
{
public:
    int m_nOperLogKeep = 1;
    int m_nAlarmLogKeep = 1;
    int m_nReserved = 0;
    TORVEL_CFG_COMPARE(CLogParam, m_nOperLogKeep, m_nAlarmLogKeep, m_nReserved)
};

class CAlarmParam  // id 200
{
public:
    int m_bAlarmSound = 1;
    int m_nReserved1 = 0;
    int m_nReserved2 = 0;
    int m_nPlayBefore = 10;
    int m_nPlayAfter = 10;
    std::string m_strSoundFile;
    int m_nSoundType = 0;   // 1 TTS, 0 local sound file
    int m_nRepeatTimes = 1;
    std::string m_strAlarmInputWav;
    std::string m_strDevOfflineWav;
    std::string m_strTamperWav;
    std::string m_strMotionWav;
    std::string m_strOtherAlarmWav;
    // The five per-event sound paths are compared like the rest, so editing any one marks the
    // record changed even while m_nSoundType selects TTS.
    TORVEL_CFG_COMPARE(CAlarmParam, m_bAlarmSound, m_nReserved1, m_nReserved2, m_nPlayBefore, m_nPlayAfter,
                       m_strSoundFile, m_nSoundType, m_nRepeatTimes, m_strAlarmInputWav, m_strDevOfflineWav,
                       m_strTamperWav, m_strMotionWav, m_strOtherAlarmWav)
};

class CServiceParam  // id 201
{
public:
    int m_bAutoTimeSync = 0;
    int m_nSyncInterval = 60;
    int m_nReserved = 0;
    std::string m_strReserved1;
    std::string m_strReserved2;
    std::string m_strReserved3;
    std::string m_strReserved4;
    TORVEL_CFG_COMPARE(CServiceParam, m_bAutoTimeSync, m_nSyncInterval, m_nReserved, m_strReserved1, m_strReserved2,
                       m_strReserved3, m_strReserved4)
};

class CEmailParam  // id 202
{
public:
    std::string m_strSmtpServer;
    int m_nPort = 25;
    int m_bEnableSsl = 0;
    int m_bServerAuth = 1;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strSender;
    std::string m_strReceiver1;
    std::string m_strReceiver2;
    std::string m_strReceiver3;
    // The three receiver fields are compared by slot, so swapping two addresses between slots
    // counts as a change.
    TORVEL_CFG_COMPARE(CEmailParam, m_strSmtpServer, m_nPort, m_bEnableSsl, m_bServerAuth, m_strUser, m_strPassword,
                       m_strSender, m_strReceiver1, m_strReceiver2, m_strReceiver3)
};

// What SetGpuMode found the computer's GPU to decode: 1 = that codec, 0 = not.
typedef struct tagGpuAbleState
{
    int bH264Able = 0;
    int bH265Able = 0;
} GPU_ABLE_STATE_S;

// One letter to send with the stored e-mail settings (id 202): subject and body, UTF-8.
class CEmailLetter
{
public:
    std::string m_strSubject;
    std::string m_strBody;
};

// Declares no TORVEL_CFG_COMPARE, so objects of this class have no == or != operator.
class CCustomizedInfo  // id 900, read only
{
public:
    CCustomizedInfo();
    std::string m_strProductName;
    std::string m_strWebUrl;
    std::string m_strWebText;
    std::string m_strClientVersion;
    // std::map orders entries by language code, so iterating lists the languages sorted by code
    // rather than by display name, and each code appears at most once.
    std::map<std::string, std::string> m_mapLanguage;  // code -> display name
    std::string m_strLanguage;
    int m_bMobileApp = 0;
    int m_bService = 1;
    int m_bManual = 0;
    int m_bDecoder = 1;
    int m_bCloud = 1;
    int m_bNetKeyboard = 1;
    std::string m_strDdnsName;
    std::string m_strSmartEncodeName;
    int m_bPeopleCount = 1;
    int m_bDxWall = 1;
    int m_bVca = 1;
    int m_bAudio = 1;
};

#pragma once
// Static helpers of the service library: paths, files, times, layouts, addresses and the
// encryption of passwords the client keeps. All are thread-safe.

#include "SvcTypes.h"

#include <list>
#include <string>

#include <QDate>
#include <QString>

class TORVELSVC_EXPORT CCommonUtil
{
public:
    // Paths; folders end with "/".
    static QString GetModulePath();
    static QString GetDefaultDataPath();
    static QString GetPicTempDir();
    static QString GetLitPicTempDir();
    static void FindPicFilesInDir(const std::string& strFolder, std::list<std::string>& lstName);
    static std::string GenSameFileName(const std::string& strStem, const std::string& strExt);
    static int ConvertFolderPath(const QString& strIn, QString& strOut);
    static QString GetFilePath(const QString& strPath);
    static QString GetFileName(const QString& strPath);
    static int FindFileExists(const std::string& strPath);
    static int SelectAssignedFile(const QString& strPath);
    static QString GetRecordFileRealName(const QString& strFolder, const QString& strFile, long long lNumber);
    static std::string GetRecordFileChnName(const std::string& strFileName);

    // Times.
    static std::string GetLocalTimeString(int tTime);
    static int TimeStringToSecCount(const std::string& strTime);
    static std::string GetLocalTimeString2(int tTime);
    static std::string GetLocalTimeString4(int tTime);
    static int GetDST();
    static int GetTimeZone();
    static void GetDayBeginEndTime(const QDate& date, int& tBegin, int& tEnd);
    static void GetCurTime(int& tNow);
    static std::string AscLocalTime2SysTime(const char* pszLocal);
    static void SecCountToString2(int nSeconds, std::string& strOut);
    static int TimeStringToSecCount2(const char* pszTime);

    // Playback speeds, layouts, walls, streams.
    static int IsPlayForward(int nSpeed);
    static double GetPlaybackSpeedMagnification(int nSpeed);
    static int GetWndCountByViewLayout(int nLayout);
    static int GetRealPixel(int nFmt, int& nWidth, int& nHeight);
    static int GetDefaultWallLayout(unsigned int nChnCount, int& nRows, int& nCols);
    static int SwitchStreamId(int nLayout, int nStream);
    static int SwitchWallStreamId(int nLayout, int nStream);

    // Addresses and secrets.
    static unsigned long ToULongIp(const std::string& strIp);
    // Authenticated encryption with this installation's key; the result is text-safe.
    static void ClearTextEncrypt(const std::string& strPlain, std::string& strOut);
    // Empty in gives empty out; text that is not a cipher text comes back unchanged. A
    // cipher text that fails authentication (tampered, or another installation's) gives an
    // empty result and false.
    static bool ClearTextDecrypt(const std::string& strIn, std::string& strOut);
    // Deterministic keyed one-way form of a user password (32 hex digits).
    static void Encrypt(const std::string& strPlain, std::string& strOut);
    static bool Decrypt(const std::string& strIn, std::string& strOut);

    // Permissions.
    static int ConvertPermToNormal(int nCapabilityId, int nSide);
    static int IsMenuPermissionType(int nCapabilityId);
};

// The permissions a user can be given, in the order the user editor offers them.
extern TORVELSVC_EXPORT const int PERMISSION_CAPABILITY_SET[];
extern TORVELSVC_EXPORT const int PERMISSION_CAPABILITY_COUNT;

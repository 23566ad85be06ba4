/*
 * Gathers the client's small stateless helpers. They cover paths and file names under a data
 * folder chosen by environment variables, and conversion between 32-bit second counts and local
 * date-time text. Lookup tables map playback speeds, view layouts, video formats and permission
 * codes, and thin wrappers hand secrets to torvel::secrets. The path helpers are built on
 * GetDefaultDataPath, which reads the environment at each call and creates the folder, so every
 * temp folder follows the current setting. Time text is read by one shared parser and written
 * through localtime_r and strftime. Failed conversions yield 0 or an empty string rather than an
 * error.
 */
#include "CommonUtil.h"

#include "ServiceManager.h"
#include "common/Secrets.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QUrl>

namespace {

// Logs through the service's system log with the process id, the calling thread and the source
// position of the call, so each message of this file names where it came from.
#define UTIL_LOG(level, ...)                                                                                           \
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), level, __FILE__, __LINE__, \
                            __VA_ARGS__)

// Takes the path by value so only the copy changes; "/a/b" becomes "/a/b/" and "/a/b/" stays as
// is, letting callers join names with a plain +.
QString WithSlash(QString strPath)
{
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath;
}

// Creates the folder when missing; the path is returned even when that fails, so callers get a
// consistent name and report the failure when they use it.
QString EnsureFolder(const QString& strPath)
{
    QDir().mkpath(strPath);
    return strPath;
}

// True for names ending in .jpg, .jpeg, .png or .bmp in any letter case, but only when something
// precedes the suffix: ".png" alone is rejected because its length equals the suffix's, while
// "a.PNG" passes.
bool HasPictureSuffix(const QString& strName)
{
    static const char* const s_suffixes[] = {".jpg", ".jpeg", ".png", ".bmp"};
    for (const char* pszSuffix : s_suffixes) {
        if (strName.endsWith(QLatin1String(pszSuffix), Qt::CaseInsensitive) &&
            strName.size() > static_cast<int>(std::strlen(pszSuffix)))
            return true;
    }
    return false;
}

bool PathExists(const std::string& strPath)
{
    return QFileInfo::exists(QString::fromStdString(strPath));
}

// Reads an unsigned decimal field of 1 to nMaxDigits digits at p, advancing p.
bool ReadNumber(const char*& p, int nMaxDigits, int& nValue)
{
    // At most nMaxDigits digits are taken, so with 2 the text "123" gives 12 and leaves p on '3'
    // for the caller to reject. No caller asks for more than four digits, so int cannot overflow.
    // A leading sign or blank yields false with p unmoved.
    int nDigits = 0;
    nValue = 0;
    while (nDigits < nMaxDigits && *p >= '0' && *p <= '9') {
        nValue = nValue * 10 + (*p - '0');
        ++p;
        ++nDigits;
    }
    return nDigits > 0;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int s_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap rule: 2024 and 2000 give 29 for February, 1900 gives 28. nMonth must already
    // be 1 to 12, which ParseDateTime checks before this call.
    if (nMonth == 2 && ((nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0))
        return 29;
    return s_days[nMonth - 1];
}

// Parses a local date and time "yyyy-MM-dd hh:mm:ss". Single-digit fields, "/" between the date
// fields and "T" before the time are accepted too, as are blanks around the whole text; every
// field must be in range.
bool ParseDateTime(const char* pszText, struct tm& tmOut)
{
    if (pszText == nullptr)
        return false;
    const char* p = pszText;
    while (*p == ' ' || *p == '\t')
        ++p;

    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    const char* pYear = p;
    // The year must take exactly four digits, so "24-1-5" fails here; the other fields accept one
    // or two digits, so "2024-1-5 7:8:9" passes.
    if (!ReadNumber(p, 4, nYear) || p - pYear != 4)
        return false;
    // The first separator is remembered and the month must be followed by the same one:
    // "2024/01/05" is accepted, "2024/01-05" is not.
    const char cDateSep = *p;
    if (cDateSep != '-' && cDateSep != '/')
        return false;
    ++p;
    if (!ReadNumber(p, 2, nMonth) || *p != cDateSep)
        return false;
    ++p;
    if (!ReadNumber(p, 2, nDay) || (*p != ' ' && *p != 'T'))
        return false;
    ++p;
    // Each ':' test reads and advances in one step via *p++. The || chain stops at the first
    // failing part, so nothing past the terminating NUL is read.
    if (!ReadNumber(p, 2, nHour) || *p++ != ':' || !ReadNumber(p, 2, nMinute) || *p++ != ':' ||
        !ReadNumber(p, 2, nSecond))
        return false;
    while (*p == ' ' || *p == '\t')
        ++p;
    // Anything left after trailing blanks, such as a zone suffix or fractional seconds, rejects
    // the whole text.
    if (*p != '\0')
        return false;

    // Ranges are checked after the syntax: "2023-02-29 00:00:00" parses but fails here because
    // DaysInMonth gives 28. Years before 1900 are refused since tm_year counts from 1900, and a
    // 60th second is refused too.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > DaysInMonth(nYear, nMonth) || nHour > 23 ||
        nMinute > 59 || nSecond > 59)
        return false;

    // Zeroing first clears tm_wday, tm_yday and any platform fields; tm_isdst -1 lets mktime
    // decide whether daylight saving applies on that date.
    tmOut = {};
    tmOut.tm_year = nYear - 1900;
    tmOut.tm_mon = nMonth - 1;
    tmOut.tm_mday = nDay;
    tmOut.tm_hour = nHour;
    tmOut.tm_min = nMinute;
    tmOut.tm_sec = nSecond;
    tmOut.tm_isdst = -1;
    return true;
}

std::string FormatLocal(int tTime, const char* pszFormat)
{
    // The int is widened to time_t, so negative values denote times before 1970 and are formatted
    // like any other.
    const time_t t = static_cast<time_t>(tTime);
    struct tm tmLocal;
    // localtime_r applies the process time zone and, unlike localtime, fills the caller's struct
    // rather than a shared buffer.
    if (localtime_r(&t, &tmLocal) == nullptr)
        return std::string();
    char buf[64];
    // strftime returns 0 when the text does not fit the 64 bytes, giving an empty string; the
    // formats used here need at most 19 characters.
    const size_t n = std::strftime(buf, sizeof(buf), pszFormat, &tmLocal);
    return std::string(buf, n);
}

// Local time to seconds since 1970; 0 when it does not fit the 32-bit time of the interface.
int LocalToSeconds(struct tm tmLocal)
{
    // mktime gets a copy because it normalises its argument. Its -1 failure value is also a real
    // time, one second before 1970 UTC, which therefore gives 0 as well. With a 64-bit time_t,
    // results above INT_MAX become 0 too.
    const time_t t = std::mktime(&tmLocal);
    if (t == static_cast<time_t>(-1) || t < INT_MIN || t > INT_MAX)
        return 0;
    return static_cast<int>(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Paths and files

QString CCommonUtil::GetModulePath()
{
    // The variable takes precedence over everything else; an empty value counts as unset.
    const QString strOverride = qEnvironmentVariable("TORVEL_MODULE_DIR");
    if (!strOverride.isEmpty())
        return WithSlash(strOverride);
    if (QCoreApplication::instance() != nullptr)
        return WithSlash(QCoreApplication::applicationDirPath());
    // Without an application object the running executable still tells its folder.
    return WithSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString CCommonUtil::GetDefaultDataPath()
{
    // Read at every call: tests point each case at a folder of its own.
    QString strPath = qEnvironmentVariable("TORVEL_DATA_DIR");
    if (strPath.isEmpty())
        strPath = QDir::homePath() + QStringLiteral("/.local/share/Torvel/");
    // WithSlash runs before EnsureFolder, so the result always ends with '/', which the
    // temp-folder helpers rely on when they append "pic/".
    return EnsureFolder(WithSlash(strPath));
}

QString CCommonUtil::GetPicTempDir()
{
    // Each call creates the folder when missing, so callers may write into it at once; mkpath also
    // creates any missing parents.
    return EnsureFolder(GetDefaultDataPath() + QStringLiteral("pic/"));
}

QString CCommonUtil::GetLitPicTempDir()
{
    return EnsureFolder(GetDefaultDataPath() + QStringLiteral("pic/lit/"));
}

void CCommonUtil::FindPicFilesInDir(const std::string& strFolder, std::list<std::string>& lstName)
{
    // An empty name would make QDir list the current working directory, so it is refused first.
    if (strFolder.empty())
        return;
    const QDir dir(QString::fromStdString(strFolder));
    std::vector<std::string> vecFound;
    // Only files are listed, hidden ones included; they are then filtered by suffix alone, not by
    // content.
    const QFileInfoList lstInfo = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : lstInfo) {
        if (HasPictureSuffix(info.fileName()))
            vecFound.push_back(info.fileName().toStdString());
    }
    // Names are sorted as byte strings and appended, so entries already in lstName stay in front
    // and duplicates are kept.
    std::sort(vecFound.begin(), vecFound.end());
    lstName.insert(lstName.end(), vecFound.begin(), vecFound.end());
}

std::string CCommonUtil::GenSameFileName(const std::string& strStem, const std::string& strExt)
{
    // Returns the stem without the extension. When "shot.jpg" exists it tries "shot(1)", "shot(2)"
    // and so on, giving "shot(2)" if shot.jpg and shot(1).jpg both exist; the caller appends the
    // extension.
    if (!PathExists(strStem + strExt))
        return strStem;
    // The bound only keeps a pathological folder from looping for ever.
    std::string strCandidate = strStem;
    for (int n = 1; n < 100000; ++n) {
        strCandidate = strStem + "(" + std::to_string(n) + ")";
        if (!PathExists(strCandidate + strExt))
            break;
    }
    return strCandidate;
}

int CCommonUtil::ConvertFolderPath(const QString& strIn, QString& strOut)
{
    // On Linux toNativeSeparators leaves the text unchanged; the return value is always 0.
    strOut = QDir::toNativeSeparators(strIn);
    return 0;
}

QString CCommonUtil::GetFilePath(const QString& strPath)
{
    // The trailing slash is kept: "/a/b.mp4" gives "/a/", and a name without '/' gives an empty
    // string. Only '/' counts as a separator.
    const int nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    return nSlash < 0 ? QString() : strPath.left(nSlash + 1);
}

QString CCommonUtil::GetFileName(const QString& strPath)
{
    // lastIndexOf gives -1 without a slash, so mid(0) returns the whole text; "/a/" gives an empty
    // name.
    return strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
}

int CCommonUtil::FindFileExists(const std::string& strPath)
{
    // Gives 1 for any existing entry, folders included, since QFileInfo::exists does not check the
    // type.
    return !strPath.empty() && PathExists(strPath) ? 1 : 0;
}

int CCommonUtil::SelectAssignedFile(const QString& strPath)
{
    // For a file, its containing folder is opened rather than the file; absolutePath resolves a
    // relative name against the working directory.
    const QString strFolder = QFileInfo(strPath).isDir() ? strPath : QFileInfo(strPath).absolutePath();
    UTIL_LOG(2, QStringLiteral("show in file manager: %1").arg(strPath));

    // Only a real desktop session has a file manager; offscreen tests and services must not
    // start one, and nothing here may wait for it.
    const bool bDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // qobject_cast fails for a plain QCoreApplication, which has no GUI platform for
    // QDesktopServices to use.
    if (!bDisplay || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const QString strPlatform = QGuiApplication::platformName();
    if (strPlatform == QLatin1String("offscreen") || strPlatform == QLatin1String("minimal"))
        return 0;
    // openUrl's result is not checked; the function returns 0 in every case.
    QDesktopServices::openUrl(QUrl::fromLocalFile(strFolder));
    return 0;
}

QString CCommonUtil::GetRecordFileRealName(const QString& strFolder, const QString& strFile, long long lNumber)
{
    Q_UNUSED(strFolder);
    Q_UNUSED(lNumber);
    return strFile;
}

std::string CCommonUtil::GetRecordFileChnName(const std::string& strFileName)
{
    // The extension is what follows the last dot of the last component, unless that dot starts
    // the name (a hidden file has no extension).
    const size_t nSlash = strFileName.rfind('/');
    const size_t nNameStart = nSlash == std::string::npos ? 0 : nSlash + 1;
    size_t nDot = strFileName.rfind('.');
    // "/v/rec.cam.mp4" splits into "/v/rec.cam" and ".mp4". "/v.d/rec" has its only dot before the
    // name, so its extension is empty, as is that of "/v/.hidden".
    if (nDot == std::string::npos || nDot <= nNameStart)
        nDot = strFileName.size();
    const std::string strStem = strFileName.substr(0, nDot);
    const std::string strExt = strFileName.substr(nDot);

    std::string strCandidate;
    for (int n = 1; n < 100000; ++n) {
        // Numbering starts at 1 even when the plain name is free: "/v/rec.mp4" gives
        // "/v/rec_1.mp4", or "/v/rec_2.mp4" if that exists. Unlike GenSameFileName, the result
        // carries the extension.
        strCandidate = strStem + "_" + std::to_string(n) + strExt;
        if (!PathExists(strCandidate))
            break;
    }
    return strCandidate;
}

// ---------------------------------------------------------------------------------------------
// Times

std::string CCommonUtil::GetLocalTimeString(int tTime)
{
    // Writes the form ParseDateTime reads, so TimeStringToSecCount returns the value, though in
    // the hour repeated when daylight saving ends mktime may pick the other offset.
    return FormatLocal(tTime, "%Y-%m-%d %H:%M:%S");
}

int CCommonUtil::TimeStringToSecCount(const std::string& strTime)
{
    struct tm tmLocal;
    // Invalid text gives 0, the same as the epoch itself.
    if (!ParseDateTime(strTime.c_str(), tmLocal))
        return 0;
    return LocalToSeconds(tmLocal);
}

std::string CCommonUtil::GetLocalTimeString2(int tTime)
{
    // Hours and minutes on the 24-hour clock, e.g. "13:05".
    return FormatLocal(tTime, "%H:%M");
}

std::string CCommonUtil::GetLocalTimeString4(int tTime)
{
    return FormatLocal(tTime, "%H:%M:%S");
}

int CCommonUtil::GetDST()
{
    const time_t t = std::time(nullptr);
    struct tm tmLocal;
    // tm_isdst is negative when unknown; only a positive value counts as daylight saving.
    return localtime_r(&t, &tmLocal) != nullptr && tmLocal.tm_isdst > 0 ? 1 : 0;
}

int CCommonUtil::GetTimeZone()
{
    // The standard-time offset: callers add an hour themselves while GetDST() says so.
    const time_t t = std::time(nullptr);
    struct tm tmLocal;
    if (localtime_r(&t, &tmLocal) == nullptr)
        return 0;
    // tm_gmtoff gives seconds east of UTC with daylight saving included, hence the hour taken
    // away: +7200 in summer becomes 3600 and gives 1. The division truncates, so +5:30 (19800)
    // gives 5 and the half hour is lost.
    long lOffset = tmLocal.tm_gmtoff;
    if (tmLocal.tm_isdst > 0)
        lOffset -= 3600;
    return static_cast<int>(lOffset / 3600);
}

void CCommonUtil::GetDayBeginEndTime(const QDate& date, int& tBegin, int& tEnd)
{
    // Both outputs stay 0 for an invalid date, and each becomes 0 when LocalToSeconds cannot
    // represent it.
    tBegin = 0;
    tEnd = 0;
    if (!date.isValid())
        return;
    // Hour, minute and second stay 0 from the zero initialisation, so tBegin is local midnight,
    // which mktime may move when it falls in a daylight-saving gap.
    struct tm tmLocal = {};
    tmLocal.tm_year = date.year() - 1900;
    tmLocal.tm_mon = date.month() - 1;
    tmLocal.tm_mday = date.day();
    tmLocal.tm_isdst = -1;
    tBegin = LocalToSeconds(tmLocal);
    tmLocal.tm_hour = 23;
    tmLocal.tm_min = 59;
    tmLocal.tm_sec = 59;
    // The end is judged on its own, so on a day with a clock change tEnd - tBegin is 82799 or
    // 89999 rather than 86399.
    tmLocal.tm_isdst = -1;
    tEnd = LocalToSeconds(tmLocal);
}

void CCommonUtil::GetCurTime(int& tNow)
{
    tNow = static_cast<int>(std::time(nullptr));
}

std::string CCommonUtil::AscLocalTime2SysTime(const char* pszLocal)
{
    // Stored records keep local time in this very form, so normalising the text is enough; going
    // through seconds would move times that fall into a daylight-saving gap.
    struct tm tmLocal;
    // "2024/1/5T7:08:09 " becomes "2024-01-05 07:08:09"; text the parser rejects gives an empty
    // string.
    if (!ParseDateTime(pszLocal, tmLocal))
        return std::string();
    char buf[80];
    // The parser has range-checked every field and the year has four digits, so the text is always
    // 19 characters and fits buf.
    std::snprintf(buf, sizeof(buf), "%04d-%02d-%02d %02d:%02d:%02d", tmLocal.tm_year + 1900, tmLocal.tm_mon + 1,
                  tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min, tmLocal.tm_sec);
    return buf;
}

void CCommonUtil::SecCountToString2(int nSeconds, std::string& strOut)
{
    // Negative durations are written as "00:00:00".
    if (nSeconds < 0)
        nSeconds = 0;
    char buf[48];
    // Hours are not wrapped at 24 and may take more digits: 90061 gives "25:01:01".
    std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d", nSeconds / 3600, nSeconds / 60 % 60, nSeconds % 60);
    strOut = buf;
}

int CCommonUtil::TimeStringToSecCount2(const char* pszTime)
{
    if (pszTime == nullptr)
        return 0;
    const char* p = pszTime;
    int nHour = 0, nMinute = 0, nSecond = 0;
    // Same field rules as the date parser, one or two digits each, but no surrounding blanks are
    // allowed.
    if (!ReadNumber(p, 2, nHour) || *p++ != ':' || !ReadNumber(p, 2, nMinute) || *p++ != ':' ||
        !ReadNumber(p, 2, nSecond) || *p != '\0')
        return 0;
    // Hours are not limited on their own, only the total: "24:00:00" (86400) passes while
    // "24:00:01" gives 0, like invalid text.
    if (nMinute > 59 || nSecond > 59)
        return 0;
    const int nTotal = nHour * 3600 + nMinute * 60 + nSecond;
    return nTotal <= 86400 ? nTotal : 0;
}

// ---------------------------------------------------------------------------------------------
// Playback speeds, layouts, walls, streams

int CCommonUtil::IsPlayForward(int nSpeed)
{
    // Codes 1xx play backward at the rates of the codes below 100, 3xx backward at those of 2xx.
    return (nSpeed >= 100 && nSpeed < 200) || (nSpeed >= 300 && nSpeed < 400) ? 0 : 1;
}

double CCommonUtil::GetPlaybackSpeedMagnification(int nSpeed)
{
    // Codes not listed, 0 included, fall back to 1.0, the same as code 3. The backward codes give
    // negative rates, e.g. 105 and 302 both give -4.0.
    switch (nSpeed) {
    case 1:
        return 0.25;
    case 2:
        return 0.5;
    case 3:
        return 1.0;
    case 4:
        return 2.0;
    case 5:
    case 202:
        return 4.0;
    case 6:
    case 203:
        return 8.0;
    case 7:
    case 204:
        return 16.0;
    case 103:
        return -1.0;
    case 104:
        return -2.0;
    case 105:
    case 302:
        return -4.0;
    case 303:
        return -8.0;
    case 304:
        return -16.0;
    default:
        return 1.0;
    }
}

int CCommonUtil::GetWndCountByViewLayout(int nLayout)
{
    // The panes of each layout; any other value counts as the four-pane layout.
    static const int s_counts[] = {1, 2, 3, 4, 4, 1, 5, 5, 6, 7, 8, 9, 10, 10, 13, 16, 17, 25, 32, 36, 64, 1};
    // The bounds come from the table's size: layout 3 gives 4 panes, 21 gives 1, and -1 or 22 fall
    // back to 4.
    if (nLayout < 0 || nLayout >= static_cast<int>(sizeof(s_counts) / sizeof(s_counts[0])))
        return 4;
    return s_counts[nLayout];
}

int CCommonUtil::GetRealPixel(int nFmt, int& nWidth, int& nHeight)
{
    struct Size
    {
        int nWidth;
        int nHeight;
    };
    static const Size s_sizes[] = {{720, 486},   {720, 576},   {1024, 768},  {1280, 720},  {1280, 720},  {1280, 720},
                                   {1280, 720},  {1280, 720},  {1280, 1024}, {1360, 768},  {1400, 1050}, {1440, 900},
                                   {1600, 1200}, {1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1080},
                                   {1920, 1080}, {1920, 1080}, {1920, 1080}, {1920, 1200}, {2048, 1536}, {2560, 1600},
                                   {2560, 1440}, {3840, 2160}, {3840, 2160}};
    // Formats 0 to 26 map to a size, e.g. 3 gives 1280 by 720. Any other value returns 0 and
    // leaves nWidth and nHeight as they were.
    if (nFmt < 0 || nFmt >= static_cast<int>(sizeof(s_sizes) / sizeof(s_sizes[0])))
        return 0;
    nWidth = s_sizes[nFmt].nWidth;
    nHeight = s_sizes[nFmt].nHeight;
    return 1;
}

int CCommonUtil::GetDefaultWallLayout(unsigned int nChnCount, int& nRows, int& nCols)
{
    // The floating square root may land next to the integer one; step to the exact floor.
    unsigned long long nRoot = static_cast<unsigned long long>(std::sqrt(static_cast<double>(nChnCount)));
    // 10 channels give a root of 3 and ceil(10/3) = 4 columns, so 3 rows by 4; 16 gives 4 by 4,
    // and 0 becomes 1 by 1.
    while (nRoot > 0 && nRoot * nRoot > nChnCount)
        --nRoot;
    // unsigned long long keeps (nRoot + 1) squared from overflowing for counts up to UINT_MAX.
    while ((nRoot + 1) * (nRoot + 1) <= nChnCount)
        ++nRoot;
    if (nRoot == 0)
        nRoot = 1;
    const unsigned long long nColumns = (nChnCount + nRoot - 1) / nRoot;
    nRows = static_cast<int>(nRoot);
    nCols = static_cast<int>(std::max<unsigned long long>(nColumns, 1));
    return 0;
}

int CCommonUtil::SwitchStreamId(int nLayout, int nStream)
{
    // 255 asks for the stream that suits the pane size: main for one pane, sub for a few, the
    // third stream for many small panes.
    if (nStream != 255)
        return nStream;
    // Layout 0 (1 pane) gives stream 0, layout 3 (4 panes) gives 1, and layout 12 (10 panes) gives
    // 2.
    const int nPanes = GetWndCountByViewLayout(nLayout);
    if (nPanes <= 1)
        return 0;
    return nPanes < 10 ? 1 : 2;
}

int CCommonUtil::SwitchWallStreamId(int nLayout, int nStream)
{
    if (nStream != 255)
        return nStream;
    // Only two streams are used here: one pane gets 0 and any larger layout 1.
    return GetWndCountByViewLayout(nLayout) <= 1 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Addresses and secrets

unsigned long CCommonUtil::ToULongIp(const std::string& strIp)
{
    unsigned long lValue = 0;
    size_t nPos = 0;
    // Exactly four parts of 1 to 3 digits, each at most 255, pack as a<<24 | b<<16 | c<<8 | d, so
    // the first part fills the high byte. Values such as 256, blanks or a fifth part give 0, the
    // same result as the all-zero address.
    for (int nPart = 0; nPart < 4; ++nPart) {
        if (nPart > 0) {
            if (nPos >= strIp.size() || strIp[nPos] != '.')
                return 0;
            ++nPos;
        }
        unsigned int nOctet = 0;
        size_t nDigits = 0;
        while (nPos < strIp.size() && strIp[nPos] >= '0' && strIp[nPos] <= '9') {
            nOctet = nOctet * 10 + static_cast<unsigned int>(strIp[nPos] - '0');
            ++nPos;
            // More than three digits can only be out of range (and would overflow eventually).
            if (++nDigits > 3)
                return 0;
        }
        if (nDigits == 0 || nOctet > 255)
            return 0;
        lValue = (lValue << 8) | nOctet;
    }
    // Trailing text such as a port ":80" turns the whole result into 0.
    return nPos == strIp.size() ? lValue : 0;
}

void CCommonUtil::ClearTextEncrypt(const std::string& strPlain, std::string& strOut)
{
    // Encrypts with the installation key via the secrets module. Its bool result is not passed on,
    // so an empty strOut follows both an empty input and a failure.
    torvel::secrets::EncryptText(strPlain, strOut);
}

bool CCommonUtil::ClearTextDecrypt(const std::string& strIn, std::string& strOut)
{
    // Passes on the module's result: text without the cipher prefix comes back unchanged with
    // true.
    return torvel::secrets::DecryptText(strIn, strOut);
}

void CCommonUtil::Encrypt(const std::string& strPlain, std::string& strOut)
{
    // The output is a keyed one-way hash as 32 lowercase hex digits, identical on every
    // installation for the same input.
    torvel::secrets::HashPassword(strPlain, strOut);
}

bool CCommonUtil::Decrypt(const std::string& strIn, std::string& strOut)
{
    // Takes the same path as ClearTextDecrypt: it reverses ClearTextEncrypt output and passes
    // other text through unchanged.
    return torvel::secrets::DecryptText(strIn, strOut);
}

// ---------------------------------------------------------------------------------------------
// Permissions

const int PERMISSION_CAPABILITY_SET[] = {100, 101, 102, 103, 200, 201, 202, 300, 400, 500, 501, 600, 601,
                                         602, 603, 604, 605, 700, 701, 800, 801, 900, 1000, 1100, 1101, 1200};
// The count is derived from the array, giving 26 here.
const int PERMISSION_CAPABILITY_COUNT = static_cast<int>(sizeof(PERMISSION_CAPABILITY_SET) / sizeof(int));

int CCommonUtil::ConvertPermToNormal(int nCapabilityId, int nSide)
{
    struct Entry
    {
        int nId;
        int nMenuSide;
        int nDeviceSide;
    };
    static const Entry s_entries[] = {
        {100, 0, -1},  {101, 34, -1},  {102, 35, -1},  {103, 36, -1},  {200, 37, -1}, {201, 1, -1},  {202, 38, -1},
        {300, 3, -1},  {400, 7, -1},   {500, 5, 6},    {501, 39, 40},  {600, 41, -1}, {601, 42, -1}, {602, 43, -1},
        {603, 44, -1}, {604, 45, -1},  {605, 28, -1},  {700, 46, 46},  {701, 47, 47}, {800, 2, 48},  {801, 31, -1},
        {900, 49, -1}, {1000, 29, -1}, {1100, 32, -1}, {1101, 33, -1}, {1200, 13, -1}};
    // Side 0 picks the menu-side code and 1 the device-side one; any other side, an unknown id or
    // a -1 entry gives -1. For example, 500 gives 5 on side 0 and 6 on side 1, while 100 gives -1
    // on side 1.
    if (nSide != 0 && nSide != 1)
        return -1;
    for (const Entry& entry : s_entries) {
        if (entry.nId == nCapabilityId)
            return nSide == 0 ? entry.nMenuSide : entry.nDeviceSide;
    }
    return -1;
}

int CCommonUtil::IsMenuPermissionType(int nCapabilityId)
{
    // Each of the eight ids listed has -1 as its device-side code in ConvertPermToNormal's table;
    // any other id gives 0.
    switch (nCapabilityId) {
    case 300:
    case 400:
    case 605:
    case 801:
    case 1000:
    case 1100:
    case 1101:
    case 1200:
        return 1;
    default:
        return 0;
    }
}

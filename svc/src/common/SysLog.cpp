// The library's log: one line per call in logs/client.log of the data folder.

#include "CommonUtil.h"
#include "ServiceManager.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace {

const off_t kRotateBytes = 10 * 1024 * 1024;
const int kKeptFiles = 5;
const int kDefaultEchoLevel = 4;

struct LogState
{
    std::mutex mutex;
    std::string strPath; // the open file's name, in the file system's encoding
    int fd = -1;
    dev_t dev = 0;
    ino_t ino = 0;
};

LogState& State()
{
    // Never destroyed: objects torn down after main may still log.
    static LogState* s_pState = new LogState;
    return *s_pState;
}

void WriteAll(int fd, const char* pData, size_t nLen)
{
    while (nLen > 0) {
        const ssize_t n = ::write(fd, pData, nLen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        pData += n;
        nLen -= static_cast<size_t>(n);
    }
}

int EchoLevel()
{
    bool bOk = false;
    const int nLevel = qEnvironmentVariableIntValue("TORVEL_LOG_LEVEL", &bOk);
    return bOk ? nLevel : kDefaultEchoLevel;
}

// Callers name their source as a short project path ("UI/pop_info"); a full __FILE__ path is
// cut to the part below the project's top folders so that lines stay short.
const char* SourceName(const char* pszFile)
{
    if (pszFile == nullptr || *pszFile == '\0')
        return "?";
    if (*pszFile != '/')
        return pszFile;
    for (const char* pszTop : {"/UI/", "/svc/", "/tests/", "/bench/"}) {
        if (const char* p = std::strstr(pszFile, pszTop))
            return p + 1;
    }
    return pszFile;
}

std::string BuildLine(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine, const char* pText,
                      size_t nTextLen)
{
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tmLocal = {};
    localtime_r(&ts.tv_sec, &tmLocal);

    char head[192];
    const int nHead =
        std::snprintf(head, sizeof(head), "%04d-%02d-%02d %02d:%02d:%02d.%03d %d %lld 0x%llx ", tmLocal.tm_year + 1900,
                      tmLocal.tm_mon + 1, tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min, tmLocal.tm_sec,
                      static_cast<int>(ts.tv_nsec / 1000000), nLevel, static_cast<long long>(pid),
                      static_cast<unsigned long long>(reinterpret_cast<quintptr>(tid)));

    std::string strLine;
    strLine.reserve(static_cast<size_t>(nHead) + 64 + nTextLen);
    strLine.append(head, static_cast<size_t>(nHead));
    strLine.append(SourceName(pszFile));
    strLine.push_back(':');
    strLine.append(std::to_string(nLine));
    strLine.push_back(' ');
    // A line per call, whatever the text holds, so that readers can split the file on newlines.
    for (size_t i = 0; i < nTextLen; ++i) {
        const char c = pText[i];
        if (c == '\n')
            strLine.append("\\n");
        else if (c == '\r')
            strLine.append("\\r");
        else
            strLine.push_back(c);
    }
    strLine.push_back('\n');
    return strLine;
}

void CloseLocked(LogState& state)
{
    if (state.fd >= 0)
        ::close(state.fd);
    state.fd = -1;
    state.strPath.clear();
}

bool OpenLocked(LogState& state, const QString& strFolder, const std::string& strPath)
{
    QDir().mkpath(strFolder);
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    state.fd = fd;
    state.strPath = strPath;
    state.dev = st.st_dev;
    state.ino = st.st_ino;
    return true;
}

// client.log becomes client.log.1, each older file moves one number up and the oldest is dropped.
void RotateLocked(LogState& state, const std::string& strPath)
{
    CloseLocked(state);
    ::unlink((strPath + "." + std::to_string(kKeptFiles)).c_str());
    for (int n = kKeptFiles - 1; n >= 1; --n)
        ::rename((strPath + "." + std::to_string(n)).c_str(), (strPath + "." + std::to_string(n + 1)).c_str());
    ::rename(strPath.c_str(), (strPath + ".1").c_str());
}

void WriteLog(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine, const char* pText,
              size_t nTextLen)
{
    const std::string strLine = BuildLine(pid, tid, nLevel, pszFile, nLine, pText, nTextLen);
    // The data folder is looked up at every call because it may change while the process runs.
    const QString strFolder = CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/");
    const std::string strPath = QFile::encodeName(strFolder + QStringLiteral("client.log")).toStdString();

    LogState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);

    // The name is checked at every line: the folder may have changed, or the file may have been
    // removed or rotated by another process, and then the open descriptor leads nowhere useful.
    struct stat st;
    const bool bNamed = ::stat(strPath.c_str(), &st) == 0;
    if (state.fd >= 0 && (state.strPath != strPath || !bNamed || st.st_dev != state.dev || st.st_ino != state.ino))
        CloseLocked(state);
    if (bNamed && st.st_size > 0 && st.st_size + static_cast<off_t>(strLine.size()) > kRotateBytes)
        RotateLocked(state, strPath);
    if (state.fd < 0)
        OpenLocked(state, strFolder, strPath);

    if (state.fd >= 0)
        WriteAll(state.fd, strLine.data(), strLine.size());
    if (nLevel >= EchoLevel())
        WriteAll(STDERR_FILENO, strLine.data(), strLine.size());
}

} // namespace

void CServiceManager::SysLog(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine,
                             const QString& strText)
{
    const QByteArray text = strText.toUtf8();
    WriteLog(pid, tid, nLevel, pszFile, nLine, text.constData(), static_cast<size_t>(text.size()));
}

void CServiceManager::SysLog(qint64 pid, Qt::HANDLE tid, int nLevel, const char* pszFile, int nLine,
                             const char* pszFormat, ...)
{
    std::string strText;
    if (pszFormat != nullptr) {
        // Most lines fit the stack buffer; longer ones are formatted again at their full size.
        char buf[512];
        va_list args;
        va_start(args, pszFormat);
        va_list argsAgain;
        va_copy(argsAgain, args);
        const int n = std::vsnprintf(buf, sizeof(buf), pszFormat, args);
        va_end(args);
        if (n < 0) {
            strText = "(log text could not be formatted: ";
            strText += pszFormat;
            strText += ")";
        } else if (static_cast<size_t>(n) < sizeof(buf)) {
            strText.assign(buf, static_cast<size_t>(n));
        } else {
            strText.resize(static_cast<size_t>(n) + 1);
            std::vsnprintf(&strText[0], strText.size(), pszFormat, argsAgain);
            strText.resize(static_cast<size_t>(n));
        }
        va_end(argsAgain);
    }
    WriteLog(pid, tid, nLevel, pszFile, nLine, strText.data(), strText.size());
}

/*
 * Picks a session's wording and date format from the configured language. ChineseSession reads the
 * language code under the configuration lock. The text and date helpers take the resulting flag,
 * so the Site overload of SessionDateTime is that lookup followed by the formatting.
 */
#include "SessionLanguage.h"

#include "Site.h"

#include <QDateTime>
#include <QLocale>

#include <mutex>

namespace torvel {

bool ChineseSession(Site* pSite)
{
    std::lock_guard<std::mutex> lock(pSite->configMutex);
    return pSite->config.strLanguage == "Chs";
}

std::string SessionText(bool bChinese, const char* pszEng, const char* pszChs)
{
    return bChinese ? pszChs : pszEng;
}

std::string SessionDateTime(bool bChinese, long long tTime)
{
    // The C locale writes English dates the same on every machine, whatever its own locale.
    const QLocale locale = bChinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale::c();
    // The seconds are read as UTC, then turned into the machine's local time before the locale
    // writes them.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(tTime).toLocalTime();
    return (locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(when.time(), QLocale::LongFormat))
        .toStdString();
}

std::string SessionDateTime(Site* pSite, long long tTime)
{
    return SessionDateTime(ChineseSession(pSite), tTime);
}

} // namespace torvel

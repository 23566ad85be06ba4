#pragma once
// Texts the library composes itself (the names it hands over, the texts it writes) are in the
// session's language, the language code of the system configuration; what the client names from
// a code it translates itself. Every such text of the stand-in is chosen here, and every date or
// time inside one is written by SessionDateTime, so that all of them follow one rule.

#include <string>

namespace torvel {

class Site;

// Whether the session's language is Simplified Chinese. Takes the configuration's lock: call it
// before taking the tree's or any other family's.
bool ChineseSession(Site* pSite);

// pszChs in a Chinese session, else pszEng.
std::string SessionText(bool bChinese, const char* pszEng, const char* pszChs);

// A moment (seconds since 1970 UTC), in local time, as the language writes a date and a time:
// its short date form and its long time form ("13 Dec 2026 23:50:48 UTC", "2026/12/13 UTC
// 下午11:50:48").
std::string SessionDateTime(bool bChinese, long long tTime);
std::string SessionDateTime(Site* pSite, long long tTime);

} // namespace torvel

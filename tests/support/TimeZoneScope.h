#pragma once
// Sets the process time zone for the life of the object, so local-time code is tested away from
// UTC and across daylight-saving changes whatever zone the machine runs in. Make it before the
// first time call that should see the zone.

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

namespace testsupport {

class TimeZoneScope
{
public:
    explicit TimeZoneScope(const char* pszZone) : m_bHad(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", pszZone);
        tzset();
    }
    ~TimeZoneScope()
    {
        if (m_bHad)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

private:
    bool m_bHad;
    QByteArray m_saved;
};

} // namespace testsupport

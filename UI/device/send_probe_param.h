#pragma once
// What one discovery pass probes: the whole network, an address segment, or both.

#include <QString>

class SendProbeParam
{
public:
    int m_nEnableAuto = 0;
    int m_nEnableSection = 0;
    QString m_strStartAddress;
    QString m_strEndAddress;
};

#pragma once
// The stored form of alarm linkages, shared by the alarm-configuration family and the seed.

#include "AlarmBeans.h"

#include <QByteArray>

#include <string>

namespace torvel {

// The key of one linkage: target, device code, alarm type and alarm input.
std::string AlarmLinkKey(long long lTarget, const std::string& strDevCode, int nAlarmType,
                         const std::string& strAlarmInput);
QByteArray AlarmLinkToJson(const CAlarmLinkActCfg& cfg);
bool AlarmLinkFromJson(const QByteArray& json, CAlarmLinkActCfg& cfg);

} // namespace torvel

#pragma once
// What every alarm list derives from a record: its time in seconds, the key under which its
// pictures are found, the display name of an alarm source. Shared by the alarm centre and the
// modules that show alarms.

#include "AlarmBeans.h"
#include "SvcTypes.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// The alarm time text ("yyyy-MM-dd HH:mm:ss", local time) in seconds since 1970, truncated to
// 32 bits; 0 for a text that is no such time.
N_TIME_T GetAlarmSeconds(const std::string& strAlarmTime);

// The pictures of an alarm are found by its whole source id, its time in seconds and its type:
// two alarms of one source, second and type share them. The id stays 64-bit: the channels of
// one recorder differ only above the low 32 bits.
struct AlarmPictureKey
{
    qint64 lSrcId = 0;
    N_TIME_T tAlarmTime = 0;
    int nAlarmType = 0;
    bool operator==(const AlarmPictureKey& o) const
    {
        return lSrcId == o.lSrcId && tAlarmTime == o.tAlarmTime && nAlarmType == o.nAlarmType;
    }
    bool operator!=(const AlarmPictureKey& o) const { return !(*this == o); }
};
AlarmPictureKey GetAlarmPictureKey(const CAlarmBean& alarm);

// Whether a point lies on the icon of a table cell: strictly between nLeft and nRight pixels
// from the cell's left edge and strictly between its top and bottom.
bool InCellIcon(const QRect& rcCell, const QPoint& pt, int nLeft, int nRight);

// The display name of an alarm source: the device's name for a device alarm, "device:channel"
// for a channel, "" for a channel the library does not know.
QString GetAlarmSrcName(const CAlarmSrcBean& source);

// How many alarms of a list a table does not show yet, by record id.
int CountUnlisted(const QList<CAlarmBean>& lstAll, const QList<CAlarmBean>& lstShown);

// Shows a message in the message bar: 0 failure, 1 information.
void ShowAlarmMsg(int nKind, const QString& strText);
// One line of the client log from the alarm centre's sources.
void AlarmLog(int nLevel, const char* pszFile, int nLine, const QString& strText);

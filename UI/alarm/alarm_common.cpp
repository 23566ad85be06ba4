/*
 * Turns alarm records into the values the alarm lists show and sorts by, and passes messages and
 * log lines on to the client's services. Times are parsed from one fixed text format into seconds,
 * and the picture key is built from that time. Source names come from the service manager: first
 * it is asked whether the alarm belongs to a device, and otherwise the name is looked up through
 * the channel.
 */
#include "alarm_common.h"

#include "DeviceBeans.h"
#include "ServiceManager.h"

#include "pop_info.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSet>
#include <QThread>

N_TIME_T GetAlarmSeconds(const std::string& strAlarmTime)
{
    // The format carries no zone, so the text is read as local time; any other layout or a blank
    // string fails to parse.
    const QDateTime time =
        QDateTime::fromString(QString::fromUtf8(strAlarmTime.c_str()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!time.isValid())
        return 0;
    // Milliseconds are divided by 1000, which drops any fraction of a second before the cast.
    return static_cast<N_TIME_T>(time.toMSecsSinceEpoch() / 1000);
}

AlarmPictureKey GetAlarmPictureKey(const CAlarmBean& alarm)
{
    AlarmPictureKey key;
    key.lSrcId = alarm.m_lSrcId;
    key.tAlarmTime = GetAlarmSeconds(alarm.m_strAlarmTime);
    key.nAlarmType = alarm.m_nAlarmType;
    return key;
}

bool InCellIcon(const QRect& rcCell, const QPoint& pt, int nLeft, int nRight)
{
    return rcCell.isValid() && pt.x() > rcCell.left() + nLeft && pt.x() < rcCell.left() + nRight &&
           pt.y() > rcCell.top() && pt.y() < rcCell.bottom();
}

// Each entry of lstAll is counted on its own: all ids {1,2,2,3} with shown {2} give 2.
int CountUnlisted(const QList<CAlarmBean>& lstAll, const QList<CAlarmBean>& lstShown)
{
    QSet<qint64> setShown;
    for (const CAlarmBean& alarm : lstShown)
        setShown.insert(alarm.m_lAlarmId);
    int nUnlisted = 0;
    for (const CAlarmBean& alarm : lstAll)
        nUnlisted += setShown.contains(alarm.m_lAlarmId) ? 0 : 1;
    return nUnlisted;
}

QString GetAlarmSrcName(const CAlarmSrcBean& source)
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    CDeviceBean device;
    // A nonzero answer means a device alarm; the device lookup's own result is not checked.
    if (pSvc->IsDeviceAlarm(source.m_nAlarmType, source.m_lSrcId) != 0) {
        pSvc->DevGetElement(source.m_lSrcId, device);
        return QString::fromUtf8(device.m_strName.c_str());
    }
    CChannelBean channel;
    // A nonzero return means the channel is unknown, so the name is empty.
    if (pSvc->GetChnInfo(source.m_lSrcId, channel) != 0)
        return QString();
    pSvc->DevGetElement(channel.m_lDevId, device);
    return QString::fromUtf8(device.m_strName.c_str()) + QLatin1Char(':') +
           QString::fromUtf8(channel.m_strChnName.c_str());
}

void ShowAlarmMsg(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

void AlarmLog(int nLevel, const char* pszFile, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, pszFile, nLine,
                            strText);
}

/*
 * Formats epoch seconds as local date-time text, with the UTC offset cached per 900-second bucket
 * of the input time.
 */
#include "local_time_format.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QtMath>

#include <cstdio>

QString LocalTimeFormat::Format(N_TIME_T lTime)
{
    // qFloor keeps negative times in the right bucket: -1 s gives bucket -1, not 0. The offset is
    // taken at the bucket's start and reused for every time inside it.
    const qint64 lBucket = qFloor(double(lTime) / kBucketSecs);
    auto it = m_offsets.constFind(lBucket);
    if (it == m_offsets.constEnd())
        it = m_offsets.insert(lBucket, QDateTime::fromSecsSinceEpoch(lBucket * kBucketSecs).offsetFromUtc());
    const qint64 lLocal = qint64(lTime) + it.value();
    // Splits local seconds into a day count and seconds of day; 90061 gives day 1 and 3661 s,
    // which prints as 1970/01/02  01:01:01.
    const qint64 lDays = qFloor(double(lLocal) / 86400.0);
    const int nSecs = int(lLocal - lDays * 86400);
    const QDate date = QDate(1970, 1, 1).addDays(lDays);
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%04d/%02d/%02d  %02d:%02d:%02d", date.year(), date.month(), date.day(), nSecs / 3600,
                  nSecs / 60 % 60, nSecs % 60);
    return QString::fromLatin1(sz);
}

QString LocalTimeFormat::WidestText(const QString& strFormat, const QFontMetrics& fm)
{
    QChar chWidest = QLatin1Char('0');
    // Ties keep the lower digit, so '0' wins when all digits are equally wide.
    for (char ch = '1'; ch <= '9'; ++ch) {
        if (fm.horizontalAdvance(QLatin1Char(ch)) > fm.horizontalAdvance(chWidest))
            chWidest = QLatin1Char(ch);
    }
    QString strText = strFormat;
    for (QChar& ch : strText) {
        if (ch.isLetter())
            ch = chWidest;
    }
    return strText;
}

QString LocalTimeFormat::FormatPattern()
{
    return QStringLiteral("yyyy/MM/dd  hh:mm:ss");
}

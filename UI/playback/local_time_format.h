#pragma once
// "yyyy/MM/dd  hh:mm:ss" in local time, as the playback lists show times. Asking the time zone
// for every time of a few thousand rows costs most of a list's rebuild, so the offset from UTC
// is asked once per quarter of an hour (zones change their offset only at such boundaries).
// One object serves one rebuild; it keeps the offsets it has asked.

#include "SvcTypes.h"

#include <QHash>
#include <QString>

class QFontMetrics;

class LocalTimeFormat
{
public:
    QString Format(N_TIME_T lTime);

    // The widest text a date-time format ("yyyy/MM/dd", "hh:mm:ss", ...) can give in a font:
    // every letter of the format drawn as the font's widest digit. Widgets that show such texts
    // are sized from it, so no date is ever cut.
    static QString WidestText(const QString& strFormat, const QFontMetrics& fm);
    // The form of Format's texts.
    static QString FormatPattern();

private:
    static constexpr qint64 kBucketSecs = 900;
    QHash<qint64, int> m_offsets;
};

#pragma once
// Reads a comma-separated file back into rows of fields: quoted fields may hold commas,
// doubled quotes and line breaks. A byte-order mark (UTF-8, 16 or 32) names the encoding and is
// skipped; without one the text is UTF-8, whatever the locale.

#include <QList>
#include <QString>
#include <QStringList>

class CsvReader
{
public:
    // Strict refuses a malformed file. Lenient takes what spreadsheets and hand editing leave:
    // a stray quote inside a field stays a character, an unclosed quote runs to the end of the
    // file, and spaces around unquoted fields are kept as part of them.
    enum Mode { Strict, Lenient };

    // The rows of the file; false (with a reason) when it cannot be read or parsed.
    static bool ReadFile(const QString& strPath, QList<QStringList>& lstRows, QString* pError = nullptr,
                         Mode mode = Strict);
    static bool Parse(const QByteArray& baData, QList<QStringList>& lstRows, QString* pError = nullptr,
                      Mode mode = Strict);
};

#pragma once
// Reads a comma-separated file back into rows of fields: quoted fields may hold commas,
// doubled quotes and line breaks; a UTF-8 byte-order mark is skipped; the text is UTF-8.

#include <QList>
#include <QString>
#include <QStringList>

class CsvReader
{
public:
    // The rows of the file; false (with a reason) when it cannot be read or parsed.
    static bool ReadFile(const QString& strPath, QList<QStringList>& lstRows, QString* pError = nullptr);
    static bool Parse(const QByteArray& baData, QList<QStringList>& lstRows, QString* pError = nullptr);
};

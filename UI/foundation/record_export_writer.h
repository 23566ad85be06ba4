#pragma once
// A record export: a CSV file and the folder "Image" beside it that holds the records' pictures,
// whose paths the CSV cells name. Picture names come from the records, so they are made safe
// before use: only the base name is kept, characters a file name may not hold are replaced, and
// every name is used once per export, so no picture overwrites another or lands outside Image/.
// The CSV file appears only when Commit succeeds; create the writer on the thread that writes.

#include "csv_writer.h"

#include <QSet>
#include <QString>
#include <QStringList>

class QByteArray;

class RecordExportWriter
{
public:
    explicit RecordExportWriter(const QString& strCsvPath);

    // Opens the CSV file, then makes the Image folder; false when the CSV cannot be made.
    bool Open();
    bool WriteRow(const QStringList& lstField);
    // False (and no CSV in place) when any line failed to be written.
    bool Commit();
    void Cancel();
    QString ErrorString() const;

    // The Image folder, absolute, with its closing separator.
    QString ImageFolder() const { return m_strImageFolder; }

    // Writes one picture of record lId under a safe form of strName and returns its full path;
    // empty when there is no name or no data, or the file cannot be written. strKind names the
    // picture ("face", "snapshot", ...) in the name made for a record whose own name is unusable.
    QString WritePicture(long long lId, const QString& strKind, const QString& strName, const QByteArray& baData);

    // The base name of strName with the forbidden file-name characters replaced by "_"; a name
    // left empty, "." or ".." becomes "<id>_<kind>.jpg".
    static QString SafeFileName(long long lId, const QString& strKind, const QString& strName);

private:
    // A name not used before in this export: strName itself, or with "_2", "_3", ... before
    // its extension.
    QString UniqueName(const QString& strName);

    // the CSV file and the picture folder
    CsvWriter m_csv;
    QString m_strImageFolder;
    // the picture names taken so far, folded to lower case for file systems that ignore case
    QSet<QString> m_setUsed;
};

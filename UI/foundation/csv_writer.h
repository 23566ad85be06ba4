#pragma once
// Writes a comma-separated file that survives its data: UTF-8 with a byte-order mark, every
// field quoted (commas, quotes and line breaks stay inside their field), one line feed per
// line, and cells that a spreadsheet would run as a formula made plain text. The file appears
// under its name only when Commit succeeds; until then an existing file of that name is left
// as it was, and a writer that is dropped or cancelled leaves nothing behind.

#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

class CsvWriter
{
public:
    explicit CsvWriter(const QString& strPath);
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // Opens the temporary file and writes the byte-order mark; false when it cannot be made.
    bool Open();
    bool IsOpen() const;
    // One line of fields; false once any write failed.
    bool WriteRow(const QStringList& lstField);
    // Puts the file in place; false (and nothing in place) when any write failed.
    bool Commit();
    // Drops what was written; an existing file of that name stays untouched.
    void Cancel();

    QString GetPath() const { return m_strPath; }
    QString ErrorString() const;

    // A text starting with =, +, - or @ gets a leading apostrophe, so that spreadsheets show
    // it instead of running it.
    static QString Neutralise(const QString& strField);
    // One field as it stands in the file: neutralised, quoted, inner quotes doubled.
    static QByteArray EncodeField(const QString& strField);

private:
    // the file's final name, and its temporary stand-in until Commit
    QString m_strPath;
    std::unique_ptr<QSaveFile> m_pFile;
    bool m_bFailed;
};

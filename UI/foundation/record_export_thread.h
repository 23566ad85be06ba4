#pragma once
// The export of a record search on the task thread: the records an export's own count found are
// fetched one a call from the library's kept set and written as CSV lines, their pictures into
// the Image folder beside the file. The family's export names the columns and writes a fetched
// record's lines.

#include "waitingdlg.h"

#include <QString>
#include <QStringList>

class RecordExportWriter;

class RecordExportThread : public TaskThread
{
    Q_OBJECT

public:
    // 0 when the CSV file was written; 1 when it could not be made or written (nothing in place).
    int DoTask() override;

    QString GetPath() const { return m_strPath; }
    // The records that could not be fetched, after the task.
    int GetSkipped() const { return m_nSkipped; }
    // Why the file could not be written, after a failed task.
    QString GetError() const { return m_strError; }

protected:
    // nCount records are read from the kept set into strPath.
    RecordExportThread(const QString& strPath, int nCount);

    // What became of one record.
    enum RecordOutcome { Written, Skipped, WriteFailed };

    virtual QStringList HeaderFields() const = 0;
    // Fetches record nIndex of the kept set and writes its lines; Skipped when it could not be
    // fetched, WriteFailed when the writer failed.
    virtual RecordOutcome ExportRecord(int nIndex, RecordExportWriter& writer) = 0;

    // the number of records counted
    int m_nCount;

private:
    // Logs the failure and keeps its reason.
    int Fail(const QString& strReason);

    // the CSV file
    QString m_strPath;
    // the outcome
    int m_nSkipped;
    QString m_strError;
};

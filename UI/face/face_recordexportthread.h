#pragma once
// The export of a face record search on the task thread: the records the search counted are
// fetched one a call from the library's kept set and written as CSV lines, their pictures into
// the Image folder beside the file. The tab's own export names the columns and fills a line.

#include "waitingdlg.h"

#include <QString>
#include <QStringList>

class CFaceAlarmLogInfo;
class RecordExportWriter;

class FaceRecordExportThread : public TaskThread
{
    Q_OBJECT

public:
    FaceRecordExportThread(const QString& strPath, int nCount);

    // 0 when the CSV file was written; 1 when it could not be made or written (nothing in place).
    int DoTask() override;

    QString GetPath() const { return m_strPath; }
    int GetCount() const { return m_nCount; }
    // The records that could not be fetched, after the task.
    int GetSkipped() const { return m_nSkipped; }
    // Why the file could not be written, after a failed task.
    QString GetError() const { return m_strError; }
    // Tells the operator how the task ended: a failure in the message bar, else the finish (with
    // the records skipped) in the question box.
    void TellOutcome(int nResult) const;

protected:
    // The library's record type the export reads: stored alarms unless the tab's export says.
    virtual int RecordType() const;
    virtual QStringList HeaderFields() const = 0;
    // A record's line; its pictures are written through the writer as their columns are filled.
    virtual QStringList RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const = 0;

private:
    // Logs the failure and keeps its reason.
    int Fail(const QString& strReason);

    // the inputs: the CSV file and the number of records counted
    QString m_strPath;
    int m_nCount;
    // the outcome
    int m_nSkipped;
    QString m_strError;
};

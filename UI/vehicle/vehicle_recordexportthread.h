#pragma once
// The export of a vehicle record search on the task thread: the records that the export's own
// count found are fetched one a call from the library's kept set of their type and written as
// CSV lines, each plate picture into the Image folder beside the file. The passing and alarm
// exports differ only in the record type and in the context their header is translated in.

#include "waitingdlg.h"

#include <QString>

class VehicleRecordExportThread : public TaskThread
{
    Q_OBJECT

public:
    // 0 when the CSV file was written; 1 when it could not be made or written (nothing in place).
    int DoTask() override;

    QString GetPath() const { return m_strFilePath; }
    int GetTotal() const { return m_nTotal; }
    // The records that could not be fetched, after the task.
    int GetSkipped() const { return m_nSkipped; }
    // Why the file could not be written, after a failed task.
    QString GetError() const { return m_strError; }

protected:
    VehicleRecordExportThread(const QString& strFilePath, int nTotal, int nRecordType);

private:
    // Logs the failure and keeps its reason.
    int Fail(const QString& strReason);

    // the inputs: the CSV file, the number of records counted and their type
    QString m_strFilePath;
    int m_nTotal;
    int m_nRecordType;
    // the outcome
    int m_nSkipped;
    QString m_strError;
};

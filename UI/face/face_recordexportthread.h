#pragma once
// The export of a face record search on the task thread: the records the search counted are
// fetched one a call from the library's kept set and written as CSV lines, their pictures into
// the Image folder beside the file. The tab's own export names the columns and fills a line.

#include "record_export_thread.h"

class CFaceAlarmLogInfo;

class FaceRecordExportThread : public RecordExportThread
{
    Q_OBJECT

public:
    FaceRecordExportThread(const QString& strPath, int nCount);

    int GetCount() const { return m_nCount; }
    // Tells the operator how the task ended: a failure in the message bar, else the finish (with
    // the records skipped) in the question box.
    void TellOutcome(int nResult) const;

protected:
    // The library's record type the export reads: stored alarms unless the tab's export says.
    virtual int RecordType() const;
    // The columns and a record's line; its pictures are written through the writer as their
    // columns are filled. Unless the tab's export says: time, source, the snapshot and the face.
    QStringList HeaderFields() const override;
    virtual QStringList RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const;
    RecordOutcome ExportRecord(int nIndex, RecordExportWriter& writer) override;
};

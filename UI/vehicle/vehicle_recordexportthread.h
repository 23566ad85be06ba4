#pragma once
// The export of a vehicle record search on the task thread: the records that the export's own
// count found are fetched one a call from the library's kept set of their type and written as
// CSV lines, each plate picture into the Image folder beside the file. The passing and alarm
// exports differ only in the record type and in the context their header is translated in.

#include "record_export_thread.h"

class VehicleRecordExportThread : public RecordExportThread
{
    Q_OBJECT

public:
    int GetTotal() const { return m_nCount; }

protected:
    VehicleRecordExportThread(const QString& strFilePath, int nTotal, int nRecordType);

    // The header is translated in the context of the passing or alarm export.
    QStringList HeaderFields() const override;
    RecordOutcome ExportRecord(int nIndex, RecordExportWriter& writer) override;

private:
    // the type of the records counted
    int m_nRecordType;
};

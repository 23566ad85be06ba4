#pragma once
// The blacklist alarm export: time, source, the member's data and the three pictures a line.

#include "face_recordexportthread.h"

class ExportBRecordThread : public FaceRecordExportThread
{
    Q_OBJECT

public:
    ExportBRecordThread(const QString& strPath, int nCount);

protected:
    QStringList HeaderFields() const override;
    QStringList RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const override;
};

#pragma once
// The pass-through record export: time, source and the scene and face pictures a line.

#include "face_recordexportthread.h"

class ExportRecordPassingThread : public FaceRecordExportThread
{
    Q_OBJECT

public:
    ExportRecordPassingThread(const QString& strPath, int nCount);

protected:
    int RecordType() const override;
    // A fetched pass-through record carries its face only: the scene is asked for as the detail
    // asks for it, so that the snapshot column names the picture written for it.
    QStringList RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const override;
};

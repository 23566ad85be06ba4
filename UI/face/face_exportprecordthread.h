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
};

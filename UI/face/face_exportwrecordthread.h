#pragma once
// The whitelist alarm export: time, source, the snapshot and the face a line.

#include "face_recordexportthread.h"

class ExportWRecordThread : public FaceRecordExportThread
{
    Q_OBJECT

public:
    ExportWRecordThread(const QString& strPath, int nCount);
};

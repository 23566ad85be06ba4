#include "face_exportprecordthread.h"

#include "RecognitionBeans.h"

ExportRecordPassingThread::ExportRecordPassingThread(const QString& strPath, int nCount)
    : FaceRecordExportThread(strPath, nCount)
{
}

int ExportRecordPassingThread::RecordType() const
{
    return FACE_RECORD_PASSING;
}

#include "face_exportprecordthread.h"

#include "svc_access.h"

#include "RecognitionBeans.h"

ExportRecordPassingThread::ExportRecordPassingThread(const QString& strPath, int nCount)
    : FaceRecordExportThread(strPath, nCount)
{
}

int ExportRecordPassingThread::RecordType() const
{
    return FACE_RECORD_PASSING;
}

QStringList ExportRecordPassingThread::RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const
{
    if (record.m_strScenePicName.empty() || !record.m_baScenePic.isNull())
        return FaceRecordExportThread::RecordFields(record, writer);
    CFaceAlarmLogInfo withScene = record;
    // A record without a scene keeps its cell empty, as a record without a name does.
    if (Svc()->FaceGetBigPicSingle(withScene) != 0)
        withScene.m_baScenePic = QByteArray();
    return FaceRecordExportThread::RecordFields(withScene, writer);
}

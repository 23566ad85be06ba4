#include "face_exportprecordthread.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "record_export_writer.h"

ExportRecordPassingThread::ExportRecordPassingThread(const QString& strPath, int nCount)
    : FaceRecordExportThread(strPath, nCount)
{
}

int ExportRecordPassingThread::RecordType() const
{
    return FACE_RECORD_PASSING;
}

QStringList ExportRecordPassingThread::HeaderFields() const
{
    return {tr("Alarm Time"), tr("Alarm Source"), tr("Snapshot Image"), tr("Face Image")};
}

QStringList ExportRecordPassingThread::RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const
{
    return {QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))),
            QString::fromStdString(record.m_strSrcName),
            writer.WritePicture(record.m_lId, QStringLiteral("snapshot"),
                                QString::fromStdString(record.m_strScenePicName), record.m_baScenePic),
            writer.WritePicture(record.m_lId, QStringLiteral("face"), QString::fromStdString(record.m_strFacePicName),
                                record.m_baFacePic)};
}

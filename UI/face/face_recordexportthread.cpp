/*
 * Defines the face-record export on top of RecordExportThread. ExportRecord fetches the record at
 * one index from the library's result set of RecordType. It builds that record's fields through
 * the virtual RecordFields and writes them as one row. TellOutcome turns the task's result and
 * skip count into a message for the operator.
 */
#include "face_recordexportthread.h"

#include "face_messages.h"
#include "face_recordquery.h"
#include "my_messag_box.h"
#include "record_export_writer.h"
#include "svc_access.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QFileInfo>

#include <list>

FaceRecordExportThread::FaceRecordExportThread(const QString& strPath, int nCount) : RecordExportThread(strPath, nCount)
{
}

int FaceRecordExportThread::RecordType() const
{
    return FaceRecordQuery::kRecordType;
}

QStringList FaceRecordExportThread::HeaderFields() const
{
    return {tr("Alarm Time"), tr("Alarm Source"), tr("Snapshot Image"), tr("Face Image")};
}

QStringList FaceRecordExportThread::RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const
{
    // The picture columns hold what WritePicture returns for each picture. That picture is written
    // under the record's id with a "snapshot" or "face" tag.
    return {QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))),
            QString::fromStdString(record.m_strSrcName),
            writer.WritePicture(record.m_lId, QStringLiteral("snapshot"),
                                QString::fromStdString(record.m_strScenePicName), record.m_baScenePic),
            writer.WritePicture(record.m_lId, QStringLiteral("face"), QString::fromStdString(record.m_strFacePicName),
                                record.m_baFacePic)};
}

FaceRecordExportThread::RecordOutcome FaceRecordExportThread::ExportRecord(int nIndex, RecordExportWriter& writer)
{
    std::list<CFaceAlarmLogInfo> lstRecord;
    // One record at nIndex. A failed read or an empty answer is reported as Skipped, not
    // WriteFailed.
    if (Svc()->FaceAlarmGetElement(nIndex, 1, RecordType(), lstRecord) != 0 || lstRecord.empty())
        return Skipped;
    return writer.WriteRow(RecordFields(lstRecord.front(), writer)) ? Written : WriteFailed;
}

void FaceRecordExportThread::TellOutcome(int nResult) const
{
    // Any nonzero result counts as a failure, and the message names only the file, not its folder.
    if (nResult != 0) {
        facemsg::ShowFailure(tr("Export failed: %1 could not be written.").arg(QFileInfo(GetPath()).fileName()));
        return;
    }
    if (GetSkipped() > 0)
        MyMessagBox::ShowMsg(2, tr("Export finished, %1 skipped.").arg(GetSkipped()));
    else
        MyMessagBox::ShowMsg(2, tr("Export finished."));
}

/*
 * Supplies the blacklist alarm export's twelve columns: the header names and, for each record, the
 * matching texts, with the three picture cells holding what the writer returns for each picture it
 * stores.
 */
#include "face_exportbrecordthread.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "face_libform.h"
#include "record_export_writer.h"

ExportBRecordThread::ExportBRecordThread(const QString& strPath, int nCount) : FaceRecordExportThread(strPath, nCount)
{
}

QStringList ExportBRecordThread::HeaderFields() const
{
    // The header and RecordFields list the same twelve columns in the same order.
    return {tr("Alarm Time"),    tr("Alarm Source"),   tr("Name"),       tr("Gender"),
            tr("Date of Birth"), tr("ID No."),         tr("Country"),    tr("Province"),
            tr("City"),          tr("Snapshot Image"), tr("Face Image"), tr("Library Photo")};
}

QStringList ExportBRecordThread::RecordFields(const CFaceAlarmLogInfo& record, RecordExportWriter& writer) const
{
    return {QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(record.m_tTime))),
            QString::fromStdString(record.m_strSrcName),
            QString::fromStdString(record.m_strName),
            FaceLibForm::GetGenderText(record.m_nGender != 0),
            QString::fromStdString(record.m_strBirth),
            QString::fromStdString(record.m_strIdNo),
            QString::fromStdString(record.m_strCountry),
            QString::fromStdString(record.m_strProvince),
            QString::fromStdString(record.m_strCity),
            writer.WritePicture(record.m_lId, QStringLiteral("snapshot"),
                                QString::fromStdString(record.m_strScenePicName), record.m_baScenePic),
            writer.WritePicture(record.m_lId, QStringLiteral("face"), QString::fromStdString(record.m_strFacePicName),
                                record.m_baFacePic),
            writer.WritePicture(record.m_lId, QStringLiteral("library"),
                                QString::fromStdString(record.m_strLibPhotoName), record.m_baLibPhoto)};
}

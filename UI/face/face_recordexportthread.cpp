#include "face_recordexportthread.h"

#include "face_messages.h"
#include "face_recordquery.h"
#include "my_messag_box.h"
#include "record_export_writer.h"
#include "svc_access.h"

#include <QFileInfo>

#include <list>

FaceRecordExportThread::FaceRecordExportThread(const QString& strPath, int nCount)
    : m_strPath(strPath), m_nCount(nCount), m_nSkipped(0)
{
}

int FaceRecordExportThread::RecordType() const
{
    return FaceRecordQuery::kRecordType;
}

int FaceRecordExportThread::Fail(const QString& strReason)
{
    UI_LOG(4, QStringLiteral("Open file [%1] failed").arg(m_strPath));
    m_strError = strReason;
    return 1;
}

int FaceRecordExportThread::DoTask()
{
    // Made here, so that its file belongs to this thread.
    RecordExportWriter writer(m_strPath);
    if (!writer.Open())
        return Fail(writer.ErrorString());
    if (!writer.WriteRow(HeaderFields())) {
        writer.Cancel();
        return Fail(writer.ErrorString());
    }
    // One record a call keeps a single record in memory however large the export is.
    std::list<CFaceAlarmLogInfo> lstRecord;
    for (int i = 0; i < m_nCount; ++i) {
        if (Svc()->FaceAlarmGetElement(i, 1, RecordType(), lstRecord) != 0 || lstRecord.empty()) {
            ++m_nSkipped;
            continue;
        }
        if (!writer.WriteRow(RecordFields(lstRecord.front(), writer))) {
            const QString strReason = writer.ErrorString();
            writer.Cancel();
            return Fail(strReason);
        }
    }
    if (!writer.Commit())
        return Fail(writer.ErrorString());
    return 0;
}

void FaceRecordExportThread::TellOutcome(int nResult) const
{
    if (nResult != 0) {
        facemsg::ShowFailure(tr("Export failed: %1 could not be written.").arg(QFileInfo(m_strPath).fileName()));
        return;
    }
    if (m_nSkipped > 0)
        MyMessagBox::ShowMsg(2, tr("Export finished, %1 skipped.").arg(m_nSkipped));
    else
        MyMessagBox::ShowMsg(2, tr("Export finished."));
}

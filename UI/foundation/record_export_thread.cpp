#include "record_export_thread.h"

#include "record_export_writer.h"
#include "svc_access.h"

RecordExportThread::RecordExportThread(const QString& strPath, int nCount)
    : m_nCount(nCount), m_strPath(strPath), m_nSkipped(0)
{
}

int RecordExportThread::Fail(const QString& strReason)
{
    UI_LOG(4, QStringLiteral("Open file [%1] failed").arg(m_strPath));
    m_strError = strReason;
    return 1;
}

int RecordExportThread::DoTask()
{
    // Made here, so that its file belongs to this thread.
    RecordExportWriter writer(m_strPath);
    if (!writer.Open())
        return Fail(writer.ErrorString());
    writer.ReserveNames(m_nCount);
    if (!writer.WriteRow(HeaderFields())) {
        writer.Cancel();
        return Fail(writer.ErrorString());
    }
    // One record a call keeps a single record in memory however large the export is.
    for (int i = 0; i < m_nCount; ++i) {
        const RecordOutcome eOutcome = ExportRecord(i, writer);
        if (eOutcome == Skipped) {
            ++m_nSkipped;
        } else if (eOutcome == WriteFailed) {
            const QString strReason = writer.ErrorString();
            writer.Cancel();
            return Fail(strReason);
        }
    }
    if (!writer.Commit())
        return Fail(writer.ErrorString());
    return 0;
}

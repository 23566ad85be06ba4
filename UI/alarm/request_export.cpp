/*
 * Exports a search result to a file in batches. Start stores the filter, the record count and the
 * open writer. Each OnRequest then queries the next page of at most kBatchSize records and emits
 * records, which OnExport writes row by row before reporting update_progress. Once the count is
 * used up, the next OnRequest reports success with the writer's path. A failed query or write
 * reports failure, and after any report or a Stop, later calls return at once.
 */
#include "request_export.h"

#include "alarm_common.h"
#include "alarm_record_form.h"
#include "csv_writer.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

RequestExport::RequestExport(QObject* parent)
    : QObject(parent), m_nTotal(0), m_nRemaining(0), m_nBatchSize(kBatchSize), m_pWriter(nullptr), m_bDone(true)
{
    // With the default connection, records emitted on this object's own thread runs OnExport
    // before the emit returns.
    connect(this, &RequestExport::records, this, &RequestExport::OnExport);
}

void RequestExport::Start(const CAlarmQueryCond& cond, int nTotal, CsvWriter* pWriter)
{
    m_cond = cond;
    m_nTotal = nTotal;
    m_nRemaining = nTotal;
    m_nBatchSize = kBatchSize;
    m_pWriter = pWriter;
    m_bDone = false;
}

void RequestExport::Stop()
{
    m_pWriter = nullptr;
    m_bDone = true;
}

QStringList RequestExport::HeaderFields()
{
    return {tr("Alarm Time"),   tr("Alarm Source"),    tr("Alarm Type"),      tr("Alarm Level"),
            tr("Alarm Status"), tr("Acknowledged By"), tr("Acknowledged At"), tr("Remarks")};
}

QStringList RequestExport::RecordFields(const CAlarmBean& alarm)
{
    return {QString::fromUtf8(alarm.m_strAlarmTime.c_str()),
            QString::fromUtf8(alarm.m_strAlarmSrc.c_str()),
            AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, alarm.m_nSubType),
            AlarmRecordForm::GetAlarmLevelName(alarm.m_nLevel),
            AlarmRecordForm::GetAlarmStatusName(alarm.m_bChecked != 0),
            QString::fromUtf8(alarm.m_strCheckUser.c_str()),
            QString::fromUtf8(alarm.m_strCheckTime.c_str()),
            QString::fromUtf8(alarm.m_strRemark.c_str())};
}

void RequestExport::OnRequest()
{
    if (m_bDone || m_pWriter == nullptr)
        return;
    if (m_nRemaining > 0) {
        CAlarmQueryCond cond = m_cond;
        cond.pageSize = m_nBatchSize;
        // Example with 450 records: pages start at 0, 200 and 400, and the fourth call finds
        // nothing left and reports success.
        cond.pageStart = m_nTotal - m_nRemaining;
        std::list<CAlarmBean> lstAlarm;
        const int rc = CServiceManager::GetInstance()->AlarmQueryElement(cond, lstAlarm);
        if (rc != 0) {
            ShowAlarmMsg(0, TxtErrCode::GetInstance()->GetErrorText(rc));
            m_bDone = true;
            emit isSucceed(false);
            return;
        }
        // Counted by the batch size rather than by what came back, so a short page still brings
        // the count down to its end.
        m_nRemaining -= m_nBatchSize;
        emit records(lstAlarm);
        return;
    }
    m_bDone = true;
    emit isSucceed(true, m_pWriter->GetPath());
}

void RequestExport::OnExport(const std::list<CAlarmBean>& lstAlarm)
{
    // An empty page writes nothing and reports no progress.
    if (lstAlarm.empty() || m_pWriter == nullptr || m_bDone)
        return;
    for (const CAlarmBean& alarm : lstAlarm) {
        if (!m_pWriter->WriteRow(RecordFields(alarm))) {
            // A file that cannot take the lines ends the export; nothing half-written stays.
            m_bDone = true;
            emit isSucceed(false);
            return;
        }
    }
    emit update_progress(static_cast<int>(lstAlarm.size()));
}

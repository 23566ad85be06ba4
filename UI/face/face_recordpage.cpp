/*
 * Implements the search flow the record pages share. CountSearch builds the conditions and counts
 * them in m_resultSet. QueryPage reads the page named in the pager's box from that set and hands
 * it to ShowPage. The paging slots move the box before asking for a page. The export counts in a
 * separate set and passes the count to the thread the subclass makes.
 */
#include "face_recordpage.h"

#include "face_filechooser.h"
#include "face_messages.h"
#include "face_recordexportthread.h"

#include <list>

FaceRecordPage::FaceRecordPage(QWidget* parent, int nRecordType)
    : WaitTaskWidget(parent, true, false), m_nTotal(0), m_nRecordType(nRecordType), m_resultSet(nRecordType)
{
}

bool FaceRecordPage::CountSearch()
{
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    const int nResult = m_resultSet.Count(cond);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return false;
    }
    m_nTotal = m_resultSet.Total();
    return true;
}

void FaceRecordPage::QueryPage()
{
    std::list<CFaceAlarmLogInfo> lstRecord;
    bool bRead = false;
    // Errors are reported, but only bRead decides whether the shown page is replaced, so a read
    // that brings no page leaves the old records on screen.
    const int nResult = m_resultSet.ReadPage(m_pager, lstRecord, bRead);
    m_nTotal = m_resultSet.Total();
    if (nResult != 0)
        facemsg::ShowError(nResult);
    if (!bRead)
        return;
    m_lstRecord = QList<CFaceAlarmLogInfo>(lstRecord.begin(), lstRecord.end());
    ShowPage();
}

void FaceRecordPage::on_homeBtn_clicked()
{
    if (m_pager.Home())
        QueryPage();
}

void FaceRecordPage::on_prevBtn_clicked()
{
    if (m_pager.Prev())
        QueryPage();
}

void FaceRecordPage::on_nextBtn_clicked()
{
    if (m_pager.Next())
        QueryPage();
}

void FaceRecordPage::on_lastBtn_clicked()
{
    if (m_pager.Last())
        QueryPage();
}

void FaceRecordPage::setCurrentPage()
{
    if (m_pager.Typed())
        QueryPage();
}

void FaceRecordPage::OnPerPageChanged(int)
{
    // A new page size changes the page count, so the box goes back to page 1 before the read.
    m_pager.SetPageBox(1);
    QueryPage();
}

void FaceRecordPage::ExportSearch(const QString& strTitle, const QString& strFileName, const QString& strFilter)
{
    const QString strPath = FaceFileChooser::Choose(this, FaceFileChooser::Save, strTitle, strFileName, strFilter);
    if (strPath.isEmpty())
        return;
    // The conditions on screen, as they stand; the export reads its set one record at a time.
    CAlarmQueryCond cond;
    BuildQueryCond(cond);
    cond.pageSize = 1;
    cond.pageStart = 0;
    int nCount = 0;
    // The page's own set is gone after this count: its next page fetch counts its search again.
    const int nResult = FaceResultSet::CountOther(cond, m_nRecordType, nCount);
    if (nResult != 0) {
        facemsg::ShowError(nResult);
        return;
    }
    // The task starts even when the count is 0.
    StartTask(MakeExportThread(strPath, nCount));
}

void FaceRecordPage::OnTaskDone(int nResult, TaskThread* pThread)
{
    // Only export tasks are answered here; other tasks end without a message.
    if (auto* pExport = qobject_cast<FaceRecordExportThread*>(pThread))
        pExport->TellOutcome(nResult);
}

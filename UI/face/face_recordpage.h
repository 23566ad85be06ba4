#pragma once
// What the face record pages do alike with their search: the count of the conditions on screen
// in the page's own result set, the paging bar and the page it names, read from that set, and the
// export of every match behind the busy overlay. The page builds the conditions, shows a page's
// records and makes the export.

#include "AlarmBeans.h"
#include "RecognitionBeans.h"
#include "face_pager.h"
#include "face_resultset.h"
#include "waitingdlg.h"

#include <QList>
#include <QString>

class FaceRecordExportThread;

class FaceRecordPage : public WaitTaskWidget
{
    Q_OBJECT

public:
    // The page reads the library's result set of nRecordType.
    FaceRecordPage(QWidget* parent, int nRecordType);

    // The query of the conditions on screen, a page of the per-page choice from the start.
    virtual void BuildQueryCond(CAlarmQueryCond& cond) = 0;

    int GetTotal() const { return m_nTotal; }
    int GetPageCount() const { return m_pager.PageCount(); }
    int GetCurPage() const { return m_pager.CurPage(); }
    const QList<CFaceAlarmLogInfo>& GetRecords() const { return m_lstRecord; }

protected slots:
    // The paging bar, reached by its Designer object names and its own signals.
    void setCurrentPage();
    void OnPerPageChanged(int nIndex);
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();

protected:
    // Counts the conditions on screen as the page's search; false after a failure was told.
    bool CountSearch();
    // Reads the page of the page box into m_lstRecord and shows it; a failure is told, and
    // nothing changes when no page was read.
    void QueryPage();
    // Shows m_lstRecord, the page just read.
    virtual void ShowPage() = 0;
    // Asks for the file, counts the conditions on screen in a set that is no page's own, and
    // starts the export of what it found.
    void ExportSearch(const QString& strTitle, const QString& strFileName, const QString& strFilter);
    virtual FaceRecordExportThread* MakeExportThread(const QString& strPath, int nCount) = 0;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

    // paging of the page's last successful search
    int m_nTotal;
    FacePager m_pager;
    // the records of the page on show
    QList<CFaceAlarmLogInfo> m_lstRecord;

private:
    // the library's record type, and the page's own result set of it
    int m_nRecordType;
    FaceResultSet m_resultSet;
};

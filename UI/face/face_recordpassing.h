#pragma once
// The pass-through records: faces the cameras captured without an alarm, searched by time range
// and camera name, paged from the library's result set as a grid of picture tiles whose column
// count follows the grid's width, with the clicked record's details beside the grid and the
// export of every match behind the busy overlay. The page reads the result set of pass-through
// records, which an export's count replaces; it recounts its own last search before it reads a
// page of a set that is no longer its own.

#include "AlarmBeans.h"
#include "RecognitionBeans.h"
#include "face_pager.h"
#include "face_resultset.h"
#include "waitingdlg.h"

#include <QList>
#include <QPixmap>

namespace Ui {
class FaceRecordPassing;
}

class FaceRecordPassing : public WaitTaskWidget
{
    Q_OBJECT

public:
    // Each tile takes this many pixels of the grid's width.
    static const int kCellStride = 246;

    explicit FaceRecordPassing(QWidget* parent = nullptr);
    ~FaceRecordPassing() override;

    // Conditions back to today, no records shown, the detail hidden; the paging keeps its state.
    void InitPage();
    void ResetConditions();
    // The query of the inputs on screen, a page of the per-page choice from the start.
    void BuildQueryCond(CAlarmQueryCond& cond);

    int GetTotal() const { return m_nTotal; }
    int GetPageCount() const { return m_pager.PageCount(); }
    int GetCurPage() const { return m_pager.CurPage(); }
    int GetSelectedId() const { return m_nSelId; }
    const QList<CFaceAlarmLogInfo>& GetRecords() const { return m_lstRecord; }

public slots:
    // A tile was clicked: its record's details, when it is on the page.
    void OnCellClicked(int nId);

private slots:
    void on_btnToday_clicked();
    void on_btnLast7Days_clicked();
    void on_btnLast1Month_clicked();
    void setCurrentPage();
    void OnPerPageChanged(int nIndex);
    void on_homeBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_exportBtn_clicked();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

private:
    // The quick button that was pressed checked, the other two not.
    void CheckQuickButton(QObject* pButton);
    void Query();
    // Reads and shows the page of the page box.
    void QueryPage();
    // Rebuilds the grid from the page's records for the grid's width.
    void ShowRecords();
    // The tiles a row of the grid holds at its width.
    int ColumnsForGrid() const;
    // Shows or hides the detail and lays the page out again at once, so that the grid's new
    // width counts in the rebuild that follows.
    void SetDetailVisible(bool bVisible);

    // the form
    Ui::FaceRecordPassing* ui;
    // paging of the last successful search
    int m_nTotal;
    FacePager m_pager;
    // the records of the page shown, and their tile pictures, made once per page fetch
    QList<CFaceAlarmLogInfo> m_lstRecord;
    QList<QPixmap> m_lstTilePic;
    // the record whose detail is shown; -1 for none
    int m_nSelId;
    // the grid holds the tiles of the page's records, laid out for its column count
    bool m_bGridShowsPage;
    // the page's own result set of pass-through records
    FaceResultSet m_resultSet;
};

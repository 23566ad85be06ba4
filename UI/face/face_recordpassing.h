#pragma once
// The pass-through records: faces the cameras captured without an alarm, searched by time range
// and camera name, paged from the library's result set as a grid of picture tiles whose column
// count follows the grid's width, with the clicked record's details beside the grid and the
// export of every match behind the busy overlay. The page reads the result set of pass-through
// records, which an export's count replaces; it recounts its own last search before it reads a
// page of a set that is no longer its own.

#include "face_recordpage.h"

#include <QList>
#include <QPixmap>

namespace Ui {
class FaceRecordPassing;
}

class FaceRecordPassing : public FaceRecordPage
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
    void BuildQueryCond(CAlarmQueryCond& cond) override;

    int GetSelectedId() const { return m_nSelId; }

public slots:
    // A tile was clicked: its record's details, when it is on the page.
    void OnCellClicked(int nId);

private slots:
    void on_btnToday_clicked();
    void on_btnLast7Days_clicked();
    void on_btnLast1Month_clicked();
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_exportBtn_clicked();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* event) override;
    void ShowPage() override;
    FaceRecordExportThread* MakeExportThread(const QString& strPath, int nCount) override;

private:
    // The quick button that was pressed checked, the other two not.
    void CheckQuickButton(QObject* pButton);
    void Query();
    // Rebuilds the grid from the page's records for the grid's width.
    void ShowRecords();
    // The tiles a row of the grid holds at its width.
    int ColumnsForGrid() const;
    // Shows or hides the detail and lays the page out again at once, so that the grid's new
    // width counts in the rebuild that follows.
    void SetDetailVisible(bool bVisible);

    // the form
    Ui::FaceRecordPassing* ui;
    // the tile pictures of the page shown, made once per page fetch
    QList<QPixmap> m_lstTilePic;
    // the record whose detail is shown; -1 for none
    int m_nSelId;
    // the grid holds the tiles of the page's records, laid out for its column count
    bool m_bGridShowsPage;
};

#pragma once
// What the blacklist and whitelist alarm record tabs share: the time range and alarm source
// conditions, the search counted by the library, the paging of its result set, the picture grid
// of the shown page, the tile click that fills the tab's detail panel, and the export behind the
// busy overlay. Both tabs read the library's result set of alarm records, which any search or
// export of that type replaces; a tab recounts its own last search before it reads a page of a
// set that is no longer its own.

#include "AlarmBeans.h"
#include "RecognitionBeans.h"
#include "face_pager.h"
#include "face_resultset.h"
#include "waitingdlg.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class CustomIconBtn;
class FaceRecordExportThread;
class PicTableWidget;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class FaceRecordQuery : public WaitTaskWidget
{
    Q_OBJECT

public:
    // The library's record type of stored alarms, which both tabs and their exports read.
    static const int kRecordType = 1;

    explicit FaceRecordQuery(QWidget* parent = nullptr);
    ~FaceRecordQuery() override;

    // Conditions back to their start, no records shown, the detail panel hidden; the paging bar
    // keeps its state until the next page fetch.
    void InitPage();
    // Unticks the conditions and empties their texts, today's range, page "1" of "/1".
    virtual void ResetConditions();
    // The query of the conditions on screen, in the library's item order, a page of the
    // per-page choice from the start.
    virtual void BuildQueryCond(CAlarmQueryCond& cond) = 0;

    int GetTotal() const { return m_nTotal; }
    int GetPageCount() const { return m_pager.PageCount(); }
    int GetCurPage() const { return m_pager.CurPage(); }
    const QList<CFaceAlarmLogInfo>& GetRecords() const { return m_lstRecord; }

public slots:
    // A tile of the grid was clicked: its record's details, when it is among those shown.
    void OnCellClicked(int nId);

protected slots:
    // The slots the tabs' forms reach by their Designer object names.
    void setTimeEnabled_slot();
    void setDevNameEnabled_slot();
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
    // Called by the tab once its form is built: finds the shared controls by their Designer
    // names, then gives them the style sheet's names; nColumns tiles go in a row.
    void BindForm(int nColumns, QWidget* pPagingBar, const QString& strPagingBarName);
    void OnTaskDone(int nResult, TaskThread* pThread) override;

    // The time items (when ticked) and the alarm source item (when ticked and not empty).
    void AppendTimeItems(CAlarmQueryCond& cond) const;
    void AppendSourceItem(CAlarmQueryCond& cond) const;
    // The alarm type item and the closing item, and the page of the per-page choice.
    void CloseQueryCond(CAlarmQueryCond& cond, const char* pszAlarmType) const;

    // The tab's own parts: the pictures of a record's tile (called on any thread) and its text
    // lines, the detail panel filled with a record, and the export of nCount records to strPath
    // with the texts of its file dialog.
    virtual QList<QImage> TilePictures(const CFaceAlarmLogInfo& record) const = 0;
    virtual QStringList TileTexts(const CFaceAlarmLogInfo& record) const = 0;
    virtual void ShowDetail(const CFaceAlarmLogInfo& record) = 0;
    virtual FaceRecordExportThread* MakeExportThread(const QString& strPath, int nCount) = 0;
    virtual QString ExportFileName() const = 0;

private:
    // Reads and shows the page of the page box.
    void QueryPage();
    void UpdatePageState();
    void ShowRecords();

    // the shared controls of the tab's form (owned by the form)
    QCheckBox* m_pTimeChk;
    QDateTimeEdit* m_pStartTimeEdit;
    QDateTimeEdit* m_pEndTimeEdit;
    QList<QPushButton*> m_lstQuickBtn;
    QCheckBox* m_pAlarmSrcChk;
    QLineEdit* m_pAlarmSrcEdit;
    QComboBox* m_pPerPageCombo;
    QLineEdit* m_pPageEdit;
    QLabel* m_pTotalLabel;
    QPushButton* m_pHomeBtn;
    QPushButton* m_pPrevBtn;
    QPushButton* m_pNextBtn;
    QPushButton* m_pLastBtn;
    PicTableWidget* m_pTable;
    QWidget* m_pFrameDetail;
    int m_nColumns;
    // paging of the tab's last successful search
    int m_nTotal;
    FacePager m_pager;
    // the tab's own result set of alarm records
    FaceResultSet m_resultSet;
    // the records of the page on show
    QList<CFaceAlarmLogInfo> m_lstRecord;
};

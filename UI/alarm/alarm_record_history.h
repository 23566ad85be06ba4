#pragma once
// The stored alarms: filters (time span, source, type or group, status, who acknowledged,
// levels), a search counted by the library and read page by page, details and acknowledgement
// of the checked records, and the export of the last search to a CSV file.

#include "AlarmBeans.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <functional>

class ALarmHistoryModelEx;
class AlarmLevelCheck;
class CsvWriter;
class CustomCheck;
class ProgressBarDialog;
class QTimer;
class RequestExport;

namespace Ui {
class AlarmRecordHistory;
}

class AlarmRecordHistory : public QWidget
{
    Q_OBJECT

public:
    // Asks the operator for the file to export to (parent); empty when cancelled.
    using FileChooser = std::function<QString(QWidget*)>;
    // The right to acknowledge alarms.
    static const int kAckPermission = 31;
    // The export asks the timer for one batch this often.
    static const int kExportIntervalMs = 10;

    explicit AlarmRecordHistory(QWidget* parent = nullptr);
    ~AlarmRecordHistory() override;

    // Filters off and an empty table; called after each login.
    void Reset();
    // Unchecks every filter switch and disables its control; all levels again.
    void ResetFilters();
    // Runs the search with the filters as they are; bFirstPage goes back to page 1.
    void Query(bool bFirstPage);
    // The condition of the filters as they are now, nCount records a request.
    void BuildQueryCond(int nCount, CAlarmQueryCond& cond);

    // The file chooser of Export; an empty one restores the file dialog.
    static void SetFileChooser(const FileChooser& chooser);

    ALarmHistoryModelEx* GetModel() const { return m_pModel; }
    int GetPageCount() const { return m_nPageCount; }
    int GetRecordTotal() const { return m_nRecordTotal; }
    RequestExport* GetExportWorker() const { return m_pExport; }
    bool IsExporting() const { return m_pExportTimer != nullptr; }

signals:
    void ResetCtrlSignal();
    void update_progress(int iProgress);
    // The export ended with every record written, or ended without its file.
    void export_finished();
    void export_failed();
    void quit_request();

public slots:
    void refreshBtnData();
    void IsExportSucceed(bool bSucceed, QString strPath);

private slots:
    void queryBtn_slot();
    void resetBtn_slot();
    void setTimeEnableed_slot();
    void setDevName_slot();
    void setALarmType_slot();
    void setAlarmStatus_slot();
    void setConfigUser_slot();
    void setAlarmSubType_slot();
    void subTypeBtn_slot();
    void OnSelectLevelAll();
    void OnSelectLevel();
    void historyDetailBtn_slot();
    void historyConfirmBtn_slot();
    void exportFileBtn_slot();
    void doubleClickedHistory_slot(QModelIndex index);
    void mouseEnterHitoryTableView(QModelIndex index);
    void onHistoryViewHeaderClicked(int column);
    void setCurrentPage(QString strText);
    void perPageChangedResetBtn_slot(int nIndex);
    void homBtnClicked();
    void prevBtnClicked();
    void nextBtnClicked();
    void lastBtnClicked();
    void on_btnDivider_clicked();
    void addDataToHistory_slot();
    void playRecordBtn_slot();

private:
    void InitControls();
    void FitFilterWidth();
    int PageSize() const;
    int CurrentPage() const;
    // Shows a page number without fetching: the caller fetches once.
    void SetPageText(int nPage);
    // The paging bar for a page of the page count: "/count" and the buttons that lead
    // somewhere.
    void ShowPager(int nPage);
    void ShowDetails(const CAlarmBean& alarm);
    // Ends an export: the timer, the worker's file, and the file itself.
    void EndExport(bool bKeepFile);

    // the form and the table (owned)
    Ui::AlarmRecordHistory* ui;
    ALarmHistoryModelEx* m_pModel;
    // the records of the page on show, in row order
    QList<CAlarmBean> m_lstRecords;
    // paging of the last search
    int m_nPageCount;
    int m_nRecordTotal;
    // the last search that succeeded and its record count: what Export writes
    CAlarmQueryCond m_lastCond;
    int m_nLastTotal;
    // the hidden sub-type filter
    QList<qint64> m_lstSubType;
    // the level filter
    CustomCheck* m_pSelectAll;
    QList<AlarmLevelCheck*> m_lstLevelCheck;
    // the export: the worker for the page's life; the timer and the file while one runs
    RequestExport* m_pExport;
    QTimer* m_pExportTimer;
    CsvWriter* m_pExportFile;
};

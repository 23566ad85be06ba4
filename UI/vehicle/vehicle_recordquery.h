#pragma once
// What the passing-record and plate-alarm record tabs share: the time span with its quick
// buttons, camera, plate and vehicle conditions, the search counted by the library, the paging
// of its result set, the table of a page with plate thumbnails, the row click that fills the
// tab's detail panel, and the export behind the busy overlay. The library keeps one result set
// per record type, which any search or export of that type replaces; a tab recounts its own last
// search before it reads a page of a set that is no longer its own.

#include "AlarmBeans.h"
#include "RecognitionBeans.h"
#include "result_set_owner.h"
#include "waitingdlg.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <list>

class CustomIconBtn;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class VehicleRecordExportThread;

class VehicleRecordQuery : public WaitTaskWidget
{
    Q_OBJECT

public:
    // What a column of the table or of the export shows of a record.
    enum Column {
        PlateImage,
        PlateNo,
        PlateColor,
        PlateType,
        VehicleType,
        VehicleColor,
        CameraName,
        SnapTime,
        Cause,
        Speed
    };
    struct ColumnDef
    {
        Column eColumn;
        int nWidth;
    };
    // "now" for the date defaults and the quick buttons; tests set their own.
    using Clock = std::function<QDateTime()>;
    // (parent, title, suggested file, filter) -> the path to save to; empty when cancelled.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

    ~VehicleRecordQuery() override;

    // Default conditions, no records, no detail, and no last search: the paging bar leads nowhere
    // until the next Search.
    void ResetPage();
    // Appends the conditions on screen to an empty condition, a page of the per-page choice from
    // the start.
    void GetQueryCond(CAlarmQueryCond& cond) const;

    int GetRecordType() const { return m_nRecordType; }
    int GetTotal() const { return m_nTotal; }
    int GetTotalPage() const { return m_nTotalPage; }
    int GetCurPage() const { return m_nCurPage; }
    const std::list<CVehicleRecordLogInfo>& GetRecords() const { return m_listRecord; }

    // An empty clock or chooser restores the real one.
    static void SetClock(const Clock& clock);
    static QDateTime Now();
    static void SetFileChooser(const FileChooser& chooser);

    // The untranslated header of a column; translated in this class's context, for the table and the file alike.
    static const char* ColumnHeader(Column eColumn);
    // The text of a column for a record (none for the picture column).
    static QString ColumnText(Column eColumn, const CVehicleRecordLogInfo& record);

public slots:
    // A cell of the table was clicked: its row's record, by the id in column 1.
    void OnCellClicked(int nRow, int nColumn);

protected slots:
    // The slots the tabs' forms reach by their Designer object names.
    void on_btnToday_clicked();
    void on_btnLast7Days_clicked();
    void on_btnLast1Month_clicked();
    void on_btnShow_clicked();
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
    VehicleRecordQuery(int nRecordType, QWidget* parent);

    // Called by the tab once its form is built: finds the shared widgets by their Designer names,
    // gives them the style sheet's names, fills the conditions and sets up the table's columns.
    void BindForm(const QList<ColumnDef>& lstColumn);
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;

    // A text shared by both tabs, translated in this class's context.
    QString PageText(const char* pszText) const;

    // The tab's own parts: conditions beyond the shared ones (before the closing item) and their
    // reset, the detail panel, the export thread and its dialog's texts.
    virtual void AppendTypeItems(CAlarmQueryCond& cond) const;
    virtual void ResetTypeConditions();
    virtual void ShowDetail(CVehicleRecordLogInfo& record) = 0;
    virtual void ClearDetail() = 0;
    virtual VehicleRecordExportThread* MakeExportThread(const QString& strPath, int nTotal) = 0;
    // Title, suggested file name and filter of the save dialog, translated.
    virtual QStringList ExportDialogTexts() const = 0;

private:
    void InitCondition();
    void InitPlateProvince();
    void ResetCondition();
    void QueryRecord();
    // Recounts the tab's last search when the kept set is no longer its own; false (with the
    // error shown) when the count fails.
    bool EnsureOwnResultSet();
    // Reads and shows the page the page edit names.
    void QueryPage();
    void UpdatePageCtrl();
    void FillTable();
    void SetTableRow(int nRow, const CVehicleRecordLogInfo& record);
    int PageSize() const;
    // The page edit as a number; 0 for an empty or unreadable text.
    long long PageEditValue() const;
    void SetPageEdit(long long nPage);
    void SetTotalText(int nFirst, int nLast);

    // the record type of the library's result set that the tab reads
    const int m_nRecordType;
    // the shared widgets of the tab's form (owned by the form)
    QDateTimeEdit* m_pStartTimeEdit;
    QDateTimeEdit* m_pEndTimeEdit;
    QList<QPushButton*> m_lstQuickBtn;
    QLineEdit* m_pNameEdit;
    QComboBox* m_pPlateBox;
    QLineEdit* m_pPlateEdit;
    QComboBox* m_pVehicleTypeBox;
    QComboBox* m_pPlateCorBox;
    QComboBox* m_pVehicleCorBox;
    QComboBox* m_pPerPageCombo;
    QLineEdit* m_pPageEdit;
    QLabel* m_pTotalLabel;
    QLabel* m_pPageCountLabel;
    QPushButton* m_pHomeBtn;
    QPushButton* m_pPrevBtn;
    QPushButton* m_pNextBtn;
    QPushButton* m_pLastBtn;
    QPushButton* m_pShowBtn;
    QTableWidget* m_pTable;
    QFrame* m_pFrameDetail;
    QList<Column> m_lstColumn;
    // paging of the tab's last successful search
    int m_nTotal;
    int m_nTotalPage;
    int m_nCurPage;
    // that search, and whether the library still keeps the set it made
    ResultSetOwner m_resultSet;
    // the records of the page on show, row i of the table showing element i
    std::list<CVehicleRecordLogInfo> m_listRecord;
};

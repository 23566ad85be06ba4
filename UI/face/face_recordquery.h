#pragma once
// What the blacklist and whitelist alarm record tabs share: the time range and alarm source
// conditions, the search counted by the library, the paging of its result set, the picture grid
// of the shown page, the tile click that fills the tab's detail panel, and the export behind the
// busy overlay. Both tabs read the library's result set of alarm records, which any search or
// export of that type replaces; a tab recounts its own last search before it reads a page of a
// set that is no longer its own.

#include "face_recordpage.h"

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

class FaceRecordQuery : public FaceRecordPage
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
    void on_queryBtn_clicked();
    void on_resetBtn_clicked();
    void on_exportBtn_clicked();

protected:
    // Called by the tab once its form is built: finds the shared controls by their Designer
    // names, then gives them the style sheet's names; nColumns tiles go in a row.
    void BindForm(int nColumns, QWidget* pPagingBar, const QString& strPagingBarName);
    // The conditions the tab builds are in the library's item order.

    // The time items (when ticked) and the alarm source item (when ticked and not empty).
    void AppendTimeItems(CAlarmQueryCond& cond) const;
    void AppendSourceItem(CAlarmQueryCond& cond) const;
    // The alarm type item and the closing item, and the page of the per-page choice.
    void CloseQueryCond(CAlarmQueryCond& cond, const char* pszAlarmType) const;

    // The tab's own parts: the pictures of a record's tile (called on any thread) and its text
    // lines, the detail panel filled with a record, and the file name its export proposes.
    virtual QList<QImage> TilePictures(const CFaceAlarmLogInfo& record) const = 0;
    virtual QStringList TileTexts(const CFaceAlarmLogInfo& record) const = 0;
    virtual void ShowDetail(const CFaceAlarmLogInfo& record) = 0;
    virtual QString ExportFileName() const = 0;

    void ShowPage() override;

private:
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
};

#pragma once
// The entry/exit records tab of the access-control page: a time range and door, person and
// card conditions, a search counted and paged by the library, and the export of every record
// of the last search to a CSV file.

#include "AccessBeans.h"
#include "modelex.h"
#include "tableviewex.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class NoFocusDelegate;

namespace Ui {
class AccessCtrlRcdForm;
}

// The records of one page: a check column and ten columns of record data.
class RcdModelEx : public ModelEx
{
    Q_OBJECT

public:
    RcdModelEx(QTableView* view, const QList<CAcsLog>& records, QObject* parent = nullptr);
    ~RcdModelEx() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Takes the list (shared, not copied) and refreshes: filter and sort again.
    void SetRecords(const QList<CAcsLog>& records);
    // Marks every shown row, or clears the marks when every row was marked.
    void ToggleCheckAll();

    // The text of a record in a column of the table (1 to 10), as the export writes it too.
    static QString CellText(const CAcsLog& log, int column);
    // The texts of columns 1 to 10.
    static QStringList RecordTexts(const CAcsLog& log);

    // the marked rows, in the order marked
    QList<int> m_lstCheckedRow;

public slots:
    void OnChangePos(int a, int b);

private:
    void InitHeader();

    // the view served (not owned)
    QTableView* m_pRcdView;
    QList<CAcsLog> m_lstRecord;
};

class RcdViewEx : public TableViewEx
{
    Q_OBJECT

public:
    explicit RcdViewEx(QWidget* parent = nullptr);
};

class AccessCtrlRcdForm : public QWidget
{
    Q_OBJECT

public:
    // Asks the operator for the file to export to (parent); empty when cancelled.
    using FileChooser = std::function<QString(QWidget*)>;
    enum TimeShortcut { kLast7Days = 0, kLast30Days = 1, kLast3Months = 2 };
    // Records asked for at a time by the export.
    static const int kExportBatch = 200;

    explicit AccessCtrlRcdForm(QWidget* parent = nullptr);
    ~AccessCtrlRcdForm() override;

    // Back to the state of a freshly opened tab, without asking the library; the page runs it
    // each time it adds the tab.
    void resetForm();

    // "Period:… Locks:…" of a record, "--" when it has neither.
    static QString GetAuthorizationText(const std::string& strPeriod, const std::string& strLocks);
    // The range a time shortcut stands for at the moment now: from 00:00:00 of the day 7 days,
    // 30 days or 3 calendar months back to 23:59:59 of today.
    static QPair<QDateTime, QDateTime> ShortcutRange(int nShortcut, const QDateTime& now);
    // The file chooser of Export; an empty one restores the file dialog.
    static void SetFileChooser(const FileChooser& chooser);

    RcdModelEx* GetModel() const { return m_pModel; }
    int GetTotal() const { return m_nTotal; }
    int GetPageCount() const { return m_nPageCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnQuery_clicked();
    void on_btnReset_clicked();
    void on_btnExport_clicked();
    void onRcdViewHeaderClicked(int section);
    void on_btnFirst_clicked();
    void on_btnLast_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void currentIndexChangedSlot(int index);
    void currentPageChangedSlot(QString text);
    void getQueryCondition(CAcsLogQueryInfo& query);
    void queryRecords();
    void refreshRecords();
    void on_labelLast7Days_clicked();
    void on_labelLast1Months_clicked();
    void on_labelLast3Months_clicked();
    void setTimeOption();

private:
    void updatePageButtons();
    void resetCondition();
    int PageSize() const;
    int CurrentPage() const;
    // Puts a number into the page edit without the fetch its change would start.
    void SetPageText(int nPage);
    void CheckShortcut(int nShortcut);
    // Writes the records of the last search in batches as they arrive; false with the text
    // of what failed.
    bool WriteExport(const QString& strPath, QString& strError);

    Ui::AccessCtrlRcdForm* ui;
    RcdModelEx* m_pModel;
    NoFocusDelegate* m_pDelegate;
    int m_nPageCount;
    // the number of records of the last successful search; 0 before one and after a failed one
    int m_nTotal;
    QList<CAcsLog> m_lstRecords;
    // the conditions of the last successful search: page turns and the export read this result
    CAcsLogQueryInfo m_lastQuery;
};

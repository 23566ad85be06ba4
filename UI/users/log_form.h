#pragma once
// The operation-log page: up to six filters narrowed further by the logged-in user's rank, a
// count kept by the service and read a page at a time, a record's details, and the export of
// the whole last query to a CSV file.

#include "page_form.h"

#include "EventBeans.h"
#include "LogBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QString>

#include <functional>

class LogModel;

namespace Ui {
class LogForm;
}

class LogForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Asks the operator for the file to export to (parent); empty when cancelled.
    using FileChooser = std::function<QString(QWidget*)>;
    // Operation logs were purged or their keep setting changed (group 26).
    static const int kEventLogsChanged = 32;

    explicit LogForm(QWidget* parent = nullptr);
    ~LogForm() override;

    // After a log-in: filters off and a query with the new user's rights, so nothing of the
    // previous user's result stays on show or ready for export.
    void InitPage() override;
    void Update(CEventBean& event) override;

    // Names of the log types (0 to 2) and of the modules (0 to 10); empty for any other id.
    static QString GetLogTypeName(int nId);
    static QString GetLogModuleName(int nId);
    // The file chooser of Export; an empty one restores the file dialog.
    static void SetFileChooser(const FileChooser& chooser);

    // The condition the checked filters give, before the narrowing by rank; false (with the
    // message shown) when the time span is refused.
    bool BuildCondition(QString& strCondition) const;
    // The condition narrowed by the logged-in user's rank, as it goes to the service.
    static QString NarrowByRank(const QString& strCondition);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_detailInfoBtn_clicked();
    void on_resetBtn_clicked();
    void on_queryBtn_clicked();
    void readTableData_slot(QModelIndex index);
    void on_firstPageBtn_clicked();
    void on_prevBtn_clicked();
    void on_nextBtn_clicked();
    void on_lastBtn_clicked();
    void on_refeshBtn_clicked();
    void on_exportBtn_clicked();
    void setCurrentPage();
    void on_cbxPage_currentIndexChanged(QString strText);
    void mouseEnterLogView(QModelIndex index);

private:
    void InitFilters();
    // Counts the records of the condition (narrowed by rank) and shows the first page; false
    // when the count failed, which leaves the page as it was.
    bool QueryLogs(const QString& strCondition);
    void ShowMsg(int nKind, const QString& strText);

    // the form and the table model
    Ui::LogForm* ui;
    LogModel* m_pModel;
    // the records of the page on show
    QList<CLogBean> m_lstLog;
    // paging of the last query
    quint32 m_nPageCount;
    quint32 m_nCurPage;
    quint32 m_nTotal;
    qint32 m_nPageSize;
};

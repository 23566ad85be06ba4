#pragma once
// The base of the stored-record list pages (views, sequences): a table of checked records over a
// CheckedIdModel with its hover row, its header's check-all and the keyword filter, and the
// change events of the library, which reach the GUI thread as copies and reload the list once
// per burst. The page attaches itself to its event group and reloads its own records.

#include "EventBeans.h"
#include "Observer.h"
#include "page_form.h"
#include "pending_events.h"

#include <QModelIndex>

class CheckedIdModel;
class QTableView;
class SearchEdit;

class CheckedListPage : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Library thread: hands a copy of a change event of the page's records to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

protected:
    // nChangeEvent: the event code that says the page's records changed.
    CheckedListPage(QWidget* parent, int nChangeEvent);

    // Connects the table, its header and the search box to the page, and the change events.
    void BindTable(QTableView* pTable, SearchEdit* pSearch, CheckedIdModel* pModel);
    // Reloads the records and the table.
    virtual void ReloadList() = 0;

private slots:
    void onTableViewHeaderClicked(int nColumn);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void OnReportEvent(CEventBean* pEvent);

private:
    // the change event's code, and the table's model (the page's)
    int m_nChangeEvent;
    CheckedIdModel* m_pListModel;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};

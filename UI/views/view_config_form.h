#pragma once
// The views page: the operator's own stored views, a keyword filter, the editor for adding and
// editing, and Delete of the checked views with one call. The table changes only when the
// library reports that the views changed.

#include "EventBeans.h"
#include "Observer.h"
#include "page_form.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>

class CViewBean;
class ViewConfigModel;

namespace Ui {
class ViewConfigForm;
}

class ViewConfigForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit ViewConfigForm(QWidget* parent = nullptr);
    ~ViewConfigForm() override;

    // The page loads when it is built and on change events only, not at log-in.
    void InitPage() override;
    void RefreshViews();

    // Library thread: hands a copy of a view-change event to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

private slots:
    void onTableViewHeaderClicked(int nColumn);
    void mouseEnterEncView(QModelIndex index);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void OnReportEvent(CEventBean* pEvent);
    void OnQueuedReload();

private:
    // the form and the table
    Ui::ViewConfigForm* ui;
    QList<CViewBean>* m_lstView;
    ViewConfigModel* m_pModel;
    // a burst of change events reloads once
    bool m_bReloadQueued;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};

#pragma once
// The sequence-resources page: every stored sequence with its status, a keyword filter, and the
// editor for adding and editing; Delete, Enable and Disable act on the checked sequences with
// one call each. The table changes only when the library reports that the sequences changed.

#include "EventBeans.h"
#include "Observer.h"
#include "page_form.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>

class CPatrolBean;
class PatrolModel;

namespace Ui {
class PatrolForm;
}

class PatrolForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit PatrolForm(QWidget* parent = nullptr);
    ~PatrolForm() override;

    // The page loads when it is built and on change events only, not at log-in.
    void InitPage() override;
    void RefreshPatrols();

    // Library thread: hands a copy of a sequence-change event to the GUI thread.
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
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();
    void OnReportEvent(CEventBean* pEvent);
    void OnQueuedReload();

private:
    void EnableChecked(int nEnable);

    // the form and the table
    Ui::PatrolForm* ui;
    QList<CPatrolBean>* m_lstPatrol;
    PatrolModel* m_pModel;
    // a burst of change events reloads once
    bool m_bReloadQueued;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};

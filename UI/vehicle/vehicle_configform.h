#pragma once
// The "Vehicle Monitoring" tab: one row per monitoring task, with Add, Delete of the checked
// tasks, and Edit, Delete and Enable/Disable on each row. The table is loaded when the page
// initialises and reloads whenever the library reports that the tasks changed; the page's own
// operations change it only through that report.

#include "EventBeans.h"
#include "Observer.h"
#include "pending_events.h"

#include <QWidget>

#include <list>

class CBatchTaskResult;
class CVehicleTaskInfo;
class QPushButton;

namespace Ui {
class VehicleConfigForm;
}

class VehicleConfigForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The table's columns.
    enum Column {
        ColCheck = 0,
        ColName = 1,
        ColPlate = 2,
        ColStart = 3,
        ColEnd = 4,
        ColCause = 5,
        ColDescription = 6,
        ColStatus = 7,
        ColOperation = 8,
        ColCount = 9
    };

    explicit VehicleConfigForm(QWidget* parent = nullptr);
    ~VehicleConfigForm() override;

    // Called after every log-in: loads the tasks.
    void InitPage();

    // Library thread: hands a copy of a task-change event to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void checkAll(int col);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void OnClickEdit();
    void OnClickDelete();
    void OnClickEnable();
    void RefreshTaskList();

private:
    bool IsAllChecked();
    void ShowTaskList(std::list<CVehicleTaskInfo>& lstTask);
    // The row's texts, with what its widgets need (task id, status).
    void SetRowData(int nRow, const CVehicleTaskInfo& task);
    // The row's check box and buttons, made when the row first comes into view.
    void SetRowWidgets(int nRow);
    // The row of the row button that sent the signal; -1 when there is none or it has no task.
    int SenderRow();
    long long RowTaskId(int nRow) const;
    // Asks, deletes the tasks and reports what failed.
    void AskAndDelete(std::list<CBatchTaskResult>& lstTask);

    // the form
    Ui::VehicleConfigForm* ui;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};

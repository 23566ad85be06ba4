#pragma once
// The face monitoring tasks of one library type: the libraries of both types under their tabs on
// the left, the tasks of the current tab's type in a table on the right with Add, Delete of the
// checked tasks, and Edit, Delete and Enable/Disable on each row. The table is rebuilt from the
// library on a tab click and whenever the library reports that the tasks changed; the page's
// own operations change it only through that report.

#include "EventBeans.h"
#include "Observer.h"
#include "pending_events.h"

#include <QWidget>

#include <list>

class CBatchTaskResult;
class CFaceTaskInfo;
class FaceLibList;

namespace Ui {
class FaceConfigForm;
}

class FaceConfigForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The table's columns.
    enum Column {
        ColCheck = 0,
        ColName = 1,
        ColStart = 2,
        ColEnd = 3,
        ColRemark = 4,
        ColStatus = 5,
        ColOperation = 6,
        ColCount = 7
    };

    explicit FaceConfigForm(QWidget* parent = nullptr);
    ~FaceConfigForm() override;

    // The type whose tasks the table lists (tagFaceLibType).
    int GetLibType() const { return m_nLibType; }

    void ShowTaskList(std::list<CFaceTaskInfo>& lstTask);
    void AddTaskRow(int nRow, const CFaceTaskInfo& task);
    bool IsAllChecked();

    // Library thread: hands a copy of a task-change event to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void RefreshTaskList();

private slots:
    void OnReportEvent(CEventBean* pEvent);
    void checkAll(int col);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void OnClickEdit();
    void OnClickDelete();
    void OnClickEnable();
    void OnCurrentChanged(int index);

private:
    // The row of the row button that sent the signal; -1 when there is none.
    int SenderRow();
    // Asks, deletes the tasks and tells what failed.
    void AskAndDelete(std::list<CBatchTaskResult>& lstTask);

    // the form
    Ui::FaceConfigForm* ui;
    // the library type listed
    int m_nLibType;
    // the libraries of each type (owned)
    FaceLibList* m_pBlackList;
    FaceLibList* m_pWhiteList;
    // event copies on their way to the GUI thread, freed here if the page goes first
    PendingEvents m_pendingEvents;
};

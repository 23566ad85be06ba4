#pragma once
// The Edit, Delete and Enable/Disable buttons of a monitoring task's row, as the task tables of
// the recognition modules show them, and the way back from a clicked button to its row.

#include "CommonBeans.h"

#include <QString>

#include <functional>
#include <list>

class QPushButton;
class QTableWidget;
class QWidget;

struct TaskRowButtons
{
    // The three buttons in their centred container, which goes into the row's cell. bEnabled:
    // the task is enabled, so the toggle offers to disable it. The tips are the caller's
    // translations.
    static TaskRowButtons Make(bool bEnabled, const QString& strEdit, const QString& strDelete,
                               const QString& strToggle);

    // The row whose cell holds the button; -1 when pSender is no such button.
    static int RowOf(const QTableWidget* pTable, const QObject* pSender);

    // The check column of a task table (check boxes, made at once or when the row is first
    // seen): whether every row is checked (true for a table without rows); the header's click,
    // which checks every row unless all are checked, then none; and the tasks of the checked
    // rows, one element per row by the task id its name item holds.
    static bool AllChecked(const QTableWidget* pTable, int nCheckCol);
    static void ToggleAllChecks(QTableWidget* pTable, int nCheckCol);
    static std::list<CBatchTaskResult> CheckedTasks(const QTableWidget* pTable, int nCheckCol, int nNameCol);
    // Deletes the tasks with fnDelete once the operator answered yes to strQuestion; a failed
    // call is told with its code's text, else what became of each task.
    static void AskAndDelete(std::list<CBatchTaskResult>& lstTask, const QString& strQuestion,
                             const std::function<int(std::list<CBatchTaskResult>&)>& fnDelete);

    QWidget* pCell;
    QPushButton* pEdit;
    QPushButton* pDelete;
    QPushButton* pToggle;
};

#pragma once
// The Edit, Delete and Enable/Disable buttons of a monitoring task's row, as the task tables of
// the recognition modules show them, and the way back from a clicked button to its row.

#include <QString>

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

    QWidget* pCell;
    QPushButton* pEdit;
    QPushButton* pDelete;
    QPushButton* pToggle;
};

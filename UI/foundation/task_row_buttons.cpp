/*
 * Helpers for the action and check columns of task tables. Make builds a cell widget holding Edit,
 * Delete and a toggle button, and RowOf maps a clicked button back to its row by where it sits.
 * The check helpers read and write check state through LazyRowWidgets, and CheckedTasks gathers
 * task ids from the name column's UserRole data. AskAndDelete asks for confirmation, runs the
 * caller's delete function and reports the outcome through PopInfo.
 */
#include "task_row_buttons.h"

#include "lazy_row_widgets.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The toggle's look, by the picture of the command it offers.
QString ToggleStyle(const char* pszPicture)
{
    // %1 takes the same picture name twice, for the normal and the hover image.
    return QStringLiteral("QPushButton {max-height:24px;min-height:24px;max-width:24px;min-width:24px;"
                          "background-image:url(:/pic/button/%1_normal.png);background-repeat:no-repeat;"
                          "background-position:center;border:0px;}    "
                          "QPushButton:hover {background-color: #5498e6;"
                          "background-image:url(:/pic/button/%1_active.png);}    "
                          "QPushButton:pressed {background-color: #3c7dc7;}")
        .arg(QLatin1String(pszPicture));
}

} // namespace

TaskRowButtons TaskRowButtons::Make(bool bEnabled, const QString& strEdit, const QString& strDelete,
                                    const QString& strToggle)
{
    // Built once: every row of every reload carries one of the two.
    static const QString s_strDisable = ToggleStyle("disable");
    static const QString s_strEnable = ToggleStyle("enable");
    TaskRowButtons buttons;
    // pCell has no parent here; its lifetime rests with whatever the caller puts it into, such as
    // a table cell.
    buttons.pCell = new QWidget();
    auto* pLayout = new QHBoxLayout(buttons.pCell);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setAlignment(Qt::AlignCenter);
    buttons.pEdit = new QPushButton(buttons.pCell);
    buttons.pEdit->setObjectName(QStringLiteral("ScenebtnEdit"));
    buttons.pEdit->setToolTip(strEdit);
    buttons.pDelete = new QPushButton(buttons.pCell);
    buttons.pDelete->setObjectName(QStringLiteral("ScenebtnDel"));
    buttons.pDelete->setToolTip(strDelete);
    buttons.pToggle = new QPushButton(buttons.pCell);
    buttons.pToggle->setToolTip(strToggle);
    // An enabled task gets the disable picture, since the toggle offers the opposite state.
    buttons.pToggle->setStyleSheet(bEnabled ? s_strDisable : s_strEnable);
    pLayout->addWidget(buttons.pEdit);
    pLayout->addWidget(buttons.pDelete);
    pLayout->addWidget(buttons.pToggle);
    return buttons;
}

int TaskRowButtons::RowOf(const QTableWidget* pTable, const QObject* pSender)
{
    auto* pButton = qobject_cast<const QPushButton*>(pSender);
    if (pButton == nullptr || pButton->parentWidget() == nullptr)
        return -1;
    // The button's cell widget sits in the viewport where its row is.
    return pTable->indexAt(pButton->parentWidget()->frameGeometry().topLeft()).row();
}

bool TaskRowButtons::AllChecked(const QTableWidget* pTable, int nCheckCol)
{
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        if (!LazyRowWidgets::IsChecked(pTable, nRow, nCheckCol))
            return false;
    }
    return true;
}

void TaskRowButtons::ToggleAllChecks(QTableWidget* pTable, int nCheckCol)
{
    // A single unchecked row makes the click check them all: with 3 of 4 checked all 4 end up
    // checked, and with 4 of 4 all are cleared.
    const bool bCheck = !AllChecked(pTable, nCheckCol);
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
        LazyRowWidgets::SetChecked(pTable, nRow, nCheckCol, bCheck);
}

std::list<CBatchTaskResult> TaskRowButtons::CheckedTasks(const QTableWidget* pTable, int nCheckCol, int nNameCol)
{
    std::list<CBatchTaskResult> lstTask;
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        const QTableWidgetItem* pName = pTable->item(nRow, nNameCol);
        // Checked rows without a name item are skipped; each result is built from the task id and
        // 0.
        if (pName != nullptr && LazyRowWidgets::IsChecked(pTable, nRow, nCheckCol))
            lstTask.push_back(CBatchTaskResult(pName->data(Qt::UserRole).toLongLong(), 0));
    }
    return lstTask;
}

void TaskRowButtons::AskAndDelete(std::list<CBatchTaskResult>& lstTask, const QString& strQuestion,
                                  const std::function<int(std::list<CBatchTaskResult>&)>& fnDelete)
{
    // Any answer other than 1 cancels without calling fnDelete.
    if (MyMessagBox::ShowMsg(1, strQuestion) != 1)
        return;
    const int nResult = fnDelete(lstTask);
    // A nonzero return is an error code shown as text, and the per-task results are then not
    // shown.
    if (nResult != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
        return;
    }
    PopInfo::GetInstance()->ShowBatchResult(lstTask, false);
}

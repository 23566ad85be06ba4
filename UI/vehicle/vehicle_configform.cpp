#include "vehicle_configform.h"

#include "column_fitter.h"
#include "face_messages.h"
#include "lazy_row_widgets.h"
#include "no_focus_delegate.h"
#include "svc_access.h"
#include "task_row_buttons.h"
#include "ui_vehicle_configform.h"
#include "vehicle_configdlg.h"
#include "vehicle_form.h"

#include "CommonUtil.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

const int kRowHeight = 36;
const int kAlignCenter = Qt::AlignHCenter | Qt::AlignVCenter;

QTableWidgetItem* TextItem(const QString& strText)
{
    auto* pItem = new QTableWidgetItem(strText);
    pItem->setTextAlignment(kAlignCenter);
    return pItem;
}

QString TimeText(N_TIME_T tTime)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(tTime)));
}

} // namespace

VehicleConfigForm::VehicleConfigForm(QWidget* parent) : QWidget(parent), ui(new Ui::VehicleConfigForm)
{
    ui->setupUi(this);
    // The style sheet addresses these names; the slots were connected by the form's names.
    ui->btnAdd->setObjectName(QStringLiteral("btnIcon"));
    ui->btnDel->setObjectName(QStringLiteral("btnIcon"));
    // one name, two pictures: the style sheet tells them apart by this
    ui->btnAdd->setProperty("toolRole", QStringLiteral("add"));
    ui->btnDel->setProperty("toolRole", QStringLiteral("delete"));
    setAttribute(Qt::WA_StyledBackground);

    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(ColCount);
    pTable->setHorizontalHeaderLabels({QStringLiteral("\u221A"), tr("Task Name"), tr("Plate No."),
                                       tr("Monitoring Start Time"), tr("Monitoring End Time"), tr("Cause"),
                                       tr("Description"), tr("Status"), tr("Operation")});
    const int nWidths[ColCount] = {30, 150, 100, 200, 200, 200, 200, 100, 200};
    for (int nCol = 0; nCol < ColCount; ++nCol)
        pTable->setColumnWidth(nCol, nWidths[nCol]);
    pTable->setShowGrid(false);
    pTable->setMouseTracking(true);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with their check boxes only.
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    pTable->setItemDelegate(new NoFocusDelegate(this));
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setHighlightSections(false);
    // The widths above are the columns' widths where the page has room; in a narrower page the
    // columns give up what their headers do not need before "Operation" is cut.
    ColumnFitter::Attach(pTable);
    pTable->verticalHeader()->hide();
    pTable->verticalHeader()->setDefaultSectionSize(kRowHeight);

    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &VehicleConfigForm::checkAll);
    connect(this, &VehicleConfigForm::report_event, this, &VehicleConfigForm::OnReportEvent, Qt::QueuedConnection);
    Svc()->AttachServiceEvent(this, EVENT_GROUP_VEHICLE_TASK);
}

VehicleConfigForm::~VehicleConfigForm()
{
    Svc()->DetachServiceEvent(this, EVENT_GROUP_VEHICLE_TASK);
    delete ui;
}

void VehicleConfigForm::InitPage()
{
    // The library reports changes only: a page that waited for one would stay empty.
    RefreshTaskList();
}

// ---- events ----

void VehicleConfigForm::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_VEHICLE_TASK)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void VehicleConfigForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    m_pendingEvents.Take(pEvent);
    RefreshTaskList();
}

void VehicleConfigForm::RefreshTaskList()
{
    std::list<CVehicleTaskInfo> lstTask;
    const int nRet = Svc()->VehicleGetTaskList(lstTask);
    if (nRet != 0)
        facemsg::ShowError(nRet);
    ShowTaskList(lstTask);
}

// ---- table ----

void VehicleConfigForm::ShowTaskList(std::list<CVehicleTaskInfo>& lstTask)
{
    // Every row gets its texts now; its check box and buttons come when it is first seen, since
    // dressing widgets by the style sheet costs far more than the texts.
    QTableWidget* pTable = ui->tableWidget;
    pTable->setUpdatesEnabled(false);
    pTable->clearContents();
    pTable->setRowCount(0);
    // All rows at once: every insertion moves every cell widget below it.
    const int nRows = static_cast<int>(lstTask.size());
    pTable->setRowCount(nRows);
    int nRow = 0;
    for (const CVehicleTaskInfo& task : lstTask)
        SetRowData(nRow++, task);
    LazyRowWidgets::Of(pTable)->Reset(nRows, [this](int nDressed) { SetRowWidgets(nDressed); });
    pTable->doItemsLayout();
    pTable->setUpdatesEnabled(true);
}

void VehicleConfigForm::SetRowData(int nRow, const CVehicleTaskInfo& task)
{
    QTableWidget* pTable = ui->tableWidget;
    QTableWidgetItem* pName = TextItem(QString::fromStdString(task.taskName));
    pName->setData(Qt::UserRole, QVariant(static_cast<qlonglong>(task.taskId)));
    pTable->setItem(nRow, ColName, pName);
    pTable->setItem(nRow, ColPlate, TextItem(QString::fromStdString(task.plateNumber)));
    pTable->setItem(nRow, ColStart, TextItem(TimeText(task.startTime)));
    pTable->setItem(nRow, ColEnd, TextItem(TimeText(task.endTime)));
    pTable->setItem(nRow, ColCause, TextItem(VehicleForm::VehicleCauseText(task.cause)));
    pTable->setItem(nRow, ColDescription, TextItem(QString::fromStdString(task.description)));
    QTableWidgetItem* pStatus = TextItem(task.status == 1 ? tr("Enable") : tr("Disable"));
    pStatus->setData(Qt::UserRole, task.status);
    pTable->setItem(nRow, ColStatus, pStatus);
}

void VehicleConfigForm::SetRowWidgets(int nRow)
{
    QTableWidget* pTable = ui->tableWidget;
    // The check box takes over the mark the row held while it had no widgets.
    if (pTable->cellWidget(nRow, ColCheck) == nullptr) {
        auto* pCheck = new QCheckBox();
        pCheck->setChecked(LazyRowWidgets::TakePendingCheck(pTable, nRow, ColCheck));
        pTable->setCellWidget(nRow, ColCheck, pCheck);
    }
    if (pTable->cellWidget(nRow, ColOperation) != nullptr)
        return;
    const QTableWidgetItem* pStatus = pTable->item(nRow, ColStatus);
    const bool bEnabled = pStatus != nullptr && pStatus->data(Qt::UserRole).toInt() == 1;

    const TaskRowButtons buttons =
        TaskRowButtons::Make(bEnabled, tr("Edit"), tr("Delete"), bEnabled ? tr("Disable") : tr("Enable"));
    pTable->setCellWidget(nRow, ColOperation, buttons.pCell);
    connect(buttons.pEdit, &QPushButton::clicked, this, &VehicleConfigForm::OnClickEdit);
    connect(buttons.pDelete, &QPushButton::clicked, this, &VehicleConfigForm::OnClickDelete);
    connect(buttons.pToggle, &QPushButton::clicked, this, &VehicleConfigForm::OnClickEnable);
}

bool VehicleConfigForm::IsAllChecked()
{
    return TaskRowButtons::AllChecked(ui->tableWidget, ColCheck);
}

void VehicleConfigForm::checkAll(int col)
{
    if (col == ColCheck)
        TaskRowButtons::ToggleAllChecks(ui->tableWidget, ColCheck);
}

long long VehicleConfigForm::RowTaskId(int nRow) const
{
    return ui->tableWidget->item(nRow, ColName)->data(Qt::UserRole).toLongLong();
}

int VehicleConfigForm::SenderRow()
{
    const int nRow = TaskRowButtons::RowOf(ui->tableWidget, sender());
    if (nRow < 0 || ui->tableWidget->item(nRow, ColName) == nullptr)
        return -1;
    return nRow;
}

// ---- operations ----

void VehicleConfigForm::on_btnAdd_clicked()
{
    VehicleConfigDlg dlg(-1, nullptr);
    dlg.exec();
}

void VehicleConfigForm::on_btnDel_clicked()
{
    if (ui->tableWidget->rowCount() == 0)
        return;
    std::list<CBatchTaskResult> lstTask = TaskRowButtons::CheckedTasks(ui->tableWidget, ColCheck, ColName);
    if (lstTask.empty()) {
        facemsg::ShowInfo(tr("Please select at least one monitoring task."));
        return;
    }
    AskAndDelete(lstTask);
}

void VehicleConfigForm::AskAndDelete(std::list<CBatchTaskResult>& lstTask)
{
    TaskRowButtons::AskAndDelete(lstTask, tr("Do you want to delete it?"), [](std::list<CBatchTaskResult>& lstBatch) {
        return Svc()->VehicleDeleteTaskInfoList(lstBatch);
    });
}

void VehicleConfigForm::OnClickEdit()
{
    const int nRow = SenderRow();
    if (nRow < 0)
        return;
    VehicleConfigDlg dlg(RowTaskId(nRow), nullptr);
    // A task that could not be read is not offered for editing: saving the defaults would
    // overwrite it. The dialog has shown why.
    if (!dlg.IsLoaded())
        return;
    dlg.exec();
}

void VehicleConfigForm::OnClickDelete()
{
    const int nRow = SenderRow();
    if (nRow < 0)
        return;
    std::list<CBatchTaskResult> lstTask = {CBatchTaskResult(RowTaskId(nRow), 0)};
    AskAndDelete(lstTask);
}

void VehicleConfigForm::OnClickEnable()
{
    const int nRow = SenderRow();
    if (nRow < 0)
        return;
    const QTableWidgetItem* pStatus = ui->tableWidget->item(nRow, ColStatus);
    if (pStatus == nullptr)
        return;
    const int nRowStatus = pStatus->data(Qt::UserRole).toInt();
    CVehicleTaskInfo task;
    int nRet = Svc()->VehicleGetTaskInfo(RowTaskId(nRow), task);
    if (nRet == 0) {
        // Only 1 is enabled: every other value is a disabled task, which the toggle enables.
        task.status = nRowStatus == 1 ? 0 : 1;
        nRet = Svc()->VehicleModifyTaskInfo(task);
    }
    if (nRet != 0)
        facemsg::ShowError(nRet);
}

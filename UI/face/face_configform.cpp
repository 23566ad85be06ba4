/*
 * Builds the face task page: the two library lists under tabs and a table of the current type's
 * tasks, rebuilt by RefreshTaskList from Svc()->FaceGetTaskList. Row operations read the task id
 * stored in the name cell's UserRole data and call the service, but never redraw; only a task
 * event or a tab click does. Update runs on the library's thread, copies the event into
 * m_pendingEvents and emits report_event over a queued connection, so OnReportEvent refreshes on
 * the GUI thread. m_nLibType, set by tab clicks, decides both which tasks are listed and what type
 * a new task gets.
 */
#include "face_configform.h"
#include "ui_face_configform.h"

#include "column_fitter.h"
#include "face_configdlg.h"
#include "face_libform.h"
#include "face_liblist.h"
#include "face_messages.h"
#include "no_focus_delegate.h"
#include "svc_access.h"
#include "task_row_buttons.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

const int kRowHeight = 36;
const int kAlignCenter = Qt::AlignHCenter | Qt::AlignVCenter;

// Makes a centred item; the table owns it once setItem puts it in a cell.
QTableWidgetItem* TextItem(const QString& strText)
{
    auto* pItem = new QTableWidgetItem(strText);
    pItem->setTextAlignment(kAlignCenter);
    return pItem;
}

// Formats a task time as local time text, narrowing it to int first.
QString TimeText(N_TIME_T tTime)
{
    return QString::fromStdString(CCommonUtil::GetLocalTimeString(static_cast<int>(tTime)));
}

} // namespace

FaceConfigForm::FaceConfigForm(QWidget* parent)
    : QWidget(parent), ui(new Ui::FaceConfigForm), m_nLibType(0), m_pBlackList(nullptr), m_pWhiteList(nullptr)
{
    ui->setupUi(this);
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                         QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());
    ui->oLeftPanel->setObjectName(QStringLiteral("PanelBackgroud2_1"));

    // Both lists become tab pages; each is given its type here and again whenever its tab is
    // clicked.
    m_pBlackList = new FaceLibList(ui->oTabList);
    m_pBlackList->SetLibType(0);
    m_pWhiteList = new FaceLibList(ui->oTabList);
    m_pWhiteList->SetLibType(1);
    ui->oTabList->addTab(m_pBlackList, FaceLibForm::GetLibTypeText(0));
    ui->oTabList->addTab(m_pWhiteList, FaceLibForm::GetLibTypeText(1));
    // The lists only show the libraries: picking one does not filter the tasks.
    m_pBlackList->HideButtons();
    m_pWhiteList->HideButtons();
    ui->oTabList->setCurrentIndex(0);
    // tabBarClicked fires even on the current tab, so clicking the shown tab reloads the tasks;
    // only mouse clicks on the bar reach OnCurrentChanged.
    connect(ui->oTabList, &QTabWidget::tabBarClicked, this, &FaceConfigForm::OnCurrentChanged);
    // Matches tab 0; nothing here loads the table, so it stays empty until the first task event or
    // tab click.
    m_nLibType = 0;

    QTableWidget* pTable = ui->tableWidget;
    pTable->setColumnCount(ColCount);
    pTable->setHorizontalHeaderLabels({QStringLiteral("\u221A"), tr("Task Name"), tr("Start time"), tr("End time"),
                                       tr("Remarks"), tr("Status"), tr("Operation")});
    // Widths in pixels indexed by the Column enum, so their order must follow the enum's.
    const int nWidths[ColCount] = {30, 150, 200, 200, 200, 100, 200};
    for (int nCol = 0; nCol < ColCount; ++nCol)
        pTable->setColumnWidth(nCol, nWidths[nCol]);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setHighlightSections(false);
    // The widths above are the columns' widths where the page has room; in a narrower page the
    // columns give up what their headers do not need before "Operation" is cut.
    ColumnFitter::Attach(pTable);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with their check boxes only.
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    pTable->setMouseTracking(true);
    pTable->setItemDelegate(new NoFocusDelegate(this));
    pTable->setShowGrid(false);
    pTable->verticalHeader()->hide();
    pTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // A click on any header reaches checkAll, which acts only for the check column.
    connect(pTable->horizontalHeader(), &QHeaderView::sectionClicked, this, &FaceConfigForm::checkAll);

    // Registered so the queued connection below can carry the pointer between threads.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(this, &FaceConfigForm::report_event, this, &FaceConfigForm::OnReportEvent, Qt::QueuedConnection);
    // Attached last, once the table and the queued connection exist, so an early event has
    // somewhere to go.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_FACE_TASK);
}

FaceConfigForm::~FaceConfigForm()
{
    // Detached first, so no library thread calls Update while the lists and the form are being
    // deleted.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_FACE_TASK);
    delete m_pBlackList;
    delete m_pWhiteList;
    delete ui;
}

// ---- events ----

void FaceConfigForm::Update(CEventBean& event)
{
    // Only task events matter; anything else in the group is dropped on the library's thread.
    if (event.m_nEventType != EVENT_FACE_TASK)
        return;
    // The event passed in is the caller's, so a copy tracked by m_pendingEvents is what crosses to
    // the GUI thread.
    emit report_event(m_pendingEvents.Copy(event));
}

void FaceConfigForm::OnReportEvent(CEventBean* pEvent)
{
    if (pEvent == nullptr)
        return;
    // Removes the copy from the pending set; its contents are not read, since any task event
    // reloads the whole list.
    m_pendingEvents.Take(pEvent);
    RefreshTaskList();
}

void FaceConfigForm::OnCurrentChanged(int index)
{
    // Tab 1 is type 1 and tab 0 type 0; any other index, such as -1 for a click beside the tabs,
    // changes nothing.
    if (index == 1) {
        m_pWhiteList->SetLibType(1);
        m_nLibType = 1;
    } else if (index == 0) {
        m_pBlackList->SetLibType(0);
        m_nLibType = 0;
    } else {
        return;
    }
    RefreshTaskList();
}

// ---- table ----

void FaceConfigForm::RefreshTaskList()
{
    std::list<CFaceTaskInfo> lstTask;
    // Fills the list in place with every task of the current type.
    Svc()->FaceGetTaskList(m_nLibType, lstTask);
    ShowTaskList(lstTask);
}

void FaceConfigForm::ShowTaskList(std::list<CFaceTaskInfo>& lstTask)
{
    QTableWidget* pTable = ui->tableWidget;
    // The two calls drop the old rows with their check boxes and row buttons before any new row is
    // added.
    pTable->clearContents();
    pTable->setRowCount(0);
    int nRow = 0;
    for (const CFaceTaskInfo& task : lstTask) {
        // Grows the table by one row a task, so AddTaskRow always fills the last row; an empty
        // list leaves zero rows.
        pTable->setRowCount(nRow + 1);
        AddTaskRow(nRow++, task);
    }
}

void FaceConfigForm::AddTaskRow(int nRow, const CFaceTaskInfo& task)
{
    QTableWidget* pTable = ui->tableWidget;
    pTable->setCellWidget(nRow, ColCheck, new QCheckBox());
    QTableWidgetItem* pName = TextItem(QString::fromStdString(task.m_strName));
    // Every row operation reads the task id back from here, so a row without a name item cannot be
    // acted on.
    pName->setData(Qt::UserRole, static_cast<int>(task.m_lTaskId));
    pTable->setItem(nRow, ColName, pName);
    pTable->setItem(nRow, ColStart, TextItem(TimeText(task.m_tBegin)));
    pTable->setItem(nRow, ColEnd, TextItem(TimeText(task.m_tEnd)));
    pTable->setItem(nRow, ColRemark, TextItem(QString::fromStdString(task.m_strRemark)));
    // Only status 1 counts as enabled; status 0 or 2 shows Disable in the status column and Enable
    // on the toggle.
    const bool bEnabled = task.m_nStatus == 1;
    QTableWidgetItem* pStatus = TextItem(bEnabled ? tr("Enable") : tr("Disable"));
    // The raw status is kept for OnClickEnable, which toggles against what the row showed.
    pStatus->setData(Qt::UserRole, task.m_nStatus);
    pTable->setItem(nRow, ColStatus, pStatus);

    const TaskRowButtons buttons =
        TaskRowButtons::Make(bEnabled, tr("Edit"), tr("Delete"), bEnabled ? tr("Disable") : tr("Enable"));
    pTable->setCellWidget(nRow, ColOperation, buttons.pCell);
    // All rows share these slots; each finds its row from sender() through SenderRow.
    connect(buttons.pEdit, &QPushButton::clicked, this, &FaceConfigForm::OnClickEdit);
    connect(buttons.pDelete, &QPushButton::clicked, this, &FaceConfigForm::OnClickDelete);
    connect(buttons.pToggle, &QPushButton::clicked, this, &FaceConfigForm::OnClickEnable);
}

bool FaceConfigForm::IsAllChecked()
{
    return TaskRowButtons::AllChecked(ui->tableWidget, ColCheck);
}

void FaceConfigForm::checkAll(int col)
{
    if (col == ColCheck)
        TaskRowButtons::ToggleAllChecks(ui->tableWidget, ColCheck);
}

int FaceConfigForm::SenderRow()
{
    return TaskRowButtons::RowOf(ui->tableWidget, sender());
}

// ---- operations ----

void FaceConfigForm::on_btnAdd_clicked()
{
    // -1 opens the dialog in add mode for the type shown; the new row appears only when the
    // service reports the task.
    FaceConfigDlg dlg(-1, m_nLibType, nullptr);
    dlg.exec();
}

void FaceConfigForm::OnClickEdit()
{
    const int nRow = SenderRow();
    // SenderRow gives -1 when the sender is no row button of the table.
    if (nRow < 0 || ui->tableWidget->item(nRow, ColName) == nullptr)
        return;
    // Taken before the dialog runs: an event may rebuild the table meanwhile.
    const int nTaskId = ui->tableWidget->item(nRow, ColName)->data(Qt::UserRole).toInt();
    // IsLoaded is checked before exec, so the task is read as the dialog is built.
    FaceConfigDlg dlg(nTaskId, m_nLibType, nullptr);
    // A task that could not be read is not offered for editing: saving what the dialog holds
    // would overwrite it. The dialog has shown why.
    if (!dlg.IsLoaded())
        return;
    dlg.exec();
}

void FaceConfigForm::OnClickDelete()
{
    const int nRow = SenderRow();
    if (nRow < 0 || ui->tableWidget->item(nRow, ColName) == nullptr)
        return;
    // Wraps the one row's task id in a single-entry batch, so both delete paths go through
    // AskAndDelete.
    std::list<CBatchTaskResult> lstTask = {
        CBatchTaskResult(ui->tableWidget->item(nRow, ColName)->data(Qt::UserRole).toInt(), 0)};
    AskAndDelete(lstTask);
}

void FaceConfigForm::on_btnDel_clicked()
{
    // An empty table has nothing to check, so no prompt or message is shown.
    if (ui->tableWidget->rowCount() == 0)
        return;
    // Collects the ids in ColName of every row whose check box in ColCheck is ticked.
    std::list<CBatchTaskResult> lstTask = TaskRowButtons::CheckedTasks(ui->tableWidget, ColCheck, ColName);
    if (lstTask.empty()) {
        facemsg::ShowInfo(tr("Please select at least one monitoring task."));
        return;
    }
    AskAndDelete(lstTask);
}

void FaceConfigForm::AskAndDelete(std::list<CBatchTaskResult>& lstTask)
{
    // The question and the report of what failed belong to TaskRowButtons; this page supplies only
    // the service call, which receives the batch by reference.
    TaskRowButtons::AskAndDelete(lstTask, tr("Do you want to delete it?"), [](std::list<CBatchTaskResult>& lstBatch) {
        return Svc()->FaceDeleteTaskInfoList(lstBatch);
    });
}

void FaceConfigForm::OnClickEnable()
{
    const int nRow = SenderRow();
    if (nRow < 0) {
        // Logs and returns; the operator sees nothing for a row that cannot be found.
        UI_LOG(3, QStringLiteral("Invalid row [%1]").arg(nRow));
        return;
    }
    const QTableWidgetItem* pName = ui->tableWidget->item(nRow, ColName);
    if (pName == nullptr) {
        UI_LOG(3, QStringLiteral("pItem is null"));
        return;
    }
    const int nTaskId = pName->data(Qt::UserRole).toInt();
    const QTableWidgetItem* pStatus = ui->tableWidget->item(nRow, ColStatus);
    if (pStatus == nullptr) {
        UI_LOG(3, QStringLiteral("pItem is null"));
        return;
    }
    // The status as the row showed it at the last refresh, not as fetched below.
    const int nRowStatus = pStatus->data(Qt::UserRole).toInt();
    CFaceTaskInfo task;
    // Reads the whole task first, so the modify call writes every field back unchanged but the
    // status.
    int nResult = Svc()->FaceGetTaskInfo(nTaskId, task);
    if (nResult == 0) {
        // Only 1 is enabled: every other value is a disabled task, which the toggle enables.
        task.m_nStatus = nRowStatus == 1 ? 0 : 1;
        nResult = Svc()->FaceModifyTaskInfo(task);
    }
    // One message covers a failed read or a failed modify; on success the new status shows when
    // the task event arrives.
    if (nResult != 0)
        facemsg::ShowError(nResult);
}

/*
 * Shows two lists of library tasks: a table of recording downloads and a tree of batch
 * configurations. Update receives task events on a library thread, keeps three sub-codes, and
 * re-emits a copy through a queued connection, so onEventReport runs on the GUI thread and
 * dispatches by sub-code. The download rows live in the owned tasks list, whose address the
 * download model is given; each change to that list is followed by a model refresh. Row actions
 * reach the library by task id (stop, clear, re-download), and the row's data changes only when a
 * later report arrives.
 */
#include "task_window.h"

#include "download_info_model.h"
#include "download_task_item.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "task_tree_item.h"
#include "task_tree_model.h"
#include "txt_err_code.h"
#include "ui_task_window.h"

#include "CommonUtil.h"
#include "DeviceBeans.h"
#include "ScheduleBeans.h"
#include "ServiceManager.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QMetaType>
#include <QPushButton>
#include <QUrl>

namespace {

// The task-state event and its sub-codes.
const int kEventTask = 69;
// Sub-codes carried in m_lParam3; Update forwards only these three and drops every other one.
const long long kSubDownload = 1;
const long long kSubConfigStarted = 2;
const long long kSubConfigDone = 3;

// Tab numbers used by ShowTab, also handed to each task pop-up message.
const int kTabDownload = 1;
const int kTabConfig = 2;
// what a batch of the recording-schedule page configures
const int kKindRecordSchedule = 2;

// Starting widths of the eight table columns; FitColumns may later widen columns 1 to 3 past these
// but never narrows them.
const int kColumnWidths[] = {20, 350, 200, 150, 60, 50, 50, 40};
const int kRowHeight = 46;

// Decodes the library's byte string with the local file-name encoding (QFile::decodeName), not as
// UTF-8.
QString Local8Bit(const std::string& str)
{
    return QFile::decodeName(str.c_str());
}

} // namespace

TaskWindow::TaskWindow(QWidget* parent)
    : DialogEx(parent), ui(new Ui::TaskWindow), m_pDownloadModel(nullptr), m_pTreeModel(nullptr),
      m_pTabGroup(new QButtonGroup(this))
{
    // The copies travel by their type name in the queued connection below.
    static const int s_nEventType = qRegisterMetaType<CEventBean>("CEventBean");
    // The static makes the registration run once per process, however many windows are built.
    Q_UNUSED(s_nEventType);

    ui->setupUi(this);
    // The renames come after setupUi, whose connect-by-name has already bound the on_..._clicked
    // slots under the form's names; renaming before it would leave those slots unconnected.
    ui->btn_Config->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->btn_Download->setObjectName(QStringLiteral("CustomTabBtn2"));
    ui->pushButtonStopAll->setObjectName(QStringLiteral("IconToolBtn"));
    ui->pushButton_CleanFinishedTask->setObjectName(QStringLiteral("IconToolBtn_Del"));
    for (QPushButton* pBtn :
         {ui->btn_Check, ui->btn_ProjectName, ui->btn_StartEndTime, ui->btn_DownStatus, ui->btn_Operator})
        pBtn->setObjectName(QStringLiteral("HeaderBtn"));
    ui->pushButtonClose->setObjectName(QStringLiteral("btnOk"));

    m_pTabGroup->addButton(ui->btn_Config);
    m_pTabGroup->addButton(ui->btn_Download);
    // Exclusive, so checking one tab button unchecks the other.
    m_pTabGroup->setExclusive(true);
    ui->btn_Download->setChecked(true);

    // The model gets the address of tasks and shares that list with this window rather than
    // holding rows of its own.
    m_pDownloadModel = new DownloadInfoModel(ui->tableView_RecDownload, &tasks);
    ui->tableView_RecDownload->setModel(m_pDownloadModel);
    m_pTreeModel = new TaskTreeModel(ui->treeView_device, this);
    ui->treeView_device->setModel(m_pTreeModel);
    ui->tab_devmaintenance->hide();

    QTableView* pTable = ui->tableView_RecDownload;
    for (int i = 0; i < static_cast<int>(sizeof(kColumnWidths) / sizeof(kColumnWidths[0])); ++i)
        pTable->setColumnWidth(i, kColumnWidths[i]);
    pTable->verticalHeader()->setDefaultSectionSize(kRowHeight);
    pTable->horizontalHeader()->hide();
    pTable->setAlternatingRowColors(false);
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    // Any column resize resizes the header buttons with it.
    connect(pTable->horizontalHeader(), &QHeaderView::sectionResized, this, &TaskWindow::SyncHeaderButtons);
    FitColumns();

    connect(ui->btn_Config, &QPushButton::clicked, this, &TaskWindow::OnShowConfigTab);
    connect(ui->btn_Download, &QPushButton::clicked, this, &TaskWindow::OnShowDownloadTab);
    connect(ui->tableView_RecDownload, &TableViewEx::mouse_over_reset, this, &TaskWindow::OnMouseLeaveView);
    connect(ui->tableView_RecDownload, &RecDownloadTableView::btn_operator, this, &TaskWindow::OnBtnOpeartor);
    connect(ui->tableView_RecDownload, &RecDownloadTableView::btn_openfolder_del, this,
            &TaskWindow::OnBtnOpenFolderAndDel);
    // Queued so onEventReport runs in the window's thread, not the library thread that called
    // Update; the event travels as a copy.
    connect(this, &TaskWindow::report_event, this, &TaskWindow::onEventReport, Qt::QueuedConnection);
    connect(ui->btn_Check, &QPushButton::clicked, this, &TaskWindow::OnSelectAll);
    connect(this, &TaskWindow::check_event, m_pDownloadModel, &DownloadInfoModel::CheckAll);

    // Attached last, so an event that arrives at once finds both models in place.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_TASK);
}

TaskWindow::~TaskWindow()
{
    // Once this returns no callback runs or follows; copies still queued die with the window.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_TASK);
    // The view lets go of the model before the model is deleted; the owned rows go only after both
    // are gone.
    ui->tableView_RecDownload->setModel(nullptr);
    delete m_pDownloadModel;
    delete ui;
    qDeleteAll(tasks);
}

void TaskWindow::Update(CEventBean& event)
{
    // Only the task event type is handled here.
    if (event.m_nEventType != kEventTask)
        return;
    if (event.m_lParam3 != kSubDownload && event.m_lParam3 != kSubConfigStarted && event.m_lParam3 != kSubConfigDone)
        return;
    // The copy shares the library's payload, which stays valid after this returns.
    emit report_event(event);
}

void TaskWindow::ShowTab(int nTab)
{
    if (nTab == kTabDownload) {
        ui->tab_devmaintenance->hide();
        ui->tab_download->show();
        ui->btn_Download->setChecked(true);
    } else if (nTab == kTabConfig) {
        ui->tab_download->hide();
        ui->tab_devmaintenance->show();
        ui->btn_Config->setChecked(true);
    }
}

bool TaskWindow::HasRunningTask() const
{
    for (const DownloadTaskItem* pItem : tasks) {
        if (pItem->IsRunning())
            return true;
    }
    return false;
}

void TaskWindow::StopAllTasks()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const DownloadTaskItem* pItem : tasks) {
        if (pItem->IsRunning())
            pSvc->BatchTaskStop(pItem->m_oTask.m_nTaskId);
    }
}

void TaskWindow::onEventReport(const CEventBean& event)
{
    // The download and config-done branches need their payload pointer set; a missing payload is
    // skipped.
    if (event.m_lParam3 == kSubDownload && event.m_pDownloadTask)
        OnDownloadReport(*event.m_pDownloadTask);
    else if (event.m_lParam3 == kSubConfigStarted)
        OnConfigStarted(static_cast<int>(event.m_lParam2), event.m_listEntry);
    else if (event.m_lParam3 == kSubConfigDone && event.m_pRecplanResult)
        OnConfigDone(*event.m_pRecplanResult);
    // Emitted for each forwarded event, including one whose payload was missing.
    emit update_status();
}

void TaskWindow::OnDownloadReport(const CDownloadTaskBean& task)
{
    // Linear search by task id; the first row with that id takes the report.
    for (int row = 0; row < tasks.size(); ++row) {
        DownloadTaskItem* pItem = tasks.at(row);
        if (pItem->m_oTask.m_nTaskId != task.m_nTaskId)
            continue;
        pItem->m_oTask = task;
        // Only the cells from column 3 to column 5 of this row are redrawn, not the whole table.
        m_pDownloadModel->UpdateCells(m_pDownloadModel->index(row, 3), m_pDownloadModel->index(row, 5));
        const QString strChn = QString::fromStdString(pItem->m_strChnName);
        if (task.m_nStatus == DOWNLOAD_STATUS_STOPPED)
            ShowTaskMsg(tr("Recording download(%1) stopped.").arg(strChn), kTabDownload);
        else if (task.m_nStatus == DOWNLOAD_STATUS_FINISHED)
            ShowTaskMsg(tr("Recording download(%1) completed.").arg(strChn), kTabDownload);
        return;
    }
    // A task enters the list with its first report, which says Waiting; a stray report of an
    // unknown (or deleted) task is dropped.
    if (task.m_nStatus != DOWNLOAD_STATUS_WAITING)
        return;
    CChannelBean chn;
    CServiceManager::GetInstance()->GetChnInfo(task.m_lChnId, chn);
    // Prepending keeps the list newest first, so the new task is row 0; the list grew, so the
    // model is refreshed, and the new texts may widen the columns.
    tasks.prepend(new DownloadTaskItem(task, chn.m_strChnName));
    m_pDownloadModel->Refresh();
    FitColumns();
    ShowTaskMsg(tr("A recording download task is created(%1).").arg(QString::fromStdString(chn.m_strChnName)),
                kTabDownload);
}

void TaskWindow::OnConfigStarted(int nBatchId, const std::list<CEventEntry>& lstChn)
{
    // One record per channel entry of the batch, all under one task with the batch id.
    ShowTaskMsg(tr("Started to configure recording schedules."), kTabConfig);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<TaskTreeItem> lstRecords;
    for (const CEventEntry& entry : lstChn) {
        const CHN_ID lChn = entry.m_lObjectId;
        CDeviceBean dev;
        pSvc->DevGetElement(DevIdOfChn(lChn), dev);
        TaskTreeItem record;
        record.nRowType = 2;
        record.nTaskId = nBatchId;
        record.strDevType = QString::fromStdString(dev.m_strModel);
        record.strAddress = QString::fromStdString(dev.m_strIp);
        record.strTitle = record.strDevType + record.strAddress;
        record.nProgress = 0;
        record.strStatus = tr("Waiting");
        // State 1 makes the painter show a progress bar on the task row until no result is left in
        // state 1.
        record.nState = 1;
        // The channel id goes here; OnConfigDone matches results against the channel id of each
        // report.
        record.lDevId = lChn;
        lstRecords.append(record);
    }
    // AddTask copies the records, so the local list may go out of scope.
    TaskTreeItem* pTask = m_pTreeModel->AddTask(nBatchId, lstRecords, kKindRecordSchedule);
    // The new row is announced as inserted, so rows already expanded stay as they are.
    m_pTreeModel->HideEmptyTasks();
    // A batch with no channels gets no results and stays collapsed and hidden.
    if (pTask->HasChildren())
        ui->treeView_device->expand(m_pTreeModel->FindIndex(pTask));
    ui->treeView_device->viewport()->update();
}

void TaskWindow::OnConfigDone(const CNewSubRecplanBean& result)
{
    // A zero result counts as success; any other value shows the library's error text.
    const QString strStatus =
        result.m_nResult != 0 ? TxtErrCode::GetInstance()->GetErrorText(result.m_nResult) : tr("Succeeded.");
    TaskTreeItem* pRoot = m_pTreeModel->RootItem();
    for (int i = 0; i < pRoot->ChildCount(); ++i) {
        TaskTreeItem* pTask = pRoot->Child(i);
        // The outer loop goes on after a match, so each task carrying this batch id has its result
        // updated.
        if (pTask->nTaskId != result.m_nBatchTaskId)
            continue;
        for (int j = 0; j < pTask->ChildCount(); ++j) {
            TaskTreeItem* pResult = pTask->Child(j);
            if (pResult->lDevId != result.m_lChnId)
                continue;
            // Only the first result of the channel: a channel listed twice answers once.
            pResult->strStatus = strStatus;
            // 0 for success, 2 for failure; neither is 1, so once every result has a report the
            // task row turns from a bar into a summary.
            pResult->nState = result.m_nResult != 0 ? 2 : 0;
            pResult->nProgress = 100;
            m_pTreeModel->ItemChanged(pResult);
            // The task row is redrawn too, as its average and summary are worked out from its
            // results.
            m_pTreeModel->ItemChanged(pTask);
            break;
        }
    }
    m_pTreeModel->HideEmptyTasks();
}

QString TaskWindow::FilePath(const DownloadTaskItem& item) const
{
    QString strPath;
    // The path is the folder joined directly with the file name.
    CCommonUtil::ConvertFolderPath(Local8Bit(item.m_oTask.m_strFolder) + Local8Bit(item.m_oTask.m_strFileName),
                                   strPath);
    return strPath;
}

bool TaskWindow::OpenUrl(const QString& strPath)
{
    // A local path as a URL of its own: '#', '%' and '?' are part of a file name, not of the URL.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(strPath));
}

void TaskWindow::OpenFile(const QString& strPath)
{
    if (!OpenUrl(strPath))
        ShowInfo(tr("Failed to open."));
}

void TaskWindow::PlayFile(const DownloadTaskItem& item)
{
    const QString strPath = FilePath(item);
    // A file that is gone cannot be played by any program.
    if (CCommonUtil::FindFileExists(strPath.toUtf8().toStdString()) != 1) {
        ShowInfo(tr("Failed to open."));
        return;
    }
    // The file is there, so a failure to start anything means the system has no player for it:
    // the operator is told, as a press on Play must not pass in silence.
    if (!OpenUrl(strPath))
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, tr("No program is set to open this file."));
}

void TaskWindow::FitColumns()
{
    QTableView* pTable = ui->tableView_RecDownload;
    // The view's own public entry: the rows' widest texts through the painter's size hints.
    const QAbstractItemView* pView = pTable;
    // The check column keeps its width: its header is a single mark.
    const QPushButton* pHeaders[] = {ui->btn_Check, ui->btn_ProjectName, ui->btn_StartEndTime, ui->btn_DownStatus};
    // Column 0, the check column, is skipped; pHeaders[1..3] line up with columns 1..3.
    for (int i = 1; i < 4; ++i) {
        // The widest of the default, the header button and the content; e.g. 200, 180 and 240 give
        // 240, which is set only when it beats the current width, so no column ever shrinks.
        const int nWidth = qMax(qMax(kColumnWidths[i], pHeaders[i]->sizeHint().width()), pView->sizeHintForColumn(i));
        if (nWidth > pTable->columnWidth(i))
            pTable->setColumnWidth(i, nWidth);
    }
    SyncHeaderButtons();
}

void TaskWindow::SyncHeaderButtons()
{
    // The table's own header is hidden; these buttons stand in for it over the first four
    // columns, "Operation" over the rest.
    QTableView* pTable = ui->tableView_RecDownload;
    QPushButton* pHeaders[] = {ui->btn_Check, ui->btn_ProjectName, ui->btn_StartEndTime, ui->btn_DownStatus};
    // Run after every column resize, so the buttons stay over their columns.
    for (int i = 0; i < 4; ++i)
        pHeaders[i]->setFixedWidth(pTable->columnWidth(i));
}

void TaskWindow::OpenFolder(const DownloadTaskItem& item)
{
    const CDownloadTaskBean& task = item.m_oTask;
    const QString strFile = FilePath(item);
    auto exists = [](const QString& strPath) {
        return CCommonUtil::FindFileExists(strPath.toUtf8().toStdString()) == 1;
    };
    QString strReveal;
    // A finished or stopped file is revealed only when it exists; otherwise the folder opens.
    if (task.m_nStatus == DOWNLOAD_STATUS_FINISHED || task.m_nStatus == DOWNLOAD_STATUS_STOPPED) {
        if (exists(strFile))
            strReveal = strFile;
    } else if (task.m_nStatus == DOWNLOAD_STATUS_DOWNLOADING) {
        // While it grows the file may still lie under its name without the extension.
        const int nDot = strFile.lastIndexOf(QLatin1Char('.'));
        if (exists(strFile))
            strReveal = strFile;
        else if (nDot > 0 && exists(strFile.left(nDot)))
            strReveal = strFile.left(nDot);
    }
    // When no file was found, including every Waiting task, the folder itself opens.
    if (!strReveal.isEmpty())
        CCommonUtil::SelectAssignedFile(strReveal);
    else
        OpenFile(Local8Bit(task.m_strFolder));
}

void TaskWindow::Resume(const DownloadTaskItem& item)
{
    // Works on a copy, so the row keeps its old data until the library reports on the new
    // download.
    CDownloadTaskBean copy = item.m_oTask;
    // The new name is chosen against the folder, so it never lands on a file already there.
    const std::string strFull = copy.m_strFolder + copy.m_strFileName;
    std::string strNew = CCommonUtil::GetRecordFileChnName(strFull);
    // The name can come back with the folder in front; that prefix is cut so m_strFileName holds
    // only the name, as FilePath joins the two.
    if (strNew.compare(0, copy.m_strFolder.size(), copy.m_strFolder) == 0)
        strNew = strNew.substr(copy.m_strFolder.size());
    copy.m_strFileName = strNew;
    // The copy restarts as Waiting with zero progress and counters, under the same task id, so its
    // reports land on this same row.
    copy.m_nProgress = 0;
    copy.m_nStatus = DOWNLOAD_STATUS_WAITING;
    copy.m_lCounter = 0;
    copy.m_nCounter1 = 0;
    copy.m_nCounter2 = 0;
    CServiceManager::GetInstance()->AvRecordReDownload(copy);
}

void TaskWindow::OnBtnOpeartor(int row, int column)
{
    // Guards against a row that has gone since the view sent the signal.
    if (row < 0 || row >= tasks.size())
        return;
    const DownloadTaskItem& item = *tasks.at(row);
    const int nStatus = item.m_oTask.m_nStatus;
    // Column 4 plays only a stopped download; column 5 stops a running one, plays a finished one,
    // or resumes a stopped one.
    if (column == 4) {
        if (nStatus == DOWNLOAD_STATUS_STOPPED)
            PlayFile(item);
    } else if (column == 5) {
        if (item.IsRunning())
            CServiceManager::GetInstance()->BatchTaskStop(item.m_oTask.m_nTaskId);
        else if (nStatus == DOWNLOAD_STATUS_FINISHED)
            PlayFile(item);
        else if (nStatus == DOWNLOAD_STATUS_STOPPED)
            Resume(item);
    }
}

void TaskWindow::OnBtnOpenFolderAndDel(int row, int column)
{
    if (row < 0 || row >= tasks.size())
        return;
    const DownloadTaskItem& item = *tasks.at(row);
    if (column == 6) {
        OpenFolder(item);
    } else if (column == 7) {
        CServiceManager* pSvc = CServiceManager::GetInstance();
        const unsigned int nTaskId = item.m_oTask.m_nTaskId;
        // A running task is stopped before it is cleared in the library.
        if (item.IsRunning())
            pSvc->BatchTaskStop(nTaskId);
        pSvc->AvRecordDownloadTaskClear(nTaskId);
        // The row is deleted here, and the model is refreshed as the list shrank.
        RemoveRow(row);
        m_pDownloadModel->Refresh();
    }
}

void TaskWindow::RemoveRow(int row)
{
    DownloadTaskItem* pItem = tasks.takeAt(row);
    // Drops the check on this id, so no stale check outlives the row.
    m_pDownloadModel->DropChecked(pItem->m_oTask.m_nTaskId);
    delete pItem;
}

void TaskWindow::on_pushButtonStopAll_clicked()
{
    // Nothing checked means nothing to stop; checked rows that are not running are passed over.
    if (m_pDownloadModel->CheckedIds().isEmpty()) {
        ShowInfo(tr("Please select at least one record."));
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const DownloadTaskItem* pItem : tasks) {
        if (pItem->IsRunning() && m_pDownloadModel->IsChecked(pItem->m_oTask.m_nTaskId))
            pSvc->BatchTaskStop(pItem->m_oTask.m_nTaskId);
    }
    // Every check is cleared afterwards, including checks on rows that were not stopped.
    m_pDownloadModel->ClearChecked();
    m_pDownloadModel->Refresh();
}

void TaskWindow::on_pushButton_CleanFinishedTask_clicked()
{
    // One pass and one refresh, however many rows go.
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<DownloadTaskItem*> lstKept;
    lstKept.reserve(tasks.size());
    bool bRemoved = false;
    // Walking backwards and prepending keeps the kept rows in order: A (running), B (done), C
    // (running) gives C, then A in front of it, so A, C.
    for (int row = tasks.size() - 1; row >= 0; --row) {
        DownloadTaskItem* pItem = tasks.at(row);
        if (pItem->IsRunning()) {
            lstKept.prepend(pItem);
            continue;
        }
        pSvc->AvRecordDownloadTaskClear(pItem->m_oTask.m_nTaskId);
        m_pDownloadModel->DropChecked(pItem->m_oTask.m_nTaskId);
        delete pItem;
        bRemoved = true;
    }
    // No refresh when every row was still running.
    if (!bRemoved)
        return;
    tasks.swap(lstKept);
    m_pDownloadModel->Refresh();
}

void TaskWindow::OnSelectAll()
{
    emit check_event();
}

void TaskWindow::on_tableView_RecDownload_entered(const QModelIndex& index)
{
    // The model keeps the hovered row; the viewport repaint shows it.
    m_pDownloadModel->SetHoverRow(index.row());
    ui->tableView_RecDownload->viewport()->update();
}

void TaskWindow::OnMouseLeaveView()
{
    // -1 marks that no row is hovered.
    m_pDownloadModel->SetHoverRow(-1);
    ui->tableView_RecDownload->viewport()->update();
}

void TaskWindow::OnShowDownloadTab()
{
    ShowTab(kTabDownload);
}

void TaskWindow::OnShowConfigTab()
{
    ShowTab(kTabConfig);
}

void TaskWindow::on_pushButtonClose_clicked()
{
    OnCloseWindow();
}

void TaskWindow::ShowTaskMsg(const QString& strText, int nTab)
{
    // Task messages carry their tab; ShowInfo passes -1 in its place.
    PopInfo::GetInstance()->ShowMsg(PopMsg(3, strText, std::string(), nTab, std::string()));
}

void TaskWindow::ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, std::string(), -1, std::string()));
}

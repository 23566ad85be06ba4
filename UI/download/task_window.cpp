#include "task_window.h"

#include "ServiceManager.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMetaType>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int kWidth = 1020;
const int kHeight = 713;
const int kTabButtonWidth = 200;

// The task-state event and its sub-codes.
const int kEventTask = 69;
const long long kSubDownload = 1;
const long long kSubConfigStarted = 2;
const long long kSubConfigDone = 3;

const int kStatusDownloading = 0;
const int kStatusWaiting = 3;

bool IsRunning(const CDownloadTaskBean& task)
{
    return task.m_nStatus == kStatusDownloading || task.m_nStatus == kStatusWaiting;
}

} // namespace

TaskWindow::TaskWindow(QWidget* parent)
    : DialogEx(parent), m_pBtnConfig(new QPushButton(tr("Batch Configuration"), this)),
      m_pBtnDownload(new QPushButton(tr("Recording Download"), this)), m_pTabGroup(new QButtonGroup(this)),
      m_pTabDownload(new QWidget(this)), m_pTabConfig(new QWidget(this))
{
    // The copies travel by their type name in the queued connection below.
    static const int s_nEventType = qRegisterMetaType<CEventBean>("CEventBean");
    Q_UNUSED(s_nEventType);

    setWindowTitle(tr("Task Management"));
    resize(kWidth, kHeight);

    m_pTabDownload->setObjectName(QStringLiteral("tab_download"));
    m_pTabConfig->setObjectName(QStringLiteral("tab_devmaintenance"));
    for (QPushButton* pBtn : {m_pBtnConfig, m_pBtnDownload}) {
        pBtn->setObjectName(QStringLiteral("CustomTabBtn2"));
        pBtn->setCheckable(true);
        pBtn->setMinimumWidth(kTabButtonWidth);
        m_pTabGroup->addButton(pBtn);
    }
    m_pTabGroup->setExclusive(true);
    m_pBtnDownload->setChecked(true);
    m_pTabConfig->hide();

    auto* pClose = new QPushButton(tr("Close"), this);
    pClose->setObjectName(QStringLiteral("btnOk"));

    auto* pTabs = new QHBoxLayout;
    pTabs->setSpacing(0);
    pTabs->addWidget(m_pBtnConfig);
    pTabs->addWidget(m_pBtnDownload);
    pTabs->addStretch(1);
    auto* pBottom = new QHBoxLayout;
    pBottom->setSpacing(14);
    pBottom->addStretch(1);
    pBottom->addWidget(pClose);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(10);
    // The title bar lies over the top.
    pLayout->setContentsMargins(14, kTitleHeight + 14, 14, 20);
    pLayout->addLayout(pTabs);
    pLayout->addWidget(m_pTabDownload, 1);
    pLayout->addWidget(m_pTabConfig, 1);
    pLayout->addLayout(pBottom);

    connect(m_pBtnConfig, &QPushButton::clicked, this, &TaskWindow::OnShowConfigTab);
    connect(m_pBtnDownload, &QPushButton::clicked, this, &TaskWindow::OnShowDownloadTab);
    connect(pClose, &QPushButton::clicked, this, &TaskWindow::OnCloseWindow);
    connect(this, &TaskWindow::report_event, this, &TaskWindow::onEventReport, Qt::QueuedConnection);

    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_TASK);
}

TaskWindow::~TaskWindow()
{
    // Once this returns no callback runs or follows; copies still queued die with the window.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_TASK);
}

void TaskWindow::Update(CEventBean& event)
{
    if (event.m_nEventType != kEventTask)
        return;
    if (event.m_lParam3 != kSubDownload && event.m_lParam3 != kSubConfigStarted && event.m_lParam3 != kSubConfigDone)
        return;
    // The copy shares the library's payload, which stays valid after this returns.
    emit report_event(event);
}

void TaskWindow::ShowTab(int nTab)
{
    if (nTab == 1) {
        m_pTabConfig->hide();
        m_pTabDownload->show();
        m_pBtnDownload->setChecked(true);
    } else if (nTab == 2) {
        m_pTabDownload->hide();
        m_pTabConfig->show();
        m_pBtnConfig->setChecked(true);
    }
}

bool TaskWindow::HasRunningTask() const
{
    for (const CDownloadTaskBean& task : m_lstTask) {
        if (IsRunning(task))
            return true;
    }
    return false;
}

void TaskWindow::StopAllTasks()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (const CDownloadTaskBean& task : m_lstTask) {
        if (IsRunning(task))
            pSvc->BatchTaskStop(task.m_nTaskId);
    }
}

void TaskWindow::onEventReport(const CEventBean& event)
{
    // Batch configurations are shown by the configuration tree, which is not here yet.
    if (event.m_lParam3 == kSubDownload && event.m_pDownloadTask)
        OnDownloadReport(*event.m_pDownloadTask);
    emit update_status();
}

void TaskWindow::OnShowDownloadTab()
{
    ShowTab(1);
}

void TaskWindow::OnShowConfigTab()
{
    ShowTab(2);
}

void TaskWindow::OnDownloadReport(const CDownloadTaskBean& task)
{
    for (CDownloadTaskBean& row : m_lstTask) {
        if (row.m_nTaskId == task.m_nTaskId) {
            row = task;
            return;
        }
    }
    // A task enters the list with its first report, which says Waiting; a stray report of an
    // unknown task is dropped.
    if (task.m_nStatus == kStatusWaiting)
        m_lstTask.prepend(task);
}

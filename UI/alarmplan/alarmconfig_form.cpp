/*
 * Holds an alarm-plan tab and an alarm-to-video-wall tab and keeps them current from service
 * events. Update keeps only plan-added, plan-changed and kEventTasksChanged events. It copies each
 * into m_pendingEvents and posts the copy through a queued signal. OnReportEvent takes the copy
 * back on the form's thread and refreshes the list it concerns.
 */
#include "alarmconfig_form.h"

#include "ui_alarmconfig_form.h"

#include "alarmconfig_plan.h"
#include "alarmconfig_wall.h"

#include "ServiceManager.h"

#include <memory>

namespace {

const int kEventTasksChanged = 72;

} // namespace

AlarmConfigForm::AlarmConfigForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::AlarmConfigForm), m_pPlan(nullptr), m_pWall(nullptr)
{
    ui->setupUi(this);
    // The registration lets CEventBean* travel through the queued connection below.
    qRegisterMetaType<CEventBean*>("CEventBean*");
    connect(this, &AlarmConfigForm::report_event, this, &AlarmConfigForm::OnReportEvent, Qt::QueuedConnection);
    m_pPlan = new AlarmConfigPlan(ui->tabWidget);
    m_pWall = new AlarmConfigWall(ui->tabWidget);
    ui->tabWidget->addTab(m_pPlan, tr("Alarm Plan"));
    ui->tabWidget->addTab(m_pWall, tr("Alarm to Video Wall Task"));
    m_pPlan->RefreshPlans();
    m_pWall->RefreshTasks();
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
}

AlarmConfigForm::~AlarmConfigForm()
{
    // No event may reach the lists while they go.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ALARM_PLAN);
    delete m_pPlan;
    delete m_pWall;
    delete ui;
}

void AlarmConfigForm::InitPage()
{
    m_pPlan->InitPage();
    m_pWall->InitPage();
}

void AlarmConfigForm::Update(CEventBean& event)
{
    if (event.m_nEventType != EVENT_ALARM_PLAN_ADDED && event.m_nEventType != EVENT_ALARM_PLAN_CHANGED &&
        event.m_nEventType != kEventTasksChanged)
        return;
    emit report_event(m_pendingEvents.Copy(event));
}

void AlarmConfigForm::OnReportEvent(CEventBean* pEvent)
{
    // Take hands over ownership, so each copy is freed here exactly once. A pointer the store no
    // longer holds comes back null and is ignored.
    const std::unique_ptr<CEventBean> pCopy = m_pendingEvents.Take(pEvent);
    if (!pCopy)
        return;
    switch (pCopy->m_nEventType) {
    case EVENT_ALARM_PLAN_ADDED:
    case EVENT_ALARM_PLAN_CHANGED:
        m_pPlan->RefreshPlans();
        break;
    case kEventTasksChanged:
        m_pWall->RefreshTasks();
        break;
    default:
        break;
    }
}

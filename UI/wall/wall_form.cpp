/*
 * Attaches to the wall, decoder and device event groups at construction and detaches before the
 * destructor deletes anything. Update runs on the library thread: it copies seven event kinds into
 * m_pendingEvents and emits report_event. The queued connection delivers that pointer to
 * OnReportEvent on the GUI thread, which takes ownership back from the pending list and routes the
 * event to the operation tab, the configuration tab or both. Channel reports are merged through a
 * one-second single-shot timer that OnRefreshChn completes.
 */
#include "wall_form.h"
#include "ui_wall_form.h"

#include "wall_configform.h"
#include "wall_operateform.h"

#include "ServiceManager.h"

#include <QTimer>

#include <memory>

namespace {

// Event type numbers the page follows; Update filters on the same set that OnReportEvent
// dispatches.
const int kEventAlarmToWall = 24;
const int kEventChannels = 35;
const int kEventDecoderChannels = 41;
const int kEventWall = 44;
const int kEventScene = 46;
const int kEventWindows = 47;
const int kEventLeds = 48;
const int kChnRefreshDelayMs = 1000;
// Permission queried before the Screen Control tab is added.
const int kPermConfigure = 7;

} // namespace

WallForm::WallForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::WallForm), m_pOperateForm(nullptr), m_pConfigForm(nullptr), m_nChnRefresh(0),
      m_nChnRefreshCount(0)
{
    ui->setupUi(this);
    // Queued, so OnReportEvent runs in this object's thread even when Update is called from the
    // library thread.
    connect(this, &WallForm::report_event, this, &WallForm::OnReportEvent, Qt::QueuedConnection);
    m_pOperateForm = new WallOperateForm(ui->tabWidget);
    m_pConfigForm = new WallConfigForm(ui->tabWidget);
    m_lstGroup = {EVENT_GROUP_WALL, EVENT_GROUP_DECODER, EVENT_GROUP_DEVICE};
    CServiceManager::GetInstance()->AttachServiceEvent(this, m_lstGroup);
}

WallForm::~WallForm()
{
    // no report may arrive for a page half taken apart
    CServiceManager::GetInstance()->DetachServiceEvent(this, m_lstGroup);
    delete m_pOperateForm;
    delete m_pConfigForm;
    delete ui;
}

void WallForm::InitPage()
{
    ui->tabWidget->clear();
    ui->tabWidget->addTab(m_pOperateForm, tr("Operation"));
    m_pOperateForm->InitPage();
    // A nonzero answer adds the configuration tab; otherwise the form stays created but hidden and
    // out of the tab widget.
    if (CServiceManager::GetInstance()->SessionQueryUserPermission(kPermConfigure) != 0) {
        m_pConfigForm->InitPage();
        m_pConfigForm->show();
        ui->tabWidget->addTab(m_pConfigForm, tr("Screen Control"));
    } else {
        m_pConfigForm->hide();
    }
    ui->tabWidget->setCurrentIndex(0);
}

void WallForm::Update(CEventBean& event)
{
    switch (event.m_nEventType) {
    case kEventAlarmToWall:
    case kEventChannels:
    case kEventDecoderChannels:
    case kEventWall:
    case kEventScene:
    case kEventWindows:
    case kEventLeds:
        // the copy carries its entries by value: nothing of it refers back to the library
        emit report_event(m_pendingEvents.Copy(event));
        break;
    default:
        break;
    }
}

void WallForm::OnReportEvent(CEventBean* pEvent)
{
    // When Take yields nothing for the pointer, the event is ignored.
    std::unique_ptr<CEventBean> pOwned = m_pendingEvents.Take(pEvent);
    if (!pOwned)
        return;
    const CEventBean& e = *pOwned;
    const int nKind = static_cast<int>(e.m_lParam2);
    switch (e.m_nEventType) {
    case kEventAlarmToWall:
        // The 64-bit channel id is rebuilt with m_lParam2 as the high 32 bits and the low 32 bits
        // of m_lParam1; e.g. lParam2 1 and lParam1 5 give 0x100000005.
        m_pOperateForm->StartAlarmLive(static_cast<CHN_ID>((static_cast<quint64>(e.m_lParam2) << 32) |
                                                           (static_cast<quint64>(e.m_lParam1) & 0xFFFFFFFFu)));
        break;
    case kEventChannels:
        // Only the first channel report of a burst starts the timer; later ones find m_nChnRefresh
        // set and do nothing until OnRefreshChn clears it.
        if (m_nChnRefresh == 0) {
            m_nChnRefresh = 1;
            QTimer::singleShot(kChnRefreshDelayMs, this, &WallForm::OnRefreshChn);
        }
        break;
    case kEventDecoderChannels:
        m_pOperateForm->RefreshScreens();
        break;
    case kEventWall:
        // A wall id of zero or less reloads every wall in both tabs; a positive id passes that
        // wall and the change kind from m_lParam2.
        if (e.m_lParam1 <= 0) {
            m_pOperateForm->RefreshWalls();
            m_pConfigForm->RefreshWalls();
        } else {
            m_pOperateForm->OnWallChanged(e.m_lParam1, nKind);
            m_pConfigForm->OnWallChanged(e.m_lParam1, nKind);
        }
        break;
    case kEventScene:
        for (const CEventEntry& entry : e.m_listEntry)
            m_pOperateForm->OnSceneChanged(entry.m_lWallId, nKind);
        break;
    case kEventWindows:
        m_pOperateForm->UpdateScreens(e.m_listEntry, nKind);
        break;
    case kEventLeds:
        m_pOperateForm->UpdateLeds(e.m_listEntry, nKind);
        break;
    default:
        break;
    }
}

void WallForm::OnRefreshChn()
{
    m_pOperateForm->RefreshChnStatus();
    ++m_nChnRefreshCount;
    // Cleared only after the refresh, so the next channel report schedules a new one.
    m_nChnRefresh = 0;
}

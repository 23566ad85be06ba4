#pragma once
// The TV-wall page: the "Operation" tab and, for users who may define walls, the "Screen
// Control" tab. It listens to the service's wall, window, LED, scene and channel reports for
// both tabs for its whole life, also while the page is not shown, and hands each one to the
// tabs on the GUI thread.

#include "page_form.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"
#include "pending_events.h"

#include <list>

class WallConfigForm;
class WallOperateForm;

namespace Ui {
class WallForm;
}

class WallForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit WallForm(QWidget* parent = nullptr);
    ~WallForm() override;

    void InitPage() override;
    // Library thread: copies the reports the tabs follow and hands them to the GUI thread.
    void Update(CEventBean& event) override;

    WallOperateForm* GetOperateForm() const { return m_pOperateForm; }
    WallConfigForm* GetConfigForm() const { return m_pConfigForm; }
    bool IsChnRefreshPending() const { return m_nChnRefresh != 0; }
    // Channel-status refreshes run so far.
    int GetChnRefreshCount() const { return m_nChnRefreshCount; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void OnReportEvent(CEventBean* pEvent);
    void OnRefreshChn();

private:
    // the form and its two tabs
    Ui::WallForm* ui;
    WallOperateForm* m_pOperateForm;
    WallConfigForm* m_pConfigForm;
    // the event groups attached to and detached from
    std::list<tagEventGroup> m_lstGroup;
    // a channel-status refresh is due: bursts of channel reports give one refresh
    int m_nChnRefresh;
    int m_nChnRefreshCount;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};

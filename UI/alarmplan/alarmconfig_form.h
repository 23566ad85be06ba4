#pragma once
// The alarm-plan page: the alarm plans and the alarm-to-video-wall tasks, each list kept
// current by the library's plan and task events.

#include "page_form.h"
#include "pending_events.h"

#include "EventBeans.h"
#include "Observer.h"

class AlarmConfigPlan;
class AlarmConfigWall;

namespace Ui {
class AlarmConfigForm;
}

class AlarmConfigForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit AlarmConfigForm(QWidget* parent = nullptr);
    ~AlarmConfigForm() override;

    void InitPage() override;
    // On the library's thread: copies plan and task events on to the GUI thread.
    void Update(CEventBean& event) override;

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void OnReportEvent(CEventBean* pEvent);

private:
    // the form
    Ui::AlarmConfigForm* ui;
    // the tabs
    AlarmConfigPlan* m_pPlan;
    AlarmConfigWall* m_pWall;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};

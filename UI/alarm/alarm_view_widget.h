#pragma once
// The window of alarm-linked videos on one library screen; its alarm list and grid come with the linkage-video work.

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QWidget>

class WidgetTitle;

class AlarmViewWidget : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // nScreen is the library screen of the window's grid; the main window passes 5.
    explicit AlarmViewWidget(int nScreen, QWidget* parent = nullptr);
    ~AlarmViewWidget() override;

    // Alarm-linkage events, on a library thread.
    void Update(CEventBean& event) override;

    // Forgets what the last user's alarms left in the window; called after each login.
    void Reset();

    // flags the main window writes and reads (GUI thread):
    // the operator wants alarm-linked video shown
    bool m_bLinkVideo;
    // the window shows its videos full screen
    bool m_bFullScreen;

signals:
    // Emitted on the library's thread for every alarm linkage; connect it queued.
    void show_alarm_view();
    void show_alarm_record();
    void locate_chn_on_map(CHN_ID lChnId);

private:
    // the title bar
    WidgetTitle* m_pTitle;
};

#pragma once
// The alarm linkage view: a top-level window that lists the alarms linked to live view since
// the login, newest first, and plays the current alarm's linked channels on its grid (library
// screen 5), each window for its link's play time. The operator can lock the layout, stop the
// view from following new alarms, replay an older alarm, and go to the alarm records or the map.
//
// The library calls Update on its own thread until the view detaches, which its destructor
// does first.

#include "AlarmBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <list>

class AlarmLinkDevModelEx;
class AlarmSrcDevModelEx;
class PlayCtrlLayout;
class QTimer;

namespace Ui {
class AlarmViewWidget;
}

class AlarmViewWidget : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // At most this many alarms (and their links) are kept.
    static const int kMaxAlarms = 300;
    // At most this many linked channels play at once.
    static const int kMaxWindows = 64;
    // Alarms arriving within this time of the first are shown by one refresh.
    static const int kRefreshDelayMs = 1000;

    // nScreen is the library screen of the window's grid; the main window passes 5.
    explicit AlarmViewWidget(int nScreen, QWidget* parent = nullptr);
    ~AlarmViewWidget() override;

    // Alarm-linkage events, on a library thread.
    void Update(CEventBean& event) override;

    // Forgets what the last user's alarms left in the window; called after each login.
    void Reset();

    void AddAlarm(const CAlarmBean& alarm, const std::list<CLinkLiveBean>& lstLink);
    void ScheduleRefresh(bool bReplay);
    void PlayLinkedChannels(const std::list<CLinkLiveBean>& lstLink);
    // The windows whose play time ends at this tick.
    QList<int> GetExpiredWindows(int nTick) const;

    // what the view holds, for its owner and its tests
    const QList<CAlarmBean>& Alarms() const { return m_lstAlarm; }
    const QList<CHN_ID>& LinkedChannels() const { return m_lstLinkChn; }
    const CAlarmBean& CurrentAlarm() const { return m_curAlarm; }

    // flags the main window writes and reads (GUI thread):
    // the operator wants alarm-linked video shown
    bool m_bLinkVideo;
    // the window shows its videos full screen
    bool m_bFullScreen;

signals:
    void report_event(CEventBean* pEvent);
    // Emitted on the library's thread for every alarm linkage; connect it queued.
    void show_alarm_view();
    void show_alarm_record();
    void locate_chn_on_map(CHN_ID lChnId);

public slots:
    void on_btnLayout_clicked();
    void on_btnFullScreen_clicked();
    void on_btnGotoMap_clicked();
    void on_btnGotoRecord_clicked();
    void OnReportEvent(CEventBean* pEvent);
    void OnLockWindow(bool bLock);
    void OnAutoRefreshWindow(bool bNotAuto);
    void RefreshWindow(QModelIndex index);
    void OnTimeout();
    void OnMaximize();
    void OnFullScreen();
    void OnRefresh();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // the form, the layout picker and the two tables' models
    Ui::AlarmViewWidget* ui;
    PlayCtrlLayout* m_pLayoutPicker;
    AlarmSrcDevModelEx* m_pSrcModel;
    AlarmLinkDevModelEx* m_pLinkModel;
    // the alarms, newest first, and the live-view links of each by its whole id
    QList<CAlarmBean> m_lstAlarm;
    QMap<long long, std::list<CLinkLiveBean>> m_mapLink;
    // the channel of each occupied window, in window order
    QList<CHN_ID> m_lstLinkChn;
    // state
    bool m_bFollow;
    bool m_bLayoutLocked;
    bool m_bRefreshPending;
    bool m_bReplay;
    CAlarmBean m_curAlarm;
    // closing windows when their play time is over
    QTimer* m_pCloseTimer;
    QList<int> m_lstPlayTime;
    int m_nTick;
    int m_nMaxPlayTime;
    // window geometry to return to from maximised or full screen
    bool m_bMax;
    QPoint m_ptNormal;
    QRect m_rcNormal;
};

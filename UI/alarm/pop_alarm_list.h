#pragma once
// The pop-up's glance at the latest alarms: newest on top, about ten kept, each with its time,
// source, type, level badge and Preview icon, redrawn at most once a second while shown wherever
// the pointer rests (a press on the rows holds them until it is over); an alarm acknowledged
// anywhere in the client leaves it at once. It also turns every alarm notice for mail into one
// letter for the mail sender.

#include "alarm_record_model_ex.h"

#include "AlarmBeans.h"
#include "ConfigBeans.h"
#include "EventBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class AlarmRecordViewEx;
class QTimer;
class SendEmailThread;

namespace Ui {
class PopAlarmList;
}

class PopAlarmList : public QWidget, public IObserver<CAlarmBean>, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The list settles at this many alarms.
    static constexpr int kMaxAlarms = 10;
    // Arrivals while the list is shown are drawn at most this often.
    static constexpr int kRefreshDelayMs = 1000;
    // How long the destructor waits for a letter being sent before it leaves the sender to end
    // on its own.
    static const int kMailStopWaitMs = 3000;

    explicit PopAlarmList(QWidget* parent = nullptr);
    ~PopAlarmList() override;

    // Alarms and alarm notices, on a library thread.
    void Update(CAlarmBean& alarm) override;
    void Update(CEventBean& event) override;

    // Empties the list; called after each login.
    void Clear();

    ALarmRecordModelEx* GetModel() const { return m_pModel; }
    AlarmRecordViewEx* GetView() const;
    // The alarms received so far, newest first (the table shows them from its last refresh).
    const QList<CAlarmBean>& GetAlarms() const { return m_lstAlarm; }
    // The letter an alarm notice for mail becomes: subject "Alarm Mail", the time, source
    // (the device's name), type and level lines joined by "<br>", record texts HTML-escaped.
    static CEmailLetter ComposeMail(const CAlarmTrapBean& trap);

signals:
    void hiddenSelf();
    // The operator asks for the alarm records page (a left double click on the list).
    void showAlarmRecSig();
    // internal: copies carried from the library's thread to the GUI thread
    void alarm_report(const CAlarmBean& alarm);
    void event_report(const CEventBean& event);

public slots:
    void OnAlarmReport(const CAlarmBean& alarm);
    void OnEventReport(const CEventBean& event);
    void showAlarmRecFromView();
    void onHeaderClicked(int nSection);
    void mouseEnterListView(const QModelIndex& index);
    void OnRefreshAllDelay();
    // These alarms were acknowledged: they leave the list.
    void OnAlarmsAcknowledged(const QList<qint64>& lstId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Drops the alarm with the earliest time, when one lies in the past.
    void RemoveOldestAlarm();

    Ui::PopAlarmList* ui;
    // the alarms received, newest first, and the copy the table, its delegate and the preview
    // read since the last refresh (rows never change under the view between two resets)
    QList<CAlarmBean> m_lstAlarm;
    QList<CAlarmBean> m_lstShown;
    ALarmRecordModelEx* m_pModel;
    // one redraw per second while alarms pour in, held back while a press holds the rows
    QTimer* m_pRefreshTimer;
    bool m_bRefreshPending;
    bool m_bRefreshAfterRelease;
    // the alarm-mail sender
    SendEmailThread* m_pMailThread;
};

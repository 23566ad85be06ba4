#pragma once
// The latest alarms as they arrive while the client runs: newest on top, at most 300, redrawn
// at most once a second wherever the pointer rests (a press on the rows holds them until it is
// over), filtered by level, acknowledged from the list or elsewhere (acknowledged alarms leave
// it), with the alarm-sound switch kept in step with the main window's.

#include "AlarmBeans.h"
#include "Observer.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

class ALarmRecordModelEx;
class AlarmLevelCheck;
class CustomCheck;
class QTimer;

namespace Ui {
class AlarmRecordLatest;
}

class AlarmRecordLatest : public QWidget, public IObserver<CAlarmBean>, public IObserver<int>
{
    Q_OBJECT

public:
    // The list keeps this many alarms; the earliest arrival goes first.
    static constexpr int kMaxAlarms = 300;
    // Arrivals are drawn at most this often while the list is shown.
    static const int kRefreshDelayMs = 1000;
    // The right to acknowledge alarms.
    static const int kAckPermission = 31;

    explicit AlarmRecordLatest(QWidget* parent = nullptr);
    ~AlarmRecordLatest() override;

    // Forgets the last user's alarms and marks and shows every level; called after each login.
    void Reset();

    // Library threads: a new alarm, and the stored alarm-sound state after a change.
    void Update(CAlarmBean& alarm) override;
    void Update(int& nState) override;

    ALarmRecordModelEx* GetModel() const { return m_pModel; }
    bool IsAlarmSoundOn() const { return m_bAlarmSound; }

signals:
    void alarm_report(CAlarmBean* pAlarm);
    void alarmSound_changed(bool bOn);
    void ResetCtrlSignal();

public slots:
    void OnRefreshAllDelay();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private slots:
    void OnAlarmReport(CAlarmBean* pAlarm);
    void latestConfirmBtn_slot();
    void doubleClickedLatest_slot(QModelIndex index);
    void removeData_slot();
    void onLateViewHeaderClicked(int column);
    void OnClickAlarmSound();
    void UpdateAlarmSound(bool bOn);
    void mouseEnterLatestTableView(QModelIndex index);
    void on_btnDivider_clicked();
    void OnSelectLevelAll();
    void OnSelectLevel();

private:
    // Runs the acknowledge dialog for these records; true when they were acknowledged.
    bool Acknowledge(const QList<qint64>& lstId);
    // The table shows the received list, the rows the operator is at kept in place.
    void ShowReceived();
    // Takes these records out of the list and redraws it.
    void RemoveRecords(const QList<qint64>& lstId);

    // the form and the table's model (owned)
    Ui::AlarmRecordLatest* ui;
    ALarmRecordModelEx* m_pModel;
    // the alarms as received, newest first, and the copy the table shows since its last refresh
    QList<CAlarmBean> m_lstReceived;
    QList<CAlarmBean> m_lstDisplayed;
    // GUI-thread copy of the alarm-sound state
    bool m_bAlarmSound;
    // one refresh a second while alarms pour in, held back while a press holds the rows
    bool m_bRefreshPending;
    bool m_bRefreshAfterRelease;
    QTimer* m_pRefreshTimer;
    // the level filter
    CustomCheck* m_pSelectAll;
    QList<AlarmLevelCheck*> m_lstLevelCheck;
};

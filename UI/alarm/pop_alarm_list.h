#pragma once
// The pop-up's glance at the latest alarms, newest on top; preview and alarm mail come with the alarm-centre work.

#include "modelex.h"

#include "AlarmBeans.h"
#include "ConfigBeans.h"
#include "EventBeans.h"
#include "Observer.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QTableView;
class QTimer;
class SendEmailThread;

// The rows of the list: the alarms as the list last handed them over.
class PopAlarmModel : public ModelEx
{
    Q_OBJECT

public:
    enum Column { ColTime = 0, ColSource = 1, ColType = 2, ColLevel = 3, ColCount = 4 };

    explicit PopAlarmModel(QTableView* view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows these alarms, in this order, from now on.
    void SetAlarms(const QList<CAlarmBean>& lstAlarm);

    // The window that parents the preview windows opened for a row; at first the list's table.
    void SetPreviewParent(QWidget* pParent) { m_pPreviewParent = pParent; }
    QWidget* GetPreviewParent() const { return m_pPreviewParent; }

public slots:
    void OnChangePos(int a, int b);

private:
    // the alarms shown
    QList<CAlarmBean> m_lstAlarm;
    // parent of the preview windows
    QPointer<QWidget> m_pPreviewParent;
};

class PopAlarmList : public QWidget, public IObserver<CAlarmBean>, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // The list settles at this many alarms.
    static constexpr int kMaxAlarms = 10;
    // Arrivals while the list is shown are drawn at most this often.
    static constexpr int kRefreshDelayMs = 1000;

    explicit PopAlarmList(QWidget* parent = nullptr);
    ~PopAlarmList() override;

    // Alarms and alarm notices, on a library thread.
    void Update(CAlarmBean& alarm) override;
    void Update(CEventBean& event) override;

    // Empties the list; called after each login.
    void Clear();

    PopAlarmModel* GetModel() const { return m_pModel; }
    // The letter an alarm notice for mail becomes: subject "Alarm Mail", the time, source
    // (the device's name), type and level lines joined by "<br>", record texts HTML-escaped.
    static CEmailLetter ComposeMail(const CAlarmTrapBean& trap);
    // How long the destructor waits for a letter being sent before it leaves the sender to end
    // on its own.
    static const int kMailStopWaitMs = 3000;

signals:
    // A left double click on an alarm row.
    void showAlarmRecSig();
    // internal: copies carried from the library's thread to the GUI thread
    void alarm_report(const CAlarmBean& alarm);
    void event_report(const CEventBean& event);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private slots:
    void OnAlarmReport(const CAlarmBean& alarm);
    void OnEventReport(const CEventBean& event);
    void OnRefreshAllDelay();

private:
    // Drops the alarm with the earliest time, when one lies in the past.
    void RemoveOldestAlarm();

    // the alarms received, newest first; the table shows them from its last refresh
    QList<CAlarmBean> m_lstAlarm;
    QTableView* m_pView;
    PopAlarmModel* m_pModel;
    // one redraw per second while alarms pour in
    QTimer* m_pRefreshTimer;
    bool m_bRefreshPending;
    // the alarm-mail sender
    SendEmailThread* m_pMailThread;
};

#pragma once
// The broadcast panel: the operator's microphone to several audio channels at once. The tree on
// the left ticks the channels (at most 128); the table on the right lists them with their kind
// and status above the talk control bar in its broadcast mode. While no broadcast runs the list
// follows the ticks; while one runs, list changes go to the library and the table and the ticks
// follow the library's voice state. The audio page keeps it hidden but informed.

#include "AudioBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QWidget>

#include <list>

namespace Ui {
class BroadcastForm;
}

class BroadcastForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit BroadcastForm(QWidget* parent = nullptr);
    ~BroadcastForm() override;

    // Library thread: only queues what it needs of the event to the GUI thread.
    void Update(CEventBean& event) override;

    // After a login: stops broadcasting, reloads the tree, forgets the list.
    void ResetPage();
    // GUI thread, for every reported state.
    void UpdateVoiceState(const CVoiceStateInfo& state);
    // A start or close of audio is still being processed; tells the operator so.
    static bool IsVoiceRequestPending();
    // Whether a running two-way audio may be ended for a broadcast (asks the operator).
    bool ConfirmStopIntercom();

signals:
    void report_event();
    void update_broadcast(CHN_ID lChnId);
    void service_event(int nType, qint64 lObject, qint64 lValue);

public slots:
    void checkAll(int col);
    void OnSelChanged();
    void OnModifyList();
    void OnDelChn();
    void OnCtrlBroadcast(bool bStart);
    void OnSetMute(bool bMute);
    void OnSetSilent(bool bSilent);
    void OnSetMicVol();
    void OnSetMicVolTimer(int nValue);
    void OnSetSpeakerVol(int nValue);
    void InsertRow(CBatchTaskResult oBroadcastChn);
    void RefreshStatus();
    void OnComboxSelChanged(int nIndex);
    void on_btnDel_clicked();
    void OnReportEvent();
    void OnRefreshBroadcast();
    void OnUpDateBroadCast(CHN_ID lChnId);

private slots:
    void OnServiceEvent(int nType, qint64 lObject, qint64 lValue);

private:
    void ScheduleModifyList();
    // The table shows exactly these channels with their results, in order.
    void ShowRows(const std::list<CBatchTaskResult>& lstRows);
    // A row at the end with its items; its widgets come when it is first seen.
    void AppendRow();
    // bNew: the row shows the channel as a freshly added row (number, name, kind, unticked).
    // The items take the row's texts and what its widgets will show.
    void FillRow(int nRow, const CBatchTaskResult& oBroadcastChn, bool bNew);
    // Makes or refills the widgets of a row in view from its items.
    void DressRow(int nRow);
    // Unticks these channels in the tree and rebuilds the list from what stays ticked.
    void UntickChannels(const QList<CHN_ID>& lstGone);
    // The row of a cell widget (or a widget inside one) of the table; -1 when none.
    int RowOfCellWidget(QWidget* pWidget) const;
    // The channel of the row a cell widget belongs to; false (and logged) when it has none.
    bool ChannelOfCellWidget(QWidget* pWidget, CHN_ID& lChnId) const;

    // the form
    Ui::BroadcastForm* ui;
    // the last voice state received (GUI thread only)
    CVoiceStateInfo m_oVoiceState;
    // a broadcast-status refresh is scheduled
    bool m_bRefreshPending;
    // microphone volume: no send scheduled (1), and the latest value asked for
    int m_bMicVolIdle;
    int m_nMicVol;
    // the service event groups observed
    std::list<tagEventGroup> m_listEventGroup;
    // the broadcast list while no broadcast runs
    QList<CHN_ID> m_listChn;
};

#pragma once
// The live plate monitoring page: a tree of the plate-recognition cameras, a grid of one or
// four windows on library screen 11 whose live windows subscribe the library's plate
// recognition, a strip of the twenty newest passing vehicles and, below, the hundred newest
// plate alarms with a camera filter and the scene of the selected alarm. New alarms and vehicles
// come on top wherever the pointer rests; a press on the rows or the strip holds them until it
// is over, so that a click acts on what was under the pointer at the press.
//
// Which channels play in which windows of screen 11 is that screen's playing-channel map; its
// windows report there themselves, and the page's tree follows the map's change signal.

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "RecognitionBeans.h"
#include "pending_events.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QWidget>

#include <mutex>
#include <unordered_map>

namespace Ui {
class VehicleLiveForm;
}
class LiveListHold;
class QListWidgetItem;
class VehicleAlarmRecordDelegate;
class VehicleAlarmRecordModel;
class VehicleLiveAlarmDetail;
class VehicleLiveSnapDetail;

class VehicleLiveForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit VehicleLiveForm(QWidget* parent = nullptr);
    ~VehicleLiveForm() override;

    // At every login: alarms and thumbnails emptied, the tree rebuilt; the filter, the
    // subscriptions and the windows stay.
    void InitPage();
    // The tab closes: the grid's plate subscriptions ended, the grid closed back to four
    // windows, the tree rebuilt.
    void ExitPage();
    // Shows the alarm table and takes up the alarms that came while it was hidden.
    void RefreshAlarmTable();

    // Which channels play in the windows of screen 11; a change rebuilds the tree (once per burst).
    static void AddPlayWnd(CHN_ID lChnId, N_HWND hWnd);
    static void RemovePlayWnd(N_HWND hWnd);
    static bool IsChannelPlaying(CHN_ID lChnId);

    // Library thread: copies the event for the GUI thread.
    void Update(CEventBean& event) override;

    // what the page holds, as the table and the filter see it
    const QList<CVehicleRecordLogInfo>& GetAllAlarms() const { return m_lstAllAlarms; }
    const QList<CVehicleRecordLogInfo>& GetShownAlarms() const { return m_lstShownAlarms; }
    const QList<qint64>& GetSubscribedChannels() const { return m_lstSubscribed; }
    int GetFilterMode() const { return m_nFilterMode; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void OnReportEvent(CEventBean* pEvent);
    void OnPanelPlayChange(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd);
    void OnAlarmFilter();
    void OnSelRowChanged(int nRow);
    // The alarm of that id as the table shows it, into the picture area and the alarm dialog.
    void OnGetAlarmDetials(qint64 lRecordId);
    void OnDetailsShow();
    void mouseEnterEncView(QModelIndex index);
    void OnAlarmPreDetailShow();
    void OnAlarmNextDetailShow();
    void OnPassingPicClicked(QListWidgetItem* pItem);
    void OnPassingPreDetailShow();
    void OnPassingNextDetailShow();
    // A press on the alarm rows or on the strip is over: what came meanwhile goes in.
    void OnAlarmsReleased();
    void OnStripReleased();

protected:
    void showEvent(QShowEvent* pEvent) override;

private slots:
    void on_btnLayout01_clicked();
    void on_btnLayout04_clicked();
    void on_btnCloseAll_clicked();
    void on_btnSnapAll_clicked();
    void on_btnHideDown_clicked();
    void on_btnviewdetails_clicked();

private:
    void AddAlarm(const CVehicleRecordLogInfo& record);
    // The vehicle's strip picture, framed, at the strip's width (any thread).
    static QImage StripPicture(const CVehicleRecordLogInfo& record);
    void AddPassing(const CVehicleRecordLogInfo& record, QImage thumb);
    // The shown alarm at that row into the picture area and the alarm dialog.
    void ShowAlarmAt(int nRow);
    void ShowAlarm(CVehicleRecordLogInfo record);
    // Selects the shown alarm nStep rows on, wrapping, and fills the dialog with it.
    void StepAlarm(int nStep);
    // Makes the strip item nStep rows on current, wrapping, and fills the dialog with it.
    void StepPassing(int nStep);
    void ShowLoadFail();
    // The table read again from the shown list as a whole (the selection is lost), and the
    // thumbnails of alarms it no longer shows forgotten.
    void ResetAlarmModel();
    // Ends the plate subscription of every window of the grid; true when the library's set of
    // subscribed channels changed.
    bool UnsubscribeGrid();
    // Re-reads the subscribed channels after a change, and filters again with them.
    void FollowSubscriptions();
    // Widens the tree's side of the splitter to what the camera names need, until the operator
    // moves the splitter.
    void FitTreeWidth();

    // the form
    Ui::VehicleLiveForm* ui;
    // the alarms since the last InitPage, newest first, and those the table shows
    QList<CVehicleRecordLogInfo> m_lstAllAlarms;
    QList<CVehicleRecordLogInfo> m_lstShownAlarms;
    // the table model over the shown list, and the delegate that keeps its thumbnails
    VehicleAlarmRecordModel* m_pAlarmModel;
    VehicleAlarmRecordDelegate* m_pAlarmDelegate;
    // the two detail dialogs
    VehicleLiveSnapDetail* m_pSnapDetail;
    VehicleLiveAlarmDetail* m_pAlarmDetail;
    // the holds of the alarm rows and of the strip while a press is on them, and the alarms and
    // vehicles (with their strip pictures) that came meanwhile
    LiveListHold* m_pAlarmHold;
    LiveListHold* m_pStripHold;
    QList<CVehicleRecordLogInfo> m_lstWaitingAlarms;
    QList<QPair<CVehicleRecordLogInfo, QImage>> m_lstWaitingPassing;
    // 0 all cameras, 1 the subscribed ones
    int m_nFilterMode;
    // the channels the library reports as plate-subscribed
    QList<qint64> m_lstSubscribed;
    // set while a new alarm's refresh puts the selection back on the alarm that had it
    bool m_bKeepingSelection;
    // set once the operator moved the splitter: the tree keeps the width given to it
    bool m_bTreeWidthMoved;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
    // Strip pictures of passing vehicles, decoded on the reporting thread, by the event copy
    // that carries the vehicle to the GUI thread.
    std::mutex m_thumbMutex;
    std::unordered_map<const CEventBean*, QImage> m_mapThumbs;
};

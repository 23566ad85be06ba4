#pragma once
// The live face monitoring page: a tree of the devices that analyse faces, a grid of one or four
// windows on library screen 9 whose live windows subscribe the library's face analysis, a strip
// of the ten newest face snapshots (held still while a press is on them, so that a click opens
// the snapshot pressed) and, below, an alarm area with the hundred newest blacklist
// and whitelist alarms, a camera filter and the picture pair of the selected alarm. The alarm
// area is hidden; its lists fill all the same.
//
// Which channels play in which windows of screen 9 is that screen's playing-channel map; its
// windows report there themselves, and the page's tree follows the map's change signal.

#include "AvBeans.h"
#include "EventBeans.h"
#include "Observer.h"
#include "RecognitionBeans.h"
#include "pending_events.h"

#include <QList>
#include <QModelIndex>
#include <QWidget>

#include <list>

namespace Ui {
class FaceLiveForm;
}
class FaceBlackAlarmRecordModel;
class FaceLiveSnapDetail;
class FaceWhiteAlarmRecordModel;
class LiveListHold;
class QButtonGroup;
class QListWidgetItem;
class QTableView;

class FaceLiveForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    explicit FaceLiveForm(QWidget* parent = nullptr);
    ~FaceLiveForm() override;

    // The page's tab opens: alarms, snapshots and the picture pair emptied, the tree rebuilt.
    void InitPage();
    // The page's tab closes: the grid's face subscriptions ended, the grid closed, the tree
    // rebuilt; snapshots and alarms stay until the next InitPage.
    void ExitPage();

    // Which channels play in the windows of screen 9; a change rebuilds the tree (once per burst).
    static void AddPlayWnd(CHN_ID lChnId, N_HWND hWnd);
    static void RemovePlayWnd(N_HWND hWnd);
    static bool IsChnPlaying(CHN_ID lChnId);

    // 0 the blacklist table, 1 the whitelist table.
    void ShowAlarmList(int nList);

    // Library thread: copies the event for the GUI thread.
    void Update(CEventBean& event) override;
    void AddSnapshot(const CFaceSnapLogInfo& snap);
    void AddAlarm(const CFaceAlarmLogInfo& alarm);

    // what the page holds, as the tables and the filter see it
    const std::list<CFaceBalckAlarmInfo>& GetAllBlackAlarms() const { return m_lstAllBlack; }
    const std::list<CFaceWhiteAlarmInfo>& GetAllWhiteAlarms() const { return m_lstAllWhite; }
    const std::list<CFaceBalckAlarmInfo>& GetShownBlackAlarms() const { return m_lstShownBlack; }
    const std::list<CFaceWhiteAlarmInfo>& GetShownWhiteAlarms() const { return m_lstShownWhite; }
    const std::list<CHN_ID>& GetSubscribedChannels() const { return m_lstSubscribed; }
    int GetCurAlarmList() const { return m_nCurAlarmList; }
    int GetFilterMode() const { return m_nFilterMode; }

signals:
    void report_event(CEventBean* pEvent);

public slots:
    void on_btnLayout01_clicked();
    void on_btnLayout04_clicked();
    void on_btnCloseAll_clicked();
    void OnPanelPlayChange(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd);
    void OnBalckAlarmRecordClicked();
    void OnWhiteAlarmRecordClicked();
    void mouseEnterEncViewB(QModelIndex index);
    void mouseEnterEncViewW(QModelIndex index);

    void OnReportEvent(CEventBean* pEvent);
    void OnAlarmFilter();
    void OnBSelRowChanged(int nRow);
    void OnWSelRowChanged(int nRow);
    void OnGetAlarmDetial(uint ulAlarmId);
    void onSnapPicClicked(QListWidgetItem* pItem);
    void OnSnapItemChanged(QListWidgetItem* pCurrent, QListWidgetItem* pPrevious);
    void OnSnapPreDetailShow();
    void OnSnapNextDetailShow();
    void OnAlarmPreDetailShow();
    void OnAlarmNextDetailShow();
    // The press on the strip is over: the snapshots that came meanwhile go in.
    void OnStripReleased();

private:
    // Makes the strip item at nRow current and shows its snapshot in the detail dialog.
    void ShowSnapAt(int nRow);
    // After a refresh of the table: its row 0 selected and loaded into the picture pair when it
    // has any alarm, the pair hidden otherwise.
    void SelectFirstAlarm(QTableView* pTable, bool bAny);
    // Selects row nRow of the current alarm list's table.
    void SelectAlarmAt(int nStep);
    // Reads the alarm of that library type into the picture pair.
    void LoadAlarmDetail(uint ulAlarmId, int nLibType);
    // Ends the face subscription of every window of the grid; true when the library's set of
    // subscribed channels changed.
    bool UnsubscribeGrid();
    // Re-reads the subscribed channels after a change, and the "Current Camera(s)" rows with them.
    void FollowSubscriptions();

    // the form and the group that makes the two list buttons exclusive
    Ui::FaceLiveForm* ui;
    QButtonGroup* m_pAlarmGroup;
    // the alarms since the last InitPage, newest first, and those the tables show
    std::list<CFaceBalckAlarmInfo> m_lstAllBlack;
    std::list<CFaceWhiteAlarmInfo> m_lstAllWhite;
    std::list<CFaceBalckAlarmInfo> m_lstShownBlack;
    std::list<CFaceWhiteAlarmInfo> m_lstShownWhite;
    // the table models over the shown lists
    FaceBlackAlarmRecordModel* m_pBlackModel;
    FaceWhiteAlarmRecordModel* m_pWhiteModel;
    // the dialog of a snapshot of the strip
    FaceLiveSnapDetail* m_pSnapDetail;
    // the strip's hold while a press is on it, and the snapshots that came meanwhile
    LiveListHold* m_pStripHold;
    QList<CFaceSnapLogInfo> m_lstWaitingSnaps;
    // 0 blacklist, 1 whitelist; 0 all cameras, 1 the subscribed ones
    int m_nCurAlarmList;
    int m_nFilterMode;
    // the channels the library reports as subscribed
    std::list<CHN_ID> m_lstSubscribed;
    // event copies on their way to the GUI thread
    PendingEvents m_pendingEvents;
};

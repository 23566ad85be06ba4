#pragma once
// The playback page: the record source and the kind of recordings, the channels (tree,
// favourites or a saved view) and the day or time range on the left; a grid of 16 windows, each
// playing through its own playback controller, with the control bar, the timeline and the right
// panel on the right. The page decides which channel goes to which window, asks the controllers
// to search and play, and keeps the panels in step with the selected window.

#include "page_form.h"

#include "AvBeans.h"
#include "SvcTypes.h"
#include "ViewBeans.h"
#include "playback_playctrl.h"

#include <QDate>
#include <QList>
#include <QMap>

#include <functional>
#include <map>

class CSmartSearch;
class QButtonGroup;
class QTimer;
class VideoPlay;
class VideoPlaybackMgr;

namespace Ui {
class PlayBackForm;
}

class PlayBackForm : public PageForm
{
    Q_OBJECT
    friend class TestPlayBackForm;
    friend class BenchPlaybackPage;

public:
    // nScreen: the library screen of the page's grid (1 the main window's page, 10 the page of
    // the e-map playback dialog).
    explicit PlayBackForm(int nScreen, QWidget* parent = nullptr);
    ~PlayBackForm() override;

    void InitPage() override;
    void OnClosePage() override;

    // What the record-type selector's value means: the page's playback type (0 normal, 1000
    // event, 3000 analysis recordings) and the record type a search asks for.
    static int GetPlaybackType(int nValue);
    static int GetSearchRecordType(int nValue);
    // A range query covers lBegin..lEnd: begin before end and at most nMaxSpan seconds apart;
    // otherwise the operator is told why and false is returned.
    static bool CheckSearchTime(N_TIME_T lBegin, N_TIME_T lEnd, int nMaxSpan);

public slots:
    void on_btnQuery_clicked();
    void on_oDivider_clicked();
    void OnViewRecordSearch(CViewBean& view);
    QList<CHN_ID> GetSelIdList();
    void OnSetPlaybackType(int nIndex);
    void OnSelPaneRefresh();
    void OnPlayRecord(N_TIME_T lPlayTime, RECORD_SRC_E enSrc);
    void OnPlaySyncRecord(N_TIME_T lPlayTime, RECORD_SRC_E enPlaySrc);
    void OnSyncPlay(bool bOn);
    void OnStop();
    void OnCloseAll();
    void OnFullScreen();
    void OnFullScreenTimeout();
    void OnMouseMoveInPane();
    void OnShowPanelTimeout();
    void OnHideShowCollectPanel(bool bShow);
    void OnOpenCollectDialog(CHN_ID lChnId);

    // playing controls, results and calendar
    void OnPausePlay(bool bPlay);
    void OnChangeSpeed(PLAYBACK_SPEED_E enSpeed);
    void OnStepBack();
    void OnStepForward();
    void OnPlayWndRecord(int nPaneId);
    void OnPlayRecord(CRecordBean* pRecord);
    void OnGetPlayTime();
    void OnSetPlayPos(N_TIME_T lTime, int nId);
    void OnSyncPlayTime(RECORD_SRC_E enPlaySrc, N_TIME_T lStdTime, N_TIME_T lThreshold);
    void OnCurDateChanged(QDate oDate);
    void OnRefreshRecord(const QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pMap, int nWnd);
    void OnRefreshRecord(const std::map<CHN_ID, RECORD_LIST>& mapRecords);
    void OnRefreshAlarmRec(QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>* pMap);
    void OnRefreshPicture(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    void OnFinshRecPlay(RECORD_SRC_E enSrc, int nPanelId);
    void OnFinishClosePlayBack();
    void OnCalendarCurrentPageChanged(int nYear, int nMonth);
    void OnPopCalendarDailyRec(QDate oDate);
    void OnRefreshDailyRecResult(const CRecMonthResult& oMonthRecResult);

    // tags, locks, clip marks and download
    void OnQuickTag();
    void OnDetailTag();
    void OnPlayTagTime(N_TIME_T lTagTime, int nBefore);
    void OnModifyOrDelTag(CPlaybackTagInfo& oTag, bool bDel);
    void OnFinishTagModifyDel(const CPlaybackTagInfo& oTag, bool bDel);
    void OnFinishAddTag(const CPlaybackTagInfo& oTagInfo, int nPaneId);
    void OnRefreshRecordTag(const QDate& oDate, const RECORDTAG_LIST& lstTags, int nWnd);
    void OnRefreshRecordTag(const std::map<CHN_ID, RECORDTAG_LIST>& mapTags);
    void OnLockRecord(bool bLocking);
    void OnSetRecordLockStartTime(N_TIME_T lTime, int nWnd);
    void OnSetRecordLock(N_TIME_T lBegin, N_TIME_T lEnd);
    void OnRefreshRecordLock(const QDate& oDate, const RECORDLOCK_LIST& lstLocks, int nWnd);
    void OnRefreshRecordLock(const std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks);
    void OnFinishAddLock(const CPlaybackLockInfo& oLockInfo, int nPaneId);
    void OnFinishDelLock(int nPaneId, const CPlaybackLockInfo& oInfo);
    void OnUnlockRecord(CPlaybackLockInfo* pLockInfo);
    void OnShowLock(CPlaybackLockInfo* pLockInfo);
    void OnRecordCut(bool bCutting, int nId);
    void OnSetDowStartTime(N_TIME_T lTime, int nWnd);
    void OnSetDowEndTime(int nWnd);
    void OnRecordDownload();
    void OnDownloadRecrod(N_TIME_T lBegin, N_TIME_T lEnd);

    // source, tabs and channel checks
    void OnBtnDeviceRecordClicked();
    void OnBtnLocalRecordClicked();
    void OnRadioBtnClicked();
    void OnBtnSelGroup();
    void OnBtnSelView();
    void OnChnCheckedChanged();
    void OnColCheckedChanged();
    void GetSelSmartChn(CHN_ID lChnId);

    // smart search (type 300)
    void OnDrawSmartArea(bool bOn);
    void OnClearOrFullScreenDraw(bool bFull);
    void OnSmartRecordSearch(bool bSmartOnly);

public:
    // The e-map playback dialog's channels: the tree's checks become exactly these.
    void SetCheckedChannels(QList<CHN_ID>& lstChn);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitStyle();
    void InitConnect();
    void UpdateLayout();
    void UpdateRightPanel();
    void ApplyPlaybackType(int nType);
    void ApplyTypeLayout(int nType);
    // Steps of a type switch after the new type is known (the selector's, or the smart search).
    void SwitchPlaybackType(int nType);
    // Hides a drawn area and takes the grid off window 0.
    void LeaveSmartSearch();
    // The Search button in the smart-search type: the chosen channel's day, over the drawn area.
    void SearchSmartRecords();
    void RefreshSelPaneData(QDate date);
    void RefreshPlayCtrl();
    bool GetSelPaneData(int nPane, QMap<RECORD_SRC_E, RECORD_LIST>& records, RECORDTAG_LIST& tags,
                        RECORDLOCK_LIST& locks);
    void ClearRecordData();
    void ClearPictures();
    void RefreshBoundChannels();
    void SearchRecords(QList<CHN_ID>& lstChn);
    void SearchTagRecords(QList<CHN_ID>& lstChn);
    void SearchLockRecords(QList<CHN_ID>& lstChn);
    void SearchAlarmRecords(QList<CHN_ID>& lstChn);
    void SearchLocalRecords(QList<CHN_ID>& lstChn);
    void SearchLocalPictures(QList<CHN_ID>& lstChn);
    // The query of the current type over the channels; false for a type without one.
    bool RunQuery(QList<CHN_ID>& lstChn);
    // The range of the date edits; false (told) when it cannot be searched.
    bool RangeOfEdits(N_TIME_T& lBegin, N_TIME_T& lEnd, int nMaxSpan);
    // Reads the range (at most nMaxSpan seconds, 0 for any), closes the windows, runs the search
    // on window 0's manager and marks the channels queried.
    void SearchInRange(const QList<CHN_ID>& lstChn, int nMaxSpan,
                       const std::function<void(VideoPlaybackMgr&, N_TIME_T, N_TIME_T)>& fnSearch);
    // After a range query: the channels it covered are marked in use and the checks cleared.
    void MarkQueried(const QList<CHN_ID>& lstChn);
    // Adds a tag in the selected window, or in every synchronised window.
    void AddTagAt(const QString& strName, N_TIME_T lTime);
    // The timeline's play-mark time, -1 when there is none.
    N_TIME_T TimelinePlayTime() const;
    // What the download dialog gets: the channels the operator may download, and the span of
    // the given controller's channel. False (told) when that channel may not be downloaded.
    bool GatherDownload(VideoPlaybackMgr* m, N_TIME_T lBegin, N_TIME_T lEnd,
                        QMap<CHN_ID, QMap<RECORD_SRC_E, RECORD_LIST>>& mapRecords, CRecordBean& oCurrent,
                        std::map<CHN_ID, RECORDTAG_LIST>& mapTags, std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks);
    static bool MayDownload(CHN_ID lChnId);
    // The channels whose recording days the calendar marks; nTree 1 the channel tree, 0 the
    // favourites (whose checks are put back when more than 16 were checked).
    void UpdateCalendarChannels(QList<CHN_ID>& lstChn, int nTree);
    // Asks for the recording days the calendar marks, from the sources the playback type uses.
    void SearchCalendarDays(const CRecMonthInfo& info);

    VideoPlay* Pane(int n) const;
    VideoPlaybackMgr* Mgr(int n) const;
    // The pane (or its manager) of that index; null, and logged, when there is none.
    VideoPlay* PaneOrLog(int n, int nLevel = 3) const;
    VideoPlaybackMgr* MgrOrLog(int n, int nLevel = 3) const;
    // The manager of a pane whose day answer (tags, locks) the page shows now; null for others.
    VideoPlaybackMgr* ShownDayMgr(int nWnd, const QDate& oDate) const;
    int SelPane() const;
    static bool IsRecordPlayType(int enPlayType);

    // the form
    Ui::PlayBackForm* ui;
    // state
    int m_nRecordSource;
    int m_nPlaybackType;
    bool m_bShowRightPanel;
    CHN_ID m_lCurChnId;
    QDate m_oCurDate;
    QList<CHN_ID> m_lstCalendarChn;
    bool m_bSync;
    PLAYBACK_SPEED_E m_enSyncSpeed;
    bool m_bSyncStopped;
    bool m_bViewTab;
    bool m_bFullScreen;
    bool m_bShowPlayCtrl;
    // the auto-hide of the bar in full screen
    QTimer* m_pPanelTimer;
    int m_nIdleTicks;
    QButtonGroup* m_pSourceGroup;
    // the smart-search grid; window 0 carries it in type 300 only
    CSmartSearch* m_pSmartSearch;
};

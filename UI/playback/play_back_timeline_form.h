#pragma once
// The timeline under the playback grid: one channel's recordings of one day per record source,
// under a time ruler of 5 minutes to 24 hours. A click on a row plays that source from there; the
// panel also shows the play position, the tags, the lock and clip marks, picks the day from a
// pop-up calendar and, in synchronised playback of all windows, runs its own one-second clock.

#include "AvBeans.h"

#include <QDate>
#include <QMap>
#include <QTimer>
#include <QWidget>

namespace Ui {
class PlayBackTimelineForm;
}
class CustomCalendar;
class RecordResultModel;
class TimelineView;

class PlayBackTimelineForm : public QWidget
{
    Q_OBJECT

public:
    explicit PlayBackTimelineForm(QWidget* parent = nullptr);
    ~PlayBackTimelineForm() override;

    void SetRecordData(CHN_ID lChnId, QDate oDate, const QMap<RECORD_SRC_E, RECORD_LIST>& records, int nRecordType,
                       int lCutBeginTime);
    // The recordings shown, by source, as the last SetRecordData gave them.
    const QMap<RECORD_SRC_E, RECORD_LIST>& GetRecordData() const { return m_mapRecords; }
    void SetTagData(CHN_ID lChnId, QDate oDate, const RECORDTAG_LIST& tags);
    void SetLockData(CHN_ID lChnId, QDate oDate, const RECORDLOCK_LIST& locks);
    void ClearData();
    void Reset();
    void SetPlaySource(int enSrc);
    void SetSourceRowsVisible(bool bCenter, bool bDevice, bool bBackup);
    // Ignored in synchronised playback, where the panel's own clock moves the play mark.
    void SetPlayTime(int lTime);
    void GetPlayTime(int& lTime);
    int GetVisibleStartTime();
    void SetDate(QDate oDate);
    void SetPlaybackType(int nType);
    void SetScrollBeyondDay(bool bOn);
    void SetPanelVisible(bool bVisible);
    void SetTitleVisible(bool bVisible);
    void SetSearchBtnVisible(bool bVisible);
    void SetSyncPlay(bool bOn);
    void SetSyncSpeed(int enSpeed);
    void SetSyncTime(int lTime);
    void SetSyncPause(bool bPause);

    TimelineView* View() const;

    // the lock range shown (begin above 0 with end 0 or less: a lock being marked)
    int m_lLockBeginTime;
    int m_lLockEndTime;
    // start of the clip being marked, -1 none
    int m_lCutBeginTime;
    // source whose label is highlighted, 0 none
    int m_enPlaySrc;
    // source of synchronised playback
    int m_enSyncSrc;
    // the pop-up calendar of the date button
    CustomCalendar* m_pCalendar;

signals:
    void playRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void playSyncRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void get_play_time();
    void sync_play_time(RECORD_SRC_E enSrc, N_TIME_T lTime, N_TIME_T lDistance);
    void date_changed(QDate oDate);
    // internal: SetRecordData brought a date other than the button's
    void dateChanged(QDate oDate);
    // internal: SetRecordData resolved the channel name
    void sig_strChnName(QString strName);
    void click_search();
    void pop_calendar_daliyrec(QDate oDate);
    void show_lock(CPlaybackLockInfo* pInfo);

public slots:
    void OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void OnHeaderDateChanged(QDate oDate);
    void OnEditDateChanged(QDate oDate);
    void OnCalendarPageChanged(int nYear, int nMonth);
    void OnSetChnName(QString strName);
    void OnRepaint();
    void on_btndateEdit_clicked();
    void OnShowLock(CPlaybackLockInfo* pInfo);
    void OnDelLock(CPlaybackLockInfo& oInfo);
    void on_pushButton_zoomin_clicked();
    void on_pushButton_zoomout_clicked();
    void on_verticalSlider_valueChanged(int value);
    void OnTimelineWheel(bool bIn);
    void OnSyncTimeOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsMarkingLock() const;
    // A model reset forgets hidden rows; this puts the chosen rows back.
    void RefreshModel();
    void ApplyRowsVisible();
    // The date button is as wide as the widest date it can show needs in its font and style.
    void FitDateButton();

    // the form and its clock
    Ui::PlayBackTimelineForm* ui;
    QTimer timer;
    // the shown channel-day, read in place by the painter and the ruler
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecords;
    CHN_ID m_lChnId;
    int m_lPlayTime;
    RECORDTAG_LIST m_lstTags;
    RECORDLOCK_LIST m_lstLocks;
    RecordResultModel* model;
    // synchronised playback
    bool m_bSync;
    int m_enSyncSpeed;
    int m_nSyncTick;
    bool m_bSyncPlaying;
    double m_dSyncTime;
    // the source rows chosen visible (Center, Device, Backup)
    bool m_bRowVisible[3];
};

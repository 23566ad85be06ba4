#pragma once
// "Search Recording" for one wall pane: a calendar marking the days with recordings, the
// chosen day's recordings on a timeline, a local preview with play, pause, stop and speed, and
// the time to start from. On OK the pane plays that day's recordings on the wall from the
// chosen time; the dialog itself never touches the wall.

#include "dialogex.h"

#include "AvBeans.h"
#include "SvcTypes.h"

#include <QDate>
#include <QMap>

class VideoPlay;
class VideoPlaybackMgr;

namespace Ui {
class WallQueryRecord;
}

class WallQueryRecord : public DialogEx
{
    Q_OBJECT

public:
    explicit WallQueryRecord(QWidget* parent = nullptr);
    ~WallQueryRecord() override;

    // Prepares the dialog for a channel: month marks, the selected day's recordings, the time
    // back to 00:00:00 and no preview running.
    void SetChannel(CHN_ID lChnId);
    CHN_ID GetChannel() const { return m_lChnId; }
    // After OK: the day, the start time and the source to play, and that day's recordings.
    QDate GetDate() const { return m_oDate; }
    N_TIME_T GetPlayStartTime() const { return m_lPlayStartTime; }
    RECORD_SRC_E GetRecordSource() const { return m_enRecordSrc; }
    void GetRecords(QMap<RECORD_SRC_E, RECORD_LIST>& mapRecords, RECORD_SRC_E& enSrc) const;
    // The slider shows a speed code (unknown codes change nothing).
    void ShowSpeed(int nSpeed);
    // Whether a start at lTime from enSrc is possible on the current day; moves the start
    // forward to the next recording of the day, or says there is none.
    bool CheckRecordTime(RECORD_SRC_E enSrc, N_TIME_T lTime);
    VideoPlay* GetPreview() const { return m_pVideoPlay; }

public slots:
    void OnRefreshDailyRecResult(const CRecMonthResult& oRecMonthResult);
    void OnDateChanged(QDate oDate);
    void OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void OnSetPlayPos(N_TIME_T lTime, int nId);
    void OnRefreshRecord(const QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pRecords, int nId);
    void OnGetPlayTime();
    void OnPlayWndRecord(int nPaneId);

private slots:
    void OnClickPause();
    void OnClickPlay();
    void OnClickStop();
    void OnSpeedPlay(int nPos);
    void RefreshStatus();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnCalendarCurrentPageChanged(int nYear, int nMonth);
    void OnFinshRecPlay(RECORD_SRC_E enPlaySrc, int nPanelId);
    void OnFinishClosePlayback();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    VideoPlaybackMgr* Mgr() const;
    void RequestMonthMarks();
    // The current day at the time edit's time.
    N_TIME_T EditTime() const;
    void PlayFromEdit();
    void Log(int nLevel, int nLine, const QString& strText) const;

    Ui::WallQueryRecord* ui;
    VideoPlay* m_pVideoPlay;
    QDate m_oDate;
    N_TIME_T m_lPlayStartTime;
    RECORD_SRC_E m_enRecordSrc;
    CHN_ID m_lChnId;
    QMap<RECORD_SRC_E, RECORD_LIST> m_mapRecords;
    // a preview played since the channel or the day was chosen: OK checks its source
    bool m_bPreviewed;
};

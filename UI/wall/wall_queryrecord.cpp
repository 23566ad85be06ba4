/*
 * A dialog for picking a day and start time in a channel's recordings while previewing them.
 * SetChannel and the calendar start searches on the preview player's playback manager, whose
 * answers arrive through the connected signals and refill the calendar marks and the timeline.
 * Choosing on the timeline or pressing play checks the time against the day's records and plays
 * from there. OK hands the day and m_mapRecords to the manager's SetDate and accepts only when the
 * chosen time has a recording, after which GetRecords gives the caller the records and the chosen
 * source.
 */
#include "wall_queryrecord.h"
#include "ui_wall_queryrecord.h"

#include "video_play.h"
#include "video_playback_mgr.h"
#include "wall_speed.h"

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "wall_messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

namespace {

// Every source and every record type, as the searches of this dialog ask for them.
const uint kAllSources = 7;
const int kAllTypes = 18;

} // namespace

WallQueryRecord::WallQueryRecord(QWidget* parent)
    : DialogEx(parent), ui(new Ui::WallQueryRecord), m_pVideoPlay(nullptr), m_lPlayStartTime(0),
      m_enRecordSrc(RECORD_SRC_DEVICE), m_lChnId(-1), m_bPreviewed(false)
{
    ui->setupUi(this);
    SetTitle(tr("Search Recording"));
    ui->oSearchResult->SetPanelVisible(false);
    ui->oSearchResult->SetScrollBeyondDay(false);
    ui->oPanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oPlayCtrl->setObjectName(QStringLiteral("PlayCtrlPanel"));
    ui->btnPlay->setObjectName(QStringLiteral("Resume"));
    ui->btnPause->setObjectName(QStringLiteral("Pause"));
    ui->btnStop->setObjectName(QStringLiteral("CloseOne"));
    ui->horizontalSlider->setObjectName(QStringLiteral("PlaybackSpeed"));
    ui->oTimePanel->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->timeEdit->setObjectName(QStringLiteral("NoPopupDateTimeEdit"));
    ui->frameBottom->setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // the preview plays recordings only, in this dialog, on no screen of the library
    m_pVideoPlay = new VideoPlay(false, 0, -1, this, 3);
    m_pVideoPlay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui->MainLayout->insertWidget(1, m_pVideoPlay);
    ui->timeEdit->setTime(QTime(0, 0, 0));
    RefreshStatus();
    // The slider's 12 positions are the indices into g_nWallSpeedCodes used by OnSpeedPlay and
    // OnPlayRecord.
    ui->horizontalSlider->setRange(0, 11);
    ShowSpeed(3);
    m_oDate = QDate::currentDate();

    connect(ui->oCalendar, &CustomCalendar::selection_changed, this, &WallQueryRecord::OnDateChanged);
    connect(ui->oCalendar, &CustomCalendar::currentpage_changed, this, &WallQueryRecord::OnCalendarCurrentPageChanged);
    connect(ui->oSearchResult, &PlayBackTimelineForm::playRecord, this, &WallQueryRecord::OnPlayRecord);
    connect(ui->oSearchResult, &PlayBackTimelineForm::get_play_time, this, &WallQueryRecord::OnGetPlayTime);
    connect(ui->btnPause, &QPushButton::clicked, this, &WallQueryRecord::OnClickPause);
    connect(ui->btnPlay, &QPushButton::clicked, this, &WallQueryRecord::OnClickPlay);
    connect(ui->btnStop, &QPushButton::clicked, this, &WallQueryRecord::OnClickStop);
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &WallQueryRecord::OnSpeedPlay);
    connect(m_pVideoPlay, &VideoPlay::play_record, this, &WallQueryRecord::OnPlayWndRecord);
    connect(m_pVideoPlay, &VideoPlay::refresh_status, this, &WallQueryRecord::RefreshStatus);
    // The manager belongs to the preview player made above, so the player must exist before these
    // connections.
    VideoPlaybackMgr* pMgr = Mgr();
    connect(pMgr, &VideoPlaybackMgr::refresh_play_time, this, &WallQueryRecord::OnSetPlayPos);
    connect(pMgr, QOverload<const QDate&, QMap<RECORD_SRC_E, RECORD_LIST>*, int>::of(&VideoPlaybackMgr::refresh_record),
            this, &WallQueryRecord::OnRefreshRecord);
    connect(pMgr, &VideoPlaybackMgr::refresh_dailyrecresult, this, &WallQueryRecord::OnRefreshDailyRecResult);
    connect(pMgr, QOverload<RECORD_SRC_E, int>::of(&VideoPlaybackMgr::finish_playback), this,
            &WallQueryRecord::OnFinshRecPlay);
    connect(pMgr, &VideoPlaybackMgr::finish_close_playback, this, &WallQueryRecord::OnFinishClosePlayback);
}

WallQueryRecord::~WallQueryRecord()
{
    // The player is a child of the dialog; deleting it first removes it from the dialog's
    // children, so it is not deleted twice.
    delete m_pVideoPlay;
    delete ui;
}

VideoPlaybackMgr* WallQueryRecord::Mgr() const
{
    return m_pVideoPlay->GetPlaybackMgr();
}

void WallQueryRecord::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/wall_queryrecord", nLine, strText);
}

void WallQueryRecord::SetChannel(CHN_ID lChnId)
{
    m_lChnId = lChnId;
    RequestMonthMarks();
    // The rest repeats OnDateChanged for the date the calendar already has selected, since no
    // selection happens here.
    const QDate oDate = ui->oCalendar->GetSelectedDate();
    m_pVideoPlay->OnClickClose();
    m_oDate = oDate;
    m_bPreviewed = false;
    ui->timeEdit->setTime(QTime(0, 0, 0));
    Mgr()->SearchRecord(m_lChnId, kAllSources, kAllTypes, m_oDate);
}

void WallQueryRecord::RequestMonthMarks()
{
    // Ids at or below 0, including the initial -1, are only logged.
    if (m_lChnId <= 0) {
        Log(3, __LINE__, QStringLiteral("Invalid chn [%1]").arg(m_lChnId));
        return;
    }
    int nYear = 0;
    int nMonth = 0;
    ui->oCalendar->GetCurrentPage(nYear, nMonth);
    // Reuses the page-change slot, so the month query is built in one place.
    OnCalendarCurrentPageChanged(nYear, nMonth);
}

void WallQueryRecord::OnCalendarCurrentPageChanged(int nYear, int nMonth)
{
    CRecMonthInfo info;
    info.lstChnId.push_back(m_lChnId);
    info.nYear = nYear;
    info.nMonth = nMonth;
    info.nQueryMode = 2;
    Mgr()->SearchDailyStatus(kAllSources, info);
}

void WallQueryRecord::OnRefreshDailyRecResult(const CRecMonthResult& oRecMonthResult)
{
    ui->oCalendar->SetRecMonthResult(oRecMonthResult);
}

void WallQueryRecord::OnDateChanged(QDate oDate)
{
    m_pVideoPlay->OnClickClose();
    m_oDate = oDate;
    m_bPreviewed = false;
    ui->timeEdit->setTime(QTime(0, 0, 0));
    Mgr()->SearchRecord(m_lChnId, kAllSources, kAllTypes, m_oDate);
}

void WallQueryRecord::OnRefreshRecord(const QDate& oDate, QMap<RECORD_SRC_E, RECORD_LIST>* pRecords, int nId)
{
    // A null list leaves the timeline with the records it already had.
    Q_UNUSED(nId)
    if (!pRecords)
        return;
    ui->oSearchResult->SetRecordData(m_lChnId, oDate, *pRecords, kAllTypes, -1);
}

// Takes the first listed record of the source that has not ended by lTime, and raises the start to
// that record's begin. With records 10:00-11:00 and 14:00-15:00 and an lTime of 12:00, it picks
// 14:00. Only that one record is examined, and it is accepted only if the start falls on the
// selected day.
bool WallQueryRecord::CheckRecordTime(RECORD_SRC_E enSrc, N_TIME_T lTime)
{
    const QMap<RECORD_SRC_E, RECORD_LIST>& mapRecords = ui->oSearchResult->GetRecordData();
    auto it = mapRecords.constFind(enSrc);
    if (it != mapRecords.constEnd()) {
        for (const CRecordBean& rec : it.value()) {
            if (rec.lEndTime < lTime)
                continue;
            const N_TIME_T lStart = qMax(rec.lBeginTime, lTime);
            if (QDateTime::fromSecsSinceEpoch(lStart).date() == m_oDate) {
                m_lPlayStartTime = lStart;
                return true;
            }
            break;
        }
    }
    ShowWallInfo(tr("No recording for the specified time."));
    return false;
}

void WallQueryRecord::OnPlayRecord(N_TIME_T lTime, RECORD_SRC_E enSrc)
{
    // lTime goes through its local time string, so the edit shows the local time.
    const QDateTime dt = QDateTime::fromString(QString::fromStdString(CCommonUtil::GetLocalTimeString(lTime)),
                                               QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ui->timeEdit->setDateTime(dt);
    // Set before the check, which may move it forward to the record's begin.
    m_lPlayStartTime = lTime;
    if (CheckRecordTime(enSrc, lTime)) {
        Mgr()->SetSync(false);
        // qBound keeps the slider value a valid index into the 12 speed codes.
        Mgr()->PlayAtTime(lTime, enSrc, g_nWallSpeedCodes[qBound(0, ui->horizontalSlider->value(), 11)]);
        m_enRecordSrc = enSrc;
        // Marks the source as chosen, so OK keeps it instead of asking the manager again.
        m_bPreviewed = true;
    } else {
        m_pVideoPlay->StopPlay();
    }
}

N_TIME_T WallQueryRecord::EditTime() const
{
    // The selected day plus the edit's time, as local time, in seconds since the epoch.
    return static_cast<N_TIME_T>(QDateTime(m_oDate, ui->timeEdit->time()).toSecsSinceEpoch());
}

void WallQueryRecord::PlayFromEdit()
{
    RECORD_SRC_E enSrc = RECORD_SRC_NONE;
    Mgr()->GetRecordSource(m_oDate, enSrc);
    OnPlayRecord(EditTime(), enSrc);
}

void WallQueryRecord::OnClickPlay()
{
    const CPlayStatusBean& st = m_pVideoPlay->GetPlayStatus();
    // A paused preview resumes where it stands; anything else starts again from the edit's time.
    if (st.bPlaying && st.bPaused)
        Mgr()->PausePlay(false);
    else
        PlayFromEdit();
    RefreshStatus();
}

void WallQueryRecord::OnPlayWndRecord(int nPaneId)
{
    Q_UNUSED(nPaneId)
    PlayFromEdit();
}

void WallQueryRecord::OnClickPause()
{
    Mgr()->PausePlay(true);
    RefreshStatus();
}

void WallQueryRecord::OnClickStop()
{
    m_pVideoPlay->StopPlay();
}

void WallQueryRecord::OnSpeedPlay(int nPos)
{
    // Positions outside 0..11 are dropped, since they would index past g_nWallSpeedCodes.
    if (nPos < 0 || nPos >= 12)
        return;
    ui->label_speed->setText(WallSpeedText(nPos));
    Mgr()->SetPlaySpeed(g_nWallSpeedCodes[nPos]);
}

void WallQueryRecord::ShowSpeed(int nSpeed)
{
    const int nPos = WallSpeedPos(nSpeed);
    // A speed without a slider position leaves the slider as it is.
    if (nPos < 0)
        return;
    ui->horizontalSlider->setValue(nPos);
    ui->label_speed->setText(WallSpeedText(nPos));
}

void WallQueryRecord::RefreshStatus()
{
    const CPlayStatusBean& st = m_pVideoPlay->GetPlayStatus();
    const bool bPlaying = st.bPlaying != 0;
    const bool bPaused = bPlaying && st.bPaused != 0;
    // Play shows when the preview is stopped or paused, and pause shows only while it runs. While
    // nothing plays, each refresh puts the slider back at ShowSpeed(3).
    ui->btnPlay->setVisible(!bPlaying || bPaused);
    ui->btnPause->setVisible(bPlaying && !bPaused);
    ui->btnStop->setEnabled(bPlaying);
    ui->horizontalSlider->setEnabled(bPlaying);
    if (!bPlaying)
        ShowSpeed(3);
}

void WallQueryRecord::OnSetPlayPos(N_TIME_T lTime, int nId)
{
    Q_UNUSED(nId)
    ui->oSearchResult->SetPlayTime(lTime);
}

void WallQueryRecord::OnFinshRecPlay(RECORD_SRC_E enPlaySrc, int nPanelId)
{
    Q_UNUSED(nPanelId)
    ui->oSearchResult->SetPlaySource(enPlaySrc);
}

void WallQueryRecord::OnFinishClosePlayback()
{
    // 0 clears the timeline's play source once the preview closes.
    ui->oSearchResult->SetPlaySource(0);
}

void WallQueryRecord::OnGetPlayTime()
{
    Mgr()->RequestPlayTime();
}

void WallQueryRecord::on_btnOK_clicked()
{
    // Runs before the check, so an OK that is turned down has still handed the day to the manager.
    Mgr()->SetDate(m_oDate, &m_mapRecords);
    const N_TIME_T lTime = EditTime();
    m_lPlayStartTime = lTime;
    // the source that would play the day: the one last previewed, else the first the day has
    if (!m_bPreviewed) {
        RECORD_SRC_E enSrc = RECORD_SRC_NONE;
        Mgr()->GetRecordSource(m_oDate, enSrc);
        m_enRecordSrc = enSrc;
    }
    // A time without a recording shows the message and leaves the dialog open.
    if (CheckRecordTime(m_enRecordSrc, lTime))
        accept();
}

void WallQueryRecord::on_btnCancel_clicked()
{
    reject();
}

void WallQueryRecord::hideEvent(QHideEvent* event)
{
    // Closing the preview here ends playback whichever way the dialog is left.
    m_pVideoPlay->OnClickClose();
    DialogEx::hideEvent(event);
}

void WallQueryRecord::GetRecords(QMap<RECORD_SRC_E, RECORD_LIST>& mapRecords, RECORD_SRC_E& enSrc) const
{
    // Without a source, the outputs keep whatever the caller put in them.
    if (m_enRecordSrc == RECORD_SRC_NONE) {
        Log(4, __LINE__, QStringLiteral("Invalid record src[%1]").arg(m_enRecordSrc));
        return;
    }
    mapRecords = m_mapRecords;
    enSrc = m_enRecordSrc;
}

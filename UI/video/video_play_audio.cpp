// Sound, two-way audio and playback inside a live window.
#include "ui_video_play_ctrl.h"
#include "video_play.h"
#include "video_play_helpers.h"

#include "my_messag_box.h"
#include "pop_info.h"
#include "smart_search.h"
#include "txt_err_code.h"
#include "video_background.h"
#include "video_play_ctrl.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"
#include "voice_state.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

// Instant playback replays this many seconds before now.
const N_TIME_T kInstantSpan = 330;

// Shows strText through the shared pop-up info singleton; it is used for outcomes that carry no
// error code, such as an empty record search or a missing recording.
void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, std::string(), -1, std::string()));
}

// Turns the channel bean's std::string name into a QString for the message texts, read as UTF-8 by
// fromStdString.
QString ChannelName(const CChannelBean& chn)
{
    return QString::fromStdString(chn.m_strChnName);
}

} // namespace

// Null until SetInstantClock installs a function, so instant playback reads the system clock by
// default.
N_TIME_T (*VideoPlay::s_pfnNow)() = nullptr;

// Wires the playback controller: a smart-play success opens the smart-search area, and its record
// lists reach the worker.
void VideoPlay::InitAudio()
{
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::smartplay_success, this, &VideoPlay::OnOpenSmartAreaDrea);
    // The recordings of an instant playback go to the worker behind the window's own requests;
    // unique, as the controller may wire the same request when it attaches to the worker.
    connect(m_pPlaybackMgr, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&VideoPlaybackMgr::play_record),
            m_pBackground, QOverload<CHN_ID, RECORD_LIST*, N_TIME_T, N_HWND, int>::of(&VideoBackground::OnPlayback),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
}

// Static, so one clock serves every window at once.
void VideoPlay::SetInstantClock(N_TIME_T (*pfnNow)())
{
    s_pfnNow = pfnNow;
}

// ---------------------------------------------------------------------------------------------
// Sound and two-way audio

bool VideoPlay::IsVoiceRequestPending()
{
    // Filled in before the query so that, if the service leaves it untouched, state 0 falls to the
    // last branch and nothing counts as pending.
    CVoiceOpenState state;
    state.nState = 0;
    state.nChnId = -1;
    Svc()->QueryVoiceStatus(state);
    QString strText;
    if (state.nState == 1)
        strText = tr("Still processing the request to start audio from %1. Please wait.");
    else if (state.nState == 3)
        strText = tr("Still processing the request to close audio from %1. Please wait.");
    else
        return false;
    // When the channel lookup fails, no message is shown, but true is still returned, so the
    // caller still backs off.
    CChannelBean chn;
    if (Svc()->GetChnInfo(state.nChnId, chn) == 0)
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, strText.arg(ChannelName(chn)));
    return true;
}

// Returns true to go on. Unknown channels never block. Talk on this channel's own talk channel is
// refused outright (e.g. both ids 5). Talk elsewhere or a broadcast is asked about, and only a
// dialog answer of 1 goes on.
bool VideoPlay::ConfirmAudioConflict()
{
    CChannelBean chn;
    if (Svc()->GetChnInfo(GetPlayStatus().lChnId, chn) != 0)
        return true;
    CVoiceStateInfo voice;
    Svc()->AvGetVoiceStatus(voice);
    if (IsTalkRunning(voice)) {
        CChannelBean talk;
        if (Svc()->GetChnInfo(voice.lTalkChnId, talk) != 0)
            return true;
        if (voice.lTalkChnId == chn.m_lTalkChnId) {
            MyMessagBox::ShowMsg(
                MyMessagBox::KindNotice,
                tr("Two-way audio is in use with channel %1. Please stop it first.").arg(ChannelName(talk)));
            return false;
        }
        return MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                                    tr("Two-way audio is in use with channel %1. Stop now?").arg(ChannelName(talk))) ==
               1;
    }
    if (IsBroadcastRunning(voice))
        return MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Broadcast is in use. Stop now?")) == 1;
    return true;
}

// A pending request blocks both turning sound on and off. The bean is reset to off so the strip's
// toggle matches what really runs. A refused conflict resets it the same way.
void VideoPlay::OnSetSound(bool bOn)
{
    if (IsVoiceRequestPending()) {
        m_pStatusBean->SetSound(false);
        return;
    }
    if (!bOn) {
        emit stop_sound();
        return;
    }
    if (ConfirmAudioConflict())
        emit start_sound(m_hPlayWnd);
    else
        m_pStatusBean->SetSound(false);
}

// Same rules as OnSetSound, applied to the bean's talk flag.
void VideoPlay::OnSetIntercom(bool bOn)
{
    if (IsVoiceRequestPending()) {
        m_pStatusBean->SetTalk(false);
        return;
    }
    if (!bOn) {
        emit stop_intercom();
        return;
    }
    if (ConfirmAudioConflict())
        emit start_intercom(m_hPlayWnd);
    else
        m_pStatusBean->SetTalk(false);
}

void VideoPlay::OnToggleIntercom(bool bOn)
{
    OnSetIntercom(bOn);
}

// Unlike OnSetIntercom, this path asks no conflict question; only a pending request stops it.
void VideoPlay::StartIntercom(CHN_ID lChnId)
{
    if (IsVoiceRequestPending())
        return;
    emit start_intercom(lChnId);
}

void VideoPlay::StopIntercom()
{
    emit stop_intercom();
}

// A result of 0 is success and stays silent; any other code goes to the shared failure display.
void VideoPlay::OnFinishPlaySound(int nResult)
{
    if (nResult != 0)
        ShowFailure(nResult);
}

// ---------------------------------------------------------------------------------------------
// Instant playback and the way back to live

void VideoPlay::OnClickPlayback()
{
    // The replay covers the last kInstantSpan seconds. With tNow = 1000, device records of all
    // types from 670 to 1000 are searched.
    const N_TIME_T tNow = s_pfnNow ? s_pfnNow() : static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    const CPlayStatusBean& st = GetPlayStatus();
    const CHN_ID lChn = st.lChnId;
    RECORD_LIST lstRecord;
    const int nRet =
        Svc()->AvSearchRecord(lChn, RECORD_SRC_DEVICE, RECORD_TYPE_ALL, tNow - kInstantSpan, tNow, lstRecord);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    if (lstRecord.empty()) {
        ShowInfo(tr("Instant playback failed."));
        return;
    }
    // Started again while already replaying: the live video to go back to, and the sequences
    // to resume, are still the ones noted when the replay began; the replay's own stream is not
    // a live stream to return to.
    if (st.enPlayType != VIDEO_PLAY_RECORD) {
        // 255 is stored when auto stream is on; otherwise the stream number is stored.
        // OnStopClicked hands it back to play_live.
        m_nLastChnId = lChn;
        m_nLastStream = st.bAutoStream ? 255 : st.nStream;
        // Cleared here, so that only the pauses this replay makes below are undone later.
        m_bInstantPausedGridSeq = false;
        m_bInstantPausedOwnSeq = false;
    }
    const bool bTalk = st.bTalk != 0;

    // The grid fills both values through the signal. The zero defaults mean nothing is running if
    // no one answers.
    N_BOOL bRunning = 0;
    N_BOOL bPaused = 0;
    emit sigGetMultiSeqStatus(bRunning, bPaused);
    // Only a grid sequence that runs and is not paused is paused and noted. One the operator
    // paused is left alone.
    if (bRunning != 0 && bPaused == 0) {
        emit sigSetMultiSeqStatus(bRunning, 1);
        m_bInstantPausedGridSeq = true;
    }
    // A sequence id above 0 means the window has its own sequence set.
    if (m_pSeqDisplay->GetSeqId() > 0 && !m_pSeqDisplay->IsPaused()) {
        m_pSeqDisplay->PauseResume();
        m_bInstantPausedOwnSeq = true;
    }

    // The controller sends the recordings to the worker.
    StartWorker();
    m_pPlaybackMgr->PlayRecords(lChn, lstRecord, tNow - kInstantSpan, tNow);
    emit show_ptz(-1);
    // Two-way audio that was on during the live view is requested again for the same video area.
    if (bTalk)
        emit start_intercom(m_hPlayWnd);
}

void VideoPlay::OnStopClicked()
{
    // Without an instant playback there is no live channel to go back to.
    if (m_nLastChnId > 0)
        emit play_live(m_hPlayWnd, m_nLastChnId, m_nLastStream);
    // The controller's play timer stops whether or not there was a live channel to go back to.
    m_pPlaybackMgr->StopPlayTimer();
    // Only what the replay paused is resumed: a sequence the operator paused stays paused.
    if (m_bInstantPausedOwnSeq) {
        m_bInstantPausedOwnSeq = false;
        if (m_pSeqDisplay->GetSeqId() > 0 && m_pSeqDisplay->IsPaused())
            m_pSeqDisplay->PauseResume();
    }
    // Resumed only if the grid sequence still runs and is still paused when playback stops.
    if (m_bInstantPausedGridSeq) {
        m_bInstantPausedGridSeq = false;
        N_BOOL bRunning = 0;
        N_BOOL bPaused = 0;
        emit sigGetMultiSeqStatus(bRunning, bPaused);
        if (bRunning != 0 && bPaused != 0)
            emit resume_multi_seq();
    }
}

void VideoPlay::OnToggleInstant(bool bOn)
{
    if (bOn)
        OnClickPlayback();
    else
        OnStopClicked();
}

// ---------------------------------------------------------------------------------------------
// Playback controls

void VideoPlay::OnPlayClicked(bool bChecked)
{
    // Checked means playing, so the controller gets the inverse as its pause flag. The button is
    // then set explicitly, and the strip is refreshed from the library's status.
    m_pPlaybackMgr->PausePlay(!bChecked);
    GetCtrl()->GetUi()->btnPlay->setChecked(bChecked);
    RefreshPlayStatus();
}

void VideoPlay::StepBack()
{
    emit step_back(m_hPlayWnd);
}

void VideoPlay::StepForward()
{
    emit step_forward(m_hPlayWnd);
}

void VideoPlay::OnClickPlayRecord()
{
    emit play_record(m_nWndId);
}

void VideoPlay::OnDownload()
{
    // The whole local day of the controller's date, from 00:00:00 to 23:59:59, a span of 86399
    // seconds.
    const QDate day = m_pPlaybackMgr->GetPlayDate();
    const N_TIME_T tBegin = static_cast<N_TIME_T>(QDateTime(day, QTime(0, 0, 0)).toSecsSinceEpoch());
    const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch());
    emit download_event(tBegin, tEnd);
}

// The suffix check ignores case: "a.MP4" passes, while "a.avi" and a file with no suffix fail.
bool VideoPlay::IsPlayableRecordingFile(const QString& strPath)
{
    const QString strSuffix = QFileInfo(strPath).suffix();
    return strSuffix.compare(QLatin1String("ts"), Qt::CaseInsensitive) == 0 ||
           strSuffix.compare(QLatin1String("mp4"), Qt::CaseInsensitive) == 0;
}

void VideoPlay::OnPlayLocalVideo()
{
    CRecordParam param;
    Svc()->GetSysConfig(SYS_CFG_RECORD, param);
    // The dialog opens in the configured local recording path. A cancelled dialog returns an empty
    // string, which ends the method.
    const QString strFile = QFileDialog::getOpenFileName(
        this, tr("Select Recording"), QString::fromStdString(param.m_strLocalPath), tr("video file(*.ts *.mp4)"));
    if (strFile.isEmpty() || !IsPlayableRecordingFile(strFile))
        return;
    emit play_file(m_hPlayWnd, strFile);
}

void VideoPlay::OnNoRecord()
{
    ShowInfo(tr("No recording for the specified time."));
}

// ---------------------------------------------------------------------------------------------
// Smart search of the playback page

void VideoPlay::SetSmartSearch(bool bOn, CSmartSearch* pSmartSearch)
{
    // The grid is not owned and is kept only while on. The bean's flag follows bOn even when the
    // pointer is null.
    if (bOn) {
        m_pSmartSearch = pSmartSearch;
        if (m_pSmartSearch)
            m_pSmartSearch->SetPlayWnd(m_pStatusBean, m_hPlayWnd);
    } else {
        m_pSmartSearch = nullptr;
    }
    m_pStatusBean->m_bSmartSearch = bOn;
}

void VideoPlay::SetSmartAreaStatus(bool bOn)
{
    if (!m_pSmartSearch) {
        UI_LOG(3, QStringLiteral("SmartSearch is null"));
        return;
    }
    // Drawing an area and digital zoom both take the mouse: the zoom ends first.
    if (GetPlayStatus().bDigitalZoom == 1)
        m_pPtzMgr->CloseDigitalZoom();
    m_pSmartSearch->SetDrawing(bOn);
    // The library's smart-area state is set for this video area on both on and off.
    Svc()->AvSetSmartAreaStatus(m_hPlayWnd, bOn ? 1 : 0);
    // The starting area is the whole widget in its own coordinates: 640x480 gives (0,0) to
    // (639,479).
    if (bOn)
        m_pSmartSearch->SetRect(QPoint(0, 0), QPoint(width() - 1, height() - 1));
}

// Reached through the controller's smartplay_success connection made in InitAudio.
void VideoPlay::OnOpenSmartAreaDrea()
{
    if (!m_pSmartSearch) {
        UI_LOG(3, QStringLiteral("SmartSearch is null"));
        return;
    }
    m_pSmartSearch->ShowArea(true);
}

// Mouse handlers defer to the smart-search grid only while it is actually drawing.
bool VideoPlay::SmartSearchTakesMouse() const
{
    return m_pSmartSearch != nullptr && m_pSmartSearch->m_bDrawing;
}

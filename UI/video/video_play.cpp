/*
 * One video window of the grid: it owns the native handle the library draws into, turns the user's
 * actions into requests that queued signals carry to a worker object on its own thread, and
 * mirrors the library's play status in its idle panels, tooltip, slider and strips. The
 * constructor builds the form, the shared status bean and the PTZ, playback and sequence helpers
 * that all read that bean, then wires the window's and the playback controller's signals to the
 * worker. Library events come in through Update, are copied and posted to the GUI thread, and are
 * handled in OnReportEvent. The control and status strips are made lazily by MakeStrips, so code
 * that needs them goes through GetCtrl or GetStatusStrip, or checks m_pCtrl for null first. The
 * worker thread starts with the first request, and the destructor drains and stops it before
 * stopping the video.
 */
#include "video_play.h"
#include "ui_video_play.h"
#include "ui_video_play_ctrl.h"
#include "video_play_helpers.h"

#include "custom_slider.h"
#include "patrol_list.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "video_back_thread.h"
#include "video_background.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_playback_mgr.h"
#include "video_playing_map.h"
#include "video_ptz_manager.h"
#include "video_seq_display.h"
#include "voice_state.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

} // namespace

// Every companion pointer starts null, so the destructor's deletes stay well defined for parts
// never made; m_pCtrl and m_pStatus stay null until MakeStrips runs.
VideoPlay::VideoPlay(bool bLive, int nWndId, int nScreenId, QWidget* parent, int nDisplayMode)
    : QWidget(parent), m_bForwardMenu(false), m_pUi(new Ui_VideoPlay), m_nWndId(nWndId), m_nScreenId(nScreenId),
      m_bLive(bLive), m_ptPress(0, 0), m_nLastChnId(-1), m_nLastStream(255), m_pConSnapTimer(nullptr), m_nSnapCount(0),
      m_nSnapTotal(0), m_nSnapInterval(0), m_bManualSnap(false), m_bResized(false), m_nDisplayMode(nDisplayMode),
      m_pCtrl(nullptr), m_pStatus(nullptr), m_pStatusBean(nullptr), m_pPtzMgr(nullptr), m_pPlaybackMgr(nullptr),
      m_pBackground(nullptr), m_pBackThread(nullptr), m_pSeqDisplay(nullptr), m_pSlider(nullptr), m_hPlayWnd(0)
{
    VideoBackground::RegisterTypes();
    m_pUi->setupUi(this);

    m_pSlider = new CustomSlider(Qt::Horizontal, m_pUi->VideoFrame);
    m_pSlider->setObjectName(QStringLiteral("playbackInVideoSlider"));
    // The slider's values run 0-1000; moveToPos and sliderMoved hand them straight to the
    // controller's OnSetPlayPos, and a page step of 0 leaves no page jumps.
    m_pSlider->setRange(0, 1000);
    m_pSlider->setPageStep(0);
    // Stays hidden until OnRefreshSlider gets a position of 0 or more.
    m_pSlider->hide();
    m_pConSnapTimer = new QTimer(this);

    m_pUi->frame_BK->setFrameShape(QFrame::NoFrame);
    m_pUi->label->setText(QString());
    // The two idle faces ResetPanel switches between: oNoVideo with a centred label for a window
    // with nothing to play, and oPlayRec with a centred button that calls OnClickPlayRecord.
    auto* pNoVideo = new QLabel(m_pUi->oNoVideo);
    pNoVideo->setObjectName(QStringLiteral("NoVideo"));
    auto* pNoVideoLayout = new QHBoxLayout(m_pUi->oNoVideo);
    pNoVideoLayout->setAlignment(Qt::AlignCenter);
    pNoVideoLayout->addWidget(pNoVideo);
    auto* pResume = new QPushButton(m_pUi->oPlayRec);
    pResume->setObjectName(QStringLiteral("Resume"));
    auto* pResumeLayout = new QHBoxLayout(m_pUi->oPlayRec);
    pResumeLayout->setAlignment(Qt::AlignCenter);
    pResumeLayout->addWidget(pResume);
    connect(pResume, &QPushButton::clicked, this, &VideoPlay::OnClickPlayRecord);
    setAcceptDrops(true);

    // The handle the library draws into; read once here, on the GUI thread.
    m_hPlayWnd = static_cast<N_HWND>(m_pUi->oVideoPlayArea->winId());

    // The strips come later (MakeStrips): the state bean keeps what they are to show meanwhile.
    m_pStatusBean = new VideoPlayStatusBean(nullptr, nullptr);
    // The bean calls back into MakeStrips when it first needs the strips, so a state change made
    // before they exist can create them on demand.
    m_pStatusBean->SetStripMaker([this] { MakeStrips(); });
    // The PTZ and playback helpers share the bean and the handle with this window; their own
    // m_nWndId copies are kept in step by SetWndIndex.
    m_pPtzMgr = new VideoPtzManager(m_pStatusBean, m_hPlayWnd, m_nWndId);
    m_pPlaybackMgr = new VideoPlaybackMgr(m_pStatusBean, m_hPlayWnd, m_nWndId);
    m_pSeqDisplay = new VideoSeqDisplay(this);
    m_pBackThread = new VideoBackThread(m_pSeqDisplay);
    m_pBackground = new VideoBackground();

    // Slider.
    connect(m_pSlider, &CustomSlider::setCtrlPanel, this, &VideoPlay::OnSetCtrlPanel);
    connect(m_pUi->label, &VideoLabel::mouseMoveSig, this, &VideoPlay::mouseMoveSlot);
    // Playback controller to the window.
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::set_err_msg, this, &VideoPlay::setErrMsg);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::reset_panel, this, &VideoPlay::ResetPanel);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::sig_norecord, this, &VideoPlay::OnNoRecord);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::refresh_slider, this, &VideoPlay::OnRefreshSlider);
    connect(m_pPlaybackMgr, &VideoPlaybackMgr::finish_setchannel, this, &VideoPlay::RefreshPlayStatus);
    connect(m_pSlider, &CustomSlider::moveToPos, m_pPlaybackMgr, &VideoPlaybackMgr::OnSetPlayPos);
    connect(m_pSlider, &CustomSlider::sliderMoved, m_pPlaybackMgr, &VideoPlaybackMgr::OnSetPlayPos);
    // The controller's handling of a file request goes on to send requests to the worker, so the
    // same signal also starts the worker thread.
    connect(this, &VideoPlay::play_file, m_pPlaybackMgr, &VideoPlaybackMgr::OnPlayFile, Qt::QueuedConnection);
    // This direct connection runs at emission on the GUI thread, before the queued OnPlayFile is
    // delivered.
    connect(this, &VideoPlay::play_file, this, &VideoPlay::StartWorker);

    // The window's requests to its worker, queued: one after another in the order emitted. The
    // first request starts the worker's thread; until then a request waits in the worker's queue.
    VideoBackground* w = m_pBackground;
    const Qt::ConnectionType q = Qt::QueuedConnection;
    // Slots run in connection order, so the queued call is posted first and StartWorker runs after
    // it; the posted call then waits in the worker's event queue until the thread's loop starts.
    const auto toWorker = [this, w, q](auto* pSender, auto signal, auto slot) {
        connect(pSender, signal, w, slot, q);
        connect(pSender, signal, this, &VideoPlay::StartWorker);
    };
    toWorker(this, &VideoPlay::play_event, &VideoBackground::OnPlayEvent);
    // start_intercom has a handle and a channel overload; QOverload picks each pair so that each
    // reaches the worker overload taking the same argument.
    toWorker(this, QOverload<N_HWND>::of(&VideoPlay::start_intercom),
             QOverload<N_HWND>::of(&VideoBackground::OnStartIntercom));
    toWorker(this, QOverload<CHN_ID>::of(&VideoPlay::start_intercom),
             QOverload<CHN_ID>::of(&VideoBackground::OnStartIntercom));
    toWorker(this, &VideoPlay::stop_intercom, &VideoBackground::OnStopIntercom);
    toWorker(this, &VideoPlay::start_sound, &VideoBackground::OnStartSound);
    toWorker(this, &VideoPlay::stop_sound, &VideoBackground::OnStopSound);
    toWorker(this, &VideoPlay::play_live, &VideoBackground::OnPlayLive);
    toWorker(this, &VideoPlay::change_stream, &VideoBackground::OnChangeStream);
    toWorker(this, &VideoPlay::stop_play, &VideoBackground::OnStopPlay);
    toWorker(this, &VideoPlay::goto_preset, &VideoBackground::OnGotoPreset);
    toWorker(this, &VideoPlay::play_trans, &VideoBackground::OnPlayTrans);
    toWorker(this, &VideoPlay::step_back, &VideoBackground::OnStepBack);
    toWorker(this, &VideoPlay::step_forward, &VideoBackground::OnStepForward);
    // The playback controller's requests, queued behind the window's own.
    toWorker(m_pPlaybackMgr, &VideoPlaybackMgr::set_play_pos, &VideoBackground::OnSetPlayPos);
    toWorker(m_pPlaybackMgr, &VideoPlaybackMgr::pause_play, &VideoBackground::OnPausePlay);
    toWorker(m_pPlaybackMgr, &VideoPlaybackMgr::set_play_speed, &VideoBackground::OnSetPlaySpeed);
    toWorker(m_pPlaybackMgr, &VideoPlaybackMgr::get_play_time, &VideoBackground::OnGetPlayTime);
    toWorker(m_pPlaybackMgr, &VideoPlaybackMgr::sig_setsync, &VideoBackground::OnSetSync);
    // The worker's results.
    connect(w, &VideoBackground::finish_playback, m_pPlaybackMgr, &VideoPlaybackMgr::OnFinishPlayback, q);
    connect(w, &VideoBackground::finish_get_play_time, m_pPlaybackMgr, &VideoPlaybackMgr::OnFinishGetPlayTime, q);
    connect(w, &VideoBackground::sig_norecord, this, &VideoPlay::OnNoRecord, q);
    connect(w, &VideoBackground::finish_playsound, this, &VideoPlay::OnFinishPlaySound, q);
    // The controller's searches and the rest of its requests and results; made after the
    // window's own connections, so that a pair connected twice is skipped, not doubled.
    m_pPlaybackMgr->AttachWorker(w);

    // The sequence is reset here, on its own thread, before the worker thread runs: its retry
    // timer is then in force from the worker's start, and a sequence started right away is not
    // undone. The worker's thread starts with the window's first request (StartWorker).
    m_pSeqDisplay->Stop();
    // The worker is moved only after the sequence has been reset, so Stop ran with the objects
    // still on the GUI thread.
    m_pBackground->moveToThread(m_pBackThread);
    // A playback window is driven through its playback controller by its page from the start.
    if (!m_bLive)
        StartWorker();

    UpdateToolTip();
    setMinimumSize(20, 20);
    m_pUi->label->setMinimumSize(20, 20);

    // Mouse events on the label, the idle panels and the play area reach this window's event
    // filter; mouse tracking on the idle panels delivers moves without a pressed button.
    m_pUi->label->installEventFilter(this);
    m_pUi->oNoVideo->installEventFilter(this);
    m_pUi->oPlayRec->installEventFilter(this);
    m_pUi->oVideoPlayArea->installEventFilter(this);
    m_pUi->oNoVideo->setMouseTracking(true);
    m_pUi->oPlayRec->setMouseTracking(true);

    // Queued even to itself: Update may be called on another thread, and this posts the copy to
    // the GUI thread that owns this window.
    connect(this, &VideoPlay::report_event, this, &VideoPlay::OnReportEvent, Qt::QueuedConnection);

    InitMouse();
    InitCommands();
    InitCapture();
    InitAudio();

    // The current state is read before the window subscribes to play events, so the first event
    // lands on an initialised bean.
    RefreshPlayStatus();
    Svc()->AttachServiceEvent(this, EVENT_GROUP_PLAY);
}

VideoPlay::~VideoPlay()
{
    // No callback runs or will run once this returns.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_PLAY);
    // The request being carried out finishes; the ones still queued are drained (their
    // arguments freed, the library not called) and then the loop ends.
    m_pBackground->SetClosing();
    // A thread never started has no loop to quit and nothing to wait for.
    if (m_pBackThread->isRunning()) {
        VideoBackThread* pThread = m_pBackThread;
        // The quit is posted through the worker's own queue, so it runs only after the requests
        // queued before it have been drained.
        QMetaObject::invokeMethod(
            m_pBackground, [pThread] { pThread->quit(); }, Qt::QueuedConnection);
        // Blocks until the loop has ended; after this nothing runs on the worker thread.
        m_pBackThread->wait();
    }
    // The worker is gone: stop the video here, after anything it may still have started.
    Svc()->AvStopPlay(m_hPlayWnd);
    // A window that goes no longer plays anything: its channel must not stay marked as playing.
    VideoPlayingMap::WindowGone(m_nScreenId, m_hPlayWnd);

    // Deleted only after the thread has stopped, so no queued worker call can reach them; the
    // worker is deleted on the GUI thread here because its thread has finished.
    delete m_pSeqDisplay;
    delete m_pBackground;
    delete m_pPlaybackMgr;
    delete m_pStatusBean;
    delete m_pPtzMgr;
    delete m_pCtrl;
    delete m_pStatus;
    delete m_pSlider;
    delete m_pBackThread;
    // Copies still on their way: their queued calls die with this object.
    m_pendingEvents.Clear();
    delete m_pUi;
}

// Only as fresh as the last RefreshPlayStatus (or SyncDigitalState for the digital zoom flag);
// nothing here asks the library.
const CPlayStatusBean& VideoPlay::GetPlayStatus() const
{
    return m_pStatusBean->m_status;
}

// ---------------------------------------------------------------------------------------------
// Companions made on first need

void VideoPlay::StartWorker()
{
    // isFinished keeps a thread that has already ended, as in the destructor, from being started
    // again.
    if (!m_pBackThread->isRunning() && !m_pBackThread->isFinished())
        m_pBackThread->start();
}

// Unlike the getters below, this only reports and never starts the thread.
bool VideoPlay::IsWorkerRunning() const
{
    return m_pBackThread->isRunning();
}

// Callers of these getters may post to the worker directly, so each starts its thread before
// handing it out.
VideoBackThread* VideoPlay::GetBackThread()
{
    StartWorker();
    return m_pBackThread;
}

VideoBackground* VideoPlay::GetBackground()
{
    StartWorker();
    return m_pBackground;
}

VideoPlaybackMgr* VideoPlay::GetPlaybackMgr()
{
    // Whoever drives the controller may send requests to the worker through it.
    StartWorker();
    return m_pPlaybackMgr;
}

// Never returns null: the strips are made if they do not exist yet.
VideoPlayCtrl* VideoPlay::GetCtrl()
{
    MakeStrips();
    return m_pCtrl;
}

VideoPlayStatus* VideoPlay::GetStatusStrip()
{
    MakeStrips();
    return m_pStatus;
}

void VideoPlay::MakeStrips()
{
    // m_pCtrl doubles as the made flag; m_pStatus is made together with it, so code that checks
    // m_pCtrl may then use m_pStatus.
    if (m_pCtrl)
        return;
    m_pCtrl = new VideoPlayCtrl(m_hPlayWnd, m_pUi->VideoFrame);
    // Hidden until the window shows it, as an idle window keeps it.
    m_pCtrl->hide();
    m_pStatus = new VideoPlayStatus(m_pUi->VideoFrame);
    connect(m_pStatus, &VideoPlayStatus::setCtrlPanel, this, &VideoPlay::OnSetCtrlPanel);
    connect(m_pStatus, &VideoPlayStatus::size_changed, this, &VideoPlay::ResizeCtrlStatus);
    connect(m_pStatus->CloseButton(), &QPushButton::clicked, this, &VideoPlay::OnClickClose);
    connect(m_pCtrl->GetUi()->btnPtz, &QPushButton::clicked, this, &VideoPlay::onClickPtz);
    connect(m_pCtrl->GetUi()->btnFisheye, &QPushButton::clicked, this, &VideoPlay::onClickFisheye);
    connect(m_pCtrl, &VideoPlayCtrl::setPlaySpeed, this, &VideoPlay::OnSetPlaySpeed);
    ConnectCommandButtons();
    ConnectCaptureButtons();
    // The buttons and indicators as the window's state has them by now.
    m_pStatusBean->AttachStrips(m_pCtrl, m_pStatus);
    m_pStatus->SetHover(false);
    // Places the new strips at once, since the last resize happened without them.
    ResizeCtrlStatus();
}

// ---------------------------------------------------------------------------------------------
// Library events

void VideoPlay::Update(CEventBean& event)
{
    // Event types 62 and 63 name the window in m_lParam1, types 64 and 65 in m_lParam3; events for
    // other windows and of other types are dropped here.
    const long long lWnd = static_cast<long long>(m_hPlayWnd);
    bool bMine = false;
    switch (event.m_nEventType) {
    case 62:
    case 63:
        bMine = event.m_lParam1 == lWnd;
        break;
    case 64:
    case 65:
        bMine = event.m_lParam3 == lWnd;
        break;
    default:
        break;
    }
    if (!bMine)
        return;
    // The copy is kept in m_pendingEvents so the destructor can free copies whose queued call
    // never runs; OnReportEvent takes it back out.
    emit report_event(m_pendingEvents.Copy(event));
}

void VideoPlay::OnReportEvent(CEventBean* pEvent)
{
    if (!pEvent)
        return;
    // Takes the copy back out of the pending set; the unique_ptr frees it when this returns.
    std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    switch (event->m_nEventType) {
    case 62:
        // Type 62 rereads the play status and tells the grid which window changed.
        RefreshPlayStatus();
        emit refresh_status(m_nWndId);
        break;
    case 63:
        // Type 63 carries the error code in m_lParam2.
        setErrMsg(static_cast<int>(event->m_lParam2));
        break;
    case 64: {
        // For type 64 the playback controller is reset when its channel's info cannot be read or
        // the channel has neither a device nor a backup record source; a controller with no
        // channel (below 1) is left as is.
        const CHN_ID lChn = m_pPlaybackMgr->m_lChnId;
        if (lChn >= 1) {
            CChannelBean chn;
            if (Svc()->GetChnInfo(lChn, chn) != 0 || (chn.m_nStoreSrc & (RECORD_SRC_DEVICE | RECORD_SRC_BACKUP)) == 0)
                m_pPlaybackMgr->Reset();
        }
        // A fresh copy goes to the worker, as the local one is freed when this returns.
        emit play_event(m_hPlayWnd, new CEventBean(*event));
        break;
    }
    case 65:
        emit play_event(m_hPlayWnd, new CEventBean(*event));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Play state

void VideoPlay::RefreshPlayStatus()
{
    // Reads the library's status, pushes it into the bean and the helpers, refreshes the panels,
    // tooltip and capabilities, sets the speed button and talk state by play type, reports the
    // channel to the playing map and finally shows the strips if the cursor is over the window.
    CPlayStatusBean status;
    Svc()->AvPlayGetStatus(m_hPlayWnd, status);
    // Something plays: the worker may be asked for it (playback position, retries).
    if (status.enPlayType != VIDEO_PLAY_NONE)
        StartWorker();
    m_pStatusBean->UpdateStatus(status, m_bLive);
    // The play status has no 3D-positioning state of its own.
    int n3D = 0;
    // A failed read counts as 3D positioning off.
    if (Svc()->AvGetOpticsStatus(m_hPlayWnd, n3D) != 0)
        n3D = 0;
    m_pStatusBean->m_n3DPosition = n3D;
    m_pPtzMgr->RefreshZoomRect();
    m_pPlaybackMgr->UpdatePlayTimer();
    ResetPanel();
    UpdateToolTip();

    unsigned int nCaps = 0;
    Svc()->AvPlayGetCapability(m_hPlayWnd, &nCaps);
    m_pStatusBean->UpdateCapability(nCaps, m_bLive, m_nScreenId);
    m_pPtzMgr->UpdateMousePtz();

    const CPlayStatusBean& st = m_pStatusBean->m_status;
    const int nType = st.enPlayType;
    // An idle window whose strips were never needed has nothing to hide.
    QPushButton* pSpeed = m_pCtrl ? m_pCtrl->GetUi()->btnSpeed : nullptr;
    bool bSpeedShown = false;
    // Transcoded play shows the speed button and reads the library's speed, normal when the read
    // fails; emitting the strip's setPlaySpeed runs OnSetPlaySpeed, which reapplies that speed and
    // updates the button text.
    if (nType == VIDEO_PLAY_TRANS) {
        pSpeed = GetCtrl()->GetUi()->btnSpeed;
        pSpeed->show();
        bSpeedShown = true;
        int nSpeed = PLAYBACK_SPEED_NORMAL;
        Svc()->AvGetPlaySpeed(m_hPlayWnd, nSpeed);
        emit m_pCtrl->setPlaySpeed(nSpeed);
    } else if (nType == VIDEO_PLAY_RECORD && m_bLive && (nCaps & PLAY_CAP_TALK)) {
        CVoiceStateInfo voice;
        Svc()->AvGetVoiceStatus(voice);
        CChannelBean chn;
        Svc()->GetChnInfo(st.lChnId, chn);
        m_pStatusBean->SetTalk(IsTalkRunning(voice) && voice.lTalkChnId == chn.m_lTalkChnId);
        GetCtrl()->GetUi()->btnSpeed->hide();
    } else if (nType == VIDEO_PLAY_NONE) {
        if (m_pCtrl) {
            m_pCtrl->hide();
            m_pStatus->SetHover(false);
            m_pStatus->hide();
            pSpeed->hide();
        }
    } else {
        GetCtrl()->GetUi()->btnSpeed->hide();
    }

    if (m_nScreenId == 9 || m_nScreenId == 11)
        emit playstatus_changed(static_cast<VIDEO_PLAY_TYPE_E>(nType), st.lChnId, m_hPlayWnd);
    UpdatePlayingMap(st.lChnId);

    if (nType == VIDEO_PLAY_NONE)
        return;
    // The rectangle loses its left and top pixel: a window at (100,50) of 200x100 covers x 101-299
    // and y 51-149, so a cursor at x 100 counts as outside.
    const QRect rcGlobal(mapToGlobal(QPoint(0, 0)), size());
    const QPoint ptCursor = QCursor::pos();
    const bool bInside = rcGlobal.adjusted(1, 1, 0, 0).contains(ptCursor);
    if (bInside) {
        // The strips are forced visible only when transcoded play did not already handle the speed
        // button this pass and this screen shows strips at all.
        if (!bSpeedShown && ShowsStrips()) {
            MakeStrips();
            if (m_pCtrl->isHidden())
                m_pCtrl->show();
            if (m_pStatus->isHidden())
                m_pStatus->show();
        }
        OnSetCtrlPanel();
    } else if (nType == VIDEO_PLAY_TRANS || (nType == VIDEO_PLAY_LIVE && st.bLocalRecord)) {
        OnSetCtrlPanel();
    }
}

void VideoPlay::UpdatePlayingMap(CHN_ID lChnId)
{
    VideoPlayingMap::Report(m_nScreenId, m_hPlayWnd, lChnId, GetPlayStatus().bPlaying);
}

bool VideoPlay::ShowsStrips() const
{
    // Live grids show strips on every screen but 6; playback grids only on screens 1, 10 and 14.
    if (m_bLive)
        return m_nScreenId != 6;
    return m_nScreenId == 1 || m_nScreenId == 10 || m_nScreenId == 14;
}

bool VideoPlay::HasContent() const
{
    const CPlayStatusBean& st = GetPlayStatus();
    if (m_bLive)
        return st.enPlayType != VIDEO_PLAY_NONE;
    // A playback window counts as having content when a channel is chosen on its controller, even
    // if nothing plays.
    return m_pPlaybackMgr->m_lChnId > 0 || st.lChnId > 0;
}

void VideoPlay::UpdateToolTip()
{
    // With no readable channel the tip is the one-based window number: window 0 shows "Window1".
    const CHN_ID lChn = m_bLive ? GetPlayStatus().lChnId : m_pPlaybackMgr->m_lChnId;
    CChannelBean chn;
    if (lChn > 0 && Svc()->GetChnInfo(lChn, chn) == 0)
        setToolTip(QString::fromStdString(chn.m_strChnName));
    else
        setToolTip(tr("Window%1").arg(m_nWndId + 1));
}

// Playing shows the label; a live window, or a playback one whose controller channel is -1, shows
// oNoVideo; a playback window with a channel and no message shows oPlayRec, or sets "No Video"
// when the controller's date is empty; a window with a message shows the label.
void VideoPlay::ResetPanel()
{
    const int nType = GetPlayStatus().enPlayType;
    QWidget* pLabel = m_pUi->label;
    QWidget* pNoVideo = m_pUi->oNoVideo;
    QWidget* pPlayRec = m_pUi->oPlayRec;
    if (nType != VIDEO_PLAY_NONE) {
        pLabel->show();
        pNoVideo->hide();
        pPlayRec->hide();
    } else if (m_bLive || m_pPlaybackMgr->m_lChnId == -1) {
        pLabel->hide();
        pNoVideo->show();
        pPlayRec->hide();
    } else if (m_strErrMsg.isEmpty()) {
        if (m_pPlaybackMgr->IsDateEmpty()) {
            m_strErrMsg = tr("No Video");
            resetErrorMsg();
            pLabel->show();
            pNoVideo->hide();
            pPlayRec->hide();
        } else {
            pLabel->hide();
            pNoVideo->hide();
            pPlayRec->show();
        }
    } else {
        pLabel->show();
        pNoVideo->hide();
        pPlayRec->hide();
    }
    update();
}

// Code 0 clears the message; any other code sets one only when the channel's info can be read,
// otherwise the old message stays.
void VideoPlay::setErrMsg(int nCode)
{
    if (nCode == 0) {
        m_strErrMsg.clear();
        m_pUi->label->clear();
    } else {
        const CHN_ID lChn = m_bLive ? GetPlayStatus().lChnId : m_pPlaybackMgr->m_lChnId;
        CChannelBean chn;
        if (lChn > 0 && Svc()->GetChnInfo(lChn, chn) == 0) {
            m_strErrMsg = QString::fromStdString(chn.m_strChnName) + QLatin1Char(':') +
                          TxtErrCode::GetInstance()->GetErrorText(nCode);
            resetErrorMsg();
        }
    }
    ResetPanel();
}

void VideoPlay::resetErrorMsg()
{
    const QFontMetrics fm(font());
    // Elided to the width less 10 pixels, never below 0: a window 8 pixels wide gets an empty
    // text.
    m_pUi->label->setText(fm.elidedText(m_strErrMsg, Qt::ElideRight, qMax(0, width() - 10)));
}

// ---------------------------------------------------------------------------------------------
// Playing and stopping

void VideoPlay::StopPlay()
{
    // Queues the stop behind any pending requests, stops a running sequence and the play timer,
    // and clears the error message.
    if (m_pSeqDisplay->GetSeqId() > 0)
        m_pSeqDisplay->Stop();
    m_pPlaybackMgr->StopPlayTimer();
    // Sent whatever the status read last says: right after a play request that status may
    // still read idle, and the stop must still follow the play on the worker.
    emit stop_play(m_hPlayWnd);
    m_strErrMsg.clear();
    setCursor(Qt::ArrowCursor);
}

void VideoPlay::StopPlayNow()
{
    // Calls the library at once on the calling thread rather than queueing behind the worker's
    // pending requests.
    Svc()->AvStopPlay(m_hPlayWnd);
}

void VideoPlay::PlayLive(CHN_ID lChnId, int nStream)
{
    emit play_live(m_hPlayWnd, lChnId, nStream);
}

void VideoPlay::PlayChannel(CHN_ID lChnId, int nStream)
{
    // The stop is emitted before the play, so the worker carries them out in that order.
    StopPlay();
    PlayLive(lChnId, nStream);
}

void VideoPlay::PlayRes(const CViewRes& res)
{
    // Any resource type other than 0 names a sequence, played by its m_lSeqId.
    if (res.m_nResType != 0) {
        m_pSeqDisplay->Start(res.m_lSeqId);
        return;
    }
    if (res.m_lChnId <= 0)
        return;
    // A resource named by device code plays what the code names; when the code is unknown the
    // resource's own channel is played rather than some default id.
    CHN_ID lPlay = res.m_lChnId;
    PatrolList::ResolveDevCode(res.m_strDevCode, res.m_lChnId, lPlay);
    emit play_live(m_hPlayWnd, lPlay, res.m_nStream);
    // The preset request is queued behind the play request.
    if (res.m_nPreset > 0)
        emit goto_preset(res.m_lChnId, res.m_nPreset);
}

void VideoPlay::GetViewRes(CViewRes& res)
{
    // A running sequence is stored by id only; an idle window with no sequence leaves res
    // untouched.
    const COMMON_ID lSeq = m_pSeqDisplay->GetSeqId();
    if (lSeq > 0) {
        res.m_nResType = 1;
        res.m_lSeqId = lSeq;
        return;
    }
    const CPlayStatusBean& st = GetPlayStatus();
    if (st.enPlayType == VIDEO_PLAY_NONE)
        return;
    res.m_nResType = 0;
    res.m_lChnId = st.lChnId;
    // Auto stream is stored as 255, the value PlayRes hands back to play_live.
    res.m_nStream = st.bAutoStream ? 255 : st.nStream;
    CDeviceBean dev;
    if (Svc()->DevGetElement(DevIdOfChn(st.lChnId), dev) == 0) {
        res.m_strDevCode = dev.m_strDevCode;
    } else {
        UI_LOG(4, QStringLiteral("Get DeviceBean fail."));
        res.m_strDevCode.clear();
    }
}

void VideoPlay::PlaySequence(COMMON_ID lSeqId)
{
    m_pSeqDisplay->Start(lSeqId);
}

void VideoPlay::SetWndIndex(int nWndId)
{
    // Indices outside 0-63 are ignored; otherwise the helpers' copies are updated along with the
    // tooltip.
    if (nWndId < 0 || nWndId >= 64)
        return;
    m_nWndId = nWndId;
    UpdateToolTip();
    m_pPtzMgr->m_nWndId = nWndId;
    m_pPlaybackMgr->m_nWndId = nWndId;
}

void VideoPlay::SetMaxState(bool bMax)
{
    m_pStatusBean->m_bMaximized = bMax;
}

void VideoPlay::SetFullScreenState(bool bFull)
{
    m_pStatusBean->m_bFullScreen = bFull;
}

bool VideoPlay::IsPtzEnabled() const
{
    return m_pStatusBean->m_bCanPtz;
}

bool VideoPlay::IsLocking() const
{
    return m_pStatusBean->m_bLocking;
}

unsigned int VideoPlay::GetCapFlags() const
{
    // Only the PTZ and fisheye bits are ever set here.
    unsigned int nFlags = 0;
    if (m_pStatusBean->m_bCanPtz)
        nFlags |= PLAY_CAP_PTZ;
    if (m_pStatusBean->m_bFisheye)
        nFlags |= PLAY_CAP_FISHEYE;
    return nFlags;
}

void VideoPlay::SetZoomOff(int nKind)
{
    // Kind 0 closes digital and optical zoom, 1 mouse PTZ and digital zoom, 2 mouse PTZ and
    // optical zoom, 3 all three; any other kind does nothing.
    const bool bMousePtz = nKind == 1 || nKind == 2 || nKind == 3;
    const bool bDigital = nKind == 0 || nKind == 1 || nKind == 3;
    const bool bOptics = nKind == 0 || nKind == 2 || nKind == 3;
    if (bMousePtz)
        m_pPtzMgr->DisableMousePtz();
    if (bDigital) {
        m_pPtzMgr->CloseDigitalZoom();
        SyncDigitalState();
    }
    if (bOptics)
        m_pPtzMgr->CloseOptics();
}

void VideoPlay::SyncDigitalState()
{
    int nOn = 0;
    // A failed read counts as digital zoom off.
    if (Svc()->AvGetDigitalStatus(m_hPlayWnd, nOn) != 0)
        nOn = 0;
    m_pStatusBean->m_status.bDigitalZoom = nOn;
    m_pPtzMgr->RefreshZoomRect();
}

void VideoPlay::do3DZoom(QPoint ptStart, QPoint ptStop)
{
    // Replays a drag from ptStart to ptStop as one press and one release on the PTZ helper.
    m_pPtzMgr->OnMousePress(ptStart);
    m_pPtzMgr->OnMouseRelease(ptStop);
}

void VideoPlay::SetFisheyeFixPtzMode(int nWndId, FISHEYE_FIX_MODE_E enFixMode, FISHEYE_PTZ_MODE_E enPtzMode, bool bOn)
{
    // Only the window named by nWndId acts; the others return at once.
    if (nWndId != m_nWndId)
        return;
    m_pStatusBean->m_bFisheyePtzMode = bOn;
    // Turning the mode on also turns mouse PTZ and digital zoom off and hides the zoom button;
    // GetCtrl makes the strips if needed.
    if (bOn) {
        m_pPtzMgr->DisableMousePtz();
        m_pPtzMgr->CloseDigitalZoom();
        SyncDigitalState();
        GetCtrl()->GetUi()->btnZoom->hide();
    } else {
        GetCtrl()->GetUi()->btnZoom->show();
    }
    emit set_panestyle(m_nWndId);
    if (int nRet = Svc()->AvSetFishEyePtzFixMode(m_hPlayWnd, enPtzMode, enFixMode))
        ShowFailure(nRet);
}

void VideoPlay::SetFisheyeMode(bool bOn)
{
    m_pStatusBean->m_bFisheyePtzMode = bOn;
}

bool VideoPlay::IsFisheyePtzMode() const
{
    return m_pStatusBean->m_bFisheye && m_pStatusBean->m_bFisheyePtzMode;
}

void VideoPlay::ResetFisheyeMouse()
{
    // Only in fisheye PTZ mode is the library sent a neutral mouse event.
    if (IsFisheyePtzMode())
        Svc()->AvFishEyeOnMouseEvent(m_hPlayWnd, 0, 0, 0, QPoint(0, 0));
}

void VideoPlay::RefreshAutoStream()
{
    const CPlayStatusBean& st = GetPlayStatus();
    // Only a visible live window, not in a sequence and not recording locally, asks the worker to
    // pick its stream again (-1).
    if (m_pSeqDisplay->GetSeqId() <= 0 && !isHidden() && st.enPlayType == VIDEO_PLAY_LIVE && !st.bLocalRecord)
        emit change_stream(m_hPlayWnd, -1);
}

// ---------------------------------------------------------------------------------------------
// Strips

void VideoPlay::ResizeCtrlStatus()
{
    const int w = width();
    const int h = height();
    // The 6-pixel slider sits above the control strip when that shows: at height 300 with a
    // 30-pixel strip it is at y 262, otherwise at y 292.
    m_pSlider->resize(w - 2, 6);
    // Strips not made yet count as hidden; they are placed when made.
    if (!m_pCtrl || m_pCtrl->m_bHidden)
        m_pSlider->move(1, h - 8);
    else
        m_pSlider->move(1, h - m_pCtrl->height() - 8);
    if (!m_pCtrl)
        return;
    m_pCtrl->resize(w, m_pCtrl->height());
    m_pCtrl->move(1, h - m_pCtrl->height() - 1);
    m_pStatus->move(w - m_pStatus->width(), 1);
}

void VideoPlay::OnSetCtrlPanel()
{
    const bool bCtrl = m_pCtrl && !m_pCtrl->m_bHidden;
    // The bottom area is the control strip's height plus the slider's when each is shown; a hidden
    // status strip reports 0 height and width.
    const float fBottom = (bCtrl ? m_pCtrl->height() : 0) + (m_pSlider->isHidden() ? 0 : m_pSlider->height());
    const bool bStatus = m_pStatus && !m_pStatus->isHidden();
    Svc()->AvSetCtrlPanel(m_hPlayWnd, fBottom, bStatus ? m_pStatus->height() : 0.0f,
                          bStatus ? m_pStatus->width() : 0.0f);
}

void VideoPlay::onClickPtz()
{
    emit show_ptz(m_nWndId);
}

void VideoPlay::onClickFisheye()
{
    emit show_fisheye(m_nWndId);
}

void VideoPlay::OnClickClose()
{
    StopPlay();
    // A playback window also resets its controller before the grid is told.
    if (!m_bLive)
        m_pPlaybackMgr->Reset();
    emit close_wnd(m_nWndId);
}

void VideoPlay::OnSetPlaySpeed(int lSpeed)
{
    // The button text changes only when the library accepts the speed.
    const int nRet = Svc()->AvSpeedPlay(m_hPlayWnd, lSpeed);
    if (nRet == 0)
        GetCtrl()->SetSpeedText(lSpeed);
    else
        qDebug() << "AvSpeedPlay failed" << nRet;
}

void VideoPlay::OnRefreshSlider(int nPos)
{
    // A negative position hides the slider rather than setting it.
    if (nPos < 0) {
        m_pSlider->hide();
        return;
    }
    m_pSlider->setValue(nPos);
    m_pSlider->show();
}

void VideoPlay::SetSelectedLook(bool bSelected)
{
    // Nothing is restyled when the look is already the one asked for.
    if (property("paneSelected").toBool() == bSelected)
        return;
    setProperty("paneSelected", bSelected);
    // A rule that names an ancestor's property is not matched again by itself.
    QWidget* pFrame = m_pUi->VideoFrame;
    pFrame->style()->unpolish(pFrame);
    pFrame->style()->polish(pFrame);
    // After the repolish, the StyleChange event and update make the frame redraw with the rules
    // that now match.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(pFrame, &change);
    pFrame->update();
}

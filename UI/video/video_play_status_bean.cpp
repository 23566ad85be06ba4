/*
 * Decides which buttons of a video window's control strip show, how they are checked and what the
 * status strip shows, from the window's play status and capability bits, and builds the window's
 * context menu from the same state. The strips may not exist yet. Each setter records its state
 * and goes through ShowOrKeep, which has the strips made through m_fnMakeStrips only when
 * something turns on, and otherwise stores the value in m_nLate. AttachStrips later replays, in
 * order, the initial look, the status look, the capability look and the stored values. ShowPart
 * and ShowPlayButton rely on their callers having strips.
 */
#include "video_play_status_bean.h"
#include "ui_video_play_ctrl.h"

#include "action_manager.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"

#include "ServiceManager.h"

#include <QAction>
#include <QMenu>

VideoPlayStatusBean::VideoPlayStatusBean(VideoPlayCtrl* pCtrl, VideoPlayStatus* pStatus, QObject* parent)
    : QObject(parent), m_bMaximized(false), m_bFullScreen(false), m_bClipping(false), m_bLocking(false),
      m_bRestricted(false), m_bSmartSearch(false), m_bVcaRuleOn(false), m_n3DPosition(0), m_bCanPtz(false),
      m_bCanZoom(false), m_bCanSnap(false), m_bCanLocalRec(false), m_bCanClip(false), m_bCanTalk(false),
      m_bCanAlarmOut(false), m_bHasSound(false), m_bTalkAllowed(false), m_bCanInstant(false), m_bFisheye(false),
      m_bFisheyePtzMode(false), m_bCanCentralRec(false), m_bCanVideoSettings(false), m_bCanSnapAll(false),
      m_pCtrl(pCtrl), m_pStatus(pStatus)
{
    // Does nothing when constructed without strips; AttachStrips applies the same look later.
    ShowInitialLook();
}

void VideoPlayStatusBean::AttachStrips(VideoPlayCtrl* pCtrl, VideoPlayStatus* pStatus)
{
    m_pCtrl = pCtrl;
    m_pStatus = pStatus;
    // In the order the window's refreshes showed them: the starting look, the status, what the
    // capabilities offer, then what was switched off since.
    ShowInitialLook();
    // m_bHasStatus and m_bHasCaps record whether UpdateStatus and UpdateCapability have run, so
    // strips attached before any refresh show only the initial look.
    if (m_bHasStatus)
        ShowStatusLook();
    if (m_bHasCaps)
        ShowCapabilityLook();
    // -1 means nothing stored, 0 off, 1 on; each stored value is shown once and then cleared. For
    // example, SetClipping(false) without strips leaves m_nLate[kLateClip] = 0, which is replayed
    // here as ShowClipping(false).
    for (int i = 0; i < kLateCount; ++i) {
        if (m_nLate[i] >= 0)
            ShowPart(static_cast<LatePart>(i), m_nLate[i] != 0);
        m_nLate[i] = -1;
    }
}

// Only what turns something on needs the strips: off is what strips made later show anyway,
// once the look it leaves behind is kept.
void VideoPlayStatusBean::NeedStrips()
{
    // Without a callback nothing is made, and the state stays recorded only.
    if (!m_pCtrl && m_fnMakeStrips)
        m_fnMakeStrips();
}

void VideoPlayStatusBean::ShowOrKeep(LatePart enPart, bool bOn)
{
    if (bOn)
        NeedStrips();
    // If NeedStrips has just made the strips, an on shows at once; otherwise it is stored as 1, in
    // the same way as an off.
    if (m_pCtrl)
        ShowPart(enPart, bOn);
    else
        m_nLate[enPart] = bOn ? 1 : 0;
}

void VideoPlayStatusBean::ShowPart(LatePart enPart, bool bOn)
{
    switch (enPart) {
    case kLateLocalRec:
        ShowLocalRecording(bOn);
        break;
    case kLateCentralRec:
        // Central recording has only the status indicator, no button.
        m_pStatus->SetCentralRecording(bOn);
        break;
    case kLateClip:
        ShowClipping(bOn);
        break;
    case kLateSound:
        ShowSound(bOn);
        break;
    case kLateTalk:
        ShowTalk(bOn);
        break;
    case kLateZoom:
        ShowDigitalZoom(bOn);
        break;
    default:
        break;
    }
}

void VideoPlayStatusBean::ShowInitialLook()
{
    if (!m_pCtrl)
        return;
    // Not recording, not clipping, no sound and no two-way audio, which is not allowed yet.
    ShowLocalRecording(false);
    ShowClipping(false);
    m_pCtrl->GetUi()->btnSound->hide();
    m_pCtrl->GetUi()->btnIntercom->hide();
    m_pStatus->SetTalk(false);
}

void VideoPlayStatusBean::SetLocalRecording(bool bOn)
{
    // Stored as 0 or 1 in the status, so later looks and the context menu see it even before any
    // strips exist.
    m_status.bLocalRecord = bOn ? 1 : 0;
    ShowOrKeep(kLateLocalRec, bOn);
}

void VideoPlayStatusBean::ShowLocalRecording(bool bOn)
{
    if (!m_pCtrl)
        return;
    QPushButton* pBtn = m_pCtrl->GetUi()->btnRec;
    // Shown whatever its state; ShowCapabilityLook hides it again when local recording is not
    // offered.
    pBtn->show();
    pBtn->setChecked(bOn);
    pBtn->setToolTip(bOn ? tr("Stop Local Recording") : tr("Start Local Recording"));
    m_pStatus->SetLocalRecording(bOn);
}

void VideoPlayStatusBean::SetCentralRecording(bool bOn)
{
    m_status.bCentralRecord = bOn ? 1 : 0;
    ShowOrKeep(kLateCentralRec, bOn);
}

void VideoPlayStatusBean::SetClipping(bool bOn)
{
    // m_bClipping also sets the cut button's check in ShowCapabilityLook and the start or stop
    // clipping entry in the menu.
    m_bClipping = bOn;
    ShowOrKeep(kLateClip, bOn);
}

void VideoPlayStatusBean::ShowClipping(bool bOn)
{
    if (!m_pCtrl)
        return;
    QPushButton* pBtn = m_pCtrl->GetUi()->btnCut;
    pBtn->show();
    pBtn->setChecked(bOn);
    pBtn->setToolTip(bOn ? tr("Stop Clipping") : tr("Start Clipping"));
}

void VideoPlayStatusBean::SetLocking(bool bOn)
{
    m_bLocking = bOn;
}

void VideoPlayStatusBean::SetSound(bool bOn)
{
    // Sound is not stored here; the status given to UpdateStatus carries bSound.
    ShowOrKeep(kLateSound, bOn);
}

void VideoPlayStatusBean::ShowSound(bool bOn)
{
    if (!m_pCtrl)
        return;
    QPushButton* pBtn = m_pCtrl->GetUi()->btnSound;
    // Without the sound capability the button is hidden, even when asked to turn it on.
    if (!m_bHasSound) {
        pBtn->hide();
        return;
    }
    pBtn->show();
    pBtn->setChecked(bOn);
    pBtn->setToolTip(bOn ? tr("Turn Audio Off") : tr("Turn Audio On"));
}

void VideoPlayStatusBean::SetTalk(bool bOn)
{
    // The talk state is recorded only while two-way audio is allowed, but the display still
    // follows bOn.
    if (m_bTalkAllowed)
        m_status.bTalk = bOn ? 1 : 0;
    ShowOrKeep(kLateTalk, bOn);
}

void VideoPlayStatusBean::ShowTalk(bool bOn)
{
    if (!m_pCtrl)
        return;
    QPushButton* pBtn = m_pCtrl->GetUi()->btnIntercom;
    // While two-way audio is not allowed, the button is hidden and the indicator switched off,
    // whatever bOn is.
    if (!m_bTalkAllowed) {
        pBtn->hide();
        m_pStatus->SetTalk(false);
        return;
    }
    pBtn->show();
    pBtn->setChecked(bOn);
    m_pStatus->SetTalk(bOn);
    pBtn->setToolTip(bOn ? tr("Stop Two-way Audio") : tr("Start Two-way Audio"));
}

void VideoPlayStatusBean::SetDigitalZoom(bool bOn)
{
    ShowOrKeep(kLateZoom, bOn);
}

void VideoPlayStatusBean::ShowDigitalZoom(bool bOn)
{
    if (!m_pCtrl)
        return;
    QPushButton* pBtn = m_pCtrl->GetUi()->btnZoom;
    pBtn->setChecked(bOn);
    pBtn->setToolTip(bOn ? tr("Disable Digital Zoom") : tr("Enable Digital Zoom"));
    // In fisheye PTZ mode the button's check and tooltip still change, but this method does not
    // show it.
    if (!m_bFisheyePtzMode)
        pBtn->show();
}

void VideoPlayStatusBean::ShowPlayButton()
{
    // The caller must already have strips, because m_pCtrl is not checked here.
    QPushButton* pBtn = m_pCtrl->GetUi()->btnPlay;
    pBtn->show();
    const bool bPaused = m_status.bPaused != 0;
    // Checked means playing, so a paused stream shows an unchecked button with the Play tooltip.
    pBtn->setChecked(!bPaused);
    pBtn->setToolTip(bPaused ? tr("Play") : tr("Pause"));
}

void VideoPlayStatusBean::UpdateStatus(const CPlayStatusBean& status, bool bLive)
{
    m_status = status;
    // The flags are normalised to 0 or 1; for example, a bCentralRecord of 2 becomes 1. bTalk is
    // normalised only while talk is allowed.
    if (m_bTalkAllowed)
        m_status.bTalk = m_status.bTalk != 0 ? 1 : 0;
    m_status.bCentralRecord = m_status.bCentralRecord != 0 ? 1 : 0;
    m_bLastLive = bLive;
    m_bHasStatus = true;
    // An idle window keeps the state only; a window that shows something needs its strips.
    if (m_status.enPlayType != VIDEO_PLAY_NONE)
        NeedStrips();
    ShowStatusLook();
}

void VideoPlayStatusBean::ShowStatusLook()
{
    if (!m_pCtrl)
        return;
    m_pStatus->SetPaused(m_status.bPaused != 0);
    ShowTalk(m_status.bTalk != 0);
    ShowSound(m_status.bSound != 0);
    m_pStatus->SetLocalRecording(m_status.bLocalRecord != 0);
    m_pStatus->SetCentralRecording(m_status.bCentralRecord != 0);
    ShowDigitalZoom(m_status.bDigitalZoom != 0);
    Ui::VideoPlayCtrl* pUi = m_pCtrl->GetUi();
    // Hidden first. It shows only for recordings on a restricted screen, or for a live window
    // whose play type is VIDEO_PLAY_RECORD or VIDEO_PLAY_TRANS.
    pUi->btnPlay->hide();
    const int nType = m_status.enPlayType;
    if (m_bRestricted && nType == VIDEO_PLAY_RECORD)
        ShowPlayButton();
    if (m_bLastLive && (nType == VIDEO_PLAY_RECORD || nType == VIDEO_PLAY_TRANS)) {
        ShowPlayButton();
        // Only recordings in a live window get the stop button and the instant-playback marker.
        if (nType == VIDEO_PLAY_RECORD) {
            pUi->btnStop->show();
            m_pStatus->SetInstantPlayback(true);
        }
    } else {
        pUi->btnStop->hide();
        m_pStatus->SetInstantPlayback(false);
    }
}

void VideoPlayStatusBean::UpdateCapability(unsigned int nCaps, bool bLive, int nScreen)
{
    // A live window playing recordings is in instant playback, which withholds local recording,
    // central recording and clipping below.
    const bool bInstant = bLive && m_status.enPlayType == VIDEO_PLAY_RECORD;
    // A negative screen and screens 5, 12 and 14 are restricted; 14 is the screen of the pop-up
    // video dialog.
    m_bRestricted = nScreen < 0 || nScreen == 5 || nScreen == 12 || nScreen == 14;

    m_bCanZoom = (nCaps & PLAY_CAP_DIGITAL_ZOOM) != 0;
    // The button is offered unless the channel is a fisheye in PTZ mode; the menu entry instead
    // checks m_bCanZoom and PTZ mode only.
    m_bZoomOffered = m_bCanZoom && !(m_bFisheye && m_bFisheyePtzMode);
    m_bCanSnap = (nCaps & PLAY_CAP_SNAPSHOT) != 0;
    m_bCanLocalRec = (nCaps & PLAY_CAP_LOCAL_RECORD) != 0 && !bInstant;
    m_bCanCentralRec = (nCaps & PLAY_CAP_CENTRAL_RECORD) != 0 && !bInstant;
    m_bCanAlarmOut = (nCaps & PLAY_CAP_ALARM_OUT) != 0 && bLive;
    m_bHasSound = (nCaps & PLAY_CAP_SOUND) != 0;

    CCustomizedInfo custom;
    // Two-way audio also depends on the installation's customised audio setting; without it,
    // m_bTalkAllowed keeps its previous value.
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);
    m_bAudioInstalled = custom.m_bAudio != 0;
    if (m_bAudioInstalled) {
        m_bTalkAllowed = (nCaps & PLAY_CAP_TALK) != 0 && bLive;
        if (m_bTalkAllowed)
            m_status.bTalk = m_status.bTalk != 0 ? 1 : 0;
    }

    // The fisheye flag of the previous refresh decides here; the fisheye rule below updates it.
    m_bCanPtz = (nCaps & PLAY_CAP_PTZ) != 0 && (nScreen == 12 || !m_bRestricted) && !m_bFisheye;
    // Leaving fisheye also ends fisheye PTZ mode.
    if (nCaps & PLAY_CAP_FISHEYE) {
        m_bFisheye = true;
    } else {
        m_bFisheye = false;
        m_bFisheyePtzMode = false;
    }
    m_bCanClip = (nCaps & PLAY_CAP_CLIP) != 0 && !m_bRestricted && !bInstant;
    m_bCanTalk = (nCaps & PLAY_CAP_TALK) != 0 && bLive;
    m_bCanInstant = (nCaps & PLAY_CAP_INSTANT_PLAYBACK) != 0;
    m_bCanVideoSettings = (nCaps & PLAY_CAP_VIDEO_SETTINGS) != 0 && bLive;
    // The snapshot-all entry is offered only outside restricted screens.
    m_bCanSnapAll = !m_bRestricted;
    m_bHasCaps = true;
    // What the capabilities show covers whatever was switched off before them.
    for (signed char& n : m_nLate)
        n = -1;
    ShowCapabilityLook();
}

void VideoPlayStatusBean::ShowCapabilityLook()
{
    if (!m_pCtrl)
        return;
    Ui::VideoPlayCtrl* pUi = m_pCtrl->GetUi();
    if (m_bZoomOffered) {
        pUi->btnZoom->show();
        pUi->btnZoom->setChecked(m_status.bDigitalZoom != 0);
    } else {
        pUi->btnZoom->hide();
    }
    pUi->btnSnap->setVisible(m_bCanSnap);
    if (m_bCanLocalRec) {
        pUi->btnRec->show();
        pUi->btnRec->setChecked(m_status.bLocalRecord != 0);
    } else {
        pUi->btnRec->hide();
    }
    pUi->btnAlarmOut->setVisible(m_bCanAlarmOut);
    ShowSound(m_status.bSound != 0);
    // Without the audio setting, the look of the talk button and indicator is left as it was.
    if (m_bAudioInstalled)
        ShowTalk(m_status.bTalk != 0);
    pUi->btnPtz->setVisible(m_bCanPtz);
    if (m_bFisheye) {
        pUi->btnFisheye->setEnabled(true);
        // Enabled for every fisheye, but shown only outside restricted screens.
        if (!m_bRestricted)
            pUi->btnFisheye->show();
    } else {
        pUi->btnFisheye->hide();
    }
    if (m_bCanClip) {
        pUi->btnCut->show();
        pUi->btnCut->setChecked(m_bClipping);
    } else {
        pUi->btnCut->hide();
    }
    // Runs after ShowTalk and hides the button whenever the channel lacks talk or the window is
    // not live.
    if (!m_bCanTalk)
        pUi->btnIntercom->hide();
    // Hidden without the capability and shown with it outside restricted screens; on a restricted
    // screen it is left as it was.
    if (!m_bCanInstant)
        pUi->btnPlayBack->hide();
    else if (!m_bRestricted)
        pUi->btnPlayBack->show();
    pUi->btnImageEnhance->setVisible(m_bCanVideoSettings);
}

void VideoPlayStatusBean::AddStreamMenu(QMenu* pMenu, ActionManager* pActions)
{
    QAction* const streams[] = {pActions->actStreamAuto, pActions->actStreamMain, pActions->actStreamSub,
                                pActions->actStreamThird};
    // All four stream entries are cleared first, so exactly one ends up checked.
    for (QAction* pAct : streams)
        pAct->setChecked(false);
    QAction* pChecked = pActions->actStreamAuto;
    // Automatic wins. Otherwise nStream 0, 1 or 2 picks main, sub or third, and any other value
    // leaves Auto checked.
    if (m_status.bAutoStream == 0) {
        switch (m_status.nStream) {
        case 0:
            pChecked = pActions->actStreamMain;
            break;
        case 1:
            pChecked = pActions->actStreamSub;
            break;
        case 2:
            pChecked = pActions->actStreamThird;
            break;
        default:
            break;
        }
    }
    pChecked->setChecked(true);

    // Owned by the context menu, so it goes when the menu is deleted.
    auto* pStreamMenu = new QMenu(pMenu);
    pStreamMenu->addAction(pActions->actStreamAuto);
    CChannelBean chn;
    // Entries follow the channel's stream count, so 2 streams give Auto, Main and Sub. If the
    // channel lookup fails, only Auto is listed.
    if (CServiceManager::GetInstance()->GetChnInfo(m_status.lChnId, chn) == 0) {
        if (chn.m_nStreamNum >= 1)
            pStreamMenu->addAction(pActions->actStreamMain);
        if (chn.m_nStreamNum >= 2)
            pStreamMenu->addAction(pActions->actStreamSub);
        if (chn.m_nStreamNum >= 3)
            pStreamMenu->addAction(pActions->actStreamThird);
    }
    pActions->actStreamType->setMenu(pStreamMenu);
    pMenu->addAction(pActions->actStreamType);
}

void VideoPlayStatusBean::BuildContextMenu(QMenu* pMenu, ActionManager* pActions, bool bLive)
{
    if (!pMenu || !pActions)
        return;
    CCustomizedInfo custom;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_CUSTOMIZED, custom);

    const int nType = m_status.enPlayType;
    // An idle window gets only window-level entries, and on a restricted screen none at all.
    if (nType == VIDEO_PLAY_NONE) {
        if (m_bRestricted)
            return;
        pMenu->addAction(pActions->actCloseAll);
        pMenu->addSeparator();
        pActions->actMaximize->setChecked(m_bMaximized);
        pMenu->addAction(pActions->actMaximize);
        pActions->actFullScreen->setChecked(m_bFullScreen);
        pMenu->addAction(pActions->actFullScreen);
        pMenu->addSeparator();
        pMenu->addAction(pActions->actClientConfiguration);
        if (bLive)
            pMenu->addAction(pActions->actPlayLocalRecording);
        return;
    }

    pMenu->addAction(pActions->actClose);
    if (!m_bRestricted)
        pMenu->addAction(pActions->actCloseAll);
    pMenu->addSeparator();
    if (!m_bSmartSearch) {
        // nRenderScale 1 checks Scale and 0 checks Stretch; the ratio entry is left out while
        // smart search is on.
        pActions->actScale->setChecked(m_status.nRenderScale == 1);
        pActions->actStretch->setChecked(m_status.nRenderScale == 0);
        pMenu->addAction(pActions->actDisplayRatio);
    }
    if (!m_bRestricted) {
        pActions->actMaximize->setChecked(m_bMaximized);
        pMenu->addAction(pActions->actMaximize);
        pActions->actFullScreen->setChecked(m_bFullScreen);
        pMenu->addAction(pActions->actFullScreen);
    }
    if (m_bCanZoom && !m_bFisheyePtzMode) {
        pActions->actDigitalZoom->setChecked(m_status.bDigitalZoom != 0);
        pMenu->addAction(pActions->actDigitalZoom);
    }
    // Offered unchecked to start instant playback; a live window already in it (whose
    // capability no longer offers it) gets it checked, to stop it.
    if (m_bCanInstant && !m_bRestricted) {
        pActions->actInstantPlayback->setChecked(false);
        pMenu->addAction(pActions->actInstantPlayback);
    } else if (nType == VIDEO_PLAY_RECORD && bLive) {
        pActions->actInstantPlayback->setChecked(true);
        pMenu->addAction(pActions->actInstantPlayback);
    }
    // Needs the installation's audio setting to equal exactly 1, while UpdateCapability accepts
    // any non-zero value.
    if (custom.m_bAudio == 1 && m_bCanTalk) {
        pActions->actTwoWayAudio->setChecked(m_status.bTalk != 0);
        pMenu->addAction(pActions->actTwoWayAudio);
    }
    pMenu->addSeparator();
    // The stream choice is offered for live video only.
    if (nType == VIDEO_PLAY_LIVE)
        AddStreamMenu(pMenu, pActions);
    if (m_bCanSnap) {
        pMenu->addAction(pActions->actSnapshot);
        pMenu->addAction(pActions->actContinuousSnapshot);
        if (m_bCanSnapAll)
            pMenu->addAction(pActions->actSnapshotAll);
    }
    if (m_bCanLocalRec) {
        pActions->actLocalRecording->setChecked(m_status.bLocalRecord != 0);
        pMenu->addAction(pActions->actLocalRecording);
    }
    if (m_bCanCentralRec) {
        pActions->actCentralRecording->setChecked(m_status.bCentralRecord != 0);
        pMenu->addAction(pActions->actCentralRecording);
    }
    if (bLive && nType == VIDEO_PLAY_LIVE)
        pMenu->addAction(pActions->actManualAlarm);
    if (bLive && m_bCanAlarmOut)
        pMenu->addAction(pActions->actAlarmOutputControl);
    if (bLive && m_bCanPtz)
        pMenu->addAction(pActions->actPtzControl);
    if (m_bCanVideoSettings)
        pMenu->addAction(pActions->actVideoSettings);
    // On restricted screens, fisheye control appears only while playing recordings.
    if (m_bFisheye && (!m_bRestricted || nType == VIDEO_PLAY_RECORD))
        pMenu->addAction(pActions->actFisheyeControl);
    // The entry switches between start and stop by m_bClipping; download also requires smart
    // search to be off.
    if (m_bCanClip && !m_bRestricted) {
        pMenu->addAction(m_bClipping ? pActions->actStopClipping : pActions->actStartClipping);
        if (!m_bSmartSearch)
            pMenu->addAction(pActions->actDownload);
    }
    pMenu->addSeparator();
    if (!m_bRestricted && nType != VIDEO_PLAY_TRANS)
        pMenu->addAction(pActions->actCameraInfo);
    if (!m_bRestricted)
        pMenu->addAction(pActions->actClientConfiguration);
    if (bLive && !m_bRestricted)
        pMenu->addAction(pActions->actPlayLocalRecording);
}

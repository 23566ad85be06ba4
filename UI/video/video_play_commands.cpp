// The window's commands and its context menu: display ratio, maximise, streams, digital zoom,
// the dialogs it opens, the manual alarm, and the right-click menu built from the state bean.
#include "ui_video_play_ctrl.h"
#include "video_play.h"
#include "video_play_helpers.h"

#include "action_manager.h"
#include "alarm_out_ctrl_dlg.h"
#include "image_enhance.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_ptz_manager.h"
#include "wall_pane.h"
#include "wall_select_dlg.h"

#include "ServiceManager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>
#include <QThread>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

// The device a channel belongs to: the low 32 bits of its id, as a signed value.
long long DeviceOf(CHN_ID lChnId)
{
    return static_cast<long long>(static_cast<qint32>(lChnId & 0xFFFFFFFFLL));
}

} // namespace

void VideoPlay::ActionMgrDeleter::operator()(ActionManager* p) const
{
    delete p;
}

void VideoPlay::InitCommands() {}

ActionManager* VideoPlay::GetActionMgr()
{
    if (m_pActionMgr)
        return m_pActionMgr.get();
    m_pActionMgr.reset(new ActionManager(nullptr));
    ActionManager* a = m_pActionMgr.get();

    // Menu entries handled here.
    connect(a->actScale, &QAction::triggered, this, &VideoPlay::onScale);
    connect(a->actStretch, &QAction::triggered, this, &VideoPlay::OnStretch);
    connect(a->actMaximize, &QAction::triggered, this, &VideoPlay::OnMaximize);
    connect(a->actFullScreen, &QAction::triggered, this, &VideoPlay::full_screen);
    connect(a->actSnapshotAll, &QAction::triggered, this, &VideoPlay::snap_all);
    connect(a->actPtzControl, &QAction::triggered, this, &VideoPlay::onClickPtz);
    connect(a->actFisheyeControl, &QAction::triggered, this, &VideoPlay::onClickFisheye);
    connect(a->actDigitalZoom, &QAction::triggered, this, &VideoPlay::onClickZoom);
    connect(a->actClientConfiguration, &QAction::triggered, this, &VideoPlay::sys_config);
    connect(a->actPlayToVideoWall, &QAction::triggered, this, &VideoPlay::OnPlayToVideoWall);
    connect(a->actClose, &QAction::triggered, this, &VideoPlay::OnClickClose);
    connect(a->actCloseAll, &QAction::triggered, this, &VideoPlay::close_all_inthread);
    connect(a->actCameraInfo, &QAction::triggered, this, &VideoPlay::OnViewCameraInfo);
    connect(a->actAlarmOutputControl, &QAction::triggered, this, &VideoPlay::OnAlarmOut);
    connect(a->actVideoSettings, &QAction::triggered, this, &VideoPlay::OnImageEnhance);
    connect(a->actStreamAuto, &QAction::triggered, this, &VideoPlay::OnClickAutoStream);
    connect(a->actStreamMain, &QAction::triggered, this, &VideoPlay::OnClickMainStream);
    connect(a->actStreamSub, &QAction::triggered, this, &VideoPlay::OnClickSubStream);
    connect(a->actStreamThird, &QAction::triggered, this, &VideoPlay::OnClickThirdStream);
    connect(a->actManualAlarm, &QAction::triggered, this, &VideoPlay::onClickAlarm);

    // Menu entries whose slots belong to the snapshot, recording and audio commands.
    connect(a->actSnapshot, &QAction::triggered, this, &VideoPlay::onClickSnap);
    connect(a->actContinuousSnapshot, &QAction::triggered, this, &VideoPlay::onClickContinuousSnap);
    connect(a->actLocalRecording, &QAction::triggered, this, &VideoPlay::OnRec);
    connect(a->actCentralRecording, &QAction::triggered, this, &VideoPlay::OnManualRec);
    connect(a->actStartClipping, &QAction::triggered, this, &VideoPlay::OnCut);
    connect(a->actStopClipping, &QAction::triggered, this, &VideoPlay::OnCut);
    connect(a->actDownload, &QAction::triggered, this, &VideoPlay::OnDownload);
    connect(a->actInstantPlayback, &QAction::triggered, this, &VideoPlay::OnToggleInstant);
    connect(a->actTwoWayAudio, &QAction::triggered, this, &VideoPlay::OnToggleIntercom);
    connect(a->actPlayLocalRecording, &QAction::triggered, this, &VideoPlay::OnPlayLocalVideo);
    return a;
}

void VideoPlay::ConnectCommandButtons()
{
    Ui::VideoPlayCtrl* pUi = m_pCtrl->GetUi();
    connect(pUi->btnZoom, &QPushButton::clicked, this, [this] { onClickZoom(); });
    connect(pUi->btnAlarmOut, &QPushButton::clicked, this, &VideoPlay::OnAlarmOut);
    connect(pUi->btnImageEnhance, &QPushButton::clicked, this, &VideoPlay::OnImageEnhance);
}

// ---------------------------------------------------------------------------------------------
// Context menu

void VideoPlay::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu reflects the library's state of this moment, not the last refresh's.
    RefreshPlayStatus();
    if (m_bLive ? m_nScreenId == 6 : !(m_nScreenId == 1 || m_nScreenId == 10 || m_nScreenId == 14))
        return;
    if (!m_bLive && SmartSearchTakesMouse())
        return;
    QMenu* pMenu = new QMenu;
    m_pStatusBean->BuildContextMenu(pMenu, GetActionMgr(), m_bLive);
    if (m_bForwardMenu)
        emit screen_contextmenuevent(*pMenu);
    pMenu->exec(mapToGlobal(event->pos()));
    delete pMenu;
}

// ---------------------------------------------------------------------------------------------
// Display ratio and window management

void VideoPlay::onScale()
{
    SetRenderScale(1);
}

void VideoPlay::OnStretch()
{
    SetRenderScale(0);
}

void VideoPlay::SetRenderScale(int nScale)
{
    const int nRet = Svc()->AvSetRenderScale(m_hPlayWnd, nScale);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    m_pStatusBean->m_status.nRenderScale = nScale;
    // The picture's geometry changed: a zoomed part of the old one means nothing any more.
    Svc()->AvStopDigital(m_hPlayWnd);
    m_pPtzMgr->ResetZoomRect();
}

void VideoPlay::OnMaximize()
{
    emit double_click_pane(m_nWndId);
}

// ---------------------------------------------------------------------------------------------
// Streams

void VideoPlay::OnClickAutoStream()
{
    emit change_stream(m_hPlayWnd, 255);
}

void VideoPlay::OnClickMainStream()
{
    emit change_stream(m_hPlayWnd, 0);
}

void VideoPlay::OnClickSubStream()
{
    emit change_stream(m_hPlayWnd, 1);
}

void VideoPlay::OnClickThirdStream()
{
    emit change_stream(m_hPlayWnd, 2);
}

// ---------------------------------------------------------------------------------------------
// Digital zoom

void VideoPlay::onClickZoom()
{
    Svc()->AvSetDigitalStatus(m_hPlayWnd);
    int nOn = 0;
    Svc()->AvGetDigitalStatus(m_hPlayWnd, nOn);
    Svc()->AvSetDigitalZoom(m_hPlayWnd, nOn);
    if (nOn)
        Svc()->AvSet3DPosition(m_hPlayWnd, 0);
    // The controller reads the new state from the status before the refresh below.
    m_pStatusBean->m_status.bDigitalZoom = nOn;
    m_pPtzMgr->ResetZoomRect();
    if (nOn) {
        m_pPtzMgr->DisableMousePtz();
        m_pPtzMgr->CloseOptics();
    } else {
        m_pPtzMgr->UpdateMousePtz();
    }
    RefreshPlayStatus();
    m_pStatusBean->SetDigitalZoom(nOn != 0);
}

// ---------------------------------------------------------------------------------------------
// Dialogs and the manual alarm

void VideoPlay::OnAlarmOut()
{
    // The dialog finds the outputs beside the window's channel itself, from the full id.
    AlarmOutCtrlDlg dlg(GetPlayStatus().lChnId, this);
    dlg.exec();
}

void VideoPlay::OnImageEnhance()
{
    ImageEnhance dlg(DeviceOf(GetPlayStatus().lChnId), this);
    dlg.exec();
}

void VideoPlay::OnViewCameraInfo()
{
    emit view_CameraInfo(m_nWndId);
}

void VideoPlay::onClickAlarm()
{
    CPlayStatusBean status;
    const int nRet = Svc()->AvPlayGetStatus(m_hPlayWnd, status);
    if (nRet != 0) {
        // Without a status the channel is unknown; an alarm on a default id would raise it on
        // whatever device that id names.
        ShowFailure(nRet);
        return;
    }
    if (status.enPlayType == VIDEO_PLAY_NONE || status.lChnId <= 0) {
        UI_LOG(3, QStringLiteral("No channel plays, manual alarm not sent"));
        return;
    }
    if (const int nAlarm = Svc()->AlarmTriggerEmergency(DeviceOf(status.lChnId)))
        ShowFailure(nAlarm);
}

void VideoPlay::OnPlayToVideoWall()
{
    WallSelectDlg dlg;
    if (dlg.exec() != QDialog::Accepted)
        return;
    // the pane belongs to the picker's canvas: it is used before the dialog goes
    if (WallPane* pPane = dlg.GetSelPane())
        pPane->PlayTransByWnd(m_hPlayWnd);
}

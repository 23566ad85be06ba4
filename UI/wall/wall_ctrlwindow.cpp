/*
 * Builds the window page from one pane and its window: SetPane reads the window's splits, lock and
 * full-screen state, then picks one of four pane states (sequence, playback, live, idle) that
 * decides which play buttons, speed slider and timeline are shown. The state picked is kept in
 * m_nPlayKind, and the Play button's click reads it to choose between starting live view and
 * pausing. Most clicks and timeline requests are passed on as signals and change nothing here
 * until the panel calls SetPane again. Only the channel list's stream, preset and delete requests
 * act on the pane directly, and only while the list's context is still the bound pane.
 */
#include "wall_ctrlwindow.h"
#include "ui_wall_ctrlwindow.h"

#include "play_ctrl_layout.h"
#include "video_play.h"
#include "wall_pane.h"
#include "wall_screen.h"
#include "wall_speed.h"

#include "ServiceManager.h"
#include "ViewBeans.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>

namespace {

// The record type of a timeline that shows every kind of recording.
const int kAllRecordTypes = 18;

// Source masks that name no source to show.
bool IsNoSource(int nSrc)
{
    // Both values come from the pane's record source, and ShowPlaybackState hides the timeline for
    // them instead of showing an empty set of rows.
    return nSrc == 0 || nSrc == 65535;
}

// The pane's rights on its bound channel (bit 0 live, bit 1 playback): none while no channel is
// bound, whatever the pane last read, and none without a pane.
int PaneRights(const WallPane* pPane)
{
    // A pane with a channel id of 0 or below gets no rights, so its Live View, Playback and Play
    // buttons stay disabled.
    return pPane && pPane->GetSubWndInfo().m_lChnId > 0 ? pPane->GetRights() : 0;
}

} // namespace

WallCtrlWindow::WallCtrlWindow(QWidget* parent)
    : QWidget(parent), ui(new Ui::WallCtrlWindow), m_pLayout(nullptr), m_nMode(1), m_nPlayKind(KindIdle)
{
    ui->setupUi(this);

    // The style sheet draws the icon-only buttons by these names; the four text buttons share one
    // look, so they share one name.
    ui->frameCtrl->setObjectName(QStringLiteral("FrameCtrlWindow"));
    ui->btn1->setObjectName(QStringLiteral("WallScreen1"));
    ui->btn4->setObjectName(QStringLiteral("WallScreen4"));
    ui->btn9->setObjectName(QStringLiteral("WallScreen9"));
    ui->btn16->setObjectName(QStringLiteral("WallScreen16"));
    ui->btnLayout->setObjectName(QStringLiteral("WallScreenLayout"));
    ui->btnPlay->setObjectName(QStringLiteral("WallBtnPlay"));
    ui->btnStop->setObjectName(QStringLiteral("WallBtnStop"));
    ui->btnBottom->setObjectName(QStringLiteral("WallBtnBottom"));
    ui->btnLock->setObjectName(QStringLiteral("WallBtnLock"));
    ui->btnFullScreen->setObjectName(QStringLiteral("WallFullScreen"));
    for (QPushButton* pBtn : {ui->btnLiveView, ui->btnPlayback, ui->btnStatus, ui->btnCloseWnd})
        pBtn->setObjectName(QStringLiteral("WallbtnPlayback"));
    ui->sliderSpeed->setObjectName(QStringLiteral("PlaybackSpeed"));
    ui->labelSpeed->setObjectName(QStringLiteral("WallPlayBackSpeed"));

    ui->oTimeline->SetPanelVisible(false);
    ui->oTimeline->SetTitleVisible(false);
    ui->oTimeline->SetSearchBtnVisible(true);
    ui->oTimeline->SetScrollBeyondDay(false);

    ui->oPatrolList->SetEditMode(false);
    ui->oPatrolList->m_bWallMode = true;

    // Slider positions are used directly as indexes into g_nWallSpeedCodes by OnSpeedChanged, so
    // the range must stay 0 to g_nSpeedNameCount - 1.
    ui->sliderSpeed->setRange(0, g_nSpeedNameCount - 1);
    ui->sliderSpeed->setPageStep(1);

    m_pLayout = new PlayCtrlLayout(this);
    m_pLayout->hide();
    // The status button is never shown by this page; UpdateWindowControls only enables or disables
    // it.
    ui->btnStatus->hide();

    connect(m_pLayout, &PlayCtrlLayout::OnClickLayout, this, &WallCtrlWindow::set_layout);
    // These buttons and the timeline's playRecord, get_play_time and click_search are connected
    // straight to this page's signals, so each click goes to the panel unchanged. A timeline
    // search asks for playback just as the Playback button does.
    connect(ui->btnStop, &QPushButton::clicked, this, &WallCtrlWindow::stop_play);
    connect(ui->btnLiveView, &QPushButton::clicked, this, &WallCtrlWindow::live_view);
    connect(ui->btnPlayback, &QPushButton::clicked, this, &WallCtrlWindow::play_back);
    connect(ui->btnCloseWnd, &QPushButton::clicked, this, &WallCtrlWindow::close_wnd);
    connect(ui->btnFullScreen, &QPushButton::clicked, this, &WallCtrlWindow::maximize);
    connect(ui->sliderSpeed, &QSlider::valueChanged, this, &WallCtrlWindow::OnSpeedChanged);
    connect(ui->oTimeline, &PlayBackTimelineForm::playRecord, this, &WallCtrlWindow::play_record);
    connect(ui->oTimeline, &PlayBackTimelineForm::get_play_time, this, &WallCtrlWindow::get_play_time);
    connect(ui->oTimeline, &PlayBackTimelineForm::click_search, this, &WallCtrlWindow::play_back);
    connect(ui->oPatrolList, &PatrolList::change_stream, this, &WallCtrlWindow::OnChangeStream);
    connect(ui->oPatrolList, &PatrolList::change_preset, this, &WallCtrlWindow::OnChangePreset);
    connect(ui->oPatrolList, &PatrolList::delete_all, this, &WallCtrlWindow::OnDeleteAll);
}

WallCtrlWindow::~WallCtrlWindow()
{
    delete ui;
}

WallPane* WallCtrlWindow::GetPane() const
{
    return m_pPane;
}

void WallCtrlWindow::Log(int nLevel, int nLine, const QString& strText) const
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/wall_ctrlwindow", nLine, strText);
}

// ---- operations of the panel ----

void WallCtrlWindow::SetPane(WallPane* pPane)
{
    m_pPane = pPane;
    // With a null pane both the window part and the pane part reset to their empty states.
    WallScreen* pScreen = pPane ? pPane->GetWindow() : nullptr;
    UpdateWindowControls(pScreen);
    UpdatePaneControls(pPane, pScreen);
}

void WallCtrlWindow::SetWallCaps(bool bMaxEnable, bool bWndOperate, int nMode)
{
    ui->btnBottom->setVisible(bWndOperate);
    ui->btnLock->setVisible(bWndOperate);
    ui->btnCloseWnd->setVisible(bWndOperate);
    ui->btnFullScreen->setVisible(bMaxEnable);
    m_nMode = nMode;
}

void WallCtrlWindow::SetPlayTime(N_TIME_T lTime)
{
    ui->oTimeline->SetPlayTime(static_cast<int>(lTime));
}

void WallCtrlWindow::SetSpeed(PLAYBACK_SPEED_E enSpeed)
{
    // Qt's setValue emits valueChanged only when the position changes. A change therefore runs
    // OnSpeedChanged, which updates the label and emits speed_play again for the same speed.
    const int nPos = WallSpeedPos(enSpeed);
    if (nPos >= 0)
        ui->sliderSpeed->setValue(nPos);
}

void WallCtrlWindow::SetSourceRows(int nSrcMask)
{
    // For 0 or 65535 the timeline keeps its current rows and visibility.
    if (IsNoSource(nSrcMask))
        return;
    ui->oTimeline->SetSourceRowsVisible((nSrcMask & RECORD_SRC_CENTER) != 0, (nSrcMask & RECORD_SRC_DEVICE) != 0,
                                        (nSrcMask & RECORD_SRC_BACKUP) != 0);
    ui->oTimeline->show();
}

// ---- refreshing ----

void WallCtrlWindow::UpdateWindowControls(WallScreen* pScreen)
{
    if (!pScreen) {
        // An empty list disables all four fixed split buttons and More Layout.
        SetLayoutItems(std::list<int>());
        ui->btnBottom->setEnabled(false);
        ui->btnLock->setChecked(false);
        ui->btnLock->setEnabled(false);
        ui->btnFullScreen->setChecked(false);
        ui->btnFullScreen->setEnabled(false);
        ui->btnStatus->setEnabled(false);
        ui->btnCloseWnd->setEnabled(false);
        UpdateLockTip();
        return;
    }
    std::list<int> lstLayout;
    pScreen->GetLayoutItems(lstLayout);
    SetLayoutItems(lstLayout);
    ui->btnBottom->setEnabled(true);
    bool bLocked = false;
    bool bLockEnabled = false;
    pScreen->GetLockState(bLocked, bLockEnabled);
    ui->btnLock->setChecked(bLocked);
    ui->btnLock->setEnabled(bLockEnabled);
    bool bMaximized = false;
    bool bMaxAllowed = false;
    pScreen->GetMaxState(bMaximized, bMaxAllowed);
    ui->btnFullScreen->setChecked(bMaximized);
    ui->btnFullScreen->setEnabled(bMaxAllowed);
    ui->btnStatus->setEnabled(true);
    ui->btnCloseWnd->setEnabled(true);
    UpdateLockTip();
}

void WallCtrlWindow::SetLayoutItems(const std::list<int>& lstLayout)
{
    QList<VIDEO_LAYOUT_E> lstPicker;
    for (int nLayout : lstLayout)
        lstPicker << static_cast<VIDEO_LAYOUT_E>(nLayout);
    // Each button is enabled only if the window offers the same layout value its click handler
    // emits, so the values here and in on_btn1_clicked through on_btn16_clicked have to match.
    ui->btn1->setEnabled(lstPicker.contains(static_cast<VIDEO_LAYOUT_E>(0)));
    ui->btn4->setEnabled(lstPicker.contains(static_cast<VIDEO_LAYOUT_E>(3)));
    ui->btn9->setEnabled(lstPicker.contains(static_cast<VIDEO_LAYOUT_E>(11)));
    ui->btn16->setEnabled(lstPicker.contains(static_cast<VIDEO_LAYOUT_E>(15)));
    // More Layout stays enabled while the window offers at least one layout, including layouts
    // that have no fixed button.
    ui->btnLayout->setEnabled(!lstPicker.isEmpty());
    m_pLayout->SetLayoutList(lstPicker);
}

void WallCtrlWindow::UpdatePaneControls(WallPane* pPane, WallScreen* pScreen)
{
    // The pane's stored kind is the starting value. A running patrol on the window overrides it
    // below, so every pane of that window is shown in the sequence state.
    m_nPlayKind = pPane ? pPane->GetSubWndInfo().m_nPlayKind : KindIdle;
    CViewRes res;
    // The channel list gets a resource with channel 0 in the playback and idle states. Only the
    // live state gives it the pane's channel, stream and preset, and the sequence state gives it
    // the sequence id.
    res.m_lChnId = 0;
    if (pScreen && pScreen->IsPatrolRunning()) {
        m_nPlayKind = KindSequence;
        res.m_nResType = 1;
        res.m_lSeqId = pScreen->GetWndInfo().m_lSeqId;
        ShowSequenceState(pScreen);
    } else if (pPane && m_nPlayKind == KindPlayback) {
        ShowPlaybackState(pPane);
    } else if (pPane && m_nPlayKind == KindLive) {
        const CVideoWallSceneSubWndInfo& info = pPane->GetSubWndInfo();
        res.m_lChnId = info.m_lChnId;
        res.m_nStream = info.m_nStream;
        res.m_nPreset = info.m_nPreset;
        ShowLiveState(pPane);
    } else {
        ShowIdleState(pPane);
    }
    ui->oPatrolList->SetViewRes(pPane, res);
}

void WallCtrlWindow::HidePlaybackWidgets()
{
    ui->sliderSpeed->hide();
    ui->labelSpeed->hide();
    ui->oTimeline->hide();
}

void WallCtrlWindow::ShowSequenceState(WallScreen* pScreen)
{
    if (!pScreen) {
        Log(4, __LINE__, QStringLiteral("pScreen is null"));
        return;
    }
    ui->btnLiveView->hide();
    ui->btnPlayback->show();
    ui->btnPlayback->setEnabled(false);
    ui->btnPlay->setEnabled(true);
    ui->btnPlay->setCheckable(true);
    // Play is checked while the sequence runs, so a click that unchecks it sends pause_play(true).
    ui->btnPlay->setChecked(pScreen->GetWndInfo().m_bSeqPaused == 0);
    ui->btnStop->setEnabled(true);
    HidePlaybackWidgets();
    UpdatePlayTip();
}

void WallCtrlWindow::ShowPlaybackState(WallPane* pPane)
{
    if (!pPane) {
        Log(4, __LINE__, QStringLiteral("pPane is null"));
        return;
    }
    const int nRights = PaneRights(pPane);
    ui->btnLiveView->show();
    ui->btnLiveView->setEnabled((nRights & CHN_ABILITY_LIVE) != 0);
    ui->btnPlayback->hide();
    ui->btnStop->setEnabled(true);

    VideoPlay* pPreview = pPane->GetPreview();
    // Pause, speed and timeline are offered only while the pane's preview widget is visible;
    // otherwise Play is unchecked and disabled.
    if (pPreview && pPreview->isVisible()) {
        ui->btnPlay->setEnabled(true);
        ui->btnPlay->setCheckable(true);
        ui->btnPlay->setChecked(!pPane->IsPreviewPaused());
        // The pane's speed is cast straight to the enum, and a speed the slider has no position
        // for leaves the slider where it was.
        SetSpeed(static_cast<PLAYBACK_SPEED_E>(pPane->GetPreviewSpeed()));
        ui->sliderSpeed->show();
        ui->labelSpeed->show();
        ui->oTimeline->SetRecordData(pPane->GetSubWndInfo().m_lChnId, pPane->GetPlaybackDate(), pPane->GetDayRecords(),
                                     kAllRecordTypes, -1);
        const int nSrc = pPane->GetRecordSource();
        ui->oTimeline->SetPlaySource(nSrc);
        // The source is passed to the timeline before it is checked, so the timeline also learns
        // about a no-source value before being hidden.
        if (IsNoSource(nSrc))
            ui->oTimeline->hide();
        else
            SetSourceRows(nSrc);
    } else {
        ui->btnPlay->setChecked(false);
        ui->btnPlay->setEnabled(false);
        HidePlaybackWidgets();
    }
    UpdatePlayTip();
}

void WallCtrlWindow::ShowLiveState(WallPane* pPane)
{
    if (!pPane) {
        Log(4, __LINE__, QStringLiteral("pPane is null"));
        return;
    }
    ui->btnLiveView->hide();
    // In alarm-task editing (mode 2) playback is not offered, so the button is hidden instead of
    // being disabled.
    ui->btnPlayback->setVisible(m_nMode != 2);
    ui->btnPlayback->setEnabled((PaneRights(pPane) & CHN_ABILITY_PLAYBACK) != 0);
    ui->btnPlay->setChecked(false);
    ui->btnPlay->setCheckable(false);
    // Live decoding is stopped with Stop; Play has nothing to do here and stays disabled and
    // uncheckable.
    ui->btnPlay->setEnabled(false);
    ui->btnPlay->setToolTip(tr("Start Decoding"));
    ui->btnStop->setEnabled(true);
    HidePlaybackWidgets();
}

void WallCtrlWindow::ShowIdleState(WallPane* pPane)
{
    const int nRights = PaneRights(pPane);
    ui->btnLiveView->hide();
    ui->btnPlayback->setVisible(m_nMode != 2);
    ui->btnPlayback->setEnabled((nRights & CHN_ABILITY_PLAYBACK) != 0);
    ui->btnPlay->setChecked(false);
    ui->btnPlay->setCheckable(false);
    // An alarm linkage's live also shows these controls, but Play starts nothing there: only a
    // pane that decodes nothing may offer it.
    ui->btnPlay->setEnabled(m_nPlayKind == KindIdle && (nRights & CHN_ABILITY_LIVE) != 0);
    ui->btnPlay->setToolTip(tr("Start Decoding"));
    // Nothing is decoding, so there is nothing to stop.
    ui->btnStop->setEnabled(false);
    HidePlaybackWidgets();
}

void WallCtrlWindow::UpdatePlayTip()
{
    ui->btnPlay->setToolTip(ui->btnPlay->isChecked() ? tr("Pause") : tr("Play"));
}

void WallCtrlWindow::UpdateLockTip()
{
    ui->btnLock->setToolTip(ui->btnLock->isChecked() ? tr("Unlock") : tr("Lock"));
}

// ---- the operator's clicks ----

void WallCtrlWindow::on_btn1_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(0));
}

void WallCtrlWindow::on_btn4_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(3));
}

void WallCtrlWindow::on_btn9_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(11));
}

void WallCtrlWindow::on_btn16_clicked()
{
    emit set_layout(static_cast<VIDEO_LAYOUT_E>(15));
}

void WallCtrlWindow::on_btnLayout_clicked()
{
    // the window's layouts change with the window, so the pop-up fits itself again once shown
    if (m_pLayout->ToggleAbove(ui->btnLayout))
        m_pLayout->adjustSize();
}

void WallCtrlWindow::on_btnPlay_clicked()
{
    // For a checkable button Qt flips the check state before clicked is emitted, so isChecked
    // already holds the new state. Unchecked means pause: pause_play(true).
    switch (m_nPlayKind) {
    case KindIdle:
        emit live_view();
        break;
    case KindPlayback:
    case KindSequence:
        emit pause_play(!ui->btnPlay->isChecked());
        break;
    // In the live state Play is disabled, so this branch is reached by no click the page allows.
    default:
        break;
    }
    // The tip is updated from the new check state right away; the panel's next SetPane may still
    // set the state again.
    UpdatePlayTip();
}

void WallCtrlWindow::on_btnBottom_clicked()
{
    emit set_bottom();
}

void WallCtrlWindow::on_btnLock_clicked()
{
    emit set_lock();
    // The tip follows the button's current check state; the real lock state is read back from the
    // window on the next SetPane.
    UpdateLockTip();
}

void WallCtrlWindow::OnSpeedChanged(int nPos)
{
    // Values from the slider are always in range. This check protects the g_nWallSpeedCodes lookup
    // if the slot is called directly.
    if (nPos < 0 || nPos >= g_nSpeedNameCount)
        return;
    ui->labelSpeed->setText(WallSpeedText(nPos));
    emit speed_play(static_cast<PLAYBACK_SPEED_E>(g_nWallSpeedCodes[nPos]));
}

// ---- the channel list ----

WallPane* WallCtrlWindow::ListPane(N_LPVOID pContext) const
{
    // The list keeps the pane it was handed as a bare pointer; a pane that a split change has
    // deleted since must not be touched.
    WallPane* pPane = m_pPane;
    // m_pPane is a QPointer and turns null when the pane is deleted, so a context naming a deleted
    // pane can never match. A null context is refused before the comparison.
    if (!pContext || pContext != static_cast<N_LPVOID>(pPane)) {
        Log(4, __LINE__, QStringLiteral("pPane is null"));
        return nullptr;
    }
    return pPane;
}

void WallCtrlWindow::OnChangeStream(N_LPVOID pContext, int nStream)
{
    WallPane* pPane = ListPane(pContext);
    if (!pPane)
        return;
    const CVideoWallSceneSubWndInfo& info = pPane->GetSubWndInfo();
    // Only the stream changes: the pane plays its current channel again with the same channel
    // type.
    pPane->PlayChannel(info.m_lChnId, nStream, info.m_nChnType);
}

void WallCtrlWindow::OnChangePreset(N_LPVOID pContext, CHN_ID lChnId, int nPreset)
{
    WallPane* pPane = ListPane(pContext);
    if (pPane)
        pPane->GotoPreset(lChnId, nPreset);
}

void WallCtrlWindow::OnDeleteAll(N_LPVOID pContext)
{
    WallPane* pPane = ListPane(pContext);
    // Emptying the channel list stops the pane and unbinds it from its channel; this page does not
    // refresh itself until the panel calls SetPane again.
    if (pPane)
        pPane->StopAndUnbind();
}

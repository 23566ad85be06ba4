/*
 * A floating control panel for one camera channel of a video window: direction pad, zoom, focus
 * and speed, device switches, presets, patrol routes, the recorded patrol and 3D positioning.
 * SetChannel binds it to a channel, window index and video handle, and OnSetInfoTimeOut re-reads
 * the channel and rebuilds the current tab. Every button becomes a Svc() call, and a non-zero
 * return is shown as an error popup. Patrol events arrive on the library's thread in Update and
 * are re-emitted queued to the GUI thread, where updateCruiseStatus redraws the patrol tab; the
 * route editor drives patrols back through direct connections.
 */
#include "video_ptz.h"
#include "svc_access.h"
#include "ui_video_ptz.h"

#include "live_add_preset.h"
#include "live_patrol_route.h"
#include "live_watch_dlg.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QThread>

namespace {

// Patrol-status events of event group 16.
const int kPatrolStarted = 75;
const int kPatrolStopped = 76;
// The recorded patrol's number in the library's lists.
const int kRecordedPatrol = 0;
// Entries of the patrol list: 15 routes and the recorded patrol.
const int kMaxRoutes = 15;

} // namespace

// Starts unbound (channel and window index -1), on the preset tab with the panel collapsed, and
// with no patrol selected or running.
VideoPtz::VideoPtz(QWidget* parent)
    : QWidget(parent), m_bOpen(false), m_lChnId(-1), m_hWnd(0), m_nWndIndex(-1), ui(new Ui::VideoPtz),
      m_bFocusPressed(0), m_bZoomPressed(0), m_bTrackSupport(0), m_nTab(0), m_bStatusByEvent(0), m_nCurCruiseId(-1),
      m_nRunCruiseId(-1), m_bStartedHere(0), m_pRouteDlg(nullptr), m_bListStale(0)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet keys on these.
    setObjectName(QStringLiteral("PopWindBackgroud"));
    // The renames come after setupUi: the connections it made by name stay, while renaming first
    // would leave the on_... slots unconnected. Several widgets share one style name, e.g. both
    // plus buttons become PtzIncrease.
    const std::pair<QWidget*, const char*> styles[] = {
        {ui->widgetHead, "PopWindTitle"},
        {ui->btnClose, "CloseBtn4"},
        {ui->btnN, "North"},
        {ui->btnNE, "NorthEast"},
        {ui->btnE, "East"},
        {ui->btnSE, "SouthEast"},
        {ui->btnS, "South"},
        {ui->btnSW, "SouthWest"},
        {ui->btnW, "West"},
        {ui->btnNW, "NorthWest"},
        {ui->btnStop, "PtzStop"},
        {ui->btnFocusPlus, "PtzIncrease"},
        {ui->btnFocus, "PtzFocus"},
        {ui->btnFocusSub, "PtzDecrease"},
        {ui->btnZoomPlus, "PtzIncrease"},
        {ui->btnZoom, "PtzZoom"},
        {ui->btnZoomSub, "PtzDecrease"},
        {ui->btn3D, "3DPosition"},
        {ui->btn3DOff, "3DPositionOff"},
        {ui->label_3, "SpilitLabel"},
        {ui->widget_show, "PopWindBackgroud"},
        {ui->ptzwidget_2, "PopWindBackgroud"},
        {ui->label_2, "SpilitLabel"},
        {ui->label_4, "SpilitLabel"},
        {ui->widget_hide, "PopWindBackgroud"},
        {ui->btnLightOn_2, "LightOff"},
        {ui->btnLightOff_2, "LightOn"},
        {ui->btnWiperOn_2, "WiperOff"},
        {ui->btnWiperOff_2, "WiperOn"},
        {ui->btnIROn_2, "IROff"},
        {ui->btnIROff_2, "IROn"},
        {ui->btnHeatOn_2, "HeatOff"},
        {ui->btnHeatOff_2, "HeatOn"},
        {ui->btnSnowOn_2, "WipeSnowOff"},
        {ui->btnSnowOff_2, "WipeSnowOn"},
        {ui->btnAddPreset, "PtzAdd"},
        {ui->btnGotoPreset, "GotoPreset"},
        {ui->btnDelPreset, "PtzDel"},
        {ui->btnPatrolEdit, "PtzEdit"},
        {ui->btnStartPatrol, "PatrolStart"},
        {ui->stopBtn, "PatrolRecordStop"},
        {ui->btnRec, "PatrolRecord"},
        {ui->stopRecordBtn, "PatrolRecordStop"},
        {ui->btnAddPatrol, "PtzAdd"},
        {ui->btnDelPatrol, "PtzDel"},
        {ui->btnPlan, "PatrolPlan"},
    };
    for (const auto& style : styles)
        style.first->setObjectName(QString::fromLatin1(style.second));

    // The range is set before valueChanged is connected below, so clamping the initial value to 1
    // sends nothing to the camera.
    ui->sldSpeed->setRange(1, 9);
    ui->sldSpeed->setPageStep(1);

    // Starts collapsed, with only the small strip widget_show at kCollapsedHeight;
    // on_btnShowPtz_clicked swaps in the full pad.
    ui->widget_show->show();
    ui->ptzwidget_2->hide();
    ui->widget_hide->hide();
    resize(kWidth, kCollapsedHeight);

    // A frameless tool window that stays on top and bypasses the window manager; mouseMoveEvent
    // supplies the dragging a title bar would give.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);

    // Each held control (the eight directions, zoom and focus) sends its stop on release through
    // one handler, which picks the stop from the pressed flags; the stop button and the switches
    // are left out.
    for (QPushButton* pButton : {ui->btnW, ui->btnNW, ui->btnN, ui->btnNE, ui->btnE, ui->btnSE, ui->btnS, ui->btnSW,
                                 ui->btnZoomPlus, ui->btnZoomSub, ui->btnFocusPlus, ui->btnFocusSub})
        connect(pButton, &QPushButton::released, this, &VideoPtz::OnBtnReleased);
    connect(ui->cbxPreset, &PresetComboBoxInPtz::showPresetList, this, &VideoPtz::OnGetPresetList);
    connect(ui->sldSpeed, &QSlider::valueChanged, this, &VideoPtz::OnSetSpeed);

    // The pad's buttons overlap in their squares; each reacts only inside its own piece.
    const std::pair<QPushButton*, const char*> masks[] = {
        {ui->btnW, ":/pic/ptz/ptz-left.png"},    {ui->btnNW, ":/pic/ptz/ptz-left-up.png"},
        {ui->btnN, ":/pic/ptz/ptz-up.png"},      {ui->btnNE, ":/pic/ptz/ptz-right-up.png"},
        {ui->btnE, ":/pic/ptz/ptz-right.png"},   {ui->btnSE, ":/pic/ptz/ptz-right-down.png"},
        {ui->btnS, ":/pic/ptz/ptz-down.png"},    {ui->btnSW, ":/pic/ptz/ptz-left-down.png"},
        {ui->btnStop, ":/pic/ptz/ptz-stop.png"},
    };
    // A picture missing from the resources is only logged, and that button keeps its full square
    // as its click area.
    for (const auto& mask : masks) {
        const QPixmap pic(QString::fromLatin1(mask.second));
        if (pic.isNull())
            UI_LOG(3, QStringLiteral("Missing picture %1").arg(QString::fromLatin1(mask.second)));
        else
            mask.first->setMask(pic.mask());
    }

    // Initial layout: the patrol and preset widgets are hidden, then on_btnPreset_clicked shows
    // the preset tab and sets m_nTab to 0, and the switches start on their 'on' buttons.
    ShowPatrolWidgets(false);
    for (QWidget* pWidget :
         std::initializer_list<QWidget*>{ui->cbxPreset, ui->btnAddPreset, ui->btnGotoPreset, ui->btnDelPreset,
                                         ui->btn3DOff, ui->btnPresetOff, ui->btnPatrolOff})
        pWidget->hide();
    on_btnPreset_clicked();
    ShowSwitchesOff();

    // Each box gets a QListView so the style sheet's scrollbar name can be set on the popup's
    // vertical scrollbar.
    for (QComboBox* pBox : {static_cast<QComboBox*>(ui->cbxPreset), static_cast<QComboBox*>(ui->cbxPatrol)}) {
        auto* pView = new QListView(pBox);
        pBox->setView(pView);
        pView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
        pBox->setObjectName(QStringLiteral("PatrolComboBoxInPtz"));
    }
    ui->cbxPatrol->setModel(new QStandardItemModel(ui->cbxPatrol));

    ui->btnWatch->hide();

    connect(ui->cbxPatrol, &PatrolComboBoxInPtz::showPatrolList, this, &VideoPtz::OnGetPatrolList);
    // activated fires only on a user's choice, not on setCurrentIndex, and refreshes the selected
    // route's number and name.
    connect(ui->cbxPatrol, QOverload<int>::of(&QComboBox::activated), this, &VideoPtz::getCurrentInfo);

    // Update is called on the library's thread; the queued self-connection moves the handling to
    // the GUI thread, where OnPatrolEvent reads m_nTab.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_PATROL);
    connect(this, &VideoPtz::report_event, this, &VideoPtz::OnPatrolEvent, Qt::QueuedConnection);
}

VideoPtz::~VideoPtz()
{
    // Returns only once no event callback runs any more.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_PATROL);
    // The route editor has no Qt parent, so it is deleted here by hand; m_pRouteDlg is null when
    // no editor is open.
    delete m_pRouteDlg;
    delete ui;
}

QString VideoPtz::GetTitle() const
{
    return ui->Name->text();
}

// Turns a library return code into its text through TxtErrCode and shows it as a popup; every
// failing Svc() call in this panel ends here.
void VideoPtz::ShowError(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

void VideoPtz::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

// ---------------------------------------------------------------------------------------------
// Binding and refresh

void VideoPtz::SetChannel(const QString& strTitle, CHN_ID lChnId, int nWndIndex, N_HWND hWnd)
{
    // A negative channel is rejected before anything changes, so the panel stays bound to its
    // previous channel.
    if (lChnId < 0) {
        UI_LOG(3, QStringLiteral("Invalid Chn [%1]").arg(lChnId));
        return;
    }
    // A record the library did not fill keeps its defaults and fails the test below.
    CChannelBean chn;
    Svc()->GetChnInfo(lChnId, chn);
    // Binding needs both the PTZ flag and the PTZ ability bit. On success OnSetInfoTimeOut
    // refreshes the name, speed, 3D buttons and current tab at once.
    if (chn.m_bPtz && (chn.m_nAbility & CHN_ABILITY_PTZ)) {
        ui->Name->setText(strTitle);
        m_lChnId = lChnId;
        m_nWndIndex = nWndIndex;
        m_hWnd = hWnd;
        m_bTrackSupport = chn.m_bTrackAbility;
        OnSetInfoTimeOut();
        return;
    }
    // Without PTZ the panel hides and 3D is turned off on m_hWnd, which is still the previously
    // bound window, because hWnd is stored only on success.
    Close3D();
    hide();
}

void VideoPtz::OnSetInfoTimeOut()
{
    if (m_lChnId < 0) {
        ui->Name->clear();
        return;
    }
    CChannelBean chn;
    // Only a successful read updates name and speed; the selections and the tab below are reset
    // either way.
    if (Svc()->GetChnInfo(m_lChnId, chn) == 0) {
        ui->Name->setText(QString::fromStdString(chn.m_strChnName));
        // The slider keeps 1 to 9; only a changed value sends the speed to the camera.
        ui->sldSpeed->setValue(chn.m_nPtzSpeed);
    }
    Refresh3DButtons();
    ui->cbxPreset->setCurrentIndex(-1);
    ui->cbxPatrol->setCurrentIndex(-1);
    if (m_nTab == 1) {
        // With m_bStatusByEvent at 0 the status is read by GetCruiseStatus, which reports its
        // errors; only event-driven reads use the silent UpdateCruiseStatus.
        m_bStatusByEvent = 0;
        // The list shown may be another camera's.
        OnGetPatrolList();
        updateCruiseStatus();
    } else {
        // On the preset tab the record lock is lifted, re-enabling every control that a track
        // recording disabled.
        SetRecordLock(false);
        on_btnPreset_clicked();
    }
    ShowSwitchesOff();
}

void VideoPtz::Refresh3DButtons()
{
    if (m_lChnId < 0)
        return;
    int nOn = 0;
    // btn3D shows when the optics status reads 0 and btn3DOff otherwise; a failed read shows the
    // error and leaves both buttons as they were.
    if (int rc = Svc()->AvGetOpticsStatus(m_hWnd, nOn)) {
        ShowError(rc);
        return;
    }
    ui->btn3D->setVisible(nOn == 0);
    ui->btn3DOff->setVisible(nOn != 0);
}

void VideoPtz::Close3D()
{
    int nOn = 0;
    // AvSetOpticsStatus takes no value and serves both to switch on (btn3D) and off (btn3DOff), so
    // it is called only when the read says on; a failed read does nothing.
    if (Svc()->AvGetOpticsStatus(m_hWnd, nOn) != 0 || nOn == 0)
        return;
    Svc()->AvSetOpticsStatus(m_hWnd);
    ui->btn3D->show();
    ui->btn3DOff->hide();
}

// While a track is recorded, everything in the list is disabled. The eight direction buttons, the
// speed slider and both record buttons are not in it, so the camera can still be steered and
// recording stopped.
void VideoPtz::SetRecordLock(bool bLock)
{
    const bool bEnable = !bLock;
    for (QWidget* pWidget : std::initializer_list<QWidget*>{
             ui->btnStartPatrol, ui->btnDelPatrol,  ui->btnPlan,      ui->btnStop,       ui->cbxPatrol,
             ui->btnAddPatrol,   ui->btnPatrolEdit, ui->btnLightOn_2, ui->btnLightOff_2, ui->btnWiperOn_2,
             ui->btnWiperOff_2,  ui->btnIROn_2,     ui->btnIROff_2,   ui->btnHeatOn_2,   ui->btnHeatOff_2,
             ui->btnSnowOn_2,    ui->btnSnowOff_2,  ui->btn3D,        ui->btn3DOff,      ui->btnFocusPlus,
             ui->btnFocus,       ui->btnFocusSub,   ui->btnZoomPlus,  ui->btnZoom,       ui->btnZoomSub,
             ui->btnPreset,      ui->btnGotoPreset, ui->btnAddPreset, ui->btnDelPreset,  ui->btnWatch})
        pWidget->setEnabled(bEnable);
}

void VideoPtz::ShowPatrolWidgets(bool bShow)
{
    for (QWidget* pWidget :
         std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnStartPatrol, ui->stopBtn, ui->btnRec, ui->stopRecordBtn,
                                         ui->btnAddPatrol, ui->btnDelPatrol, ui->btnPatrolEdit, ui->btnPlan})
        pWidget->setVisible(bShow);
}

// Called by the service library for each event of EVENT_GROUP_PATROL; nothing from the event
// crosses threads, since the GUI side re-reads the status itself.
void VideoPtz::Update(CEventBean& event)
{
    // Library thread: the tab and the status flag belong to the GUI thread.
    if (event.m_nEventType == kPatrolStarted || event.m_nEventType == kPatrolStopped)
        emit report_event();
}

// ---------------------------------------------------------------------------------------------
// Movement, zoom, focus, speed and switches

void VideoPtz::SendCommand(int nCode)
{
    // All pad, zoom, focus and switch commands pass here; a non-zero return shows a popup and
    // nothing else changes.
    if (int rc = Svc()->PtzSetCommand(m_lChnId, nCode))
        ShowError(rc);
}

void VideoPtz::on_btnW_pressed()
{
    SendCommand(PTZ_CMD_LEFT);
}

void VideoPtz::on_btnNW_pressed()
{
    SendCommand(PTZ_CMD_LEFT_UP);
}

void VideoPtz::on_btnN_pressed()
{
    SendCommand(PTZ_CMD_UP);
}

void VideoPtz::on_btnNE_pressed()
{
    SendCommand(PTZ_CMD_RIGHT_UP);
}

void VideoPtz::on_btnE_pressed()
{
    SendCommand(PTZ_CMD_RIGHT);
}

void VideoPtz::on_btnSE_pressed()
{
    SendCommand(PTZ_CMD_RIGHT_DOWN);
}

void VideoPtz::on_btnS_pressed()
{
    SendCommand(PTZ_CMD_DOWN);
}

void VideoPtz::on_btnSW_pressed()
{
    SendCommand(PTZ_CMD_LEFT_DOWN);
}

void VideoPtz::on_btnZoomPlus_pressed()
{
    // The flag makes the next release send ZOOM_STOP instead of the pan-tilt stop.
    m_bZoomPressed = 1;
    SendCommand(PTZ_CMD_ZOOM_IN);
}

void VideoPtz::on_btnZoomSub_pressed()
{
    m_bZoomPressed = 1;
    SendCommand(PTZ_CMD_ZOOM_OUT);
}

void VideoPtz::on_btnFocusPlus_pressed()
{
    // The flag makes the next release send FOCUS_STOP, which takes precedence over the zoom and
    // pan-tilt stops.
    m_bFocusPressed = 1;
    SendCommand(PTZ_CMD_FOCUS_FAR);
}

void VideoPtz::on_btnFocusSub_pressed()
{
    m_bFocusPressed = 1;
    SendCommand(PTZ_CMD_FOCUS_NEAR);
}

void VideoPtz::OnBtnReleased()
{
    // The stop that matches what was held: focus before zoom before pan and tilt.
    if (m_bFocusPressed) {
        // Only the flag of the stop just sent is cleared. Example: releasing FocusPlus sends
        // FOCUS_STOP and clears m_bFocusPressed alone.
        m_bFocusPressed = 0;
        SendCommand(PTZ_CMD_FOCUS_STOP);
    } else if (m_bZoomPressed) {
        m_bZoomPressed = 0;
        SendCommand(PTZ_CMD_ZOOM_STOP);
    } else {
        SendCommand(PTZ_CMD_STOP);
    }
}

void VideoPtz::on_btnStop_clicked()
{
    SendCommand(PTZ_CMD_STOP);
}

void VideoPtz::OnSetSpeed(int value)
{
    if (m_lChnId < 0)
        return;
    // With a channel bound, each slider value from 1 to 9 goes to the library as it is.
    if (int rc = Svc()->PtzSetSpeed(m_lChnId, value))
        ShowError(rc);
}

void VideoPtz::Switch(int nCode, QPushButton* pHide, QPushButton* pShow)
{
    // The panel never reads the devices' state: the buttons swap whatever the answer.
    SendCommand(nCode);
    // pHide is the button just clicked and pShow its counterpart. Example: IR on hides btnIROn_2
    // and shows btnIROff_2.
    pHide->hide();
    pShow->show();
}

void VideoPtz::ShowSwitchesOff()
{
    // Resets the five switch pairs to their 'on' buttons; called at construction and on every
    // refresh, since the device state is never read.
    for (QPushButton* pOn : {ui->btnLightOn_2, ui->btnWiperOn_2, ui->btnIROn_2, ui->btnHeatOn_2, ui->btnSnowOn_2})
        pOn->show();
    for (QPushButton* pOff : {ui->btnLightOff_2, ui->btnWiperOff_2, ui->btnIROff_2, ui->btnHeatOff_2, ui->btnSnowOff_2})
        pOff->hide();
}

void VideoPtz::on_btnIROn_2_clicked()
{
    Switch(PTZ_CMD_IR_ON, ui->btnIROn_2, ui->btnIROff_2);
}

void VideoPtz::on_btnIROff_2_clicked()
{
    Switch(PTZ_CMD_IR_OFF, ui->btnIROff_2, ui->btnIROn_2);
}

void VideoPtz::on_btnWiperOn_2_clicked()
{
    Switch(PTZ_CMD_WIPER_ON, ui->btnWiperOn_2, ui->btnWiperOff_2);
}

void VideoPtz::on_btnWiperOff_2_clicked()
{
    Switch(PTZ_CMD_WIPER_OFF, ui->btnWiperOff_2, ui->btnWiperOn_2);
}

void VideoPtz::on_btnHeatOn_2_clicked()
{
    Switch(PTZ_CMD_HEATER_ON, ui->btnHeatOn_2, ui->btnHeatOff_2);
}

void VideoPtz::on_btnHeatOff_2_clicked()
{
    Switch(PTZ_CMD_HEATER_OFF, ui->btnHeatOff_2, ui->btnHeatOn_2);
}

void VideoPtz::on_btnLightOn_2_clicked()
{
    Switch(PTZ_CMD_LIGHT_ON, ui->btnLightOn_2, ui->btnLightOff_2);
}

void VideoPtz::on_btnLightOff_2_clicked()
{
    Switch(PTZ_CMD_LIGHT_OFF, ui->btnLightOff_2, ui->btnLightOn_2);
}

void VideoPtz::on_btnSnowOn_2_clicked()
{
    Switch(PTZ_CMD_SNOW_ON, ui->btnSnowOn_2, ui->btnSnowOff_2);
}

void VideoPtz::on_btnSnowOff_2_clicked()
{
    Switch(PTZ_CMD_SNOW_OFF, ui->btnSnowOff_2, ui->btnSnowOn_2);
}

// ---------------------------------------------------------------------------------------------
// Showing, hiding, dragging

void VideoPtz::on_btnShowPtz_clicked()
{
    ui->ptzwidget_2->show();
    ui->widget_hide->show();
    ui->widget_show->hide();
    resize(kWidth, kExpandedHeight);
}

void VideoPtz::on_btnHidePtz_clicked()
{
    ui->widget_show->show();
    ui->ptzwidget_2->hide();
    ui->widget_hide->hide();
    resize(kWidth, kCollapsedHeight);
}

void VideoPtz::on_btnClose_clicked()
{
    // Clearing m_bOpen stops resizeEvent from emitting sizeChanged while the panel is closed; 3D
    // positioning goes off with the panel.
    m_bOpen = false;
    hide();
    Close3D();
    emit ptzClosed();
}

void VideoPtz::mousePressEvent(QMouseEvent* event)
{
    // The press point, in panel coordinates, decides in mouseMoveEvent whether dragging is
    // allowed; release resets it to (0,0), which fails the x > 0 test.
    m_ptPress = event->pos();
    QWidget::mousePressEvent(event);
}

void VideoPtz::mouseMoveEvent(QMouseEvent* event)
{
    // Only the title strip drags, and not the band of its close button.
    const int nDragWidth = ui->widgetHead->width() - ui->btnClose->width();
    // Example: a head 300 wide with a close button 30 wide drags only for presses at x 1 to 269
    // inside the head's height; the press point stays fixed, so a mouse move of (+10,+5) moves the
    // panel by the same amount.
    if ((event->buttons() & Qt::LeftButton) && m_ptPress.x() > 0 && m_ptPress.x() < nDragWidth && m_ptPress.y() > 0 &&
        m_ptPress.y() < ui->widgetHead->height())
        move(pos() + event->pos() - m_ptPress);
    QWidget::mouseMoveEvent(event);
}

void VideoPtz::mouseReleaseEvent(QMouseEvent* event)
{
    m_ptPress = QPoint(0, 0);
    QWidget::mouseReleaseEvent(event);
}

void VideoPtz::resizeEvent(QResizeEvent* event)
{
    // Only an open panel reports its size, e.g. when the pad's show or hide switches the height
    // between kCollapsedHeight and kExpandedHeight.
    if (m_bOpen)
        emit sizeChanged();
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Presets

void VideoPtz::on_btnPreset_clicked()
{
    // Tab 0 is the preset tab, and OnPatrolEvent ignores patrol events while it shows.
    m_nTab = 0;
    ui->cbxPreset->show();
    ui->btnAddPreset->show();
    ui->btnGotoPreset->show();
    ui->btnDelPreset->show();
    ShowPatrolWidgets(false);
    // btnPreset/btnPresetOff and btnPatrol/btnPatrolOff are pairs with one of each visible; the
    // 'Off' button marks the active tab.
    ui->btnPreset->hide();
    ui->btnPresetOff->show();
    ui->btnPatrol->show();
    ui->btnPatrolOff->hide();
}

void VideoPtz::OnGetPresetList()
{
    // Runs each time the preset list pops up, so it is read fresh. The box is cleared first, so
    // nothing stale from an earlier read remains. Each entry shows 'number[name]' with the number
    // as item data, e.g. preset 3 named Gate shows 3[Gate].
    ui->cbxPreset->clear();
    std::list<CResourceBean> lstPreset;
    if (int rc = Svc()->PtzGetPresetList(m_lChnId, lstPreset))
        ShowError(rc);
    for (const CResourceBean& preset : lstPreset) {
        const int nNumber = static_cast<int>(preset.m_lResId);
        ui->cbxPreset->addItem(QStringLiteral("%1[%2]").arg(nNumber).arg(QString::fromStdString(preset.m_strResName)),
                               nNumber);
    }
    ui->cbxPreset->setCurrentIndex(-1);
}

void VideoPtz::on_btnGotoPreset_clicked()
{
    // At index -1 currentData() is invalid and toInt gives 0, so whether an entry is chosen is
    // passed separately.
    OnGotoPreset(ui->cbxPreset->currentData().toInt(), ui->cbxPreset->currentIndex() != -1);
}

void VideoPtz::OnGotoPreset(int lResId, bool bIndexVal)
{
    // The route editor's prePresetId signal also lands here with its own validity flag.
    if (!bIndexVal) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a preset."), "", -1, ""));
        return;
    }
    if (int rc = Svc()->PtzGotoPreset(m_lChnId, lResId))
        ShowError(rc);
}

void VideoPtz::on_btnAddPreset_clicked()
{
    OnNewPreset(this);
}

void VideoPtz::OnNewPreset(QWidget* qWidget)
{
    // Called directly by the route editor with the editor as parent, so the add dialog shows above
    // it. On success the box holds only the new preset, selected, until the list is opened again.
    LiveAddPreset dlg(qWidget);
    dlg.SetChannel(m_lChnId);
    if (dlg.exec() != QDialog::Accepted)
        return;
    CResourceBean preset;
    dlg.GetPreset(preset);
    if (int rc = Svc()->PtzSetPreset(m_lChnId, preset)) {
        // The box keeps what it offered: a preset that was not stored is never shown as chosen.
        ShowError(rc);
        return;
    }
    ui->cbxPreset->clear();
    const int nNumber = static_cast<int>(preset.m_lResId);
    ui->cbxPreset->addItem(QStringLiteral("%1[%2]").arg(nNumber).arg(QString::fromStdString(preset.m_strResName)),
                           nNumber);
    ui->cbxPreset->setCurrentIndex(0);
}

void VideoPtz::on_btnDelPreset_clicked()
{
    if (ui->cbxPreset->currentIndex() == -1) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a preset."), "", -1, ""));
        return;
    }
    // The preset is deleted by its item data, the number, not by the shown text.
    if (int rc = Svc()->PtzDelPreset(m_lChnId, ui->cbxPreset->currentData().toInt())) {
        ShowError(rc);
        return;
    }
    // The deleted entry stays listed until the list is opened again.
    ui->cbxPreset->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------------------------
// Patrols

void VideoPtz::on_btnPatrol_clicked()
{
    // Tab 1 shows the patrol controls with the stop buttons and plan hidden, then reads the list
    // and the status directly (not by event), so read errors are reported.
    m_nTab = 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnStartPatrol, ui->btnRec, ui->btnAddPatrol,
                                                      ui->btnDelPatrol, ui->btnPatrolEdit})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->stopBtn, ui->stopRecordBtn, ui->btnPlan, ui->cbxPreset,
                                                      ui->btnAddPreset, ui->btnGotoPreset, ui->btnDelPreset})
        w->hide();
    ui->btnPatrol->hide();
    ui->btnPatrolOff->show();
    ui->btnPreset->show();
    ui->btnPresetOff->hide();
    m_bStatusByEvent = 0;
    OnGetPatrolList();
    updateCruiseStatus();
}

QString VideoPtz::PatrolName(int nCruiseId) const
{
    // Number 0 always maps to the translated recorded-patrol name; other numbers are looked up in
    // m_listCruise, and an unlisted number gives an empty string.
    if (nCruiseId == kRecordedPatrol)
        return tr("Recorded Patrol");
    for (const CCruiseBean& r : m_listCruise) {
        if (r.m_nCruiseId == nCruiseId)
            return QString::fromStdString(r.m_strCruiseName);
    }
    return QString();
}

void VideoPtz::OnGetPatrolList()
{
    m_listCruise.clear();
    ui->cbxPatrol->clear();
    // Before reading, the patrol controls that the running state disabled are enabled again, and
    // btnRec follows the channel's track ability. A failed read leaves both m_listCruise and the
    // box empty.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->cbxPatrol, ui->btnDelPatrol, ui->btnPlan, ui->btnStartPatrol, ui->btnStop,
                                         ui->stopRecordBtn, ui->btnAddPatrol, ui->btnPatrolEdit})
        w->setEnabled(true);
    ui->btnRec->setEnabled(m_bTrackSupport != 0);
    std::list<CCruiseBean> lst;
    if (int rc = Svc()->PtzGetCruiseList(m_lChnId, lst)) {
        ShowError(rc);
        return;
    }
    m_listCruise = lst;
    for (const CCruiseBean& r : m_listCruise) {
        // Entry text is 'number[name]', e.g. route 2 named Gate gives 2[Gate]; the same text goes
        // into the tooltip so a cut-off name can still be read.
        const QString strText = QStringLiteral("%1[%2]").arg(r.m_nCruiseId).arg(PatrolName(r.m_nCruiseId));
        ui->cbxPatrol->addItem(strText, r.m_nCruiseId);
        ui->cbxPatrol->setItemData(ui->cbxPatrol->count() - 1, strText, Qt::ToolTipRole);
    }
    ui->cbxPatrol->setCurrentIndex(-1);
}

void VideoPtz::getCurrentInfo(int nIndex)
{
    Q_UNUSED(nIndex);
    // The argument is ignored: number and name are re-derived from the box on each call, and with
    // nothing selected they stay -1 and empty.
    m_nCurCruiseId = -1;
    m_strCurCruiseName.clear();
    if (ui->cbxPatrol->currentIndex() < 0)
        return;
    // The entry's number is its item data and its name the listed one: a name may hold
    // brackets, so the text is never split.
    bool bOk = false;
    const int nId = ui->cbxPatrol->currentData().toInt(&bOk);
    if (!bOk)
        return;
    m_nCurCruiseId = nId;
    m_strCurCruiseName = PatrolName(nId);
    // The recorded patrol cannot be edited; any other route enables the edit button.
    ui->btnPatrolEdit->setEnabled(nId != kRecordedPatrol);
    ui->cbxPatrol->setToolTip(ui->cbxPatrol->currentText());
}

void VideoPtz::SelectPatrol(int nCruiseId)
{
    // findData gives -1 for a number not in the box, which clears the selection.
    ui->cbxPatrol->setCurrentIndex(ui->cbxPatrol->findData(nCruiseId));
}

void VideoPtz::ChooseRecordedPatrol()
{
    m_nCurCruiseId = kRecordedPatrol;
    m_strCurCruiseName = tr("Recorded Patrol");
    SelectPatrol(kRecordedPatrol);
}

void VideoPtz::SetRunningState()
{
    // While a patrol runs, the list and the add, delete, record and edit buttons are locked, and
    // the start button gives way to stop.
    ui->btnStartPatrol->hide();
    ui->stopBtn->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ui->btnAddPatrol, ui->btnDelPatrol, ui->btnRec, ui->cbxPatrol,
                                                      ui->btnPatrolEdit})
        w->setEnabled(false);
}

void VideoPtz::SetIdleState()
{
    ui->btnStartPatrol->show();
    ui->stopBtn->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->btnAddPatrol, ui->btnDelPatrol, ui->cbxPatrol, ui->btnPatrolEdit})
        w->setEnabled(true);
    // btnRec comes back only for a camera with track ability, as in OnGetPatrolList.
    ui->btnRec->setEnabled(m_bTrackSupport != 0);
}

void VideoPtz::SetRecordingDisplay(bool bRecording)
{
    ui->btnRec->setVisible(!bRecording);
    ui->stopRecordBtn->setVisible(bRecording);
}

void VideoPtz::on_btnStartPatrol_clicked()
{
    getCurrentInfo(ui->cbxPatrol->currentIndex());
    if (m_nCurCruiseId < 0) {
        ShowFailure(tr("Please select a valid patrol route."));
        return;
    }
    // m_bStartedHere marks a patrol started from this panel, so that OnStopPatrol keeps its
    // selection after the stop.
    if (OnStartPatrol(m_nCurCruiseId))
        m_bStartedHere = 1;
}

N_BOOL VideoPtz::OnStartPatrol(int lCurrentCruiseId)
{
    // Route 0 replays the recorded track m_oTrack instead of starting a stored route. The editor
    // also calls this directly, reading the 1 or 0 returned.
    const int rc = lCurrentCruiseId == kRecordedPatrol ? Svc()->PtzRecordCruiseTrackStart(m_lChnId, m_oTrack)
                                                       : Svc()->PtzStartCruise(m_lChnId, lCurrentCruiseId);
    if (rc != 0) {
        ShowError(rc);
        return 0;
    }
    m_nRunCruiseId = lCurrentCruiseId;
    SetRunningState();
    return 1;
}

void VideoPtz::on_stopBtn_clicked()
{
    // The kind is chosen by the selected route, but a stored route is stopped by the running
    // number m_nRunCruiseId.
    if (m_nCurCruiseId != kRecordedPatrol) {
        OnStopPatrol(m_nRunCruiseId, false);
        return;
    }
    // The recorded patrol's stop shows with the next status event.
    if (int rc = Svc()->PtzRecordCruiseTrackStop(m_lChnId, m_oTrack))
        ShowError(rc);
}

void VideoPtz::OnStopPatrol(int lCurrentCruiseId, bool bPreview)
{
    if (int rc = Svc()->PtzStopCruise(m_lChnId, lCurrentCruiseId)) {
        ShowError(rc);
        return;
    }
    // Example: route 4 started here and stopped with bPreview false keeps its selection; a preview
    // stop, or a patrol started elsewhere, clears it first. The stopped route is then re-selected
    // if it is the running one.
    if (bPreview || !m_bStartedHere)
        ui->cbxPatrol->setCurrentIndex(-1);
    m_bStartedHere = 0;
    if (lCurrentCruiseId == m_nRunCruiseId)
        SelectPatrol(lCurrentCruiseId);
    SetIdleState();
}

void VideoPtz::on_btnDelPatrol_clicked()
{
    if (ui->cbxPatrol->currentIndex() < 0) {
        ShowFailure(tr("Please select a valid patrol route."));
        return;
    }
    // Only answer 1 of the yes/no box goes on to delete.
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, tr("Do you want to delete it?")) != 1)
        return;
    OnDelPatrol(ui->cbxPatrol->currentData().toInt());
}

void VideoPtz::OnDelPatrol(int lCurrentCruiseId)
{
    // Number 0 deletes the recorded track and any other number the stored route; the route editor
    // also calls this directly.
    const int rc = lCurrentCruiseId == kRecordedPatrol ? Svc()->PtzRecordCruiseTrackDel(m_lChnId, m_oTrack)
                                                       : Svc()->PtzDelCruise(m_lChnId, lCurrentCruiseId);
    if (rc != 0) {
        ShowError(rc);
        return;
    }
    // The entry stays listed until the list is read again.
    ui->cbxPatrol->setCurrentIndex(-1);
}

void VideoPtz::on_btnAddPatrol_clicked()
{
    std::list<CCruiseBean> lst;
    // The list is re-read just before the count check so the count is current; a failed read stops
    // here with its error.
    if (int rc = Svc()->PtzGetCruiseList(m_lChnId, lst)) {
        ShowError(rc);
        return;
    }
    m_listCruise = lst;
    if (m_listCruise.size() > static_cast<size_t>(kMaxRoutes)) {
        ShowFailure(tr("The patrol route number should not be greater than %1.").arg(kMaxRoutes));
        return;
    }
    OpenRouteEditor(false);
}

void VideoPtz::on_btnPatrolEdit_clicked()
{
    if (ui->cbxPatrol->currentIndex() < 0) {
        ShowFailure(tr("Please select a valid patrol route."));
        return;
    }
    OpenRouteEditor(true);
}

void VideoPtz::OpenRouteEditor(bool bEdit)
{
    // Without parent: the editor is a window of its own, application-modal while it shows.
    auto* pDlg = new LivePatrolRoute(nullptr);
    m_pRouteDlg = pDlg;
    // Opening the editor to add a route marks the list stale, so the next idle status reading
    // re-reads the box once the new route exists.
    if (!bEdit)
        m_bListStale = 1;
    // Direct connections run these slots inside the editor's emission, so OnStartPatrol's return
    // value reaches the editor and the add-preset dialog opens before the emit returns.
    connect(pDlg, &LivePatrolRoute::getPatrolList, this, &VideoPtz::OnGetPatrolList, Qt::DirectConnection);
    connect(pDlg, &LivePatrolRoute::closeDlg, this, &VideoPtz::OnClosePatrolRoute);
    connect(pDlg, &LivePatrolRoute::newPreset, this, &VideoPtz::OnNewPreset, Qt::DirectConnection);
    connect(pDlg, &LivePatrolRoute::prePresetId, this, &VideoPtz::OnGotoPreset);
    connect(pDlg, &LivePatrolRoute::lStartCruiseId, this, &VideoPtz::OnStartPatrol, Qt::DirectConnection);
    connect(pDlg, &LivePatrolRoute::lStopCruiseId, this, &VideoPtz::OnStopPatrol, Qt::DirectConnection);
    connect(pDlg, &LivePatrolRoute::lDelCruiseId, this, &VideoPtz::OnDelPatrol, Qt::DirectConnection);
    connect(pDlg, &LivePatrolRoute::sendCruiseInfo, this, &VideoPtz::OnSetCruiseInfo);
    // lStopPreview tells the editor the patrol has stopped; updateCruiseStatus emits it on an idle
    // status while an editor is open.
    connect(this, &VideoPtz::lStopPreview, pDlg, QOverload<int>::of(&LivePatrolRoute::OnStopPreview));
    if (bEdit) {
        const int nId = ui->cbxPatrol->currentData().toInt();
        pDlg->SetEditRoute(nId, PatrolName(nId), ui->cbxPatrol->currentText());
    }
    pDlg->m_lChnId = m_lChnId;
    pDlg->InitRoute();
    pDlg->show();
    pDlg->PlayPreviewVideo();
}

void VideoPtz::OnClosePatrolRoute()
{
    if (m_pRouteDlg) {
        // Called from inside the editor's emission: it goes once that has returned.
        m_pRouteDlg->deleteLater();
        m_pRouteDlg = nullptr;
    }
    // The stale mark is cleared along with the editor.
    m_bListStale = 0;
}

void VideoPtz::OnSetCruiseInfo(int lCruiseId)
{
    // Selects the route the editor names, then refreshes number and name from the box; a number
    // not listed leaves both cleared.
    SelectPatrol(lCruiseId);
    getCurrentInfo(ui->cbxPatrol->currentIndex());
}

void VideoPtz::OnPatrolEvent()
{
    // Only the patrol tab follows the patrol status.
    if (m_nTab != 1)
        return;
    // Event-driven reads use UpdateCruiseStatus, and a failed read is dropped without a popup.
    m_bStatusByEvent = 1;
    updateCruiseStatus();
}

void VideoPtz::updateCruiseStatus()
{
    // Redraws the patrol tab from the cruise status. Running: lock the controls and select the
    // running route. Idle: unlock, stop the editor's preview, re-read a stale list once, then show
    // either the recording state with the recorded patrol chosen or the normal state.
    if (m_lChnId < 0)
        return;
    CCruiseStatus status;
    if (m_bStatusByEvent) {
        if (Svc()->UpdateCruiseStatus(m_lChnId, status) != 0)
            return;
    } else if (int rc = Svc()->GetCruiseStatus(m_lChnId, status)) {
        ShowError(rc);
        return;
    }
    const int nId = status.m_nCurCruiseId;
    const auto listed = [this](int n) {
        for (const CCruiseBean& r : m_listCruise) {
            if (r.m_nCruiseId == n)
                return true;
        }
        return false;
    };
    // Example: the status names route 7 while the box lists 1 and 2. The list is re-read now, and
    // the stale mark makes the next idle reading clear the selection and read it once more.
    if (nId != 0 && !listed(nId)) {
        OnGetPatrolList();
        m_bListStale = 1;
    }
    if (status.m_bCruiseRun) {
        SetRunningState();
        if (nId == kRecordedPatrol) {
            ChooseRecordedPatrol();
        } else if (listed(nId)) {
            m_nCurCruiseId = nId;
            m_strCurCruiseName = PatrolName(nId);
            SelectPatrol(nId);
        }
        // m_nRunCruiseId follows the status even for a number still unlisted, so the stop button
        // stops the route actually running.
        m_nRunCruiseId = nId;
        return;
    }
    SetIdleState();
    if (m_pRouteDlg)
        emit lStopPreview(nId);
    if (m_bListStale) {
        ui->cbxPatrol->setCurrentIndex(-1);
        m_bListStale = 0;
        OnGetPatrolList();
    }
    if (status.m_bTrackRecord) {
        SetRecordLock(true);
        SetRecordingDisplay(true);
        ChooseRecordedPatrol();
    } else {
        SetRecordLock(false);
        SetRecordingDisplay(false);
        getCurrentInfo(ui->cbxPatrol->currentIndex());
        if (m_nCurCruiseId == kRecordedPatrol)
            ui->btnPatrolEdit->setEnabled(false);
    }
}

void VideoPtz::on_btnRec_clicked()
{
    m_nCurCruiseId = kRecordedPatrol;
    m_strCurCruiseName = tr("Recorded Patrol");
    // The '0[Recorded Patrol]' entry is added and selected before the recording starts, and it
    // stays even when the start fails.
    ui->cbxPatrol->addItem(QStringLiteral("0[%1]").arg(tr("Recorded Patrol")), kRecordedPatrol);
    SelectPatrol(kRecordedPatrol);
    if (int rc = Svc()->PtzRecordCruiseTrackRec(m_lChnId, m_oTrack)) {
        ShowError(rc);
        return;
    }
    SetRecordLock(true);
    SetRecordingDisplay(true);
}

void VideoPtz::on_stopRecordBtn_clicked()
{
    // Only a successful stop unlocks the controls and brings btnRec back; on failure the panel
    // stays in the recording state.
    if (int rc = Svc()->PtzRecordCruiseTrackRecStop(m_lChnId, m_oTrack)) {
        ShowError(rc);
        return;
    }
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Patrol route recorded successfully."), "", -1, ""));
    SetRecordLock(false);
    SetRecordingDisplay(false);
    ChooseRecordedPatrol();
}

// ---------------------------------------------------------------------------------------------
// 3D positioning and the guard

void VideoPtz::on_btn3D_clicked()
{
    // The window is told first to drop digital zoom, then optics are switched on; 3D positioning
    // is enabled only if that call succeeded.
    emit setDigitalOffSig(m_nWndIndex);
    if (int rc = Svc()->AvSetOpticsStatus(m_hWnd)) {
        ShowError(rc);
        return;
    }
    Refresh3DButtons();
    Svc()->AvSet3DPosition(m_hWnd, 1);
}

void VideoPtz::on_btn3DOff_clicked()
{
    CVideoParam video;
    Svc()->GetSysConfig(SYS_CFG_VIDEO, video);
    int nGpu = 0;
    Svc()->AvGetGpuDraw(m_hWnd, nGpu);
    // GPU drawing is turned off only when the configured GPU mode and the window's GPU draw flag
    // both read 1, before 3D positioning and optics go off.
    if (video.m_nGpuMode == 1 && nGpu == 1)
        Svc()->AvSetGpuDraw(m_hWnd, 0);
    Svc()->AvSet3DPosition(m_hWnd, 0);
    if (int rc = Svc()->AvSetOpticsStatus(m_hWnd)) {
        ShowError(rc);
        return;
    }
    Refresh3DButtons();
}

void VideoPtz::on_btnWatch_clicked()
{
    // A modal guard dialog for the bound channel; btnWatch itself is hidden at construction.
    LiveWatchDlg dlg(m_lChnId, this);
    dlg.LoadGuard();
    dlg.exec();
}

#include "video_ptz.h"
#include "ui_video_ptz.h"

#include "live_add_preset.h"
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

void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel, __FILE__, nLine,
                            strText);
}

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Patrol-status events of event group 16.
const int kPatrolStarted = 75;
const int kPatrolStopped = 76;

} // namespace

VideoPtz::VideoPtz(QWidget* parent)
    : QWidget(parent), m_bOpen(false), m_lChnId(-1), m_hWnd(0), m_nWndIndex(-1), ui(new Ui::VideoPtz),
      m_bFocusPressed(0), m_bZoomPressed(0), m_bTrackSupport(0), m_nTab(0), m_bStatusByEvent(0)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet keys on these.
    setObjectName(QStringLiteral("PopWindBackgroud"));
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

    ui->sldSpeed->setRange(1, 9);
    ui->sldSpeed->setPageStep(1);

    ui->widget_show->show();
    ui->ptzwidget_2->hide();
    ui->widget_hide->hide();
    resize(kWidth, kCollapsedHeight);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint);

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
    for (const auto& mask : masks) {
        const QPixmap pic(QString::fromLatin1(mask.second));
        if (pic.isNull())
            Log(3, __LINE__, QStringLiteral("Missing picture %1").arg(QString::fromLatin1(mask.second)));
        else
            mask.first->setMask(pic.mask());
    }

    ShowPatrolWidgets(false);
    for (QWidget* pWidget :
         std::initializer_list<QWidget*>{ui->cbxPreset, ui->btnAddPreset, ui->btnGotoPreset, ui->btnDelPreset,
                                         ui->btn3DOff, ui->btnPresetOff, ui->btnPatrolOff})
        pWidget->hide();
    on_btnPreset_clicked();
    ShowSwitchesOff();

    for (QComboBox* pBox : {static_cast<QComboBox*>(ui->cbxPreset), static_cast<QComboBox*>(ui->cbxPatrol)}) {
        auto* pView = new QListView(pBox);
        pBox->setView(pView);
        pView->verticalScrollBar()->setObjectName(QStringLiteral("TimelineScrollbarVertical"));
        pBox->setObjectName(QStringLiteral("PatrolComboBoxInPtz"));
    }
    ui->cbxPatrol->setModel(new QStandardItemModel(ui->cbxPatrol));

    ui->btnWatch->hide();

    Svc()->AttachServiceEvent(this, EVENT_GROUP_PATROL);
    connect(this, &VideoPtz::report_event, this, &VideoPtz::updateCruiseStatus, Qt::QueuedConnection);
}

VideoPtz::~VideoPtz()
{
    // Returns only once no event callback runs any more.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_PATROL);
    delete ui;
}

QString VideoPtz::GetTitle() const
{
    return ui->Name->text();
}

void VideoPtz::ShowError(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

// ---------------------------------------------------------------------------------------------
// Binding and refresh

void VideoPtz::SetChannel(const QString& strTitle, CHN_ID lChnId, int nWndIndex, N_HWND hWnd)
{
    if (lChnId < 0) {
        Log(3, __LINE__, QStringLiteral("Invalid Chn [%1]").arg(lChnId));
        return;
    }
    // A record the library did not fill keeps its defaults and fails the test below.
    CChannelBean chn;
    Svc()->GetChnInfo(lChnId, chn);
    if (chn.m_bPtz && (chn.m_nAbility & CHN_ABILITY_PTZ)) {
        ui->Name->setText(strTitle);
        m_lChnId = lChnId;
        m_nWndIndex = nWndIndex;
        m_hWnd = hWnd;
        m_bTrackSupport = chn.m_bTrackAbility;
        OnSetInfoTimeOut();
        return;
    }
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
    if (Svc()->GetChnInfo(m_lChnId, chn) == 0) {
        ui->Name->setText(QString::fromStdString(chn.m_strChnName));
        // The slider keeps 1 to 9; only a changed value sends the speed to the camera.
        ui->sldSpeed->setValue(chn.m_nPtzSpeed);
    }
    Refresh3DButtons();
    ui->cbxPreset->setCurrentIndex(-1);
    ui->cbxPatrol->setCurrentIndex(-1);
    if (m_nTab == 1) {
        m_bStatusByEvent = 0;
        updateCruiseStatus();
    } else {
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
    if (Svc()->AvGetOpticsStatus(m_hWnd, nOn) != 0 || nOn == 0)
        return;
    Svc()->AvSetOpticsStatus(m_hWnd);
    ui->btn3D->show();
    ui->btn3DOff->hide();
}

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

void VideoPtz::Update(CEventBean& event)
{
    // Library thread: the tab and the status flag belong to the GUI thread.
    if (event.m_nEventType == kPatrolStarted || event.m_nEventType == kPatrolStopped)
        emit report_event();
}

void VideoPtz::updateCruiseStatus()
{
    // Only the patrol tab follows the patrol status.
    if (m_nTab != 1)
        return;
    m_bStatusByEvent = 1;
}

// ---------------------------------------------------------------------------------------------
// Movement, zoom, focus, speed and switches

void VideoPtz::SendCommand(int nCode)
{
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
    if (int rc = Svc()->PtzSetSpeed(m_lChnId, value))
        ShowError(rc);
}

void VideoPtz::Switch(int nCode, QPushButton* pHide, QPushButton* pShow)
{
    // The panel never reads the devices' state: the buttons swap whatever the answer.
    SendCommand(nCode);
    pHide->hide();
    pShow->show();
}

void VideoPtz::ShowSwitchesOff()
{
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
    m_bOpen = false;
    hide();
    Close3D();
    emit ptzClosed();
}

void VideoPtz::mousePressEvent(QMouseEvent* event)
{
    m_ptPress = event->pos();
    QWidget::mousePressEvent(event);
}

void VideoPtz::mouseMoveEvent(QMouseEvent* event)
{
    // Only the title strip drags, and not the band of its close button.
    const int nDragWidth = ui->widgetHead->width() - ui->btnClose->width();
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
    if (m_bOpen)
        emit sizeChanged();
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Presets

void VideoPtz::on_btnPreset_clicked()
{
    m_nTab = 0;
    ui->cbxPreset->show();
    ui->btnAddPreset->show();
    ui->btnGotoPreset->show();
    ui->btnDelPreset->show();
    ShowPatrolWidgets(false);
    ui->btnPreset->hide();
    ui->btnPresetOff->show();
    ui->btnPatrol->show();
    ui->btnPatrolOff->hide();
}

void VideoPtz::OnGetPresetList()
{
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
    OnGotoPreset(ui->cbxPreset->currentData().toInt(), ui->cbxPreset->currentIndex() != -1);
}

void VideoPtz::OnGotoPreset(int lResId, bool bIndexVal)
{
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
    if (int rc = Svc()->PtzDelPreset(m_lChnId, ui->cbxPreset->currentData().toInt())) {
        ShowError(rc);
        return;
    }
    // The deleted entry stays listed until the list is opened again.
    ui->cbxPreset->setCurrentIndex(-1);
}

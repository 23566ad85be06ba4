/*
 * Runs the control strip laid over one video window. The constructor renames and configures the
 * buttons so the style sheet can pick their icons, and it hooks up a timer that refreshes the
 * bitrate and resolution label while the strip is visible. The speaker, intercom and speed popups
 * are created only when first needed and are owned by the strip. Hovering over a checked sound or
 * intercom button shows the matching volume popup above it and hides the other one. Every way the
 * strip gets hidden stops the timer and closes the popups.
 */
#include "video_play_ctrl.h"
#include "ui_video_play_ctrl.h"

#include "video_camera_info.h"
#include "video_speed.h"
#include "video_volume.h"

#include "AudioBeans.h"
#include "ServiceManager.h"

#include <QEvent>
#include <QTimer>

// m_nSpeedStep stays -1 until SetSpeedText has accepted a speed. m_bHidden starts true and only
// ShowStrip clears it.
VideoPlayCtrl::VideoPlayCtrl(N_HWND hWnd, QWidget* parent)
    : QWidget(parent), m_bHidden(true), ui(new Ui::VideoPlayCtrl), m_pSpeaker(nullptr), m_pIntercom(nullptr),
      m_pSpeed(nullptr), m_nSpeedStep(-1), m_pInfoTimer(nullptr), m_hWnd(hWnd)
{
    ui->setupUi(this);
    // A plain widget draws no style-sheet background of its own; without it the strip's icons
    // and texts would lie bare on the picture.
    setAttribute(Qt::WA_StyledBackground, true);
    // The object names select the style sheet's icons; the speed slot was connected by name before.
    struct Rename
    {
        QPushButton* pBtn;
        const char* pszName;
        bool bCheckable;
    };
    // Sound and intercom have to stay checkable, because their clicked handlers take the checked
    // state as bOn and the hover filter reads isChecked.
    const Rename renames[] = {{ui->btnPlay, "Resume1", true},
                              {ui->btnSnap, "Snapshot", false},
                              {ui->btnRec, "RecordStart", true},
                              {ui->btnFisheye, "FishEye", false},
                              {ui->btnPtz, "Ptz", false},
                              {ui->btnZoom, "ZoomStart", true},
                              {ui->btnCut, "CutBegin", true},
                              {ui->btnSound, "Sound", true},
                              {ui->btnIntercom, "Intercom", true},
                              {ui->btnPlayBack, "InstantPlayback", false},
                              {ui->btnStop, "StopInstantPlayback", false},
                              {ui->btnAlarmOut, "AlarmOut", false},
                              {ui->btnImageEnhance, "ImageEnhance", false},
                              {ui->btnSpeed, "PlaybackSpeed", false}};
    for (const Rename& r : renames) {
        r.pBtn->setObjectName(QString::fromLatin1(r.pszName));
        r.pBtn->setCheckable(r.bCheckable);
    }
    ui->btnImageEnhance->hide();

    m_pInfoTimer = new QTimer(this);
    connect(m_pInfoTimer, &QTimer::timeout, this, &VideoPlayCtrl::OnUpdateCamInfo);
    connect(ui->btnSound, &QPushButton::clicked, this, &VideoPlayCtrl::OnSoundClicked);
    connect(ui->btnIntercom, &QPushButton::clicked, this, &VideoPlayCtrl::OnIntercomClicked);

    // The filter below only reacts to Enter, and it never swallows an event for these buttons.
    ui->btnSound->installEventFilter(this);
    ui->btnIntercom->installEventFilter(this);
}

// Deleting a child QObject removes it from its parent's list, so Qt's own child cleanup does not
// delete these objects a second time. Any popup that was never created is null here.
VideoPlayCtrl::~VideoPlayCtrl()
{
    delete m_pInfoTimer;
    delete m_pSpeaker;
    delete m_pIntercom;
    delete m_pSpeed;
    delete ui;
}

// Each popup is hidden as soon as it is built, so creating it never makes it flash on screen.
VideoVolume* VideoPlayCtrl::GetSpeakerPopup()
{
    if (!m_pSpeaker) {
        m_pSpeaker = new VideoVolume(true, false, this);
        m_pSpeaker->hide();
    }
    return m_pSpeaker;
}

VideoVolume* VideoPlayCtrl::GetIntercomPopup()
{
    if (!m_pIntercom) {
        m_pIntercom = new VideoVolume(true, true, this);
        m_pIntercom->hide();
    }
    return m_pIntercom;
}

// A speed popup built late takes the step that SetSpeedText stored earlier, so it matches the
// button text. Its connection is made only once, when it is created.
VideoSpeed* VideoPlayCtrl::GetSpeedPopup()
{
    if (!m_pSpeed) {
        m_pSpeed = new VideoSpeed(this);
        if (m_nSpeedStep >= 0)
            m_pSpeed->SetStep(m_nSpeedStep);
        connect(m_pSpeed, &VideoSpeed::setPlaySpeed, this, &VideoPlayCtrl::setPlaySpeed);
    }
    return m_pSpeed;
}

void VideoPlayCtrl::HidePopups()
{
    for (QWidget* pPopup : {static_cast<QWidget*>(m_pSpeaker), static_cast<QWidget*>(m_pIntercom),
                            static_cast<QWidget*>(m_pSpeed)}) {
        if (pPopup)
            pPopup->hide();
    }
}

// The label is filled at once instead of waiting for the first timer tick.
void VideoPlayCtrl::ShowStrip()
{
    OnUpdateCamInfo();
    m_pInfoTimer->start(kInfoRefreshMs);
    raise();
    m_bHidden = false;
}

void VideoPlayCtrl::HideStrip()
{
    m_pInfoTimer->stop();
    HidePopups();
    hide();
    m_bHidden = true;
}

// A negative step means the speed is not one the popup offers, so the button text and the popup
// are left as they were.
void VideoPlayCtrl::SetSpeedText(int nSpeed)
{
    const int nStep = VideoSpeed::SpeedToStep(nSpeed);
    if (nStep < 0)
        return;
    ui->btnSpeed->setText(VideoSpeed::StepName(nStep) + QLatin1Char('x'));
    m_nSpeedStep = nStep;
    if (m_pSpeed)
        m_pSpeed->SetStep(nStep);
}

// For example, "2048 Kbps" with "1920x1080" shows "(2048 Kbps, 1920x1080)". An empty bitrate
// clears the label even when a resolution is known.
void VideoPlayCtrl::SetCamInfoText(const QString& strBitRate, const QString& strResolution)
{
    if (strBitRate.isEmpty())
        ui->labCamInfo->clear();
    else if (strResolution.isEmpty())
        ui->labCamInfo->setText(QLatin1Char('(') + strBitRate + QLatin1Char(')'));
    else
        ui->labCamInfo->setText(QLatin1Char('(') + strBitRate + QStringLiteral(", ") + strResolution +
                                QLatin1Char(')'));
}

void VideoPlayCtrl::OnUpdateCamInfo()
{
    QString strResolution;
    QString strBitRate;
    VideoCameraInfo::GetResolution(m_hWnd, strResolution);
    VideoCameraInfo::GetBitRate(m_hWnd, strBitRate);
    SetCamInfoText(strBitRate, strResolution);
}

void VideoPlayCtrl::OnSoundClicked(bool bOn)
{
    emit set_sound(bOn);
    if (!bOn && m_pSpeaker)
        m_pSpeaker->hide();
}

void VideoPlayCtrl::OnIntercomClicked(bool bOn)
{
    emit set_intercom(bOn);
    if (!bOn && m_pIntercom)
        m_pIntercom->hide();
}

void VideoPlayCtrl::PlaceAbove(QWidget* pPopup, QPushButton* pButton)
{
    const QRect rc = pButton->geometry();
    // The popup is centred above the button with its bottom edge on the button's top. For a button
    // spanning x 100..139 at top 0 and a 60x80 popup: (100+139)/2 - 30 = 89, and 0 - 80 = -80,
    // then mapped to global coordinates through this widget.
    const QPoint pt((rc.left() + rc.right()) / 2 - pPopup->width() / 2, rc.top() - pPopup->height());
    pPopup->move(mapToGlobal(pt));
}

bool VideoPlayCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Enter)
        return false;
    // An unchecked button shows nothing on hover. Opening one volume popup always hides the other
    // first, so at most one of them is visible at a time.
    if (watched == ui->btnSound && ui->btnSound->isChecked()) {
        if (m_pIntercom)
            m_pIntercom->hide();
        VideoVolume* pSpeaker = GetSpeakerPopup();
        PlaceAbove(pSpeaker, ui->btnSound);
        CVoiceStateInfo voice;
        CServiceManager::GetInstance()->AvGetVoiceStatus(voice);
        // The speaker popup always gets true for its first state, while the intercom popup takes
        // both talk flags from the library's voice status.
        pSpeaker->SetState(true, voice.nSpeakerVolume, false, voice.nMicVolume);
        pSpeaker->show();
    } else if (watched == ui->btnIntercom && ui->btnIntercom->isChecked()) {
        if (m_pSpeaker)
            m_pSpeaker->hide();
        VideoVolume* pIntercom = GetIntercomPopup();
        PlaceAbove(pIntercom, ui->btnIntercom);
        CVoiceStateInfo voice;
        CServiceManager::GetInstance()->AvGetVoiceStatus(voice);
        pIntercom->SetState(voice.nTalkSpeakerOn != 0, voice.nSpeakerVolume, voice.nTalkMicOn != 0, voice.nMicVolume);
        pIntercom->show();
    }
    return false;
}

void VideoPlayCtrl::on_btnSpeed_clicked()
{
    // The popup's top-left goes one popup-height above the button's top-left, so it opens upward.
    const QPoint pt = mapToGlobal(ui->btnSpeed->pos());
    VideoSpeed* pSpeed = GetSpeedPopup();
    pSpeed->move(pt.x(), pt.y() - pSpeed->height());
    pSpeed->show();
}

void VideoPlayCtrl::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void VideoPlayCtrl::mousePressEvent(QMouseEvent* event)
{
    // A press between the buttons stays with the strip and never reaches the window.
    Q_UNUSED(event);
}

// Showing the strip by any path refreshes the label and restarts the timer, not only through
// ShowStrip.
void VideoPlayCtrl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnUpdateCamInfo();
    m_pInfoTimer->start(kInfoRefreshMs);
}

// Hiding the strip by any path does the same cleanup as HideStrip, except for the m_bHidden flag.
void VideoPlayCtrl::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_pInfoTimer->stop();
    HidePopups();
}

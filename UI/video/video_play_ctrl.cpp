#include "video_play_ctrl.h"
#include "ui_video_play_ctrl.h"

VideoPlayCtrl::VideoPlayCtrl(N_HWND hWnd, QWidget* parent)
    : QWidget(parent), m_bHidden(true), ui(new Ui::VideoPlayCtrl), m_hWnd(hWnd)
{
    ui->setupUi(this);
    // The object names select the style sheet's icons.
    struct Rename
    {
        QPushButton* pBtn;
        const char* pszName;
        bool bCheckable;
    };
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
    connect(ui->btnSound, &QPushButton::clicked, this, &VideoPlayCtrl::OnSoundClicked);
    connect(ui->btnIntercom, &QPushButton::clicked, this, &VideoPlayCtrl::OnIntercomClicked);
}

VideoPlayCtrl::~VideoPlayCtrl()
{
    delete ui;
}

void VideoPlayCtrl::ShowStrip()
{
    raise();
    m_bHidden = false;
}

void VideoPlayCtrl::HideStrip()
{
    hide();
    m_bHidden = true;
}

void VideoPlayCtrl::SetSpeedText(int nSpeed)
{
    static const struct
    {
        int nCode;
        const char* pszName;
    } kSpeeds[] = {{3, "1"}, {4, "2"}, {5, "4"}, {6, "8"}, {7, "16"}};
    for (const auto& s : kSpeeds) {
        if (s.nCode == nSpeed) {
            ui->btnSpeed->setText(QString::fromLatin1(s.pszName) + QLatin1Char('x'));
            return;
        }
    }
}

void VideoPlayCtrl::OnSoundClicked(bool bOn)
{
    emit set_sound(bOn);
}

void VideoPlayCtrl::OnIntercomClicked(bool bOn)
{
    emit set_intercom(bOn);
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

/*
 * Drives the status strip in a video window's top-right corner from six flags that its setters
 * change. Each setter ends in UpdateLayout, and SetHover reaches it through OnTimeOut.
 * UpdateLayout starts an indicator's animation the first time that indicator is needed, shows
 * exactly the indicators whose flag is set, and makes the strip 16 px wide for each one shown. The
 * strip's resize, show and hide events each emit setCtrlPanel, so the window can refresh the area
 * the strip covers.
 */
#include "video_play_status.h"
#include "ui_video_play_status.h"

#include <QLabel>
#include <QMovie>

VideoPlayStatus::VideoPlayStatus(QWidget* parent)
    : QWidget(parent), ui(new Ui::VideoPlayStatus), m_bHover(false), m_bLocalRecording(false),
      m_bCentralRecording(false), m_bPaused(false), m_bInstant(false), m_bTalk(false), m_pRecMovie(nullptr),
      m_pPauseMovie(nullptr), m_pTalkMovie(nullptr)
{
    ui->setupUi(this);
    ui->labelInstant->setObjectName(QStringLiteral("InstantPlayback"));
    ui->btnClose->setObjectName(QStringLiteral("CloseBtn3"));
    setObjectName(QStringLiteral("VideoFrame"));
    // Starts hidden with every indicator hidden; nothing shows until a setter or SetHover sets a
    // flag.
    hide();
    ui->labelInstant->hide();
    ui->labelPauseing->hide();
    ui->labelRecStatus->hide();
    ui->labelIntercom->hide();
    ui->btnClose->hide();
    setAttribute(Qt::WA_TranslucentBackground);
}

void VideoPlayStatus::StartMovie(QMovie*& pMovie, QLabel* pLabel, const char* pszPath)
{
    // Made when its indicator first shows and running from then on: a grid of 64 windows
    // loads and animates only what some window shows.
    if (pMovie)
        return;
    pMovie = new QMovie(QString::fromLatin1(pszPath));
    pLabel->setMovie(pMovie);
    pMovie->start();
}

VideoPlayStatus::~VideoPlayStatus()
{
    // The movies are made without a QObject parent, so they are deleted here; deleting one that
    // never started is a no-op on null.
    delete m_pRecMovie;
    delete m_pPauseMovie;
    delete m_pTalkMovie;
    delete ui;
}

QPushButton* VideoPlayStatus::CloseButton() const
{
    return ui->btnClose;
}

void VideoPlayStatus::SetLocalRecording(bool bOn)
{
    m_bLocalRecording = bOn;
    UpdateLayout();
}

void VideoPlayStatus::SetCentralRecording(bool bOn)
{
    m_bCentralRecording = bOn;
    UpdateLayout();
}

void VideoPlayStatus::SetPaused(bool bOn)
{
    m_bPaused = bOn;
    UpdateLayout();
}

void VideoPlayStatus::SetInstantPlayback(bool bOn)
{
    m_bInstant = bOn;
    UpdateLayout();
}

void VideoPlayStatus::SetTalk(bool bOn)
{
    m_bTalk = bOn;
    UpdateLayout();
}

void VideoPlayStatus::SetHover(bool bHover)
{
    m_bHover = bHover;
    OnTimeOut();
}

void VideoPlayStatus::OnTimeOut()
{
    // Hover wins and brings the close button. Without hover, the strip stays only while some
    // indicator is on.
    if (m_bHover) {
        ui->btnClose->show();
        show();
    } else if (m_bLocalRecording || m_bCentralRecording || m_bPaused || m_bInstant || m_bTalk) {
        ui->btnClose->hide();
        show();
    } else {
        hide();
    }
    // UpdateLayout decides visibility again from the same flags, so the close button follows
    // m_bHover there as well.
    UpdateLayout();
}

void VideoPlayStatus::UpdateLayout()
{
    // n counts the indicators shown; recording counts once even when local and central recording
    // are both on.
    int n = 0;
    const bool bRec = m_bLocalRecording || m_bCentralRecording;
    if (bRec)
        StartMovie(m_pRecMovie, ui->labelRecStatus, ":/pic/gif/recording.gif");
    if (m_bPaused)
        StartMovie(m_pPauseMovie, ui->labelPauseing, ":/pic/gif/pausing.gif");
    if (m_bTalk)
        StartMovie(m_pTalkMovie, ui->labelIntercom, ":/pic/gif/intercom.gif");
    ui->labelRecStatus->setVisible(bRec);
    n += bRec ? 1 : 0;
    ui->labelPauseing->setVisible(m_bPaused);
    n += m_bPaused ? 1 : 0;
    ui->btnClose->setVisible(m_bHover);
    n += m_bHover ? 1 : 0;
    ui->labelInstant->setVisible(m_bInstant);
    n += m_bInstant ? 1 : 0;
    ui->labelIntercom->setVisible(m_bTalk);
    n += m_bTalk ? 1 : 0;
    if (n > 0) {
        show();
        // For example, recording while hovering gives n = 2 and a width of 32 px.
        setFixedWidth(16 * n);
    } else {
        hide();
        setFixedWidth(1);
    }
    repaint();
    // Emitted after every layout pass, even when the width did not change.
    emit size_changed();
}

void VideoPlayStatus::enterEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::enterEvent(event);
}

void VideoPlayStatus::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit setCtrlPanel();
}

void VideoPlayStatus::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit setCtrlPanel();
}

void VideoPlayStatus::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit setCtrlPanel();
}

#include "video_play_dlg.h"
#include "ui_video_play_dlg.h"

#include "video_play.h"
#include "video_playback_mgr.h"

VideoPlayDlg::VideoPlayDlg(bool bLive, QWidget* parent)
    : QDialog(parent), m_pUi(new Ui_VideoPlayDlg), m_bLive(bLive), m_pPlay(nullptr)
{
    m_pUi->setupUi(this);
    m_pPlay = new VideoPlay(bLive, 0, kScreenId, this, 3);
    // Channels are handed to this window by its owner, never dropped onto it.
    m_pPlay->setAcceptDrops(false);
    // Without the dialog type the dialog sits inside its parent's layout, and the pop-up
    // window around it draws the only frame and title.
    setWindowFlags(Qt::FramelessWindowHint);
}

VideoPlayDlg::~VideoPlayDlg()
{
    // The window's teardown stops its video and ends its worker before the form goes.
    delete m_pPlay;
    m_pPlay = nullptr;
    delete m_pUi;
}

void VideoPlayDlg::PlayLive(CHN_ID lChnId)
{
    // PlayChannel stops the previous stream first; stream 1 is the sub stream.
    m_pPlay->PlayChannel(lChnId, 1);
}

void VideoPlayDlg::PlayRecord(CHN_ID lChnId, N_TIME_T lBeginTime, N_TIME_T lEndTime, const RECORD_LIST& lstRecord)
{
    m_pPlay->GetPlaybackMgr()->PlayRecords(lChnId, lstRecord, lBeginTime, lEndTime);
}

void VideoPlayDlg::resizeEvent(QResizeEvent* event)
{
    m_pPlay->setGeometry(rect());
    QDialog::resizeEvent(event);
}

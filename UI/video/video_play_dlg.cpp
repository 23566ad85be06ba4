#include "video_play_dlg.h"

VideoPlayDlg::VideoPlayDlg(bool bLive, QWidget* parent) : QDialog(parent), m_bLive(bLive), m_pVideo(nullptr)
{
    m_pVideo = new QWidget(this);
    // Channels are handed to this window by its owner, never dropped onto it.
    m_pVideo->setAcceptDrops(false);
    // Without the dialog type the dialog sits inside its parent's layout.
    setWindowFlags(Qt::FramelessWindowHint);
}

void VideoPlayDlg::resizeEvent(QResizeEvent* event)
{
    m_pVideo->setGeometry(rect());
    QDialog::resizeEvent(event);
}

#include "playback_picture_view.h"

PlaybackPictureView::PlaybackPictureView(QWidget* parent) : QWidget(parent) {}

void PlaybackPictureView::SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures)
{
    Q_UNUSED(mapPictures);
}

void PlaybackPictureView::Clear() {}

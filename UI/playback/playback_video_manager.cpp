/*
 * Passes a pane's double click on to the base grid, or drops it while m_bNoMaximize is set.
 */
#include "playback_video_manager.h"

PlaybackVideoManager::PlaybackVideoManager(QWidget* parent) : VideoManager(parent), m_bNoMaximize(false) {}

void PlaybackVideoManager::OnDoubleClickPane(int nPaneId)
{
    if (m_bNoMaximize)
        return;
    VideoManager::OnDoubleClickPane(nPaneId);
}

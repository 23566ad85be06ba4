#pragma once
// The playback page's grid of 16 windows. While the page draws a smart-search area in window 0
// a double click must not maximise or restore a window, so the grid can be told to ignore it.

#include "video_manager.h"

class PlaybackVideoManager : public VideoManager
{
    Q_OBJECT

public:
    explicit PlaybackVideoManager(QWidget* parent = nullptr);

    // set while the page's playback type is the smart search
    bool m_bNoMaximize;

public slots:
    virtual void OnDoubleClickPane(int nPaneId);
};

#pragma once
// The list of local pictures in the playback page's right panel. For now it takes the page's
// calls and shows nothing; the local-pictures work gives it its tree.

#include "AvBeans.h"

#include <QWidget>

#include <map>

class PlaybackPictureView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackPictureView(QWidget* parent = nullptr);

    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    void Clear();
};

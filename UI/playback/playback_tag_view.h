#pragma once
// The tag list of the playback page's right panel. For now it takes the page's calls and shows
// nothing; the tag work gives it its tree.

#include "AvBeans.h"

#include <QDate>
#include <QWidget>

class PlaybackTagView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackTagView(QWidget* parent = nullptr);

    void SetTagList(CHN_ID lChnId, QDate oDate, const RECORDTAG_LIST& lstTags, int enSrc);
    void Clear();
};

#include "playback_tag_view.h"

PlaybackTagView::PlaybackTagView(QWidget* parent) : QWidget(parent) {}

void PlaybackTagView::SetTagList(CHN_ID lChnId, QDate oDate, const RECORDTAG_LIST& lstTags, int enSrc)
{
    Q_UNUSED(lChnId);
    Q_UNUSED(oDate);
    Q_UNUSED(lstTags);
    Q_UNUSED(enSrc);
}

void PlaybackTagView::Clear() {}

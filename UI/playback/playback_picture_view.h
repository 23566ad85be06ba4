#pragma once
// The local pictures of the playback page's right panel: one row per channel with its pictures
// below, by time. A click shows the picture in the viewer; a picture the viewer steps to is
// selected here.

#include "AvBeans.h"

#include <QModelIndex>
#include <QWidget>

#include <map>

class TreeItem;
class TreeModel;

namespace Ui {
class PlaybackPictureView;
}

class PlaybackPictureView : public QWidget
{
    Q_OBJECT
    friend class TestPlaybackPictures;

public:
    explicit PlaybackPictureView(QWidget* parent = nullptr);
    ~PlaybackPictureView() override;

    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    void Clear();
    void RefreshTree();

    // The channel id a picture is filed under in the search result.
    static CHN_ID ChannelOf(const CSnapBean& snap);

signals:
    void picture_preview(CHN_ID lChnId, int nIndex);

public slots:
    void PictureChanged(CHN_ID lChnId, int nIndex);

private slots:
    void on_pushTreeItemButton(long lButton, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    const CSnapBean* PictureOf(const TreeItem* pItem) const;
    void Preview(const QModelIndex& index);

    Ui::PlaybackPictureView* ui;
    TreeModel* m_pModel;
    // Rows point into these lists: the map changes only together with a rebuild.
    std::map<CHN_ID, SNAP_LIST> m_mapPictures;
};

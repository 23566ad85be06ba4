#pragma once
// The tag tree of the playback page's right panel: one row per channel with its record tags
// below, each showing its name over its time. The view keeps its own copy of the tags, which the
// page feeds (a search over several channels, the selected window's tags of a day, a finished
// rename or delete, nothing after all windows closed). A tag plays on a double click or its play
// button; the panel's rename and delete act on the selected tag.
//
// Every tag row is named by a key text (channel, tag id and time); the tag itself is kept beside
// the tree under that key, so an action always acts on the stored tag and never on values read
// back from the text.

#include "AvBeans.h"

#include <QDate>
#include <QHash>
#include <QModelIndex>
#include <QWidget>

#include <map>

class TreeItem;
class TreeModel;

namespace Ui {
class PlaybackTagView;
}

class PlaybackTagView : public QWidget
{
    Q_OBJECT
    friend class TestPlaybackTagView;

public:
    explicit PlaybackTagView(QWidget* parent = nullptr);
    ~PlaybackTagView() override;

    // Decides what playing a tag does: 0 plays at its time, 100 plays the span around it.
    void SetPlaybackType(int nType);
    void SetTagMap(const std::map<CHN_ID, RECORDTAG_LIST>& mapTags);
    // One channel's tags of a day; the tags outside the day are left out.
    void SetTagList(CHN_ID lChnId, QDate oDate, const RECORDTAG_LIST* pTagList, int nPlaySrc);
    void FinishTagModifyDel(const CPlaybackTagInfo& oTag, bool bDelete);
    // The next rebuild selects this tag.
    void SetAddedTag(const CPlaybackTagInfo& oTag);
    // False (and the operator told) when no tag row is current.
    bool GetSelectedTag(CPlaybackTagInfo& oTag);
    void GetTagMap(std::map<CHN_ID, RECORDTAG_LIST>& mapOut) const;
    void Clear();
    void RefreshTree(bool bClearSearch);

    // The text that names a tag's row.
    static QString TagKey(const CPlaybackTagInfo& oTag);

signals:
    void playRecTag(N_TIME_T tiPlayTime);
    // The tag lives only during the emission.
    void play_RecTag(CPlaybackTagInfo* pTag);
    void clear_search();

public slots:
    void OnFilter(QString strText);

private slots:
    void on_pushTreeItemButton(long lButton, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);

private:
    // The stored tag of a tag row; null for a channel row or an index without node.
    const CPlaybackTagInfo* TagOf(const QModelIndex& index) const;
    const CPlaybackTagInfo* TagOf(const TreeItem* pItem) const;
    void PlayTag(const QModelIndex& index);

    Ui::PlaybackTagView* ui;
    TreeModel* m_pModel;
    std::map<CHN_ID, RECORDTAG_LIST> m_mapTags;
    // the tags the tree shows, by row key
    QHash<QString, CPlaybackTagInfo> m_hashRowTags;
    // the tag last played as a span; its row is highlighted
    CPlaybackTagInfo m_oPlayedTag;
    int m_nPlaybackType;
    int m_nPlaySrc;
    QString m_strAddedKey;
};

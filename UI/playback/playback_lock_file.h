#pragma once
// The locked recordings of the playback page's right panel: one row per channel with its locks
// below (start over end time, a play button). A click selects a lock on the timeline, the play
// button or a double click plays its span; Unlock and Details act on the current lock. The view
// keeps its own copy of the locks, which the page replaces, trims and clears.

#include "AvBeans.h"

#include <QDate>
#include <QModelIndex>
#include <QWidget>

#include <map>

class TreeItem;
class LocalTimeFormat;
class TreeModel;

namespace Ui {
class PlaybackLockFile;
}

class PlaybackLockFile : public QWidget
{
    Q_OBJECT
    friend class TestPlaybackLockFile;

public:
    explicit PlaybackLockFile(QWidget* parent = nullptr);
    ~PlaybackLockFile() override;

    void SetLockData(const std::map<CHN_ID, RECORDLOCK_LIST>& mapLocks);
    void SetChannelLocks(CHN_ID lChnId, QDate oDate, const RECORDLOCK_LIST& lstLocks);
    void GetLockData(std::map<CHN_ID, RECORDLOCK_LIST>& mapOut) const;
    // False (and the operator told) when no lock row is current.
    bool GetSelectedLock(CPlaybackLockInfo& oLock);
    // Makes the equal lock's row current; null or an unknown lock clears the selection.
    void SelectLock(const CPlaybackLockInfo* pLock);
    void RemoveLock(const CPlaybackLockInfo& oLock);
    void Clear();
    void RefreshTree();

    // "yyyy/MM/dd  hh:mm:ss~yyyy/MM/dd  hh:mm:ss" in local time; one format serves a rebuild.
    static QString LockText(const CPlaybackLockInfo& oLock, LocalTimeFormat& format);

signals:
    // The record lives only during the emission.
    void playRecord(CRecordBean* pRecord);
    void clear_search();
    // The lock lives in the view until its data next change.
    void show_lock(CPlaybackLockInfo* pLock);
    void unlock_record(CPlaybackLockInfo* pLock);

public slots:
    void OnFilter(QString strText);

private slots:
    void on_pushTreeItemButton(long lButton, QModelIndex& index);
    void OnTreeDoubleClicked(QModelIndex& index);
    void on_btnUnlock_clicked();
    void on_btnDetail_clicked();

private:
    CPlaybackLockInfo* LockOf(const TreeItem* pItem) const;
    void PlayLock(CPlaybackLockInfo* pLock);

    Ui::PlaybackLockFile* ui;
    TreeModel* m_pModel;
    // Rows point into these lists: the map changes only together with a rebuild.
    std::map<CHN_ID, RECORDLOCK_LIST> m_mapLocks;
};

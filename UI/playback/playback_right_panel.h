#pragma once
// The right-hand column of the playback page: four sections under exclusive header buttons -
// Recordings, Tags (rename and delete, the seconds to play before and after a tag, a keyword
// box), Locked Recordings and Pictures. The page's playback type decides which section shows.
// The panel turns the operator's tag actions into requests for the page and passes on the play
// and lock requests of its views; it calls no service operation itself.

#include "AvBeans.h"

#include <QWidget>

class PlaybackFileView;
class PlaybackLockFile;
class PlaybackPictureView;
class PlaybackTagView;
class QButtonGroup;

namespace Ui {
class PlaybackRightPanel;
}

class PlaybackRightPanel : public QWidget
{
    Q_OBJECT
    friend class TestPlaybackRightPanel;

public:
    explicit PlaybackRightPanel(QWidget* parent = nullptr);
    ~PlaybackRightPanel() override;

    // Shows the section of the page's playback type; every call also resets the keyword box and
    // both second counts.
    void SetPlaybackType(int nType);
    // Check a header button; the section frames stay as they are.
    void SetTagChecked(bool bChecked);
    void SetLockChecked(bool bChecked);
    // The source a playback in the selected window started from; 0 when it closed.
    void SetPlaySource(int enSrc);

    // the views the page feeds
    PlaybackFileView* m_pFileView;
    PlaybackTagView* m_pTagView;
    PlaybackLockFile* m_pLockView;
    PlaybackPictureView* m_pPicView;

signals:
    // Play the selected window from a tag's time; lAdvanceTime is "Start Before(s)".
    void play_tagtime(N_TIME_T tiPlayTime, int lAdvanceTime);
    // Play the span around a tag; the record lives only during the emission.
    void play_tagfile(CRecordBean* pRecord);
    // Rename (false) or delete (true) a tag.
    void modify_del_tag(CPlaybackTagInfo& oTag, bool bDelete);
    void show_lock(CPlaybackLockInfo* pLock);
    void unlock_record(CPlaybackLockInfo* pLock);
    void playRecord(CRecordBean* pRecord);

public slots:
    void OnBtnRecFileClicked(bool bChecked);
    void OnBtnRecTagClicked(bool bChecked);
    void OnBtnRecLockClicked(bool bChecked);
    void OnBtnTagModify();
    void OnBtnTagDel();
    void OnPlayRecordTag(N_TIME_T tiPlayTime);
    void OnPlayRecordTag(CPlaybackTagInfo* pTag);
    void OnClearSearch();

private:
    // A second count as a number; empty or unreadable reads 0.
    int AdvanceSeconds() const;
    int DelaySeconds() const;

    Ui::PlaybackRightPanel* ui;
    QButtonGroup* m_pHeaderGroup;
};

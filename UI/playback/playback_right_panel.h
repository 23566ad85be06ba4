#pragma once
// The right-hand column of the playback page. For now it shows the Recordings section (the
// record-file view) and passes its choices on; the tag, lock and picture views are there for the
// page to feed, and get their sections with the page's tag, lock and picture work.

#include "AvBeans.h"

#include <QWidget>

class PlaybackFileView;
class PlaybackLockFile;
class PlaybackPictureView;
class PlaybackTagView;
class QPushButton;

class PlaybackRightPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackRightPanel(QWidget* parent = nullptr);
    ~PlaybackRightPanel() override;

    // Which section the page's playback type shows.
    void SetPlaybackType(int nType);
    // The source a playback in the selected window started from; 0 when it closed.
    void SetPlaySource(int enSrc);

    // the views the page feeds
    PlaybackFileView* m_pFileView;
    PlaybackTagView* m_pTagView;
    PlaybackLockFile* m_pLockView;
    PlaybackPictureView* m_pPicView;

signals:
    void playRecord(CRecordBean* pRecord);

private:
    QPushButton* m_pBtnRecordFile;
};

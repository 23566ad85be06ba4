#pragma once
// The right-hand column of the playback page. For now it holds the Recordings section (the
// record-file view) and passes its choices on; the tag, lock and picture sections join it with
// the page's tag and lock work.

#include "AvBeans.h"

#include <QWidget>

class PlaybackFileView;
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

signals:
    void playRecord(CRecordBean* pRecord);

private:
    QPushButton* m_pBtnRecordFile;
};

#pragma once
// The row of playback controls under the playback page's grid: layout, close all, snapshot all,
// synchronous playback, frame steps, play/pause, stop, speed, download, full screen, and the
// smart-search group. It keeps no playback state besides the page's playback type and the speed
// table of that type: the page tells it the type and the selected window's state, and the bar
// shows, enables and checks its controls accordingly and turns clicks into signals.

#include "AvBeans.h"

#include <QMetaType>
#include <QString>
#include <QWidget>

class PlayCtrlLayout;

namespace Ui {
class PlaybackPlayctrl;
}

Q_DECLARE_METATYPE(PLAYBACK_SPEED_E)

class PlaybackPlayctrl : public QWidget
{
    Q_OBJECT

public:
    explicit PlaybackPlayctrl(QWidget* parent = nullptr);
    ~PlaybackPlayctrl() override;

    // operations of the page
    void SetPlaybackType(int nType);
    // nSource: the source the selected window plays; bNoRecord: none of the page's channels
    // has recordings in the shown results; bLocking: the window is marking a lock range.
    void RefreshStatus(bool bSync, int nSource, bool bNoRecord, const CPlayStatusBean& status, bool bLocking);
    void SetFullScreen(bool bFull);
    // The pointer lies inside the bar as it stands on the screen.
    bool IsCursorOver() const;
    int GetSensitivity() const;

signals:
    void play_record(bool bPlay);
    void changePlaySpeed(PLAYBACK_SPEED_E enSpeed);
    void sync_play(bool bSync);
    void download_event();
    void smart_area(bool bFull);
    void clear_all_area(bool bFullScreen);
    void samrtrecord_search(bool bSearch);
    void rec_lock(bool bLock);

public slots:
    void OnBtnPlayClicked();
    void OnBtnSyncClicked();
    void OnSpeedChanged(int nIndex);
    void on_btnLayout_clicked();
    void OnBtnDownLoad();
    void OnBtnSmartCusotm(bool bOn);
    void OnBtnSmartAll();
    void OnBtnSmartClear();
    void OnSamrtRecordSearch();
    void OnBtnLockRecord(bool bChecked);
    void OnSetBtnLockStatus(bool bLocking);

public:
    // the form: the page connects the plain buttons' clicks itself
    Ui::PlaybackPlayctrl* ui;

private:
    void SetPlayState(bool bShowPlay);
    void SetSyncState(bool bSync);
    void SetSpeed(int enSpeed);
    void UpdateLockTip();
    void ApplySync(bool bSync);
    // The smart-search group's tooltip and which of its buttons act.
    void ApplySmartRule();
    void InstallSpeedTable(const PLAYBACK_SPEED_E* pValues, const QString* pNames, int nCount);

    // the split-layout pop-up
    PlayCtrlLayout* m_pLayoutPicker;
    // state
    int m_nPlaybackType;
    // the speed of each slider step and its name; null without a table
    const PLAYBACK_SPEED_E* m_pSpeedValues;
    const QString* m_pSpeedNames;
    int m_nSpeedCount;
};

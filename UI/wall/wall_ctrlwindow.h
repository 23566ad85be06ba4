#pragma once
// The window page of the wall's control panel: the controls of the window and the pane selected
// on the canvas. It offers the splits the window's decoder supports, its stacking, lock and full
// screen, and, by what the pane does (nothing, live, playback, or a sequence on its window), the
// start, pause, stop, live and playback buttons, the speed slider with the playback timeline and
// the channels of what the pane shows. Apart from the channel list's stream, preset and delete,
// which act on the pane directly, every action leaves as a signal for the panel to carry out.

#include "AvBeans.h"
#include "SvcTypes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <list>

class PlayCtrlLayout;
class WallPane;
class WallScreen;

namespace Ui {
class WallCtrlWindow;
}

class WallCtrlWindow : public QWidget
{
    Q_OBJECT

public:
    // What the selected pane does, as the page shows it.
    enum PlayKind { KindIdle = 0, KindLive = 2, KindPlayback = 4, KindSequence = 6 };

    explicit WallCtrlWindow(QWidget* parent = nullptr);
    ~WallCtrlWindow() override;

    // Recomputes the whole page for the pane and its window; null clears it.
    void SetPane(WallPane* pPane);
    // Which window controls the bound canvas offers, and its mode (0 picker, 1 operation,
    // 2 alarm-task editing).
    void SetWallCaps(bool bMaxEnable, bool bWndOperate, int nMode);
    void SetPlayTime(N_TIME_T lTime);
    // Moves the slider to the code's position; a code the slider lacks is ignored.
    void SetSpeed(PLAYBACK_SPEED_E enSpeed);
    // Shows the timeline with the rows of a record-source mask (1 Center, 2 Device, 4 Backup);
    // 0 and 65535 stand for no source and change nothing.
    void SetSourceRows(int nSrcMask);

    int GetPlayKind() const { return m_nPlayKind; }
    int GetMode() const { return m_nMode; }
    WallPane* GetPane() const;
    PlayCtrlLayout* GetLayoutPicker() const { return m_pLayout; }

signals:
    void set_layout(VIDEO_LAYOUT_E enLayout);
    void set_bottom();
    void set_lock();
    void pause_play(bool bPause);
    void stop_play();
    void live_view();
    void play_back();
    void speed_play(PLAYBACK_SPEED_E enSpeed);
    void close_wnd();
    void maximize();
    void play_record(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void get_play_time();

public slots:
    void on_btn1_clicked();
    void on_btn4_clicked();
    void on_btn9_clicked();
    void on_btn16_clicked();
    void on_btnLayout_clicked();
    void on_btnPlay_clicked();
    void on_btnBottom_clicked();
    void on_btnLock_clicked();
    void OnSpeedChanged(int nPos);
    void OnChangeStream(N_LPVOID pContext, int nStream);
    void OnChangePreset(N_LPVOID pContext, CHN_ID lChnId, int nPreset);
    void OnDeleteAll(N_LPVOID pContext);

private:
    void UpdateWindowControls(WallScreen* pScreen);
    void UpdatePaneControls(WallPane* pPane, WallScreen* pScreen);
    void SetLayoutItems(const std::list<int>& lstLayout);
    void ShowSequenceState(WallScreen* pScreen, WallPane* pPane);
    void ShowPlaybackState(WallPane* pPane);
    void ShowLiveState(WallPane* pPane);
    void ShowIdleState(WallPane* pPane);
    // Hides the speed slider, its label and the timeline, which only playback shows.
    void HidePlaybackWidgets();
    void UpdatePlayTip();
    void UpdateLockTip();
    // The pane the channel list was handed, or null (logged) for a context that is not it.
    WallPane* ListPane(N_LPVOID pContext) const;
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form and the split picker of More Layout
    Ui::WallCtrlWindow* ui;
    PlayCtrlLayout* m_pLayout;
    // the bound canvas's mode and what the pane does
    int m_nMode;
    int m_nPlayKind;
    // the pane shown; the channel list's signals act on it only while it lives
    QPointer<WallPane> m_pPane;
};

#pragma once
// The control panel under a wall canvas: a row of wall-wide commands (scene, windows, LEDs,
// decoding) and, below it, the page of the selected window and pane or the list of virtual
// LEDs. It is bound to one canvas and one pane at a time and keeps only copies of what it shows,
// so every binding re-derives the whole panel.

#include "AvBeans.h"
#include "SvcTypes.h"
#include "VideoWallBeans.h"

#include <QPointer>
#include <QWidget>

namespace Ui {
class WallCtrlPanel;
}

class PlayCtrlLayout;
class QButtonGroup;
class QPushButton;
class WallCtrlLed;
class WallCtrlWindow;
class WallPane;
class WallScene;
class WallScreen;

class WallCtrlPanel : public QWidget
{
    Q_OBJECT

public:
    explicit WallCtrlPanel(QWidget* parent = nullptr);
    ~WallCtrlPanel() override;

    void SetScene(WallScene* pScene);
    void SetCurPane(WallPane* pPane);
    // For hosts that edit windows only: the LED page stays away even when the wall has LEDs.
    void HideLedCtrl();

    // 0 windows, 1 virtual LEDs, 2 base map.
    void SetCurPage(int nPage);
    int GetCurPage() const { return m_nCurPage; }
    WallCtrlWindow* GetWindowPage() const;
    WallCtrlLed* GetLedPage() const;
    PlayCtrlLayout* GetLayoutPicker() const { return m_pLayoutPicker; }
    QWidget* GetPageArea() const;

    // The buttons the operating tab connects itself.
    QPushButton* GetSaveButton() const;
    QPushButton* GetSpliceButton() const;
    QPushButton* GetRenumberButton() const;

signals:
    void play_record(N_TIME_T lTime, RECORD_SRC_E enSrc);
    void get_play_time();

public slots:
    void OnFinishPlayback(WallPane* pPane);
    void OnRefreshPlayTime(N_TIME_T lTime, WallPane* pPane);
    void OnSetLayout(VIDEO_LAYOUT_E enLayout);

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void OnSplitScene();
    void OnSplitScene(VIDEO_LAYOUT_E enLayout);
    void on_btnOpen_clicked();
    void on_btnClose_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();
    void on_btnLock_clicked();
    void on_btnUnlock_clicked();
    void on_btnPlay_clicked();
    void on_btnStop_clicked();
    void on_btnWindow_clicked();
    void on_btnLED_clicked();
    void on_btnMap_clicked();
    void OnMaximize();
    void OnCloseWnd();
    void OnSetBottom();
    void OnSetLock();
    void OnLiveView();
    void OnPlayback();
    void OnPausePlay(bool bPause);
    void OnStopPlay();
    void OnSpeedPlay(PLAYBACK_SPEED_E enSpeed);
    void OnAddLed();
    void OnEditlLed(COMMON_ID lLedId);
    void OnDellLed(COMMON_ID lLedId);
    void OnEnablelLed(COMMON_ID lLedId, bool bEnable);

private:
    // Copies what the panel reads of the canvas: its wall, capability and mode.
    void CopyScene();
    void UpdateButtons();
    // Folds the page area when the page is already shown, unfolds it otherwise, then shows it.
    void TogglePage(int nPage);
    void RefreshWindowPage();
    void Log(int nLine, const QString& strText) const;
    // What a command acts on, or null with a log line naming it missing.
    WallScene* BoundScene(int nLine) const;
    WallScreen* BoundScreen(int nLine) const;
    WallPane* BoundPane(int nLine) const;

    // the form and the layout picker of the Split button
    Ui::WallCtrlPanel* ui;
    PlayCtrlLayout* m_pLayoutPicker;
    // what the panel is bound to; none of them is owned, and a window closed or re-split under
    // the panel takes its pointer with it rather than leaving it dangling
    QPointer<WallPane> m_pCurPane;
    QPointer<WallScreen> m_pCurScreen;
    QPointer<WallScene> m_pCurScene;
    // copies taken from the canvas at binding time
    CVideoWallInfo m_oWallInfo;
    CADUCapability m_oCapability;
    int m_nMode;
    // the page shown and its selector
    int m_nCurPage;
    QButtonGroup* m_pPageGroup;
    // the host asked for no LED page
    bool m_bLedHidden;
};

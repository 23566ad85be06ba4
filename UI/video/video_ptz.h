#pragma once
// The PTZ panel: steers the camera of one video window (direction pad, zoom, focus, speed,
// auxiliary switches, 3D positioning) and keeps its presets. A grid floats it as a tool window
// beside its selected window; the TV-wall page embeds it as a child widget. The owner binds it
// to a window with SetChannel and decides when it shows.

#include "Observer.h"
#include "PtzBeans.h"
#include "SvcTypes.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <list>

class CEventBean;
class LivePatrolRoute;
class QPushButton;

namespace Ui {
class VideoPtz;
}

class VideoPtz : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Panel sizes: collapsed shows the pad, expanded adds the speed and the switches.
    static const int kWidth = 411;
    static const int kCollapsedHeight = 153;
    static const int kExpandedHeight = 243;

    explicit VideoPtz(QWidget* parent = nullptr);
    ~VideoPtz() override;

    // Binds the panel to a window; a channel that is no PTZ camera, or lacks the PTZ right,
    // hides the panel instead.
    void SetChannel(const QString& strTitle, CHN_ID lChnId, int nWndIndex, N_HWND hWnd);
    QString GetTitle() const;

    // Library thread: patrol-status events, handed to the GUI thread.
    void Update(CEventBean& event) override;

    // opened by the owner for a window; cleared by the close button
    bool m_bOpen;
    // the bound channel, -1 none
    CHN_ID m_lChnId;
    // the bound window's video handle and index in its grid (none before the first binding)
    N_HWND m_hWnd;
    int m_nWndIndex;

signals:
    void ptzClosed();
    void sizeChanged();
    void setDigitalOffSig(int nWndIndex);
    // a patrol-status event arrived (emitted on the library's thread, handled queued)
    void report_event();
    // the patrol status went idle while the route editor is open: the patrol's number
    void lStopPreview(int lPreviewId);

public slots:
    // Re-reads the bound channel: title, speed, 3D state, tabs and switches.
    void OnSetInfoTimeOut();
    void OnGetPresetList();
    // Moves the camera to a preset; without a valid choice it only asks for one.
    void OnGotoPreset(int lResId, bool bIndexVal);
    // Adds a preset through the add-preset dialog shown over qWidget.
    void OnNewPreset(QWidget* qWidget);
    // Reads the camera's patrol status and shows it on the patrol tab.
    void updateCruiseStatus();
    // Patrols: the tab's list, the chosen entry, and the route editor's requests.
    void OnGetPatrolList();
    void getCurrentInfo(int nIndex);
    N_BOOL OnStartPatrol(int lCurrentCruiseId);
    void OnStopPatrol(int lCurrentCruiseId, bool bPreview = false);
    void OnDelPatrol(int lCurrentCruiseId);
    void OnSetCruiseInfo(int lCruiseId);
    void OnClosePatrolRoute();

private slots:
    void on_btnW_pressed();
    void on_btnNW_pressed();
    void on_btnN_pressed();
    void on_btnNE_pressed();
    void on_btnE_pressed();
    void on_btnSE_pressed();
    void on_btnS_pressed();
    void on_btnSW_pressed();
    void on_btnZoomPlus_pressed();
    void on_btnZoomSub_pressed();
    void on_btnFocusPlus_pressed();
    void on_btnFocusSub_pressed();
    void OnBtnReleased();
    void on_btnStop_clicked();
    void OnSetSpeed(int value);
    void on_btnIROn_2_clicked();
    void on_btnIROff_2_clicked();
    void on_btnWiperOn_2_clicked();
    void on_btnWiperOff_2_clicked();
    void on_btnHeatOn_2_clicked();
    void on_btnHeatOff_2_clicked();
    void on_btnLightOn_2_clicked();
    void on_btnLightOff_2_clicked();
    void on_btnSnowOn_2_clicked();
    void on_btnSnowOff_2_clicked();
    void on_btnShowPtz_clicked();
    void on_btnHidePtz_clicked();
    void on_btnClose_clicked();
    void on_btnPreset_clicked();
    void on_btnGotoPreset_clicked();
    void on_btnAddPreset_clicked();
    void on_btnDelPreset_clicked();
    void on_btnPatrol_clicked();
    void on_btnStartPatrol_clicked();
    void on_stopBtn_clicked();
    void on_btnRec_clicked();
    void on_stopRecordBtn_clicked();
    void on_btnAddPatrol_clicked();
    void on_btnPatrolEdit_clicked();
    void on_btnDelPatrol_clicked();
    void on_btn3D_clicked();
    void on_btn3DOff_clicked();
    void on_btnWatch_clicked();
    // A patrol-status event on the GUI thread: the patrol tab reads the status quietly.
    void OnPatrolEvent();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sends one command code to the bound channel; a failure goes to the message bar.
    void SendCommand(int nCode);
    // Swaps a switch's two buttons after sending the code.
    void Switch(int nCode, QPushButton* pHide, QPushButton* pShow);
    void ShowSwitchesOff();
    // Shows btn3D or btn3DOff by the bound window's 3D-positioning state.
    void Refresh3DButtons();
    // Turns 3D positioning off on the bound window, quietly (close, refused binding).
    void Close3D();
    // Disables or enables everything but the pad's arrows, the speed and the preset list.
    void SetRecordLock(bool bLock);
    void ShowPatrolWidgets(bool bShow);
    void ShowError(int nCode);
    void ShowFailure(const QString& strText);
    // The patrol tab's running and idle states, and the recording display.
    void SetRunningState();
    void SetIdleState();
    void SetRecordingDisplay(bool bRecording);
    // Chooses the entry with that number; none when it is not listed.
    void SelectPatrol(int nCruiseId);
    // Makes the recorded patrol the chosen entry and selects it.
    void ChooseRecordedPatrol();
    // The name of a listed route; the recorded patrol's own name for 0.
    QString PatrolName(int nCruiseId) const;
    void OpenRouteEditor(bool bEdit);

    // the form
    Ui::VideoPtz* ui;
    // a focus or zoom button is held: its release sends that stop code
    int m_bFocusPressed;
    int m_bZoomPressed;
    // where the title strip was pressed, (0,0) when no drag runs
    QPoint m_ptPress;
    // the bound channel records patrols
    int m_bTrackSupport;
    // 0 preset tab, 1 patrol tab
    int m_nTab;
    // the next status query answers an event (quiet) rather than a user action
    int m_bStatusByEvent;

public:
    // the channel's routes as last read
    std::list<CCruiseBean> m_listCruise;
    // the chosen entry: its number (0 the recorded patrol, -1 none) and name
    int m_nCurCruiseId;
    QString m_strCurCruiseName;
    // the patrol last started here or reported running
    int m_nRunCruiseId;
    // the running patrol was started with the start button
    int m_bStartedHere;
    // the open route editor
    LivePatrolRoute* m_pRouteDlg;
    // the route list is read again when the patrol goes idle
    int m_bListStale;
    // the channel's recorded patrol
    CTrackCruiseBean m_oTrack;
};

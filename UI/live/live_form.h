#pragma once
// One live-view page of the main window, bound to one library screen: the resource panels on
// the left (channel tree, favourites, history, saved views, sequence resources) and the live
// grid with its play-control bar on the right. It wires the panels to the grid, saves the grid
// as a view, steps sequences, switches to full screen, reports the library's recording events
// and gives the main window what it needs to save and restore each screen per user.

#include "page_form.h"
#include "pending_events.h"

#include "EventBeans.h"
#include "Observer.h"
#include "SvcTypes.h"

#include <QList>
#include <QPointer>

#include <list>
#include <map>

class CViewBean;
class DevicePanel;
class PanelCtrlBtn;
class PanelCtrlBtnGroupPanel;
class QEvent;
class QKeyEvent;

namespace Ui {
class LiveForm;
}

class LiveForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT

public:
    // Windows of a live grid, and the layout a grid starts with (two by two).
    static constexpr int kWindowCount = 64;
    static constexpr int kDefaultLayout = 3;
    // The kind this page writes into the views it saves.
    static constexpr int kSavedViewKind = 1;

    // nScreen is the library screen the page's grid plays on (0, 2, 3 or 4).
    explicit LiveForm(int nScreen, QWidget* parent = nullptr);
    ~LiveForm() override;

    void InitPage() override;
    void OnClosePage() override;

    int GetScreen() const { return m_nScreenId; }
    COMMON_ID GetCurViewId() const { return m_lCurViewId; }
    bool IsFullScreen() const { return m_bFullScreen; }

    // Fills the layout and the resource of every window 0 to 63 of the record from the grid;
    // the record's id, name and other fields stay as the caller made them.
    void GetScreenView(CViewBean& oView);
    // Gives the page's history panel the channels back, in list order.
    void RecoverHistory(std::list<CHN_ID>& lstChn);
    // Sets the grid's layout and marks the view as the page's current one when it still exists;
    // plays nothing: the windows come back through OnPlayView.
    void RestoreLastScreen(VIDEO_LAYOUT_E enLayout, COMMON_ID lViewId);

    // Library thread: copies the recording events of group 14 for the GUI thread.
    void Update(CEventBean& event) override;

    // Which channels play in which windows of the live screens, shared by every live page and
    // usable before any page exists. The windows report on every refresh of their play status
    // (remove first, then add what they show); every registered channel tree rebuilds once,
    // 500 ms after the first change of a burst, to move its playing signs. GUI thread only.
    static void AddPlayingChn(CHN_ID lChnId, N_HWND hWnd);
    static void RemovePlayingWnd(N_HWND hWnd);
    static bool IsChnPlaying(CHN_ID lChnId);

    // channel -> the live windows playing it; a channel without windows is not kept. The map
    // of the live screens in the video windows' playing-channel map.
    static std::map<CHN_ID, std::list<N_HWND>>& PlayingChnMap;
    // the live pages' channel trees; a tree that goes without being removed is skipped
    static QList<QPointer<DevicePanel>> LiveChnPanelList;

public slots:
    void OnFullScreen();
    void onSaveAsView();
    void OnPrev();
    void OnNext();
    void OnPause();
    void OnResume();
    // Makes the view the page's current view and plays it.
    void OnPlayView(CViewBean& oView);
    // The sequence buttons follow the selected window and the whole-screen sequence.
    void updatePlayCtrl();

signals:
    void report_event(CEventBean* pEvent);
    void recover_history(std::list<CHN_ID>& lstChn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void on_btnView_clicked();
    void on_btnGroup_clicked();
    void OnFullScreenTimeout();
    void OnReportEvent(CEventBean* pEvent);
    void OnDeleteView(int nViewId);
    void OnOpenCollectDialog(CHN_ID lChnId);
    void OnHideShowCollectPanel(bool bShow);
    void OnRefreshDeviceChn(DEV_ID lDevId);

private:
    void ConnectSignals();
    // Puts the views and sequence buttons in their group by the user's rights, in their order.
    void ApplyPermissions();
    // Shows pBtn's panel, or folds it when pOtherBtn's panel is shown too.
    void ShowOrFoldPanel(PanelCtrlBtn* pBtn, PanelCtrlBtn* pOtherBtn);
    void EnterFullScreen();
    void LeaveFullScreen();
    // Steps or pauses the whole-screen sequence when one runs, else the selected window's own.
    void StepSequence(int nStep);

    // the form; owned
    Ui::LiveForm* ui;
    // shown full screen, with the play-control bar floating
    bool m_bFullScreen;
    // the saved view last played, restored or saved on this page; -1 none
    COMMON_ID m_lCurViewId;
    // the library screen, fixed at construction
    int m_nScreenId;
    // folds one button group of the left column when the other opens; owned
    PanelCtrlBtnGroupPanel* m_pBtnGroupPanel;
    // the play-control bar's own window flags, kept while it floats in full screen
    Qt::WindowFlags m_barFlags;
    // recording events on their way to the GUI thread
    PendingEvents m_pendingEvents;
};

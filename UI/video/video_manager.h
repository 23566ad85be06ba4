#pragma once
// The grid of up to 64 video windows bound to one library screen. It places the windows in a
// split layout, tells the library which native handle belongs to which window of the screen,
// keeps one window selected, maximises a window on double click, swaps two windows dragged
// onto each other, closes one or all windows and keeps the PTZ and fisheye panels beside the
// selected window. Pages use it as a plain widget and bind it to their screen with Init.

#include "AvBeans.h"
#include "SvcTypes.h"
#include "ViewBeans.h"

#include <QPointer>
#include <QWidget>

class CFisheyeEx;
class LayoutManager;
class VideoCameraInfo;
class VideoPlay;
class VideoPtz;

namespace Ui {
class VideoManager;
}

class VideoManager : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxPane = 64;
    // Windows a grid places for a layout: the two-by-two grid stands in for layouts 1, 5 and 6,
    // which the grid has no geometry of its own for, so they size four windows.
    static int GridWndCount(int nLayout);

    explicit VideoManager(QWidget* parent = nullptr);
    ~VideoManager() override;

    // Binds the grid to a library screen; nWndNum windows (0-64) are made at once.
    void Init(int nScreenId, bool bLive, int nWndNum);
    // The smallest layout that holds n windows.
    void SetLayoutByCount(int n);
    // The selected window, null when none is selected.
    VideoPlay* GetSelPane() const;
    int GetSelPaneIndex() const { return m_nSelPane; }
    // Window n, null when it does not exist.
    VideoPlay* GetPane(int n) const;
    void ClosePane(int n);
    void CloseAll();
    void SetFullScreenState(bool bFull);
    // The grid as a view: a resource per window 0-63 and the current layout.
    void GetCurView(CViewBean& view);
    bool IsValidPane(int n) const;
    // The window for a single play request.
    int GetFreePane();
    virtual void ResetScreen();

    int GetScreenId() const { return m_nScreenId; }
    VIDEO_LAYOUT_E GetLayout() const { return m_enLayout; }
    bool IsMaximized() const { return m_bMaximized; }
    bool IsLive() const { return m_bLive; }
    LayoutManager* GetLayoutManager() const { return m_pLayout; }
    // The floating panels, each made here when first needed.
    VideoPtz* GetPtzPanel();
    CFisheyeEx* GetFisheyePanel();
    // stream information panel
    VideoCameraInfo* GetCameraInfoPanel();
    // The handle table the library holds for the screen.
    const N_HWND* GetWndTable() const { return m_hWnd; }

signals:
    void sel_chn(CHN_ID lChnId);
    void sel_patrol(int nSeqId);
    void ptzOpened();
    void sig_full_screen();
    void playstatus_changed(VIDEO_PLAY_TYPE_E enType, CHN_ID lChnId, N_HWND hWnd);
    void sel_pane_refresh();
    void close_all_panel();

public slots:
    void SetSelPane(int nPaneId);
    void OnDoubleClickPane(int nPaneId);
    void OnCloseAllInThread();
    void SetPaneLayout(VIDEO_LAYOUT_E enLayout);
    void OnShowPtz(int nId);
    void OnSwapWnd(int nSrc, int nDes);
    void OnCloseWnd(int nWndId);
    void resetPtzPos(int paneId);
    void resetPtzPos();
    void onShowFisheye(int nId);
    void OnRefreshPlayStatus(int nId);
    void OnSetFisheyeFixPtzMode(int lWndId, FISHEYE_FIX_MODE_E lFixMode, FISHEYE_PTZ_MODE_E lPtzMode, bool bisFisheye);
    void UpdatePaneSelStatus(int nPaneId);
    void setDigitalOffSlot(int lWndId);
    // stream information panel
    void OnViewCameraInfo(int nId);
    // "Snapshot All": through the manual snapshot dialog in manual mode, else at once
    void OnClickSnapAll();
    // every existing window that shows video takes a snapshot
    void SnapAll();
    // a window's "Client Configuration": the configuration dialog at its video page
    void OnSysCfg();

protected:
    // Connects window n's signals to the grid; live grids add their own.
    virtual void ConnectPane(int nPaneId);
    void hideEvent(QHideEvent* event) override;

    void CreatePanels();
    void CreatePane(int n);
    void UpdatePaneList();
    void SyncLayout();
    void UpdatePanels(int nPlayType);
    void BindPtzPanel(int n);
    void BindFisheyePanel(int n);
    void ShowPtzPanel(int n);
    void ShowFisheyePanel(int n);
    QPoint GetPanelPos(int n, QWidget* pPanel) const;
    // Hides a floating panel that exists.
    static void HidePanel(QWidget* pPanel);
    // The page the floating panels belong to: the grid's parent when it was bound to its screen.
    QWidget* PanelOwner() const;
    // Keeps a shown stream information panel on window n.
    void UpdateCameraInfo(int n);
    // Stops every existing window and resets the screen (live grids), or asks the page to.
    void CloseAllWindows();

    // the form
    Ui::VideoManager* ui;
    // the geometry of the split layouts, over the form's grid layout
    LayoutManager* m_pLayout;
    // the windows by index, and their video handles as the library gets them
    VideoPlay* m_pPlay[kMaxPane];
    N_HWND m_hWnd[kMaxPane];
    // the floating panels
    VideoPtz* m_pPtz;
    CFisheyeEx* m_pFisheye;
    VideoCameraInfo* m_pCameraInfo = nullptr;
    QPointer<QWidget> m_pPanelOwner;
    // selected window, -1 none
    int m_nSelPane;
    // the library screen, -1 until Init
    int m_nScreenId;
    // the current layout, 27 until the first layout change
    VIDEO_LAYOUT_E m_enLayout;
    // one window fills the grid
    bool m_bMaximized;
    // live grid or playback grid
    bool m_bLive;
};

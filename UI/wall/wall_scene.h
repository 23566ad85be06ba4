#pragma once
// The canvas on which one video wall is shown and edited. All its geometry is kept in wall
// units, 10080 per screen side; every conversion to canvas pixels (for placing widgets and
// painting) and to the wall's real output pixels (for what the operator reads and types) is
// recomputed from the current canvas size, so a resize needs no bookkeeping.

#include "waitingdlg.h"
#include "wall_geometry.h"

#include "EventBeans.h"
#include "VideoWallBeans.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <list>

namespace Ui {
class WallScene;
}

class WallCustomScreen;
class WallLedPane;
class WallPane;
class WallScreen;
class WallScreenInfo;

class WallScene : public WaitTaskWidget
{
    Q_OBJECT

public:
    WallScene(bool bLoadCurScene, QWidget* parent = nullptr);
    ~WallScene() override;

    // Loads a wall's geometry and bindings; no window widget is touched. Callers set the wall
    // first and then a scene.
    void SetWall(const CVideoWallInfo& wall, const CADUCapability& cap);
    const CVideoWallInfo& GetWallInfo() const { return m_oWallInfo; }
    const CADUCapability& GetCapability() const { return m_oCapability; }

    // The drawing area in canvas pixels.
    int GetDrawWidth() const;
    int GetDrawHeight() const;

    // Wall units to canvas pixels and back.
    int Pos2ScreenX(int x) const;
    int Pos2ScreenY(int y) const;
    int Screen2PosX(int px) const;
    int Screen2PosY(int py) const;

    QRect GetCellArea(int rows, int columns, int row, int column, int rowSpan, int columnSpan) const;
    bool TouchesUnboundScreen(const QRect& area) const;

    // The canvas's wall arithmetic as it stands.
    WallGeometry Geometry() const;
    // Where the drawing hint goes now (empty while the canvas shows none).
    QRect HintRect() const;
    const std::list<ScreenArea>& GetScreenAreas() const { return m_listScreenArea; }
    int GetPixelWidth() const { return m_lPixelWidth; }
    int GetPixelHeight() const { return m_lPixelHeight; }
    const int* MaxXPos() const { return &m_lMaxXPos; }
    const int* MaxYPos() const { return &m_lMaxYPos; }
    WallCustomScreen* Preview() const { return m_pPreview; }

    // The text of a screen's binding: the device and channel of an online channel.
    QString GetBindText(CHN_ID lChnId) const;

    // Editing mode: 0 operation (no drawing, no hint), 2 a local scene without the decoder.
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    // A window id for a window that exists only on a canvas in mode 2: negative, never handed out
    // twice, so that hosts adding windows of their own cannot collide with those drawn here.
    static long long NewLocalWndId();

    // Replaces every window and LED widget by those of the scene.
    void SetScene(const CVideoWallScene& scene);
    void ClearSelection();
    // 0 windows, 1 virtual LEDs, 3 the current type again.
    void SetShowType(int nType);
    int GetShowType() const { return m_nShowType; }
    // Right-button drawing: the windows let the mouse through to the canvas while it is on.
    void SetDrawMode(bool bOn);

    WallScreen* CreateScreen(CVideoWallSceneWndBean& wnd);
    void UpdateSceneWnds();
    void SortScreensByLayer();
    void SetScreenLayer(WallScreen* pScreen, int nLayer);
    void ClearWidgets();
    int GetNextLayer() const { return m_lNextLayer; }
    const QList<WallScreen*>& GetScreens() const { return m_listScreen; }

    // The scene the wall shows now, read from the decoder.
    void LoadCurScene();
    const CVideoWallScene& GetScene();
    // The wall's LED boxes, without gathering every window's panes as GetScene() does.
    const std::list<CVideoWallLEDBean>& GetLedBeans() const { return m_oScene.m_listLed; }
    // Applies a window change report (entries of window and wall ids, one kind); true when
    // the canvas changed.
    bool UpdateScreens(const std::list<CEventEntry>& lstEntry, int nKind);
    bool UpdateScreen(COMMON_ID lWndId, int nKind);
    WallScreen* GetSelScreen() const { return m_pSelScreen; }
    WallPane* GetSelPane() const;
    WallScreen* FindScreen(long long lWndId) const;
    bool IsSceneEmpty() const { return m_oScene.m_listWnd.empty(); }
    void RefreshScreens() { update(); }
    void RefreshPaneStatus();
    void ClearAlarmWnd();
    // Puts a window where its state says: a maximised single-pane window or sequence over the
    // screens it covers, any other on its own area.
    void PlaceScreen(WallScreen* pScreen);
    // The area of the screens that a window area covers.
    QRect GetMaxArea(const QRect& area) const;

    // Drawing windows and LEDs with the right button: the test made as a drag starts, and the
    // ends of a drag over windows (type 0) or LEDs (type 1).
    bool CanDrawScreen();
    void OpenScreenByDraw(const QPoint& topLeft, const QPoint& bottomRight);
    void AddLedByDraw(const QPoint& topLeft, const QPoint& bottomRight);
    // May a window open on the area: adjusts it to the decoder's opening mode, gives its binding.
    bool CheckScreenArea(QRect& area, qint64& bindId);
    bool OpenScreen(QRect& area, qint64& bindId, bool bNoSnap);
    // Opens one window per area at once, numbered in list order.
    bool OpenScreens(QList<QRect>& areas, qint64& bindId);
    void OpenScreenByCoord();
    void SnapToScreenEdges(QRect& area) const;
    void ApplyMinScreenSize(QRect& area);
    int GetUsedPaneCount() const;
    void EditScreen(CVideoWallSceneWndInfo& wnd, bool bNoSnap);
    // Closes every window; false when the decoder refused, and nothing was closed.
    bool CloseAllScreens();

    // Whole-wall operations.
    void StartAllPlay();
    void StopAllPlay();
    void SortByPos();
    bool SetGroupPatrolStatus(bool bOn);
    bool StartWallPatrol(COMMON_ID lSeqId);
    void PauseWallPatrol(bool bPause);
    bool StopWallPatrol();
    void MaximizeScreen(WallScreen* pScreen);
    void LockAllScreens();
    void UnlockAllScreens();

    // Replaces every window by the windows of a split layout (21: a custom grid).
    void SplitScene(int nLayout);
    // Whether a window may take a new layout within the wall's pane limit.
    bool CheckSplitCount(WallScreen* pScreen, int nLayout);

    // Virtual LEDs: boxes from records, the decoder's change reports, and the tool bar's
    // operations on all of them.
    WallLedPane* CreateLedPane(CVideoWallLEDBean& bean);
    void AddOrUpdateLed(CVideoWallLEDBean& bean);
    bool RemoveLed(COMMON_ID lLedId);
    bool UpdateLeds(const std::list<CEventEntry>& lstEntry, int nKind);
    bool UpdateLed(COMMON_ID lLedId, int nKind);
    bool IsLedAreaValid(COMMON_ID lLedId, const QRect& area);
    void DelAllLed();
    void EnableAllLed(bool bEnable);
    int GetLedFontPixel(int nSize) const;
    const QList<WallLedPane*>& GetLeds() const { return m_listLed; }
    WallLedPane* FindLed(COMMON_ID lLedId) const;

signals:
    void select_changed();
    void sel_patrol(int nSeqId);
    void show_screen_coord(bool bShow);
    void show_led_coord(bool bShow);
    void show_ptz(WallScreen* pScreen, bool bShow);
    void sel_chn(CHN_ID lChnId);
    void finish_playback(WallPane* pPane);
    void refresh_play_time(N_TIME_T lTime, WallPane* pPane);
    void alarm_screen_changed();

public slots:
    // The frames' conversions; each output is filled before the emit returns.
    void OnScreen2PosX(const int& x, qint32& pos);
    void OnScreen2PosY(const int& y, qint32& pos);
    void OnPos2Screen(const QRect& pos, QRect& screen);
    void OnPos2Pixel(const QRect& pos, QRect& pixel);
    void OnPixel2Pos(const QRect& pixel, QRect& pos);
    // Moves the preview rectangle over an area given in real pixels.
    void OnWndAreaChanged(QRect& area);

    // A window asks to be the selected one.
    void OnScreenSelected(WallScreen* pScreen, bool bMultiSel);
    void OnScreenMoved(CVideoWallSceneWndInfo& wnd);
    void OnEditScreen(CVideoWallSceneWndInfo& wnd);
    void OnScreenToTop(WallScreen* pScreen);
    void OnScreenToBottom(WallScreen* pScreen);
    void OnScreenClosed(WallScreen* pScreen);
    // Spreads channels over panes from a window's pane on.
    void OnBatchPlay(WallScreen* pScreen, COMMON_ID lSubWndId, QList<CHN_ID>& lstChn, int nStream, bool bScreen);
    void OnOperateFinished(CVideoWallSceneSubWndInfo* pBean, int nWndId, int nResult);
    void OnStopPlayFinished(int nWndId, int nSubWndId);
    void OnOperateFinished(CVideoWallSceneWndInfo* pBean);
    void OnPaneDoubleClicked(WallScreen* pScreen);
    void OnMaxWnd(WallScreen* pScreen);
    void OnShowPtz(WallScreen* pScreen, bool bShow);
    void OnStartPreview();
    // LEDs: add on an area (all zeros: the upper half of the wall), edit, delete, enable, and the
    // automatic font size of a record.
    void OnAddLed(QRect& oArea);
    void OnEditlLed(COMMON_ID lLedId);
    void OnDellLed(COMMON_ID lLedId);
    void OnEnablelLed(COMMON_ID lLedId, bool bEnable);
    void OnCalcAutoSize(CVideoWallLEDBean& oBean);

private slots:
    void onLedPaneMoved(COMMON_ID lLedId, QRect& oVmsArea);
    void OnCalRealPointSize(int nSize, double& dOut);
    void OnCheckLedArea(COMMON_ID lLedId, QRect& oArea, bool& bOk);
    void createLedPaneSlot(CVideoWallLEDBean& bean);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void OnTaskDone(int nResult, TaskThread* pThread) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SetScreenMinSize(QWidget* pWidget);
    // The decoder's minimum window size in pixels and the output format's pixels; false when
    // there is no minimum to keep to.
    bool MinScreenSize(long long& nMinW, long long& nMinH, int& nFmtW, int& nFmtH) const;
    // Runs a window coordinate dialog over the preview rectangle; true when it was accepted.
    bool ExecAreaDialog(WallScreenInfo& dlg);
    // Applies a change report's entries of this wall, one object at a time.
    bool UpdateEntries(const std::list<CEventEntry>& lstEntry, int nKind, bool (WallScene::*update)(COMMON_ID, int));
    // Shows why a drag draws nothing, once per drag.
    void ShowDrawRefusal(const QString& strText);
    void StartPlayTask(const QList<CVideoWallLiveParam>& lstParam);
    // Frames the LED dialog: preview, coordinates on every box, the canvas's answers.
    void RunLedDialog(const CVideoWallLEDBean& bean);
    void Log(int nLevel, int nLine, const QString& strText) const;

    // the form
    Ui::WallScene* ui;
    // the wall, its decoder's capability and editing mode
    CVideoWallInfo m_oWallInfo;
    CVideoWallScene m_oScene;
    CADUCapability m_oCapability;
    int m_nMode;
    // the wall's geometry: size in wall units, real pixels, screens with their bindings
    int m_lMaxXPos;
    int m_lMaxYPos;
    int m_lNextLayer;
    int m_lPixelWidth;
    int m_lPixelHeight;
    std::list<ScreenArea> m_listScreenArea;
    // drawing with the mouse
    bool m_bShowDrawRect;
    QPoint m_oCurPos;
    QPoint m_oPressPos;
    QPoint m_oStartPos;
    QPoint m_oLastPos;
    bool m_bDrawing;
    // the refusal of this drag was told once already
    bool m_bDrawRefusalShown;
    bool m_bLoadCurScene;
    // the window widgets in ascending layer order, and the selected one
    QList<WallScreen*> m_listScreen;
    WallScreen* m_pSelScreen;
    // the LED boxes
    QList<WallLedPane*> m_listLed;
    // what is shown
    int m_nShowType;
    bool m_bRightDrag;
    bool m_bLedEditing;
    // the preview rectangle of a coordinate dialog
    WallCustomScreen* m_pPreview;
    // where the drawing hint was painted last
    QRect m_rcHint;
};

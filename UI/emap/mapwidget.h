#pragma once
// The map canvas: a graphics view of one map picture with its hot points and hot zones. It owns the
// items and is the parent of their live pop-ups, of which it allows a few at a time. Every map,
// element and view position lives with the service; the canvas keeps a copy of the shown map only.

#include "CommonBeans.h"
#include "EmapBeans.h"
#include "SvcTypes.h"

#include <QGraphicsView>
#include <QList>
#include <QPixmap>

#include <string>

class MapAlarmDlg;
class MapGraphicsItem;
class MapPlaybackDlg;
class MapPreviewPanel;
class MapScene;
class QPushButton;
class QSlider;
class WidgetForm;

class MapWidget : public QGraphicsView
{
    Q_OBJECT

public:
    // Live pop-ups opened from hot points at the same time, at the most.
    static const int kMaxLiveWnd = 4;

    explicit MapWidget(QWidget* parent = nullptr);
    ~MapWidget() override;

    // Shows no map.
    void ClearMap();
    // Loads and shows the first root map, fitted to the view.
    bool LoadRootMap();
    void ShowMapButtons(bool bShow);
    // The picture, scene and current map of one map, without its items.
    bool LoadMap(COMMON_ID mapId, bool bReset);
    // Rebuilds the items of the current map.
    void LoadItems();
    // Shows or hides the hot points by the kinds of their channels.
    void ApplyShownKinds();
    void UpdateOverviewRect();

    void SetMode(bool bReview);
    // A map changed on the server.
    void OnMapChanged(COMMON_ID mapId, int flag);
    void DelayRefreshAlarm();
    void DelayRefreshChn();

    // Creates the item of an element at its position, in the canvas's mode, on the scene.
    MapGraphicsItem* AddItem(const CEmapPointBean& element);
    // Items whose live pop-up exists.
    int GetLiveWndCount() const;
    // The text of the refusal of one pop-up too many.
    static QString LiveLimitText();
    // The cloud account of config.ini, which decides whether points of cloud devices are shown.
    static void GetCloudUser(std::string& strUser);

    QGraphicsScene* Scene() const;
    const QList<MapGraphicsItem*>& Items() const { return m_listItem; }
    const CEmapBean& CurrentMap() const { return m_currentMap; }
    int BaseZoomLevel() const { return m_nBaseZoomLevel; }
    double ZoomValue() const { return m_dZoomValue; }
    QSlider* ZoomSlider() const { return m_pZoomSlider; }
    MapPreviewPanel* PreviewPanel() const { return m_pPreviewPanel; }
    MapPlaybackDlg* PlaybackDlg() const { return m_pPlaybackDlg; }
    QPushButton* AddMapButton() const { return m_pAddMapBtn; }

signals:
    void drawRectSig(double dX, double dY, double dWidth, double dHeight);
    void root_map_exist(bool bExist);
    void current_map(CEmapBean& map);
    void setBtnVisible(bool bVisible);
    void openVideo(WidgetForm* pLiveWdt, QPoint pos);
    void show_video(bool bShow);
    void updateCloseAll(bool bEnable);
    void setSelChecked(bool bChecked);
    void setAlarmCheck(bool bChecked);
    void setVideoCheck(bool bChecked);
    void setDoorCheck(bool bChecked);

public slots:
    void closeAlarmDlg();
    void OnUpdateCloseAll();
    void OnZoomin();
    void OnZoomout();
    void OnReset();
    void RubberBandDragMode();
    void ScrollHandDragMode();
    void sliderValueChanged(int sliderValue);
    void hScrollBarValueChanged(int hVar);
    void vScrollBarValueChanged(int vVar);
    void goToSelfMap(COMMON_ID lHotzoneId);
    void backParentMapSlot(COMMON_ID mapId);
    void openVideoSlot(WidgetForm* liveWdt, MapGraphicsItem* grapItem);

    void OnSelect(bool bSel);
    void OnClearSel();
    void OnClearAlarm();
    void showAlarmDlg(COMMON_ID itemId);
    void playbackVideo(CHN_ID lItemId);
    void resetPos(int nWidth, int nHeight, bool isShow);
    void moveMapSlot(double startX, double startY, double width, double height);
    void OnFilterMap();
    void OnAlarmFilter(bool bAlarm);
    void OnVideoFilter(bool bVideo);
    void OnDoorFilter(bool bDoor);
    void OnFilterMap(QList<CHN_TYPE_E>& kinds);
    void clearAlarmSlot(MapGraphicsItem* pMapGraphicsItem, bool isShowMsg);
    void FindItem(COMMON_ID id);
    void closeAllLiveWdtSlot();
    void ClosePlaybackSlot();
    void selectOneSlot(MapGraphicsItem* pItem);
    void OnRefreshChn();
    void OnRefreshAlarm();

    // Editing, in edit mode: the first root map, a hot zone at the view's centre, the editor of
    // the one selected element, deleting the selected elements or one item's own.
    void addMapBtnClick();
    void onAddArea();
    void onEdit();
    void onDel();
    void onDelGrapItem(MapGraphicsItem* grapItem);
    // Asks, then deletes the zones and then the points; a failure of either is shown and does not
    // stop the other.
    void DelItems(std::list<CBatchTaskResult>& oZoneResult, std::list<CBatchTaskResult>& oPointResult);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Channels, devices and groups dragged from the channel tree become hot points, in edit mode.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Places a point for the channel at (x, y) of the scene; false when it was not added. In a
    // batch a channel already on the map is passed over silently.
    bool AddHotPoint(CHN_ID chnId, bool bBatch, double x, double y);
    // Places the cameras of an organisation or group, or the sub-devices of a device, side by
    // side from (x, y) towards the side of the picture with more room.
    void AddGroupCameras(COMMON_ID orgId, double x, double y);
    void AddSubDevices(DEV_ID devId, double x, double y);
    void AddInRow(const QList<CHN_ID>& listChn, double x, double y);

    void RestorePosition();
    void SaveThumbnail();
    void ConnectItem(MapGraphicsItem* grapItem);
    // Takes every item off the scene; they are deleted once no item handler runs any more.
    void RetireItems();
    void FlushRetired();
    void CloseAlarmDlgAndFlags();
    static void ShowMsg(int nKind, const QString& strText);

    // the picture and zoom
    QPixmap m_picture;
    double m_dZoomValue;
    MapScene* m_pScene;
    // the controls over the view
    QSlider* m_pZoomSlider;
    QPushButton* m_pAddMapBtn;
    QPushButton* m_pResetBtn;
    QPushButton* m_pZoomInBtn;
    QPushButton* m_pZoomOutBtn;
    QWidget* m_pZoomPanel;
    // the fit of the picture to the view and to the overview
    int m_nBaseZoomLevel;
    double m_dNativeWidth;
    double m_dNativeHeight;
    double m_dFitWidth;
    double m_dFitHeight;
    double m_dThumbWidth;
    double m_dThumbHeight;
    bool m_bFitPending;
    bool m_bOverviewMoving;
    bool m_bOverviewExpanded;
    bool m_bRestoring;
    // mode, alarm dialog, delayed refreshes, filters and selection
    bool m_bReview;
    bool m_bAlarmDlgJustOpened;
    bool m_bAlarmDlgOpen;
    bool m_bAlarmRefreshPending;
    bool m_bChnRefreshPending;
    bool m_bVideoFilter;
    bool m_bAlarmFilter;
    bool m_bDoorFilter;
    bool m_bSelecting;
    // the shown map and its items
    CEmapBean m_currentMap;
    QList<MapGraphicsItem*> m_listItem;
    QList<CHN_TYPE_E> m_listShownKinds;
    // items taken off the scene while one of their handlers may still run, and that handler depth
    QList<MapGraphicsItem*> m_listRetired;
    int m_nHandlerDepth;
    // companions
    MapAlarmDlg* m_pAlarmDlg;
    MapPreviewPanel* m_pPreviewPanel;
    MapPlaybackDlg* m_pPlaybackDlg;
};

#pragma once
// One element drawn on the map canvas: a hot point (a channel, drawn as a pin) or a hot zone (a
// sub-map, drawn as a label). It is dragged and saved in edit mode, blinks while its point has
// alarms in review mode, and opens its channel's live video in a small pop-up window.

#include "EmapBeans.h"
#include "SvcTypes.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>

class MapWidget;
class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class WidgetForm;

class MapGraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // The blink period of the alarm dot.
    static const int kBlinkMs = 600;

    MapGraphicsItem(const CEmapPointBean& point, bool bCloudDev);
    ~MapGraphicsItem() override;

    void SetAlarmState(bool bAlarm);
    void RefreshChnInfo();
    void SetPointInfo(const CEmapPointBean& point);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // the element record, as last stored
    CEmapPointBean m_pointBean;
    // the point's device was found by its device code
    bool m_bCloudDev;
    // review mode (true) or edit mode
    bool m_isReviewMode;
    // the icon, its rectangle in item coordinates, and the alarm dot
    QRect m_rect;
    QPixmap m_pixmap;
    QPixmap m_dotPixmap;
    // alarm display: the dot in this blink phase, the point has related alarms, the blink clock
    bool m_isDotShown;
    bool m_hasAlarm;
    QTimer* m_pBlinkTimer;
    // channel type of the point's channel; 10 while not read
    int m_nChnType;
    // the canvas: the pop-up's parent, and the count of open pop-ups
    MapWidget* m_pMapWidget;
    // the live pop-up while one exists, and whether it is shown
    WidgetForm* m_pLiveWdt;
    bool m_isLiveShown;

signals:
    void backToSlefMap(COMMON_ID lId);
    void clearAlarmSig(MapGraphicsItem* pItem, bool bClear);
    void deleteItemSelf(MapGraphicsItem* pItem);
    void showAlarmDlgSig(COMMON_ID lId);
    void playbackSig(COMMON_ID lChnId);
    void openVideo(WidgetForm* pLiveWdt, MapGraphicsItem* pItem);
    void closeAlarmSig();
    void selectOne(MapGraphicsItem* pItem);
    void selectOrignals();
    void wdtStatusChanged();

public slots:
    void setReviewMode(bool isReviewMode);
    void preview();
    void wdtClosedSlot(WidgetForm* pWdt);
    void showVideoSlot(bool bShow);

private slots:
    void deleteActionTriggered();
    void clearAlarmActionTriggered();
    void showAlarmActionTriggered();
    void playback();
    void onChangeColor(QAction* pAction);
    void ShowHideDot();
    void closePlayView();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void BuildMenus();
    // The outline, label and tooltip, made once for the icon and name rather than at each paint.
    void PrepareDrawing();
    void StopBlinking();
    // Where the dot is drawn, in item coordinates.
    QRectF DotRect() const;
    // Saves the record; a refusal is shown and the record goes back to stored.
    bool SaveRecord(const CEmapPointBean& stored);
    // Runs a context menu with the item selected as by a left click.
    void RunMenu(QMenu* pMenu, QGraphicsSceneMouseEvent* event);

    // what paint() draws of the icon's size and the name
    QPainterPath m_outline;
    QString m_strLabel;
    // the menus: edit (colours, delete) and review (live, playback, alarms)
    QMenu* m_pEditMenu;
    QMenu* m_pColorMenu;
    QAction* m_pColorActions[7];
    QActionGroup* m_pColorGroup;
    QAction* m_pDeleteAction;
    QMenu* m_pReviewMenu;
    QAction* m_pLiveAction;
    QAction* m_pPlaybackAction;
    QAction* m_pShowAlarmAction;
    QAction* m_pClearAlarmAction;
};

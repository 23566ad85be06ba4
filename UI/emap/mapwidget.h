#pragma once
// The map canvas: a graphics view of one map with its hot points and hot zones. It owns the
// items and is the parent of their live pop-ups, of which it allows a few at a time.

#include "EmapBeans.h"

#include <QGraphicsView>
#include <QList>

class MapGraphicsItem;
class QGraphicsScene;

class MapWidget : public QGraphicsView
{
    Q_OBJECT

public:
    // Live pop-ups opened from hot points at the same time, at the most.
    static const int kMaxLiveWnd = 4;

    explicit MapWidget(QWidget* parent = nullptr);
    ~MapWidget() override;

    // Creates the item of an element at its position, in the canvas's mode, on the scene.
    MapGraphicsItem* AddItem(const CEmapPointBean& element);
    // Items whose live pop-up exists.
    int GetLiveWndCount() const;
    // The text of the refusal of one pop-up too many.
    static QString LiveLimitText();

    QGraphicsScene* Scene() const { return m_pScene; }
    const QList<MapGraphicsItem*>& Items() const { return m_listItem; }

private:
    // the scene of the shown map; owns the items
    QGraphicsScene* m_pScene;
    // the items of the shown map, in the order they were added
    QList<MapGraphicsItem*> m_listItem;
};

#include "map_scene.h"

MapScene::MapScene(QObject* parent) : QGraphicsScene(parent) {}

// Deliberately empty: neither forwarded to items nor accepted or ignored.
void MapScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    Q_UNUSED(event);
}

void MapScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    Q_UNUSED(event);
}

void MapScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    Q_UNUSED(event);
}

#include "facepic_view.h"

#include "map_scene.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>

FacePicView::FacePicView(QWidget* parent) : QGraphicsView(parent), m_pScene(new MapScene(nullptr))
{
    setScene(m_pScene);
}

FacePicView::~FacePicView()
{
    delete m_pScene;
}

void FacePicView::SetPixmap(const QPixmap& pic)
{
    m_pScene->clear();
    if (!pic.isNull())
        m_pScene->addPixmap(pic);
    // A scene's own rectangle only grows: a small picture after a large one would not be
    // centred.
    m_pScene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(pic.size())));
}

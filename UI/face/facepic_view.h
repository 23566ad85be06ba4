#pragma once
// A picture at its natural size in a scrolling view: larger than the view it scrolls, smaller it
// sits in the middle.

#include <QGraphicsView>

class MapScene;
class QPixmap;

class FacePicView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit FacePicView(QWidget* parent = nullptr);
    ~FacePicView() override;

    // Replaces whatever the view showed; a null picture leaves it empty.
    void SetPixmap(const QPixmap& pic);

private:
    // the view's own scene
    MapScene* m_pScene;
};

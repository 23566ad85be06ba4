#pragma once
// The picture viewer that takes the grid's place for local pictures. For now it takes the page's
// calls and shows nothing; the local-pictures work gives it its pages.

#include "AvBeans.h"

#include <QWidget>

#include <map>

class CShowPictureWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CShowPictureWidget(QWidget* parent = nullptr);

    void SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures);
    void Clear();

signals:
    void mouse_move();
};

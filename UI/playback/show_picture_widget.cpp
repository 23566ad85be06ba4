#include "show_picture_widget.h"

CShowPictureWidget::CShowPictureWidget(QWidget* parent) : QWidget(parent) {}

void CShowPictureWidget::SetPictures(const std::map<CHN_ID, SNAP_LIST>& mapPictures)
{
    Q_UNUSED(mapPictures);
}

void CShowPictureWidget::Clear() {}

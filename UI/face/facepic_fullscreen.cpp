#include "facepic_fullscreen.h"
#include "ui_facepic_fullscreen.h"

#include <QKeyEvent>

FacePicFullScreen::FacePicFullScreen(QWidget* parent) : QWidget(parent), ui(new Ui::FacePicFullScreen)
{
    ui->setupUi(this);
    // A window of its own although it has a parent, which it blocks while shown.
    setWindowFlags(Qt::Window);
    setWindowModality(Qt::WindowModal);
}

FacePicFullScreen::~FacePicFullScreen()
{
    delete ui;
}

void FacePicFullScreen::SetPixmap(const QPixmap& pic)
{
    ui->scenePic->SetPixmap(pic);
}

void FacePicFullScreen::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
}

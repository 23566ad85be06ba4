/*
 * Records the preview's geometry at every resize. BringToFront minimizes the widget and then
 * reactivates it, keeping it maximized if it was, restores the recorded geometry and raises it.
 */
#include "wall_custom_screen.h"
#include "ui_wall_custom_screen.h"

WallCustomScreen::WallCustomScreen(QWidget* parent) : QWidget(parent), ui(new Ui::WallCustomScreen)
{
    ui->setupUi(this);
    m_oRect = QRect();
    // frameless only: the preview stays a child of the canvas
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

WallCustomScreen::~WallCustomScreen()
{
    delete ui;
}

void WallCustomScreen::resizeEvent(QResizeEvent* event)
{
    m_oRect = geometry();
    QWidget::resizeEvent(event);
}

void WallCustomScreen::BringToFront()
{
    const Qt::WindowStates state = windowState();
    setWindowState(Qt::WindowMinimized);
    // A maximized preview stays maximized; any other state becomes plain active.
    setWindowState((state & Qt::WindowMaximized) ? (Qt::WindowActive | Qt::WindowMaximized) : Qt::WindowActive);
    setGeometry(m_oRect);
    raise();
}

#include "splash_screen.h"

#include "ui_splash_screen.h"

SplashScreen::SplashScreen(QWidget* parent) : QDialog(parent), ui(new Ui::SplashScreen)
{
    ui->setupUi(this);
    // A frameless window of its own. Where the window manager can be bypassed, doing so would
    // also keep it from giving keyboard focus to the windows that follow, so it is not bypassed.
    setWindowFlags(Qt::WindowFlags(0xC1B) & ~Qt::X11BypassWindowManagerHint);
    ui->frame->setObjectName(QStringLiteral("LoadingPic"));
}

SplashScreen::~SplashScreen()
{
    delete ui;
}

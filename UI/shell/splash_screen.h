#pragma once
// The window shown while the service starts and the login runs. Its picture and colours come
// from the style sheet, which addresses its frame by name.

#include <QDialog>

namespace Ui {
class SplashScreen;
}

class SplashScreen : public QDialog
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

private:
    // the form
    Ui::SplashScreen* ui;
};

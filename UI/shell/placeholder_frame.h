#pragma once
// The window that stands for the main window after the login until the main window exists:
// it shows and hides itself as the main window does and ends the client when it is closed.

#include <QWidget>

class PlaceholderFrame : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderFrame(QWidget* parent = nullptr);

    // Shows the window after a login, or hides it; nothing happens when it is already so.
    Q_INVOKABLE void ShowFrame(bool bShow);
    // The start after the first login: the window shows itself maximised.
    void Init();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
};

#pragma once
// Opens every dialog and pop-up window of the client centred over the window it belongs to: its
// parent's window, or the main window when it has none (the screen while the main window is
// hidden), whoever creates it. A window the code or the operator put somewhere keeps its place;
// menus, tool tips, maximised and full-screen windows are left alone. The client's dialog base
// places itself the same way. A window is placed while it shows, before it is mapped, never later.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    // Starts placing the application's windows (once).
    static void Install();
    // The window that windows without a parent open over.
    static void SetMainWindow(QWidget* pWindow);
    static QWidget* MainWindow();
    // Whether the placer centres this window when it shows.
    static bool Places(const QWidget* pWindow);
    // Whether the window is showing but the window system has not yet been asked to map it: the
    // only time it is placed. A window manager frames and places a mapped window; a move racing
    // that leaves Qt with a wrong idea of where the window stands, and every list and menu opened
    // from it then opens away from its control.
    static bool BeforeMapped(const QWidget* pWindow);
    // Where the display server shows the window's own area, or false where that cannot be asked
    // (no X server: the offscreen platform, another system).
    static bool ShownAt(const QWidget* pWindow, QPoint& ptShown);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    explicit WindowPlacer(QObject* parent);

    static QPointer<QWidget> s_pMainWindow;
};

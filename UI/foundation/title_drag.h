#pragma once
// Moving a frameless window by its own title bar.

#include <QWidget>
#include <QWindow>

// Hands the drag of pTarget to the window system when it can move windows itself, which keeps
// window-manager snapping and multi-screen moves working. False where the platform cannot (no
// window manager, offscreen) or pTarget is not a window: the caller then moves it by hand.
inline bool TryStartSystemMove(QWidget* pTarget)
{
    if (pTarget == nullptr || !pTarget->isWindow())
        return false;
    QWindow* pWindow = pTarget->windowHandle();
    return pWindow != nullptr && pWindow->startSystemMove();
}

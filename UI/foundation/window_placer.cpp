#include "window_placer.h"

#include "dialogex.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

QPointer<QWidget> WindowPlacer::s_pMainWindow;

WindowPlacer::WindowPlacer(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("WindowPlacer"));
}

void WindowPlacer::Install()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr || pApp->findChild<WindowPlacer*>(QStringLiteral("WindowPlacer"), Qt::FindDirectChildrenOnly))
        return;
    pApp->installEventFilter(new WindowPlacer(pApp));
}

void WindowPlacer::SetMainWindow(QWidget* pWindow)
{
    s_pMainWindow = pWindow;
}

QWidget* WindowPlacer::MainWindow()
{
    return s_pMainWindow.data();
}

bool WindowPlacer::Places(const QWidget* pWindow)
{
    if (pWindow == nullptr || !pWindow->isWindow() || pWindow == s_pMainWindow)
        return false;
    switch (pWindow->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false; // menus, drop-down lists, tool tips, the splash screen
    }
    if (pWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    // Put somewhere by the code or dragged there by the operator.
    return !pWindow->testAttribute(Qt::WA_Moved);
}

bool WindowPlacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The client's dialogs place themselves at their own show, over the anchor they choose.
    if (pEvent->type() == QEvent::Show && pWatched->isWidgetType() && !pEvent->spontaneous() &&
        qobject_cast<DialogEx*>(pWatched) == nullptr) {
        QWidget* pWindow = static_cast<QWidget*>(pWatched);
        if (Places(pWindow)) {
            DialogEx::PlaceOver(pWindow, pWindow->parentWidget());
            // Our own placing is no explicit position: the next show centres again.
            pWindow->setAttribute(Qt::WA_Moved, false);
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

#include "window_placer.h"

#include "dialogex.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

QPointer<QWidget> WindowPlacer::s_pMainWindow;

namespace {

// Where the placer last centred a window.
const char* const kPlacedPos = "torvelPlacedPos";

} // namespace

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
    // Put somewhere by the code or dragged there by the operator; where the placer centred it
    // last time is no place of its own.
    const QVariant placedPos = pWindow->property(kPlacedPos);
    return !pWindow->testAttribute(Qt::WA_Moved) || (placedPos.isValid() && placedPos.toPoint() == pWindow->geometry().topLeft());
}

bool WindowPlacer::BeforeMapped(const QWidget* pWindow)
{
    const QWindow* pHandle = pWindow->windowHandle();
    return pWindow->isVisible() && (pHandle == nullptr || !pHandle->isVisible());
}

bool WindowPlacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The client's dialogs place themselves at their own show, over the anchor they choose. The
    // show event comes before the window is mapped; a window that grows to its contents during
    // its show (its own show handling resizes it) is centred again, still before it is mapped.
    const QEvent::Type eType = pEvent->type();
    if ((eType == QEvent::Show || eType == QEvent::Resize) && pWatched->isWidgetType() &&
        static_cast<QWidget*>(pWatched)->isWindow() && qobject_cast<DialogEx*>(pWatched) == nullptr) {
        QWidget* pWindow = static_cast<QWidget*>(pWatched);
        bool bPlace = false;
        if (eType == QEvent::Show) {
            bPlace = !pEvent->spontaneous() && BeforeMapped(pWindow) && Places(pWindow);
        } else {
            const QVariant placedPos = pWindow->property(kPlacedPos);
            bPlace = BeforeMapped(pWindow) && placedPos.isValid() && placedPos.toPoint() == pWindow->geometry().topLeft() &&
                     Places(pWindow);
        }
        if (bPlace) {
            // The window keeps the explicit position: one marked automatic would be placed by the
            // window system once more when it is created.
            DialogEx::PlaceOver(pWindow, pWindow->parentWidget());
            pWindow->setProperty(kPlacedPos, pWindow->geometry().topLeft());
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

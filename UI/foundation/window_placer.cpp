#include "window_placer.h"

#include "dialogex.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

QPointer<QWidget> WindowPlacer::s_pMainWindow;

namespace {

// When the placer last centred a window at its show, in its clock's milliseconds, and where.
const char* const kPlacedAt = "torvelPlacedAt";
const char* const kPlacedPos = "torvelPlacedPos";

} // namespace

WindowPlacer::WindowPlacer(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("WindowPlacer"));
    m_clock.start();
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
    return !pWindow->testAttribute(Qt::WA_Moved) || (placedPos.isValid() && placedPos.toPoint() == pWindow->pos());
}

bool WindowPlacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The client's dialogs place themselves at their own show, over the anchor they choose. A
    // window that grows to its contents just after it showed is centred again.
    const QEvent::Type eType = pEvent->type();
    if ((eType == QEvent::Show || eType == QEvent::Resize) && pWatched->isWidgetType() &&
        static_cast<QWidget*>(pWatched)->isWindow() && qobject_cast<DialogEx*>(pWatched) == nullptr) {
        QWidget* pWindow = static_cast<QWidget*>(pWatched);
        bool bPlace = false;
        if (eType == QEvent::Show) {
            bPlace = !pEvent->spontaneous() && Places(pWindow);
            if (bPlace)
                pWindow->setProperty(kPlacedAt, m_clock.elapsed());
        } else {
            const QVariant placedAt = pWindow->property(kPlacedAt);
            bPlace = pWindow->isVisible() && placedAt.isValid() &&
                     m_clock.elapsed() - placedAt.toLongLong() < kSettleMs && Places(pWindow);
        }
        if (bPlace) {
            // The window keeps the explicit position: one marked automatic would be placed by the
            // window system once more when it is created.
            DialogEx::PlaceOver(pWindow, pWindow->parentWidget());
            pWindow->setProperty(kPlacedPos, pWindow->pos());
        }
    }
    return QObject::eventFilter(pWatched, pEvent);
}

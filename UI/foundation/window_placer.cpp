#include "window_placer.h"

#include "dialogex.h"

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

QPointer<QWidget> WindowPlacer::s_pMainWindow;

namespace {

// Where the placer last centred a window.
const char* const kPlacedPos = "torvelPlacedPos";
// Set at a frameless window's show until its place is checked at its first exposure.
const char* const kCheckShown = "torvelCheckShown";

// A connection of the placer's own to the X server, for the one question it asks of it; null
// where the client does not run on X.
xcb_connection_t* XConnection()
{
    static xcb_connection_t* s_pConnection = [] {
        xcb_connection_t* pConnection = nullptr;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            pConnection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(pConnection)) {
                xcb_disconnect(pConnection);
                pConnection = nullptr;
            }
        }
        return pConnection;
    }();
    return s_pConnection;
}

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

bool WindowPlacer::ShownAt(const QWidget* pWindow, QPoint& ptShown)
{
    xcb_connection_t* pConnection = XConnection();
    if (pConnection == nullptr || pWindow == nullptr || !pWindow->testAttribute(Qt::WA_WState_Created))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(pConnection, static_cast<xcb_window_t>(pWindow->winId()), root, 0, 0);
    xcb_generic_error_t* pError = nullptr;
    xcb_translate_coordinates_reply_t* pReply = xcb_translate_coordinates_reply(pConnection, cookie, &pError);
    std::free(pError);
    if (pReply == nullptr)
        return false;
    ptShown = QPoint(pReply->dst_x, pReply->dst_y);
    std::free(pReply);
    return true;
}

bool WindowPlacer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A reparenting window manager frames a frameless window with its corner at the frame's, and
    // Qt, told of that corner, often keeps believing the window stands at (0, 0) while the
    // window manager shows it where it was asked to. Everything Qt then places by that belief
    // (drop-down lists, menus, dialogs over it) opens far from its control. Once the window
    // manager has shown the window (its first exposure after a show), its place is asked of the
    // X server; where Qt believes otherwise, the window is asked to stand where it already is,
    // and the window manager's answer to that request (a synthetic configure notice, as the
    // window manager protocol has it) gives Qt the true place. Nothing moves on screen.
    if (pEvent->type() == QEvent::Show && pWatched->isWidgetType() && !pEvent->spontaneous() &&
        XConnection() != nullptr) {
        QWidget* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget->windowType() == Qt::Popup) {
            // A drop-down list or menu is placed by where Qt believes its window stands. Should
            // that belief still be wrong (the window manager's notices can come in an order that
            // leaves it so), the list moves by the difference before it is mapped, and the window
            // is put right as at its exposure.
            QWidget* pOwner = pWidget->parentWidget() != nullptr ? pWidget->parentWidget()->window() : nullptr;
            QPoint ptShown;
            if (pOwner != nullptr && pOwner->windowType() != Qt::Popup && ShownAt(pOwner, ptShown) &&
                ptShown != pOwner->geometry().topLeft()) {
                pWidget->move(pWidget->pos() + ptShown - pOwner->geometry().topLeft());
                pOwner->move(ptShown);
            }
        } else if (pWidget->isWindow() && (pWidget->windowFlags() & Qt::FramelessWindowHint) &&
                   pWidget->windowType() != Qt::ToolTip) {
            pWidget->setProperty(kCheckShown, true);
        }
    } else if (pEvent->type() == QEvent::Expose && pWatched->isWindowType()) {
        QWindow* pHandle = static_cast<QWindow*>(pWatched);
        QWidget* pWidget = pHandle->isExposed() ? QWidget::find(pHandle->winId()) : nullptr;
        if (pWidget != nullptr && pWidget->isWindow() && pWidget->property(kCheckShown).toBool()) {
            pWidget->setProperty(kCheckShown, QVariant());
            QPoint ptShown;
            if (ShownAt(pWidget, ptShown) && ptShown != pWidget->geometry().topLeft())
                pWidget->move(ptShown);
        }
    }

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

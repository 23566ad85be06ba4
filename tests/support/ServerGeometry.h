#pragma once
// Where the X server shows a window, asked of the server itself rather than of Qt. Qt keeps its
// own idea of where a window stands; under a window manager that idea can be wrong, and every
// drop-down list, menu and dialog opened from the window is then placed by the wrong idea, while
// Qt's own geometry calls agree with one another. Only the server tells the two apart.
//
// Header only: the programs that include it link libxcb themselves.

#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

class ServerGeometry
{
public:
    ServerGeometry() : m_pConnection(xcb_connect(nullptr, nullptr)) {}
    ~ServerGeometry() { xcb_disconnect(m_pConnection); }
    ServerGeometry(const ServerGeometry&) = delete;
    ServerGeometry& operator=(const ServerGeometry&) = delete;

    bool IsConnected() const { return xcb_connection_has_error(m_pConnection) == 0; }

    // The window's own area on the screen; invalid when the server does not know the window.
    QRect ClientRect(const QWidget* pWindow) const
    {
        const xcb_window_t window = NativeOf(pWindow);
        if (window == 0)
            return QRect();
        xcb_get_geometry_reply_t* pGeometry =
            xcb_get_geometry_reply(m_pConnection, xcb_get_geometry(m_pConnection, window), nullptr);
        if (pGeometry == nullptr)
            return QRect();
        const QSize size(pGeometry->width, pGeometry->height);
        const xcb_window_t root = pGeometry->root;
        std::free(pGeometry);
        xcb_translate_coordinates_reply_t* pOrigin = xcb_translate_coordinates_reply(
            m_pConnection, xcb_translate_coordinates(m_pConnection, window, root, 0, 0), nullptr);
        if (pOrigin == nullptr)
            return QRect();
        const QRect rc(QPoint(pOrigin->dst_x, pOrigin->dst_y), size);
        std::free(pOrigin);
        return rc;
    }

    // The window with the frame a window manager put around it (the outermost window below the
    // screen's root that holds it); the window's own area without one.
    QRect FrameRect(const QWidget* pWindow) const
    {
        xcb_window_t window = NativeOf(pWindow);
        if (window == 0)
            return QRect();
        for (;;) {
            xcb_query_tree_reply_t* pTree =
                xcb_query_tree_reply(m_pConnection, xcb_query_tree(m_pConnection, window), nullptr);
            if (pTree == nullptr)
                return QRect();
            const bool bTop = pTree->parent == pTree->root || pTree->parent == 0;
            const xcb_window_t parent = pTree->parent;
            std::free(pTree);
            if (bTop)
                break;
            window = parent;
        }
        xcb_get_geometry_reply_t* pGeometry =
            xcb_get_geometry_reply(m_pConnection, xcb_get_geometry(m_pConnection, window), nullptr);
        if (pGeometry == nullptr)
            return QRect();
        const int nBorder = pGeometry->border_width;
        const QRect rc(pGeometry->x, pGeometry->y, pGeometry->width + 2 * nBorder, pGeometry->height + 2 * nBorder);
        std::free(pGeometry);
        return rc;
    }

    // Where a widget of a shown window is on the screen.
    QRect WidgetRect(const QWidget* pWidget) const
    {
        const QRect rcWindow = ClientRect(pWidget->window());
        if (!rcWindow.isValid())
            return QRect();
        return QRect(rcWindow.topLeft() + pWidget->mapTo(pWidget->window(), QPoint(0, 0)), pWidget->size());
    }

private:
    static xcb_window_t NativeOf(const QWidget* pWindow)
    {
        return pWindow != nullptr && pWindow->window()->internalWinId() != 0
                   ? static_cast<xcb_window_t>(pWindow->window()->internalWinId())
                   : 0;
    }

    xcb_connection_t* m_pConnection;
};

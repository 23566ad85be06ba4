#pragma once
// A video window's mouse PTZ, digital zoom and 3D-positioning handler. The window hands it its
// mouse and geometry; it keeps the video-area, drag and zoom rectangles and decides whether
// mouse PTZ is on for the window.

#include "SvcTypes.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QRect>

class VideoPlayStatusBean;

class VideoPtzManager : public QObject
{
    Q_OBJECT

public:
    VideoPtzManager(VideoPlayStatusBean* pStatusBean, N_HWND hWnd, int nWndId, QObject* parent = nullptr);

    // Every refresh of the window's play status.
    void RefreshZoomRect();
    void UpdateMousePtz();
    void SetWndSize(int nWidth, int nHeight);
    void SetVideoRect(const QRect& rc);
    void ResetZoomRect();
    void DisableMousePtz();
    void CloseDigitalZoom();
    void CloseOptics();

    // The window's mouse.
    void OnEnter();
    void OnLeave();
    void OnMousePress(const QPoint& pt);
    void OnMouseRelease(const QPoint& pt);
    bool OnMouseMove(const QPoint& pt);
    void OnDoubleClick();
    void OnWheel(const QPoint& pt, int nDelta);
    QCursor UpdateCursor(const QPoint& pt);

    bool IsMousePtz() const { return m_bMousePtz; }
    bool IsPtzOpened() const { return m_bPtzOpened; }

    // window index in the grid; the window sets it after a swap
    int m_nWndId;
    // area-zoom geometry, read by the window for area-zoom snapshots
    QRect m_rcVideo;
    QPoint m_ptAreaBegin;
    QPoint m_ptAreaEnd;

public slots:
    void ptzOpenedSlot();
    void ptzClosedSlot();

private:
    bool IsDigitalOn() const;

    // the window's state; not owned
    VideoPlayStatusBean* m_pStatusBean;
    // the window's video handle
    N_HWND m_hWnd;
    // the rectangle a drag moves and the part of the picture that digital zoom shows
    QRect m_rcDrag;
    QRect m_rcZoom;
    // window size, for scaling fisheye points
    int m_nWndWidth;
    int m_nWndHeight;
    // mouse PTZ is on for the window
    bool m_bMousePtz;
    // 3D positioning is on
    bool m_bOptics;
    // the grid's PTZ panel is open
    bool m_bPtzOpened;
    // the last click was a double click
    bool m_bDoubleClick;
};

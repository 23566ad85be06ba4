#pragma once
// A video window's mouse controller: turns presses, drags, the wheel and clicks inside the
// video into camera movement (mouse PTZ), digital zoom of the picture, an area zoom of the
// camera (3D positioning) or fisheye movements, depending on the window's play status. It
// calls the library directly on the GUI thread and never writes the window's status.

#include "SvcTypes.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <array>

class QTimer;
class VideoPlayStatusBean;

class VideoPtzManager : public QObject
{
    Q_OBJECT

public:
    VideoPtzManager(VideoPlayStatusBean* pStatus, N_HWND hWnd, int nWndIndex, QObject* parent = nullptr);
    ~VideoPtzManager() override;

    // The window's mouse, in window coordinates.
    void OnMousePress(const QPoint& pos);
    // True when the move was used; the window then starts no drag of its own.
    bool OnMouseMove(const QPoint& pos);
    void OnMouseRelease(const QPoint& pos);
    void OnWheel(const QPoint& pos, int nDelta);
    void OnDoubleClick();
    void OnEnter();
    void OnLeave();
    QCursor UpdateCursor(const QPoint& pos);

    // Whether mouse PTZ is allowed, from the status and the client's video configuration.
    void UpdateMousePtz();
    void DisableMousePtz();
    // Switches the window's 3D positioning off when the status says it is on.
    void CloseOptics();
    void CloseDigitalZoom();
    void SetVideoRect(const QRect& rc);
    void ResetZoomRect();
    void RefreshZoomRect();
    void SetWndSize(int nWidth, int nHeight);

    // The direction command of the border sector under a point; stop (0x908) in none.
    int GetPtzCommand(const QPoint& pos) const;
    // A point of the whole window scaled to 0..10000 per axis, for the fisheye view.
    QPoint ScalePoint(const QPoint& pos) const;
    // Digital zoom shows the whole video area.
    bool IsZoomWhole() const;

    bool IsMousePtz() const { return m_bMousePtz; }
    bool IsPtzOpened() const { return m_bPtzOpened; }
    bool IsDigitalSelect() const { return m_bDigitalSelect; }
    float ZoomFactor() const { return m_fZoomFactor; }
    QRectF ZoomRect() const { return m_rcZoom; }
    // A release's area-zoom check is still to come.
    bool IsAreaZoomPending() const;

    // index of the window in its grid; the window sets it after a swap
    int m_nWndId;
    // the window's video area, (0, 0, width, height) of the video widget
    QRect m_rcVideo;
    // the last press and release points, also read for area-zoom snapshots
    QPoint m_ptAreaBegin;
    QPoint m_ptAreaEnd;

public slots:
    void ptzOpenedSlot();
    void ptzClosedSlot();

private slots:
    void OnTimeOut();
    void do3DAction();

private:
    int VideoWidth() const;
    int VideoHeight() const;
    QRectF WholeArea() const;
    bool IsSelecting() const;
    bool IsFisheyeShown() const;
    int DigitalState() const;
    int OpticsState() const;
    QPointF ClampToVideo(const QPoint& pos) const;
    // Sends the command of the point's sector unless it is stop; true when sent.
    bool SendPtzCommand(const QPoint& pos);
    void SendFisheyeEvent(const QPoint& pos, int nParam, int nMode);
    void DragMove(const QPoint& pos);
    void KeepZoomInside();
    void ApplyZoom();
    // Sends the zoom stop a wheel zoom still waits for.
    void StopWheelZoom();
    const QCursor& SectorCursor(int nCmd);

    bool m_bDoubleClick;
    bool m_bWheelZoom;
    bool m_bPtzOpened;
    bool m_bDigitalSelect;
    bool m_bMousePtz;
    // a direction went out since the last press: the release must stop the camera
    bool m_bMoveSent;
    QTimer* m_pTimer;
    // the area-zoom check after a release; single shot
    QTimer* m_pAreaTimer;
    QElapsedTimer m_tmLastWheel;
    QPoint m_ptLastMove;
    int m_nWndWidth;
    int m_nWndHeight;
    QRectF m_rcZoom;
    float m_fZoomFactor;
    VideoPlayStatusBean* m_pStatus;
    N_HWND m_hWnd;
    // the eight sector cursors, made on first use
    std::array<QCursor, 8> m_cursors;
    bool m_bCursorsMade;
};

/*
 * Turns mouse input on one video window into camera steering, digital zoom, 3D area zoom and
 * fisheye events, reading the window's modes and rights from the shared VideoPlayStatusBean. The
 * owner feeds OnMousePress, OnMouseMove and OnMouseRelease in that order, plus OnWheel,
 * OnDoubleClick, OnEnter and OnLeave. m_rcZoom and m_fZoomFactor hold the magnified view in video
 * coordinates, and SetVideoRect resets them. A repeating timer, started by UpdateMousePtz on
 * enter, stops a wheel-driven camera zoom once the wheel has been idle for 400 ms. A single-shot
 * timer started on release runs do3DAction.
 */
#include "video_ptz_manager.h"

#include "video_play_helpers.h"
#include "video_play_status_bean.h"

#include "AvBeans.h"
#include "ConfigBeans.h"
#include "PtzBeans.h"

#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using videoplay::ShowFailure;
using videoplay::Svc;

// Poll period of the repeating timer; kWheelStopMs is how long the wheel must rest before the
// camera zoom is stopped.
const int kTimerMs = 100;
const int kWheelStopMs = 400;
// Delay between a release and the 3D area-zoom query in do3DAction.
const int kAreaZoomDelayMs = 200;
// Caps the factor from a selection: a 10-pixel-wide drag on an 800-pixel video would give 80 and
// is held to 20.
const float kMaxSelectFactor = 20.0f;
// Change of the digital zoom factor per wheel event; a non-negative delta lowers the factor, which
// zooms out.
const double kWheelStep = 0.07;

// Equal within a relative tolerance of 1e-12.
bool Same(double a, double b)
{
    // Example: 100 against 100+1e-11 gives 10 <= 100, so equal. Two zeros are equal, but zero
    // against any non-zero value never is.
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

// Nearest whole number, halves going upward.
int RoundHalfUp(double d)
{
    // 2.5 gives 3, -2.5 gives -2.
    return static_cast<int>(std::floor(d + 0.5));
}

// The sector commands in the order of their cursors.
const int kSectorCmds[8] = {PTZ_CMD_UP,      PTZ_CMD_DOWN,      PTZ_CMD_RIGHT,    PTZ_CMD_LEFT,
                            PTZ_CMD_LEFT_UP, PTZ_CMD_LEFT_DOWN, PTZ_CMD_RIGHT_UP, PTZ_CMD_RIGHT_DOWN};
// Indexed in step with kSectorCmds; SectorCursor relies on the two tables sharing one order.
const char* const kSectorPics[8] = {":/pic/ptz/ptz_up.png",      ":/pic/ptz/ptz_bottom.png",
                                    ":/pic/ptz/ptz_right.png",   ":/pic/ptz/ptz_left.png",
                                    ":/pic/ptz/ptz_leftup.png",  ":/pic/ptz/ptz_leftbottom.png",
                                    ":/pic/ptz/ptz_rightup.png", ":/pic/ptz/ptz_rightbottom.png"};

} // namespace

// Both timers are parented to this object, so they are destroyed with it.
VideoPtzManager::VideoPtzManager(VideoPlayStatusBean* pStatus, N_HWND hWnd, int nWndIndex, QObject* parent)
    : QObject(parent), m_nWndId(nWndIndex), m_bDoubleClick(false), m_bWheelZoom(false), m_bPtzOpened(false),
      m_bDigitalSelect(false), m_bMousePtz(false), m_bMoveSent(false), m_pTimer(new QTimer(this)),
      m_pAreaTimer(new QTimer(this)), m_nWndWidth(0), m_nWndHeight(0), m_rcZoom(0, 0, 0, 0), m_fZoomFactor(1.0f),
      m_pStatus(pStatus), m_hWnd(hWnd), m_bCursorsMade(false)
{
    // Only configured here; UpdateMousePtz starts the repeating timer when the mouse enters.
    m_pTimer->setInterval(kTimerMs);
    connect(m_pTimer, &QTimer::timeout, this, &VideoPtzManager::OnTimeOut);
    m_pAreaTimer->setSingleShot(true);
    m_pAreaTimer->setInterval(kAreaZoomDelayMs);
    connect(m_pAreaTimer, &QTimer::timeout, this, &VideoPtzManager::do3DAction);
}

VideoPtzManager::~VideoPtzManager()
{
    // A camera zoom started by the wheel never outlives the window that started it.
    StopWheelZoom();
    m_pTimer->stop();
}

// ---------------------------------------------------------------------------------------------
// The window's state

int VideoPtzManager::VideoWidth() const
{
    return m_rcVideo.width();
}

int VideoPtzManager::VideoHeight() const
{
    return m_rcVideo.height();
}

QRectF VideoPtzManager::WholeArea() const
{
    // The whole area keeps the video rect's offset; width and height come from the same rect.
    return QRectF(m_rcVideo.left(), m_rcVideo.top(), VideoWidth(), VideoHeight());
}

int VideoPtzManager::DigitalState() const
{
    return m_pStatus->m_status.bDigitalZoom;
}

int VideoPtzManager::OpticsState() const
{
    return m_pStatus->m_n3DPosition;
}

bool VideoPtzManager::IsSelecting() const
{
    // Selection mode is 3D positioning with the panel open, or digital zoom with a selection
    // pending; in it the raw mouse events go to the player library.
    return (OpticsState() == 1 && m_bPtzOpened) || (DigitalState() == 1 && m_bDigitalSelect);
}

bool VideoPtzManager::IsFisheyeShown() const
{
    return m_pStatus->m_bFisheye && m_pStatus->m_bFisheyePtzMode;
}

bool VideoPtzManager::IsAreaZoomPending() const
{
    return m_pAreaTimer->isActive();
}

bool VideoPtzManager::IsZoomWhole() const
{
    const QRectF whole = WholeArea();
    // A cleared view (0,0,0,0) never counts as whole, because a zero width is never Same as a
    // non-zero one.
    return Same(m_rcZoom.x(), whole.x()) && Same(m_rcZoom.y(), whole.y()) && Same(m_rcZoom.width(), whole.width()) &&
           Same(m_rcZoom.height(), whole.height());
}

QPointF VideoPtzManager::ClampToVideo(const QPoint& pos) const
{
    // Clamps to 0..width and 0..height, so it ignores the video rect's offset.
    return QPointF(qBound(0.0, static_cast<double>(pos.x()), static_cast<double>(VideoWidth())),
                   qBound(0.0, static_cast<double>(pos.y()), static_cast<double>(VideoHeight())));
}

// ---------------------------------------------------------------------------------------------
// Sectors and commands

int VideoPtzManager::GetPtzCommand(const QPoint& pos) const
{
    // Splits the video into quarters. For 800x600: q=200, r=150, hw=400, tq=600, th=450. The top
    // row y 0..149 gives LEFT_UP for x 0..199, UP for 200..599 and RIGHT_UP for 600..799. The
    // centre box x 200..599, y 150..449 matches no sector and yields STOP.
    const double w = VideoWidth();
    const double h = VideoHeight();
    const int q = static_cast<int>(w * 0.25);
    const int r = static_cast<int>(h * 0.25);
    const int hw = static_cast<int>(w * 0.5);
    const int hh = static_cast<int>(h * 0.5);
    const int tq = static_cast<int>(w * 0.75);
    const int th = static_cast<int>(h * 0.75);
    struct Sector
    {
        int nLeft, nRight, nTop, nBottom, nCmd;
    };
    const Sector sectors[8] = {
        {0, q - 1, 0, r - 1, PTZ_CMD_LEFT_UP},
        {q, q + hw - 1, 0, r - 1, PTZ_CMD_UP},
        {tq, tq + q - 1, 0, r - 1, PTZ_CMD_RIGHT_UP},
        {0, q - 1, r, r + hh - 1, PTZ_CMD_LEFT},
        {0, q - 1, th, th + r - 1, PTZ_CMD_LEFT_DOWN},
        {q, q + hw - 1, th, th + r - 1, PTZ_CMD_DOWN},
        {tq, tq + q - 1, th, th + r - 1, PTZ_CMD_RIGHT_DOWN},
        {tq, tq + q - 1, r, r + hh - 1, PTZ_CMD_RIGHT},
    };
    const int x = pos.x();
    const int y = pos.y();
    for (const Sector& s : sectors) {
        if (x >= s.nLeft && x <= s.nRight && y >= s.nTop && y <= s.nBottom)
            return s.nCmd;
    }
    // Points outside the video, and any pixel lost to truncation (x=800 when the width is 801),
    // also fall through to STOP.
    return PTZ_CMD_STOP;
}

bool VideoPtzManager::SendPtzCommand(const QPoint& pos)
{
    // In the centre nothing is sent, and false tells the caller that no move is pending.
    const int nCmd = GetPtzCommand(pos);
    if (nCmd == PTZ_CMD_STOP)
        return false;
    Svc()->PtzSetCommand(m_pStatus->m_status.lChnId, nCmd);
    return true;
}

QPoint VideoPtzManager::ScalePoint(const QPoint& pos) const
{
    // Maps a window pixel onto 0..10000: x=400 in an 800-wide window gives 5000. Negative values
    // give 0, values past the edge give 10000, and a zero size gives 0.
    auto scale = [](int v, int nSize) {
        if (nSize <= 0)
            return 0;
        const int c = v < 0 ? 0 : std::min(v, nSize);
        return static_cast<int>(static_cast<double>(c) / nSize * 100 * 100);
    };
    return QPoint(scale(pos.x(), m_nWndWidth), scale(pos.y(), m_nWndHeight));
}

void VideoPtzManager::SendFisheyeEvent(const QPoint& pos, int nParam, int nMode)
{
    // Callers pass mode 1 on press, 0 on move, 2 on release and 3 on wheel, with the wheel delta
    // as the parameter.
    Svc()->AvFishEyeOnMouseEvent(m_hWnd, nMode, 0, nParam, ScalePoint(pos));
}

void VideoPtzManager::StopWheelZoom()
{
    // Sends the zoom stop at most once per wheel zoom, so the timer, OnLeave and the destructor
    // can all call this.
    if (!m_bWheelZoom)
        return;
    m_bWheelZoom = false;
    Svc()->PtzSetCommand(m_pStatus->m_status.lChnId, PTZ_CMD_ZOOM_STOP);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void VideoPtzManager::OnMousePress(const QPoint& pos)
{
    // The library gets the press before any other check, even when nothing plays.
    if (IsSelecting())
        Svc()->AvMouseLBtnDown(m_hWnd, QPointF(pos));
    m_ptAreaBegin = pos;
    m_bDoubleClick = false;
    m_bMoveSent = false;
    const CPlayStatusBean& st = m_pStatus->m_status;
    // Only a window with no channel and no playback stops here.
    if (st.lChnId == -1 && st.bPlaying == 0)
        return;
    // With 3D positioning open, the press only begins a selection.
    if (OpticsState() == 1 && m_bPtzOpened) {
        if (DigitalState() != 0)
            m_bDigitalSelect = true;
        return;
    }
    // Digital zoom showing the whole area: the press begins a selection rectangle instead of a
    // pan.
    if (DigitalState() == 1 && IsZoomWhole()) {
        m_bDigitalSelect = true;
        return;
    }
    // Otherwise the press goes to the fisheye, or steers the camera, and m_bMoveSent records that
    // a stop will be owed on release.
    if (IsFisheyeShown())
        SendFisheyeEvent(pos, 0, 1);
    else if (m_bMousePtz)
        m_bMoveSent = SendPtzCommand(pos);
    // Baseline for the pan deltas in DragMove.
    m_ptLastMove = pos;
}

bool VideoPtzManager::OnMouseMove(const QPoint& pos)
{
    bool bUsed = false;
    // Any zoom mode turns the drag into a selection or a pan.
    if (OpticsState() != 0 || DigitalState() != 0) {
        DragMove(pos);
        bUsed = true;
    } else if (m_bMousePtz) {
        // In the centre nothing is sent and the camera keeps its last direction; the press
        // still owns the move, so that its release reaches the controller and stops it.
        if (SendPtzCommand(pos))
            m_bMoveSent = true;
        bUsed = m_bMoveSent;
    } else if (IsFisheyeShown()) {
        SendFisheyeEvent(pos, 0, 0);
        bUsed = true;
    } else {
        // Mouse PTZ went off during the drag: the camera still waits for its stop.
        bUsed = m_bMoveSent;
    }
    m_ptLastMove = pos;
    return bUsed;
}

void VideoPtzManager::DragMove(const QPoint& pos)
{
    if (IsSelecting()) {
        Svc()->AvMouseMove(m_hWnd, ClampToVideo(pos));
        return;
    }
    // Panning moves a magnified picture; without digital zoom there is none to move.
    if (DigitalState() == 0)
        return;
    // Screen motion is divided by the factor and reversed: a 30-pixel drag right at factor 3 moves
    // the view 10 video pixels left, so the picture follows the mouse.
    const int dx = RoundHalfUp((m_ptLastMove.x() - pos.x()) / static_cast<double>(m_fZoomFactor));
    const int dy = RoundHalfUp((m_ptLastMove.y() - pos.y()) / static_cast<double>(m_fZoomFactor));
    m_rcZoom.translate(dx, dy);
    KeepZoomInside();
    ApplyZoom();
}

// Clamps against 0 rather than the video rect's offset. The right and bottom checks run last, so a
// view 900 wide on an 800 video ends at x=-100.
void VideoPtzManager::KeepZoomInside()
{
    const double w = VideoWidth();
    const double h = VideoHeight();
    if (m_rcZoom.y() < 0)
        m_rcZoom.moveTop(0);
    if (m_rcZoom.x() < 0)
        m_rcZoom.moveLeft(0);
    if (m_rcZoom.x() + m_rcZoom.width() > w)
        m_rcZoom.moveLeft(w - m_rcZoom.width());
    if (m_rcZoom.y() + m_rcZoom.height() > h)
        m_rcZoom.moveTop(h - m_rcZoom.height());
}

void VideoPtzManager::ApplyZoom()
{
    Svc()->AvDigitalZoom(m_hWnd, m_rcZoom, WholeArea());
}

void VideoPtzManager::OnMouseRelease(const QPoint& pos)
{
    if (IsSelecting()) {
        const QPointF pt = ClampToVideo(pos);
        Svc()->AvMouseLBtnUp(m_hWnd, pt);
        // A digital selection finished by this release, unless it belongs to a double click.
        if (!m_bDoubleClick && DigitalState() == 1 && m_bDigitalSelect) {
            const int nLeft = static_cast<int>(std::min<double>(m_ptAreaBegin.x(), pt.x()));
            const int nTop = static_cast<int>(std::min<double>(m_ptAreaBegin.y(), pt.y()));
            const int w = static_cast<int>(std::fabs(m_ptAreaBegin.x() - pt.x()));
            const int h = static_cast<int>(std::fabs(m_ptAreaBegin.y() - pt.y()));
            m_rcZoom = QRectF(nLeft, nTop, w, h);
            if (w != 0 && h != 0) {
                const int W = VideoWidth();
                const int H = VideoHeight();
                // Example on 800x600 with a 200x100 drag from (100,50): min(4,6)=4, so the view
                // becomes (100,50,200,150), which keeps the video's aspect ratio.
                const float f = static_cast<float>(std::min(static_cast<double>(W) / w, static_cast<double>(H) / h));
                m_fZoomFactor = std::min(kMaxSelectFactor, f);
                double x = nLeft;
                double y = nTop;
                double zw = W / m_fZoomFactor;
                double zh = H / m_fZoomFactor;
                if (x < 0) {
                    zw += x;
                    x = 0;
                }
                if (y < 0) {
                    zh += y;
                    y = 0;
                }
                // A view running past an edge is shortened. With x=750, a 40x40 drag and y=10, the
                // factor is 15 and zw is 53.3, so zw becomes 50 and the factor 16.
                if (x + zw > W)
                    zw = W - x;
                if (y + zh > H)
                    zh = H - y;
                m_rcZoom = QRectF(x, y, zw, zh);
                // Recomputed from the final width, so that panning and the wheel use the true
                // magnification.
                m_fZoomFactor = static_cast<float>(W / zw);
                // The selection is done, and later drags pan the view.
                m_bDigitalSelect = false;
                ApplyZoom();
            }
        }
    }
    // End point for the 3D area in do3DAction.
    m_ptAreaEnd = pos;
    const CPlayStatusBean& st = m_pStatus->m_status;
    if (m_bMoveSent) {
        // The camera turns until told to stop, patrol or not.
        m_bMoveSent = false;
        Svc()->PtzSetCommand(st.lChnId, PTZ_CMD_STOP);
    } else if (m_bMousePtz) {
        CIpcCruiseStatus cruise;
        Svc()->PtzGetCruiseStatus(st.lChnId, cruise);
        if (cruise.m_bCruiseRun == 0)
            Svc()->PtzSetCommand(st.lChnId, PTZ_CMD_STOP);
    }
    if (st.lChnId == -1 && st.bPlaying == 0)
        return;
    if (IsFisheyeShown()) {
        SendFisheyeEvent(pos, 0, 2);
        return;
    }
    // The double click's own release does not start the area-zoom timer.
    if (!m_bDoubleClick)
        m_pAreaTimer->start();
}

void VideoPtzManager::do3DAction()
{
    int nStatus = -1;
    const int nRet = Svc()->AvGetAreaZoomStatus(m_hWnd, nStatus);
    if (nRet != 0) {
        ShowFailure(nRet);
        return;
    }
    // Only a window in 3D positioning zooms the camera; a steering drag or a digital
    // selection with the panel open is not an area.
    if (nStatus != 0 || !m_bPtzOpened || OpticsState() != 1)
        return;
    CZoomAreaBean area;
    // Integer halves: a drag from (100,100) to (300,250) gives centre (200,175) and size 200x150.
    area.m_nCenterX = (m_ptAreaBegin.x() + m_ptAreaEnd.x()) / 2;
    area.m_nCenterY = (m_ptAreaBegin.y() + m_ptAreaEnd.y()) / 2;
    area.m_nAreaWidth = std::abs(m_ptAreaBegin.x() - m_ptAreaEnd.x());
    area.m_nAreaHeight = std::abs(m_ptAreaBegin.y() - m_ptAreaEnd.y());
    area.m_nVideoWidth = VideoWidth();
    area.m_nVideoHeight = VideoHeight();
    // Passes 1 when the drag went upward (begin below end), else 0.
    Svc()->AvAreaZoom(m_hWnd, m_ptAreaBegin.y() > m_ptAreaEnd.y() ? 1 : 0, area);
}

void VideoPtzManager::OnDoubleClick()
{
    m_bDoubleClick = true;
    // Also marks the press sequence as a double click, so its release neither builds a selection
    // nor starts the area timer.
    Svc()->AvRefreshDisplay(m_hWnd, VideoWidth(), VideoHeight());
}

void VideoPtzManager::OnWheel(const QPoint& pos, int nDelta)
{
    const CPlayStatusBean& st = m_pStatus->m_status;
    // Nothing playing: the wheel does nothing.
    if (st.bPlaying == 0)
        return;
    if (IsFisheyeShown()) {
        SendFisheyeEvent(pos, nDelta, 3);
        return;
    }
    if (DigitalState() != 0) {
        const double f0 = m_fZoomFactor;
        // a is the video point under the cursor. The new view keeps it there: at factor 2, view
        // (100,50) and cursor (400,300), a=(300,200). Stepping to 2.07 gives x=300-193.2=106.8 and
        // width 386.5.
        const QPointF a(pos.x() / f0 + m_rcZoom.x(), pos.y() / f0 + m_rcZoom.y());
        // A delta of 0 counts as a step out.
        double f = nDelta >= 0 ? f0 - kWheelStep : f0 + kWheelStep;
        m_fZoomFactor = static_cast<float>(f);
        // Steps stored as float drift: back down to within a hair of 1 is the whole area again.
        if (f <= 1.0 + 1e-4) {
            m_fZoomFactor = 1.0f;
            m_bDigitalSelect = true;
            m_rcZoom = WholeArea();
            f = 1;
        } else {
            m_bDigitalSelect = false;
        }
        const double W = VideoWidth();
        const double H = VideoHeight();
        m_rcZoom = QRectF(a.x() - pos.x() / f + m_rcVideo.left(), a.y() - pos.y() / f + m_rcVideo.top(), W / f, H / f);
        KeepZoomInside();
        // Any view larger than the video is replaced by the whole area.
        if (m_rcZoom.width() > W || m_rcZoom.height() > H)
            m_rcZoom = WholeArea();
        ApplyZoom();
        return;
    }
    if (!m_bMousePtz)
        return;
    // Even a zero delta refreshes the idle clock that OnTimeOut checks.
    m_bWheelZoom = true;
    m_tmLastWheel.start();
    if (nDelta == 0)
        return;
    // The camera keeps zooming until StopWheelZoom sends the stop.
    const int nRet = Svc()->PtzSetCommand(st.lChnId, nDelta > 0 ? PTZ_CMD_ZOOM_IN : PTZ_CMD_ZOOM_OUT);
    if (nRet != 0)
        ShowFailure(nRet);
}

void VideoPtzManager::OnTimeOut()
{
    // Checked every 100 ms, so the stop goes out between 400 and about 500 ms after the last wheel
    // event.
    if (m_bWheelZoom && m_tmLastWheel.isValid() && m_tmLastWheel.elapsed() >= kWheelStopMs)
        StopWheelZoom();
}

void VideoPtzManager::OnEnter()
{
    UpdateMousePtz();
}

void VideoPtzManager::OnLeave()
{
    m_pTimer->stop();
    // With the timer stopped nothing else would send the zoom stop.
    StopWheelZoom();
}

// ---------------------------------------------------------------------------------------------
// Cursor

const QCursor& VideoPtzManager::SectorCursor(int nCmd)
{
    // The eight cursors are built once, on first use.
    if (!m_bCursorsMade) {
        for (int i = 0; i < 8; ++i)
            m_cursors[static_cast<size_t>(i)] = QCursor(QPixmap(QString::fromLatin1(kSectorPics[i])));
        m_bCursorsMade = true;
    }
    // nCmd must be one of the eight sector commands; UpdateCursor filters out STOP before calling.
    const int* pEnd = std::end(kSectorCmds);
    const int* pFound = std::find(std::begin(kSectorCmds), pEnd, nCmd);
    return m_cursors[static_cast<size_t>(pFound - std::begin(kSectorCmds))];
}

QCursor VideoPtzManager::UpdateCursor(const QPoint& pos)
{
    if (m_bMousePtz) {
        const int nCmd = GetPtzCommand(pos);
        if (nCmd == PTZ_CMD_STOP)
            return QCursor(Qt::OpenHandCursor);
        return SectorCursor(nCmd);
    }
    const CPlayStatusBean& st = m_pStatus->m_status;
    // An open hand shows where dragging pans a magnified view, or on plain playing video with no
    // zoom mode and no fisheye.
    if ((DigitalState() != 0 && !IsZoomWhole()) ||
        (!IsFisheyeShown() && st.bPlaying != 0 && DigitalState() == 0 && OpticsState() == 0))
        return QCursor(Qt::OpenHandCursor);
    return QCursor(Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------
// Modes and geometry

void VideoPtzManager::UpdateMousePtz()
{
    CVideoParam video;
    Svc()->GetSysConfig(SYS_CFG_VIDEO, video);
    // Mouse PTZ needs an unrestricted window with the PTZ right, both zoom modes off, and the
    // video setting on. It is re-read on each enter, so a changed setting applies the next time
    // the mouse comes in.
    m_bMousePtz = !m_pStatus->m_bRestricted && m_pStatus->m_bCanPtz && DigitalState() == 0 && OpticsState() == 0 &&
                  video.m_bShortPtz != 0;
    m_pTimer->start(kTimerMs);
}

void VideoPtzManager::DisableMousePtz()
{
    m_bMousePtz = false;
}

void VideoPtzManager::CloseOptics()
{
    // Called only while 3D positioning is on.
    if (OpticsState() != 0)
        Svc()->AvSetOpticsStatus(m_hWnd);
}

void VideoPtzManager::CloseDigitalZoom()
{
    if (DigitalState() == 0) {
        UI_LOG(3, QStringLiteral("Digital not open"));
        return;
    }
    int nOn = 0;
    // The library's own state is checked too. When it is on, both the player and the status bean
    // are switched off.
    Svc()->AvGetDigitalStatus(m_hWnd, nOn);
    if (nOn == 0)
        return;
    Svc()->AvSetDigitalStatus(m_hWnd);
    m_pStatus->SetDigitalZoom(false);
    Svc()->AvSetDigitalZoom(m_hWnd, 0);
}

void VideoPtzManager::SetVideoRect(const QRect& rc)
{
    // A new video rect drops any magnified view and redraws the whole area.
    m_rcVideo = rc;
    ResetZoomRect();
    Svc()->AvDigitalZoom(m_hWnd, WholeArea(), WholeArea());
    Svc()->AvRefreshDisplay(m_hWnd, VideoWidth(), VideoHeight());
}

void VideoPtzManager::ResetZoomRect()
{
    // Only with digital zoom on: a selection is armed again at factor 1.
    if (DigitalState() != 1)
        return;
    m_bDigitalSelect = true;
    m_fZoomFactor = 1.0f;
    m_rcZoom = WholeArea();
}

void VideoPtzManager::RefreshZoomRect()
{
    // A refresh of the play status (a recording switched on, a stream change) keeps a
    // magnified view: the picture stays magnified, so the controller must too. With digital
    // zoom off the old view is forgotten, so that switching it on starts from the whole area.
    if (DigitalState() == 0) {
        m_rcZoom = QRectF(0, 0, 0, 0);
        return;
    }
    // A view is kept only when it was chosen (no selection pending), is valid, and lies inside the
    // video; otherwise it is reset.
    if (DigitalState() == 1 && !m_bDigitalSelect && m_rcZoom.isValid() && WholeArea().contains(m_rcZoom))
        return;
    ResetZoomRect();
}

void VideoPtzManager::SetWndSize(int nWidth, int nHeight)
{
    // Window size used by ScalePoint for fisheye coordinates.
    m_nWndWidth = nWidth;
    m_nWndHeight = nHeight;
}

void VideoPtzManager::ptzOpenedSlot()
{
    // The open panel is required for 3D selection and for do3DAction to zoom.
    m_bPtzOpened = true;
}

void VideoPtzManager::ptzClosedSlot()
{
    m_bPtzOpened = false;
}

/*
 * Simulates video playing into client windows. Each window handle maps to a Play record in
 * m_plays, guarded by m_mutex, that holds its status, area, overlays, flags and playback clock.
 * Calls from any thread change those records; a 40 ms timer on the GUI thread advances frame
 * counters, turns requested live plays into live ones after the simulated connection time, feeds
 * open local recordings and asks playing widgets to repaint. Painting happens in an event filter
 * on those widgets, which copies the Play under the lock and draws a synthetic picture with Paint
 * outside it. Snapshots and local recordings are saved as files, indexed in the store and
 * announced through the site's events.
 */
#include "MediaEngine.h"

#include "AviWriter.h"
#include "CommonUtil.h"
#include "Recordings.h"

#include "ServiceManager.h"
#include "site/Site.h"
#include "store/Store.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cmath>

namespace torvel {

namespace {

// One tick every 40 ms, about 25 frames a second; each tick adds one to nFrame of every playing
// window.
const int kFrameMs = 40;
const QColor kBars[] = {QColor(192, 192, 192), QColor(192, 192, 0), QColor(0, 192, 192), QColor(0, 192, 0),
                        QColor(192, 0, 192),   QColor(192, 0, 0),   QColor(0, 0, 192)};
const int kConnectMs = 150; // a live request plays after this simulated connection time

// True only for a QApplication, not a plain QCoreApplication, since only then are there widgets to
// repaint.
bool HaveWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// The engine is moved to the application's thread before the queued lambda runs there, so the
// timer is created on, parented to and fired on that thread, and onTick runs on it. With no
// application instance no timer is started.
MediaEngine::MediaEngine(Site* pSite) : m_pSite(pSite)
{
    m_clock.start();
    if (QCoreApplication::instance()) {
        moveToThread(QCoreApplication::instance()->thread());
        // The timer is made and started on the GUI thread, which owns the engine from now on.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pTimer = new QTimer(this);
                m_pTimer->setTimerType(Qt::PreciseTimer);
                connect(m_pTimer, &QTimer::timeout, this, &MediaEngine::onTick);
                m_pTimer->start(kFrameMs);
            },
            Qt::QueuedConnection);
    }
}

MediaEngine::~MediaEngine() = default;

QSize MediaEngine::PictureSize(int nStream)
{
    switch (nStream) {
    case 0:
        return QSize(1920, 1080);
    case 1:
        return QSize(704, 576);
    default:
        return QSize(352, 288);
    }
}

// Example: with automatic choice a 1280-pixel-wide area plays stream 0 and a 640-pixel one stream
// 1.
int MediaEngine::effectiveStream(const Play& play) const
{
    if (!play.status.bAutoStream)
        return play.status.nStream;
    // Automatic: a large window gets the main stream, a small one the sub stream.
    return play.rcArea.width() >= 960 ? 0 : 1;
}

// Returns SVC_OK when the window will turn live at the first tick after 150 ms. Other errors reset
// the window's status and post event 63 with the code, while an offline camera still leaves the
// window requested.
int MediaEngine::playLive(CHN_ID lChnId, N_HWND hWnd, int nStream)
{
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    int rc = CServiceManager::GetInstance()->GetChnInfo(lChnId, chn);
    if (rc != 0 || chn.m_nChnType != CHN_TYPE_VIDEO)
        rc = SVC_ERR_CAMERA_NOT_EXIST;
    else if (!IsOnlineStatus(chn.m_nStatus))
        rc = SVC_ERR_CAMERA_OFFLINE;
    else if (!(chn.m_nAbility & CHN_ABILITY_LIVE))
        rc = SVC_ERR_NO_RIGHT;
    // An offline camera is still asked for: the window stays "live requested" for its channel
    // (so the client shows the error there and asks again later) until a stop.
    const bool bUnreachable = rc == SVC_ERR_CAMERA_OFFLINE;
    // Only the status is reset here; the area, overlays and the rest of the window's record stay.
    if (rc != 0 && !bUnreachable) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            Play& play = m_plays[hWnd];
            play.status = CPlayStatusBean();
        }
        m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(63, static_cast<long long>(hWnd), rc));
        return rc;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Play& play = m_plays[hWnd]; // a handle that already plays is rebound
        // Area and overlay labels belong to the window and survive the rebind; every other field
        // starts fresh.
        const QRect rcArea = play.rcArea;
        std::vector<COSDArea> osd = std::move(play.osd);
        play = Play();
        play.rcArea = rcArea;
        play.osd = std::move(osd);
        play.status.enPlayType = VIDEO_PLAY_LIVE_REQUESTED;
        play.status.lChnId = lChnId;
        play.status.bAutoStream = nStream == 255 ? 1 : 0;
        // 255 asks for automatic choice, stored as stream 1 until the tick that starts play picks
        // one from the area. Other values are clamped to the channel's streams: 5 on a two-stream
        // channel becomes 1, and a channel reporting no streams always gets 0.
        play.status.nStream = nStream == 255 ? 1 : qBound(0, nStream, qMax(0, chn.m_nStreamNum - 1));
        play.strChnName = chn.m_strChnName;
        play.bPtz = chn.m_bPtz != 0;
        // onTick promotes the play once its clock reaches this time.
        play.nConnectAtMs = m_clock.elapsed() + kConnectMs;
        play.bUnreachable = bUnreachable;
    }
    // Posted in both cases, so the client sees the window enter the requested state before any
    // offline error.
    m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(hWnd)));
    if (bUnreachable) {
        m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(63, static_cast<long long>(hWnd), rc));
        return rc;
    }
    schedule(hWnd);
    return SVC_OK;
}

// 255 turns automatic choice on, -1 keeps the current mode and, when automatic, picks the stream
// again from the area, and 0 to 2 fix a stream; anything else is rejected. Example: -1 on a fixed
// stream changes nothing.
int MediaEngine::changeStream(N_HWND hWnd, int nStream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    CPlayStatusBean& s = it->second.status;
    if (nStream == 255 || nStream == -1) {
        s.bAutoStream = nStream == 255 ? 1 : s.bAutoStream;
        if (s.bAutoStream)
            s.nStream = effectiveStream(it->second);
    } else if (nStream >= 0 && nStream <= 2) {
        s.bAutoStream = 0;
        s.nStream = nStream;
    } else {
        return SVC_ERR_INVALID_PARAM;
    }
    return SVC_OK;
}

// Local recording is closed and manual recording ended first, while the Play entry still exists;
// both take the lock themselves, so they run outside it. An unknown handle is a success.
int MediaEngine::stop(N_HWND hWnd)
{
    bool bRecording = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        bRecording = m_recordings.count(hWnd) != 0;
    }
    if (bRecording)
        stopRecord(hWnd);
    manualRecord(hWnd, false);
    bool bWasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end())
            return SVC_OK;
        bWasPlaying = it->second.status.enPlayType != VIDEO_PLAY_NONE;
        const QRect rcArea = it->second.rcArea;
        // The entry stays, with only its area kept; overlay labels and every other field are
        // reset.
        it->second = Play();
        it->second.rcArea = rcArea;
    }
    // A window that was already idle posts nothing and is not repainted.
    if (bWasPlaying) {
        m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(hWnd)));
        schedule(hWnd);
    }
    return SVC_OK;
}

void MediaEngine::stopAll()
{
    // Handles are copied first because stop takes the lock itself.
    std::vector<N_HWND> handles;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& kv : m_plays)
            handles.push_back(kv.first);
    }
    for (N_HWND h : handles)
        stop(h);
}

// An entry reset by stop still exists and reports its idle status; only a handle never seen gives
// false.
bool MediaEngine::status(N_HWND hWnd, CPlayStatusBean& status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return false;
    status = it->second.status;
    return true;
}

// Idle windows report no capabilities. Playing windows always get zoom, snapshot and sound; the
// channel's abilities, read with the lock released, then add the live set for live or requested
// plays and clip for every other play type.
int MediaEngine::capability(N_HWND hWnd, unsigned int& nCaps)
{
    CHN_ID lChnId = -1;
    int nType = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end())
            return SVC_ERR_NOT_FOUND;
        lChnId = it->second.status.lChnId;
        nType = it->second.status.enPlayType;
    }
    nCaps = 0;
    if (nType == VIDEO_PLAY_NONE)
        return SVC_OK;
    nCaps = PLAY_CAP_DIGITAL_ZOOM | PLAY_CAP_SNAPSHOT | PLAY_CAP_SOUND;
    CChannelBean chn;
    // The channel's abilities as the session's user holds them (GetChnInfo applies the rights).
    if (lChnId > 0 && CServiceManager::GetInstance()->GetChnInfo(lChnId, chn) == 0) {
        if (nType == VIDEO_PLAY_LIVE || nType == VIDEO_PLAY_LIVE_REQUESTED) {
            nCaps |= PLAY_CAP_CENTRAL_RECORD;
            if (chn.m_nAbility & CHN_ABILITY_LOCAL_RECORD)
                nCaps |= PLAY_CAP_LOCAL_RECORD;
            if (chn.m_nAbility & CHN_ABILITY_IMAGE_CFG)
                nCaps |= PLAY_CAP_VIDEO_SETTINGS;
            if (hasAlarmOutput(chn.m_lDevId))
                nCaps |= PLAY_CAP_ALARM_OUT;
            if (chn.m_nAbility & CHN_ABILITY_PLAYBACK)
                nCaps |= PLAY_CAP_INSTANT_PLAYBACK;
            if (chn.m_bPtz && (chn.m_nAbility & CHN_ABILITY_PTZ))
                nCaps |= PLAY_CAP_PTZ;
            if (chn.m_nAbility & (CHN_ABILITY_TALK_CAM | CHN_ABILITY_TALK_DEV))
                nCaps |= PLAY_CAP_TALK;
            // A fisheye camera is recognised only by "Fisheye" in the channel's name.
            if (chn.m_strChnName.find("Fisheye") != std::string::npos)
                nCaps |= PLAY_CAP_FISHEYE;
        } else {
            nCaps |= PLAY_CAP_CLIP;
        }
    }
    return SVC_OK;
}

// Looks through the device's channels under the site's tree lock; an unknown device has none.
bool MediaEngine::hasAlarmOutput(DEV_ID lDevId) const
{
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    const DeviceEntry* e = m_pSite->findDevice(lDevId);
    if (!e)
        return false;
    for (const CChannelBean& c : e->chns) {
        if (c.m_nChnType == CHN_TYPE_ALARM_OUT)
            return true;
    }
    return false;
}

// operator[] creates the entry, so an area may be set before anything plays in the window.
int MediaEngine::setArea(N_HWND hWnd, const QRect& rc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_plays[hWnd].rcArea = rc;
    return SVC_OK;
}

int MediaEngine::setRenderScale(N_HWND hWnd, int nScale)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    it->second.status.nRenderScale = nScale ? 1 : 0;
    return SVC_OK;
}

int MediaEngine::statistics(N_HWND hWnd, CStreamStatBean& stat)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || !it->second.status.bPlaying)
        return SVC_ERR_NOT_FOUND;
    // Figures from setFigures replace the computed ones until a new play or stop replaces the
    // record.
    if (it->second.bFixedFigures) {
        stat = it->second.fixedStat;
        return SVC_OK;
    }
    const int nStream = effectiveStream(it->second);
    static const int kKbps[] = {4096, 1024, 512};
    // A little movement in the figures, the same for the same frame.
    const int nJitter = static_cast<int>((it->second.nFrame * 2654435761u) % 200) - 100;
    stat.m_nFrameRate = 25;
    // nJitter lies in -100..99 and depends only on the frame count, so two reads in one tick
    // agree; at jitter 0 stream 1 reports 1,024,000.
    stat.m_nBitRate = (kKbps[qBound(0, nStream, 2)] + nJitter) * 1000;
    // One loss per 500 frames, about every 20 s at 25 frames a second, counted from the last
    // resetLoss: at frame 1250 with base 0 this is 2.
    stat.m_nLossRate = qMax(0, static_cast<int>(it->second.nFrame / 500) - it->second.nLossBase);
    return SVC_OK;
}

int MediaEngine::pictureSize(N_HWND hWnd, int& nWidth, int& nHeight)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || !it->second.status.bPlaying)
        return SVC_ERR_NOT_FOUND;
    // Fixed figures with an empty size, as setFigures stores for a zero or negative side, leave
    // the size unknown.
    if (it->second.bFixedFigures && it->second.fixedSize.isEmpty())
        return SVC_ERR_NOT_FOUND;
    const QSize size = it->second.bFixedFigures ? it->second.fixedSize : PictureSize(effectiveStream(it->second));
    nWidth = size.width();
    nHeight = size.height();
    return SVC_OK;
}

int MediaEngine::resetLoss(N_HWND hWnd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    // The base becomes the current loss count, so statistics reads 0 until another 500 frames
    // pass.
    it->second.nLossBase = static_cast<int>(it->second.nFrame / 500);
    if (it->second.bFixedFigures && it->second.fixedStat.m_nLossRate > 0)
        it->second.fixedStat.m_nLossRate = 0;
    return SVC_OK;
}

int MediaEngine::setFigures(N_HWND hWnd, const CStreamStatBean& stat, int nWidth, int nHeight)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    it->second.bFixedFigures = true;
    it->second.fixedStat = stat;
    it->second.fixedSize = QSize(qMax(0, nWidth), qMax(0, nHeight));
    return SVC_OK;
}

int MediaEngine::startSound(N_HWND hWnd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    // One window's sound at a time.
    for (auto& kv : m_plays)
        kv.second.status.bSound = 0;
    it->second.status.bSound = 1;
    return SVC_OK;
}

int MediaEngine::stopSound()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& kv : m_plays)
        kv.second.status.bSound = 0;
    return SVC_OK;
}

// At most one window talks; a handle not in the map clears talk everywhere.
void MediaEngine::setTalk(N_HWND hWnd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& kv : m_plays)
        kv.second.status.bTalk = kv.first == hWnd ? 1 : 0;
}

int MediaEngine::toggleDigital(N_HWND hWnd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    // Turning zoom off also forgets the shown part, so the next zoom starts from the whole
    // picture.
    it->second.status.bDigitalZoom = it->second.status.bDigitalZoom ? 0 : 1;
    if (!it->second.status.bDigitalZoom)
        it->second.rcShown = QRectF();
    return SVC_OK;
}

int MediaEngine::setDigital(N_HWND hWnd, int nOn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    it->second.status.bDigitalZoom = nOn ? 1 : 0;
    // Ending or restarting digital zoom shows the whole picture again.
    it->second.rcShown = QRectF();
    return SVC_OK;
}

int MediaEngine::setDigitalView(N_HWND hWnd, const QRectF& rcShown, const QRectF& rcArea)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    // rcArea is kept as the whole picture's rectangle; eventFilter zooms only when both rectangles
    // have area and differ.
    it->second.rcShown = rcShown;
    it->second.rcWhole = rcArea;
    return SVC_OK;
}

int MediaEngine::setSelection(N_HWND hWnd, bool bOn, const QPointF& ptFrom, const QPointF& ptTo)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    it->second.bSelecting = bOn;
    // Normalized, so a drag in any direction gives a rectangle of positive size.
    it->second.rcSelection = QRectF(ptFrom, ptTo).normalized();
    return SVC_OK;
}

int MediaEngine::digital(N_HWND hWnd, int& nOn)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    nOn = it->second.status.bDigitalZoom;
    return SVC_OK;
}

int MediaEngine::setFlag(N_HWND hWnd, const char* pszFlag, int nValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    // Flags are kept by name; Paint reads "smart" and "smart.draw", and snapshot reads
    // "fisheye.display".
    it->second.flags[pszFlag] = nValue;
    return SVC_OK;
}

int MediaEngine::setSmartCells(N_HWND hWnd, const int* pnCells)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    // Reads exactly 22 * 18 = 396 values, row after row, so pnCells must point to that many.
    it->second.smartCells.assign(pnCells, pnCells + 22 * 18);
    return SVC_OK;
}

int MediaEngine::smartCells(N_HWND hWnd, std::vector<int>& vecCells)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end())
        return SVC_ERR_NOT_FOUND;
    vecCells = it->second.smartCells;
    return SVC_OK;
}

int MediaEngine::setOsdAreas(N_HWND hWnd, const std::vector<COSDArea>& lstArea)
{
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the entry if needed, so labels may be placed before anything plays.
    m_plays[hWnd].osd = lstArea;
    return SVC_OK;
}

std::vector<COSDArea> MediaEngine::osdAreas(N_HWND hWnd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    return it == m_plays.end() ? std::vector<COSDArea>() : it->second.osd;
}

int MediaEngine::flag(N_HWND hWnd, const char* pszFlag, int& nValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    auto f = it->second.flags.find(pszFlag);
    nValue = f == it->second.flags.end() ? 0 : f->second;
    return SVC_OK;
}

// Paints on a copy of the Play, so the mutex is not held while drawing and preparePtz changes only
// the copy. The image has the effective stream's size; an idle or unknown window gives a null
// image.
QImage MediaEngine::frame(N_HWND hWnd)
{
    Play play;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end() || !it->second.status.bPlaying)
            return QImage();
        play = it->second;
    }
    preparePtz(play);
    QImage img(PictureSize(effectiveStream(play)), QImage::Format_RGB32);
    QPainter p(&img);
    Paint(p, img.rect(), play, m_clock.elapsed());
    return img;
}

// Gives the current frame as planar YUV 4:2:0: a full-size Y plane and U and V planes of half the
// width and height, rounded up.
int MediaEngine::videoData(N_HWND hWnd, CVideoData& data)
{
    quint64 nFrame = 0;
    bool bNew = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end() || !it->second.status.bPlaying)
            return SVC_ERR_NOT_FOUND;
        nFrame = it->second.nFrame;
        // m_bNewFrame is 1 only for the first call after a tick; a second call within the same 40
        // ms gets 0.
        bNew = nFrame != it->second.nLastDataFrame;
        it->second.nLastDataFrame = nFrame;
    }
    // frame looks the window up again; if it stopped in between, the image is null and the call
    // fails.
    const QImage rgb = frame(hWnd).convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return SVC_ERR_NOT_FOUND;
    const int w = rgb.width();
    const int h = rgb.height();
    // Example: 352x288 gives 176x144 chroma planes; an odd width of 5 gives 3.
    const int cw = (w + 1) / 2;
    const int ch = (h + 1) / 2;
    data.m_bNewFrame = bNew ? 1 : 0;
    data.m_nWidth = w;
    data.m_nHeight = h;
    data.m_vecY.assign(static_cast<size_t>(w) * h, 0);
    data.m_vecU.assign(static_cast<size_t>(cw) * ch, 128);
    data.m_vecV.assign(static_cast<size_t>(cw) * ch, 128);
    // BT.601 limited range.
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
            // White (255, 255, 255) gives Y 235, since (220 * 255 + 128) >> 8 is 219, plus 16;
            // black gives 16.
            data.m_vecY[static_cast<size_t>(y) * w + x] =
                static_cast<unsigned char>(qBound(0, ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16, 255));
            // Chroma comes from the top-left pixel of each 2x2 block, not an average; white and
            // black both give U and V of 128.
            if ((x % 2) == 0 && (y % 2) == 0) {
                const size_t i = static_cast<size_t>(y / 2) * cw + x / 2;
                data.m_vecU[i] =
                    static_cast<unsigned char>(qBound(0, ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128, 255));
                data.m_vecV[i] =
                    static_cast<unsigned char>(qBound(0, ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128, 255));
            }
        }
    }
    return SVC_OK;
}

// Queues the repaint to the engine's thread, so widgets are touched only there; it does nothing
// without widgets, and a handle that names no widget is ignored.
void MediaEngine::schedule(N_HWND hWnd)
{
    if (!HaveWidgets())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, hWnd] {
            if (QWidget* w = QWidget::find(static_cast<WId>(hWnd)))
                w->update();
        },
        Qt::QueuedConnection);
}

// Under the lock, promotes requested live plays whose connection time has passed and counts a
// frame for each playing window; the start events, recording and repaints follow with the lock
// released.
void MediaEngine::onTick()
{
    const qint64 nNow = m_clock.elapsed();
    std::vector<N_HWND> repaint;
    std::vector<N_HWND> started;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& kv : m_plays) {
            Play& play = kv.second;
            if (play.status.enPlayType == VIDEO_PLAY_LIVE_REQUESTED && !play.bUnreachable &&
                nNow >= play.nConnectAtMs) {
                play.status.enPlayType = VIDEO_PLAY_LIVE;
                play.status.bPlaying = 1;
                // The automatic stream is chosen now, from the area known when play starts.
                if (play.status.bAutoStream)
                    play.status.nStream = effectiveStream(play);
                started.push_back(kv.first);
            }
            if (play.status.bPlaying) {
                ++play.nFrame;
                repaint.push_back(kv.first);
            }
        }
    }
    for (N_HWND h : started)
        m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(h)));
    recordFrames();
    if (!HaveWidgets())
        return;
    for (N_HWND h : repaint) {
        QWidget* w = QWidget::find(static_cast<WId>(h));
        if (!w)
            continue;
        // The filter is installed once per widget; m_watched remembers it, and the destroyed
        // connection removes it so a new widget at the same address is watched again.
        if (!m_watched.count(w)) {
            w->installEventFilter(this);
            m_watched.insert(w);
            connect(w, &QObject::destroyed, this, [this](QObject* o) { m_watched.erase(o); });
        }
        w->update();
    }
}

// Takes over the paint of a playing window and returns true, so the widget's own painting is
// skipped.
bool MediaEngine::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::Paint)
        return false;
    QWidget* w = qobject_cast<QWidget*>(pWatched);
    // A widget without a native window id cannot match a handle in m_plays.
    if (!w || !w->internalWinId())
        return false;
    Play play;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(static_cast<N_HWND>(w->internalWinId()));
        if (it == m_plays.end() || !it->second.status.bPlaying)
            return false; // the window paints its own idle picture
        play = it->second;
    }
    preparePtz(play);
    QPainter p(w);
    const bool bZoomed = play.status.bDigitalZoom && play.rcShown.width() > 0 && play.rcShown.height() > 0 &&
                         play.rcWhole.width() > 0 && play.rcWhole.height() > 0 && play.rcShown != play.rcWhole;
    if (bZoomed) {
        // The shown part of the frame is painted over the whole window.
        p.fillRect(w->rect(), Qt::black);
        p.save();
        p.setClipRect(w->rect());
        // Example: whole 800x600 and shown 400x300 at (200, 150) scale by 2 and move by (-200,
        // -150), so the shown quarter fills the window.
        p.scale(play.rcWhole.width() / play.rcShown.width(), play.rcWhole.height() / play.rcShown.height());
        p.translate(play.rcWhole.left() - play.rcShown.left(), play.rcWhole.top() - play.rcShown.top());
        Paint(p, w->rect(), play, m_clock.elapsed());
        p.restore();
    } else {
        Paint(p, w->rect(), play, m_clock.elapsed());
    }
    // Drawn after restore, so the selection is in widget coordinates, not zoomed ones.
    if (play.bSelecting && !play.rcSelection.isNull()) {
        p.setPen(QPen(QColor(0, 200, 255), 1, Qt::DashLine));
        p.setBrush(QColor(0, 160, 255, 40));
        p.drawRect(play.rcSelection);
    }
    ++m_nFramesPainted;
    return true;
}

// Draws one frame into rcWidget: a test scene, a moving marker, the channel's name, a clock and,
// when set, smart cells, overlay labels and the playback speed. nNowMs moves the marker and, for
// playback, the clock.
void MediaEngine::Paint(QPainter& p, const QRect& rcWidget, const Play& play, qint64 nNowMs)
{
    p.fillRect(rcWidget, Qt::black);
    QRect rc = rcWidget;
    // Fitting keeps the picture's aspect inside the widget and centres it: a 704x576 picture in an
    // 800x800 widget becomes about 800x654, with black bands above and below.
    if (play.status.nRenderScale) {
        const QSize pic = PictureSize(play.status.nStream);
        QSize fit = pic.scaled(rcWidget.size(), Qt::KeepAspectRatio);
        rc = QRect(QPoint(0, 0), fit);
        rc.moveCenter(rcWidget.center());
    }
    // Colour bars over the upper two thirds.
    const int nBarH = rc.height() * 2 / 3;
    if (play.bPtz) {
        PaintPtzScene(p, rc, play.ptz);
    } else {
        for (int i = 0; i < 7; ++i) {
            const int x0 = rc.left() + rc.width() * i / 7;
            const int x1 = rc.left() + rc.width() * (i + 1) / 7;
            p.fillRect(QRect(x0, rc.top(), x1 - x0, nBarH), kBars[i]);
        }
        p.fillRect(QRect(rc.left(), rc.top() + nBarH, rc.width(), rc.height() - nBarH), QColor(24, 28, 36));
    }
    // A marker that crosses the picture every four seconds shows that the video moves.
    const int nPeriod = 4000;
    // 2000 ms into the period, a 700-pixel-wide picture puts the marker at 350.
    const int nPos = static_cast<int>((nNowMs % nPeriod) * rc.width() / nPeriod);
    // At least 6 pixels, otherwise a twelfth of the picture's height: 24 at a height of 288.
    const int nMarker = qMax(6, rc.height() / 12);
    p.fillRect(QRect(rc.left() + nPos - nMarker / 2, rc.top() + nBarH - nMarker / 2, nMarker, nMarker), Qt::white);
    // The channel's name and the running clock.
    QFont font = p.font();
    font.setPixelSize(qMax(9, rc.height() / 14));
    p.setFont(font);
    p.setPen(Qt::white);
    const QRect rcText(rc.left() + 6, rc.top() + nBarH + 4, rc.width() - 12, rc.height() - nBarH - 8);
    p.drawText(rcText, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(play.strChnName));
    // Playback types compare at or above VIDEO_PLAY_FILE; live shows the wall clock.
    const bool bPlayback = play.status.enPlayType >= VIDEO_PLAY_FILE;
    const QDateTime when = bPlayback && play.status.enPlayType != VIDEO_PLAY_FILE
                               ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(Clock(play, nNowMs)))
                               : QDateTime::currentDateTime();
    QString strClock = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Files show their name and the time played from 0: 75 s reads 00:01:15.
    if (play.status.enPlayType == VIDEO_PLAY_FILE)
        strClock = QFileInfo(play.strFile).fileName() + QLatin1Char(' ') +
                   QTime(0, 0).addSecs(static_cast<int>(Clock(play, nNowMs))).toString(QStringLiteral("hh:mm:ss"));
    p.drawText(rcText, Qt::AlignRight | Qt::AlignBottom, strClock);
    auto itSmart = play.flags.find("smart");
    auto itDraw = play.flags.find("smart.draw");
    if (itSmart != play.flags.end() && itSmart->second && itDraw != play.flags.end() && itDraw->second &&
        play.smartCells.size() == 22 * 18) {
        for (int r = 0; r < 18; ++r) {
            for (int c = 0; c < 22; ++c) {
                if (!play.smartCells[static_cast<size_t>(c + 22 * r)])
                    continue;
                // Edges come from integer division, so the 22 by 18 cells tile the picture without
                // gaps whatever its size.
                const int x0 = rc.left() + rc.width() * c / 22;
                const int y0 = rc.top() + rc.height() * r / 18;
                const int x1 = rc.left() + rc.width() * (c + 1) / 22;
                const int y1 = rc.top() + rc.height() * (r + 1) / 18;
                p.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), QColor(0, 160, 255, 90));
            }
        }
    }
    // Overlay-area labels, where the client placed them on the widget.
    for (const COSDArea& area : play.osd) {
        if (!area.m_bShow || area.m_strText.isEmpty())
            continue;
        // Labels use widget coordinates, not the fitted picture's; an empty area gets a 30x16 box
        // at its corner.
        const QRect rcLabel = area.m_rcArea.isEmpty() ? QRect(area.m_rcArea.topLeft(), QSize(30, 16)) : area.m_rcArea;
        p.fillRect(rcLabel.translated(rcWidget.topLeft()), QColor(0, 0, 0, 128));
        p.drawText(rcLabel.translated(rcWidget.topLeft()), Qt::AlignLeft | Qt::AlignVCenter, area.m_strText);
    }
    if (bPlayback) {
        // Shows "||" when paused, otherwise the speed factor, such as "2x".
        const double dFactor = CCommonUtil::GetPlaybackSpeedMagnification(play.status.enSpeed);
        p.drawText(rcText, Qt::AlignLeft | Qt::AlignBottom,
                   play.status.bPaused ? QStringLiteral("||") : QStringLiteral("%1x").arg(dFactor));
    }
}

// Only a live play on a PTZ channel draws the PTZ scene; for other plays bPtz is cleared in the
// given copy. Returns whether the scene applies.
bool MediaEngine::preparePtz(Play& play)
{
    // Recordings show what was seen then, not where the camera looks now.
    play.bPtz = play.bPtz && play.status.enPlayType == VIDEO_PLAY_LIVE;
    if (play.bPtz)
        ptz::Position(m_pSite, play.status.lChnId, play.ptz);
    return play.bPtz;
}

void MediaEngine::PaintPtzScene(QPainter& p, const QRect& rc, const PtzPosition& pos)
{
    // The camera looks at a panorama of the colour bars, each 360/7 degrees wide, standing on
    // dark ground 30 degrees below the horizon; zooming narrows the field of view.
    const double dFov = 60.0 / pos.dZoom;
    // Example: zoom 2 gives a 30-degree field; on a 16:9 picture the vertical field is about 16.9
    // degrees.
    const double dVFov = dFov * rc.height() / qMax(1, rc.width());
    const double dLeft = pos.dPan - dFov / 2;
    const double dTop = pos.dTilt - dVFov / 2;
    const double dBar = 360.0 / 7;
    auto xOf = [&](double dAngle) { return rc.left() + (dAngle - dLeft) / dFov * rc.width(); };
    auto yOf = [&](double dBelow) { return rc.top() + (dBelow - dTop) / dVFov * rc.height(); };
    // Clamped to the picture: looking far down puts the ground line at the top, looking far up at
    // the bottom.
    const int nGround = qBound(rc.top(), qRound(yOf(30)), rc.bottom() + 1);
    p.fillRect(QRect(rc.left(), nGround, rc.width(), rc.bottom() + 1 - nGround), QColor(24, 28, 36));
    if (nGround > rc.top()) {
        // k numbers the bars from 0 degrees; each bar is clipped to the picture at both ends.
        for (int k = static_cast<int>(std::floor(dLeft / dBar)); k * dBar < dLeft + dFov; ++k) {
            const int x0 = qMax(rc.left(), qRound(xOf(k * dBar)));
            const int x1 = qMin(rc.right() + 1, qRound(xOf((k + 1) * dBar)));
            // Modulo kept positive, so bar -1, just left of 0 degrees, takes colour 6.
            p.fillRect(QRect(x0, rc.top(), x1 - x0, nGround - rc.top()), kBars[((k % 7) + 7) % 7]);
        }
    }
    // A scale of bearings along the horizon line.
    const int nHorizon = qRound(yOf(0));
    p.setPen(QPen(Qt::white, 1));
    QFont font = p.font();
    font.setPixelSize(qMax(9, rc.height() / 24));
    p.setFont(font);
    // A tick every 15 degrees, longer every 45 with a label wrapped to 0..359: -45 reads 315.
    for (int d = static_cast<int>(std::ceil(dLeft / 15)) * 15; d < dLeft + dFov; d += 15) {
        const int x = qRound(xOf(d));
        const int nTick = d % 45 == 0 ? rc.height() / 20 : rc.height() / 40;
        p.drawLine(x, nGround - nTick, x, nGround);
        if (d % 45 == 0)
            p.drawText(QPoint(x + 3, nGround - nTick), QStringLiteral("%1°").arg(((d % 360) + 360) % 360));
    }
    if (nHorizon > rc.top() && nHorizon < rc.bottom())
        p.drawLine(rc.left(), nHorizon, rc.right(), nHorizon);
    // The position in a small caption at the top right.
    const QString strCaption = QStringLiteral("P %1°  T %2°  Z %3x")
                                   .arg(pos.dPan, 0, 'f', 1)
                                   .arg(pos.dTilt, 0, 'f', 1)
                                   .arg(pos.dZoom, 0, 'f', 1);
    const QRect rcCaption = rc.adjusted(6, 4, -6, -4);
    p.fillRect(QRect(rcCaption.right() - p.fontMetrics().horizontalAdvance(strCaption) - 4, rcCaption.top(),
                     p.fontMetrics().horizontalAdvance(strCaption) + 8, p.fontMetrics().height()),
               QColor(0, 0, 0, 140));
    p.drawText(rcCaption, Qt::AlignRight | Qt::AlignTop, strCaption);
}

// Draws a still of a recording at tAt: paused, with a range of that one instant, so the clock
// reads tAt; nNowMs is taken from tAt only to place the marker.
QImage MediaEngine::Still(const std::string& strChnName, N_TIME_T tAt, int nStream)
{
    Play play;
    play.strChnName = strChnName;
    play.status.enPlayType = VIDEO_PLAY_RECORD;
    play.status.bPaused = 1;
    play.dBase = tAt;
    play.tRangeBegin = tAt;
    play.tRangeEnd = tAt;
    QImage img(PictureSize(nStream), QImage::Format_RGB32);
    QPainter painter(&img);
    Paint(painter, img.rect(), play, static_cast<qint64>(tAt) * 1000);
    return img;
}

// Example: dBase 1000, based at 5000 ms, now 7000 ms and a speed factor of 2 give 1004. Results
// beyond the range stay at its end, so playback halts there.
double MediaEngine::Clock(const Play& play, qint64 nNowMs)
{
    double d = play.dBase;
    if (!play.status.bPaused)
        d += (nNowMs - play.nBaseMs) / 1000.0 * CCommonUtil::GetPlaybackSpeedMagnification(play.status.enSpeed);
    return qBound<double>(play.tRangeBegin, d, play.tRangeEnd);
}

// Folds the time played so far into dBase and restarts the count from now; speed and pause changes
// call it first, or time already played would be counted again at the new rate.
void MediaEngine::rebase(Play& play, qint64 nNowMs)
{
    play.dBase = Clock(play, nNowMs);
    play.nBaseMs = nNowMs;
}

// Replaces the window's Play with proto, keeping only its area, and starts it at normal speed from
// proto's dBase.
int MediaEngine::startPlayback(N_HWND hWnd, const Play& proto)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Play& play = m_plays[hWnd];
        const QRect rcArea = play.rcArea;
        play = proto;
        play.rcArea = rcArea;
        play.status.bPlaying = 1;
        play.status.enSpeed = PLAYBACK_SPEED_NORMAL;
        play.nBaseMs = m_clock.elapsed();
    }
    m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(hWnd)));
    schedule(hWnd);
    return SVC_OK;
}

int MediaEngine::playRecord(N_HWND hWnd, const CVideoRecordParam& param)
{
    if (!hWnd)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(param.lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (!(chn.m_nAbility & CHN_ABILITY_PLAYBACK))
        return SVC_ERR_NO_RIGHT;
    Play play;
    play.status.enPlayType = VIDEO_PLAY_RECORD;
    play.status.lChnId = param.lChnId;
    play.strChnName = chn.m_strChnName;
    play.nSrc = param.enSrc;
    // The range spans all given records: [100, 200] and [150, 400] give 100..400.
    if (!param.listRecord.empty()) {
        play.tRangeBegin = param.listRecord.front().lBeginTime;
        play.tRangeEnd = param.listRecord.front().lEndTime;
        for (const CRecordBean& r : param.listRecord) {
            play.tRangeBegin = std::min(play.tRangeBegin, r.lBeginTime);
            play.tRangeEnd = std::max(play.tRangeEnd, r.lEndTime);
        }
    } else if (param.bSmart && param.lBeginTime >= 0 && param.lEndTime >= param.lBeginTime) {
        play.tRangeBegin = param.lBeginTime;
        play.tRangeEnd = param.lEndTime;
    } else {
        return SVC_ERR_INVALID_PARAM;
    }
    // A start time of -1 starts at the range's beginning; one outside the range is clamped, so 500
    // in 100..400 starts at 400.
    play.dBase = param.lPlayTime >= 0 ? qBound(play.tRangeBegin, param.lPlayTime, play.tRangeEnd) : play.tRangeBegin;
    return startPlayback(hWnd, play);
}

int MediaEngine::playTrans(N_HWND hWnd, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc)
{
    if (!hWnd || tEnd < tBegin)
        return SVC_ERR_INVALID_PARAM;
    CChannelBean chn;
    if (CServiceManager::GetInstance()->GetChnInfo(lChnId, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    Play play;
    play.status.enPlayType = VIDEO_PLAY_TRANS;
    play.status.lChnId = lChnId;
    play.strChnName = chn.m_strChnName;
    play.nSrc = nSrc;
    play.tRangeBegin = tBegin;
    play.tRangeEnd = tEnd;
    play.dBase = tBegin;
    return startPlayback(hWnd, play);
}

int MediaEngine::playFile(N_HWND hWnd, const QString& strPath)
{
    const QFileInfo info(strPath);
    if (!hWnd || !info.isFile())
        return SVC_ERR_FILE_NOT_EXIST;
    Play play;
    play.status.enPlayType = VIDEO_PLAY_FILE;
    play.status.lChnId = -1;
    play.strChnName = info.fileName().toStdString();
    play.strFile = strPath;
    // The range runs from 0 to size / 20000 seconds, at least 1: a 6,000,000-byte file plays 300
    // s, anything under 40,000 bytes plays 1 s.
    play.tRangeBegin = 0;
    // About a minute of video per megabyte of our recordings.
    play.tRangeEnd = qMax<N_TIME_T>(1, static_cast<N_TIME_T>(info.size() / 20000));
    return startPlayback(hWnd, play);
}

int MediaEngine::setSpeed(N_HWND hWnd, int nSpeed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    // Live and idle plays have no speed; their types lie below VIDEO_PLAY_FILE.
    if (it == m_plays.end() || it->second.status.enPlayType < VIDEO_PLAY_FILE)
        return SVC_ERR_NOT_FOUND;
    rebase(it->second, m_clock.elapsed());
    it->second.status.enSpeed = nSpeed;
    // Setting a speed also resumes a paused play.
    it->second.status.bPaused = 0;
    return SVC_OK;
}

int MediaEngine::speed(N_HWND hWnd, int& nSpeed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType == VIDEO_PLAY_NONE)
        return SVC_ERR_NOT_FOUND;
    nSpeed = it->second.status.enSpeed;
    return SVC_OK;
}

int MediaEngine::pause(N_HWND hWnd, bool bPause)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType < VIDEO_PLAY_FILE)
        return SVC_ERR_NOT_FOUND;
    rebase(it->second, m_clock.elapsed());
    it->second.status.bPaused = bPause ? 1 : 0;
    return SVC_OK;
}

int MediaEngine::step(N_HWND hWnd, int nDirection)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType != VIDEO_PLAY_RECORD)
        return SVC_ERR_NOT_SUPPORTED;
    Play& play = it->second;
    rebase(play, m_clock.elapsed());
    play.status.bPaused = 1;
    // One 40 ms frame per step; the play stays paused at the new point within the range.
    play.dBase = qBound<double>(play.tRangeBegin, play.dBase + (nDirection < 0 ? -0.04 : 0.04), play.tRangeEnd);
    return SVC_OK;
}

int MediaEngine::setTime(N_HWND hWnd, N_TIME_T tTime)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType < VIDEO_PLAY_FILE)
        return SVC_ERR_NOT_FOUND;
    Play& play = it->second;
    if (tTime < play.tRangeBegin || tTime > play.tRangeEnd)
        return SVC_ERR_RANGE;
    // Times outside the range are refused, not clamped; the base is set directly, so no rebase is
    // needed.
    play.dBase = tTime;
    play.nBaseMs = m_clock.elapsed();
    return SVC_OK;
}

int MediaEngine::time(N_HWND hWnd, int& tTime)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType < VIDEO_PLAY_FILE)
        return SVC_ERR_NOT_FOUND;
    // Fractions of a second are cut off.
    tTime = static_cast<int>(Clock(it->second, m_clock.elapsed()));
    return SVC_OK;
}

int MediaEngine::source(N_HWND hWnd, int& nSrc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType < VIDEO_PLAY_RECORD)
        return SVC_ERR_NOT_FOUND;
    nSrc = it->second.nSrc;
    return SVC_OK;
}

int MediaEngine::fileTime(N_HWND hWnd, int& nSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_plays.find(hWnd);
    if (it == m_plays.end() || it->second.status.enPlayType != VIDEO_PLAY_FILE)
        return SVC_ERR_NOT_FOUND;
    // For files the range starts at 0, so its end is the length in seconds.
    nSeconds = it->second.tRangeEnd;
    return SVC_OK;
}

// Saves the current frame under save path, channel and date, as BMP for format 0 and JPEG
// otherwise, then indexes it by channel and time and returns the path in the file system's
// encoding.
int MediaEngine::snapshot(N_HWND hWnd, std::string& strFile)
{
    const QImage img = frame(hWnd);
    if (img.isNull())
        return SVC_ERR_NO_PICTURE;
    std::string strChn;
    CHN_ID lChnId = -1;
    int nFisheyeDisplay = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const Play& play = m_plays[hWnd];
        strChn = play.strChnName;
        lChnId = play.status.lChnId;
        auto itFlag = play.flags.find("fisheye.display");
        if (itFlag != play.flags.end())
            nFisheyeDisplay = itFlag->second;
    }
    CSnapshotParam param;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_SNAPSHOT, param);
    // Names become folders: keep only what a file name may hold.
    QString strName = QString::fromStdString(strChn);
    strName.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QDateTime now = QDateTime::currentDateTime();
    const QString strFolder = QDir::cleanPath(QString::fromStdString(param.m_strSavePath) + QLatin1Char('/') + strName +
                                              QLatin1Char('/') + now.toString(QStringLiteral("yyyy-MM-dd"))) +
                              QLatin1Char('/');
    if (!QDir().mkpath(strFolder))
        return SVC_ERR_FILE_WRITE;
    const QString strExt = param.m_nFormat == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    const std::string strStem = CCommonUtil::GenSameFileName(
        (strFolder + strName + QLatin1Char('_') + now.toString(QStringLiteral("yyyyMMddhhmmss"))).toStdString(),
        strExt.toStdString());
    const QString strPath = QString::fromStdString(strStem) + strExt;
    if (!img.save(strPath, param.m_nFormat == 0 ? "BMP" : "JPG", 90))
        return SVC_ERR_FILE_WRITE;
    // A fisheye camera shown in a PTZ display mode also gets the dewarped view, beside the
    // picture under the same name with "_fisheye" (here the same frame stands in for it).
    unsigned int nCaps = 0;
    if (nFisheyeDisplay != 0 && capability(hWnd, nCaps) == SVC_OK && (nCaps & PLAY_CAP_FISHEYE)) {
        const QString strFisheye = QString::fromStdString(strStem) + QStringLiteral("_fisheye") + strExt;
        if (!img.save(strFisheye, param.m_nFormat == 0 ? "BMP" : "JPG", 90))
            return SVC_ERR_FILE_WRITE;
    }
    // Indexed so that the playback page finds the pictures of a channel by time.
    const N_TIME_T tNow = static_cast<N_TIME_T>(now.toSecsSinceEpoch());
    m_pSite->store().write([&](sqlite3* db) { return recordings::IndexSnapshot(db, lChnId, tNow, strPath); });
    strFile = QFile::encodeName(strPath).toStdString();
    return SVC_OK;
}

// Opens an AVI in the local record folder at the sub stream's size, 704x576, and 5 frames a
// second; the writer is opened with the lock released and registered with a new number once the
// lock is taken again.
int MediaEngine::startRecord(N_HWND hWnd)
{
    CPlayStatusBean st;
    std::string strChn;
    CHN_ID lChnId = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end() || !it->second.status.bPlaying)
            return SVC_ERR_NO_PICTURE;
        if (m_recordings.count(hWnd))
            return SVC_ERR_RECORD_OPEN;
        strChn = it->second.strChnName;
        lChnId = it->second.status.lChnId;
    }
    CRecordParam param;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_RECORD, param);
    QString strName = QString::fromStdString(strChn);
    strName.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString strFolder = QString::fromStdString(param.m_strLocalPath) + QLatin1Char('/');
    if (!QDir().mkpath(strFolder))
        return SVC_ERR_FILE_WRITE;
    const std::string strStem =
        CCommonUtil::GenSameFileName((strFolder + strName + QLatin1Char('_') +
                                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")))
                                         .toStdString(),
                                     ".avi");
    Recording rec;
    rec.writer = std::make_shared<AviWriter>();
    rec.strPath = QString::fromStdString(strStem) + QStringLiteral(".avi");
    rec.lChnId = lChnId;
    rec.tBegin = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    const QSize size = PictureSize(1);
    // 5 frames a second here and a frame every 5 ticks of 40 ms in recordFrames keep the file's
    // timing equal to real time.
    if (!rec.writer->open(rec.strPath, size.width(), size.height(), 5))
        return SVC_ERR_FILE_WRITE;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Numbers count local recordings across every window of this engine.
    rec.nNumber = ++m_nRecordNumber;
    m_recordings[hWnd] = rec;
    m_plays[hWnd].status.bLocalRecord = 1;
    return SVC_OK;
}

// Removes the recording under the lock and closes its file outside it; only a cleanly closed file
// is indexed and announced with event 67, its number and its path.
int MediaEngine::stopRecord(N_HWND hWnd)
{
    Recording rec;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_recordings.find(hWnd);
        if (it == m_recordings.end())
            return SVC_ERR_NOT_FOUND;
        rec = it->second;
        m_recordings.erase(it);
        auto p = m_plays.find(hWnd);
        if (p != m_plays.end())
            p->second.status.bLocalRecord = 0;
    }
    if (!rec.writer->close())
        return SVC_ERR_FILE_WRITE;
    // Indexed as source 8, so that the playback page lists the client's own recordings.
    const N_TIME_T tEnd = std::max(rec.tBegin, static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch()));
    // The end is never before the beginning, even if the clock went back.
    m_pSite->store().write(
        [&](sqlite3* db) { return recordings::IndexLocalRecording(db, rec.lChnId, rec.tBegin, tEnd, rec.strPath); });
    CEventBean e(67, static_cast<long long>(hWnd), rec.nNumber);
    e.m_strText = rec.strPath.toStdString();
    m_pSite->events().post(EVENT_GROUP_RECORD, e);
    return SVC_OK;
}

// Turning on needs a playing window; turning off a window not recording is a silent success, and
// only a real stop posts event 68.
int MediaEngine::manualRecord(N_HWND hWnd, bool bOn)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_plays.find(hWnd);
        if (it == m_plays.end() || (bOn && !it->second.status.bPlaying))
            return SVC_ERR_NOT_FOUND;
        if (!bOn && !it->second.status.bCentralRecord)
            return SVC_OK;
        it->second.status.bCentralRecord = bOn ? 1 : 0;
    }
    if (!bOn)
        m_pSite->events().post(EVENT_GROUP_RECORD, CEventBean(68, static_cast<long long>(hWnd)));
    return SVC_OK;
}

// Called from each tick. Under the lock it picks the recordings whose play advanced at least 5
// frames since their last one; it then renders, scales and appends the JPEGs with the lock
// released. The shared writer pointer keeps the writer alive if stopRecord removes it meanwhile.
void MediaEngine::recordFrames()
{
    std::vector<std::pair<N_HWND, std::shared_ptr<AviWriter>>> due;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& kv : m_recordings) {
            auto p = m_plays.find(kv.first);
            if (p == m_plays.end() || !p->second.status.bPlaying)
                continue;
            // Five frames a second are enough for a record of what was seen.
            if (p->second.nFrame >= kv.second.nLastFrame + 5) {
                kv.second.nLastFrame = p->second.nFrame;
                due.emplace_back(kv.first, kv.second.writer);
            }
        }
    }
    for (auto& d : due) {
        QImage img = frame(d.first);
        if (img.isNull())
            continue;
        // Scaled to the writer's size whatever the stream, so a 1920x1080 frame is squeezed to
        // 704x576.
        img = img.scaled(PictureSize(1));
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG", 75);
        d.second->addFrame(jpeg);
    }
}

} // namespace torvel

#pragma once
// Synthetic video for the windows the client hands over. One frame clock (a timer on the GUI
// thread, 25 frames a second) drives every playing window; the engine finds each window from
// its native handle and paints the newest frame through an event filter, on the GUI thread.
// Play states are kept per handle and may be changed from any thread.

#include "AvBeans.h"
#include "SvcTypes.h"
#include "site/PtzCamera.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace torvel {

class AviWriter;
class Site;

class MediaEngine : public QObject
{
    Q_OBJECT

public:
    explicit MediaEngine(Site* pSite);
    ~MediaEngine() override;

    int playLive(CHN_ID lChnId, N_HWND hWnd, int nStream);
    int changeStream(N_HWND hWnd, int nStream);
    int stop(N_HWND hWnd);
    void stopAll();
    bool status(N_HWND hWnd, CPlayStatusBean& status);
    int capability(N_HWND hWnd, unsigned int& nCaps);
    int setArea(N_HWND hWnd, const QRect& rc);
    int setRenderScale(N_HWND hWnd, int nScale);
    int statistics(N_HWND hWnd, CStreamStatBean& stat);
    int pictureSize(N_HWND hWnd, int& nWidth, int& nHeight);
    int resetLoss(N_HWND hWnd);
    // Figures fixed by a test for a playing window, kept until the window stops.
    int setFigures(N_HWND hWnd, const CStreamStatBean& stat, int nWidth, int nHeight);
    int videoData(N_HWND hWnd, CVideoData& data);
    int startSound(N_HWND hWnd);
    int stopSound();
    // Marks the window whose channel talks now (0: none).
    void setTalk(N_HWND hWnd);
    int toggleDigital(N_HWND hWnd);
    int setDigital(N_HWND hWnd, int nOn);
    int digital(N_HWND hWnd, int& nOn);
    // The part of the video area a digital zoom shows over the whole window; a shown part equal
    // to the area (or empty) shows all of it.
    int setDigitalView(N_HWND hWnd, const QRectF& rcShown, const QRectF& rcArea);
    // The selection rectangle drawn over the picture while the mouse drags one (area zoom,
    // digital zoom): pressed at the first point, reaching the second.
    int setSelection(N_HWND hWnd, bool bOn, const QPointF& ptFrom, const QPointF& ptTo);
    // Per-window display switches kept for the client to read back.
    int setFlag(N_HWND hWnd, const char* pszFlag, int nValue);
    int flag(N_HWND hWnd, const char* pszFlag, int& nValue);
    // The smart-search grid of a window (22 x 18 cells); while the window's smart area is on
    // and drawn, the picture shades the marked cells.
    int setSmartCells(N_HWND hWnd, const int* pnCells);
    int smartCells(N_HWND hWnd, std::vector<int>& vecCells);
    // Overlay-area labels drawn over the window's picture (a copy), and what the window holds.
    int setOsdAreas(N_HWND hWnd, const std::vector<COSDArea>& lstArea);
    std::vector<COSDArea> osdAreas(N_HWND hWnd);

    // Recorded playback and its clock.
    int playRecord(N_HWND hWnd, const CVideoRecordParam& param);
    int playTrans(N_HWND hWnd, CHN_ID lChnId, N_TIME_T tBegin, N_TIME_T tEnd, int nSrc);
    int playFile(N_HWND hWnd, const QString& strPath);
    int setSpeed(N_HWND hWnd, int nSpeed);
    int speed(N_HWND hWnd, int& nSpeed);
    int pause(N_HWND hWnd, bool bPause);
    int step(N_HWND hWnd, int nDirection);
    int setTime(N_HWND hWnd, N_TIME_T tTime);
    int time(N_HWND hWnd, int& tTime);
    int source(N_HWND hWnd, int& nSrc);
    int fileTime(N_HWND hWnd, int& nSeconds);

    // Snapshots and recording.
    int snapshot(N_HWND hWnd, std::string& strFile);
    int startRecord(N_HWND hWnd);
    int stopRecord(N_HWND hWnd);
    int manualRecord(N_HWND hWnd, bool bOn);

    // The current frame of a playing window at its picture size (snapshots, YUV data).
    QImage frame(N_HWND hWnd);
    // The channel's picture as it was recorded at that moment, still (alarm snapshots).
    static QImage Still(const std::string& strChnName, N_TIME_T tAt, int nStream);

    // Frames painted so far, for tests and measuring.
    quint64 framesPainted() const { return m_nFramesPainted; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private slots:
    void onTick();

private:
    struct Play
    {
        CPlayStatusBean status;
        std::string strChnName;
        int nChnStatus = 0;
        qint64 nConnectAtMs = 0;   // live requested: playing from this moment of the clock
        bool bUnreachable = false; // live requested of an offline camera: never connects
        QRect rcArea;
        int nLossBase = 0;
        bool bFixedFigures = false;
        CStreamStatBean fixedStat;
        QSize fixedSize;
        quint64 nFrame = 0;
        quint64 nLastDataFrame = ~0ULL;
        // Playback: the play clock is dBase seconds at nBaseMs of the engine's clock.
        double dBase = 0;
        qint64 nBaseMs = 0;
        N_TIME_T tRangeBegin = 0;
        N_TIME_T tRangeEnd = 0;
        int nSrc = 0;
        QString strFile;
        std::map<std::string, int> flags; // 3D positioning, smart area, fisheye modes
        std::vector<int> smartCells;      // the smart-search grid, 22 x 18, row-major
        std::vector<COSDArea> osd;        // overlay-area labels, in widget pixels
        bool bPtz = false;                // live video of a PTZ camera shows where it looks
        QRectF rcShown;                   // digital zoom: this part of rcWhole fills the window
        QRectF rcWhole;
        bool bSelecting = false;          // a selection rectangle is being dragged
        QRectF rcSelection;
        PtzPosition ptz;                  // filled just before painting
    };
    struct Recording
    {
        std::shared_ptr<AviWriter> writer;
        QString strPath;
        CHN_ID lChnId = -1;
        N_TIME_T tBegin = 0;
        int nNumber = 0;
        quint64 nLastFrame = 0;
    };

    static QSize PictureSize(int nStream);
    static void Paint(QPainter& p, const QRect& rc, const Play& play, qint64 nNowMs);
    // The scene a PTZ camera sees at its position, in place of the colour bars.
    static void PaintPtzScene(QPainter& p, const QRect& rc, const PtzPosition& pos);
    // Whether the play shows a PTZ scene; fills its position.
    bool preparePtz(Play& play);
    // Under m_mutex.
    static double Clock(const Play& play, qint64 nNowMs);
    void rebase(Play& play, qint64 nNowMs);
    int startPlayback(N_HWND hWnd, const Play& play);
    void recordFrames();
    int effectiveStream(const Play& play) const;
    // Whether the device has an alarm output the window may drive; takes the tree lock.
    bool hasAlarmOutput(DEV_ID lDevId) const;
    void schedule(N_HWND hWnd);

    Site* m_pSite;
    std::mutex m_mutex;
    std::map<N_HWND, Play> m_plays;
    std::map<N_HWND, Recording> m_recordings;
    int m_nRecordNumber = 0;
    std::set<QObject*> m_watched; // GUI thread only
    QTimer* m_pTimer = nullptr;
    QElapsedTimer m_clock;
    quint64 m_nFramesPainted = 0;
};

} // namespace torvel

// Library screens, live play and the state of each video window.

#include "ServiceManager.h"

#include "media/MediaEngine.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <QFile>
#include <QImage>
#include <sqlite3.h>

using torvel::Site;

namespace {

// The stored screen state belongs to the session's user.
std::string ScreenKey(Site* pSite, int nScreen)
{
    // The session mutex is held while server and user name are read. Server s1, user u1 and screen
    // 2 give the key "screen.s1_u1.2".
    std::lock_guard<std::mutex> lock(pSite->sessionMutex);
    return "screen." + pSite->current.m_strServer + "_" + pSite->current.m_strUserName + "." + std::to_string(nScreen);
}

} // namespace

int CServiceManager::AvSetScreenWnd(int nScreen, const N_HWND* pWnd, int nCount)
{
    // At most 64 windows are allowed, and 0 clears the screen's list. nScreen is not checked, so
    // any value creates its entry.
    if (!pWnd || nCount < 0 || nCount > 64)
        return SVC_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_pSite->screenMutex);
    // assign replaces the screen's previous list.
    m_pSite->screenWnds[nScreen].assign(pWnd, pWnd + nCount);
    return SVC_OK;
}

int CServiceManager::AvSetLayout(int nScreen, int nLayout)
{
    std::lock_guard<std::mutex> lock(m_pSite->screenMutex);
    // There is no enter gate or fault check here; any screen number creates or overwrites its
    // entry.
    m_pSite->screenLayout[nScreen] = nLayout;
    return SVC_OK;
}

int CServiceManager::SetLastScreenState(int nScreen, int nLayout, COMMON_ID lViewId)
{
    if (int rc = m_pSite->enter("SetLastScreenState"))
        return rc;
    // The value is stored as layout and view joined by a comma: layout 4 with view 17 gives
    // "4,17". GetLastScreenState splits it on the first comma.
    const std::string strValue = std::to_string(nLayout) + "," + std::to_string(lViewId);
    const std::string strKey = ScreenKey(m_pSite, nScreen);
    // Grids record their layout from the GUI thread on every change. The record survives a
    // killed process like every other (the write-ahead log holds it), but it is not worth a
    // disk flush per layout click, which on a busy disk stalls the caller for a long time.
    bool bOk = false;
    // The transaction is run by hand inside the read accessor. If lowering synchronous fails,
    // nothing is written and bOk stays false.
    m_pSite->store().read([&](sqlite3* db) {
        if (!torvel::Store::exec(db, "PRAGMA synchronous=NORMAL"))
            return;
        // BEGIN IMMEDIATE takes the write lock at once. If it fails, no insert is tried and bOk
        // stays false.
        if (torvel::Store::exec(db, "BEGIN IMMEDIATE")) {
            torvel::Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
            bOk = st.bind(1, strKey).bind(2, strValue).run() && torvel::Store::exec(db, "COMMIT");
            // A failed insert or commit is rolled back, so the connection is not left inside an
            // open transaction.
            if (!bOk)
                torvel::Store::exec(db, "ROLLBACK");
        }
        // FULL is restored whether or not the commit succeeded.
        torvel::Store::exec(db, "PRAGMA synchronous=FULL");
    });
    return bOk ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int CServiceManager::GetLastScreenState(int nScreen, VIDEO_LAYOUT_E& enLayout, COMMON_ID& lViewId)
{
    if (int rc = m_pSite->enter("GetLastScreenState"))
        return rc;
    std::string strValue;
    bool bFound = false;
    const std::string strKey = ScreenKey(m_pSite, nScreen);
    m_pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT value FROM setting WHERE key=?");
        st.bind(1, strKey);
        if (st.next()) {
            strValue = st.text(0);
            bFound = true;
        }
    });
    if (!bFound)
        return SVC_OK; // never stored: the caller's presets stand
    const size_t nComma = strValue.find(',');
    // A stored value without a comma is reported as a database exception, and both outputs keep
    // the caller's values.
    if (nComma == std::string::npos)
        return SVC_ERR_DB_EXCEPTION;
    // atoi and atoll read up to the first non-digit, so "4,17" gives layout 4 and view 17, and a
    // non-numeric part gives 0.
    enLayout = static_cast<VIDEO_LAYOUT_E>(std::atoi(strValue.substr(0, nComma).c_str()));
    lViewId = std::atoll(strValue.substr(nComma + 1).c_str());
    return SVC_OK;
}

int CServiceManager::AvPlayLive(CHN_ID lChn, N_HWND hWnd, int nStream)
{
    if (int rc = m_pSite->enter("AvPlayLive"))
        return rc;
    // The guard is given the channel being played.
    torvel::Guard guard(m_pSite, "AvPlayLive", {lChn});
    if (int rc = guard.refused())
        return rc;
    return guard.done(m_pSite->media()->playLive(lChn, hWnd, nStream));
}

int CServiceManager::AvRealPlayChangeStream(N_HWND hWnd, int nStream)
{
    if (int rc = m_pSite->enter("AvRealPlayChangeStream"))
        return rc;
    // Changing the stream takes the enter gate but no guard.
    return m_pSite->media()->changeStream(hWnd, nStream);
}

int CServiceManager::AvStopPlay(N_HWND hWnd)
{
    // This and several calls below pass only the fault check, without the enter gate.
    if (int rc = m_pSite->faults().check("AvStopPlay"))
        return rc;
    return m_pSite->media()->stop(hWnd);
}

int CServiceManager::AvSetGpuDraw(N_HWND hWnd, int nOn)
{
    // The call is journaled before the fault check, so a refused call is still recorded.
    m_pSite->journalPtz("AvSetGpuDraw", static_cast<long long>(hWnd), nOn);
    if (int rc = m_pSite->faults().check("AvSetGpuDraw"))
        return rc;
    // Once set, the window's own choice holds over the configured GPU mode.
    if (int rc = m_pSite->media()->setFlag(hWnd, "gpu.set", 1))
        return rc;
    return m_pSite->media()->setFlag(hWnd, "gpu", nOn ? 1 : 0);
}

int CServiceManager::AvSetOSDAreaRect(N_HWND hWnd, const COSDArea* pArea, int nCount)
{
    // At most 32 areas are allowed; 0 hands the engine an empty list.
    if (!pArea || nCount < 0 || nCount > 32)
        return SVC_ERR_INVALID_PARAM;
    if (int rc = m_pSite->faults().check("AvSetOSDAreaRect"))
        return rc;
    return m_pSite->media()->setOsdAreas(hWnd, std::vector<COSDArea>(pArea, pArea + nCount));
}

int CServiceManager::AvPlayGetStatus(N_HWND hWnd, CPlayStatusBean& status)
{
    if (int rc = m_pSite->faults().check("AvPlayGetStatus"))
        return rc;
    return m_pSite->media()->status(hWnd, status) ? SVC_OK : SVC_ERR_NOT_FOUND;
}

int CServiceManager::AvPlayGetCapability(N_HWND hWnd, unsigned int* pnCaps)
{
    if (!pnCaps)
        return SVC_ERR_INVALID_PARAM;
    // A null output pointer is refused before the engine is asked.
    return m_pSite->media()->capability(hWnd, *pnCaps);
}

int CServiceManager::AvSetPlayAreaRect(N_HWND hWnd, const QRect& rc)
{
    return m_pSite->media()->setArea(hWnd, rc);
}

int CServiceManager::AvSetCtrlPanel(N_HWND hWnd, float fBottom, float fStatusHeight, float fStatusWidth)
{
    Q_UNUSED(hWnd);
    Q_UNUSED(fBottom);
    Q_UNUSED(fStatusHeight);
    Q_UNUSED(fStatusWidth);
    // The synthetic picture is not drawn around the strips.
    return SVC_OK;
}

int CServiceManager::AvSetRenderScale(N_HWND hWnd, int nScale)
{
    if (int rc = m_pSite->faults().check("AvSetRenderScale"))
        return rc;
    return m_pSite->media()->setRenderScale(hWnd, nScale);
}

int CServiceManager::AvOnReportEvent(N_HWND hWnd, const CEventBean* pEvent)
{
    Q_UNUSED(hWnd);
    Q_UNUSED(pEvent);
    return SVC_OK;
}

int CServiceManager::AvStopDigital(N_HWND hWnd)
{
    // Stopping digital zoom is setting it to 0; the toggle below flips whatever the window holds.
    return m_pSite->media()->setDigital(hWnd, 0);
}

int CServiceManager::AvSetDigitalStatus(N_HWND hWnd)
{
    return m_pSite->media()->toggleDigital(hWnd);
}

int CServiceManager::AvGetDigitalStatus(N_HWND hWnd, int& nOn)
{
    return m_pSite->media()->digital(hWnd, nOn);
}

int CServiceManager::AvSetDigitalZoom(N_HWND hWnd, int nOn)
{
    return m_pSite->media()->setDigital(hWnd, nOn);
}

int CServiceManager::AvStartSound(N_HWND hWnd)
{
    if (int rc = m_pSite->faults().check("AvStartSound"))
        return rc;
    return m_pSite->media()->startSound(hWnd);
}

int CServiceManager::AvStopSound()
{
    return m_pSite->media()->stopSound();
}

int CServiceManager::AvVideoGetStatistics(N_HWND hWnd, CStreamStatBean& stat)
{
    if (int rc = m_pSite->faults().check("AvVideoGetStatistics"))
        return rc;
    return m_pSite->media()->statistics(hWnd, stat);
}

int CServiceManager::AvVideoGetEncodeType(N_HWND hWnd, tagVideoEnc& enEnc)
{
    if (int rc = m_pSite->faults().check("AvVideoGetEncodeType"))
        return rc;
    CPlayStatusBean status;
    if (!m_pSite->media()->status(hWnd, status) || !status.bPlaying)
        return SVC_ERR_NOT_FOUND;
    // Any playing window reports H264. A window that is unknown or not playing reports NOT_FOUND.
    enEnc = VIDEO_ENC_H264;
    return SVC_OK;
}

int CServiceManager::AvVideoGetPictureSize(N_HWND hWnd, int& nWidth, int& nHeight)
{
    if (int rc = m_pSite->faults().check("AvVideoGetPictureSize"))
        return rc;
    return m_pSite->media()->pictureSize(hWnd, nWidth, nHeight);
}

int CServiceManager::AvVideoResetLostPacketRate(N_HWND hWnd)
{
    if (int rc = m_pSite->faults().check("AvVideoResetLostPacketRate"))
        return rc;
    return m_pSite->media()->resetLoss(hWnd);
}

int CServiceManager::AvGetVideoData(N_HWND hWnd, CVideoData& data)
{
    return m_pSite->media()->videoData(hWnd, data);
}

int CServiceManager::AvSet3DPosition(N_HWND hWnd, int nOn)
{
    m_pSite->journalPtz("AvSet3DPosition", static_cast<long long>(hWnd), nOn);
    if (int rc = m_pSite->faults().check("AvSet3DPosition"))
        return rc;
    return m_pSite->media()->setFlag(hWnd, "3d", nOn ? 1 : 0);
}

int CServiceManager::AvGetOpticsStatus(N_HWND hWnd, int& nOn)
{
    if (int rc = m_pSite->faults().check("AvGetOpticsStatus"))
        return rc;
    return m_pSite->media()->flag(hWnd, "optics", nOn);
}

int CServiceManager::AvSetOpticsStatus(N_HWND hWnd)
{
    m_pSite->journalPtz("AvSetOpticsStatus", static_cast<long long>(hWnd), 0);
    if (int rc = m_pSite->faults().check("AvSetOpticsStatus"))
        return rc;
    int nOn = 0;
    // The flag is read and then written inverted. A failed read changes nothing and posts no
    // event.
    if (int rc = m_pSite->media()->flag(hWnd, "optics", nOn))
        return rc;
    if (int rc = m_pSite->media()->setFlag(hWnd, "optics", nOn ? 0 : 1))
        return rc;
    // The window's play state changed: its owner reads it again.
    m_pSite->events().post(EVENT_GROUP_PLAY, CEventBean(62, static_cast<long long>(hWnd)));
    return SVC_OK;
}

int CServiceManager::AvGetGpuDraw(N_HWND hWnd, int& nOn)
{
    if (int rc = m_pSite->faults().check("AvGetGpuDraw"))
        return rc;
    int nSet = 0;
    // gpu.set is the mark left by AvSetGpuDraw. Without it, the configured mode decides, read
    // under configMutex, and only mode 1 reads as on.
    if (int rc = m_pSite->media()->flag(hWnd, "gpu.set", nSet))
        return rc;
    if (nSet)
        return m_pSite->media()->flag(hWnd, "gpu", nOn);
    std::lock_guard<std::mutex> lock(m_pSite->configMutex);
    nOn = m_pSite->config.video.m_nGpuMode == 1 ? 1 : 0;
    return SVC_OK;
}

int CServiceManager::AvGetAreaZoomStatus(N_HWND hWnd, int& nStatus)
{
    if (int rc = m_pSite->faults().check("AvGetAreaZoomStatus"))
        return rc;
    // An area zoom turns the camera at once in the simulation, so none is ever pending; an idle
    // or unknown window reads 0 as well.
    if (m_pSite->media()->flag(hWnd, "areazoom", nStatus) != 0)
        nStatus = 0;
    return SVC_OK;
}

int CServiceManager::AvDigitalZoom(N_HWND hWnd, const QRectF& rcShown, const QRectF& rcArea)
{
    m_pSite->journalPtz("AvDigitalZoom", static_cast<long long>(hWnd), 0,
                        {rcShown.x(), rcShown.y(), rcShown.width(), rcShown.height(), rcArea.x(), rcArea.y(),
                         rcArea.width(), rcArea.height()});
    if (int rc = m_pSite->faults().check("AvDigitalZoom"))
        return rc;
    return m_pSite->media()->setDigitalView(hWnd, rcShown, rcArea);
}

int CServiceManager::AvRefreshDisplay(N_HWND hWnd, int nWidth, int nHeight)
{
    m_pSite->journalPtz("AvRefreshDisplay", static_cast<long long>(hWnd), 0,
                        {static_cast<double>(nWidth), static_cast<double>(nHeight)});
    if (int rc = m_pSite->faults().check("AvRefreshDisplay"))
        return rc;
    // The engine repaints every playing window at each frame anyway.
    int nOn = 0;
    // The only effect is the window check made by reading its digital state. That call's code is
    // returned, and nOn is discarded.
    return m_pSite->media()->digital(hWnd, nOn);
}

int CServiceManager::AvSetSmartAreaStatus(N_HWND hWnd, int nOn)
{
    return m_pSite->media()->setFlag(hWnd, "smart", nOn ? 1 : 0);
}

int CServiceManager::AvGetFishEyePtzFixMode(N_HWND hWnd, FISHEYE_PTZ_MODE_E& enDisplay, FISHEYE_FIX_MODE_E& enMount)
{
    int nDisplay = 0;
    int nMount = 0;
    if (int rc = m_pSite->media()->flag(hWnd, "fisheye.display", nDisplay))
        return rc;
    // The mount read's result is ignored, so nMount stays 0 if it fails. A failed display read
    // returns its code with both outputs untouched.
    m_pSite->media()->flag(hWnd, "fisheye.mount", nMount);
    enDisplay = static_cast<FISHEYE_PTZ_MODE_E>(nDisplay);
    enMount = static_cast<FISHEYE_FIX_MODE_E>(nMount);
    return SVC_OK;
}

int CServiceManager::AvSetFishEyePtzFixMode(N_HWND hWnd, int nDisplay, int nMount)
{
    if (int rc = m_pSite->faults().check("AvSetFishEyePtzFixMode"))
        return rc;
    // Display modes 1-8 belong to ceiling and desktop mounts, 9-12 to the wall mount; 5 and 6 do not exist.
    const bool bWall = nMount == FISHEYE_FIX_WALL;
    // Display 0 is accepted with any mount from 0 to 2. A wall mount with display 3 is invalid,
    // and so is display 10 with a mount other than wall.
    const bool bValid =
        nMount >= 0 && nMount <= 2 &&
        (nDisplay == 0 || (!bWall && ((nDisplay >= 1 && nDisplay <= 4) || (nDisplay >= 7 && nDisplay <= 8))) ||
         (bWall && nDisplay >= 9 && nDisplay <= 12));
    if (!bValid)
        return SVC_ERR_INVALID_PARAM;
    // The display is set before the mount. If setting the mount fails, the new display stays.
    if (int rc = m_pSite->media()->setFlag(hWnd, "fisheye.display", nDisplay))
        return rc;
    return m_pSite->media()->setFlag(hWnd, "fisheye.mount", nMount);
}

int CServiceManager::AvFishEyeOnMouseEvent(N_HWND hWnd, int nMode, int nReserved, int nDelta, const QPoint& pt)
{
    m_pSite->journalPtz("AvFishEyeOnMouseEvent", static_cast<long long>(hWnd), nMode,
                        {static_cast<double>(nReserved), static_cast<double>(nDelta), static_cast<double>(pt.x()),
                         static_cast<double>(pt.y())});
    // The mode must be 0 to 3. The call then only checks that the window has a display flag, and
    // changes nothing.
    if (nMode < 0 || nMode > 3)
        return SVC_ERR_INVALID_PARAM;
    int nDisplay = 0;
    return m_pSite->media()->flag(hWnd, "fisheye.display", nDisplay);
}

int CServiceManager::SetImageMarks(const std::string& strRemark, const std::string& strPicPath)
{
    // The remark travels inside the picture as its text comment.
    const QString strPath = QFile::decodeName(strPicPath.c_str());
    // A missing file and one that cannot be decoded both read as a null image and report
    // FILE_NOT_EXIST.
    QImage img(strPath);
    if (img.isNull())
        return SVC_ERR_FILE_NOT_EXIST;
    img.setText(QStringLiteral("Description"), QString::fromStdString(strRemark));
    // The picture is encoded again over the same path, in the format Qt picks from the file's
    // suffix.
    return img.save(strPath) ? SVC_OK : SVC_ERR_FILE_WRITE;
}

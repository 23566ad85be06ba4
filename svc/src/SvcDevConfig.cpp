// One camera channel's configuration on the device itself (image settings), as the remote
// configuration dialog reads and writes it. Each channel's records are kept in the store, so a
// device "remembers" what it was given across restarts of the program.

#include "ServiceManager.h"
#include "SimControl.h"

#include "site/Site.h"

#include <sqlite3.h>

#include <sstream>
#include <vector>

using torvel::Site;

namespace {

std::string ConfigKey(CHN_ID lChn, const char* pszKind)
{
    return "chncfg." + std::to_string(lChn) + "." + pszKind;
}

// 0 for a video channel of the site that answers; else the code the device would give.
int CheckVideoChannel(Site* pSite, CHN_ID lChn, bool bMustAnswer)
{
    std::lock_guard<std::mutex> lock(pSite->treeMutex);
    const CChannelBean* c = pSite->findChannel(lChn);
    if (!c || c->m_nChnType != CHN_TYPE_VIDEO)
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (bMustAnswer && !IsOnlineStatus(c->m_nStatus))
        return SVC_ERR_CAMERA_OFFLINE;
    return SVC_OK;
}

bool ReadValue(Site* pSite, const std::string& strKey, std::string& strValue)
{
    bool bFound = false;
    pSite->store().read([&](sqlite3* db) {
        torvel::Stmt st(db, "SELECT value FROM setting WHERE key=?");
        st.bind(1, strKey);
        if (st.next()) {
            strValue = st.text(0);
            bFound = true;
        }
    });
    return bFound;
}

bool WriteValue(Site* pSite, const std::string& strKey, const std::string& strValue)
{
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
        return st.bind(1, strKey).bind(2, strValue).run();
    });
}

std::vector<long long> SplitNumbers(const std::string& strText)
{
    std::vector<long long> values;
    std::stringstream ss(strText);
    std::string strItem;
    while (std::getline(ss, strItem, ','))
        values.push_back(std::atoll(strItem.c_str()));
    return values;
}

std::string ImageToText(const CImageBean& img)
{
    return std::to_string(img.m_nBrightness) + "," + std::to_string(img.m_nSaturation) + "," +
           std::to_string(img.m_nContrast) + "," + std::to_string(img.m_nSharpness) + "," +
           std::to_string(img.m_nNr2D) + "," + std::to_string(img.m_nNr3D) + "," + std::to_string(img.m_nRotate);
}

// A channel never configured reports the camera's factory settings.
CImageBean LoadImage(Site* pSite, CHN_ID lChn)
{
    CImageBean img;
    std::string strValue;
    if (!ReadValue(pSite, ConfigKey(lChn, "image"), strValue))
        return img;
    const std::vector<long long> v = SplitNumbers(strValue);
    if (v.size() != 7)
        return img;
    img.m_nBrightness = static_cast<int>(v[0]);
    img.m_nSaturation = static_cast<int>(v[1]);
    img.m_nContrast = static_cast<int>(v[2]);
    img.m_nSharpness = static_cast<int>(v[3]);
    img.m_nNr2D = static_cast<int>(v[4]);
    img.m_nNr3D = static_cast<int>(v[5]);
    img.m_nRotate = static_cast<int>(v[6]);
    return img;
}

bool InSliderRange(int nValue)
{
    return nValue >= 0 && nValue <= 255;
}

} // namespace

int CServiceManager::DevGetImageInfo(CHN_ID lChn, CImageBean& img)
{
    if (int rc = m_pSite->enter("DevGetImageInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    img = LoadImage(m_pSite, lChn);
    return SVC_OK;
}

int CServiceManager::DevSetImageInfo(CHN_ID lChn, const CImageBean& img)
{
    if (int rc = m_pSite->enter("DevSetImageInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    // A camera refuses values its sliders cannot take; rotation codes beyond the common six are
    // the device's own and pass unchanged.
    if (!InSliderRange(img.m_nBrightness) || !InSliderRange(img.m_nSaturation) || !InSliderRange(img.m_nContrast) ||
        !InSliderRange(img.m_nSharpness) || !InSliderRange(img.m_nNr2D) || !InSliderRange(img.m_nNr3D) ||
        img.m_nRotate < 0)
        return SVC_ERR_INVALID_PARAM;
    return WriteValue(m_pSite, ConfigKey(lChn, "image"), ImageToText(img)) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

namespace SimControl {

int SetImageInfo(CHN_ID lChnId, const CImageBean& img)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    return WriteValue(pSite, ConfigKey(lChnId, "image"), ImageToText(img)) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

} // namespace SimControl

// One camera channel's configuration on the device itself (image settings), as the remote
// configuration dialog reads and writes it. Each channel's records are kept in the store, so a
// device "remembers" what it was given across restarts of the program.

#include "ServiceManager.h"
#include "SimControl.h"

#include "site/Site.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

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

// Whole records kept as the device holds them, byte for byte; a stored record of another size
// (an older layout) is ignored and the device's factory record applies.
template <class T> bool LoadRecord(Site* pSite, const std::string& strKey, T& rec)
{
    std::string strValue;
    if (!ReadValue(pSite, strKey, strValue))
        return false;
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(strValue));
    if (bytes.size() != static_cast<int>(sizeof(T)))
        return false;
    std::memcpy(static_cast<void*>(&rec), bytes.constData(), sizeof(T));
    return true;
}

template <class T> bool StoreRecord(Site* pSite, const std::string& strKey, const T& rec)
{
    const QByteArray bytes(reinterpret_cast<const char*>(&rec), sizeof(T));
    return WriteValue(pSite, strKey, bytes.toHex().toStdString());
}

void AddResolutions(tagStreamCapability& st, std::initializer_list<std::pair<unsigned, unsigned>> lst)
{
    for (const auto& r : lst) {
        st.m_res[st.m_nResCount].m_nWidth = r.first;
        st.m_res[st.m_nResCount].m_nHeight = r.second;
        ++st.m_nResCount;
    }
}

tagVideoStreamInfo Stream(int nType, unsigned nFormat, unsigned nWidth, unsigned nHeight, unsigned nBitRate,
                          unsigned nFps, unsigned nSmart)
{
    tagVideoStreamInfo s;
    s.m_nEnable = 1;
    s.m_nStreamType = nType;
    s.m_nFormat = nFormat;
    s.m_nWidth = nWidth;
    s.m_nHeight = nHeight;
    s.m_nBitRate = nBitRate;
    s.m_nBitRateType = 1;
    s.m_nFps = nFps;
    s.m_nGop = 0;
    s.m_nIFrameInterval = 50;
    s.m_nQuality = 3;
    s.m_nSmoothing = 5;
    s.m_nSmartEncode = nSmart;
    return s;
}

// The factory encoding of a camera channel, by how many streams it has: the main stream up to
// 1080P (8MP on the PTZ dome), the sub stream D1 and CIF (MJPEG at up to 5 fps), the third CIF.
// Smart encoding differs from channel to channel; the second channel of a recorder also reports
// a second kind of main stream, which the client leaves alone.
void FactoryEncoding(const CChannelBean& chn, const torvel::DeviceEntry& dev, tagVideoCapabilityInfo& cap,
                     tagVideoStreamInfoList& lst)
{
    cap = tagVideoCapabilityInfo();
    lst = tagVideoStreamInfoList();
    const int nNo = ChnNoOfChn(chn.m_lChnId);
    const bool b8MP = (chn.m_nAbility & CHN_ABILITY_PTZ) != 0 && dev.dev.m_nDevType == 2;
    cap.m_nFormatCount = 3;
    cap.m_nFormat[0] = 1;
    cap.m_nFormat[1] = 2;
    cap.m_nFormat[2] = 0;
    cap.m_nGopCount = 2;
    cap.m_nGop[0] = 0;
    cap.m_nGop[1] = 3;
    const int nStreams = qBound(1, chn.m_nStreamNum, 3);
    const int nSmart = nNo % 3 == 0 ? 2 : (nNo % 3 == 1 ? 1 : 0);

    tagStreamCapability& main = cap.m_stream[0];
    main.m_nStreamType = 0;
    main.m_nMaxFps = 30;
    main.m_nSmartEncode = nSmart;
    if (b8MP)
        AddResolutions(main, {{3840, 2160}, {2592, 2048}, {1920, 1080}, {1280, 720}});
    else
        AddResolutions(main, {{1920, 1080}, {1280, 960}, {1280, 720}, {720, 576}});
    lst.m_stream[0] = Stream(0, 1, 1920, 1080, 4096, 25, 0);
    cap.m_nStreamCount = lst.m_nCount = 1;
    if (nStreams >= 2) {
        tagStreamCapability& sub = cap.m_stream[1];
        sub.m_nStreamType = 1;
        sub.m_nMaxFps = 30;
        sub.m_nMjpegMaxFps = 5;
        sub.m_nSmartEncode = nSmart == 0 ? 0 : 1;
        AddResolutions(sub, {{720, 576}, {352, 288}});
        lst.m_stream[1] = Stream(1, 1, 720, 576, 1024, 25, 0);
        cap.m_nStreamCount = lst.m_nCount = 2;
    }
    if (nStreams >= 3) {
        tagStreamCapability& third = cap.m_stream[2];
        third.m_nStreamType = 2;
        third.m_nMaxFps = 15;
        AddResolutions(third, {{352, 288}});
        lst.m_stream[2] = Stream(2, 1, 352, 288, 256, 15, 0);
        cap.m_nStreamCount = lst.m_nCount = 3;
    }
    if (dev.dev.m_nDevType == 1 && nNo == 1) {
        cap.m_stream[lst.m_nCount] = main;
        lst.m_stream[lst.m_nCount] = Stream(0, 1, 1280, 720, 2048, 25, 0);
        lst.m_stream[lst.m_nCount].m_nSubKind = 1;
        ++lst.m_nCount;
        ++cap.m_nStreamCount;
    }
}

// The channel's encoding records: what it was given, else its factory records.
int LoadEncoding(Site* pSite, CHN_ID lChn, tagVideoCapabilityInfo& cap, tagVideoStreamInfoList& lst)
{
    {
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        const CChannelBean* c = pSite->findChannel(lChn);
        const torvel::DeviceEntry* e = pSite->findDevice(lChn);
        if (!c || !e)
            return SVC_ERR_CAMERA_NOT_EXIST;
        FactoryEncoding(*c, *e, cap, lst);
    }
    LoadRecord(pSite, ConfigKey(lChn, "enccap"), cap);
    LoadRecord(pSite, ConfigKey(lChn, "enc"), lst);
    return SVC_OK;
}

template <class T> bool Contains(const T* pValues, unsigned int nCount, unsigned int nCapacity, unsigned int nValue)
{
    for (unsigned int i = 0; i < std::min(nCount, nCapacity); ++i) {
        if (static_cast<unsigned int>(pValues[i]) == nValue)
            return true;
    }
    return false;
}

// Whether the device takes the stream settings its capability describes.
bool Acceptable(const tagVideoCapabilityInfo& cap, const tagVideoStreamInfoList& lst)
{
    const unsigned int nCount = std::min(lst.m_nCount, 16u);
    for (unsigned int i = 0; i < nCount; ++i) {
        const tagVideoStreamInfo& s = lst.m_stream[i];
        if (s.m_nStreamType < 0 || s.m_nStreamType > 2)
            continue;
        if (i >= std::min(cap.m_nStreamCount, 16u))
            return false;
        const tagStreamCapability& sc = cap.m_stream[i];
        if (!Contains(cap.m_nFormat, cap.m_nFormatCount, 8, s.m_nFormat))
            return false;
        // A device without a GOP list encodes IP only.
        if (cap.m_nGopCount == 0 ? s.m_nGop != 0 : !Contains(cap.m_nGop, cap.m_nGopCount, 8, s.m_nGop))
            return false;
        bool bResolution = false;
        for (unsigned int r = 0; r < std::min(sc.m_nResCount, 32u); ++r)
            bResolution = bResolution || (sc.m_res[r].m_nWidth == s.m_nWidth && sc.m_res[r].m_nHeight == s.m_nHeight);
        if (!bResolution)
            return false;
        const unsigned int nMaxFps = sc.m_nMaxFps ? sc.m_nMaxFps : 30;
        const unsigned int nMjpegMax = sc.m_nMjpegMaxFps ? sc.m_nMjpegMaxFps : nMaxFps;
        if (s.m_nFps == 0 || s.m_nFps > (s.m_nFormat == 0 ? nMjpegMax : nMaxFps))
            return false;
        if (s.m_nBitRate < 128 || s.m_nBitRate > 16384 || s.m_nIFrameInterval < 5 || s.m_nIFrameInterval > 250)
            return false;
    }
    return true;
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

int CServiceManager::DecGetEncodeCapability(CHN_ID lChn, tagVideoCapabilityInfo& cap)
{
    if (int rc = m_pSite->enter("DecGetEncodeCapability"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagVideoStreamInfoList lst;
    return LoadEncoding(m_pSite, lChn, cap, lst);
}

int CServiceManager::DevGetEncodeInfo(CHN_ID lChn, tagVideoStreamInfoList& lst)
{
    if (int rc = m_pSite->enter("DevGetEncodeInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagVideoCapabilityInfo cap;
    return LoadEncoding(m_pSite, lChn, cap, lst);
}

int CServiceManager::DevSetEncodeInfo(CHN_ID lChn, const tagVideoStreamInfoList& lst)
{
    if (int rc = m_pSite->enter("DevSetEncodeInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagVideoCapabilityInfo cap;
    tagVideoStreamInfoList stored;
    if (int rc = LoadEncoding(m_pSite, lChn, cap, stored))
        return rc;
    if (lst.m_nCount != stored.m_nCount || !Acceptable(cap, lst))
        return SVC_ERR_INVALID_PARAM;
    // The device's own fields stay what the device says, whatever the client sends back.
    tagVideoStreamInfoList next = lst;
    for (unsigned int i = 0; i < std::min(next.m_nCount, 16u); ++i) {
        next.m_stream[i].m_nStreamType = stored.m_stream[i].m_nStreamType;
        next.m_stream[i].m_nSubKind = stored.m_stream[i].m_nSubKind;
        next.m_stream[i].m_nReserved = stored.m_stream[i].m_nReserved;
    }
    return StoreRecord(m_pSite, ConfigKey(lChn, "enc"), next) ? SVC_OK : SVC_ERR_DB_OPERATION;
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

int SetEncodeRecords(CHN_ID lChnId, const tagVideoCapabilityInfo& cap, const tagVideoStreamInfoList& lst)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    const bool bOk =
        StoreRecord(pSite, ConfigKey(lChnId, "enccap"), cap) && StoreRecord(pSite, ConfigKey(lChnId, "enc"), lst);
    return bOk ? SVC_OK : SVC_ERR_DB_OPERATION;
}

} // namespace SimControl

// One camera channel's configuration on the device itself (image, encoding and on-screen display settings), as the
// remote configuration dialog reads and writes it. Each channel's records are kept in the store, so a device
// "remembers" what it was given across restarts of the program.

#include "ServiceManager.h"
#include "SimControl.h"

#include "site/SessionLanguage.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include <sstream>
#include <vector>

using torvel::Site;

namespace {

// Builds the store key for one kind of channel record: channel 5 with "image" gives
// "chncfg.5.image". The kinds used are image, enc, enccap, osd, osdcap and osdstyle, and each is
// one row of the setting table.
std::string ConfigKey(CHN_ID lChn, const char* pszKind)
{
    return "chncfg." + std::to_string(lChn) + "." + pszKind;
}

// 0 for a video channel of the site that answers; else the code the device would give.
int CheckVideoChannel(Site* pSite, CHN_ID lChn, bool bMustAnswer)
{
    // The tree lock covers only the lookup and the status test. The result is
    // SVC_ERR_CAMERA_NOT_EXIST for a missing or non-video channel, SVC_ERR_CAMERA_OFFLINE when an
    // answer is required and the status is not online, else SVC_OK. The simulation callers below
    // pass false, so an offline camera can still be configured.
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
    // strValue is written only when a row exists. On a miss the caller's string keeps its old
    // content, and the false return is what sends the caller to its fallback.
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
    // INSERT OR REPLACE keeps one row per key, so a second write of a channel's record overwrites
    // the first.
    return pSite->store().write([&](sqlite3* db) {
        torvel::Stmt st(db, "INSERT OR REPLACE INTO setting(key, value) VALUES(?,?)");
        return st.bind(1, strKey).bind(2, strValue).run();
    });
}

std::vector<long long> SplitNumbers(const std::string& strText)
{
    // Splits on commas and converts each piece with atoll, which gives 0 for an empty or
    // non-numeric piece: "5,,7" gives {5, 0, 7}. A trailing comma adds no item, because getline
    // finds nothing after it.
    std::vector<long long> values;
    std::stringstream ss(strText);
    std::string strItem;
    while (std::getline(ss, strItem, ','))
        values.push_back(std::atoll(strItem.c_str()));
    return values;
}

std::string ImageToText(const CImageBean& img)
{
    // The seven values are written in the order LoadImage reads them back by index. Changing one
    // order without the other swaps fields in every stored record.
    return std::to_string(img.m_nBrightness) + "," + std::to_string(img.m_nSaturation) + "," +
           std::to_string(img.m_nContrast) + "," + std::to_string(img.m_nSharpness) + "," +
           std::to_string(img.m_nNr2D) + "," + std::to_string(img.m_nNr3D) + "," + std::to_string(img.m_nRotate);
}

// A channel never configured reports the camera's factory settings.
CImageBean LoadImage(Site* pSite, CHN_ID lChn)
{
    CImageBean img;
    std::string strValue;
    // A missing row, or a record without exactly seven numbers, yields the default-constructed
    // bean. A stored "128,128,128,128" is ignored as a whole, not partly applied.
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
    // The record is kept as hex text, two characters per byte, so a 40-byte struct is stored as 80
    // characters. The decoded size must equal sizeof(T) exactly.
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(strValue));
    if (bytes.size() != static_cast<int>(sizeof(T)))
        return false;
    // rec is overwritten only after the size check passes. On any failure the caller's values
    // stay, which is why LoadEncoding and LoadOsd fill in factory records first.
    std::memcpy(static_cast<void*>(&rec), bytes.constData(), sizeof(T));
    return true;
}

template <class T> bool StoreRecord(Site* pSite, const std::string& strKey, const T& rec)
{
    // The raw bytes of the struct are copied, padding included, so the stored form follows the
    // struct layout. LoadRecord's size check is what rejects a record of a different size.
    const QByteArray bytes(reinterpret_cast<const char*>(&rec), sizeof(T));
    return WriteValue(pSite, strKey, bytes.toHex().toStdString());
}

void AddResolutions(tagStreamCapability& st, std::initializer_list<std::pair<unsigned, unsigned>> lst)
{
    // Appends each pair at the current m_nResCount and advances it, so calls add to whatever
    // resolutions the capability already lists. FactoryEncoding calls it only on freshly reset
    // capabilities.
    for (const auto& r : lst) {
        st.m_res[st.m_nResCount].m_nWidth = r.first;
        st.m_res[st.m_nResCount].m_nHeight = r.second;
        ++st.m_nResCount;
    }
}

tagVideoStreamInfo Stream(int nType, unsigned nFormat, unsigned nWidth, unsigned nHeight, unsigned nBitRate,
                          unsigned nFps, unsigned nSmart)
{
    // Besides the passed values, every factory stream gets the same settings. I-frame interval 50
    // lies within Acceptable's 5 to 250, and GOP code 0 is in the factory GOP list, so factory
    // streams pass those checks.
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

// The main-stream pictures of a camera channel, best first: up to 8MP on a network camera's PTZ
// dome, up to 1080P elsewhere.
std::initializer_list<std::pair<unsigned, unsigned>> MainResolutions(const CChannelBean& chn,
                                                                     const torvel::DeviceEntry& dev)
{
    static const std::initializer_list<std::pair<unsigned, unsigned>> k8MP = {
        {3840, 2160}, {2592, 2048}, {1920, 1080}, {1280, 720}};
    static const std::initializer_list<std::pair<unsigned, unsigned>> k1080P = {
        {1920, 1080}, {1280, 960}, {1280, 720}, {720, 576}};
    // The 8MP list needs both the PTZ ability bit and device type 2. A PTZ channel on another
    // device type, or a non-PTZ channel on type 2, gets the 1080P list. DeviceConfigText takes the
    // first entry of either list as the channel's best picture.
    const bool b8MP = (chn.m_nAbility & CHN_ABILITY_PTZ) != 0 && dev.dev.m_nDevType == 2;
    return b8MP ? k8MP : k1080P;
}

// The factory encoding of a camera channel, by how many streams it has: the main stream up to
// 1080P (8MP on the PTZ dome), the sub stream D1 and CIF (MJPEG at up to 5 fps), the third CIF.
// Smart encoding differs from channel to channel; the second channel of a recorder also reports
// a second kind of main stream, which the client leaves alone.
void FactoryEncoding(const CChannelBean& chn, const torvel::DeviceEntry& dev, tagVideoCapabilityInfo& cap,
                     tagVideoStreamInfoList& lst)
{
    // Both outputs are reset first, so nothing the caller held survives. The counts below are
    // raised as each stream is added.
    cap = tagVideoCapabilityInfo();
    lst = tagVideoStreamInfoList();
    const int nNo = ChnNoOfChn(chn.m_lChnId);
    cap.m_nFormatCount = 3;
    cap.m_nFormat[0] = 1;
    cap.m_nFormat[1] = 2;
    cap.m_nFormat[2] = 0;
    cap.m_nGopCount = 2;
    cap.m_nGop[0] = 0;
    cap.m_nGop[1] = 3;
    // The reported stream number is clamped to 1..3: a channel reporting 0 still gets a main
    // stream, and one reporting 5 gets three.
    const int nStreams = qBound(1, chn.m_nStreamNum, 3);
    // Channel number modulo 3 picks the main stream's smart-encode code: channel 3 gives 2,
    // channel 4 gives 1, channel 5 gives 0.
    const int nSmart = nNo % 3 == 0 ? 2 : (nNo % 3 == 1 ? 1 : 0);

    tagStreamCapability& main = cap.m_stream[0];
    main.m_nStreamType = 0;
    main.m_nMaxFps = 30;
    main.m_nSmartEncode = nSmart;
    AddResolutions(main, MainResolutions(chn, dev));
    // The factory main stream is 1920x1080, which both resolution lists contain, so it passes
    // Acceptable's resolution check either way.
    lst.m_stream[0] = Stream(0, 1, 1920, 1080, 4096, 25, 0);
    cap.m_nStreamCount = lst.m_nCount = 1;
    if (nStreams >= 2) {
        tagStreamCapability& sub = cap.m_stream[1];
        sub.m_nStreamType = 1;
        sub.m_nMaxFps = 30;
        sub.m_nMjpegMaxFps = 5;
        // The sub stream maps codes 2 and 1 to 1 and keeps 0, so any channel with smart encoding
        // on its main stream reports 1 here.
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
    // The extra entry is appended at index m_nCount: with two streams it lands at index 2 and both
    // counts become 3. Its capability is a copy of the main stream's, and its list entry carries
    // m_nSubKind 1 at 1280x720, a size both main lists hold.
    if (dev.dev.m_nDevType == 1 && nNo == 1) {
        cap.m_stream[lst.m_nCount] = main;
        lst.m_stream[lst.m_nCount] = Stream(0, 1, 1280, 720, 2048, 25, 0);
        lst.m_stream[lst.m_nCount].m_nSubKind = 1;
        ++lst.m_nCount;
        ++cap.m_nStreamCount;
    }
}

// A main stream's picture by its size, as devices name it.
std::string PictureName(unsigned int nWidth, unsigned int nHeight)
{
    static const struct
    {
        unsigned int w, h;
        const char* pszName;
    } kNames[] = {{3840, 2160, "4K"}, {2592, 2048, "5MP"}, {1920, 1080, "1080P"}, {1280, 960, "960P"},
                  {1280, 720, "720P"}, {720, 576, "D1"},   {352, 288, "CIF"}};
    // Only exact width-and-height matches get a name. Any other size falls back to "W*H", so
    // 1280x1024 gives "1280*1024".
    for (const auto& n : kNames) {
        if (n.w == nWidth && n.h == nHeight)
            return n.pszName;
    }
    return std::to_string(nWidth) + "*" + std::to_string(nHeight);
}

} // namespace

namespace torvel {

std::string WatchedOverText(int nDoors, int nZones, bool bChinese)
{
    // Doors take precedence over zones: 1 door and 5 zones give "1 door" only, and zero of both
    // gives an empty string. The singular or plural is chosen only for the English form.
    if (nDoors > 0)
        return std::to_string(nDoors) + SessionText(bChinese, nDoors == 1 ? " door" : " doors", "个门");
    if (nZones > 0)
        return std::to_string(nZones) + SessionText(bChinese, nZones == 1 ? " zone" : " zones", "个防区");
    return std::string();
}

CDeviceBean DeviceHandedOver(const DeviceEntry& e, bool bChinese)
{
    CDeviceBean dev = e.dev;
    // The bean comes back unchanged for a non-Chinese session or an empty text. The loop below
    // also returns it unchanged as soon as a video channel appears.
    if (!bChinese || dev.m_strDevCfg.empty())
        return dev;
    int nDoors = 0;
    int nZones = 0;
    for (const CChannelBean& c : e.chns) {
        if (c.m_nChnType == CHN_TYPE_VIDEO)
            return dev;
        // Grouped alarm points are left out, as in DeviceConfigText. The counts must agree with
        // that function for the English text to match below.
        if (c.m_nChnType == CHN_TYPE_ALARM_POINT && c.m_alarmPt.nIsGroup == 0)
            ++nZones;
        if (c.m_nChnType == CHN_TYPE_DOOR)
            ++nDoors;
    }
    // Only the text the library wrote itself is its to translate; one a device reported stays.
    if (dev.m_strDevCfg == WatchedOverText(nDoors, nZones, false))
        dev.m_strDevCfg = WatchedOverText(nDoors, nZones, true);
    return dev;
}

std::string DeviceConfigText(const DeviceEntry& e)
{
    int nVideo = 0;
    int nZones = 0;
    int nDoors = 0;
    unsigned int nBestW = 0;
    unsigned int nBestH = 0;
    for (const CChannelBean& c : e.chns) {
        if (c.m_nChnType == CHN_TYPE_ALARM_POINT && c.m_alarmPt.nIsGroup == 0)
            ++nZones;
        if (c.m_nChnType == CHN_TYPE_DOOR)
            ++nDoors;
        if (c.m_nChnType != CHN_TYPE_VIDEO)
            continue;
        ++nVideo;
        // Each video channel contributes the first entry of its main list, and the largest area
        // wins. The product is taken in 64 bits, so 3840x2160 (8,294,400) beats 1920x1080
        // (2,073,600) without overflow. A type 1 device with four video channels yields "4CH
        // 1080P".
        const std::pair<unsigned, unsigned> best = *MainResolutions(c, e).begin();
        if (1ull * best.first * best.second > 1ull * nBestW * nBestH) {
            nBestW = best.first;
            nBestH = best.second;
        }
    }
    // Devices without cameras name what they watch over.
    if (nVideo == 0)
        return WatchedOverText(nDoors, nZones, false);
    std::string strText = std::to_string(nVideo) + "CH";
    if (nBestW > 0 && nBestH > 0)
        strText += " " + PictureName(nBestW, nBestH);
    return strText;
}

void FillDeviceConfig(DeviceEntry& e)
{
    // A text already present, reported or filled earlier, is kept, and decoders are never given
    // one.
    if (e.dev.m_strDevCfg.empty() && e.dev.m_nDevClass != DEVICE_TYPE_DECODE)
        e.dev.m_strDevCfg = DeviceConfigText(e);
}

} // namespace torvel

namespace {

// The channel's encoding records: what it was given, else its factory records.
int LoadEncoding(Site* pSite, CHN_ID lChn, tagVideoCapabilityInfo& cap, tagVideoStreamInfoList& lst)
{
    {
        // The lock covers only finding the channel and device and building the factory records
        // from them. The store is read after the lock is released.
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        const CChannelBean* c = pSite->findChannel(lChn);
        const torvel::DeviceEntry* e = pSite->findDevice(lChn);
        if (!c || !e)
            return SVC_ERR_CAMERA_NOT_EXIST;
        FactoryEncoding(*c, *e, cap, lst);
    }
    // Each stored record replaces its factory one only when present and of the current size, and
    // the results are ignored. Capability and list load independently, so one may be stored while
    // the other is factory.
    LoadRecord(pSite, ConfigKey(lChn, "enccap"), cap);
    LoadRecord(pSite, ConfigKey(lChn, "enc"), lst);
    return SVC_OK;
}

template <class T> bool Contains(const T* pValues, unsigned int nCount, unsigned int nCapacity, unsigned int nValue)
{
    // Reads at most nCapacity entries even when the count claims more, so a count of 12 against 8
    // slots checks only 8 values.
    for (unsigned int i = 0; i < std::min(nCount, nCapacity); ++i) {
        if (static_cast<unsigned int>(pValues[i]) == nValue)
            return true;
    }
    return false;
}

// Whether the device takes the stream settings its capability describes.
bool Acceptable(const tagVideoCapabilityInfo& cap, const tagVideoStreamInfoList& lst)
{
    // Streams past 16 are not examined, and streams of a type other than 0, 1 or 2 are skipped.
    // Every other stream needs a capability entry at the same index, because capabilities and list
    // are matched by position.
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
        // The stream's size must equal one of its capability's listed sizes, up to 32 entries. The
        // factory sub stream accepts 720x576 and 352x288 but refuses 1280x720.
        for (unsigned int r = 0; r < std::min(sc.m_nResCount, 32u); ++r)
            bResolution = bResolution || (sc.m_res[r].m_nWidth == s.m_nWidth && sc.m_res[r].m_nHeight == s.m_nHeight);
        if (!bResolution)
            return false;
        // A zero maximum means 30 fps, and a zero MJPEG maximum falls back to that value. Format
        // code 0 is held to the MJPEG limit: on the factory sub stream, format 0 at 10 fps fails
        // against 5, while format 1 at 25 fps passes against 30. Zero fps is refused.
        const unsigned int nMaxFps = sc.m_nMaxFps ? sc.m_nMaxFps : 30;
        const unsigned int nMjpegMax = sc.m_nMjpegMaxFps ? sc.m_nMjpegMaxFps : nMaxFps;
        if (s.m_nFps == 0 || s.m_nFps > (s.m_nFormat == 0 ? nMjpegMax : nMaxFps))
            return false;
        // Bitrate must lie in 128..16384 and the I-frame interval in 5..250, both inclusive. The
        // factory values 256 to 4096 and 50 fall inside.
        if (s.m_nBitRate < 128 || s.m_nBitRate > 16384 || s.m_nIFrameInterval < 5 || s.m_nIFrameInterval > 250)
            return false;
    }
    return true;
}

void SetText(tagOsdLine& line, const std::string& strText)
{
    // strncpy copies at most size-1 characters and the last byte is then set to '\0'. A longer
    // text is cut rather than left unterminated, which AcceptableOsd would refuse.
    std::strncpy(line.m_szText, strText.c_str(), sizeof(line.m_szText) - 1);
    line.m_szText[sizeof(line.m_szText) - 1] = '\0';
}

void AddCodes(int* pList, int& nCount, std::initializer_list<int> codes)
{
    // Appends in order and advances the caller's count, so repeated calls on one list extend it,
    // as the recorder branch does with code 14.
    for (int n : codes)
        pList[nCount++] = n;
}

// A network camera's own channels (these device types) configure every area alike; other
// devices (recorders) keep the camera name and the time in fixed areas 0 and 1.
bool IsNetworkCamera(int nDevType)
{
    // Two device type codes take the network-camera branch of FactoryOsd; every other type,
    // including 1, takes the recorder branch.
    return nDevType == 2 || nDevType == 36868;
}

// The factory OSD of a channel. Network cameras: four areas of eight lines, every content type,
// and date and time lists that also name codes newer firmware reports. Recorder channels: fixed
// name and time areas (people counting as a third on the first channel) and one content area.
void FactoryOsd(const CChannelBean& chn, const torvel::DeviceEntry& dev, tagOsdCapabilities& cap,
                tagOsdContent& content, tagOsdContentStyle& style)
{
    cap = tagOsdCapabilities();
    content = tagOsdContent();
    style = tagOsdContentStyle();
    cap.m_bSupport = 1;
    cap.m_bContentOverlay = 1;
    if (IsNetworkCamera(dev.dev.m_nDevType)) {
        cap.m_bFontSize = 1;
        cap.m_nAreaCount = 4;
        cap.m_nLineCount = 8;
        // Content types 1 to 24 are listed, the same range AcceptableOsd admits for line types.
        for (int n = 1; n <= 24; ++n)
            cap.m_nContentType[cap.m_nContentTypeCount++] = n;
        AddCodes(cap.m_nDateFmt, cap.m_nDateFmtCount, {0, 1, 5, 100, 101, 102, 103, 104, 105, 106, 107, 108});
        AddCodes(cap.m_nTimeFmt, cap.m_nTimeFmtCount, {0, 1, 2, 3, 4, 5, 6});
        content.m_nAreaCount = 4;
        // Positions lie on the 0..9999 grid AcceptableOsd checks, one area near each corner, four
        // lines each. Only the first three areas are switched on below.
        const int pos[4][2] = {{300, 400}, {300, 8800}, {6500, 400}, {6500, 8800}};
        for (int a = 0; a < 4; ++a) {
            tagOsdArea& area = content.m_area[a];
            area.m_nLineCount = 4;
            area.m_nX = pos[a][0];
            area.m_nY = pos[a][1];
        }
        content.m_area[0].m_bUse = 1;
        content.m_area[0].m_line[0].m_nType = 2;
        content.m_area[1].m_bUse = 1;
        content.m_area[1].m_line[0].m_nType = 12;
        content.m_area[2].m_bUse = 1;
        content.m_area[2].m_line[0].m_nType = 1;
        SetText(content.m_area[2].m_line[0], "Gate A");
        style.m_nFontSize = 2;
        return;
    }
    // Only channel number 1 gets the people-counting area. It then has four areas (name, time,
    // people, text) instead of three (name, time, text).
    const bool bPeople = ChnNoOfChn(chn.m_lChnId) == 1;
    cap.m_nAreaCount = bPeople ? 4 : 3;
    cap.m_nLineCount = 4;
    AddCodes(cap.m_nContentType, cap.m_nContentTypeCount, {12, 2, 1});
    if (bPeople)
        AddCodes(cap.m_nContentType, cap.m_nContentTypeCount, {14});
    AddCodes(cap.m_nDateFmt, cap.m_nDateFmtCount, {0, 1, 100, 101});
    AddCodes(cap.m_nTimeFmt, cap.m_nTimeFmtCount, {0, 2});
    content.m_nAreaCount = cap.m_nAreaCount;
    tagOsdArea& name = content.m_area[0];
    name.m_bUse = 1;
    name.m_nLineCount = 1;
    name.m_nX = 200;
    name.m_nY = 9000;
    name.m_line[0].m_nType = 12;
    SetText(name.m_line[0], chn.m_strChnName);
    tagOsdArea& time = content.m_area[1];
    time.m_bUse = 1;
    time.m_nLineCount = 1;
    time.m_nX = 200;
    time.m_nY = 300;
    time.m_line[0].m_nType = 2;
    // nNext is the next free area index, so the text area lands at index 3 with the people area
    // and at 2 without it. Either way it is the last of m_nAreaCount areas.
    int nNext = 2;
    if (bPeople) {
        tagOsdArea& people = content.m_area[nNext++];
        people.m_nLineCount = 1;
        people.m_nX = 7000;
        people.m_nY = 300;
        people.m_line[0].m_nType = 14;
    }
    tagOsdArea& text = content.m_area[nNext];
    text.m_nLineCount = 2;
    text.m_nX = 7000;
    text.m_nY = 9000;
}

// The channel's OSD records: what it was given, else its factory records.
int LoadOsd(Site* pSite, CHN_ID lChn, tagOsdCapabilities& cap, tagOsdContent& content, tagOsdContentStyle& style)
{
    {
        // The same pattern as LoadEncoding: factory records are built under the tree lock, then
        // each of the three stored records replaces its factory one only when present at the
        // current size.
        std::lock_guard<std::mutex> lock(pSite->treeMutex);
        const CChannelBean* c = pSite->findChannel(lChn);
        const torvel::DeviceEntry* e = pSite->findDevice(lChn);
        if (!c || !e)
            return SVC_ERR_CAMERA_NOT_EXIST;
        FactoryOsd(*c, *e, cap, content, style);
    }
    LoadRecord(pSite, ConfigKey(lChn, "osdcap"), cap);
    LoadRecord(pSite, ConfigKey(lChn, "osd"), content);
    LoadRecord(pSite, ConfigKey(lChn, "osdstyle"), style);
    return SVC_OK;
}

// A device refuses positions off its grid, line types it does not know and texts that are not
// terminated within their field.
bool AcceptableOsd(const tagOsdContent& content)
{
    // The area count must lie in 0..32 before it bounds the loop.
    if (content.m_nAreaCount < 0 || content.m_nAreaCount > 32)
        return false;
    for (int a = 0; a < content.m_nAreaCount; ++a) {
        const tagOsdArea& area = content.m_area[a];
        if (area.m_nX < 0 || area.m_nX > 9999 || area.m_nY < 0 || area.m_nY > 9999)
            return false;
        // Every line slot of the area is checked, not only the first m_nLineCount. Unused lines
        // must also hold a type in 0..24 and a terminated text.
        for (const tagOsdLine& line : area.m_line) {
            if (line.m_nType < 0 || line.m_nType > 24 ||
                std::memchr(line.m_szText, '\0', sizeof(line.m_szText)) == nullptr)
                return false;
        }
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
    // Each entry point calls enter first and returns its nonzero code unchanged before any other
    // check.
    if (int rc = m_pSite->enter("DevGetImageInfo"))
        return rc;
    // Reading requires the camera to be online. An offline camera reports SVC_ERR_CAMERA_OFFLINE
    // instead of stored values.
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    img = LoadImage(m_pSite, lChn);
    return SVC_OK;
}

int CServiceManager::DevSetImageInfo(CHN_ID lChn, const CImageBean& img)
{
    if (int rc = m_pSite->enter("DevSetImageInfo"))
        return rc;
    // After the guard is made, every exit passes its code through guard.done, success included.
    // Only the guard's own refusal returns directly.
    torvel::Guard guard(m_pSite, "DevSetImageInfo", {lChn});
    if (int rc = guard.refused())
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return guard.done(rc);
    // A camera refuses values its sliders cannot take; rotation codes beyond the common six are
    // the device's own and pass unchanged.
    if (!InSliderRange(img.m_nBrightness) || !InSliderRange(img.m_nSaturation) || !InSliderRange(img.m_nContrast) ||
        !InSliderRange(img.m_nSharpness) || !InSliderRange(img.m_nNr2D) || !InSliderRange(img.m_nNr3D) ||
        img.m_nRotate < 0)
        return guard.done(SVC_ERR_INVALID_PARAM);
    // Brightness 256, for example, is refused. A failed store write becomes SVC_ERR_DB_OPERATION.
    return guard.done(WriteValue(m_pSite, ConfigKey(lChn, "image"), ImageToText(img)) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::DecGetEncodeCapability(CHN_ID lChn, tagVideoCapabilityInfo& cap)
{
    if (int rc = m_pSite->enter("DecGetEncodeCapability"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    // The stream list is scratch: LoadEncoding fills both records and only the capability is
    // handed back.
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
    torvel::Guard guard(m_pSite, "DevSetEncodeInfo", {lChn});
    if (int rc = guard.refused())
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return guard.done(rc);
    tagVideoCapabilityInfo cap;
    tagVideoStreamInfoList stored;
    // The loaded records are the reference: the capability decides what is acceptable, and the
    // stored list gives the count and the device's own fields.
    if (int rc = LoadEncoding(m_pSite, lChn, cap, stored))
        return guard.done(rc);
    // The client may not add or drop streams, because its count must equal the stored one. A
    // channel with the extra main stream must send back all of its entries.
    if (lst.m_nCount != stored.m_nCount || !Acceptable(cap, lst))
        return guard.done(SVC_ERR_INVALID_PARAM);
    // The device's own fields stay what the device says, whatever the client sends back.
    tagVideoStreamInfoList next = lst;
    // Fields are restored by index for up to 16 entries. Only the list is stored; this path never
    // writes the capability record.
    for (unsigned int i = 0; i < std::min(next.m_nCount, 16u); ++i) {
        next.m_stream[i].m_nStreamType = stored.m_stream[i].m_nStreamType;
        next.m_stream[i].m_nSubKind = stored.m_stream[i].m_nSubKind;
        next.m_stream[i].m_nReserved = stored.m_stream[i].m_nReserved;
    }
    return guard.done(StoreRecord(m_pSite, ConfigKey(lChn, "enc"), next) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::DecGetOsdCapability(CHN_ID lChn, tagOsdCapabilities& cap)
{
    if (int rc = m_pSite->enter("DecGetOsdCapability"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagOsdContent content;
    tagOsdContentStyle style;
    return LoadOsd(m_pSite, lChn, cap, content, style);
}

int CServiceManager::DevGetOsdContentInfo(CHN_ID lChn, tagOsdContent& content)
{
    if (int rc = m_pSite->enter("DevGetOsdContentInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagOsdCapabilities cap;
    tagOsdContentStyle style;
    return LoadOsd(m_pSite, lChn, cap, content, style);
}

int CServiceManager::DevSetOsdContentInfo(CHN_ID lChn, const tagOsdContent& content)
{
    if (int rc = m_pSite->enter("DevSetOsdContentInfo"))
        return rc;
    torvel::Guard guard(m_pSite, "DevSetOsdContentInfo", {lChn});
    if (int rc = guard.refused())
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return guard.done(rc);
    if (!AcceptableOsd(content))
        return guard.done(SVC_ERR_INVALID_PARAM);
    // Only the content record is written; the capability and style records stay as they were.
    return guard.done(StoreRecord(m_pSite, ConfigKey(lChn, "osd"), content) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

int CServiceManager::DevGetOsdContentStyleInfo(CHN_ID lChn, tagOsdContentStyle& style)
{
    if (int rc = m_pSite->enter("DevGetOsdContentStyleInfo"))
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return rc;
    tagOsdCapabilities cap;
    tagOsdContent content;
    return LoadOsd(m_pSite, lChn, cap, content, style);
}

int CServiceManager::DevSetOsdContentStyleInfo(CHN_ID lChn, const tagOsdContentStyle& style)
{
    if (int rc = m_pSite->enter("DevSetOsdContentStyleInfo"))
        return rc;
    torvel::Guard guard(m_pSite, "DevSetOsdContentStyleInfo", {lChn});
    if (int rc = guard.refused())
        return rc;
    if (int rc = CheckVideoChannel(m_pSite, lChn, true))
        return guard.done(rc);
    return guard.done(StoreRecord(m_pSite, ConfigKey(lChn, "osdstyle"), style) ? SVC_OK : SVC_ERR_DB_OPERATION);
}

namespace SimControl {

int SetImageInfo(CHN_ID lChnId, const CImageBean& img)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    // A nonzero result from ensureLoaded becomes SVC_ERR_SYSTEM. This path skips enter and the
    // guard, and passes false so offline cameras can be set.
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    // Written without the slider range checks that DevSetImageInfo applies.
    return WriteValue(pSite, ConfigKey(lChnId, "image"), ImageToText(img)) ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int SetEncodeRecords(CHN_ID lChnId, const tagVideoCapabilityInfo& cap, const tagVideoStreamInfoList& lst)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    // The capability is written before the list, and && stops at the first failure. A failed
    // capability write leaves the stored list as it was.
    const bool bOk =
        StoreRecord(pSite, ConfigKey(lChnId, "enccap"), cap) && StoreRecord(pSite, ConfigKey(lChnId, "enc"), lst);
    return bOk ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int SetOsdRecords(CHN_ID lChnId, const tagOsdCapabilities& cap, const tagOsdContent& content,
                  const tagOsdContentStyle& style)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    // The same order holds for the three OSD records: capability, content, style, stopping at the
    // first failed write.
    const bool bOk = StoreRecord(pSite, ConfigKey(lChnId, "osdcap"), cap) &&
                     StoreRecord(pSite, ConfigKey(lChnId, "osd"), content) &&
                     StoreRecord(pSite, ConfigKey(lChnId, "osdstyle"), style);
    return bOk ? SVC_OK : SVC_ERR_DB_OPERATION;
}

int OsdRecordsOf(CHN_ID lChnId, tagOsdContent& content, tagOsdContentStyle& style)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    if (pSite->ensureLoaded())
        return SVC_ERR_SYSTEM;
    if (int rc = CheckVideoChannel(pSite, lChnId, false))
        return rc;
    tagOsdCapabilities cap;
    // Returns what the client path would read: the stored records, else the factory ones.
    return LoadOsd(pSite, lChnId, cap, content, style);
}

} // namespace SimControl

// The simulated local network that discovery probes: every managed device answers under its
// address, next to cameras and decoders nobody manages yet. Answers travel to the discovery
// observers through the dispatcher, as the library's own probing threads would deliver them.

#include "CommonUtil.h"
#include "ServiceManager.h"
#include "SimControl.h"
#include "site/SessionLanguage.h"
#include "site/Rights.h"
#include "site/Site.h"

#include <vector>

using torvel::Site;

namespace {

CDiscoveryBean Answer(const std::string& strIp, const std::string& strModel, const std::string& strSerial,
                      const std::string& strKind, int nWebPort = 80)
{
    CDiscoveryBean b;
    b.m_strIp = strIp;
    b.m_strModel = strModel;
    b.m_strDevCfg = strKind == "ADU" ? "8CH decoding" : "1CH 1080P";
    b.m_strSerial = strSerial;
    b.m_strVersion = "V2.5.0 build 260411";
    b.m_strIdentity = "uuid:" + strSerial;
    b.m_strDevKind = strKind;
    b.m_nWebPort = nWebPort;
    return b;
}

// The devices of the demo network that no site manages: a dozen cameras on two segments (one
// serving its web page on 8080) and two decoders.
std::vector<CDiscoveryBean> UnmanagedDevices()
{
    std::vector<CDiscoveryBean> lst;
    for (int i = 0; i < 6; ++i) {
        lst.push_back(Answer("192.168.1." + std::to_string(101 + i), i % 2 ? "TC-B4" : "TC-D2",
                             "TC1" + std::to_string(2600101 + i), "IPC", i == 2 ? 8080 : 80));
    }
    for (int i = 0; i < 6; ++i) {
        lst.push_back(Answer("192.168.0." + std::to_string(11 + i), i % 2 ? "TC-B2" : "TC-FD5",
                             "TC0" + std::to_string(2600011 + i), "IPC"));
    }
    lst.push_back(Answer("192.168.0.70", "TX-A8", "TX02600070", "ADU", 82));
    lst.push_back(Answer("192.168.1.71", "TX-A16", "TX12600071", "ADU", 82));
    return lst;
}

// What a managed device answers: the device as the library hands it over.
CDiscoveryBean AnswerOf(const CDeviceBean& dev)
{
    const std::string strKind = dev.m_nDevClass == DEVICE_TYPE_DECODE ? "ADU" : dev.m_nDevType == 1 ? "NVR" : "IPC";
    CDiscoveryBean b = Answer(dev.m_strIp, dev.m_strModel, "SN" + dev.m_strDevCode, strKind, dev.m_nPort);
    b.m_strVersion = dev.m_strVersion;
    if (!dev.m_strDevCfg.empty())
        b.m_strDevCfg = dev.m_strDevCfg;
    return b;
}

bool IsHostAddress(const std::string& strIp)
{
    const unsigned long lIp = CCommonUtil::ToULongIp(strIp);
    const unsigned long lFirst = (lIp >> 24) & 0xFF;
    const unsigned long lLast = lIp & 0xFF;
    return lFirst >= 1 && lFirst <= 223 && lFirst != 127 && lLast != 0 && lLast != 255;
}

bool IsMask(const std::string& strMask)
{
    // ToULongIp answers 0 for a malformed text as for 0.0.0.0; only the real text may pass.
    if (strMask != "0.0.0.0" && CCommonUtil::ToULongIp(strMask) == 0)
        return false;
    unsigned long lMask = CCommonUtil::ToULongIp(strMask) & 0xFFFFFFFFUL;
    const unsigned long lInverse = ~lMask & 0xFFFFFFFFUL;
    // ones then zeros: the inverted mask plus one is a power of two
    return ((lInverse + 1) & lInverse) == 0;
}

} // namespace

namespace torvel {

std::vector<CDiscoveryBean> Site::lanAnswers()
{
    if (!bLanSeeded && !bLanReplaced) {
        lanDevices = UnmanagedDevices();
        bLanSeeded = true;
    }
    std::vector<CDiscoveryBean> lst;
    if (!bLanReplaced) {
        const bool bChinese = ChineseSession(this);
        std::lock_guard<std::mutex> lock(treeMutex);
        for (const auto& kv : devices) {
            // A cloud device is reached through its cloud account, not found on the network.
            if (cloudManaged.count(kv.first))
                continue;
            const CDeviceBean& dev = kv.second.dev;
            bool bShadowed = false;
            for (const CDiscoveryBean& other : lanDevices)
                bShadowed = bShadowed || other.m_strIp == dev.m_strIp;
            // A device added from the network keeps answering as the device it was found as.
            if (!bShadowed)
                lst.push_back(AnswerOf(DeviceHandedOver(kv.second, bChinese)));
        }
    }
    lst.insert(lst.end(), lanDevices.begin(), lanDevices.end());
    for (CDiscoveryBean& b : lst) {
        auto moved = lanMoved.find(b.m_strSerial);
        if (moved != lanMoved.end())
            b.m_strIp = moved->second;
    }
    return lst;
}

} // namespace torvel

int CServiceManager::DevCheckExist(const CDeviceBean& dev)
{
    if (int rc = m_pSite->enter("DevCheckExist"))
        return rc;
    std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
    for (const auto& kv : m_pSite->devices) {
        if (!dev.m_strIp.empty() && kv.second.dev.m_strIp == dev.m_strIp)
            return SVC_ERR_NAME_EXISTS;
    }
    return SVC_OK;
}

std::string CServiceManager::MakeupDevCamName(int /*nKind*/, const char* pszModel, const char* pszIp)
{
    return std::string(pszModel ? pszModel : "") + "_" + std::string(pszIp ? pszIp : "");
}

int CServiceManager::DevOnvifAttachEvent(IObserver<CDiscoveryBean>* pObserver)
{
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attachDiscovery(pObserver);
    return SVC_OK;
}

int CServiceManager::DevOnvifDetachEvent(IObserver<CDiscoveryBean>* pObserver)
{
    m_pSite->events().detachDiscovery(pObserver);
    return SVC_OK;
}

int CServiceManager::DevOnvifDiscovery()
{
    return DevOnvifDiscovery(0, 0xFFFFFFFFU);
}

int CServiceManager::DevOnvifDiscovery(unsigned int nStart, unsigned int nEnd)
{
    if (int rc = m_pSite->enter("DevOnvifDiscovery"))
        return rc;
    std::vector<CDiscoveryBean> lst;
    {
        std::lock_guard<std::mutex> lock(m_pSite->lanMutex);
        lst = m_pSite->lanAnswers();
    }
    const bool bWhole = nStart == 0 && nEnd == 0xFFFFFFFFU;
    for (const CDiscoveryBean& b : lst) {
        const unsigned long lIp = CCommonUtil::ToULongIp(b.m_strIp);
        if (bWhole || (lIp >= nStart && lIp <= nEnd))
            m_pSite->events().postDiscovery(b);
    }
    return SVC_OK;
}

int CServiceManager::DevOnvifModifyIpAddr(const CDeviceMarker& marker, const char* /*pszUser*/,
                                          const char* /*pszPassword*/, const CDeviceAddrBean& addr)
{
    if (int rc = m_pSite->enter("DevOnvifModifyIpAddr"))
        return rc;
    torvel::Guard guard(m_pSite, "DevOnvifModifyIpAddr");
    if (int rc = guard.refused())
        return rc;
    const bool bGatewayOk =
        addr.m_strGateway.empty() || addr.m_strGateway == "0.0.0.0" || IsHostAddress(addr.m_strGateway);
    if (!IsHostAddress(addr.m_strIp) || !IsMask(addr.m_strMask) || !bGatewayOk)
        return guard.done(SVC_ERR_INVALID_IP);
    std::lock_guard<std::mutex> lock(m_pSite->lanMutex);
    for (const CDiscoveryBean& b : m_pSite->lanAnswers()) {
        if (b.m_strSerial == marker.m_strSerial && b.m_strIp == marker.m_strIp) {
            m_pSite->lanMoved[b.m_strSerial] = addr.m_strIp;
            return guard.done(SVC_OK);
        }
    }
    return guard.done(SVC_ERR_NOT_FOUND);
}

namespace SimControl {

void SetLanDevices(const std::vector<CDiscoveryBean>& lstDevices)
{
    Site* pSite = CServiceManager::GetInstance()->site();
    pSite->ensureLoaded();
    std::lock_guard<std::mutex> lock(pSite->lanMutex);
    pSite->bLanReplaced = true;
    pSite->lanDevices = lstDevices;
    pSite->lanMoved.clear();
}

std::vector<CDiscoveryBean> DemoLanDevices()
{
    return UnmanagedDevices();
}

} // namespace SimControl

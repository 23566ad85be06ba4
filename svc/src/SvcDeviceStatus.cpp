// What the device-status window asks of devices: whether a camera or a device records now, and
// the disks of recorders.

#include "ServiceManager.h"

#include "media/Recordings.h"
#include "site/Site.h"

#include <vector>

using torvel::DeviceEntry;

namespace {

bool IsRecorder(int nDevType)
{
    return nDevType == 1 || nDevType == 36869;
}

// A channel records now when it is reachable and its recordings on the device cover the moment.
bool ChannelRecords(const CChannelBean& chn, N_TIME_T tNow)
{
    if (chn.m_nChnType != CHN_TYPE_VIDEO || !IsOnlineStatus(chn.m_nStatus))
        return false;
    return !torvel::recordings::Search(chn.m_lChnId, 2, 18, tNow, tNow, tNow).empty();
}

} // namespace

int CServiceManager::AvIsRecording(const std::string& strCode, N_TIME_T tNow, int& nResult)
{
    nResult = 0;
    if (int rc = m_pSite->enter("AvIsRecording"))
        return rc;
    if (strCode.empty())
        return SVC_ERR_NOT_FOUND;
    // The channels the code names, copied so that no lock is held while recordings are derived.
    std::vector<CChannelBean> chns;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        for (const auto& kv : m_pSite->devices) {
            const std::string& strDevCode = kv.second.dev.m_strDevCode;
            if (strCode == strDevCode) {
                chns.assign(kv.second.chns.begin(), kv.second.chns.end());
                break;
            }
            // "<device code>-<n>": channel n of a recorder.
            if (strCode.size() > strDevCode.size() + 1 && strCode.compare(0, strDevCode.size(), strDevCode) == 0 &&
                strCode[strDevCode.size()] == '-') {
                const std::string strNo = strCode.substr(strDevCode.size() + 1);
                if (strNo.size() > 4 || strNo.find_first_not_of("0123456789") != std::string::npos)
                    continue;
                const CHN_ID lChn = MakeChnId(kv.first, std::stoi(strNo));
                for (const CChannelBean& c : kv.second.chns) {
                    if (c.m_lChnId == lChn)
                        chns.push_back(c);
                }
                break;
            }
        }
    }
    if (chns.empty())
        return SVC_ERR_NOT_FOUND;
    for (const CChannelBean& c : chns) {
        if (ChannelRecords(c, tNow)) {
            nResult = 1;
            break;
        }
    }
    return SVC_OK;
}

int CServiceManager::DevGetDiskStatus(long long lDev, CDiskListInfo& info)
{
    if (int rc = m_pSite->enter("DevGetDiskStatus"))
        return rc;
    DEV_ID lDevId = 0;
    {
        std::lock_guard<std::mutex> lock(m_pSite->treeMutex);
        const DeviceEntry* e = m_pSite->findDevice(lDev);
        if (!e)
            return SVC_ERR_NOT_FOUND;
        if (!IsRecorder(e->dev.m_nDevType))
            return SVC_ERR_NOT_SUPPORTED;
        if (!IsOnlineStatus(e->dev.m_nStatus))
            return e->dev.m_nStatus;
        lDevId = e->dev.m_lDevId;
    }
    // A recorder's disks follow from its id: two to four disks of 1 TB (953,344 MB as the
    // recorder counts them), filled by a tenth or more. The demo's warehouse recorder (id 6) has
    // a failing second disk.
    const int kDiskMB = 953344;
    const int nDisks = 2 + static_cast<int>(lDevId % 3);
    info = CDiskListInfo();
    bool bAbnormal = false;
    for (int i = 0; i < nDisks; ++i) {
        CDiskInfo disk;
        disk.m_nDiskNo = i + 1;
        disk.m_nState = lDevId == 6 && i == 1 ? 5 : 3;
        bAbnormal = bAbnormal || disk.m_nState == 5;
        info.m_listDisk.push_back(disk);
        if (disk.m_nState == 3) {
            info.m_nTotalMB += kDiskMB;
            info.m_nUsedMB += 102400 * static_cast<int>(1 + (lDevId + i) % 4);
        }
    }
    info.m_nState = bAbnormal ? 1 : 2;
    return SVC_OK;
}

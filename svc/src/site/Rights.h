#pragma once
// What the logged-in user may do, as the management server decides it: one table of the
// operations that change configuration or act on a device or channel, each with the right it
// needs and the side that right stands on, and the operation-log record it leaves. Every such
// operation makes one Guard at its top; the guard refuses what the user may not do and, when
// the operation ends, writes its record with the result.

#include "SvcTypes.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CChannelBean;

namespace torvel {

class Site;
struct Rights;

// Where the resource of a right stands: no resource (a menu right, or "held for at least one
// resource" for a resource right), a channel (camera side) or a device (device side). Either:
// the channel side or the device side of a two-sided right (audio, alarm configuration), the
// resource given as a channel id.
enum class RightSide { Menu, Channel, Device, Either };

// Whether the user holds normal permission nPerm at all.
bool HoldsRight(const Rights& r, int nPerm);
// Whether the user holds nPerm for one channel (camera side) or one device (device side).
// Administrators' lists name what is withheld, operators' lists what is granted. A channel that
// is no camera (an audio or alarm channel) is covered by a grant of a camera of its device.
bool HoldsChannelRight(const Rights& r, int nPerm, CHN_ID lChn, CHN_ID lCameraChn = 0, bool bByDevice = false);
bool HoldsDeviceRight(const Rights& r, int nPerm, DEV_ID lDev);

// A channel's ability bits as this user has them: the bits that stand for a right the user does
// not hold for the channel are cleared (administrators of level 0, and a site nobody is logged
// in to, keep every bit).
unsigned int AbilityFor(const Rights& r, const CChannelBean& chn);

// Formats a time put into a log parameter; the one place such times are written, so that they
// follow the session's rules for times.
std::string LogTimeText(Site* pSite, N_TIME_T t);

// The parameter of a playback record: the channel's name and the two ends of the time played,
// "name/S<seconds>/E<seconds>" in seconds since 1970 (the log page drops the letters).
std::string PlaybackLogParam(const std::string& strName, N_TIME_T tBegin, N_TIME_T tEnd);

class Guard
{
public:
    // Checks the rule of operation pszOp for the logged-in user over its resources (channel or
    // device ids, as the rule's side says; none for a menu right). Unknown operations and a
    // site nobody is logged in to pass.
    Guard(Site* pSite, const char* pszOp, std::initializer_list<long long> lstRes = {});
    Guard(Site* pSite, const char* pszOp, const std::vector<long long>& lstRes);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // 0, or SVC_ERR_NO_RIGHT when the user lacks the right: the operation then changes nothing.
    int refused() const { return m_nRefused; }
    // The parameters of the record, in place of those the rule takes from the resource.
    void params(const std::string& strP1, const std::string& strP2 = std::string(),
                const std::string& strDevName = std::string());
    // A further record of the same kind (a batch that names each thing it changed).
    void also(const std::string& strP1, const std::string& strP2 = std::string(),
              const std::string& strDevName = std::string());
    // The name of the first resource (a channel's or a device's) and of its device; "" when
    // the operation named none or it is unknown.
    const std::string& resourceName() const { return m_strName; }
    const std::string& deviceName() const { return m_strDevName; }
    // Every resource's name with its device's name, in the order given.
    const std::vector<std::pair<std::string, std::string>>& resourceNames() const { return m_names; }
    // The record's text code, in place of the rule's (one operation, several texts).
    void text(int nCode);
    // Writes no record (an operation that turned out to change nothing).
    void quiet() { m_bQuiet = true; }
    // The operation's result, written into its record; returns it.
    int done(int nResult);

private:
    void check(const std::vector<long long>& lstRes);

    struct Params
    {
        std::string strP1, strP2, strDevName;
    };
    Site* m_pSite;
    const struct OpRule* m_pRule = nullptr;
    int m_nRefused = 0;
    int m_nResult = 0;
    int m_nCode = -1;
    bool m_bDone = false;
    bool m_bQuiet = false;
    bool m_bParamsSet = false;
    std::vector<Params> m_records;
    std::string m_strName, m_strDevName;
    std::vector<std::pair<std::string, std::string>> m_names;
};

} // namespace torvel

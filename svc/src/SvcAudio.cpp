// Two-way talk, broadcast, speaker and microphone. One talk and one broadcast exist at a time;
// starting a talk ends a running broadcast. Every change is reported whole to the voice
// observers on the dispatcher thread.

#include "ServiceManager.h"

#include "media/MediaEngine.h"
#include "site/Rights.h"
#include "site/Site.h"

using torvel::Site;

namespace {

// This is the upper bound on a channel list for starting or modifying a broadcast. Start also
// refuses an empty list, while modify accepts one.
const size_t kMaxBroadcast = 128;

// Applies a change to the voice state and reports the result.
template <class F> int ChangeVoice(Site* pSite, F&& change)
{
    // The state is copied under the lock and posted after the lock is released. Observers thus get
    // a whole snapshot without voiceMutex held. A change that returns an error posts nothing.
    CVoiceStateInfo state;
    int rc;
    {
        std::lock_guard<std::mutex> lock(pSite->voiceMutex);
        rc = change(pSite->voice);
        state = pSite->voice;
    }
    if (rc == SVC_OK)
        pSite->events().postVoice(state);
    return rc;
}

bool TalkRunning(const CVoiceStateInfo& v)
{
    // A talk counts as running only with both a positive channel and a nonzero handle. Stopping
    // sets -1 and 0.
    return v.lTalkChnId > 0 && v.lTalkHandle != 0;
}

bool BroadcastRunning(const CVoiceStateInfo& v)
{
    // A broadcast needs both its handle and a non-empty list. A modify that empties the list keeps
    // the handle, yet the broadcast no longer counts as running here.
    return v.lBroadcastHandle != 0 && !v.listBroadcastChn.empty();
}

// The channel a talk goes to: an audio channel able to talk, or a camera whose talk channel is.
int TalkTarget(CServiceManager* pSvc, CHN_ID lChn, CHN_ID& lTarget)
{
    // lTarget is preset, so a channel that passes directly is its own target.
    lTarget = lChn;
    CChannelBean chn;
    if (pSvc->GetChnInfo(lChn, chn) != 0)
        return SVC_ERR_CAMERA_NOT_EXIST;
    if (!IsOnlineStatus(chn.m_nStatus))
        return SVC_ERR_CAMERA_OFFLINE;
    const unsigned int nTalk = CHN_ABILITY_TALK_CAM | CHN_ABILITY_TALK_DEV;
    // A video channel with a talk channel recurses into that channel, and the online state and
    // ability checked are the talk channel's. Camera 7 with talk channel 12 makes 12 the target,
    // and 12 is the one that must be online and able.
    if (chn.m_nChnType == CHN_TYPE_VIDEO && chn.m_lTalkChnId > 0)
        return TalkTarget(pSvc, chn.m_lTalkChnId, lTarget);
    // Either of the two talk ability bits is enough.
    return (chn.m_nAbility & nTalk) ? SVC_OK : SVC_ERR_AUDIO_ERROR;
}

// What one channel of a broadcast reports: reachable and able to take it, or why not.
int BroadcastCode(CServiceManager* pSvc, long long lChn)
{
    CChannelBean chn;
    // A nonzero lookup code passes through unchanged. Online is tested before ability, so an
    // offline channel lacking the ability still reports offline.
    int nCode = pSvc->GetChnInfo(lChn, chn);
    if (nCode == 0 && !IsOnlineStatus(chn.m_nStatus))
        nCode = SVC_ERR_CAMERA_OFFLINE;
    else if (nCode == 0 && !(chn.m_nAbility & CHN_ABILITY_BROADCAST))
        nCode = SVC_ERR_AUDIO_ERROR;
    return nCode;
}

// Starts a talk with a channel, from a video window (its handle) or from the audio page (0).
// A new talk replaces the running one and ends any broadcast.
int StartTalk(CServiceManager* pSvc, Site* pSite, CHN_ID lChn, N_HWND hWnd)
{
    // The enter gate is taken here, so both AvStartIntercom overloads pass through it.
    if (int rc = pSite->enter("AvStartIntercom"))
        return rc;
    CHN_ID lTarget = lChn;
    if (int rc = TalkTarget(pSvc, lChn, lTarget))
        return rc;
    // The media engine is told about the window before the state changes; the audio page passes 0.
    pSite->media()->setTalk(hWnd);
    return ChangeVoice(pSite, [&](CVoiceStateInfo& v) {
        v.lBroadcastHandle = 0;
        v.listBroadcastChn.clear();
        v.nBroadcastMicOn = 0;
        v.lTalkChnId = lTarget;
        // The handle comes from a counter advanced under the voice lock, so each talk gets a new
        // one. A talk starts with speaker and mic on.
        v.lTalkHandle = pSite->nNextVoiceHandle++;
        v.nTalkSpeakerOn = 1;
        v.nTalkMicOn = 1;
        v.lTalkExternal = hWnd ? 1 : 0;
        return SVC_OK;
    });
}

} // namespace

int CServiceManager::AvAttachVoiceTalkManager(IObserver<CVoiceStateInfo>* pObserver)
{
    // A null observer is refused on attach; detach takes any pointer.
    if (!pObserver)
        return SVC_ERR_INVALID_PARAM;
    m_pSite->events().attachVoice(pObserver);
    return SVC_OK;
}

int CServiceManager::AvDetachVoiceTalkManager(IObserver<CVoiceStateInfo>* pObserver)
{
    m_pSite->events().detachVoice(pObserver);
    return SVC_OK;
}

int CServiceManager::QueryVoiceStatus(CVoiceOpenState& state)
{
    // Requests complete inside the calls: nothing is pending unless a test says so.
    std::lock_guard<std::mutex> lock(m_pSite->voiceMutex);
    // The request state is copied under the same lock that guards the voice state.
    state = m_pSite->voiceRequest;
    return SVC_OK;
}

int CServiceManager::AvGetVoiceStatus(CVoiceStateInfo& info)
{
    std::lock_guard<std::mutex> lock(m_pSite->voiceMutex);
    info = m_pSite->voice;
    return SVC_OK;
}

int CServiceManager::AvStartIntercom(N_HWND hWnd)
{
    CPlayStatusBean status;
    // The window must report a status with a positive channel. Otherwise the call fails before the
    // enter gate is reached.
    if (!m_pSite->media()->status(hWnd, status) || status.lChnId <= 0)
        return SVC_ERR_USER_OFFLINE;
    return StartTalk(this, m_pSite, static_cast<CHN_ID>(status.lChnId), hWnd);
}

int CServiceManager::AvStartIntercom(CHN_ID lChn)
{
    return StartTalk(this, m_pSite, lChn, 0);
}

int CServiceManager::AvStopIntercom()
{
    if (int rc = m_pSite->enter("AvStopIntercom"))
        return rc;
    // The media engine is cleared and the stopped state posted even when no talk was running.
    m_pSite->media()->setTalk(0);
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        v.lTalkChnId = -1;
        v.lTalkHandle = 0;
        v.nTalkSpeakerOn = 0;
        v.nTalkMicOn = 0;
        v.lTalkExternal = 0;
        return SVC_OK;
    });
}

int CServiceManager::AvStartBroadcast(const std::list<long long>& lstChn)
{
    if (int rc = m_pSite->enter("AvStartBroadcast"))
        return rc;
    // The guard is given the channel ids of the request.
    torvel::Guard guard(m_pSite, "AvStartBroadcast", std::vector<long long>(lstChn.begin(), lstChn.end()));
    if (int rc = guard.refused())
        return rc;
    // A list of 0 or more than 128 channels is invalid.
    if (lstChn.empty() || lstChn.size() > kMaxBroadcast)
        return guard.done(SVC_ERR_INVALID_PARAM);
    std::list<CBatchTaskResult> results;
    // Channel codes are read before the voice lock is taken. Offline or unable channels stay in
    // the list with their codes, so a broadcast starts even if every channel failed.
    for (long long id : lstChn)
        results.emplace_back(id, BroadcastCode(this, id));
    return guard.done(ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        // A second start while one runs is refused before a handle is consumed.
        if (BroadcastRunning(v))
            return static_cast<int>(SVC_ERR_NO_MORE_BROADCAST);
        v.lBroadcastHandle = m_pSite->nNextVoiceHandle++;
        v.listBroadcastChn = results;
        v.nBroadcastMicOn = 1;
        return static_cast<int>(SVC_OK);
    }));
}

int CServiceManager::AvStopBroadcast()
{
    if (int rc = m_pSite->enter("AvStopBroadcast"))
        return rc;
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        v.lBroadcastHandle = 0;
        v.listBroadcastChn.clear();
        v.nBroadcastMicOn = 0;
        return SVC_OK;
    });
}

int CServiceManager::AvModifyBroadcast(const std::list<long long>& lstChn)
{
    if (int rc = m_pSite->enter("AvModifyBroadcast"))
        return rc;
    torvel::Guard guard(m_pSite, "AvModifyBroadcast", std::vector<long long>(lstChn.begin(), lstChn.end()));
    if (int rc = guard.refused())
        return rc;
    // The size limit only applies here. Channel codes come from the lookup alone, without the
    // online and ability tests that start applies.
    if (lstChn.size() > kMaxBroadcast)
        return guard.done(SVC_ERR_INVALID_PARAM);
    std::list<CBatchTaskResult> results;
    for (long long id : lstChn) {
        CChannelBean chn;
        results.emplace_back(id, GetChnInfo(id, chn));
    }
    return guard.done(ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        // A modify needs only an existing handle, not a running broadcast. The list is replaced
        // whole.
        if (!v.lBroadcastHandle)
            return static_cast<int>(SVC_ERR_NOT_FOUND);
        v.listBroadcastChn = results;
        return static_cast<int>(SVC_OK);
    }));
}

int CServiceManager::AvCtrlBroadcastVoice(long long lChn, int nOn)
{
    if (int rc = m_pSite->enter("AvCtrlBroadcastVoice"))
        return rc;
    return ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        // Only the first entry with that id is changed.
        for (CBatchTaskResult& r : v.listBroadcastChn) {
            if (r.m_lId == lChn) {
                // A channel whose sound is off reports that as its state.
                r.m_nErrCode = nOn ? SVC_OK : SVC_ERR_STOPPED_MANUALLY;
                return static_cast<int>(SVC_OK);
            }
        }
        return static_cast<int>(SVC_ERR_NOT_FOUND);
    });
}

int CServiceManager::AvRefreshBroadcastStatus()
{
    if (int rc = m_pSite->enter("AvRefreshBroadcastStatus"))
        return rc;
    std::list<CBatchTaskResult> listed;
    {
        std::lock_guard<std::mutex> lock(m_pSite->voiceMutex);
        listed = m_pSite->voice.listBroadcastChn;
    }
    // Channels are read without the voice lock held; a sound switched off by the operator stays
    // off while its channel is still reachable.
    for (CBatchTaskResult& r : listed) {
        const int nCode = BroadcastCode(this, r.m_lId);
        // A channel marked STOPPED_MANUALLY that now reads OK keeps its manual off. If it reads
        // OFFLINE it takes that code, and the manual off is lost.
        if (nCode != SVC_OK || r.m_nErrCode != SVC_ERR_STOPPED_MANUALLY)
            r.m_nErrCode = nCode;
    }
    return ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        // Only the channels still listed take the fresh reading: the list may have changed meanwhile.
        for (CBatchTaskResult& r : v.listBroadcastChn) {
            for (const CBatchTaskResult& fresh : listed) {
                if (fresh.m_lId == r.m_lId) {
                    r.m_nErrCode = fresh.m_nErrCode;
                    break;
                }
            }
        }
        return SVC_OK;
    });
}

int CServiceManager::AvMicOpen()
{
    if (int rc = m_pSite->enter("AvMicOpen"))
        return rc;
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        // Opening the mic needs a talk or a broadcast, and it turns on the mic only of those that
        // are running.
        if (!TalkRunning(v) && !BroadcastRunning(v))
            return static_cast<int>(SVC_ERR_AUDIO_NOT_READY);
        v.nTalkMicOn = TalkRunning(v) ? 1 : v.nTalkMicOn;
        v.nBroadcastMicOn = BroadcastRunning(v) ? 1 : v.nBroadcastMicOn;
        return static_cast<int>(SVC_OK);
    });
}

int CServiceManager::AvMicClose()
{
    if (int rc = m_pSite->enter("AvMicClose"))
        return rc;
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        // Closing always succeeds and posts, even with nothing running.
        v.nTalkMicOn = 0;
        v.nBroadcastMicOn = 0;
        return SVC_OK;
    });
}

int CServiceManager::AvSpeakerOpen()
{
    if (int rc = m_pSite->enter("AvSpeakerOpen"))
        return rc;
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        // The speaker exists only for a talk, so a broadcast alone does not allow it.
        if (!TalkRunning(v))
            return static_cast<int>(SVC_ERR_AUDIO_NOT_READY);
        v.nTalkSpeakerOn = 1;
        return static_cast<int>(SVC_OK);
    });
}

int CServiceManager::AvSpeakerClose()
{
    if (int rc = m_pSite->enter("AvSpeakerClose"))
        return rc;
    return ChangeVoice(m_pSite, [](CVoiceStateInfo& v) {
        v.nTalkSpeakerOn = 0;
        return SVC_OK;
    });
}

int CServiceManager::AvSetMicVolume(int nVolume)
{
    if (int rc = m_pSite->enter("AvSetMicVolume"))
        return rc;
    // The range is 0 to 255 inclusive. A value outside it is refused before the lock, and nothing
    // is posted.
    if (nVolume < 0 || nVolume > 255)
        return SVC_ERR_INVALID_PARAM;
    return ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        v.nMicVolume = nVolume;
        return SVC_OK;
    });
}

int CServiceManager::AvSetSpeakerVolume(int nVolume)
{
    if (int rc = m_pSite->enter("AvSetSpeakerVolume"))
        return rc;
    if (nVolume < 0 || nVolume > 255)
        return SVC_ERR_INVALID_PARAM;
    return ChangeVoice(m_pSite, [&](CVoiceStateInfo& v) {
        v.nSpeakerVolume = nVolume;
        return SVC_OK;
    });
}

/*
 * Narrows the logic device tree to audio channels that have the broadcast ability, on devices
 * whose class the intercom panel counts as audio. Voice states arrive on the library thread and
 * cross to the GUI thread through m_handOver and the queued voice_status signal. The base panel's
 * check changes are forwarded as this class's own sel_changed.
 */
#include "broadcast_panel.h"

#include "intercom_panel.h"
#include "svc_access.h"

BroadcastPanel::BroadcastPanel(QWidget* parent) : LogicDevicePanel(parent, false)
{
    // The pointer type must be registered for the queued voice_status connection to carry it.
    qRegisterMetaType<VoiceStatePtr>();
    SetTreeMode(true, false, false, false);
    connect(this, &BroadcastPanel::voice_status, this, &BroadcastPanel::OnVoiceStatus, Qt::QueuedConnection);
    connect(this, &DevicePanel::check_changed, this, &BroadcastPanel::sel_changed);
    Svc()->AvAttachVoiceTalkManager(this);
}

BroadcastPanel::~BroadcastPanel()
{
    Svc()->AvDetachVoiceTalkManager(this);
}

void BroadcastPanel::Update(CVoiceStateInfo& state)
{
    // The lambda copies the state into a shared const object inside Send, while the reference is
    // still valid.
    m_handOver.Send([&] { emit voice_status(std::make_shared<const CVoiceStateInfo>(state)); });
}

void BroadcastPanel::OnVoiceStatus(const VoiceStatePtr& pBean)
{
    // The marks follow the voice state through the form; the copy only has to go.
    m_handOver.Receive();
    Q_UNUSED(pBean);
}

void BroadcastPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetChannelList(devId, CHN_TYPE_AUDIO, CHN_ABILITY_BROADCAST, lstChn))
        ShowError(nResult);
}

void BroadcastPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetLogicChannelList(orgId, CHN_TYPE_AUDIO, CHN_ABILITY_BROADCAST, lstChn))
        ShowError(nResult);
}

bool BroadcastPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // A device must pass both the audio class test and the base panel's own filter.
    return IntercomPanel::IsAudioDeviceClass(dev.m_nDevClass) && LogicDevicePanel::FilterDevice(dev, bForceNode);
}

/*
 * The tree behind the two-way audio tab. It lists audio channels with either talk ability, both
 * from devices and from organizations, and marks the talking channel with an icon. A double click
 * on an online audio node becomes play_audio. Voice reports arrive on the library thread through
 * Update, are copied and queued to the GUI thread through voice_status, and OnVoiceStatus then
 * records the talking channel and schedules one reload. m_handOver brackets each report from Send
 * on the library thread to Receive in the slot.
 */
#include "intercom_panel.h"

#include "svc_access.h"

namespace {

// Audio channels that can talk, with a camera or with their recorder.
const unsigned int kTalkMask = CHN_ABILITY_TALK_CAM | CHN_ABILITY_TALK_DEV;

void Log(int nLevel, int nLine, const QString& strText)
{
    LogAt("UI/intercom_form", nLevel, nLine, strText);
}

} // namespace

// -1 means no channel is marked until the first report arrives.
IntercomPanel::IntercomPanel(QWidget* parent) : LogicDevicePanel(parent, false), m_lIntercomChnId(-1)
{
    // A queued connection carries VoiceStatePtr across threads, so the type must be registered
    // before anything is emitted.
    qRegisterMetaType<VoiceStatePtr>();
    // Channel nodes can be dragged onto the video area; this builds the tree with this class's rules.
    SetTreeMode(false, true, false, false);
    // Queued, so the slot runs on the GUI thread even though Update emits from the library thread.
    connect(this, &IntercomPanel::voice_status, this, &IntercomPanel::OnVoiceStatus, Qt::QueuedConnection);
    // Attaching comes after the connection exists, so the first report already has a receiver.
    Svc()->AvAttachVoiceTalkManager(this);
}

IntercomPanel::~IntercomPanel()
{
    // Detaching first means the library no longer calls Update on an object that is being
    // destroyed.
    Svc()->AvDetachVoiceTalkManager(this);
}

void IntercomPanel::Update(CVoiceStateInfo& state)
{
    // The state is copied into a shared const object, because the caller's reference only lives
    // for the callback.
    m_handOver.Send([&] { emit voice_status(std::make_shared<const CVoiceStateInfo>(state)); });
}

void IntercomPanel::OnVoiceStatus(const VoiceStatePtr& pBean)
{
    m_handOver.Receive();
    // Only a running talk marks a channel; any other report clears the mark.
    m_lIntercomChnId = IsTalkRunning(*pBean) ? pBean->lTalkChnId : -1;
    // A burst of reports costs one reload.
    DelayRefresh();
}

void IntercomPanel::GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn)
{
    // Only audio channels with a talk ability are asked for; a nonzero return is shown to the
    // operator.
    if (const int nResult = Svc()->DevGetChannelList(devId, CHN_TYPE_AUDIO, kTalkMask, lstChn))
        ShowError(nResult);
}

void IntercomPanel::GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn)
{
    if (const int nResult = Svc()->DevGetLogicChannelList(orgId, CHN_TYPE_AUDIO, kTalkMask, lstChn))
        ShowError(nResult);
}

bool IntercomPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    // A device must be of an audio class and must also pass the base filter.
    return IsAudioDeviceClass(dev.m_nDevClass) && LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool IntercomPanel::IsAudioDeviceClass(int nDevClass)
{
    return nDevClass == 0 || nDevClass == 4 || nDevClass == 5;
}

bool IntercomPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    lstStatusIcon.clear();
    // The icon list starts empty for each channel, so only the talking channel gets the mark, and
    // the base class may still add its own icons.
    if (chn.m_lChnId == m_lIntercomChnId)
        lstStatusIcon.append(QStringLiteral(":/pic/status/intercom_sign.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void IntercomPanel::onTreeItemDoubleClicked(QModelIndex& index)
{
    if (index.row() < 0 || index.column() < 0 || !index.model()) {
        Log(3, __LINE__, QStringLiteral("Invalid index"));
        return;
    }
    const auto* pItem = static_cast<const TreeItem*>(index.internalPointer());
    if (!pItem) {
        Log(4, __LINE__, QStringLiteral("pItem is null"));
        return;
    }
    // An offline node is logged and does nothing.
    if (!IsOnlineStatus(pItem->m_bean.m_nState)) {
        Log(2, __LINE__, QStringLiteral("Node [%1] status is offline ").arg(pItem->m_bean.m_strText));
        return;
    }
    const int nNodeType = pItem->m_bean.m_nNodeType;
    // Only camera or device audio nodes ask for a talk; the node's data holds the channel id as a
    // 64-bit number, which is narrowed to CHN_ID.
    if (nNodeType == TREE_NODE_CAM_AUDIO || nNodeType == TREE_NODE_DEV_AUDIO)
        emit play_audio(static_cast<CHN_ID>(pItem->m_bean.m_varData.toLongLong()));
}

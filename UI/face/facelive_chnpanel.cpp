#include "facelive_chnpanel.h"

#include "face_liveform.h"

#include "ServiceManager.h"

namespace {

// Devices that analyse faces: monitoring tasks or live face results.
const int kFaceAbilityBits = 4 | 8;

} // namespace

FaceLiveChnPanel::FaceLiveChnPanel(QWidget* parent) : LiveVideoChnPanel(parent, false)
{
    // Dragging for playing; setting the mode loads the tree once, with this class's rules.
    SetTreeMode(false, true, false, true);
}

FaceLiveChnPanel::~FaceLiveChnPanel()
{
    // The library must not reach Update while the panel goes.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
}

bool FaceLiveChnPanel::FilterDevice(const CDeviceBean& dev, bool& bForceNode)
{
    if ((dev.m_nSmartAbility & kFaceAbilityBits) == 0)
        return false;
    return LogicDevicePanel::FilterDevice(dev, bForceNode);
}

bool FaceLiveChnPanel::FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon)
{
    lstStatusIcon.clear();
    if (FaceLiveForm::IsChnPlaying(chn.m_lChnId))
        lstStatusIcon.append(QStringLiteral(":/pic/status/playing_sign.png"));
    return LogicDevicePanel::FilterChannel(chn, lstStatusIcon);
}

void FaceLiveChnPanel::GetChannelButtons(const CChannelBean& chn, QList<TreeItemButton>& lstButton,
                                         QList<QString>& lstHoverIcon)
{
    Q_UNUSED(chn);
    Q_UNUSED(lstButton);
    Q_UNUSED(lstHoverIcon);
}

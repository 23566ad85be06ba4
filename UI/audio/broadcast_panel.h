#pragma once
// The checkable tree of the broadcast panel: the audio channels that can take a broadcast. Its
// own sel_changed follows check changes only, not clicks; the panel around it drives the marks.

#include "logic_device_panel.h"
#include "voice_state.h"

#include "AudioBeans.h"
#include "Observer.h"

class BroadcastPanel : public LogicDevicePanel, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT

public:
    explicit BroadcastPanel(QWidget* parent = nullptr);
    ~BroadcastPanel() override;

    using LogicDevicePanel::Update;
    // Library thread: hands a copy of the state to the GUI thread.
    void Update(CVoiceStateInfo& state) override;

signals:
    void voice_status(VoiceStatePtr pBean);
    // Hides the base panel's signal: clicks on nodes do not reach the form, check changes do.
    void sel_changed();

private slots:
    void OnVoiceStatus(const VoiceStatePtr& pBean);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;

private:
    // the order of each report's hand-over to the GUI thread
    VoiceHandOver m_handOver;
};

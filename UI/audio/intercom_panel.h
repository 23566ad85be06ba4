#pragma once
// The tree of the two-way audio tab: the audio channels able to talk, the talking one marked.
// A double click on a usable audio channel asks for a talk; channels are dragged from here onto
// the video area. The tree follows the library's voice state itself and reloads once per burst
// of reports.

#include "logic_device_panel.h"
#include "voice_state.h"

#include "AudioBeans.h"
#include "Observer.h"

class IntercomPanel : public LogicDevicePanel, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT

public:
    explicit IntercomPanel(QWidget* parent = nullptr);
    ~IntercomPanel() override;

    using LogicDevicePanel::Update;
    // Library thread: hands a copy of the state to the GUI thread.
    void Update(CVoiceStateInfo& state) override;

    // Device classes whose audio channels the audio trees list (encoding, video, vehicle).
    static bool IsAudioDeviceClass(int nDevClass);

signals:
    void voice_status(VoiceStatePtr pBean);
    void play_audio(CHN_ID lChnId);

protected slots:
    void onTreeItemDoubleClicked(QModelIndex& index) override;

private slots:
    void OnVoiceStatus(const VoiceStatePtr& pBean);

protected:
    void GetDeviceChannels(DEV_ID devId, std::list<CChannelBean>& lstChn) override;
    void GetOrgChannels(ORG_ID orgId, std::list<CChannelBean>& lstChn) override;
    bool FilterDevice(const CDeviceBean& dev, bool& bForceNode) override;
    bool FilterChannel(const CChannelBean& chn, QList<QString>& lstStatusIcon) override;

private:
    // state: the channel that talks, -1 when none (GUI thread only)
    CHN_ID m_lIntercomChnId;
    // the order of each report's hand-over to the GUI thread
    VoiceHandOver m_handOver;
};

#pragma once
// The audio page: the two-way audio tab for users who may talk, and the broadcast panel, which
// is built and kept informed but never shown. The page observes the library's voice state and
// hands every report to both on the GUI thread; the two-way audio tab also sees it at once on
// the library's thread, to stop its video without delay.

#include "page_form.h"
#include "voice_state.h"

#include "AudioBeans.h"
#include "Observer.h"

class BroadcastForm;
class IntercomForm;

namespace Ui {
class AudioForm;
}

class AudioForm : public PageForm, public IObserver<CVoiceStateInfo>
{
    Q_OBJECT

public:
    explicit AudioForm(QWidget* parent = nullptr);
    ~AudioForm() override;

    void InitPage() override;
    void OnClosePage() override;
    // Library thread.
    void Update(CVoiceStateInfo& state) override;

    IntercomForm* GetIntercomForm() const { return m_pIntercomForm; }
    BroadcastForm* GetBroadcastForm() const { return m_pBroadcastForm; }

signals:
    void voice_status(VoiceStatePtr pBean);

private slots:
    void OnVoiceStatus(const VoiceStatePtr& pBean);

private:
    // the form
    Ui::AudioForm* ui;
    // the two-way audio tab and the hidden broadcast panel
    IntercomForm* m_pIntercomForm;
    BroadcastForm* m_pBroadcastForm;
    // the order of each report's hand-over to the GUI thread
    VoiceHandOver m_handOver;
};

/*
 * Builds the audio page's two-way audio tab and hidden broadcast panel, and relays the library's
 * voice-state reports to both. Update copies each report into a shared pointer and lets the
 * two-way tab stop video on the library thread. It then emits a queued signal, which OnVoiceStatus
 * receives on the page's thread. m_handOver's Send and Receive bracket each hand-over.
 */
#include "audio_form.h"
#include "ui_audio_form.h"

#include "broadcast_form.h"
#include "intercom_form.h"
#include "svc_access.h"

namespace {

// The normal permission of two-way audio.
const int kPermTwoWayAudio = 5;

} // namespace

AudioForm::AudioForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::AudioForm), m_pIntercomForm(nullptr), m_pBroadcastForm(nullptr)
{
    ui->setupUi(this);
    m_pIntercomForm = new IntercomForm(ui->tabWidget);
    m_pBroadcastForm = new BroadcastForm(ui->tabWidget);
    m_pBroadcastForm->hide();
    // Registered so that the queued voice_status connection can carry the pointer type across
    // threads.
    qRegisterMetaType<VoiceStatePtr>();
    connect(this, &AudioForm::voice_status, this, &AudioForm::OnVoiceStatus, Qt::QueuedConnection);
    Svc()->AvAttachVoiceTalkManager(this);
}

AudioForm::~AudioForm()
{
    // No report may arrive once the tabs start to go.
    Svc()->AvDetachVoiceTalkManager(this);
    delete m_pBroadcastForm;
    delete m_pIntercomForm;
    delete ui;
}

void AudioForm::InitPage()
{
    m_pIntercomForm->ResetPage();
    m_pBroadcastForm->ResetPage();
    // Tabs are removed, not deleted; the forms live until the destructor.
    while (ui->tabWidget->count() > 0)
        ui->tabWidget->removeTab(0);
    if (Svc()->SessionQueryUserPermission(kPermTwoWayAudio) != 0) {
        m_pIntercomForm->show();
        ui->tabWidget->addTab(m_pIntercomForm, tr("Two-way Audio"));
    } else {
        m_pIntercomForm->hide();
    }
    // The broadcast panel is hidden on every init, whatever the permission.
    m_pBroadcastForm->hide();
    ui->tabWidget->setCurrentIndex(0);
}

void AudioForm::OnClosePage()
{
    m_pIntercomForm->StopIntercomOnClose();
    m_pBroadcastForm->OnCtrlBroadcast(false);
}

void AudioForm::Update(CVoiceStateInfo& state)
{
    // The copy stays alive as long as any queued signal still holds it, whatever happens to the
    // caller's state object.
    auto pCopy = std::make_shared<const CVoiceStateInfo>(state);
    m_pIntercomForm->StopVideoAtOnce(*pCopy);
    m_handOver.Send([&] { emit voice_status(pCopy); });
}

void AudioForm::OnVoiceStatus(const VoiceStatePtr& pBean)
{
    // Receive is called before either form reads the report, pairing with the Send in Update.
    m_handOver.Receive();
    m_pIntercomForm->UpdateVoiceState(*pBean);
    m_pBroadcastForm->UpdateVoiceState(*pBean);
}

#pragma once
// The two-way audio tab: a tree of talk-capable audio channels, one live video window, a status
// strip and the talk control bar. A talk starts from a double click in the tree or a drop on
// the video area and stops from the bar, when the audio page's tab closes (a talk the tab
// started) and after every login. Start and stop go through the video window's worker; what the
// tab shows comes from the last voice state the library reported. While a talk runs with the
// audio of a camera, the window plays that camera live; with audio of no camera a placeholder
// stands in the window's place.

#include "AudioBeans.h"
#include "DeviceBeans.h"

#include <QWidget>

#include <atomic>

class IntercomDevice;
class VideoPlay;

namespace Ui {
class IntercomForm;
}

class IntercomForm : public QWidget
{
    Q_OBJECT

public:
    explicit IntercomForm(QWidget* parent = nullptr);
    ~IntercomForm() override;

    // GUI thread, for every reported state.
    void UpdateVoiceState(const CVoiceStateInfo& state);
    // Library thread, inside the report's callback: stops the video at once when no talk runs
    // or the talk has no video. Touches only the atomics and the window's immediate stop.
    void StopVideoAtOnce(const CVoiceStateInfo& state);
    // The audio page's tab closes: a talk the tab started ends, another keeps running.
    void StopIntercomOnClose();
    // After a login: any talk ends and the tree is rebuilt.
    void ResetPage();

    VideoPlay* GetVideoPlay() const { return m_pVideoPlay; }
    IntercomDevice* GetPlaceholder() const { return m_pDevice; }

public slots:
    void OnSetMute(bool bMute);
    void OnSetSilent(bool bSilent);
    void OnCtrlIntercom(bool bStart, bool bForce);
    void OnSetMicVol(int nValue);
    void OnSetSpeakerVol(int nValue);
    void OnPlayAudio(CHN_ID lChnId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshView();
    bool ConfirmBroadcastStop();
    void StopTalk();
    void CloseVideo();

    // the form
    Ui::IntercomForm* ui;
    // the video window and the placeholder that stands in its place
    VideoPlay* m_pVideoPlay;
    IntercomDevice* m_pDevice;
    // the talking channel (GUI thread); its id is shared with the library thread, -1 for none
    CChannelBean m_oTalkChn;
    std::atomic<CHN_ID> m_lTalkChnId;
    // a talk runs with audio of no camera: the placeholder shows (shared with the library thread)
    std::atomic<bool> m_bNoVideo;
    // the last voice state reported or read
    CVoiceStateInfo m_oVoiceState;
    // the camera the window was last asked to play live, -1 when it plays nothing of ours
    CHN_ID m_lLiveChnId;
};

// The talk control bar: what a voice state shows in either mode, which signals the operator's
// actions give, and that only the operator's slider moves become volume signals.

#include "TestMain.h"
#include "intercom_play_ctrl.h"
#include "ui_intercom_play_ctrl.h"

#include "AudioBeans.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The switches are copied even when no talk runs, so the "no talk" row can show that "on" switches
// without a talk still display as off. The volumes keep CVoiceStateInfo's defaults, and
// statusShown expects both sliders at 100.
CVoiceStateInfo TalkState(bool bRunning, int nMicOn, int nSpeakerOn)
{
    CVoiceStateInfo s;
    if (bRunning) {
        s.lTalkChnId = 5;
        s.lTalkHandle = 1;
    }
    s.nTalkMicOn = nMicOn;
    s.nTalkSpeakerOn = nSpeakerOn;
    return s;
}

// A running broadcast is a nonzero handle with one channel entry; the speaker switch is left alone
// because broadcast mode hides the speaker controls.
CVoiceStateInfo BroadcastState(bool bRunning, int nMicOn)
{
    CVoiceStateInfo s;
    if (bRunning) {
        s.lBroadcastHandle = 3;
        s.listBroadcastChn.emplace_back(5, 0);
    }
    s.nBroadcastMicOn = nMicOn;
    return s;
}

} // namespace

class TestIntercomPlayCtrl : public QObject
{
    Q_OBJECT

private slots:
    void statusShown_data();
    void statusShown();
    void operatorActions();
    void volumeSignalsOnlyFromOperator();
};

void TestIntercomPlayCtrl::statusShown_data()
{
    // The first four columns build the state; the rest give the expected main button, microphone
    // switch and speaker switch. A checked switch means off.
    QTest::addColumn<bool>("bIntercom");
    QTest::addColumn<bool>("bRunning");
    QTest::addColumn<int>("nMicOn");
    QTest::addColumn<int>("nSpeakerOn");
    // the main button: talk in two-way mode, broadcast in broadcast mode
    QTest::addColumn<bool>("bMainChecked");
    QTest::addColumn<bool>("bMainEnabled");
    QTest::addColumn<QString>("strMainTip");
    QTest::addColumn<bool>("bMicOff");
    QTest::addColumn<bool>("bMicSwitchEnabled");
    QTest::addColumn<QString>("strMicTip");
    QTest::addColumn<bool>("bSpeakerOff");
    QTest::addColumn<bool>("bSpeakerSwitchEnabled");
    QTest::addColumn<QString>("strSpeakerTip");

    QTest::newRow("talk, microphone and speaker on")
        << true << true << 1 << 1 << true << true << "Stop Two-way Audio" << false << true << "Turn MIC Off" << false
        << true << "Turn Audio Off";
    QTest::newRow("talk, microphone and speaker off")
        << true << true << 0 << 0 << true << true << "Stop Two-way Audio" << true << true << "Turn MIC On" << true
        << true << "Turn Audio On";
    // Mixed switch values show that the microphone and speaker controls are driven separately.
    QTest::newRow("talk, microphone off, speaker on")
        << true << true << 0 << 1 << true << true << "Stop Two-way Audio" << true << true << "Turn MIC On" << false
        << true << "Turn Audio Off";
    // the switches read "on" in the state, yet no talk runs: all is off and disabled
    QTest::newRow("no talk") << true << false << 1 << 1 << false << false << "Start Two-way Audio" << true << false
                             << "Turn MIC On" << true << false << "Turn Audio On";
    // The speaker columns of broadcast rows are never read, because those controls are checked
    // only in two-way mode.
    QTest::newRow("broadcast, microphone on") << false << true << 1 << 0 << true << true << "Stop Voice Broadcast"
                                              << false << true << "Turn MIC Off" << false << false << "";
    QTest::newRow("broadcast, microphone off") << false << true << 0 << 0 << true << true << "Stop Voice Broadcast"
                                               << true << true << "Turn MIC On" << false << false << "";
    // the broadcast button always stays enabled: it starts broadcasts
    QTest::newRow("no broadcast") << false << false << 1 << 0 << false << true << "Start Voice Broadcast" << true
                                  << false << "Turn MIC On" << false << false << "";
}

void TestIntercomPlayCtrl::statusShown()
{
    QFETCH(bool, bIntercom);
    QFETCH(bool, bRunning);
    QFETCH(int, nMicOn);
    QFETCH(int, nSpeakerOn);
    QFETCH(bool, bMainChecked);
    QFETCH(bool, bMainEnabled);
    QFETCH(QString, strMainTip);
    QFETCH(bool, bMicOff);
    QFETCH(bool, bMicSwitchEnabled);
    QFETCH(QString, strMicTip);
    QFETCH(bool, bSpeakerOff);
    QFETCH(bool, bSpeakerSwitchEnabled);
    QFETCH(QString, strSpeakerTip);

    IntercomPlayCtrl bar;
    // Set before UpdateStatus, because the mode decides which buttons the update drives and which
    // it hides.
    bar.m_bIntercom = bIntercom;
    Ui::IntercomPlayCtrl* ui = bar.GetUi();
    // before any state: nothing checked, both sliders at 0
    QCOMPARE(ui->sldMic->value(), 0);
    QCOMPARE(ui->sldSpeaker->value(), 0);
    QVERIFY(!ui->btnMic->isChecked() && !ui->btnMicVol->isChecked());

    bar.UpdateStatus(bIntercom ? TalkState(bRunning, nMicOn, nSpeakerOn) : BroadcastState(bRunning, nMicOn));

    // The main button depends on the mode: btnMic in two-way mode, btnSpeaker in broadcast mode.
    QPushButton* pMain = bIntercom ? ui->btnMic : ui->btnSpeaker;
    QCOMPARE(pMain->isChecked(), bMainChecked);
    QCOMPARE(pMain->isEnabled(), bMainEnabled);
    QCOMPARE(pMain->toolTip(), strMainTip);
    QCOMPARE(ui->btnMicVol->isChecked(), bMicOff);
    QCOMPARE(ui->btnMicVol->isEnabled(), bMicSwitchEnabled);
    QCOMPARE(ui->btnMicVol->toolTip(), strMicTip);
    // The microphone slider is enabled exactly when its switch reads on.
    QCOMPARE(ui->sldMic->isEnabled(), !bMicOff);
    // the volumes show whether or not their slider is enabled
    QCOMPARE(ui->sldMic->value(), 100);
    QCOMPARE(ui->sldMic->toolTip(), QStringLiteral("100"));

    // shown controls by mode
    QCOMPARE(ui->btnMic->isHidden(), !bIntercom);
    QCOMPARE(ui->btnSpeaker->isHidden(), bIntercom);
    QCOMPARE(ui->btnSpeakerVol->isHidden(), !bIntercom);
    QCOMPARE(ui->sldSpeaker->isHidden(), !bIntercom);
    QVERIFY(!ui->btnMicVol->isHidden());
    if (bIntercom) {
        QCOMPARE(ui->btnSpeakerVol->isChecked(), bSpeakerOff);
        QCOMPARE(ui->btnSpeakerVol->isEnabled(), bSpeakerSwitchEnabled);
        QCOMPARE(ui->btnSpeakerVol->toolTip(), strSpeakerTip);
        QCOMPARE(ui->sldSpeaker->isEnabled(), !bSpeakerOff);
        QCOMPARE(ui->sldSpeaker->value(), 100);
    }
}

void TestIntercomPlayCtrl::operatorActions()
{
    IntercomPlayCtrl talk;
    // A running talk with both switches on, so each click below asks for the opposite: stop, mute,
    // silence.
    talk.UpdateStatus(TalkState(true, 1, 1));
    QSignalSpy spyTalk(&talk, &IntercomPlayCtrl::ctrl_intercom);
    QSignalSpy spyMute(&talk, &IntercomPlayCtrl::set_mute);
    QSignalSpy spySilent(&talk, &IntercomPlayCtrl::set_silent);
    talk.GetUi()->btnMic->click();
    talk.GetUi()->btnMicVol->click();
    talk.GetUi()->btnSpeakerVol->click();
    QCOMPARE(spyTalk.count(), 1);
    // The first argument, false, asks for the talk to stop.
    QCOMPARE(spyTalk.at(0).at(0).toBool(), false);
    QCOMPARE(spyTalk.at(0).at(1).toBool(), true);
    QCOMPARE(spyMute.count(), 1);
    QCOMPARE(spyMute.at(0).at(0).toBool(), true);
    QCOMPARE(spySilent.count(), 1);
    QCOMPARE(spySilent.at(0).at(0).toBool(), true);
    // the clicked buttons show the choice until the next state; the tooltips still the last state
    QVERIFY(!talk.GetUi()->btnMic->isChecked());
    QCOMPARE(talk.GetUi()->btnMicVol->toolTip(), QStringLiteral("Turn MIC Off"));

    IntercomPlayCtrl broadcast;
    broadcast.m_bIntercom = false;
    // No broadcast is running, so clicking the main button asks to start one (true).
    broadcast.UpdateStatus(BroadcastState(false, 0));
    QSignalSpy spyBroadcast(&broadcast, &IntercomPlayCtrl::ctrl_broadcast);
    broadcast.GetUi()->btnSpeaker->click();
    QCOMPARE(spyBroadcast.count(), 1);
    QCOMPARE(spyBroadcast.at(0).at(0).toBool(), true);
}

void TestIntercomPlayCtrl::volumeSignalsOnlyFromOperator()
{
    IntercomPlayCtrl bar;
    Ui::IntercomPlayCtrl* ui = bar.GetUi();
    QSignalSpy spyMic(&bar, &IntercomPlayCtrl::set_mic_vol);
    QSignalSpy spySpeaker(&bar, &IntercomPlayCtrl::set_speaker_vol);

    CVoiceStateInfo s = TalkState(true, 1, 1);
    s.nMicVolume = 30;
    s.nSpeakerVolume = 40;
    bar.UpdateStatus(s);
    QCOMPARE(ui->sldMic->value(), 30);
    QCOMPARE(ui->sldSpeaker->toolTip(), QStringLiteral("40"));
    // Values pushed by UpdateStatus never raise volume signals.
    QCOMPARE(spyMic.count(), 0);
    QCOMPARE(spySpeaker.count(), 0);

    // the operator moves the microphone slider: one signal with the new value
    QTest::keyClick(ui->sldMic, Qt::Key_Right);
    QCOMPARE(spyMic.count(), 1);
    QCOMPARE(spyMic.at(0).at(0).toInt(), 31);
    QCOMPARE(ui->sldMic->toolTip(), QStringLiteral("31"));

    // a report that crosses the operator's drag leaves the held slider alone and sends nothing
    ui->sldSpeaker->setSliderDown(true);
    s.nMicVolume = 90;
    s.nSpeakerVolume = 91;
    bar.UpdateStatus(s);
    QCOMPARE(ui->sldMic->value(), 90);
    QCOMPARE(ui->sldSpeaker->value(), 40);
    // Releasing the slider without a move emits no speaker signal.
    ui->sldSpeaker->setSliderDown(false);
    QCOMPARE(spyMic.count(), 1);
    QCOMPARE(spySpeaker.count(), 0);

    // out-of-range volumes stand at the slider's ends
    s.nMicVolume = 300;
    s.nSpeakerVolume = -4;
    bar.UpdateStatus(s);
    QCOMPARE(ui->sldMic->value(), 255);
    QCOMPARE(ui->sldSpeaker->value(), 0);
    QCOMPARE(ui->sldMic->toolTip(), QStringLiteral("255"));
}

TORVEL_TEST_MAIN(TestIntercomPlayCtrl)
#include "tst_intercom_play_ctrl.moc"

// The strips of a video window and their pop-ups: the status strip's indicators and width, the
// control strip's buttons for each capability, the speed and volume pop-ups, the information
// label, and how the window places the strips and applies a chosen speed.

#include "TestMain.h"
#include "custom_slider.h"
#include "video_camera_info.h"
#include "video_play.h"
#include "video_play_ctrl.h"
#include "video_play_status.h"
#include "video_play_status_bean.h"
#include "video_speed.h"
#include "video_volume.h"

#include "AudioBeans.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// The one channel that every playing test and ApplyStripStep play, and the one on which the stream
// figures are set.
const CHN_ID kLobby = MakeChnId(1, 0);

CServiceManager* Svc()
{
    // Every check against the library side goes through this singleton: voice state, volumes,
    // playback by time and speed.
    return CServiceManager::GetInstance();
}

// The strip's own refresh timer (the pop-ups' children are not searched).
QTimer* InfoTimer(VideoPlayCtrl& ctrl)
{
    // findChild returns the first match in child order, so if a second direct QTimer were added to
    // the strip, this could return the wrong one; it returns null when there is none.
    return ctrl.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

QLabel* InfoLabel(VideoPlayCtrl& ctrl)
{
    // The search is recursive by default, so the label is found by object name however deep it
    // sits inside the strip.
    return ctrl.findChild<QLabel*>(QStringLiteral("labCamInfo"));
}

// A strip button by the object name the style sheet knows it by.
QPushButton* Button(VideoPlayCtrl& ctrl, const char* pszName)
{
    // Only direct children are searched, so a button of the same name inside a pop-up is never
    // returned; the result is null when the strip has no such button.
    return ctrl.findChild<QPushButton*>(QLatin1String(pszName), Qt::FindDirectChildrenOnly);
}

// The volume pop-up's widgets by their place: row 0 speaker, row 1 microphone; column 0 the
// on/off button, column 1 the slider.
template <class T> T* VolumePart(VideoVolume& vol, int nRow, int nColumn)
{
    // The first grid layout under the pop-up is taken, searched recursively; qobject_cast yields
    // null when the cell holds another widget type, so VolumePart<QSlider>(vol, 0, 0) gives null.
    auto* grid = vol.findChild<QGridLayout*>();
    return grid ? qobject_cast<T*>(grid->itemAtPosition(nRow, nColumn)->widget()) : nullptr;
}

struct VolumeParts
{
    // The four pointers are fetched once. The pop-up still owns the widgets, so a VolumeParts must
    // not be used after its VideoVolume is gone.
    explicit VolumeParts(VideoVolume& vol)
        : btnSpeaker(VolumePart<QPushButton>(vol, 0, 0)), sldSpeaker(VolumePart<QSlider>(vol, 0, 1)),
          btnMic(VolumePart<QPushButton>(vol, 1, 0)), sldMic(VolumePart<QSlider>(vol, 1, 1))
    {
    }
    QPushButton* btnSpeaker;
    QSlider* sldSpeaker;
    QPushButton* btnMic;
    QSlider* sldMic;
};

QSlider* SpeedSlider(VideoSpeed& speed)
{
    return speed.findChild<QSlider*>(QStringLiteral("playBackVerSlider"));
}

void SendEnter(QWidget* w)
{
    // sendEvent delivers the event synchronously, so a check made straight after sees any pop-up
    // that the strip opened on entering, without running the event loop.
    QEvent e(QEvent::Enter);
    QApplication::sendEvent(w, &e);
}

CVoiceStateInfo Voice()
{
    // A fresh read on each call, so each comparison sees the library's volumes after the latest
    // change and not a stored copy.
    CVoiceStateInfo v;
    Svc()->AvGetVoiceStatus(v);
    return v;
}

std::unique_ptr<VideoPlay> PlayingWindow(bool bLive = true, int nScreen = 0)
{
    // A live window by default. Its 352x288 size is the base for the geometries that
    // windowPlacesStrips works out, for example the control strip's top at 288 - 22 - 1 = 265.
    auto w = std::make_unique<VideoPlay>(bLive, 0, nScreen, nullptr, 3);
    w->resize(352, 288);
    // The window is shown so that its strips can become visible and their pop-ups can be placed by
    // global position.
    w->show();
    return w;
}

// Everything the strips of a window show: the control strip's buttons and the status strip's
// indicators, each as shown or hidden, checked and with its tip.
QString StripLook(VideoPlay& w)
{
    // One line per widget, in child order, so two windows in the same state give identical strings
    // and a single QCOMPARE shows every difference.
    QStringList lst;
    // GetCtrl and GetStatusStrip are called here, so any check that the strips do not exist has to
    // run before this function.
    VideoPlayCtrl* ctrl = w.GetCtrl();
    lst << QStringLiteral("strip hidden=%1").arg(ctrl->isHidden());
    for (QPushButton* b : ctrl->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        lst << QStringLiteral("%1 hidden=%2 checked=%3 tip=%4 text=%5")
                   .arg(b->objectName())
                   .arg(b->isHidden())
                   .arg(b->isChecked())
                   .arg(b->toolTip(), b->text());
    VideoPlayStatus* status = w.GetStatusStrip();
    lst << QStringLiteral("status hidden=%1 width=%2").arg(status->isHidden()).arg(status->width());
    for (QWidget* c : status->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        lst << QStringLiteral("%1 hidden=%2").arg(c->objectName()).arg(c->isHidden());
    return lst.join(QLatin1Char('\n'));
}

// What a window goes through before its strips are looked at.
enum StripStep {
    // The data table expects these first three steps to make no strips and every later step to
    // make them.
    kIdle,
    kRecordingStopped,
    kClippingEnded,
    kRecording,
    kClipping,
    kTalkRefused,
    kDigitalZoom,
    kCentralRecording,
    kPlaying,
    kPlayedAndStopped
};

void ApplyStripStep(VideoPlay& w, int nStep)
{
    // The bean exists even when the strips do not, so a step applied here can reach strips that
    // are made later.
    VideoPlayStatusBean* bean = w.GetStatusBean();
    switch (nStep) {
    case kRecordingStopped:
        bean->SetLocalRecording(false);
        break;
    case kClippingEnded:
        bean->SetClipping(false);
        break;
    case kRecording:
        bean->SetLocalRecording(true);
        break;
    case kClipping:
        bean->SetClipping(true);
        break;
    case kTalkRefused:
        bean->SetTalk(true);
        break;
    case kDigitalZoom:
        bean->SetDigitalZoom(true);
        break;
    case kCentralRecording:
        bean->SetCentralRecording(true);
        break;
    case kPlaying:
    case kPlayedAndStopped:
        // This waits, with the event loop running, until the play status reports bPlaying. On
        // failure the macro returns from this helper, and QTest still records the failure for the
        // running test.
        w.PlayChannel(kLobby, 255);
        QTRY_VERIFY(w.GetPlayStatus().bPlaying);
        if (nStep == kPlayedAndStopped) {
            // Stopping only after playing was seen means kPlayedAndStopped really passes through a
            // playing state before it returns to VIDEO_PLAY_NONE.
            w.StopPlay();
            QTRY_COMPARE(w.GetPlayStatus().enPlayType, int(VIDEO_PLAY_NONE));
        }
        break;
    default:
        break;
    }
}

// A press that nobody takes reaches the parent; counts those.
class PressCounter : public QWidget
{
public:
    int m_nPresses = 0;

protected:
    // The event is left accepted, so a press counted here goes no further up; a press that the
    // strip takes never arrives here.
    void mousePressEvent(QMouseEvent*) override { ++m_nPresses; }
};

} // namespace

// Each slot that has a matching _data slot runs once per table row, with QFETCH reading that row's
// columns.
class TestVideoStrips : public QObject
{
    Q_OBJECT

private slots:
    // ---- status strip ----

    void statusWidth_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("central");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("instant");
        QTest::addColumn<bool>("talk");
        QTest::addColumn<bool>("hover");
        // Each indicator that is on adds 16 pixels, and local and central recording count once
        // between them. In the "everything" row, recording + paused + instant + talk + hover = 5 ×
        // 16 = 80.
        QTest::addColumn<int>("width"); // 0: hidden
        QTest::newRow("nothing") << false << false << false << false << false << false << 0;
        QTest::newRow("local and central share one animation")
            << true << true << false << false << false << false << 16;
        QTest::newRow("central only") << false << true << false << false << false << false << 16;
        // Paused, instant playback and hover are three indicators, so 3 × 16 = 48.
        QTest::newRow("paused instant with mouse") << false << false << true << true << false << true << 48;
        QTest::newRow("hover alone") << false << false << false << false << false << true << 16;
        QTest::newRow("everything") << true << true << true << true << true << true << 80;
        QTest::newRow("talk and recording") << true << false << false << false << true << false << 32;
    }

    void statusWidth()
    {
        QFETCH(bool, local);
        QFETCH(bool, central);
        QFETCH(bool, paused);
        QFETCH(bool, instant);
        QFETCH(bool, talk);
        QFETCH(bool, hover);
        QFETCH(int, width);
        // The host is shown first because isVisible on the strip can only be true when its parent
        // shows.
        QWidget host;
        host.resize(200, 100);
        host.show();
        VideoPlayStatus status(&host);
        status.SetLocalRecording(local);
        status.SetCentralRecording(central);
        status.SetPaused(paused);
        status.SetInstantPlayback(instant);
        status.SetTalk(talk);
        status.SetHover(hover);
        QCOMPARE(status.isVisible(), width > 0);
        // A hidden strip reports width 1, not 0.
        QCOMPARE(status.width(), width > 0 ? width : 1);
        QCOMPARE(status.height(), 16);
        // The close button follows hover alone; the recording label shows for either kind of
        // recording.
        QCOMPARE(status.findChild<QPushButton*>(QStringLiteral("CloseBtn3"))->isVisible(), hover);
        QCOMPARE(status.findChild<QLabel*>(QStringLiteral("labelRecStatus"))->isVisible(), local || central);
        QCOMPARE(status.findChild<QLabel*>(QStringLiteral("InstantPlayback"))->isVisible(), instant);
    }

    void statusClearingLastFlagHidesAndReports()
    {
        QWidget host;
        host.show();
        VideoPlayStatus status(&host);
        status.SetLocalRecording(true);
        status.SetHover(true);
        // 32 is the recording sign plus the close button, 16 each.
        QCOMPARE(status.width(), 32);
        // Leaving the window keeps the recording sign but not the close button.
        status.SetHover(false);
        QVERIFY(status.isVisible());
        QCOMPARE(status.width(), 16);
        QVERIFY(!status.findChild<QPushButton*>(QStringLiteral("CloseBtn3"))->isVisible());
        // The spies start only after the hover change, so they count only what clearing the last
        // flag emits: one size change and at least one request to the control panel.
        QSignalSpy sizeSpy(&status, &VideoPlayStatus::size_changed);
        QSignalSpy panelSpy(&status, &VideoPlayStatus::setCtrlPanel);
        status.SetLocalRecording(false);
        QVERIFY(status.isHidden());
        QCOMPARE(status.width(), 1);
        QCOMPARE(sizeSpy.count(), 1);
        QVERIFY(panelSpy.count() >= 1);
    }

    // ---- control strip buttons by capability ----

    void ctrlButtons_data()
    {
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("screen");
        QTest::addColumn<uint>("caps");
        QTest::addColumn<QStringList>("shown");
        // Every bit of the low sixteen except PLAY_CAP_FISHEYE, so the fisheye capability is never
        // offered in these rows.
        const uint all = 0xFFFFu & ~uint(PLAY_CAP_FISHEYE);
        QTest::newRow("live grid, everything")
            << int(VIDEO_PLAY_LIVE) << true << 0 << all
            << QStringList{"Snapshot", "RecordStart",     "Ptz",      "ZoomStart",   "CutBegin", "Sound",
                           "Intercom", "InstantPlayback", "AlarmOut", "ImageEnhance"};
        QTest::newRow("live grid, nothing") << int(VIDEO_PLAY_LIVE) << true << 0 << 0u << QStringList{};
        // Of five capabilities, only PTZ and clipping keep a button when live is false and the
        // screen is 1.
        QTest::newRow("playback grid drops live-only buttons")
            << int(VIDEO_PLAY_FILE) << false << 1
            << uint(PLAY_CAP_ALARM_OUT | PLAY_CAP_VIDEO_SETTINGS | PLAY_CAP_TALK | PLAY_CAP_PTZ | PLAY_CAP_CLIP)
            << QStringList{"Ptz", "CutBegin"};
        // VIDEO_PLAY_RECORD in a live window adds Resume1 and StopInstantPlayback, while
        // PLAY_CAP_LOCAL_RECORD and PLAY_CAP_CLIP add no button of their own.
        QTest::newRow("instant playback in a live window")
            << int(VIDEO_PLAY_RECORD) << true << 0
            << uint(PLAY_CAP_LOCAL_RECORD | PLAY_CAP_CLIP | PLAY_CAP_SNAPSHOT | PLAY_CAP_INSTANT_PLAYBACK)
            << QStringList{"Resume1", "Snapshot", "InstantPlayback", "StopInstantPlayback"};
        // The screen values 12, 5 and 14 in the rows that follow are the ones the row names
        // describe; with the same capabilities elsewhere, the buttons differ.
        QTest::newRow("TV-wall pane keeps PTZ, loses clipping")
            << int(VIDEO_PLAY_LIVE) << true << 12 << uint(PLAY_CAP_PTZ | PLAY_CAP_CLIP | PLAY_CAP_SNAPSHOT)
            << QStringList{"Snapshot", "Ptz"};
        QTest::newRow("alarm linkage view has no PTZ")
            << int(VIDEO_PLAY_LIVE) << true << 5 << uint(PLAY_CAP_PTZ | PLAY_CAP_LOCAL_RECORD)
            << QStringList{"RecordStart"};
        QTest::newRow("pop-up dialog playing a list shows play, not stop")
            << int(VIDEO_PLAY_RECORD) << false << 14 << uint(PLAY_CAP_SNAPSHOT) << QStringList{"Resume1", "Snapshot"};
        QTest::newRow("speed-controlled playback in a live window")
            << int(VIDEO_PLAY_TRANS) << true << 0 << uint(PLAY_CAP_DIGITAL_ZOOM) << QStringList{"Resume1", "ZoomStart"};
    }

    void ctrlButtons()
    {
        QFETCH(int, playType);
        QFETCH(bool, live);
        QFETCH(int, screen);
        QFETCH(uint, caps);
        QFETCH(QStringList, shown);
        LoggedInSite site;
        QWidget host;
        // The strip and the status strip are owned by host. The bean is declared after host, so it
        // is destroyed first and never outlives the widgets it was given.
        auto* ctrl = new VideoPlayCtrl(0, &host);
        auto* status = new VideoPlayStatus(&host);
        VideoPlayStatusBean bean(ctrl, status);
        // As a window sees it: idle when made, then two refreshes of what it plays (the second
        // one with the restriction that the first one learnt).
        bean.UpdateStatus(CPlayStatusBean(), live);
        bean.UpdateCapability(0, live, screen);
        CPlayStatusBean st;
        st.enPlayType = playType;
        st.lChnId = kLobby;
        for (int i = 0; i < 2; ++i) {
            bean.UpdateStatus(st, live);
            bean.UpdateCapability(caps, live, screen);
        }
        QStringList actual;
        for (QPushButton* b : ctrl->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The speed button belongs to the window's play-type rule, not to the capabilities.
            if (b != Button(*ctrl, "PlaybackSpeed") && !b->isHidden())
                actual << b->objectName();
        }
        // Child order is not the order of the table, so both lists are sorted before they are
        // compared.
        actual.sort();
        shown.sort();
        QCOMPARE(actual, shown);
    }

    // ---- speed pop-up and speed button ----

    void speedSteps_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        // In every row the code is the step plus 3; for example, step 3 sends code 6 and shows
        // "8x".
        QTest::newRow("1x") << 0 << 3 << "1x";
        QTest::newRow("2x") << 1 << 4 << "2x";
        QTest::newRow("4x") << 2 << 5 << "4x";
        QTest::newRow("8x") << 3 << 6 << "8x";
        QTest::newRow("16x") << 4 << 7 << "16x";
    }

    void speedSteps()
    {
        QFETCH(int, step);
        QFETCH(int, code);
        QFETCH(QString, label);
        VideoSpeed speed;
        QSlider* slider = SpeedSlider(speed);
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 4);
        // setPlaySpeed carries the library's speed code, not the slider step.
        QSignalSpy spy(&speed, &VideoSpeed::setPlaySpeed);
        // Start away from the step so that moving there is a change.
        slider->setValue(step == 0 ? 4 : 0);
        // Any emission from the starting move is dropped, so exactly one signal must come from the
        // move to the step under test.
        spy.clear();
        slider->setValue(step);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), code);
        QCOMPARE(speed.findChild<QLabel*>(QStringLiteral("labelSpeed"))->text(), label);
        // SpeedToStep is the inverse of the table, so code 6 maps back to step 3.
        QCOMPARE(VideoSpeed::SpeedToStep(code), step);
    }

    void speedDragEmitsEveryStep()
    {
        VideoSpeed speed;
        QSignalSpy spy(&speed, &VideoSpeed::setPlaySpeed);
        QSlider* slider = SpeedSlider(speed);
        // Steps 1 to 4 emit codes 4 to 7 in order; the expected list holds no entry for step 0, so
        // that step emits nothing here.
        for (int i = 1; i <= 4; ++i)
            slider->setValue(i);
        QList<int> codes;
        for (const QList<QVariant>& args : spy)
            codes << args.at(0).toInt();
        QCOMPARE(codes, (QList<int>{4, 5, 6, 7}));
    }

    void speedText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::newRow("normal") << 3 << "1x" << 0;
        QTest::newRow("sixteen") << 7 << "16x" << 4;
        // Codes outside the offered range (2, 8 and 103) leave both the text and the slider where
        // they were, which is "8x" at step 3 from the SetSpeedText(6) before.
        QTest::newRow("half speed is not offered") << 2 << "8x" << 3;
        QTest::newRow("beyond the table") << 8 << "8x" << 3;
        QTest::newRow("backwards") << 103 << "8x" << 3;
    }

    void speedText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, step);
        VideoPlayCtrl ctrl(0);
        // A known speed is set first, so a code that changes nothing can be told apart from the
        // default text.
        ctrl.SetSpeedText(6);
        QCOMPARE(Button(ctrl, "PlaybackSpeed")->text(), QStringLiteral("8x"));
        ctrl.SetSpeedText(code);
        QCOMPARE(Button(ctrl, "PlaybackSpeed")->text(), text);
        QCOMPARE(SpeedSlider(*ctrl.GetSpeedPopup())->value(), step);
    }

    void speedPopupOpensAboveButtonAndClosesOnDeactivation()
    {
        VideoPlayCtrl ctrl(0);
        ctrl.resize(614, 22);
        ctrl.show();
        // Without waiting for exposure, mapToGlobal could give positions that do not match the
        // ones the pop-up is placed by.
        QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
        VideoSpeed* speed = ctrl.GetSpeedPopup();
        QVERIFY(speed->isHidden());
        Button(ctrl, "PlaybackSpeed")->click();
        QVERIFY(speed->isVisible());
        const QPoint btn = Button(ctrl, "PlaybackSpeed")->mapToGlobal(QPoint(0, 0));
        // The pop-up's top-left sits at the button's global top-left, raised by the pop-up's own
        // height, so its bottom edge meets the button's top.
        QCOMPARE(speed->pos(), QPoint(btn.x(), btn.y() - speed->height()));
        QEvent deactivate(QEvent::WindowDeactivate);
        // Losing activation is what closes the pop-up; no click outside is needed.
        QApplication::sendEvent(speed, &deactivate);
        QVERIFY(speed->isHidden());
    }

    // ---- volume pop-ups ----

    void volumeParts_data()
    {
        QTest::addColumn<bool>("speaker");
        QTest::addColumn<bool>("mic");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("speakerSlider");
        QTest::addColumn<bool>("micSlider");
        // The on/off buttons show only when both parts are present; each slider shows for its own
        // part.
        QTest::newRow("speaker only") << true << false << false << true << false;
        QTest::newRow("both parts") << true << true << true << true << true;
        QTest::newRow("microphone only") << false << true << false << false << true;
    }

    void volumeParts()
    {
        QFETCH(bool, speaker);
        QFETCH(bool, mic);
        QFETCH(bool, buttons);
        QFETCH(bool, speakerSlider);
        QFETCH(bool, micSlider);
        VideoVolume vol(speaker, mic);
        VolumeParts ui(vol);
        QCOMPARE(!ui.btnSpeaker->isHidden(), buttons);
        QCOMPARE(!ui.btnMic->isHidden(), buttons);
        QCOMPARE(!ui.sldSpeaker->isHidden(), speakerSlider);
        QCOMPARE(!ui.sldMic->isHidden(), micSlider);
        // Both sliders run up to 255 whichever parts are shown.
        QCOMPARE(ui.sldSpeaker->maximum(), 255);
        QCOMPARE(ui.sldMic->maximum(), 255);
    }

    void volumeStateAndTips()
    {
        LoggedInSite site;
        VideoVolume vol(true, true);
        VolumeParts ui(vol);
        // The arguments are speaker on, speaker volume, microphone on and microphone volume, as
        // the checks below read them.
        vol.SetState(true, 40, false, 200);
        QVERIFY(ui.btnSpeaker->isChecked());
        QVERIFY(ui.sldSpeaker->isEnabled());
        QCOMPARE(ui.sldSpeaker->value(), 40);
        // A slider's tip is its value, and it is kept even while the slider is disabled, as 200 on
        // the microphone shows.
        QCOMPARE(ui.sldSpeaker->toolTip(), QStringLiteral("40"));
        // A button's tip names what the next click would do, so a checked speaker reads "Turn
        // Audio Off".
        QCOMPARE(ui.btnSpeaker->toolTip(), QStringLiteral("Turn Audio Off"));
        QVERIFY(!ui.btnMic->isChecked());
        QVERIFY(!ui.sldMic->isEnabled());
        QCOMPARE(ui.sldMic->toolTip(), QStringLiteral("200"));
        QCOMPARE(ui.btnMic->toolTip(), QStringLiteral("Turn MIC On"));
        // Filling the pop-up hands the changed volumes to the library.
        QCOMPARE(Voice().nSpeakerVolume, 40);
        QCOMPARE(Voice().nMicVolume, 200);
        // The operator's slider goes straight to the library.
        ui.sldSpeaker->setValue(123);
        QCOMPARE(Voice().nSpeakerVolume, 123);
        QCOMPARE(ui.sldSpeaker->toolTip(), QStringLiteral("123"));
        // Clicking toggles the button, and the slider's enabled state and the tip follow it at
        // once.
        ui.btnMic->click();
        QVERIFY(ui.sldMic->isEnabled());
        QCOMPARE(ui.btnMic->toolTip(), QStringLiteral("Turn MIC Off"));
        ui.btnSpeaker->click();
        QVERIFY(!ui.sldSpeaker->isEnabled());
        QCOMPARE(ui.btnSpeaker->toolTip(), QStringLiteral("Turn Audio On"));
    }

    void volumePopupsFollowTheButtons()
    {
        LoggedInSite site;
        VideoPlayCtrl ctrl(0);
        ctrl.resize(614, 22);
        ctrl.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ctrl));
        VideoVolume* speaker = ctrl.GetSpeakerPopup();
        VideoVolume* intercom = ctrl.GetIntercomPopup();
        QVERIFY(speaker->isHidden());
        QVERIFY(intercom->isHidden());

        // An unchecked sound button opens nothing.
        SendEnter(Button(ctrl, "Sound"));
        QVERIFY(speaker->isHidden());

        Button(ctrl, "Intercom")->setChecked(true);
        SendEnter(Button(ctrl, "Intercom"));
        QVERIFY(intercom->isVisible());
        // No talk runs: both parts are reported closed, at the library's volumes.
        QVERIFY(!VolumeParts(*intercom).btnMic->isChecked());
        QVERIFY(!VolumeParts(*intercom).sldMic->isEnabled());
        QCOMPARE(VolumeParts(*intercom).btnMic->toolTip(), QStringLiteral("Turn MIC On"));
        // Opening the pop-up reads the speaker volume from the library rather than keeping an
        // older value.
        QCOMPARE(VolumeParts(*intercom).sldSpeaker->value(), Voice().nSpeakerVolume);

        // A checked sound button opens the speaker pop-up, right above it, and closes the other.
        Svc()->AvSetSpeakerVolume(77);
        Button(ctrl, "Sound")->setChecked(true);
        SendEnter(Button(ctrl, "Sound"));
        QVERIFY(speaker->isVisible());
        QVERIFY(intercom->isHidden());
        QVERIFY(VolumeParts(*speaker).sldSpeaker->isEnabled());
        QCOMPARE(VolumeParts(*speaker).sldSpeaker->value(), 77);
        const QRect btn(Button(ctrl, "Sound")->mapToGlobal(QPoint(0, 0)), Button(ctrl, "Sound")->size());
        // The centres may differ by up to one pixel because the centre is computed in whole
        // pixels.
        QVERIFY(qAbs(speaker->geometry().center().x() - btn.center().x()) <= 1);
        // QRect::bottom is top + height - 1, so bottom + 1 equal to the button's top means the two
        // touch without overlapping.
        QCOMPARE(speaker->geometry().bottom() + 1, btn.top());

        // Switching the sound off closes its pop-up at once and tells the window.
        QSignalSpy soundSpy(&ctrl, &VideoPlayCtrl::set_sound);
        // The button was checked, so this click unchecks it and emits set_sound(false) exactly
        // once.
        Button(ctrl, "Sound")->click();
        QCOMPARE(soundSpy.count(), 1);
        QCOMPARE(soundSpy.at(0).at(0).toBool(), false);
        QVERIFY(speaker->isHidden());

        Button(ctrl, "Intercom")->setChecked(true);
        SendEnter(Button(ctrl, "Intercom"));
        QVERIFY(intercom->isVisible());
        QSignalSpy talkSpy(&ctrl, &VideoPlayCtrl::set_intercom);
        Button(ctrl, "Intercom")->click();
        QCOMPARE(talkSpy.count(), 1);
        QVERIFY(intercom->isHidden());

        // Hiding the strip closes whatever is open.
        SendEnter(Button(ctrl, "Sound")); // unchecked now: nothing
        Button(ctrl, "PlaybackSpeed")->click();
        QVERIFY(ctrl.GetSpeedPopup()->isVisible());
        ctrl.HideStrip();
        QVERIFY(ctrl.GetSpeedPopup()->isHidden());
        // HideStrip also sets this flag, which is read directly here.
        QVERIFY(ctrl.m_bHidden);
    }

    // ---- information label ----

    void camInfoText_data()
    {
        QTest::addColumn<QString>("bitRate");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("label");
        QTest::newRow("both") << "4.10Mbps"
                              << "1920x1080"
                              << "(4.10Mbps, 1920x1080)";
        // With no size known, the rate stands alone inside the brackets.
        QTest::newRow("rate only") << "2048kbps"
                                   << ""
                                   << "(2048kbps)";
        // An empty rate empties the whole label, even when the size is known.
        QTest::newRow("no rate, size known") << ""
                                             << "1920x1080"
                                             << "";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }

    void camInfoText()
    {
        QFETCH(QString, bitRate);
        QFETCH(QString, resolution);
        QFETCH(QString, label);
        VideoPlayCtrl ctrl(0);
        // Filling the label first means an empty result shows that it was cleared, not that it was
        // never set.
        ctrl.SetCamInfoText(QStringLiteral("old"), QStringLiteral("old"));
        ctrl.SetCamInfoText(bitRate, resolution);
        QCOMPARE(InfoLabel(ctrl)->text(), label);
    }

    void bitRateTexts_data()
    {
        QTest::addColumn<int>("bitRate");
        QTest::addColumn<QString>("rateText");
        QTest::newRow("zero") << 0 << "0kbps";
        QTest::newRow("just under a kilobit") << 999 << "0kbps";
        // Below megabits the value is divided by 1000 with truncation: 64999 / 1000 = 64.
        QTest::newRow("kilobits cut, not rounded") << 64999 << "64kbps";
        QTest::newRow("last kilobit value") << 1000999 << "1000kbps";
        // From 1001000 up, the value is shown in megabits with two decimals: 1001000 gives 1.001,
        // shown as "1.00". In camInfoFromTheLibrary, 2048999 gives "2.05", so this part rounds.
        QTest::newRow("first megabit value") << 1001000 << "1.00Mbps";
        QTest::newRow("one and a half") << 1500000 << "1.50Mbps";
        QTest::newRow("large") << 16384000 << "16.38Mbps";
    }

    void bitRateTexts()
    {
        QFETCH(int, bitRate);
        QFETCH(QString, rateText);
        QCOMPARE(VideoCameraInfo::BitRateText(bitRate), rateText);
    }

    void lossTexts_data()
    {
        QTest::addColumn<int>("loss");
        QTest::addColumn<QString>("text");
        QTest::newRow("none lost") << 0 << "0.00%";
        // The figure is in hundredths of a percent: 125 is 1.25%.
        QTest::newRow("hundredths") << 125 << "1.25%";
        QTest::newRow("one hundredth") << 1 << "0.01%";
        QTest::newRow("everything") << 10000 << "100.00%";
        // -1 is the value that shows as "--".
        QTest::newRow("no figure") << -1 << "--";
    }

    void lossTexts()
    {
        QFETCH(int, loss);
        QFETCH(QString, text);
        QCOMPARE(VideoCameraInfo::LossRateText(loss), text);
    }

    // The label asks the library only while the strip shows, and reflects what it answers.
    void camInfoFromTheLibrary()
    {
        LoggedInSite site;
        auto w = PlayingWindow();
        w->PlayChannel(kLobby, 0);
        QTRY_VERIFY(w->GetPlayStatus().bPlaying);
        VideoPlayCtrl* ctrl = w->GetCtrl();
        CStreamStatBean stat;
        stat.m_nFrameRate = 25;
        stat.m_nBitRate = 2048000;
        stat.m_nLossRate = 0;
        // SetStreamFigures returns 0 when the window's figures are set: here 25 frames, 2048000
        // bits (2.048, shown as "2.05Mbps") and a 1920x1080 picture.
        QCOMPARE(SimControl::SetStreamFigures(w->GetPlayWnd(), stat, 1920, 1080), 0);
        ctrl->show();
        ctrl->ShowStrip();
        // ShowStrip fills the label at once, without waiting for the first tick of the timer.
        QCOMPARE(InfoLabel(*ctrl)->text(), QStringLiteral("(2.05Mbps, 1920x1080)"));
        QVERIFY(InfoTimer(*ctrl)->isActive());
        QCOMPARE(InfoTimer(*ctrl)->interval(), VideoPlayCtrl::kInfoRefreshMs);

        // Picture size unknown: the rate alone.
        stat.m_nBitRate = 2048999;
        SimControl::SetStreamFigures(w->GetPlayWnd(), stat, 0, 0);
        // Calling the refresh directly stands in for a timer tick, so the test does not wait for
        // kInfoRefreshMs.
        ctrl->OnUpdateCamInfo();
        QCOMPARE(InfoLabel(*ctrl)->text(), QStringLiteral("(2.05Mbps)"));
        // No statistics: nothing, even though the size is known.
        SimControl::SetStreamFigures(w->GetPlayWnd(), stat, 1280, 720);
        // Only the next statistics call fails, with SVC_ERR_NOT_FOUND; ClearFaults then removes
        // any fault left over so that later tests are not affected.
        SimControl::FailNext("AvVideoGetStatistics", 1, SVC_ERR_NOT_FOUND);
        ctrl->OnUpdateCamInfo();
        QCOMPARE(InfoLabel(*ctrl)->text(), QString());
        SimControl::ClearFaults();

        ctrl->HideStrip();
        // Hiding the strip stops the timer, so the library is no longer asked while the strip is
        // hidden.
        QVERIFY(!InfoTimer(*ctrl)->isActive());
        QVERIFY(ctrl->isHidden());
    }

    void pressBetweenButtonsStaysWithStrip()
    {
        PressCounter host;
        host.resize(700, 60);
        auto* ctrl = new VideoPlayCtrl(0, &host);
        // The strip spans the host's full width, 30 pixels down, so (5, 5) on the host lies above
        // the strip.
        ctrl->setGeometry(0, 30, 700, 22);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The fixed gap at the right end of the strip.
        QTest::mousePress(ctrl, Qt::LeftButton, Qt::NoModifier, QPoint(ctrl->width() - 3, 10));
        QCOMPARE(host.m_nPresses, 0);
        // The host itself does take presses.
        QTest::mousePress(&host, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // This proves the counter works, so the 0 above does not come from a host that counts
        // nothing.
        QCOMPARE(host.m_nPresses, 1);
    }

    // ---- the window's side ----

    void windowPlacesStrips()
    {
        LoggedInSite site;
        auto w = PlayingWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        VideoPlayCtrl* ctrl = w->GetCtrl();
        VideoPlayStatus* status = w->GetStatusStrip();
        // The strip sits one pixel in from the left and bottom but keeps the window's full width
        // of 352.
        QCOMPARE(ctrl->geometry(), QRect(1, 288 - 22 - 1, 352, 22));
        // The status strip keeps to the top-right corner as its width changes.
        status->SetLocalRecording(true);
        status->SetPaused(true);
        // The recording sign and the pause sign give a width of 32, placed at x = 352 - 32 and one
        // pixel down.
        QCOMPARE(status->geometry(), QRect(352 - 32, 1, 32, 16));
        status->SetPaused(false);
        // When the width falls to 16, the left edge moves to 352 - 16, so the right edge stays in
        // the corner.
        QCOMPARE(status->geometry().topLeft(), QPoint(352 - 16, 1));
        w->resize(400, 300);
        // The resize reaches the strips through events, so the check polls until the new geometry
        // arrives.
        QTRY_COMPARE(ctrl->geometry(), QRect(1, 300 - 22 - 1, 400, 22));
        QCOMPARE(status->geometry().topLeft(), QPoint(400 - 16, 1));
        // The slider sits on the strip while it shows, at the foot while the strip is hidden.
        w->OnRefreshSlider(500);
        QVERIFY(w->GetSlider()->isVisible());
        QCOMPARE(w->GetSlider()->value(), 500);
        // At the foot, the slider is 2 pixels narrower than the window (398) and 6 high, starting
        // at 300 - 8.
        QCOMPARE(w->GetSlider()->geometry(), QRect(1, 300 - 8, 398, 6));
        ctrl->ShowStrip();
        // The slider is placed again explicitly after ShowStrip, so it moves above the strip to
        // 300 - 22 - 8 = 270.
        w->ResizeCtrlStatus();
        QCOMPARE(w->GetSlider()->geometry().top(), 300 - 22 - 8);
        // A negative position hides the slider.
        w->OnRefreshSlider(-1);
        QVERIFY(w->GetSlider()->isHidden());
    }

    // A playback whose speed the strip shows: the button follows the library, and a step chosen
    // in the pop-up reaches the library at once.
    void windowAppliesChosenSpeed()
    {
        LoggedInSite site;
        auto w = PlayingWindow();
        const N_HWND h = w->GetPlayWnd();
        const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        // The last hour up to now is played back on the window's handle; 0 is the success code.
        QCOMPARE(Svc()->AvPlayTransByTime(h, kLobby, tEnd - 3600, tEnd, 1, 0), 0);
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_TRANS));
        QPushButton* btnSpeed = Button(*w->GetCtrl(), "PlaybackSpeed");
        QVERIFY(!btnSpeed->isHidden());
        QCOMPARE(btnSpeed->text(), QStringLiteral("1x"));

        // The speed is changed at the library, behind the window's back, so only RefreshPlayStatus
        // can bring the button up to date.
        QCOMPARE(Svc()->AvSpeedPlay(h, PLAYBACK_SPEED_8X), 0);
        w->RefreshPlayStatus();
        QCOMPARE(btnSpeed->text(), QStringLiteral("8x"));
        QSlider* slider = SpeedSlider(*w->GetCtrl()->GetSpeedPopup());
        // 8x is step 3 of the speed table.
        QCOMPARE(slider->value(), 3);

        // The slider's change goes to the library without any refresh call, as reading the speed
        // back shows.
        slider->setValue(4);
        int nSpeed = 0;
        Svc()->AvGetPlaySpeed(h, nSpeed);
        QCOMPARE(nSpeed, int(PLAYBACK_SPEED_16X));
        QCOMPARE(btnSpeed->text(), QStringLiteral("16x"));

        // A speed the library refuses leaves the button as it was.
        SimControl::FailNext("AvSpeedPlay", 1, SVC_ERR_NOT_SUPPORTED);
        // With the call refused, neither the button nor the library's speed moves from 16x.
        slider->setValue(1);
        QCOMPARE(btnSpeed->text(), QStringLiteral("16x"));
        Svc()->AvGetPlaySpeed(h, nSpeed);
        QCOMPARE(nSpeed, int(PLAYBACK_SPEED_16X));
        SimControl::ClearFaults();

        // Live video has no speed button.
        w->PlayChannel(kLobby, 255);
        QTRY_COMPARE(w->GetPlayStatus().enPlayType, int(VIDEO_PLAY_LIVE));
        // The same button object is hidden, not removed, once the window plays live.
        QVERIFY(btnSpeed->isHidden());
    }

    // A window makes its strips when it first needs them: whatever happened before, they show
    // what they would have shown had they been there from the start.
    void stripsMadeLateShowTheStateSetBefore_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("makesStrips");
        QTest::newRow("idle") << int(kIdle) << false;
        QTest::newRow("local recording stopped") << int(kRecordingStopped) << false;
        QTest::newRow("clip mark dropped") << int(kClippingEnded) << false;
        QTest::newRow("local recording") << int(kRecording) << true;
        QTest::newRow("clipping") << int(kClipping) << true;
        QTest::newRow("two-way audio not allowed") << int(kTalkRefused) << true;
        QTest::newRow("digital zoom") << int(kDigitalZoom) << true;
        QTest::newRow("central recording") << int(kCentralRecording) << true;
        QTest::newRow("playing live") << int(kPlaying) << true;
        QTest::newRow("played, then stopped") << int(kPlayedAndStopped) << true;
    }

    void stripsMadeLateShowTheStateSetBefore()
    {
        QFETCH(int, step);
        QFETCH(bool, makesStrips);
        LoggedInSite site;
        // Calling GetCtrl only for its effect makes the early window's strips before any step,
        // while the late window gets none until a step needs them.
        auto early = PlayingWindow();
        early->GetCtrl();
        ApplyStripStep(*early, step);

        auto late = PlayingWindow();
        // These checks run before anything calls GetCtrl or GetStatusStrip on the late window.
        QVERIFY(!late->findChild<VideoPlayCtrl*>());
        QVERIFY(!late->findChild<VideoPlayStatus*>());
        ApplyStripStep(*late, step);
        // Checked before StripLook, because StripLook itself fetches the strips.
        QCOMPARE(late->findChild<VideoPlayCtrl*>() != nullptr, makesStrips);
        QCOMPARE(StripLook(*late), StripLook(*early));
        // Placed as the window's strips are, whenever they came.
        QCOMPARE(late->GetCtrl()->geometry(), early->GetCtrl()->geometry());
        QCOMPARE(late->GetStatusStrip()->geometry(), early->GetStatusStrip()->geometry());
    }

    // The strips of a window made late take the speed the library accepted and keep working.
    void stripsMadeByASpeedChangeShowIt()
    {
        LoggedInSite site;
        auto w = PlayingWindow();
        const N_HWND h = w->GetPlayWnd();
        const N_TIME_T tEnd = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
        QCOMPARE(Svc()->AvPlayTransByTime(h, kLobby, tEnd - 3600, tEnd, 1, 0), 0);
        // The speed change is the first thing that touches the strips here.
        w->OnSetPlaySpeed(PLAYBACK_SPEED_4X);
        QCOMPARE(Button(*w->GetCtrl(), "PlaybackSpeed")->text(), QStringLiteral("4x"));
        // 4x is step 2 of the speed table, the same step the pop-up gives for it.
        QCOMPARE(SpeedSlider(*w->GetCtrl()->GetSpeedPopup())->value(), 2);
    }
};

TORVEL_TEST_MAIN(TestVideoStrips)
#include "tst_video_strips.moc"

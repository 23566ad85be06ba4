// The two-way audio tab on the demo site, as the audio page drives it: talks started from the
// tree and by drops, what the video area, the status strip and the tree show, the refusals, and
// which talks the bar, closing the tab and a new login stop.

#include "AudioFixture.h"
#include "TestMain.h"
#include "UiWatch.h"

#include "audio_form.h"
#include "intercom_device.h"
#include "intercom_form.h"
#include "intercom_panel.h"
#include "intercom_play_ctrl.h"
#include "ui_intercom_play_ctrl.h"
#include "video_play.h"

#include "SvcErrors.h"

#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace audiotest;
using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Tree texts of the two audio channels: starting the dome's talk plays its camera stream in
// doubleClickStartsTalkWithLiveCamera, while starting the recorder's plays no stream and shows the
// placeholder instead.
const char* const kDomeAudio = "PTZ Dome Audio";
const char* const kRecorderAudio = "NVR-HQ Audio";
// Resource path that reportBurstReloadsTreeOnce looks for in each tree item's m_lstStatusIcon to
// find the nodes marked as talking.
const QString kIntercomSign = QStringLiteral(":/pic/status/intercom_sign.png");

// The three ways whoStopsTheTalk ends a talk: the page's OnClosePage, a click on the bar's main
// button, or a second InitPage standing for a new login; the data table stores them as int.
enum StopAction { ClosePage, BarButton, NewLogin };

} // namespace

class TestIntercomForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickStartsTalkWithLiveCamera();
    void audioOfNoCameraShowsPlaceholder();
    void refusedStarts_data();
    void refusedStarts();
    void dropsOnPlaceholder();
    void broadcastIsAskedAbout();
    void whoStopsTheTalk_data();
    void whoStopsTheTalk();
    void failedLookupPlaysNothing();
    void reportBurstReloadsTreeOnce();

private:
    // The helpers look their widgets up through the page on every call instead of caching them, so
    // each read sees the tab's current children.
    IntercomForm* Tab() const { return m_pPage->GetIntercomForm(); }
    IntercomPanel* Tree() const { return Tab()->findChild<IntercomPanel*>(); }
    Ui::IntercomPlayCtrl* Bar() const { return Tab()->findChild<IntercomPlayCtrl*>()->GetUi(); }
    QString Label(const char* pszName) const { return Tab()->findChild<QLabel*>(pszName)->text(); }
    // Finds the tree row with this exact text and reads its id; init treats a value above 0 as the
    // node having loaded.
    CHN_ID ChannelId(const QString& strName) const { return NodeId(NodeIndex(TreeOf(Tree())->model(), strName)); }
    // Both labels must match, so a strip that shows the channel name without the in-use text
    // counts as no talk shown.
    bool TalkShown(const QString& strName) const
    {
        return Label("lblName") == QStringLiteral("Channel: ") + strName &&
               Label("lblStatus") == QStringLiteral("Two-way audio in use");
    }
    // Asks the service what the tab's own video window is playing; the tests compare lChnId with a
    // camera channel, or expect 0 or less when nothing plays.
    CHN_ID PlayingChannel() const
    {
        CPlayStatusBean status;
        CServiceManager::GetInstance()->AvPlayGetStatus(Tab()->GetVideoPlay()->GetPlayWnd(), status);
        return status.lChnId;
    }

    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<AudioForm> m_pPage;
};

void TestIntercomForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pPage.reset(new AudioForm(nullptr));
    m_pPage->resize(1280, 800);
    // Counts are cleared before InitPage so that the wait below counts only this page's tree
    // loads.
    SimControl::ResetCallCounts();
    m_pPage->InitPage();
    m_pPage->show();
    // the set-up's own reload and the one its report asks for are over before a test starts
    QVERIFY(WaitFor([] { return SimControl::CallCount("OrgGetRootOrgList") >= 2; }));
    // The tests double-click these nodes and read their ids, so both must be in the model before
    // any test starts.
    QVERIFY(WaitFor([this] { return ChannelId(kDomeAudio) > 0 && ChannelId(kRecorderAudio) > 0; }));
    // Cleared again so that every test's CallCount checks start from zero;
    // reportBurstReloadsTreeOnce relies on this to expect exactly two reloads.
    SimControl::ResetCallCounts();
}

void TestIntercomForm::cleanup()
{
    testsupport::StopWatching();
    // The page is destroyed before the site, the reverse of the order in which init builds them.
    m_pPage.reset();
    m_pSite.reset();
}

void TestIntercomForm::doubleClickStartsTalkWithLiveCamera()
{
    // before any talk: no texts, the video window in place, volumes at 100
    QVERIFY(Label("lblName").isEmpty() && Label("lblStatus").isEmpty());
    QCOMPARE(Bar()->sldMic->value(), 100);
    // With no talk running, the main button is off and disabled, which matches the "no talk" row
    // of the bar's own test.
    QVERIFY(!Bar()->btnMic->isEnabled());

    const CHN_ID lAudio = ChannelId(kDomeAudio);
    CChannelBean audio;
    // The channel bean supplies m_lCameraChnId, the stream the tab is expected to put in its video
    // window for this audio channel.
    QCOMPARE(m_pSite->svc()->GetChnInfo(lAudio, audio), 0);
    DoubleClick(Tree(), kDomeAudio);
    QVERIFY(WaitFor([&] { return VoiceNow().lTalkChnId == lAudio; }));
    QVERIFY(WaitFor([&] { return TalkShown(kDomeAudio); }));
    QVERIFY(WaitFor([&] { return PlayingChannel() == audio.m_lCameraChnId; }));
    QVERIFY(Tab()->GetVideoPlay()->isVisible());
    QVERIFY(!Tab()->GetPlaceholder()->isVisible());
    QVERIFY(Bar()->btnMic->isChecked() && Bar()->btnMic->isEnabled());

    // two more reports of the same talk: the stream is not asked for again
    QCOMPARE(m_pSite->svc()->AvSetMicVolume(40), 0);
    QCOMPARE(m_pSite->svc()->AvSetSpeakerVolume(50), 0);
    Settle();
    // Waiting until the speaker slider shows 50 proves that the volume reports have reached the
    // bar before the calls are counted.
    QVERIFY(WaitFor([&] { return Bar()->sldSpeaker->value() == 50; }));
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 1);
    QCOMPARE(SimControl::CallCount("AvStartIntercom"), 1);

    // the operator mutes the microphone: the library hears it and the bar follows its report
    Bar()->btnMicVol->click();
    QVERIFY(WaitFor([] { return VoiceNow().nTalkMicOn == 0; }));
    // The bar disables the microphone slider whenever the microphone switch reads off, so this
    // waits for the library's report, not for the click itself.
    QVERIFY(WaitFor([&] { return !Bar()->sldMic->isEnabled(); }));
}

void TestIntercomForm::audioOfNoCameraShowsPlaceholder()
{
    DoubleClick(Tree(), kRecorderAudio);
    QVERIFY(WaitFor([&] { return TalkShown(kRecorderAudio); }));
    QVERIFY(Tab()->GetPlaceholder()->isVisible());
    QVERIFY(!Tab()->GetVideoPlay()->isVisible());
    // A count of zero shows that no live stream was requested for an audio channel that has no
    // camera.
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 0);

    // stopped from the bar: the video window comes back and the texts go with the next report
    Bar()->btnMic->click();
    QVERIFY(WaitFor([] { return VoiceNow().lTalkHandle == 0; }));
    QVERIFY(WaitFor([&] { return Label("lblName").isEmpty(); }));
    QVERIFY(Tab()->GetVideoPlay()->isVisible());
    QVERIFY(!Tab()->GetPlaceholder()->isVisible());
}

void TestIntercomForm::refusedStarts_data()
{
    // Each row gives a node that must be refused and the log line the refusal must write; an empty
    // strLog means the offline message must not appear.
    QTest::addColumn<QString>("strNode");
    QTest::addColumn<bool>("bOffline");
    QTest::addColumn<QString>("strLog");
    QTest::newRow("offline audio channel")
        << kRecorderAudio << true << QStringLiteral("Node [NVR-HQ Audio] status is offline ");
    QTest::newRow("device node") << "NVR-HQ(" << false << QString();
}

void TestIntercomForm::refusedStarts()
{
    QFETCH(QString, strNode);
    QFETCH(bool, bOffline);
    QFETCH(QString, strLog);
    if (bOffline) {
        // The status is changed in the simulator and the tree is reloaded, so the node carries the
        // new status before the double click.
        QCOMPARE(SimControl::SetChannelStatus(ChannelId(strNode), 2020), 0);
        Tree()->Reload();
    }
    // Proves that the node is still found after the reload, so a zero start count cannot come from
    // clicking nothing.
    QVERIFY(NodeIndex(TreeOf(Tree())->model(), strNode).isValid());
    // QOverload selects the CHN_ID signature of start_intercom, the one the tab fires to begin a
    // talk.
    QSignalSpy spyStart(Tab()->GetVideoPlay(), QOverload<CHN_ID>::of(&VideoPlay::start_intercom));
    DoubleClick(Tree(), strNode);
    QCOMPARE(spyStart.count(), 0);
    const QString strClientLog = testsupport::ClientLog();
    if (strLog.isEmpty())
        QVERIFY(!strClientLog.contains(QStringLiteral("status is offline")));
    else
        QVERIFY2(strClientLog.contains(strLog), qPrintable(strClientLog.right(400)));
}

void TestIntercomForm::dropsOnPlaceholder()
{
    IntercomDevice* pHolder = Tab()->GetPlaceholder();
    QSignalSpy spyPlay(pHolder, &IntercomDevice::play_audio);
    // 7 << 32 | 3 is 30064771075; a drop that kept only the low 32 bits would report 3 and fail
    // the comparison below.
    const CHN_ID lWide = (CHN_ID(7) << 32) | 3;
    // Builds mime data with the three properties the placeholder reads, sends a drag-enter and, if
    // asked, a drop, then returns whether the enter was accepted. The data lives on the stack
    // because sendEvent delivers synchronously.
    auto drop = [&](int nNodeType, bool bDrop) {
        QMimeData data;
        data.setProperty("type", 1002);
        data.setProperty("lNodeType", nNodeType);
        data.setProperty("id", lWide);
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pHolder, &enter);
        if (bDrop) {
            QDropEvent dropped(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pHolder, &dropped);
        }
        return enter.isAccepted();
    };
    // a video channel is refused, even when dropped
    QVERIFY(!drop(8, true));
    QCOMPARE(spyPlay.count(), 0);
    // an audio channel starts the talk with its whole 64-bit id
    QVERIFY(drop(1024, true));
    QCOMPARE(spyPlay.count(), 1);
    QCOMPARE(spyPlay.at(0).at(0).toLongLong(), lWide);
    // A node of type 2048 is accepted at enter as well; without the drop, no second play_audio is
    // fired.
    QVERIFY(drop(2048, false));

    // the window reports an unreadable drop as channel 0: nothing starts
    QSignalSpy spyStart(Tab()->GetVideoPlay(), QOverload<CHN_ID>::of(&VideoPlay::start_intercom));
    // The signal is fired directly on the video window, as if it had read a drop that gave no id.
    emit Tab()->GetVideoPlay()->play_audio(0);
    QCOMPARE(spyStart.count(), 0);
}

void TestIntercomForm::broadcastIsAskedAbout()
{
    QCOMPARE(m_pSite->svc()->AvStartBroadcast({ChannelId(kRecorderAudio)}), 0);
    // Settle lets the tab take in the broadcast report before the double click, so the question is
    // asked.
    Settle();
    QSignalSpy spyStart(Tab()->GetVideoPlay(), QOverload<CHN_ID>::of(&VideoPlay::start_intercom));

    QString strAsked;
    // Sets the answer to the next question and captures that question's text.
    testsupport::AnswerQuestion(false, &strAsked);
    DoubleClick(Tree(), kDomeAudio);
    QCOMPARE(strAsked, QStringLiteral("Broadcast is in use. Stop now?"));
    QCOMPARE(spyStart.count(), 0);
    // After No, the broadcast is still running and no talk has started.
    QVERIFY(VoiceNow().lBroadcastHandle != 0);

    // Yes: the talk starts and the library ends the broadcast
    testsupport::AnswerQuestion(true);
    DoubleClick(Tree(), kDomeAudio);
    QCOMPARE(spyStart.count(), 1);
    QVERIFY(WaitFor([] { return VoiceNow().lTalkHandle != 0 && VoiceNow().lBroadcastHandle == 0; }));
}

void TestIntercomForm::whoStopsTheTalk_data()
{
    // Only one case leaves the talk running: a talk started by another window while the tab is
    // closed. The bar and a new login stop a talk whoever started it.
    QTest::addColumn<bool>("bExternal");
    QTest::addColumn<int>("nAction");
    QTest::addColumn<bool>("bStops");
    QTest::newRow("own talk, tab closed") << false << int(ClosePage) << true;
    QTest::newRow("own talk, bar") << false << int(BarButton) << true;
    QTest::newRow("other talk, tab closed") << true << int(ClosePage) << false;
    QTest::newRow("other talk, bar") << true << int(BarButton) << true;
    QTest::newRow("other talk, new login") << true << int(NewLogin) << true;
}

void TestIntercomForm::whoStopsTheTalk()
{
    QFETCH(bool, bExternal);
    QFETCH(int, nAction);
    QFETCH(bool, bStops);
    const CHN_ID lAudio = ChannelId(kDomeAudio);
    // Declared outside the branch so that the window the external talk plays on lives until the
    // end of the test.
    QWidget otherWindow;
    if (bExternal) {
        // a talk a live window started elsewhere in the client
        CChannelBean audio;
        QCOMPARE(m_pSite->svc()->GetChnInfo(lAudio, audio), 0);
        otherWindow.show();
        // winId creates the native window, whose handle both the live stream and the talk are
        // bound to.
        const N_HWND hWnd = static_cast<N_HWND>(otherWindow.winId());
        QCOMPARE(m_pSite->svc()->AvPlayLive(audio.m_lCameraChnId, hWnd, 0), 0);
        QCOMPARE(m_pSite->svc()->AvStartIntercom(hWnd), 0);
    } else {
        // Started by channel id, this is a talk the tab counts as its own; lTalkExternal stays 0.
        QCOMPARE(m_pSite->svc()->AvStartIntercom(lAudio), 0);
    }
    QVERIFY(WaitFor([&] { return TalkShown(kDomeAudio); }));
    QCOMPARE(VoiceNow().lTalkExternal != 0, bExternal);

    QSignalSpy spyStop(Tab()->GetVideoPlay(), &VideoPlay::stop_intercom);
    if (nAction == ClosePage)
        m_pPage->OnClosePage();
    else if (nAction == BarButton)
        Bar()->btnMic->click();
    else
        m_pPage->InitPage();
    QCOMPARE(spyStop.count(), bStops ? 1 : 0);
    if (bStops)
        QVERIFY(WaitFor([] { return VoiceNow().lTalkHandle == 0; }));
    else
        QVERIFY(VoiceNow().lTalkHandle != 0);
}

void TestIntercomForm::failedLookupPlaysNothing()
{
    QCOMPARE(m_pSite->svc()->AvStartIntercom(ChannelId(kDomeAudio)), 0);
    // the report is on its way; the tab's look-up of the channel fails
    SimControl::FailNext("GetChnInfo", 3, SVC_ERR_NOT_FOUND);
    Settle();
    // The checked button shows that the report reached the bar even though the look-up failed.
    QVERIFY(WaitFor([&] { return Bar()->btnMic->isChecked(); }));
    // Any unused failures are removed so that they cannot reach calls made later.
    SimControl::ClearFaults();
    QCOMPARE(SimControl::CallCount("AvPlayLive"), 0);
    QVERIFY(PlayingChannel() <= 0);
    // the strip stays empty, the bar still offers the stop, the video window stays in place
    QVERIFY(Label("lblName").isEmpty());
    QVERIFY(Bar()->btnMic->isEnabled());
    QVERIFY(Tab()->GetVideoPlay()->isVisible());
}

void TestIntercomForm::reportBurstReloadsTreeOnce()
{
    const CHN_ID lAudio = ChannelId(kDomeAudio);
    QCOMPARE(m_pSite->svc()->AvStartIntercom(lAudio), 0);
    // Nine volume changes, each raising a voice report, on top of the one raised by the start.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(m_pSite->svc()->AvSetMicVolume(10 + i), 0);
    // Counts are reset after the calls but before Settle, so only the reloads that the queued
    // reports trigger are counted.
    SimControl::ResetCallCounts();
    Settle();
    QVERIFY(WaitFor([] { return SimControl::CallCount("OrgGetRootOrgList") >= 1; }));

    QList<const TreeItem*> lstNodes;
    AllNodes(TreeOf(Tree())->model(), lstNodes);
    QStringList lstSigned;
    for (const TreeItem* pItem : lstNodes) {
        if (pItem->m_lstStatusIcon.contains(kIntercomSign))
            lstSigned << pItem->m_bean.m_strText;
    }
    // Exactly one node, the dome's audio channel, carries the talking sign.
    QCOMPARE(lstSigned, QStringList{kDomeAudio});

    // one more report: one more reload, so the burst before cost exactly one
    QCOMPARE(m_pSite->svc()->AvStopIntercom(), 0);
    QVERIFY(WaitFor([] { return SimControl::CallCount("OrgGetRootOrgList") >= 2; }));
    // After the wait the count is compared exactly, so an extra reload that arrived by then still
    // fails the test.
    QCOMPARE(SimControl::CallCount("OrgGetRootOrgList"), 2);
    lstNodes.clear();
    AllNodes(TreeOf(Tree())->model(), lstNodes);
    for (const TreeItem* pItem : lstNodes)
        QVERIFY(!pItem->m_lstStatusIcon.contains(kIntercomSign));
}

TORVEL_TEST_MAIN(TestIntercomForm)
#include "tst_intercom_form.moc"

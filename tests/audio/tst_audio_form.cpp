// The audio page: its tabs by permission, the broadcast panel kept out of sight, every voice
// report copied once and freed once (also when the page goes with reports still queued), the
// observers gone with the page, and a stream of reports amid talks started and stopped.

#include "AudioFixture.h"
#include "TestMain.h"

#include "audio_form.h"
#include "broadcast_form.h"
#include "broadcast_panel.h"
#include "intercom_form.h"
#include "intercom_panel.h"
#include "intercom_play_ctrl.h"
#include "ui_intercom_play_ctrl.h"
#include "video_play.h"

#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace audiotest;
using testsupport::LoggedInSite;
using testsupport::WaitFor;

namespace {

// Every copy the page hands to the GUI thread, watched without keeping it alive.
class CopyWatch
{
public:
    // The watch is connected while the library may already be reporting from its own thread.
    // The connection is made under the watch's lock, and a report takes the lock before it
    // touches the watch: this orders the two in a way the race detector can see, because it
    // cannot see Qt's own locks.
    explicit CopyWatch(AudioForm* pPage)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        QObject::connect(
            pPage, &AudioForm::voice_status, pPage,
            [this](VoiceStatePtr p) {
                std::lock_guard<std::mutex> lock(Mutex());
                m_copies.push_back(p);
            },
            Qt::DirectConnection);
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        return static_cast<int>(m_copies.size());
    }
    int Alive()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        int n = 0;
        for (const auto& w : m_copies)
            n += w.expired() ? 0 : 1;
        return n;
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex s_mutex;
        return s_mutex;
    }
    std::vector<std::weak_ptr<const CVoiceStateInfo>> m_copies;
};

} // namespace

class TestAudioForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsByPermission_data();
    void tabsByPermission();
    void reportsCopiedAndFreed();
    void pageGoesWithReportsQueued();
    void reportsAmidStartsAndStops();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestAudioForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
}

void TestAudioForm::cleanup()
{
    m_pSite.reset();
}

void TestAudioForm::tabsByPermission_data()
{
    QTest::addColumn<bool>("bPermitted");
    QTest::addColumn<QStringList>("lstTabs");
    QTest::newRow("two-way audio permitted") << true << QStringList{"Two-way Audio"};
    QTest::newRow("two-way audio not permitted") << false << QStringList();
}

void TestAudioForm::tabsByPermission()
{
    QFETCH(bool, bPermitted);
    QFETCH(QStringList, lstTabs);
    AudioForm page(nullptr);
    auto* pTabs = page.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    // before the login's set-up the page shows no tab
    QCOMPARE(pTabs->count(), 0);
    SimControl::SetUserPermission("admin", 5, bPermitted);
    page.InitPage();
    page.show();
    QStringList lstShown;
    for (int i = 0; i < pTabs->count(); ++i)
        lstShown << pTabs->tabText(i);
    QCOMPARE(lstShown, lstTabs);
    QCOMPARE(pTabs->indexOf(page.GetBroadcastForm()), -1);
    QVERIFY(!page.GetBroadcastForm()->isVisible());
    QCOMPARE(page.GetIntercomForm()->isVisible(), bPermitted);

    // closing and opening the tab again leaves the tabs as the login left them
    page.OnClosePage();
    page.OnOpenPage();
    QCOMPARE(pTabs->count(), lstTabs.size());
    SimControl::SetUserPermission("admin", 5, true);
}

void TestAudioForm::reportsCopiedAndFreed()
{
    AudioForm page(nullptr);
    page.InitPage();
    Settle();
    CopyWatch watch(&page);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_pSite->svc()->AvSetMicVolume(60 + i), 0);
    SimControl::WaitEventsDelivered();
    QCOMPARE(watch.Count(), 5);
    QVERIFY(WaitFor(
        [&] { return page.GetIntercomForm()->findChild<IntercomPlayCtrl*>()->GetUi()->sldMic->value() == 64; }));
    QCOMPARE(watch.Alive(), 0);
}

void TestAudioForm::pageGoesWithReportsQueued()
{
    auto* pPage = new AudioForm(nullptr);
    pPage->InitPage();
    Settle();
    const void* pObservers[] = {static_cast<IObserver<CVoiceStateInfo>*>(pPage),
                                static_cast<IObserver<CVoiceStateInfo>*>(pPage->findChild<IntercomPanel*>()),
                                static_cast<IObserver<CVoiceStateInfo>*>(pPage->findChild<BroadcastPanel*>())};
    for (const void* p : pObservers)
        QVERIFY(SimControl::IsObserverAttached(p));

    CopyWatch watch(pPage);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_pSite->svc()->AvSetSpeakerVolume(70 + i), 0);
    SimControl::WaitEventsDelivered();
    QCOMPARE(watch.Count(), 5);
    // the copies are queued for the GUI thread, which never runs them
    QCOMPARE(watch.Alive(), 5);
    delete pPage;
    QCoreApplication::processEvents();
    QCOMPARE(watch.Alive(), 0);
    for (const void* p : pObservers)
        QVERIFY(!SimControl::IsObserverAttached(p));
}

void TestAudioForm::reportsAmidStartsAndStops()
{
    AudioForm page(nullptr);
    page.resize(1280, 800);
    page.InitPage();
    page.show();
    IntercomForm* pTab = page.GetIntercomForm();
    QWidget* pTree = pTab->findChild<IntercomPanel*>();
    QVERIFY(WaitFor([&] { return NodeIndex(TreeOf(pTree)->model(), "PTZ Dome Audio").isValid(); }));
    CopyWatch watch(&page);

    std::atomic<bool> bDone(false);
    std::thread reporter([&] {
        for (int i = 0; i < 1000; ++i)
            CServiceManager::GetInstance()->AvSetMicVolume(i % 256);
        bDone = true;
    });
    int nRound = 0;
    while (!bDone) {
        // talks of a camera and of no camera, started and stopped through the tab
        DoubleClick(pTree, nRound % 2 ? "PTZ Dome Audio" : "NVR-HQ Audio");
        QTest::qWait(5);
        pTab->OnCtrlIntercom(false, true);
        QTest::qWait(5);
        ++nRound;
    }
    reporter.join();
    // The last start may still be on its way to the tab, which stops only a talk it has heard
    // of: stop is pressed again until the library has no talk, as an operator would once the
    // bar shows it.
    QVERIFY(WaitFor([&] {
        pTab->OnCtrlIntercom(false, true);
        return VoiceNow().lTalkHandle == 0;
    }));
    Settle();
    QVERIFY(watch.Count() >= 1000);
    QVERIFY(WaitFor([&] { return watch.Alive() == 0; }));
    // the tab ends where the library is
    Ui::IntercomPlayCtrl* pBar = pTab->findChild<IntercomPlayCtrl*>()->GetUi();
    QVERIFY(WaitFor([&] { return !pBar->btnMic->isChecked() && pBar->sldMic->value() == VoiceNow().nMicVolume; }));
    QVERIFY(pTab->GetVideoPlay()->isVisible());
}

TORVEL_TEST_MAIN(TestAudioForm)
#include "tst_audio_form.moc"

// Background tasks, the busy overlay and the module page base.

#include "TestMain.h"
#include "page_form.h"
#include "waitingdlg.h"

#include "CommonUtil.h"
#include "TestSite.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using testsupport::WaitFor;

namespace {

// What a task saw, shared with the test (the task object dies before the test looks).
struct TaskProbe
{
    QSemaphore gate; // the body waits here until the test lets it go
    std::atomic<bool> bRan{false};
    std::atomic<bool> bDestroyed{false};
    // Starts true, so a body that never ran also fails the test's check that the body ran off the
    // GUI thread.
    std::atomic<bool> bOnGuiThread{true};
};

// Task whose body records that it ran and on which thread, then blocks on the probe's gate so the
// test decides when it finishes; after release it doubles the input into m_nOutput and returns the
// result it was built with.
class GateTask : public TaskThread
{
public:
    GateTask(std::shared_ptr<TaskProbe> pProbe, int nResult, int nOutput = 0)
        : m_pProbe(std::move(pProbe)), m_nReturn(nResult), m_nInput(nOutput)
    {
    }
    // Writes to the shared probe, because the test often checks for deletion after this object is
    // gone; a task refused by a busy host shows bDestroyed true with bRan false.
    ~GateTask() override { m_pProbe->bDestroyed = true; }

    int DoTask() override
    {
        m_pProbe->bRan = true;
        m_pProbe->bOnGuiThread = QThread::currentThread() == qApp->thread();
        // Holds the worker thread here; cleanup releases 100 permits per probe, so a body still
        // waiting always gets through before the next test function.
        m_pProbe->gate.acquire();
        // Example: input 21 gives 42, which the hook reads back to show that the body's write is
        // visible on the GUI thread once the hook runs.
        m_nOutput = m_nInput * 2;
        return m_nReturn;
    }

    // Public so that Host::OnTaskDone can read it through a dynamic_cast.
    int m_nOutput = 0;

private:
    std::shared_ptr<TaskProbe> m_pProbe;
    int m_nReturn;
    int m_nInput;
};

// Snapshot of one OnTaskDone call, taken inside the hook because the thread object may be deleted
// once the hook returns.
struct HookCall
{
    int nResult = 0;
    TaskThread* pThread = nullptr;
    bool bOnGuiThread = false;
    bool bOverlayHidden = false;
    // Stays -1 when the finished thread is not a GateTask.
    int nOutput = -1;
};

// A task host that records its hook calls and can try to start another task from inside it.
class Host : public WaitTaskWidget
{
public:
    Host(QWidget* parent, bool bAllTopLevel, bool bSmallGif = false) : WaitTaskWidget(parent, bAllTopLevel, bSmallGif)
    {
    }

    QList<HookCall> lstCalls;
    TaskThread* pStartInHook = nullptr;

protected:
    // Appends one snapshot per call; if pStartInHook is set it is cleared before StartTask, so a
    // second hook call can never start the same task again.
    void OnTaskDone(int nResult, TaskThread* pThread) override
    {
        HookCall call;
        call.nResult = nResult;
        call.pThread = pThread;
        call.bOnGuiThread = QThread::currentThread() == qApp->thread();
        // The null check comes first: a host inside a window covered by another host's overlay has
        // no overlay of its own.
        call.bOverlayHidden = GetWaitWidget() == nullptr || GetWaitWidget()->isHidden();
        if (GateTask* pTask = dynamic_cast<GateTask*>(pThread))
            call.nOutput = pTask->m_nOutput;
        lstCalls.append(call);
        if (pStartInHook != nullptr) {
            TaskThread* p = pStartInHook;
            pStartInHook = nullptr;
            StartTask(p);
        }
    }
};

// Dialog-based host that only keeps the result of each finished task, in order.
class DialogHost : public WaitTaskDialog
{
public:
    using WaitTaskDialog::WaitTaskDialog;
    QList<int> lstResults;

protected:
    void OnTaskDone(int nResult, TaskThread* pThread) override
    {
        Q_UNUSED(pThread);
        lstResults.append(nResult);
    }
};

// Page that counts InitPage calls and lets the test emit sig_full_screen with whatever m_ePage
// holds at that moment.
class Page : public PageForm
{
public:
    using PageForm::PageForm;
    int nInit = 0;
    void InitPage() override { ++nInit; }
    void GoFullScreen(bool bFull) { emit sig_full_screen(m_ePage, bFull); }
};

// Null-safe check; isVisible also needs every ancestor shown, unlike the isHidden test used in the
// hook.
bool OverlayShown(const WaitTaskWidget* pHost)
{
    return pHost->GetWaitWidget() != nullptr && pHost->GetWaitWidget()->isVisible();
}

// Reads the whole client log from the default data path; a log that cannot be opened yields an
// empty string, so the count below is 0.
QString LogText()
{
    QFile file(CCommonUtil::GetDefaultDataPath() + QStringLiteral("logs/client.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Counts log lines in which waitingdlg.cpp reports a null pThread; MultilineOption lets ^ and $
// match at every line, and the optional path group accepts a bare file name or one with
// directories.
int CountNullThreadLines()
{
    static const QRegularExpression s_re(
        QStringLiteral(R"(^\S+ \S+ 4 \d+ 0x[0-9a-f]+ (\S*/)?waitingdlg\.cpp:\d+ pThread is null$)"),
        QRegularExpression::MultilineOption);
    int n = 0;
    // The log is reread on each call and keeps lines from earlier runs, so callers compare against
    // a count taken just before, never an absolute value.
    auto it = s_re.globalMatch(LogText());
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

// Each test builds its own hosts and tasks, tracks every probe, and leaves all teardown to
// cleanup.
class TestWaitingDlg : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void resultReachesHookOnGuiThread();
    void busyHostRefusesSecondTask();
    void startFromHookIsRefused();
    void nullTaskIsLoggedAndIgnored();
    void overlayCoversShownTopLevelHosts();
    void coveredWindowRefusesCloseWhileRunning();
    void overlayFollowsResize_data();
    void overlayFollowsResize();
    void overlayCreatedByOtherHostIsLarge();
    void twoTasksKeepSharedWindowCovered();
    void hostDestroyedMidTask();
    void hostDestroyedInsideHook();
    void coveredWindowDestroyedMidTask();
    void dialogCoversOnlyItself();
    void dialogDestroyedMidTask();
    void celebrateRestartsAndHidesOnClick();
    void pageDefaultsAndFullScreenSignal();

private:
    // Lets every gate of the test go, so that no thread outlives it.
    void Track(const std::shared_ptr<TaskProbe>& pProbe) { m_lstProbes.append(pProbe); }
    // Probes of the running test function; emptied by cleanup.
    QList<std::shared_ptr<TaskProbe>> m_lstProbes;
};

// Order matters: gates are released first so every body can return, then the test waits for no
// running task, and only then are the windows deleted.
void TestWaitingDlg::cleanup()
{
    for (const std::shared_ptr<TaskProbe>& pProbe : m_lstProbes)
        pProbe->gate.release(100);
    m_lstProbes.clear();
    QVERIFY(WaitFor([] { return TaskThread::RunningCount() == 0; }));
    // Windows of the test; deleting one may delete others (a dialog with its parent).
    QList<QPointer<QWidget>> lstTop;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        lstTop.append(pWidget);
    for (const QPointer<QWidget>& pWidget : lstTop)
        delete pWidget.data();
}

void TestWaitingDlg::resultReachesHookOnGuiThread()
{
    Host host(nullptr, false);
    host.resize(200, 150);
    host.show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    // QPointer lets the test see the task object being deleted after its hook.
    QPointer<GateTask> pTask = new GateTask(pProbe, 2033, 21);
    host.StartTask(pTask);
    // Checked before the gate is released, so busy state and overlay are expected to be set by
    // StartTask itself.
    QVERIFY(host.IsBusy());
    QVERIFY(OverlayShown(&host));
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return !host.lstCalls.isEmpty(); }));

    QCOMPARE(host.lstCalls.size(), 1);
    const HookCall& call = host.lstCalls.first();
    QCOMPARE(call.nResult, 2033);
    QVERIFY(call.bOnGuiThread);
    QVERIFY(!pProbe->bOnGuiThread);
    // The overlay is expected to be hidden already when the hook runs, not after it.
    QVERIFY(call.bOverlayHidden);
    QCOMPARE(call.nOutput, 42);
    // The task object is gone once the hook has returned, and the host is idle again.
    QVERIFY(pTask.isNull());
    QVERIFY(!host.IsBusy());
    QVERIFY(!OverlayShown(&host));
}

void TestWaitingDlg::busyHostRefusesSecondTask()
{
    Host host(nullptr, false);
    host.show();
    auto pFirst = std::make_shared<TaskProbe>();
    auto pSecond = std::make_shared<TaskProbe>();
    Track(pFirst);
    Track(pSecond);
    host.StartTask(new GateTask(pFirst, 0));
    // Waits for the body to run so the second start hits a host that is busy mid-task.
    QVERIFY(WaitFor([&] { return pFirst->bRan.load(); }));

    host.StartTask(new GateTask(pSecond, 7));
    // Destroyed at once, unstarted; the first task and its overlay are untouched.
    QVERIFY(pSecond->bDestroyed);
    QVERIFY(!pSecond->bRan);
    QVERIFY(host.IsBusy());
    QVERIFY(OverlayShown(&host));

    pFirst->gate.release();
    QVERIFY(WaitFor([&] { return !host.IsBusy(); }));
    // Gives any stray second hook call time to arrive before the count is checked.
    QTest::qWait(20);
    QCOMPARE(host.lstCalls.size(), 1);
    QCOMPARE(host.lstCalls.first().nResult, 0);
    QVERIFY(!pSecond->bRan);
}

// A task started from inside the hook is expected to be destroyed unstarted, and the host to be
// idle once the hook returns.
void TestWaitingDlg::startFromHookIsRefused()
{
    Host host(nullptr, false);
    host.show();
    auto pFirst = std::make_shared<TaskProbe>();
    auto pInHook = std::make_shared<TaskProbe>();
    Track(pFirst);
    Track(pInHook);
    host.pStartInHook = new GateTask(pInHook, 5);
    host.StartTask(new GateTask(pFirst, 1));
    pFirst->gate.release();
    QVERIFY(WaitFor([&] { return !host.lstCalls.isEmpty(); }));
    QVERIFY(pInHook->bDestroyed);
    QVERIFY(!pInHook->bRan);
    QVERIFY(!host.IsBusy());
    QTest::qWait(20);
    QCOMPARE(host.lstCalls.size(), 1);
}

void TestWaitingDlg::nullTaskIsLoggedAndIgnored()
{
    Host host(nullptr, false);
    host.show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    // Baseline taken first because the log accumulates across tests and runs.
    const int nBefore = CountNullThreadLines();
    host.StartTask(new GateTask(pProbe, 3));
    // A null task on a busy host adds one log line and leaves the running task and its overlay
    // alone.
    host.StartTask(nullptr);
    QCOMPARE(CountNullThreadLines(), nBefore + 1);
    QVERIFY(host.IsBusy());
    QVERIFY(OverlayShown(&host));

    DialogHost dialog(nullptr);
    // The dialog path logs the same way, and a null task does not make the dialog busy.
    dialog.StartTask(nullptr);
    QCOMPARE(CountNullThreadLines(), nBefore + 2);
    QVERIFY(!dialog.IsBusy());

    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return host.lstCalls.size() == 1; }));
    QCOMPARE(host.lstCalls.first().nResult, 3);
}

// With bAllTopLevel true, one task covers every shown top-level host window; the hidden host and
// the plain QWidget get no overlay, and the page is covered through its main window.
void TestWaitingDlg::overlayCoversShownTopLevelHosts()
{
    // The main window with a page inside, an auxiliary window, a hidden host and a plain window.
    Host* pMain = new Host(nullptr, true);
    pMain->resize(400, 300);
    Host* pPage = new Host(pMain, true);
    Host* pAux = new Host(nullptr, true);
    pAux->resize(300, 200);
    Host* pHidden = new Host(nullptr, true);
    QWidget* pPlain = new QWidget(nullptr);
    pMain->show();
    pPage->show();
    pAux->show();
    pPlain->show();

    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pPage->StartTask(new GateTask(pProbe, 0));

    QVERIFY(OverlayShown(pMain));
    QVERIFY(OverlayShown(pAux));
    QVERIFY(!OverlayShown(pPage)); // covered by the main window's overlay
    QVERIFY(pPage->GetWaitWidget() == nullptr);
    QVERIFY(pHidden->GetWaitWidget() == nullptr);
    QVERIFY(pPlain->findChild<WaitWidget*>() == nullptr);
    // Each overlay fills its whole window.
    QCOMPARE(pMain->GetWaitWidget()->geometry(), pMain->rect());
    QCOMPARE(pAux->GetWaitWidget()->geometry(), pAux->rect());
    QVERIFY(!pMain->GetWaitWidget()->IsSmallGif());
    // Not modal: a window that is not covered keeps working.
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return pPage->lstCalls.size() == 1; }));
    QVERIFY(!OverlayShown(pMain));
    QVERIFY(!OverlayShown(pAux));
}

void TestWaitingDlg::coveredWindowRefusesCloseWhileRunning()
{
    Host* pMain = new Host(nullptr, true);
    Host* pPage = new Host(pMain, true);
    pMain->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pPage->StartTask(new GateTask(pProbe, 0));

    // close() returns false while the covered window refuses the request.
    QVERIFY(!pMain->close());
    QVERIFY(pMain->isVisible());

    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return !pPage->IsBusy(); }));
    QVERIFY(pMain->close());
    QVERIFY(!pMain->isVisible());
}

// nOffset is how far the label's top-left sits above and left of the host's centre for each
// animation size.
void TestWaitingDlg::overlayFollowsResize_data()
{
    QTest::addColumn<bool>("bSmallGif");
    QTest::addColumn<int>("nOffset");
    QTest::newRow("large") << false << 50;
    QTest::newRow("small") << true << 30;
}

void TestWaitingDlg::overlayFollowsResize()
{
    QFETCH(bool, bSmallGif);
    QFETCH(int, nOffset);
    // A host that covers only itself, like the cloud page (large) or a TV-wall pane (small).
    QWidget* pWindow = new QWidget(nullptr);
    pWindow->resize(800, 600);
    Host* pHost = new Host(pWindow, false, bSmallGif);
    pHost->resize(301, 201);
    pWindow->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pHost->StartTask(new GateTask(pProbe, 0));

    WaitWidget* pOverlay = pHost->GetWaitWidget();
    QVERIFY(pOverlay != nullptr);
    QCOMPARE(pOverlay->IsSmallGif(), bSmallGif);
    // Example for the large row: 301/2 = 150 and 201/2 = 100 in integer division, so the label is
    // at (100, 50).
    QCOMPARE(pOverlay->Label()->pos(), QPoint(301 / 2 - nOffset, 201 / 2 - nOffset));
    QVERIFY(pOverlay->Movie()->isValid());

    // The overlay follows the host: for the large row it becomes 500x420 and the label moves to
    // (200, 160).
    pHost->resize(500, 420);
    QCOMPARE(pOverlay->geometry(), QRect(0, 0, 500, 420));
    QCOMPARE(pOverlay->Label()->pos(), QPoint(250 - nOffset, 210 - nOffset));

    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return !pHost->IsBusy(); }));
    QVERIFY(pOverlay->isHidden());
    // The overlay is kept for the next task.
    QCOMPARE(pHost->GetWaitWidget(), pOverlay);
}

// An overlay created on the small-animation pane by another host's task is expected to use the
// large animation, though the pane asked for the small one.
void TestWaitingDlg::overlayCreatedByOtherHostIsLarge()
{
    Host* pPane = new Host(nullptr, false, true); // a top-level small-animation host
    Host* pMain = new Host(nullptr, true);
    Host* pPage = new Host(pMain, true);
    pPane->show();
    pMain->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pPage->StartTask(new GateTask(pProbe, 0));
    QVERIFY(OverlayShown(pPane));
    QVERIFY(!pPane->GetWaitWidget()->IsSmallGif());
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return !pPage->IsBusy(); }));
    QVERIFY(!OverlayShown(pPane));
}

// Each page sits in a different window; the test expects both windows to stay covered until the
// last of the two tasks ends.
void TestWaitingDlg::twoTasksKeepSharedWindowCovered()
{
    Host* pMain = new Host(nullptr, true);
    Host* pAux = new Host(nullptr, true);
    Host* pPage1 = new Host(pMain, true);
    Host* pPage2 = new Host(pAux, true);
    pMain->show();
    pAux->show();
    auto pFirst = std::make_shared<TaskProbe>();
    auto pSecond = std::make_shared<TaskProbe>();
    Track(pFirst);
    Track(pSecond);
    pPage1->StartTask(new GateTask(pFirst, 0));
    pPage2->StartTask(new GateTask(pSecond, 0));

    pFirst->gate.release();
    QVERIFY(WaitFor([&] { return !pPage1->IsBusy(); }));
    // The other task still runs: both windows stay covered and closed to close requests.
    QVERIFY(OverlayShown(pMain));
    QVERIFY(OverlayShown(pAux));
    QVERIFY(!pMain->close());

    pSecond->gate.release();
    QVERIFY(WaitFor([&] { return !pPage2->IsBusy(); }));
    QVERIFY(!OverlayShown(pMain));
    QVERIFY(!OverlayShown(pAux));
}

void TestWaitingDlg::hostDestroyedMidTask()
{
    Host* pMain = new Host(nullptr, true);
    Host* pPage = new Host(pMain, true);
    pMain->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    QPointer<GateTask> pTask = new GateTask(pProbe, 9);
    pPage->StartTask(pTask);
    QVERIFY(WaitFor([&] { return pProbe->bRan.load(); }));
    QVERIFY(OverlayShown(pMain));

    // Deleting the host mid-task is expected to uncover the window at once and leave the task
    // running without a host.
    delete pPage;
    // The window is uncovered at once; the task runs on, orphaned, and is not destroyed.
    QVERIFY(!OverlayShown(pMain));
    QVERIFY(!pTask.isNull());
    QVERIFY(pTask->isRunning());

    pProbe->gate.release();
    // It deletes itself once its body has returned.
    QVERIFY(WaitFor([&] { return pTask.isNull(); }));
    QVERIFY(pProbe->bDestroyed);
    // Once it has deleted itself, the running count is back to zero and the window can close
    // again.
    QCOMPARE(TaskThread::RunningCount(), 0);
    QVERIFY(pMain->close());
}

// Checks that a host destroyed inside its own hook still lets its finished task be destroyed.
void TestWaitingDlg::hostDestroyedInsideHook()
{
    // A hook that lets its own host be destroyed (here through a nested event loop).
    class SelfDeleting : public WaitTaskWidget
    {
    public:
        SelfDeleting() : WaitTaskWidget(nullptr, false) {}
        bool* pHookRan = nullptr;

    protected:
        void OnTaskDone(int, TaskThread*) override
        {
            *pHookRan = true;
            deleteLater();
            // Runs the deferred delete at once, so the host is already destroyed when control
            // returns from the hook into the base class.
            QCoreApplication::sendPostedEvents(this, QEvent::DeferredDelete);
        }
    };
    bool bHookRan = false;
    QPointer<SelfDeleting> pHost = new SelfDeleting;
    pHost->pHookRan = &bHookRan;
    pHost->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pHost->StartTask(new GateTask(pProbe, 0));
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return bHookRan && pProbe->bDestroyed; }));
    QVERIFY(pHost.isNull());
}

// Deleting one of the covered windows mid-task must not stop the hook from reaching the page or
// leave the main window covered.
void TestWaitingDlg::coveredWindowDestroyedMidTask()
{
    Host* pMain = new Host(nullptr, true);
    Host* pPage = new Host(pMain, true);
    Host* pAux = new Host(nullptr, true);
    pMain->show();
    pAux->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pPage->StartTask(new GateTask(pProbe, 4));
    QVERIFY(OverlayShown(pAux));
    delete pAux;
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return pPage->lstCalls.size() == 1; }));
    QCOMPARE(pPage->lstCalls.first().nResult, 4);
    QVERIFY(!OverlayShown(pMain));
}

// A dialog host builds its overlay at construction, hidden, and its task covers only the dialog,
// not the parent window.
void TestWaitingDlg::dialogCoversOnlyItself()
{
    Host* pMain = new Host(nullptr, true);
    pMain->show();
    DialogHost* pDialog = new DialogHost(pMain);
    QCOMPARE(pDialog->objectName(), QStringLiteral("DialogBK"));
    QVERIFY(pDialog->GetWaitWidget() != nullptr);
    QVERIFY(pDialog->GetWaitWidget()->isHidden());
    pDialog->resize(320, 240);
    pDialog->show();

    auto pFirst = std::make_shared<TaskProbe>();
    auto pSecond = std::make_shared<TaskProbe>();
    Track(pFirst);
    Track(pSecond);
    pDialog->StartTask(new GateTask(pFirst, 2035));
    QVERIFY(pDialog->GetWaitWidget()->isVisible());
    QCOMPARE(pDialog->GetWaitWidget()->geometry(), pDialog->rect());
    QVERIFY(!OverlayShown(pMain));
    QVERIFY(!pDialog->close());

    // A dialog is busy like a widget host: a second task is destroyed unstarted.
    pDialog->StartTask(new GateTask(pSecond, 1));
    QVERIFY(pSecond->bDestroyed);
    QVERIFY(!pSecond->bRan);

    pFirst->gate.release();
    QVERIFY(WaitFor([&] { return !pDialog->lstResults.isEmpty(); }));
    QCOMPARE(pDialog->lstResults, QList<int>{2035});
    QVERIFY(pDialog->GetWaitWidget()->isHidden());
    QVERIFY(!pDialog->IsBusy());
    QVERIFY(pDialog->close());
}

// As with a widget host, the task outlives the deleted dialog and deletes itself after its body
// returns.
void TestWaitingDlg::dialogDestroyedMidTask()
{
    DialogHost* pDialog = new DialogHost(nullptr);
    pDialog->show();
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    QPointer<GateTask> pTask = new GateTask(pProbe, 0);
    pDialog->StartTask(pTask);
    QVERIFY(WaitFor([&] { return pProbe->bRan.load(); }));
    delete pDialog;
    QVERIFY(!pTask.isNull());
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return pTask.isNull(); }));
}

// The celebration overlay starts hidden, restarts its animation from frame 0 each time it is
// shown, and hides on a click.
void TestWaitingDlg::celebrateRestartsAndHidesOnClick()
{
    Host* pMain = new Host(nullptr, true);
    pMain->resize(400, 300);
    pMain->show();
    Celebrate* pCelebrate = new Celebrate;
    QVERIFY(pCelebrate->isHidden());
    pCelebrate->SetHostWidget(pMain);
    pCelebrate->setGeometry(pMain->rect());
    QVERIFY(pCelebrate->Movie()->isValid());
    QVERIFY(pCelebrate->Movie()->frameCount() > 1);

    pCelebrate->show();
    QCOMPARE(pCelebrate->Label()->pos(), QPoint(0, 0));
    // Waits for the animation to advance so that the restart check after hide and show means
    // something.
    QVERIFY(WaitFor([&] { return pCelebrate->Movie()->currentFrameNumber() > 0; }));
    pCelebrate->hide();
    pCelebrate->show();
    QCOMPARE(pCelebrate->Movie()->currentFrameNumber(), 0);

    QTest::mouseClick(pCelebrate, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(pCelebrate->isHidden());
}

void TestWaitingDlg::pageDefaultsAndFullScreenSignal()
{
    Host* pMain = new Host(nullptr, true);
    Page* pPage = new Page(pMain);
    pMain->show();
    QCOMPARE(pPage->m_ePage, TAB_PAGE_NONE);
    // Pins the numeric value of TAB_PAGE_NONE as well as the name.
    QCOMPARE(int(pPage->m_ePage), 18);
    QVERIFY(!pPage->m_bOpen);

    QSignalSpy spy(pPage, &PageForm::sig_full_screen);
    pPage->GoFullScreen(true);
    // The signal carries m_ePage as it is when emitted, so the two emissions report different
    // pages.
    pPage->m_ePage = TAB_PAGE_PLAYBACK;
    pPage->GoFullScreen(false);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).value<TAB_PAGE_E>(), TAB_PAGE_NONE);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QCOMPARE(spy.at(1).at(0).value<TAB_PAGE_E>(), TAB_PAGE_PLAYBACK);
    QCOMPARE(spy.at(1).at(1).toBool(), false);

    // A page's task covers the main window with the large animation.
    auto pProbe = std::make_shared<TaskProbe>();
    Track(pProbe);
    pPage->StartTask(new GateTask(pProbe, 0));
    QVERIFY(OverlayShown(pMain));
    QVERIFY(!pMain->GetWaitWidget()->IsSmallGif());
    pProbe->gate.release();
    QVERIFY(WaitFor([&] { return !pPage->IsBusy(); }));
    QVERIFY(!OverlayShown(pMain));
}

TORVEL_TEST_MAIN(TestWaitingDlg)
#include "tst_waitingdlg.moc"

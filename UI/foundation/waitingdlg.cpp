/*
 * Runs a TaskThread's DoTask on a thread of its own while the host that started it shows
 * WaitWidget overlays, then hands the result back on the GUI thread. A host's StartTask registers
 * one task, covers windows and calls Launch. The thread's finished signal reaches OnTaskFinished,
 * which releases the covers and calls Deliver; Deliver runs the OnTaskDone hook and then Dispose.
 * s_nRunning counts launched tasks whose body has not returned, and m_bDelivering tells a host
 * destroyed inside its own hook to leave the task to Deliver. Overlays filter their host's events
 * so that they follow its size and refuse its close while shown.
 */
#include "waitingdlg.h"

#include "foundation_res.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace {

// Resource paths of the animations for the large loading overlay, the small loading overlay and
// the celebration overlay.
const char* const kGifLarge = ":/pic/gif/loading.gif";
const char* const kGifSmall = ":/pic/gif/loading_s.gif";
const char* const kGifCelebrate = ":/pic/gif/celebrate.gif";

// Logs a refused null task to the service log, with the process, the current thread and the
// caller's source position.
void LogNullThread(int nLine)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), 4, __FILE__, nLine,
                            QStringLiteral("pThread is null"));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TaskThread

std::atomic<int> TaskThread::s_nRunning{0};

TaskThread::TaskThread() : QThread(nullptr), m_nResult(0), m_bCounted(false), m_bBodyDone(false) {}

TaskThread::~TaskThread()
{
    // A task that was launched but never ran (its thread could not be created).
    if (m_bCounted.exchange(false))
        --s_nRunning;
}

int TaskThread::RunningCount()
{
    return s_nRunning.load();
}

// Runs on the task thread. m_bCounted is swapped to false, so only one of run and the destructor
// decrements s_nRunning. m_bBodyDone is set last, so Dispose treats the body as returned only
// after the result and the count are settled.
void TaskThread::run()
{
    m_nResult = DoTask();
    if (m_bCounted.exchange(false))
        --s_nRunning;
    m_bBodyDone = true;
}

void TaskThread::Launch()
{
    // The error texts are read by task bodies and their hooks: build them here, on the GUI
    // thread, before any task thread exists that could ask for them first.
    TxtErrCode::GetInstance();
    // The task is counted before start(), so RunningCount already includes it when start returns.
    // A thread that never runs is uncounted by the destructor.
    m_bCounted = true;
    ++s_nRunning;
    start();
}

// pSelf detects whether the hook destroyed the host. In that case rThread and rDelivering lie in
// freed memory and are left untouched. The host's destructor, seeing rDelivering true, has then
// left the task to the Dispose call below.
void TaskThread::Deliver(QObject* pHost, TaskThread*& rThread, bool& rDelivering,
                         const std::function<void(int, TaskThread*)>& fnHook)
{
    TaskThread* pThread = rThread;
    if (pThread == nullptr)
        return;
    QPointer<QObject> pSelf(pHost);
    rDelivering = true;
    fnHook(pThread->m_nResult, pThread);
    if (!pSelf.isNull()) {
        rDelivering = false;
        // Every remaining connection from the task to the host is cut before rThread is cleared,
        // so nothing more from this task reaches the host.
        QObject::disconnect(pThread, nullptr, pHost, nullptr);
        rThread = nullptr;
    }
    Dispose(pThread);
}

void TaskThread::Dispose(TaskThread* pThread)
{
    if (pThread == nullptr)
        return;
    // Never started, or its body has returned: what is left of the thread ends at once.
    if (!pThread->isRunning() || pThread->m_bBodyDone) {
        // wait() returns at once for a thread that never started. For a returned body it only lets
        // the thread's last steps complete before the delete.
        pThread->wait();
        delete pThread;
        return;
    }
    // Orphaned while its body runs: it deletes itself once finished. A body that returned
    // before the connection was made may have emitted finished() already, so look again.
    QObject::connect(pThread, &QThread::finished, pThread, &QObject::deleteLater);
    if (pThread->m_bBodyDone) {
        pThread->wait();
        delete pThread;
    }
}

// ---------------------------------------------------------------------------------------------
// WaitWidget

WaitWidget::WaitWidget(bool bSmallGif)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_pMovie(nullptr), m_pLabel(nullptr),
      m_bSmallGif(bSmallGif)
{
    InitFoundationResources();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setContentsMargins(0, 0, 0, 0);

    m_pLabel = new QLabel(this);
    m_pLabel->setContentsMargins(0, 0, 0, 0);
    m_pLabel->setFocusPolicy(Qt::NoFocus);
    // Label side in pixels: 54 for the small animation, 100 for the large.
    const int nSide = bSmallGif ? 54 : 100;
    m_pLabel->resize(nSide, nSide);

    m_pMovie = new QMovie(QString::fromLatin1(bSmallGif ? kGifSmall : kGifLarge));
    m_pLabel->setMovie(m_pMovie);
    m_pMovie->start();
    hide();
}

WaitWidget::~WaitWidget()
{
    // The label drops the movie before the movie is deleted, so it never holds a deleted movie.
    m_pLabel->setMovie(nullptr);
    delete m_pMovie;
    m_pMovie = nullptr;
    delete m_pLabel;
    m_pLabel = nullptr;
}

// The filter moves from the previous host to the new one. m_pHost is a QPointer, so a previous
// host that was destroyed is skipped.
void WaitWidget::SetHostWidget(QWidget* pHost)
{
    if (m_pHost)
        m_pHost->removeEventFilter(this);
    setParent(pHost);
    m_pHost = pHost;
    if (pHost != nullptr)
        pHost->installEventFilter(this);
}

void WaitWidget::CenterLabel()
{
    // Places the label's corner at the centre minus 50 (large) or 30 (small). Example: an 800x600
    // host with the large animation puts it at (350, 250).
    const int nOffset = m_bSmallGif ? 30 : 50;
    m_pLabel->move(width() / 2 - nOffset, height() / 2 - nOffset);
}

bool WaitWidget::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Events of other objects, and the host's events while the overlay is hidden, pass on
    // untouched.
    if (pWatched != m_pHost.data() || !isVisible())
        return QWidget::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::Close:
        // A covered window cannot be closed while its task runs.
        pEvent->ignore();
        return true;
    case QEvent::Resize:
        // The overlay follows the host's size, and the event still goes on to the host.
        setGeometry(m_pHost->rect());
        CenterLabel();
        return false;
    default:
        return false;
    }
}

void WaitWidget::keyPressEvent(QKeyEvent* pEvent)
{
    // Ignored key presses go on to the parent widget, which is the covered host.
    pEvent->ignore();
}

void WaitWidget::paintEvent(QPaintEvent* pEvent)
{
    Q_UNUSED(pEvent);
    QPainter painter(this);
    // Alpha 150 of 255 darkens what lies beneath; the translucent background attribute lets it
    // show through.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));
}

void WaitWidget::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    CenterLabel();
}

// ---------------------------------------------------------------------------------------------
// Celebrate

Celebrate::Celebrate() : WaitWidget(false)
{
    // Replaces the loading movie that the base constructor built.
    m_pLabel->setMovie(nullptr);
    delete m_pMovie;
    m_pMovie = new QMovie(QString::fromLatin1(kGifCelebrate));
    m_pLabel->setMovie(m_pMovie);
    // The first frame is decoded only to size the label to the image. expandedTo keeps the label
    // at least 1x1 when no image is available.
    m_pMovie->jumpToFrame(0);
    m_pLabel->resize(m_pMovie->currentImage().size().expandedTo(QSize(1, 1)));
    m_pMovie->start();
}

void Celebrate::mousePressEvent(QMouseEvent* pEvent)
{
    // A click anywhere on the overlay hides it.
    pEvent->accept();
    hide();
}

void Celebrate::showEvent(QShowEvent* pEvent)
{
    // Calls QWidget's handler rather than WaitWidget's, so the label is not centred. Instead it
    // sits at the corner, and stop then start replays the animation from its first frame.
    QWidget::showEvent(pEvent);
    m_pLabel->move(0, 0);
    m_pMovie->stop();
    m_pMovie->start();
}

// ---------------------------------------------------------------------------------------------
// WaitTaskWidget

WaitTaskWidget::WaitTaskWidget(QWidget* parent, bool bAllTopLevel, bool bSmallGif)
    : QWidget(parent), m_pThread(nullptr), m_pWaitWidget(nullptr), m_bAllTopLevel(bAllTopLevel), m_bSmallGif(bSmallGif),
      m_bDelivering(false)
{
}

WaitTaskWidget::~WaitTaskWidget()
{
    if (m_pThread != nullptr) {
        // Destroyed while its task runs (or inside its own hook): the result has nobody to go
        // to. The thread is left to finish on its own and deletes itself then; the windows this
        // host covers are uncovered now.
        disconnect(m_pThread, &QThread::finished, this, &WaitTaskWidget::OnTaskFinished);
        ReleaseCovers();
        // While the hook runs, OnTaskFinished still holds the task and deletes it afterwards.
        if (!m_bDelivering)
            TaskThread::Dispose(m_pThread);
        m_pThread = nullptr;
    }
    m_lstCoverWidget.clear();
    delete m_pWaitWidget;
    m_pWaitWidget = nullptr;
}

void WaitTaskWidget::StartTask(TaskThread* pThread)
{
    if (pThread == nullptr) {
        LogNullThread(__LINE__);
        return;
    }
    if (m_pThread != nullptr) {
        // Busy (or delivering): the new task is destroyed unstarted, without a word.
        delete pThread;
        return;
    }

    // With bAllTopLevel, each shown top-level WaitTaskWidget gets its overlay raised, and is given
    // the large animation if it has no overlay yet. Cover counts let several tasks share one
    // overlay.
    if (m_bAllTopLevel) {
        const QWidgetList lstTop = QApplication::topLevelWidgets();
        for (QWidget* pWidget : lstTop) {
            if (!pWidget->isWindow() || pWidget->isHidden())
                continue;
            WaitTaskWidget* pHost = qobject_cast<WaitTaskWidget*>(pWidget);
            if (pHost == nullptr)
                continue;
            m_lstCoverWidget.append(pHost->AddCover(false));
        }
    } else {
        // Otherwise only this widget is covered. m_bSmallGif matters only when the overlay does
        // not exist yet.
        m_lstCoverWidget.append(AddCover(m_bSmallGif));
    }

    m_pThread = pThread;
    // Connected before Launch, so even a body that returns at once reaches OnTaskFinished.
    connect(pThread, &QThread::finished, this, &WaitTaskWidget::OnTaskFinished);
    pThread->Launch();
}

WaitWidget* WaitTaskWidget::AddCover(bool bSmallGif)
{
    if (m_pWaitWidget == nullptr) {
        m_pWaitWidget = new WaitWidget(bSmallGif);
        m_pWaitWidget->SetHostWidget(this);
    }
    // Example: two tasks covering the same window raise the count to 2, and the overlay stays
    // until both have released it.
    ++m_pWaitWidget->m_nCoverCount;
    ShowWaiting(true);
    return m_pWaitWidget;
}

void WaitTaskWidget::ReleaseCovers()
{
    // The list is copied and emptied first. A second call, from a destructor run inside the hook
    // after OnTaskFinished, then finds nothing to release.
    const QList<QPointer<WaitWidget>> lstCover = m_lstCoverWidget;
    m_lstCoverWidget.clear();
    for (const QPointer<WaitWidget>& pOverlay : lstCover) {
        // A covered window destroyed meanwhile took its overlay with it.
        if (pOverlay.isNull())
            continue;
        // A count already at 0 stays 0, and the overlay is hidden.
        if (pOverlay->m_nCoverCount > 0)
            --pOverlay->m_nCoverCount;
        if (pOverlay->m_nCoverCount == 0)
            pOverlay->hide();
    }
}

void WaitTaskWidget::ShowWaiting(bool bShow)
{
    if (bShow) {
        if (m_pWaitWidget == nullptr) {
            m_pWaitWidget = new WaitWidget(false);
            m_pWaitWidget->SetHostWidget(this);
        }
        // The overlay covers the whole host at its current size and is raised above the host's
        // other children.
        m_pWaitWidget->setGeometry(0, 0, width(), height());
        m_pWaitWidget->show();
        m_pWaitWidget->raise();
    } else if (m_pWaitWidget != nullptr) {
        // Hides regardless of the cover count, which is left unchanged.
        m_pWaitWidget->hide();
    }
}

void WaitTaskWidget::OnTaskFinished()
{
    // Covers are released before the hook runs, so OnTaskDone sees its windows uncovered.
    // m_pThread is still set during the hook, so IsBusy is true there.
    ReleaseCovers();
    TaskThread::Deliver(this, m_pThread, m_bDelivering,
                        [this](int nResult, TaskThread* pThread) { OnTaskDone(nResult, pThread); });
}

void WaitTaskWidget::OnTaskDone(int nResult, TaskThread* pThread)
{
    // The default hook ignores the result; subclasses override it to read the task's outputs.
    Q_UNUSED(nResult);
    Q_UNUSED(pThread);
}

// ---------------------------------------------------------------------------------------------
// WaitTaskDialog

WaitTaskDialog::WaitTaskDialog(QWidget* parent)
    : QDialog(parent), m_pThread(nullptr), m_pWaitWidget(nullptr), m_bDelivering(false)
{
    setObjectName(QStringLiteral("DialogBK"));
    // The dialog's overlay exists from construction and always uses the large animation.
    m_pWaitWidget = new WaitWidget(false);
    m_pWaitWidget->SetHostWidget(this);
    m_pWaitWidget->hide();
}

WaitTaskDialog::~WaitTaskDialog()
{
    // As in WaitTaskWidget, the finished slot is cut off and a running task is left to delete
    // itself. While the hook runs, Deliver disposes of the task instead.
    if (m_pThread != nullptr) {
        disconnect(m_pThread, &QThread::finished, this, &WaitTaskDialog::OnTaskFinished);
        m_pThread->quit();
        if (!m_bDelivering)
            TaskThread::Dispose(m_pThread);
        m_pThread = nullptr;
    }
    delete m_pWaitWidget;
    m_pWaitWidget = nullptr;
}

void WaitTaskDialog::StartTask(TaskThread* pThread)
{
    if (pThread == nullptr) {
        LogNullThread(__LINE__);
        return;
    }
    if (m_pThread != nullptr) {
        delete pThread;
        return;
    }
    // Sized to the dialog here; later resizes reach the overlay through its event filter.
    m_pWaitWidget->setGeometry(0, 0, width(), height());
    m_pWaitWidget->show();
    m_pWaitWidget->raise();

    m_pThread = pThread;
    connect(pThread, &QThread::finished, this, &WaitTaskDialog::OnTaskFinished);
    pThread->Launch();
}

void WaitTaskDialog::OnTaskFinished()
{
    // Hidden before the hook runs.
    m_pWaitWidget->hide();
    TaskThread::Deliver(this, m_pThread, m_bDelivering,
                        [this](int nResult, TaskThread* pThread) { OnTaskDone(nResult, pThread); });
}

void WaitTaskDialog::OnTaskDone(int nResult, TaskThread* pThread)
{
    Q_UNUSED(nResult);
    Q_UNUSED(pThread);
}

void WaitTaskDialog::showEvent(QShowEvent* pEvent)
{
    // The plain widget's show handling: QDialog would place the dialog over its parent here.
    QWidget::showEvent(pEvent);
}

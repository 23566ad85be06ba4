#pragma once
// Background tasks and the busy overlay: a TaskThread runs one blocking service
// call on a thread of its own while the widget or dialog that started it shows a translucent
// overlay; the result comes back on the GUI thread through the host's OnTaskDone hook.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <functional>

class QLabel;
class QMovie;

// One background task: a subclass takes its inputs at construction, makes its blocking call in
// DoTask on its own thread and leaves its outputs in its own fields for the host's hook.
class TaskThread : public QThread
{
    Q_OBJECT

public:
    TaskThread();
    ~TaskThread() override;

    // The task body; runs on the task's thread, touches no widget; 0 means success.
    virtual int DoTask() = 0;

    // Tasks started by a host whose body has not returned yet (any thread may ask).
    static int RunningCount();

    int m_nResult;

protected:
    void run() override;

private:
    friend class WaitTaskWidget;
    friend class WaitTaskDialog;

    // Counts the task as running, makes sure the error texts exist, then starts the thread.
    // Called by the hosts on the GUI thread.
    void Launch();
    // Deletes a task whose host no longer wants it: at once when its thread has ended, else as
    // soon as it ends. Never destroys a running thread.
    static void Dispose(TaskThread* pThread);
    // Hands the finished task rThread of pHost to the host's hook and disposes of it. The hook may
    // destroy the host; only while the host lives are its task and delivery flag reset.
    static void Deliver(QObject* pHost, TaskThread*& rThread, bool& rDelivering,
                        const std::function<void(int, TaskThread*)>& fnHook);

    std::atomic<bool> m_bCounted;
    std::atomic<bool> m_bBodyDone;
    static std::atomic<int> s_nRunning;
};

// The translucent dark layer with a centred loading animation that covers a host widget.
class WaitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitWidget(bool bSmallGif);
    ~WaitWidget() override;

    // Makes the overlay a child of pHost and filters pHost's events; sets no geometry.
    void SetHostWidget(QWidget* pHost);

    bool IsSmallGif() const { return m_bSmallGif; }
    QMovie* Movie() const { return m_pMovie; }
    QLabel* Label() const { return m_pLabel; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

    void CenterLabel();

    QMovie* m_pMovie;
    QLabel* m_pLabel;
    QPointer<QWidget> m_pHost;
    bool m_bSmallGif;

private:
    friend class WaitTaskWidget;
    // Tasks currently covering this overlay's window; it hides when the last of them ends.
    int m_nCoverCount = 0;
};

// The overlay with the celebration animation that the main window shows; a click hides it.
class Celebrate : public WaitWidget
{
    Q_OBJECT

public:
    Celebrate();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
};

// A widget that runs one background task at a time behind its busy overlay; with bAllTopLevel
// a task covers every shown top-level window that is itself a WaitTaskWidget.
class WaitTaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitTaskWidget(QWidget* parent = nullptr, bool bAllTopLevel = true, bool bSmallGif = false);
    ~WaitTaskWidget() override;

    // Registers and starts the task, or destroys it unstarted while another task is registered.
    // The host owns the task from here on; null is refused with a log line.
    void StartTask(TaskThread* pThread);
    // Shows (creating it with the large animation on first use) or hides this widget's overlay.
    void ShowWaiting(bool bShow);

    bool IsBusy() const { return m_pThread != nullptr; }
    WaitWidget* GetWaitWidget() const { return m_pWaitWidget; }

protected:
    // The result hook, on the GUI thread; the task object is destroyed when it returns.
    virtual void OnTaskDone(int nResult, TaskThread* pThread);

private slots:
    void OnTaskFinished();

private:
    // Shows this widget's overlay for one more task (creating it with the given animation) and
    // returns it.
    WaitWidget* AddCover(bool bSmallGif);
    // Ends this host's share in every overlay it covers.
    void ReleaseCovers();

    TaskThread* m_pThread;
    WaitWidget* m_pWaitWidget;
    bool m_bAllTopLevel;
    bool m_bSmallGif;
    // The overlays of the windows the running task covers (the covered windows' own overlays).
    QList<QPointer<WaitWidget>> m_lstCoverWidget;
    bool m_bDelivering;
};

// A dialog with the same task rules; its task covers the dialog only.
class WaitTaskDialog : public QDialog
{
    Q_OBJECT

public:
    explicit WaitTaskDialog(QWidget* parent = nullptr);
    ~WaitTaskDialog() override;

    void StartTask(TaskThread* pThread);

    bool IsBusy() const { return m_pThread != nullptr; }
    WaitWidget* GetWaitWidget() const { return m_pWaitWidget; }

protected:
    virtual void OnTaskDone(int nResult, TaskThread* pThread);
    void showEvent(QShowEvent* pEvent) override;

private slots:
    void OnTaskFinished();

private:
    TaskThread* m_pThread;
    WaitWidget* m_pWaitWidget;
    bool m_bDelivering;
};

#pragma once
// Turns the termination signals (SIGTERM, SIGINT, SIGHUP) into a quit request on the GUI
// thread. Every thread keeps all signals blocked; the pending signals are read from a
// descriptor that the GUI event loop watches, so a request is handled like the operator's exit.

#include <QObject>

class QSocketNotifier;

class QuitSignalNotifier : public QObject
{
    Q_OBJECT

public:
    // Call with the termination signals already blocked in every thread.
    explicit QuitSignalNotifier(QObject* parent = nullptr);
    ~QuitSignalNotifier() override;

    // The descriptor could be opened; otherwise no request will ever come.
    bool IsValid() const { return m_nFd >= 0; }

signals:
    // One of the termination signals arrived; carries its number.
    void quit_requested(int nSignal);

private slots:
    void OnSignalReadable();

private:
    // the descriptor of pending termination signals and its watcher
    int m_nFd;
    QSocketNotifier* m_pNotifier;
};

#pragma once
// The application object of a client that runs once per user: a later start finds the running
// client through a local socket, which brings its main window forward, and ends at once.

#include <QApplication>
#include <QPointer>

class QLocalServer;

class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int& argc, char** argv);

    // Another instance answered the probe made at construction.
    bool IsRunning() const { return m_bRunning; }
    // The window that a later start activates.
    void SetMainWindow(QWidget* pWindow) { m_pMainWindow = pWindow; }

    // The name of the local socket of the running executable.
    static QString ServerName();

private slots:
    void newLocalConnection();

private:
    // the window a later start brings forward
    QPointer<QWidget> m_pMainWindow;
    // the probe's answer
    bool m_bRunning;
    // listens for later starts; only in the first instance
    QLocalServer* m_pLocalServer;
    QString m_strServerName;
};

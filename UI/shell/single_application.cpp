/*
 * Decides at construction whether this user's instance of the executable already runs. A probe
 * that connects means yes. Otherwise this instance listens on the per-user name and brings its
 * main window forward whenever a later start connects.
 */
#include "single_application.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const int kProbeTimeoutMs = 500;
const int kServeTimeoutMs = 1000;

} // namespace

SingleApplication::SingleApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_bRunning(false), m_pLocalServer(nullptr)
{
    m_strServerName = ServerName();

    QLocalSocket socket;
    socket.connectToServer(m_strServerName, QIODevice::ReadWrite);
    // A connection within 500 ms means another instance serves this name, so this instance builds
    // no server.
    if (socket.waitForConnected(kProbeTimeoutMs)) {
        m_bRunning = true;
        return;
    }

    m_pLocalServer = new QLocalServer(this);
    m_pLocalServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pLocalServer, &QLocalServer::newConnection, this, &SingleApplication::newLocalConnection);
    // Only an address-in-use failure removes the old socket and retries once. Any other listen
    // error is left as it is.
    if (!m_pLocalServer->listen(m_strServerName) &&
        m_pLocalServer->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered, so the socket was left behind by a client that ended abnormally.
        QLocalServer::removeServer(m_strServerName);
        m_pLocalServer->listen(m_strServerName);
    }
}

QString SingleApplication::ServerName()
{
    const QString strName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#ifdef Q_OS_UNIX
    // The socket folder is shared by every user of the machine.
    return strName + QLatin1Char('-') + QString::number(getuid());
#else
    return strName;
#endif
}

void SingleApplication::newLocalConnection()
{
    QLocalSocket* pSocket = m_pLocalServer->nextPendingConnection();
    if (pSocket == nullptr)
        return;
    // The later start gets up to one second before its connection is dropped unread. The
    // connection itself is the request.
    pSocket->waitForReadyRead(kServeTimeoutMs);
    delete pSocket;
    if (m_pMainWindow)
        m_pMainWindow->activateWindow();
}

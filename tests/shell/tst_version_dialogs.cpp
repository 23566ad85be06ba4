// The version notice's three answers, and the client download: where the file goes, a completed,
// failed and stopped transfer, and the folder chooser. Downloads come from an HTTP server of the
// test's own on the loopback address.

#include "TestMain.h"
#include "login_lower_ver_dlg.h"
#include "login_ver_dlg.h"
#include "shell_test_kit.h"

#include "TestSite.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using shelltest::NoticeCatcher;
using shelltest::WhenShown;

namespace {

// A minimal HTTP/1.1 server on 127.0.0.1: "/missing..." answers 404, "/stall..." sends the start
// of a large body and then nothing more, any other path the whole body.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    // Listens on port 0, so the system picks a free loopback port; Url reads it back. If listening
    // fails, IsListening returns false, and init stops the test on that.
    explicit LocalHttpServer(const QByteArray& body) : m_body(body)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::OnConnection);
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString Url(const QString& strPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(strPath);
    }
    bool IsListening() const { return m_server.isListening(); }

    // Incremented each time a socket's buffered bytes first contain a complete header block;
    // folderNotWritable reads it to show that no request was sent.
    int nRequests = 0;

private slots:
    // One newConnection signal can stand for several queued sockets, so the loop drains them all.
    // Each socket deletes itself later once it disconnects.
    void OnConnection()
    {
        while (QTcpSocket* pSocket = m_server.nextPendingConnection()) {
            connect(pSocket, &QTcpSocket::readyRead, this, [this, pSocket]() { OnRead(pSocket); });
            connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
        }
    }

private:
    // Bytes are buffered per socket until the blank line that ends the headers arrives; reads
    // before that return without answering. The path is the second space-separated token of the
    // request line, so "GET /stall/client.zip HTTP/1.1" gives "/stall/client.zip".
    void OnRead(QTcpSocket* pSocket)
    {
        // operator[] creates an empty buffer the first time a socket is seen.
        QByteArray& request = m_mapPending[pSocket];
        request += pSocket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++nRequests;
        const QByteArray path = request.split(' ').value(1);
        if (path.startsWith("/missing")) {
            // The length of 9 matches the "not found" body exactly, and the socket is then closed.
            pSocket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            pSocket->disconnectFromHost();
        } else if (path.startsWith("/stall")) {
            // Advertises 104857600 bytes but sends only the body of roughly 106 KB and keeps the
            // connection open. The client is left waiting with a partial file, which the Stop and
            // close tests rely on.
            pSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n");
            pSocket->write(m_body);
        } else {
            // The exact body length and a close, so the client sees a complete response.
            pSocket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                           "\r\nConnection: close\r\n\r\n");
            pSocket->write(m_body);
            pSocket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QByteArray m_body;
    // Request bytes received so far, per socket, until their headers are complete.
    QMap<QTcpSocket*, QByteArray> m_mapPending;
};

// Matches the button's text exactly and returns the first match, or nullptr when none matches. The
// callers dereference the result directly.
QPushButton* ButtonOf(QWidget* pDlg, const QString& strText)
{
    for (QPushButton* pButton : pDlg->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// The numbers 0 to 19999, each followed by a space: 20 + 270 + 3600 + 45000 + 60000 = 108890
// bytes. It is rebuilt the same way on every call, so a saved file can be compared with a fresh
// Body().
QByteArray Body()
{
    QByteArray body;
    for (int i = 0; i < 20000; ++i)
        body += QByteArray::number(i) + ' ';
    return body;
}

} // namespace

class TestVersionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lowerVersionAnswers_data();
    void lowerVersionAnswers();

    void savePath_data();
    void savePath();
    void downloadCompletes();
    void downloadFails();
    void stopDuringTransfer();
    void folderNotWritable();
    void closedDuringTransfer();
    void chooseFolder_data();
    void chooseFolder();

private:
    // A download dialog for the test's server, saving into the given folder.
    LoginVerDlg* NewDownload(const QString& strPath, const QString& strFolder);
    // The transfer state: true while a transfer runs.
    static bool Transferring(LoginVerDlg* pDlg);

    // Site, folder and server are recreated by init for every test function and every data row.
    std::unique_ptr<testsupport::TestSite> m_pSite;
    std::unique_ptr<QTemporaryDir> m_pFolder;
    std::unique_ptr<LocalHttpServer> m_pServer;
    // Set by NewDownload and deleted in cleanup. A test that deletes the dialog itself must null
    // this, or cleanup would delete it a second time.
    LoginVerDlg* m_pDlg = nullptr;
};

void TestVersionDialogs::initTestCase()
{
    // Loopback only, whatever proxy the environment names.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// A failed QVERIFY here fails the current test before its body runs.
void TestVersionDialogs::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    m_pFolder.reset(new QTemporaryDir());
    QVERIFY(m_pFolder->isValid());
    m_pServer.reset(new LocalHttpServer(Body()));
    QVERIFY(m_pServer->IsListening());
}

// The dialog goes first, so any transfer it still runs ends while its server and target folder
// still exist. The server and temporary folder are removed after it.
void TestVersionDialogs::cleanup()
{
    delete m_pDlg;
    m_pDlg = nullptr;
    MyMessagBox::DelInstance();
    m_pServer.reset();
    m_pFolder.reset();
    m_pSite.reset();
}

// SetVersion gets the version "3.2.0" and the server URL for the given path. The dialog is shown
// so that the visibility checks in Transferring mean something.
LoginVerDlg* TestVersionDialogs::NewDownload(const QString& strPath, const QString& strFolder)
{
    m_pDlg = new LoginVerDlg(nullptr);
    m_pDlg->SetVersion(QStringLiteral("3.2.0"), m_pServer->Url(strPath), true);
    // The folder field is read-only to the operator; the chooser fills it.
    m_pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(strFolder);
    m_pDlg->show();
    return m_pDlg;
}

// True only when all five widget states agree: Stop and the progress bar are shown, Download and
// Cancel are hidden, and the folder button is disabled. A mixed state also returns false, so a
// false result does not by itself prove the dialog is idle.
bool TestVersionDialogs::Transferring(LoginVerDlg* pDlg)
{
    return ButtonOf(pDlg, QStringLiteral("Stop"))->isVisible() &&
           pDlg->findChild<QProgressBar*>(QStringLiteral("ProgressBarUpdate"))->isVisible() &&
           !ButtonOf(pDlg, QStringLiteral("Download"))->isVisible() &&
           !ButtonOf(pDlg, QStringLiteral("Cancel"))->isVisible() &&
           !pDlg->findChild<QPushButton*>(QStringLiteral("btnPublicNomal"))->isEnabled();
}

// Each way of leaving the notice maps to exec's return code: Download gives 0, Continue gives 1,
// and Cancel, the frame's close button and Escape all give 2.
void TestVersionDialogs::lowerVersionAnswers_data()
{
    QTest::addColumn<QString>("strWay");
    QTest::addColumn<int>("nAnswer");

    QTest::newRow("download") << "Download" << 0;
    QTest::newRow("continue") << "Continue" << 1;
    QTest::newRow("cancel") << "Cancel" << 2;
    QTest::newRow("close button") << "close" << 2;
    QTest::newRow("escape") << "escape" << 2;
}

void TestVersionDialogs::lowerVersionAnswers()
{
    QFETCH(QString, strWay);
    QFETCH(int, nAnswer);

    LoginLowerVerDlg dlg(nullptr);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("A new VMS version (Dravena_Mac-Z1101.1.0.0) is available. Please upgrade."));
    // The style sheet's names, given after the buttons were connected.
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnStep")) != nullptr);
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("btnOk")) != nullptr);
    // The click is queued with a zero timer so that it runs inside exec's own event loop. exec
    // blocks, and the dialog only answers once that loop is running.
    QTimer::singleShot(0, &dlg, [&dlg, strWay]() {
        if (strWay == QLatin1String("close"))
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("FrameClose")), Qt::LeftButton);
        else if (strWay == QLatin1String("escape"))
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            QTest::mouseClick(ButtonOf(&dlg, strWay), Qt::LeftButton);
    });
    QCOMPARE(dlg.exec(), nAnswer);
    QVERIFY(!dlg.isVisible());
}

void TestVersionDialogs::savePath_data()
{
    QTest::addColumn<QString>("strSubFolder");
    QTest::addColumn<QStringList>("lstExisting");
    QTest::addColumn<QString>("strPath");
    QTest::addColumn<QString>("strExpected");

    // Cases for how the saved name is built. It is taken from the last path segment without the
    // query. A taken name gets a counter before the last dot. Empty, "." or ".." segments fall
    // back to "download". A decoded "/" keeps only the final segment. Backslash, <, >, |, : and
    // control characters each become "_", so "a%3Cb%3E%7C%3A.zip" gives "a_b___.zip".
    QTest::newRow("plain") << "" << QStringList() << "/pkg/client.zip"
                           << "client.zip";
    QTest::newRow("query left out") << "" << QStringList() << "/pkg/client.zip?token=7"
                                    << "client.zip";
    QTest::newRow("name taken") << "" << QStringList{"client.zip"} << "/pkg/client.zip"
                                << "client(1).zip";
    QTest::newRow("two names taken") << "" << QStringList{"client.zip", "client(1).zip"} << "/pkg/client.zip"
                                     << "client(2).zip";
    QTest::newRow("path ends in a slash") << "" << QStringList() << "/pkg/"
                                          << "download";
    QTest::newRow("no extension, name taken") << "" << QStringList{"setup"} << "/setup"
                                              << "setup(1)";
    // A dot in the folder name must not be taken as an extension split for a file name that has
    // none.
    QTest::newRow("dotted folder") << "my.dir" << QStringList() << "/setup"
                                   << "setup";
    QTest::newRow("last dot splits") << "" << QStringList{"client.tar.gz"} << "/client.tar.gz"
                                     << "client.tar(1).gz";
    QTest::newRow("encoded parent") << "" << QStringList() << "/%2E%2E"
                                    << "download";
    QTest::newRow("encoded current") << "" << QStringList() << "/pkg/%2E"
                                     << "download";
    QTest::newRow("encoded slashes") << "" << QStringList() << "/a%2F..%2F..%2Fevil.sh"
                                     << "evil.sh";
    QTest::newRow("encoded separators") << "" << QStringList() << "/a%5C..%5C..%5Cevil.sh"
                                        << "a_.._.._evil.sh";
    QTest::newRow("forbidden characters") << "" << QStringList() << "/a%3Cb%3E%7C%3A.zip"
                                          << "a_b___.zip";
    QTest::newRow("control character") << "" << QStringList() << "/a%0Ab.zip"
                                       << "a_b.zip";
}

void TestVersionDialogs::savePath()
{
    QFETCH(QString, strSubFolder);
    QFETCH(QStringList, lstExisting);
    QFETCH(QString, strPath);
    QFETCH(QString, strExpected);

    // The folder always ends in '/', as it does in the dialog's field, so the expected path is the
    // folder plus the bare name.
    QString strFolder = m_pFolder->path() + QLatin1Char('/');
    if (!strSubFolder.isEmpty()) {
        QVERIFY(QDir().mkpath(strFolder + strSubFolder));
        strFolder += strSubFolder + QLatin1Char('/');
    }
    // Files that already exist and that the chosen name must avoid.
    for (const QString& strName : lstExisting) {
        QFile file(strFolder + strName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    LoginVerDlg* pDlg = NewDownload(strPath, strFolder);
    const QString strSave = pDlg->GetSavePath(QUrl(m_pServer->Url(strPath), QUrl::TolerantMode));
    QCOMPARE(strSave, strFolder + strExpected);
    // Always a file directly inside the chosen folder.
    QCOMPARE(QFileInfo(strSave).absolutePath() + QLatin1Char('/'), QFileInfo(strFolder).absoluteFilePath());
    // Choosing a name creates no file.
    QVERIFY(!QFile::exists(strSave));
}

void TestVersionDialogs::downloadCompletes()
{
    // A client.zip placed there beforehand pushes the download to client(1).zip.
    const QString strFolder = m_pFolder->path() + QLatin1Char('/');
    QFile old(strFolder + QStringLiteral("client.zip"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous package");
    old.close();

    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/pkg/client.zip"), strFolder);
    QCOMPARE(pDlg->findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("A new version (3.2.0) of client software is available. Please download and install."));
    QVERIFY(!Transferring(pDlg));
    // The spy is attached before the click. accepted is expected once, when the transfer finishes,
    // within 30 seconds.
    QSignalSpy accepted(pDlg, &QDialog::accepted);
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Download")), Qt::LeftButton);
    // Checked straight after the click without waiting, so the switch to the transfer state
    // happens within the click itself.
    QVERIFY(Transferring(pDlg));
    QTRY_COMPARE_WITH_TIMEOUT(accepted.count(), 1, 30000);

    QFile saved(strFolder + QStringLiteral("client(1).zip"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), Body());
    // The file that was there stays untouched.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous package"));
}

void TestVersionDialogs::downloadFails()
{
    // Collects the texts of notices shown during this test. Comparing the whole list also checks
    // that exactly one notice appeared.
    NoticeCatcher notices;
    const QString strFolder = m_pFolder->path() + QLatin1Char('/');
    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/missing/client.zip"), strFolder);
    QSignalSpy accepted(pDlg, &QDialog::accepted);
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Download")), Qt::LeftButton);
    // A 404 reply produces the failure notice and leaves no file behind in the folder.
    QTRY_COMPARE_WITH_TIMEOUT(notices.texts, QStringList{"Failed to download."}, 30000);
    QTRY_VERIFY(!Transferring(pDlg));
    QVERIFY(ButtonOf(pDlg, QStringLiteral("Download"))->isVisible());
    QCOMPARE(accepted.count(), 0);
    QVERIFY(pDlg->isVisible());
    QCOMPARE(QDir(strFolder).entryList(QDir::Files), QStringList());
}

void TestVersionDialogs::stopDuringTransfer()
{
    NoticeCatcher notices;
    const QString strFolder = m_pFolder->path() + QLatin1Char('/');
    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/stall/client.zip"), strFolder);
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Download")), Qt::LeftButton);
    // The first bytes of the body have arrived and been written.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strFolder + QStringLiteral("client.zip")).size() > 0, 30000);
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Stop")), Qt::LeftButton);
    // Stopping reports the same notice as a failed transfer.
    QTRY_COMPARE(notices.texts, QStringList{"Failed to download."});
    QVERIFY(!Transferring(pDlg));
    // The partial client.zip has been removed.
    QCOMPARE(QDir(strFolder).entryList(QDir::Files), QStringList());
    QVERIFY(pDlg->isVisible());
}

void TestVersionDialogs::folderNotWritable()
{
    NoticeCatcher notices;
    // The folder does not exist. The notice is compared without waiting, so the check happens
    // during the click.
    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/pkg/client.zip"), m_pFolder->path() + "/no/such/folder/");
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Download")), Qt::LeftButton);
    QCOMPARE(notices.texts,
             QStringList{"You have no write permission to the directory. Please choose a different path."});
    QVERIFY(!Transferring(pDlg));
    // No request went out.
    QCoreApplication::processEvents();
    QCOMPARE(m_pServer->nRequests, 0);
}

void TestVersionDialogs::closedDuringTransfer()
{
    const QString strFolder = m_pFolder->path() + QLatin1Char('/');
    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/stall/client.zip"), strFolder);
    QTest::mouseClick(ButtonOf(pDlg, QStringLiteral("Download")), Qt::LeftButton);
    // Waits, as in stopDuringTransfer, until part of the body is on disk.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strFolder + QStringLiteral("client.zip")).size() > 0, 30000);
    // The dialog goes while its transfer runs: the transfer stops and leaves no partial file.
    delete m_pDlg;
    m_pDlg = nullptr;
    QCOMPARE(QDir(strFolder).entryList(QDir::Files), QStringList());
}

void TestVersionDialogs::chooseFolder_data()
{
    QTest::addColumn<bool>("bChoose");

    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestVersionDialogs::chooseFolder()
{
    QFETCH(bool, bChoose);

    const QString strStart = m_pFolder->path() + QLatin1Char('/');
    const QString strOther = m_pFolder->path() + QStringLiteral("/other");
    QVERIFY(QDir().mkpath(strOther));
    LoginVerDlg* pDlg = NewDownload(QStringLiteral("/pkg/client.zip"), strStart);
    // The handler is registered before the click, because the chooser opens during the click on
    // btnPublicNomal. It either picks the other folder or cancels.
    WhenShown<QFileDialog>([bChoose, strOther](QFileDialog* pChooser) {
        if (bChoose) {
            pChooser->setDirectory(strOther);
            static_cast<QDialog*>(pChooser)->accept();
        } else {
            pChooser->reject();
        }
    });
    QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnPublicNomal")), Qt::LeftButton);
    // A chosen folder is written back with a trailing '/' added. A cancelled chooser leaves the
    // starting text unchanged.
    QCOMPARE(pDlg->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(),
             bChoose ? strOther + QLatin1Char('/') : strStart);
}

TORVEL_TEST_MAIN(TestVersionDialogs)
#include "tst_version_dialogs.moc"

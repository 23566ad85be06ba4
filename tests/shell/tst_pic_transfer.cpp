// Keeping the e-map small pictures in step with the pictures: what is kept, made, deleted and
// skipped, how transfer threads get along with each other and with their owner, and how the
// main window runs them.

#include "TestMain.h"
#include "frame.h"
#include "pic_transfer_thread.h"

#include "CommonUtil.h"
#include "SimControl.h"
#include "TestSite.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

void WritePicture(const QString& strPath, const QSize& size, const QColor& color = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(strPath));
}

void WriteBytes(const QString& strPath, const QByteArray& data)
{
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Empties a folder of its files.
void ClearFolder(const QString& strFolder)
{
    QDir dir(strFolder);
    for (const QString& strName : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(strName);
}

// Runs one transfer to its end.
void RunTransfer()
{
    QMutex mutex;
    PicTransferThread thread(&mutex, nullptr);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    QVERIFY(finished.wait(60000) || finished.count() == 1);
}

} // namespace

class TestPicTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sync_data();
    void sync();
    void namesCompareExactly();
    void ownerLockNotHeldDuringTransfer();
    void threadsOfLoginsInARow();
    void destroyedWhileRunning();
    void mainWindowRunsItAfterLogin();
    void mainWindowClosingStopsIt();

private:
    std::unique_ptr<testsupport::TestSite> m_pSite;
    QString m_strPic;
    QString m_strLit;
};

void TestPicTransfer::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    m_strPic = CCommonUtil::GetPicTempDir();
    m_strLit = CCommonUtil::GetLitPicTempDir();
    ClearFolder(m_strPic);
    ClearFolder(m_strLit);
}

void TestPicTransfer::cleanup()
{
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestPicTransfer::sync_data()
{
    // A picture: none, a good one, or bytes that are no picture. A small picture: none, or an
    // old one of 10 x 10. Afterwards the small picture is absent or has the given size.
    QTest::addColumn<QString>("strName");
    QTest::addColumn<QString>("strPicture");
    QTest::addColumn<bool>("bOldSmall");
    QTest::addColumn<QSize>("sizeAfter");

    QTest::newRow("kept, even if the picture changed") << "floor1.png"
                                                       << "good" << true << QSize(10, 10);
    QTest::newRow("created") << "floor2.png"
                             << "good" << false << QSize(174, 120);
    QTest::newRow("created as jpeg") << "site.jpg"
                                     << "good" << false << QSize(174, 120);
    QTest::newRow("orphan deleted") << "gone.png"
                                    << "none" << true << QSize();
    QTest::newRow("unreadable skipped") << "broken.png"
                                        << "garbage" << false << QSize();
    QTest::newRow("unreadable keeps its small picture") << "broken2.png"
                                                        << "garbage" << true << QSize(10, 10);
    // The map canvas's overview of the shown map, rewritten at every map: no stored picture.
    QTest::newRow("canvas scratch gets none") << "temp.jpg"
                                              << "good" << false << QSize();
    QTest::newRow("canvas scratch loses an old one") << "temp.jpg"
                                                     << "good" << true << QSize();
}

void TestPicTransfer::sync()
{
    QFETCH(QString, strName);
    QFETCH(QString, strPicture);
    QFETCH(bool, bOldSmall);
    QFETCH(QSize, sizeAfter);

    if (strPicture == QLatin1String("good"))
        WritePicture(m_strPic + strName, QSize(640, 360));
    else if (strPicture == QLatin1String("garbage"))
        WriteBytes(m_strPic + strName, QByteArray("this is no picture"));
    if (bOldSmall)
        WritePicture(m_strLit + strName, QSize(10, 10), Qt::blue);
    // A file that is no picture by its name is left alone in the small-picture folder.
    WriteBytes(m_strLit + QStringLiteral("notes.txt"), QByteArray("keep"));

    RunTransfer();

    const QString strSmall = m_strLit + strName;
    if (!sizeAfter.isValid()) {
        QVERIFY(!QFile::exists(strSmall));
    } else {
        QImage small(strSmall);
        QVERIFY(!small.isNull());
        QCOMPARE(small.size(), sizeAfter);
    }
    QVERIFY(QFile::exists(m_strLit + QStringLiteral("notes.txt")));
    // The pictures themselves are never touched.
    QCOMPARE(QFile::exists(m_strPic + strName), strPicture != QLatin1String("none"));
}

void TestPicTransfer::namesCompareExactly()
{
    WritePicture(m_strPic + QStringLiteral("Hall.png"), QSize(200, 100));
    WritePicture(m_strLit + QStringLiteral("hall.png"), QSize(10, 10));
    RunTransfer();
    QCOMPARE(QImage(m_strLit + QStringLiteral("Hall.png")).size(), QSize(174, 120));
    QVERIFY(!QFile::exists(m_strLit + QStringLiteral("hall.png")));
}

void TestPicTransfer::ownerLockNotHeldDuringTransfer()
{
    // The owner holds its list lock (its clean-up of finished threads runs under it); a transfer
    // neither needs it nor keeps the owner waiting for the length of a transfer.
    WritePicture(m_strPic + QStringLiteral("a.png"), QSize(300, 200));
    QMutex mutex;
    mutex.lock();
    PicTransferThread thread(&mutex, nullptr);
    QSignalSpy finished(&thread, &QThread::finished);
    thread.start();
    QVERIFY(finished.wait(60000) || finished.count() == 1);
    mutex.unlock();
    QCOMPARE(QImage(m_strLit + QStringLiteral("a.png")).size(), QSize(174, 120));
}

void TestPicTransfer::threadsOfLoginsInARow()
{
    for (int i = 0; i < 20; ++i)
        WritePicture(m_strPic + QStringLiteral("p%1.png").arg(i), QSize(400, 300));
    WritePicture(m_strLit + QStringLiteral("orphan.png"), QSize(10, 10));

    QMutex mutex;
    PicTransferThread first(&mutex, nullptr);
    PicTransferThread second(&mutex, nullptr);
    QSignalSpy firstDone(&first, &QThread::finished);
    QSignalSpy secondDone(&second, &QThread::finished);
    first.start();
    second.start();
    QTRY_VERIFY_WITH_TIMEOUT(firstDone.count() == 1 && secondDone.count() == 1, 60000);

    const QStringList lstSmall = QDir(m_strLit).entryList(QDir::Files, QDir::Name);
    QCOMPARE(lstSmall.size(), 20);
    for (const QString& strName : lstSmall)
        QCOMPARE(QImage(m_strLit + strName).size(), QSize(174, 120));
}

void TestPicTransfer::destroyedWhileRunning()
{
    for (int i = 0; i < 30; ++i)
        WritePicture(m_strPic + QStringLiteral("big%1.png").arg(i), QSize(1600, 1200));
    QMutex mutex;
    auto* pBusy = new PicTransferThread(&mutex, nullptr);
    auto* pWaiting = new PicTransferThread(&mutex, nullptr);
    pBusy->start();
    pWaiting->start();
    // Teardown stops both, the one at work and the one waiting for its turn.
    delete pWaiting;
    delete pBusy;
}

// The main window starts a transfer after login and goes on without waiting for it: the
// transfer here is held up in the library, past the end of the login.
void TestPicTransfer::mainWindowRunsItAfterLogin()
{
    QCOMPARE(m_pSite->login(), 0);
    WritePicture(m_strPic + QStringLiteral("floor.png"), QSize(640, 360));
    WritePicture(m_strPic + QStringLiteral("temp.jpg"), QSize(280, 210));
    SimControl::DelayNext("PicQueryElement", 1, 5000);
    Frame frame;
    QVERIFY(frame.findChildren<PicTransferThread*>().isEmpty());
    frame.Init();
    const QList<PicTransferThread*> lstThreads = frame.findChildren<PicTransferThread*>();
    QCOMPARE(lstThreads.size(), 1);
    QVERIFY(lstThreads.first()->isRunning());
    QVERIFY(!QFile::exists(m_strLit + QStringLiteral("floor.png")));

    // Once done, the thread is gone and the small picture is there.
    QTRY_VERIFY_WITH_TIMEOUT(frame.findChildren<PicTransferThread*>().isEmpty(), 30000);
    QCOMPARE(QImage(m_strLit + QStringLiteral("floor.png")).size(), QSize(174, 120));
    QVERIFY(!QFile::exists(m_strLit + QStringLiteral("temp.jpg")));
}

// Closing the main window while a transfer runs stops it: no thread outlives the window.
void TestPicTransfer::mainWindowClosingStopsIt()
{
    QCOMPARE(m_pSite->login(), 0);
    for (int i = 0; i < 10; ++i)
        WritePicture(m_strPic + QStringLiteral("p%1.png").arg(i), QSize(400, 300));
    WritePicture(m_strPic + QStringLiteral("temp.jpg"), QSize(280, 210));
    SimControl::DelayNext("PicQueryElement", 1, 5000);
    auto* pFrame = new Frame();
    pFrame->Init();
    QPointer<PicTransferThread> pThread = pFrame->findChildren<PicTransferThread*>().value(0);
    QVERIFY(pThread);
    QVERIFY(pThread->isRunning());
    QSignalSpy finished(pThread.data(), &QThread::finished);
    delete pFrame;
    QCOMPARE(finished.count(), 1);
    QVERIFY(pThread.isNull());
    // Asked to stop before its first picture, it made none.
    QVERIFY(QDir(m_strLit).entryList(QDir::Files).isEmpty());
}

TORVEL_TEST_MAIN(TestPicTransfer)
#include "tst_pic_transfer.moc"

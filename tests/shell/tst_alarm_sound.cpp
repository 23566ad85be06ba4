// The alarm-sound worker: how often the configured file is played for an alarm text, on its own
// thread, with a recording audio output instead of a sound device.

#include "TestMain.h"
#include "play_sound_handle.h"
#include "pop_info.h"
#include "sound_effect_player.h"
#include "sound_player.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const char* const kSoundFile = "/sounds/alarm.wav";

// Records every play. It can hold its first play until released; while it holds, it runs the
// thread's events, as a real output waiting for the end of a sound does.
class RecordingPlayer : public ISoundPlayer
{
public:
    void PlayToEnd(const QString& strFile) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_lstFiles << strFile;
            m_nDepth++;
            m_nMaxDepth = qMax(m_nMaxDepth, m_nDepth);
            m_lstThreads << QThread::currentThread();
        }
        if (m_bHoldFirst.exchange(false)) {
            m_started.release();
            while (!m_release.tryAcquire(1, 10))
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        QMutexLocker lock(&m_mutex);
        m_nDepth--;
    }

    int Count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lstFiles.size();
    }
    QStringList Files() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lstFiles;
    }
    int MaxDepth() const
    {
        QMutexLocker lock(&m_mutex);
        return m_nMaxDepth;
    }
    QList<QThread*> Threads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lstThreads;
    }

    std::atomic<bool> m_bHoldFirst{false};
    QSemaphore m_started;
    QSemaphore m_release;

private:
    mutable QMutex m_mutex;
    QStringList m_lstFiles;
    QList<QThread*> m_lstThreads;
    int m_nDepth = 0;
    int m_nMaxDepth = 0;
};

void SetAlarmSound(int nSwitch, int nKind, int nRepeat)
{
    CAlarmParam alarm;
    CServiceManager::GetInstance()->GetSysConfig(SYS_CFG_ALARM, alarm);
    alarm.m_bAlarmSound = nSwitch;
    alarm.m_nSoundType = nKind;
    alarm.m_nRepeatTimes = nRepeat;
    alarm.m_strSoundFile = kSoundFile;
    QCOMPARE(CServiceManager::GetInstance()->SetSysConfig(SYS_CFG_ALARM, alarm), 0);
}

} // namespace

class TestAlarmSound : public QObject
{
    Q_OBJECT

signals:
    void sendSoundText(QString strText);

private slots:
    void init();
    void cleanup();

    void passesForOneText_data();
    void passesForOneText();
    void textsPlayOnTheSoundThreadInTurn();
    void switchReadAgainForEveryText();
    void nestedDeliveryWaitsItsTurn();
    void failedReadReachesMessageBarOnGuiThread();
    void missingFileGivesNoSound();

private:
    // Starts the worker on a thread of its own, wired as the main window wires it.
    void StartThread();

    std::unique_ptr<testsupport::TestSite> m_pSite;
    RecordingPlayer* m_pPlayer = nullptr;
    PlaySoundHandle* m_pHandle = nullptr;
    QThread* m_pThread = nullptr;
};

void TestAlarmSound::init()
{
    m_pSite.reset(new testsupport::TestSite());
    QVERIFY(m_pSite->isValid());
    m_pPlayer = new RecordingPlayer();
    m_pHandle = new PlaySoundHandle(m_pPlayer, nullptr);
}

void TestAlarmSound::cleanup()
{
    if (m_pThread != nullptr) {
        m_pPlayer->m_release.release(10);
        m_pThread->quit();
        m_pThread->wait();
    }
    delete m_pHandle;
    m_pHandle = nullptr;
    delete m_pThread;
    m_pThread = nullptr;
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmSound::StartThread()
{
    m_pThread = new QThread();
    connect(this, &TestAlarmSound::sendSoundText, m_pHandle, &PlaySoundHandle::OnPlayAlarmSound, Qt::QueuedConnection);
    m_pHandle->moveToThread(m_pThread);
    m_pThread->start();
}

void TestAlarmSound::passesForOneText_data()
{
    QTest::addColumn<int>("nSwitch");
    QTest::addColumn<int>("nKind");
    QTest::addColumn<int>("nRepeat");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<int>("nPlays");

    QTest::newRow("switch off") << 0 << 0 << 3 << "Motion" << 0;
    QTest::newRow("switch neither on nor off") << 2 << 0 << 3 << "Motion" << 0;
    QTest::newRow("repeat 0") << 1 << 0 << 0 << "Motion" << 0;
    QTest::newRow("repeat negative") << 1 << 0 << -2 << "Motion" << 0;
    QTest::newRow("repeat 1") << 1 << 0 << 1 << "Motion" << 1;
    QTest::newRow("repeat 3") << 1 << 0 << 3 << "Motion" << 3;
    QTest::newRow("speech kind with a text") << 1 << 1 << 3 << "Motion" << 0;
    QTest::newRow("speech kind without a text") << 1 << 1 << 3 << "" << 3;
    QTest::newRow("local file without a text") << 1 << 0 << 5 << "" << 5;
}

void TestAlarmSound::passesForOneText()
{
    QFETCH(int, nSwitch);
    QFETCH(int, nKind);
    QFETCH(int, nRepeat);
    QFETCH(QString, strText);
    QFETCH(int, nPlays);

    SetAlarmSound(nSwitch, nKind, nRepeat);
    m_pHandle->OnPlayAlarmSound(strText);
    QCOMPARE(m_pPlayer->Count(), nPlays);
    for (const QString& strFile : m_pPlayer->Files())
        QCOMPARE(strFile, QString::fromLatin1(kSoundFile));
}

void TestAlarmSound::textsPlayOnTheSoundThreadInTurn()
{
    SetAlarmSound(1, 0, 3);
    StartThread();
    emit sendSoundText(QStringLiteral("first"));
    emit sendSoundText(QStringLiteral("second"));
    // Two texts of one alarm: three passes each.
    QTRY_COMPARE(m_pPlayer->Count(), 6);
    for (QThread* pThread : m_pPlayer->Threads())
        QCOMPARE(pThread, m_pThread);
    QCOMPARE(m_pPlayer->MaxDepth(), 1);
}

void TestAlarmSound::switchReadAgainForEveryText()
{
    SetAlarmSound(1, 0, 1);
    m_pPlayer->m_bHoldFirst = true;
    StartThread();
    emit sendSoundText(QStringLiteral("first"));
    emit sendSoundText(QStringLiteral("second"));
    emit sendSoundText(QStringLiteral("third"));
    QVERIFY(m_pPlayer->m_started.tryAcquire(1, 30000));

    // Switched off while the later texts still wait: they stay silent.
    SetAlarmSound(0, 0, 1);
    m_pPlayer->m_release.release();
    QVERIFY(QMetaObject::invokeMethod(
        m_pHandle, []() {}, Qt::BlockingQueuedConnection));
    QCOMPARE(m_pPlayer->Count(), 1);

    SetAlarmSound(1, 0, 2);
    emit sendSoundText(QStringLiteral("fourth"));
    QTRY_COMPARE(m_pPlayer->Count(), 3);
}

void TestAlarmSound::nestedDeliveryWaitsItsTurn()
{
    // A real output runs the thread's events while it waits for the end of a sound, so texts
    // sent meanwhile arrive inside a play; they must not start a second play in the middle.
    SetAlarmSound(1, 0, 2);
    m_pPlayer->m_bHoldFirst = true;
    StartThread();
    emit sendSoundText(QStringLiteral("text 0"));
    QVERIFY(m_pPlayer->m_started.tryAcquire(1, 30000));
    for (int i = 1; i < 5; ++i)
        emit sendSoundText(QStringLiteral("text %1").arg(i));
    // Delivered into the waiting play before it ends.
    QVERIFY(QMetaObject::invokeMethod(
        m_pHandle, []() {}, Qt::BlockingQueuedConnection));
    m_pPlayer->m_release.release();
    QTRY_COMPARE(m_pPlayer->Count(), 10);
    QCOMPARE(m_pPlayer->MaxDepth(), 1);
}

void TestAlarmSound::failedReadReachesMessageBarOnGuiThread()
{
    PopInfo::GetInstance()->SetInterval(600000);
    QStringList lstShown;
    QList<QThread*> lstThreads;
    connect(PopInfo::GetInstance(), &PopInfo::already_show_msg, this, [&](PopMsg& msg) {
        lstShown << msg.strMsg;
        lstThreads << QThread::currentThread();
    });
    SetAlarmSound(1, 0, 3);
    StartThread();
    SimControl::FailNext("GetSysConfig", 1, SVC_ERR_DB_OPERATION);
    emit sendSoundText(QStringLiteral("first"));
    QTRY_COMPARE(lstShown.size(), 1);
    QCOMPARE(lstShown.first(), TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION));
    QCOMPARE(lstThreads.first(), qApp->thread());
    // Nothing played for that text; the next one plays again.
    emit sendSoundText(QStringLiteral("second"));
    QTRY_COMPARE(m_pPlayer->Count(), 3);
    PopInfo::ReleaseInstance();
}

void TestAlarmSound::missingFileGivesNoSound()
{
    // Returns at once, without a sound device and without waiting for one.
    SoundEffectPlayer player;
    player.PlayToEnd(m_pSite->folder() + QStringLiteral("no-such-sound.wav"));
    player.PlayToEnd(QString());
}

TORVEL_TEST_MAIN(TestAlarmSound)
#include "tst_alarm_sound.moc"

// The workers of the encoding-device list: adding within an allowance, deleting in one call,
// synchronising clocks until stopped, and what each keeps of the library's refusals.

#include "TestMain.h"
#include "dev_add_thread.h"
#include "dev_delete_thread.h"
#include "time_sync_thread.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

QList<CDeviceBean> NewDevices(int nCount)
{
    QList<CDeviceBean> lst;
    for (int i = 0; i < nCount; ++i) {
        CDeviceBean dev;
        dev.m_strName = "New " + std::to_string(i + 1);
        dev.m_strIp = "172.16.0." + std::to_string(i + 1);
        dev.m_nDevType = -1;
        lst.append(dev);
    }
    return lst;
}

// Scans every device through the service singleton and compares names. An id whose lookup fails is
// skipped rather than failing the test.
bool Exists(const std::string& strName)
{
    std::list<DEV_ID> lstDev;
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstDev);
    for (DEV_ID id : lstDev) {
        CDeviceBean dev;
        if (CServiceManager::GetInstance()->DevGetElement(id, dev) == 0 && dev.m_strName == strName)
            return true;
    }
    return false;
}

// A QVERIFY failing here returns only from Run, so the calling test records the failure but
// carries on with its checks.
void Run(QThread* pThread)
{
    pThread->start();
    QVERIFY(pThread->wait(10000));
}

} // namespace

class TestDeviceWorkers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from a fresh logged-in site and zeroed call counts, so the counts
        // reflect only the worker under test.
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        SimControl::ResetCallCounts();
    }
    void cleanup() { m_pSite.reset(); }

    void addWithinTheAllowance();
    void addWithoutAllowance_data();
    void addWithoutAllowance();
    void deleteInOneCall_data();
    void deleteInOneCall();
    void syncUntilStopped();
    void syncKeepsFailures();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestDeviceWorkers::addWithinTheAllowance()
{
    SimControl::FailNext("DevAddElement", 1, SVC_ERR_IP_EXISTS);
    // The allowance is 2 for four devices. The armed SVC_ERR_IP_EXISTS refuses New 1 without
    // spending the allowance, and New 2 and New 3 then use it up.
    DevAddThread thread(NewDevices(4), -1, 2);
    Run(&thread);
    // m_nResult stays 0 even though one add was refused. The refusal is kept in the counters
    // instead.
    QCOMPARE(thread.m_nResult, 0);
    QVERIFY(!Exists("New 1"));
    QVERIFY(Exists("New 2"));
    QVERIFY(Exists("New 3"));
    QVERIFY(!Exists("New 4"));
    // The fourth was never tried: the allowance was spent.
    QCOMPARE(SimControl::CallCount("DevAddElement"), 3);
    QCOMPARE(thread.GetAddedCount(), 2);
    QCOMPARE(thread.GetRefusedCount(), 1);
    QCOMPARE(thread.GetFirstRefusal(), int(SVC_ERR_IP_EXISTS));
}

void TestDeviceWorkers::addWithoutAllowance_data()
{
    QTest::addColumn<int>("nCanAdd");
    QTest::newRow("none") << 0;
    QTest::newRow("less than none") << -3;
}

void TestDeviceWorkers::addWithoutAllowance()
{
    QFETCH(int, nCanAdd);
    // A zero or negative allowance makes no call at all, and the thread still ends with m_nResult
    // 0.
    DevAddThread thread(NewDevices(2), -1, nCanAdd);
    Run(&thread);
    QCOMPARE(thread.m_nResult, 0);
    QCOMPARE(SimControl::CallCount("DevAddElement"), 0);
    QCOMPARE(thread.GetAddedCount(), 0);
}

void TestDeviceWorkers::deleteInOneCall_data()
{
    QTest::addColumn<int>("nFail");
    QTest::newRow("deleted") << 0;
    QTest::newRow("refused") << int(SVC_ERR_DB_OPERATION);
}

void TestDeviceWorkers::deleteInOneCall()
{
    QFETCH(int, nFail);
    if (nFail)
        SimControl::FailNext("DevDelElements", 1, nFail);
    // All three ids go in one DevDelElements call, whether it succeeds or fails. A refusal leaves
    // all three in place.
    DevDeleteThread thread({3, 4, 2});
    Run(&thread);
    QCOMPARE(thread.m_nResult, 0);
    QCOMPARE(SimControl::CallCount("DevDelElements"), 1);
    CDeviceBean dev;
    for (qint64 lId : {3, 4, 2})
        QCOMPARE(m_pSite->svc()->DevGetElement(lId, dev) == 0, nFail != 0);
    QCOMPARE(thread.GetRefusedCount(), nFail ? 1 : 0);
    // GetFirstRefusal is 0 when nothing was refused, and the armed code otherwise.
    QCOMPARE(thread.GetFirstRefusal(), nFail);
}

void TestDeviceWorkers::syncUntilStopped()
{
    TimeSyncThread thread;
    thread.SetDevList({2, 3, 4});
    // The first device answers slowly; the stop arrives while it does.
    SimControl::DelayNext("DevSyncTime", 1, 500);
    thread.start();
    QTRY_COMPARE(SimControl::CallCount("DevSyncTime"), 1);
    thread.Stop();
    QVERIFY(thread.wait(10000));
    QVERIFY(SimControl::SyncedTime(2) > 0);
    QCOMPARE(SimControl::SyncedTime(3), 0);
    QCOMPARE(SimControl::CallCount("DevSyncTime"), 1);
}

void TestDeviceWorkers::syncKeepsFailures()
{
    TimeSyncThread thread;
    thread.SetDevList({2, 8, 3});
    // The armed timeout hits device 2. Device 8 fails with its own 5023, as timeSync shows for it.
    SimControl::FailNext("DevSyncTime", 1, SVC_ERR_TIMEOUT);
    Run(&thread);
    // Every device is tried; the refusals are kept with their codes, in order.
    QCOMPARE(SimControl::CallCount("DevSyncTime"), 3);
    QCOMPARE(thread.GetFailures(),
             (QList<QPair<qint64, int>>{qMakePair(qint64(2), int(SVC_ERR_TIMEOUT)), qMakePair(qint64(8), 5023)}));
    QVERIFY(SimControl::SyncedTime(3) > 0);
    // The next run starts with a clean slate.
    thread.SetDevList({3});
    Run(&thread);
    // The failures of the first run are gone after a run whose only device succeeds.
    QVERIFY(thread.GetFailures().isEmpty());
}

TORVEL_TEST_MAIN(TestDeviceWorkers)
#include "tst_device_workers.moc"

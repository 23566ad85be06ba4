// The status window's worker over demo rows (NVR-HQ, its eight cameras, PTZ Dome), and the
// library's recording and disk answers it relies on.

#include "TestMain.h"
#include "refresh_status_thread.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;

namespace {

// Builds ten rows in display order: device 1 as a device row, eight camera rows that carry device
// 1's id, then device 2 as a device row. The library fills each device row by its id, so the codes
// come from the simulated site.
QList<CDevStatusBean> DemoRows()
{
    CServiceManager* pSvc = CServiceManager::GetInstance();
    QList<CDevStatusBean> rows;
    CDevStatusBean nvr;
    nvr.m_bIsDev = 1;
    pSvc->DevGetElement(1, nvr.m_deviceInfo);
    rows.append(nvr);
    for (int n = 0; n < 8; ++n) {
        CDevStatusBean cam;
        cam.m_bIsDev = 0;
        cam.m_nDevId = static_cast<int>(nvr.m_deviceInfo.m_lDevId);
        // Camera codes follow the recorder's code. n 0 takes it unchanged and n 1 to 7 append a
        // dash and the number, so a code X gives X, X-1 up to X-7 at list indices 1 to 8.
        cam.m_cameraInfo.m_strCameraCode =
            nvr.m_deviceInfo.m_strDevCode + (n == 0 ? std::string() : "-" + std::to_string(n));
        rows.append(cam);
    }
    CDevStatusBean dome;
    dome.m_bIsDev = 1;
    pSvc->DevGetElement(2, dome.m_deviceInfo);
    rows.append(dome);
    return rows;
}

// Picks the code a row is asked about: the device code for device rows, the camera code for camera
// rows.
std::string CodeOf(const CDevStatusBean& row)
{
    return row.m_bIsDev ? row.m_deviceInfo.m_strDevCode : row.m_cameraInfo.m_strCameraCode;
}

// The rows with their recording flags as the library answers now.
QList<CDevStatusBean> RowsAsNow()
{
    QList<CDevStatusBean> rows = DemoRows();
    for (CDevStatusBean& row : rows)
        row.m_bRecording = RefreshStatusThread::IsRecording(CodeOf(row)) ? 1 : 0;
    return rows;
}

// Runs one pass; the disk records it hands over are freed here, their states kept.
struct Pass
{
    // The spies connect here, before the thread starts, so no signal of the pass is missed.
    explicit Pass(RefreshStatusThread& thread)
        : pThread(&thread), rec(&thread, &RefreshStatusThread::rec_status_changed),
          disk(&thread, &RefreshStatusThread::disk_status_changed)
    {
    }
    // Fails the test if the pass has not ended within 20 seconds, then turns the disk reports into
    // states.
    void Run(RefreshStatusThread& thread)
    {
        thread.start();
        QVERIFY(thread.wait(20000));
        Collect();
    }
    void Collect()
    {
        for (const QList<QVariant>& args : qAsConst(disk)) {
            // Each disk report carries the device id and a handle. TakeDisk turns the handle into
            // an owned record, which the unique_ptr frees at the end of this iteration once its
            // state is copied.
            const std::unique_ptr<CDiskListInfo> pInfo = pThread->TakeDisk(args.at(1).value<quintptr>());
            diskStates.append(qMakePair(static_cast<qint64>(args.at(0).value<long>()), pInfo->m_nState));
        }
        // Clearing the spy keeps a later Collect from taking the same handles a second time.
        disk.clear();
    }
    RefreshStatusThread* pThread;
    QSignalSpy rec;
    QSignalSpy disk;
    QList<QPair<qint64, int>> diskStates;
};

} // namespace

class TestRefreshStatus : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
        SimControl::ResetCallCounts();
    }
    void cleanup() { m_pSite.reset(); }

    void libraryAnswers();
    void emptyList();
    void stoppedBeforeTheStart();
    void unchangedStatesStayQuiet();
    void cameraGoingOffline();
    void refusedDiskQuery();
    void stopDuringAPassAndRestart();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestRefreshStatus::libraryAnswers()
{
    // Starts nonzero so the check below proves that the unknown code resets the result to 0.
    int nResult = 7;
    const N_TIME_T tNow = static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
    QCOMPARE(m_pSite->svc()->AvIsRecording("no such code", tNow, nResult), int(SVC_ERR_NOT_FOUND));
    QCOMPARE(nResult, 0);
    // The offline camera of the recorder never records.
    CDeviceBean nvr;
    QCOMPARE(m_pSite->svc()->DevGetElement(1, nvr), 0);
    QCOMPARE(m_pSite->svc()->AvIsRecording(nvr.m_strDevCode + "-6", tNow, nResult), 0);
    QCOMPARE(nResult, 0);
    // A device records when any of its cameras does.
    bool bAnyCamera = false;
    for (int n = 0; n < 8; ++n) {
        int nCam = 0;
        m_pSite->svc()->AvIsRecording(nvr.m_strDevCode + (n ? "-" + std::to_string(n) : std::string()), tNow, nCam);
        bAnyCamera = bAnyCamera || nCam != 0;
    }
    // The device's own answer must equal the OR of its eight cameras collected above.
    QCOMPARE(m_pSite->svc()->AvIsRecording(nvr.m_strDevCode, tNow, nResult), 0);
    QCOMPARE(nResult != 0, bAnyCamera);

    CDiskListInfo disks;
    QCOMPARE(m_pSite->svc()->DevGetDiskStatus(1, disks), 0);
    QCOMPARE(disks.m_nState, 2);
    QVERIFY(disks.m_nTotalMB > disks.m_nUsedMB && disks.m_nUsedMB > 0);
    // Device 6 reports state 1 with exactly one of its disks in state 5.
    QCOMPARE(m_pSite->svc()->DevGetDiskStatus(6, disks), 0);
    QCOMPARE(disks.m_nState, 1);
    QCOMPARE(std::count_if(disks.m_listDisk.begin(), disks.m_listDisk.end(),
                           [](const CDiskInfo& d) { return d.m_nState == 5; }),
             1L);
    QCOMPARE(m_pSite->svc()->DevGetDiskStatus(2, disks), int(SVC_ERR_NOT_SUPPORTED));
    // A status set for device 6 becomes the return code of its disk query.
    QCOMPARE(SimControl::SetDeviceStatus(6, 5023), 0);
    QCOMPARE(m_pSite->svc()->DevGetDiskStatus(6, disks), 5023);
}

void TestRefreshStatus::emptyList()
{
    RefreshStatusThread thread;
    Pass pass(thread);
    pass.Run(thread);
    QCOMPARE(pass.rec.count(), 0);
    QVERIFY(pass.diskStates.isEmpty());
    QCOMPARE(thread.m_nResult, 0);
}

void TestRefreshStatus::stoppedBeforeTheStart()
{
    RefreshStatusThread thread;
    thread.m_listDev = DemoRows();
    // Set before the start, so the pass asks the library nothing.
    thread.m_bStop = true;
    Pass pass(thread);
    pass.Run(thread);
    QCOMPARE(SimControl::CallCount("AvIsRecording"), 0);
    QCOMPARE(pass.rec.count(), 0);
}

void TestRefreshStatus::unchangedStatesStayQuiet()
{
    RefreshStatusThread thread;
    thread.m_listDev = RowsAsNow();
    // RowsAsNow already queried the library; resetting here makes the counts below cover only the
    // pass.
    SimControl::ResetCallCounts();
    Pass pass(thread);
    pass.Run(thread);
    QCOMPARE(pass.rec.count(), 0);
    // One recording question per row: the recorder, its eight cameras and the dome.
    QCOMPARE(SimControl::CallCount("AvIsRecording"), 10);
    // Only the recorder's disks are asked for, not the dome's; they are reported every pass.
    QCOMPARE(SimControl::CallCount("DevGetDiskStatus"), 1);
    QCOMPARE(pass.diskStates, (QList<QPair<qint64, int>>{qMakePair(qint64(1), 2)}));
}

void TestRefreshStatus::cameraGoingOffline()
{
    QList<CDevStatusBean> rows = RowsAsNow();
    // The recorder's first camera shares the recorder's code; the others are numbered.
    int nCamera = -1;
    // Index 1 is the camera that shares the recorder's code, so the search starts at index 2; row
    // i holds the code ending in i-1.
    for (int i = 2; i <= 8 && nCamera < 0; ++i) {
        if (rows.at(i).m_bRecording)
            nCamera = i;
    }
    if (nCamera < 0)
        QSKIP("no camera of the recorder records in this hour");
    // Channel nCamera - 1 matches the row's code suffix. For example, row 3 holds the code ending
    // in -2 and takes channel 2 of device 1 offline.
    QCOMPARE(SimControl::SetChannelStatus(MakeChnId(1, nCamera - 1), 5023), 0);
    // The recorder itself may still record through another camera; only the camera's row must change.
    rows[0].m_bRecording = RefreshStatusThread::IsRecording(rows.at(0).m_deviceInfo.m_strDevCode) ? 1 : 0;
    RefreshStatusThread thread;
    thread.m_listDev = rows;
    Pass pass(thread);
    pass.Run(thread);
    // Exactly one report, for that camera, saying it no longer records.
    QCOMPARE(pass.rec.count(), 1);
    QCOMPARE(pass.rec.at(0).at(0).toString(), QString::fromStdString(rows.at(nCamera).m_cameraInfo.m_strCameraCode));
    QCOMPARE(pass.rec.at(0).at(1).toBool(), false);
}

void TestRefreshStatus::refusedDiskQuery()
{
    RefreshStatusThread thread;
    thread.m_listDev = RowsAsNow();
    // Only the single disk query of the pass fails with a timeout.
    SimControl::FailNext("DevGetDiskStatus", 1, SVC_ERR_TIMEOUT);
    Pass pass(thread);
    pass.Run(thread);
    // A refused query is still reported, with state -1 for device 1.
    QCOMPARE(pass.diskStates, (QList<QPair<qint64, int>>{qMakePair(qint64(1), -1)}));
}

void TestRefreshStatus::stopDuringAPassAndRestart()
{
    RefreshStatusThread thread;
    thread.m_listDev = RowsAsNow();
    SimControl::ResetCallCounts();
    // Holding the first question for 500 ms lets the stop below land while the first row is in
    // progress.
    SimControl::DelayNext("AvIsRecording", 1, 500);
    Pass pass(thread);
    thread.start();
    QTRY_COMPARE(SimControl::CallCount("AvIsRecording"), 1);
    // Set while the first call is still held, so the pass stops before the second row.
    thread.m_bStop = true;
    QVERIFY(thread.wait(10000));
    pass.Collect();
    // The first row was finished, disks included; nothing after it was asked.
    QCOMPARE(SimControl::CallCount("AvIsRecording"), 1);
    QCOMPARE(pass.diskStates.size(), 1);

    thread.m_bStop = false;
    SimControl::ResetCallCounts();
    // Collect appends, so the first pass's states are dropped before the second pass.
    pass.diskStates.clear();
    pass.Run(thread);
    QCOMPARE(SimControl::CallCount("AvIsRecording"), 10);
    QCOMPARE(pass.diskStates.size(), 1);
}

TORVEL_TEST_MAIN(TestRefreshStatus)
#include "tst_refresh_status.moc"

// The device-status window: which devices get rows, opening a recorder into its cameras, the
// recording and disk reports of its pass, what a reload carries over, and its texts.

#include "TestMain.h"
#include "c_status_window.h"
#include "dev_status_table_view.h"
#include "dev_status_view_delegate.h"
#include "encode_dev_status_model_ex.h"

#include "SimControl.h"
#include "TestSite.h"

#include "custom_check.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

using testsupport::LoggedInSite;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Returns the index of the first device row with this id, or -1 if there is none.
int RowOfDevice(const QList<CDevStatusBean>& lst, DEV_ID lDevId)
{
    for (int i = 0; i < lst.size(); ++i) {
        if (lst.at(i).m_bIsDev && lst.at(i).m_deviceInfo.m_lDevId == lDevId)
            return i;
    }
    return -1;
}

// Waits for the pass of the last reload to end and its reports to arrive.
bool PassDone(CStatusWindow& window)
{
    const bool bEnded = window.GetStatusThread()->wait(20000);
    QApplication::processEvents();
    QApplication::processEvents();
    return bEnded;
}

// Collects the column 0 text of every model row, top to bottom, for comparing row order.
QStringList Names(CStatusWindow& window)
{
    QStringList lst;
    for (int row = 0; row < window.GetModel()->rowCount(); ++row)
        lst << window.GetModel()->index(row, 0).data().toString();
    return lst;
}

} // namespace

class TestStatusWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
    }
    void cleanup() { m_pSite.reset(); }

    void rowsOfRecordersAndCameras();
    void expandAndCollapse();
    void diskReportsAndSummary();
    void diskSummary_data();
    void diskSummary();
    void diskToolTip();
    void recordingFlagsCarryOverAReload();
    void emptyCodeChangesNothing();
    void refreshStopsARunningPass();
    void cellLooks_data();
    void cellLooks();
    void autoRefreshTimer();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
};

void TestStatusWindow::rowsOfRecordersAndCameras()
{
    CStatusWindow window;
    // 0 means the device list was read; the pass then runs on the window's worker.
    QCOMPARE(window.RefreshStatus(), 0);
    QVERIFY(PassDone(window));
    const QList<CDevStatusBean>& shown = window.ShownRows();
    // Only device rows at first; a recorder and a dome, but not the decoder or the alarm host.
    for (const CDevStatusBean& row : shown)
        QVERIFY(row.m_bIsDev);
    QVERIFY(RowOfDevice(shown, 1) >= 0);
    QVERIFY(RowOfDevice(shown, 2) >= 0);
    // Every device row, shown or not, has one of the four types below.
    for (const CDevStatusBean& row : window.AllRows()) {
        if (row.m_bIsDev) {
            const int nType = row.m_deviceInfo.m_nDevType;
            QVERIFY2(nType == 1 || nType == 2 || nType == 36868 || nType == 36869, row.m_deviceInfo.m_strName.c_str());
        }
    }
    // The columns are 0 name, 1 type text, 2 address, 3 online, 4 recording and 5 disk summary.
    // The recorder's recording cell and the dome's disk cell are empty text, and FoldRole 1 marks
    // a closed row.
    const int nHq = RowOfDevice(shown, 1);
    QCOMPARE(window.GetModel()->index(nHq, 0).data().toString(), QStringLiteral("NVR-HQ"));
    QCOMPARE(window.GetModel()->index(nHq, 1).data().toString(), QStringLiteral("NVR"));
    QCOMPARE(window.GetModel()->index(nHq, 2).data().toString(), QStringLiteral("192.168.1.10"));
    QCOMPARE(window.GetModel()->index(nHq, 3).data().toBool(), true);
    QCOMPARE(window.GetModel()->index(nHq, 4).data().toString(), QString());
    QCOMPARE(window.GetModel()->index(nHq, 0).data(EncodeDevStatusModelEx::FoldRole).toInt(), 1);
    const int nDome = RowOfDevice(shown, 2);
    QCOMPARE(window.GetModel()->index(nDome, 1).data().toString(), QStringLiteral("IPC"));
    QCOMPARE(window.GetModel()->index(nDome, 5).data().toString(), QString());

    // A failed device query changes nothing.
    const int nRows = window.GetModel()->rowCount();
    // The reload fails with the library's code, and the table keeps its earlier rows.
    SimControl::FailNext("DevGetAllDevAndCameraMap", 1, SVC_ERR_DB_OPERATION);
    QCOMPARE(window.RefreshStatus(), int(SVC_ERR_DB_OPERATION));
    QCOMPARE(window.GetModel()->rowCount(), nRows);
}

void TestStatusWindow::expandAndCollapse()
{
    CStatusWindow window;
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    // The expected camera names come from the library's map for device 1, in its order.
    std::map<DEV_ID, std::list<CCameraInfo>> map;
    Svc()->DevGetAllDevAndCameraMap(map);
    QStringList lstCameras;
    for (const CCameraInfo& cam : map[1])
        lstCameras << QString::fromStdString(cam.m_strName);
    const QStringList lstBefore = Names(window);
    const int nHq = RowOfDevice(window.ShownRows(), 1);

    // A press on the fold sign opens the row: exactly its cameras, right below it.
    window.show();
    auto* pTable = window.findChild<DevStatusTableView*>(QStringLiteral("tableView"));
    const QRect cell = pTable->visualRect(window.GetModel()->index(nHq, 0));
    // A press at x 5 in the recorder's first cell hits the fold sign.
    QTest::mouseClick(pTable->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, cell.center().y()));
    QStringList lstOpen = lstBefore;
    for (int i = 0; i < lstCameras.size(); ++i)
        lstOpen.insert(nHq + 1 + i, lstCameras.at(i));
    QCOMPARE(Names(window), lstOpen);
    // FoldRole 2 marks an open row, and camera rows show the type Camera.
    QCOMPARE(window.GetModel()->index(nHq, 0).data(EncodeDevStatusModelEx::FoldRole).toInt(), 2);
    QCOMPARE(window.GetModel()->index(nHq + 1, 1).data().toString(), QStringLiteral("Camera"));
    // A press beside the sign opens nothing more.
    QTest::mouseClick(pTable->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, cell.center().y()));
    QCOMPARE(Names(window), lstOpen);

    // On an open row, OnExpandRow closes it again.
    window.OnExpandRow(nHq);
    QCOMPARE(Names(window), lstBefore);
    // A reload closes every row.
    window.OnExpandRow(nHq);
    window.RefreshStatus();
    // The rows are closed as soon as RefreshStatus returns, before its pass ends.
    QCOMPARE(Names(window), lstBefore);
    // Waits for the reload's pass before the window is destroyed.
    QVERIFY(PassDone(window));
}

void TestStatusWindow::diskReportsAndSummary()
{
    CStatusWindow window;
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    const int nHq = RowOfDevice(window.ShownRows(), 1);
    CDiskListInfo disks;
    QCOMPARE(Svc()->DevGetDiskStatus(1, disks), 0);
    // The disk cell is DiskSummary of the reported record, which matches a direct query of device
    // 1.
    QCOMPARE(window.GetModel()->index(nHq, 5).data().toString(), EncodeDevStatusModelEx::DiskSummary(disks));
    QVERIFY(window.GetModel()->index(nHq, 5).data().toString().startsWith(QStringLiteral("Normal(")));
    // An offline recorder answers no disks: "--".
    QCOMPARE(SimControl::SetDeviceStatus(6, SVC_ERR_REQUEST_TIMEOUT), 0);
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    const int nWarehouse = RowOfDevice(window.ShownRows(), 6);
    QCOMPARE(window.GetModel()->index(nWarehouse, 5).data().toString(), QStringLiteral("--"));
    QCOMPARE(window.GetModel()->index(nWarehouse, 3).data().toBool(), false);
}

void TestStatusWindow::diskSummary_data()
{
    QTest::addColumn<int>("nState");
    QTest::addColumn<int>("nTotal");
    QTest::addColumn<int>("nUsed");
    QTest::addColumn<QString>("strText");
    // Free space is total minus used: (953344 - 102400) / 1024 = 831 GB free of 953344 / 1024 =
    // 931 GB.
    QTest::newRow("normal") << 2 << 953344 << 102400 << "Normal(831GB/931GB)";
    QTest::newRow("abnormal") << 1 << 953344 << 102400 << "Abnormal(831GB/931GB)";
    // State -1, a failed query, shows -- whatever the amounts.
    QTest::newRow("no answer") << -1 << 953344 << 102400 << "--";
    QTest::newRow("no disk") << 0 << 0 << 0 << "No disk";
    // A state outside the known ones gives empty text.
    QTest::newRow("unknown state") << 7 << 953344 << 0 << "";
    // 2147483647 / 1024 leaves 2097151 GB with the fraction dropped, and used 0 makes free equal
    // total.
    QTest::newRow("largest amounts") << 2 << 2147483647 << 0 << "Normal(2097151GB/2097151GB)";
}

void TestStatusWindow::diskSummary()
{
    QFETCH(int, nState);
    QFETCH(int, nTotal);
    QFETCH(int, nUsed);
    QFETCH(QString, strText);
    CDiskListInfo info;
    info.m_nState = nState;
    info.m_nTotalMB = nTotal;
    info.m_nUsedMB = nUsed;
    QCOMPARE(EncodeDevStatusModelEx::DiskSummary(info), strText);
}

void TestStatusWindow::diskToolTip()
{
    CStatusWindow window;
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    window.show();
    const int nHq = RowOfDevice(window.ShownRows(), 1);
    // The recorder's disks as its pass reported them, made into two known ones.
    CDiskListInfo info;
    info.m_nState = 2;
    info.m_nTotalMB = 953344;
    info.m_nUsedMB = 102400;
    CDiskInfo first;
    first.m_nDiskNo = 1;
    first.m_nState = 3;
    CDiskInfo second;
    second.m_nDiskNo = 2;
    second.m_nState = 0;
    info.m_listDisk = {first, second};
    // Hand the record over as the pass does.
    window.OnDiskChanged(1L, reinterpret_cast<quintptr>(new CDiskListInfo(info)));
    window.mouseEnterDevView(window.GetModel()->index(nHq, 5));
    // The tip has one line per disk: state 3 reads Running and state 0 reads No disk.
    QCOMPARE(QToolTip::text(), QStringLiteral("Disk1 : Running\nDisk2 : No disk"));
    // Another column, or a recorder without an answer: no tip.
    window.mouseEnterDevView(window.GetModel()->index(nHq, 4));
    // QTRY is used because the tip may hide only after a delay.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestStatusWindow::recordingFlagsCarryOverAReload()
{
    CStatusWindow window;
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    const int nDome = RowOfDevice(window.ShownRows(), 2);
    const QString strCode = QString::fromStdString(window.ShownRows().at(nDome).m_deviceInfo.m_strDevCode);
    // The window learns a state the pass will not contradict: the pass is stopped at its first
    // row from now on.
    window.OnRecStatusChanged(strCode, true);
    QCOMPARE(window.GetModel()->index(nDome, 4).data().toString(), QStringLiteral("true"));
    // The reload's pass is held 3 seconds on its first question, so the check below sees the row
    // as the reload left it, before any report arrives.
    SimControl::DelayNext("AvIsRecording", 1, 3000);
    window.RefreshStatus();
    // The dome's row index is looked up again after the reload.
    QCOMPARE(window.GetModel()->index(RowOfDevice(window.ShownRows(), 2), 4).data().toString(), QStringLiteral("true"));
    // Stops the pass after its held first row, so the test need not wait for every row.
    window.GetStatusThread()->m_bStop = true;
    QVERIFY(PassDone(window));
}

void TestStatusWindow::emptyCodeChangesNothing()
{
    CStatusWindow window;
    window.RefreshStatus();
    QVERIFY(PassDone(window));
    const int nHq = RowOfDevice(window.ShownRows(), 1);
    // The recorder is opened so that its cameras are shown too.
    window.OnExpandRow(nHq);
    QList<int> lstBefore;
    for (const CDevStatusBean& row : window.AllRows())
        lstBefore << row.m_bRecording;
    // Some row does not record (the recorder's offline camera at least), so a report that
    // reached every row would show.
    QVERIFY(lstBefore.contains(0));
    // A report with an empty code must match no row.
    window.OnRecStatusChanged(QString(), true);
    QList<int> lstAfter;
    for (const CDevStatusBean& row : window.AllRows())
        lstAfter << row.m_bRecording;
    QCOMPARE(lstAfter, lstBefore);
}

void TestStatusWindow::refreshStopsARunningPass()
{
    CStatusWindow window;
    SimControl::ResetCallCounts();
    // The first row's question hangs; Refresh stops that pass at its next row.
    SimControl::DelayNext("AvIsRecording", 1, 1500);
    window.RefreshStatus();
    QTRY_COMPARE(SimControl::CallCount("AvIsRecording"), 1);
    // The refresh button stops the running pass and starts a new one.
    window.findChild<QPushButton*>(QStringLiteral("btnPublic"))->click();
    // The old pass asked one row only; the new one asks every row once.
    QVERIFY(PassDone(window));
    // One call comes from the stopped pass, plus one per row of the new pass.
    QCOMPARE(SimControl::CallCount("AvIsRecording"), 1 + window.AllRows().size());
}

void TestStatusWindow::cellLooks_data()
{
    QTest::addColumn<QString>("strValue");
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strIcon");
    // Recording values map to Yes, No or -- with an icon; any other text, such as a disk summary,
    // passes through with no icon.
    QTest::newRow("recording") << "true"
                               << "Yes"
                               << ":/pic/status/recording.png";
    QTest::newRow("not recording") << "false"
                                   << "No"
                                   << ":/pic/status/not_recording.png";
    QTest::newRow("unreachable") << "NA"
                                 << "--"
                                 << ":/pic/status/not_recording.png";
    QTest::newRow("disk text") << "Normal(831GB/931GB)"
                               << "Normal(831GB/931GB)"
                               << "";
}

void TestStatusWindow::cellLooks()
{
    QFETCH(QString, strValue);
    QFETCH(QString, strText);
    QFETCH(QString, strIcon);
    QString strGotText;
    QString strGotIcon;
    DevStatusViewDelegate::StateLook(strValue, strGotText, strGotIcon);
    QCOMPARE(strGotText, strText);
    QCOMPARE(strGotIcon, strIcon);
}

void TestStatusWindow::autoRefreshTimer()
{
    CStatusWindow window;
    auto* pTimer = window.findChild<QTimer*>(QStringLiteral("autoRefreshTimer"));
    auto* pSpin = window.findChild<QSpinBox*>(QStringLiteral("spinBox"));
    // The interval spin starts at 30.
    QCOMPARE(pSpin->value(), 30);
    pSpin->setValue(12);
    // Changing the spin alone does not start the timer.
    QVERIFY(!pTimer->isActive());
    window.findChild<CustomCheck*>(QStringLiteral("checkBox"))->setChecked(true);
    window.on_checkBox_clicked();
    QVERIFY(pTimer->isActive());
    // The interval is the spin value in seconds, so 12 gives 12000 ms.
    QCOMPARE(pTimer->interval(), 12000);
    window.findChild<CustomCheck*>(QStringLiteral("checkBox"))->setChecked(false);
    window.on_checkBox_clicked();
    // Unchecking stops the timer.
    QVERIFY(!pTimer->isActive());
}

TORVEL_TEST_MAIN(TestStatusWindow)
#include "tst_status_window.moc"

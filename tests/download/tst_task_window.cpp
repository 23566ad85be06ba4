// The task window as the main window uses it: whether downloads still run, stopping them all,
// the status signal after each task report, and which tab ShowTab brings forward.

#include "task_window.h"

#include "SimControl.h"
#include "TestSite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using testsupport::LoggedInSite;

namespace {

const int kWaitMs = 20000;

N_TIME_T Now()
{
    return static_cast<N_TIME_T>(QDateTime::currentSecsSinceEpoch());
}

QPushButton* TabButton(TaskWindow& window, const QString& strText)
{
    for (QPushButton* pBtn : window.findChildren<QPushButton*>()) {
        if (pBtn->text() == strText)
            return pBtn;
    }
    return nullptr;
}

} // namespace

class TestTaskWindow : public QObject
{
    Q_OBJECT

private slots:
    void stopAllEndsRunningDownloads()
    {
        LoggedInSite site;
        QVERIFY(site.isLoggedIn());
        TaskWindow window;
        QSignalSpy spyStatus(&window, &TaskWindow::update_status);
        QVERIFY(!window.HasRunningTask());
        window.StopAllTasks(); // nothing to stop

        // Long spans at normal speed stay in progress long enough to be stopped.
        const N_TIME_T tEnd = Now() - 7200;
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                 0);
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 2), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(window.HasRunningTask(), kWaitMs);
        QVERIFY(spyStatus.count() > 0);

        window.StopAllTasks();
        // The window learns of the stop only from the library's reports.
        QTRY_VERIFY_WITH_TIMEOUT(!window.HasRunningTask(), kWaitMs);
    }

    void finishedDownloadIsNotRunning()
    {
        LoggedInSite site;
        TaskWindow window;
        QSignalSpy spyStatus(&window, &TaskWindow::update_status);
        const N_TIME_T tEnd = Now() - 7200;
        QCOMPARE(site.svc()->AvRecordStartDownload(MakeChnId(1, 0), RECORD_SRC_CENTER, 18, tEnd - 600, tEnd, 2), 0);
        QTRY_VERIFY_WITH_TIMEOUT(spyStatus.count() > 0, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window.HasRunningTask(), kWaitMs);
        // Every report was handled: waiting, progress and completion each gave a signal.
        QVERIFY(SimControl::WaitEventsDelivered());
        QTRY_VERIFY(spyStatus.count() >= 2);
    }

    void reportOfAnUnknownTaskIsIgnored()
    {
        LoggedInSite site;
        TaskWindow window;
        QSignalSpy spyStatus(&window, &TaskWindow::update_status);
        // A Downloading report for a task the window never saw waiting adds no row.
        auto pTask = std::make_shared<CDownloadTaskBean>();
        pTask->m_nTaskId = 4242;
        pTask->m_nStatus = 0;
        CEventBean event(69, 0, 0, 1);
        event.m_pDownloadTask = pTask;
        SimControl::RaiseEvent(EVENT_GROUP_TASK, event);
        QTRY_COMPARE_WITH_TIMEOUT(spyStatus.count(), 1, kWaitMs);
        QVERIFY(!window.HasRunningTask());
    }

    void detachesWhenDestroyed()
    {
        LoggedInSite site;
        auto* pWindow = new TaskWindow;
        const void* pObserver = static_cast<IObserver<CEventBean>*>(pWindow);
        QVERIFY(SimControl::IsObserverAttached(pObserver));
        delete pWindow;
        QVERIFY(!SimControl::IsObserverAttached(pObserver));
    }

    void showTabSelectsTheTab_data()
    {
        QTest::addColumn<QList<int>>("tabs");
        QTest::addColumn<bool>("downloadShown");
        QTest::newRow("start") << QList<int>() << true;
        QTest::newRow("configuration") << QList<int>{2} << false;
        QTest::newRow("configuration then download") << QList<int>{2, 1} << true;
        QTest::newRow("0 changes nothing") << QList<int>{2, 0} << false;
        QTest::newRow("3 changes nothing") << QList<int>{3} << true;
        QTest::newRow("-1 changes nothing") << QList<int>{2, -1} << false;
    }

    void showTabSelectsTheTab()
    {
        QFETCH(QList<int>, tabs);
        QFETCH(bool, downloadShown);
        LoggedInSite site;
        TaskWindow window;
        for (int nTab : tabs)
            window.ShowTab(nTab);
        QWidget* pDownload = window.findChild<QWidget*>(QStringLiteral("tab_download"));
        QWidget* pConfig = window.findChild<QWidget*>(QStringLiteral("tab_devmaintenance"));
        QPushButton* pBtnDownload = TabButton(window, QStringLiteral("Recording Download"));
        QPushButton* pBtnConfig = TabButton(window, QStringLiteral("Batch Configuration"));
        QVERIFY(pDownload && pConfig && pBtnDownload && pBtnConfig);
        QCOMPARE(!pDownload->isHidden(), downloadShown);
        QCOMPARE(!pConfig->isHidden(), !downloadShown);
        QCOMPARE(pBtnDownload->isChecked(), downloadShown);
        QCOMPARE(pBtnConfig->isChecked(), !downloadShown);
    }

    void tabButtonsSwitchTabs()
    {
        LoggedInSite site;
        TaskWindow window;
        window.show();
        QPushButton* pBtnDownload = TabButton(window, QStringLiteral("Recording Download"));
        QPushButton* pBtnConfig = TabButton(window, QStringLiteral("Batch Configuration"));
        QVERIFY(pBtnDownload && pBtnConfig);
        QTest::mouseClick(pBtnConfig, Qt::LeftButton);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("tab_download"))->isHidden());
        QTest::mouseClick(pBtnDownload, Qt::LeftButton);
        QVERIFY(!window.findChild<QWidget*>(QStringLiteral("tab_download"))->isHidden());
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("tab_devmaintenance"))->isHidden());
    }
};

QTEST_MAIN(TestTaskWindow)
#include "tst_task_window.moc"

// The task window as the operator and the main window use it: rows that follow the library's
// reports, the row buttons and the tool buttons over real and reported downloads, opening files
// and folders, the batch-configuration tab, and what the main window asks of it.

#include "TestMain.h"
#include "CellsFit.h"
#include "task_window.h"

#include "download_info_model.h"
#include "download_task_item.h"
#include "my_messag_box.h"
#include "record_download_delegate.h"
#include "rec_download_table_view.h"
#include "task_tree_item.h"
#include "task_tree_model.h"
#include "task_tree_view_ex.h"
#include "txt_err_code.h"
#include "upgrade_delegate.h"

#include "DownloadReports.h"
#include "ScheduleBeans.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QAbstractItemModelTester>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

const int kWaitMs = 20000;
// Reported tasks carry ids far above those of the real downloads of the tests.
const unsigned int kSynthetic = 1000000;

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

RecDownloadTableView* Table(TaskWindow& window)
{
    return window.findChild<RecDownloadTableView*>(QStringLiteral("tableView_RecDownload"));
}

DownloadInfoModel* Model(TaskWindow& window)
{
    return qobject_cast<DownloadInfoModel*>(Table(window)->model());
}

TaskTreeModel* Tree(TaskWindow& window)
{
    return qobject_cast<TaskTreeModel*>(window.findChild<TaskTreeViewEx*>(QStringLiteral("treeView_device"))->model());
}

// The task ids of the rows, top to bottom (reported tasks by their own short ids).
QList<unsigned int> RowIds(TaskWindow& window)
{
    QList<unsigned int> lst;
    DownloadInfoModel* pModel = Model(window);
    for (int row = 0; row < pModel->rowCount(); ++row) {
        const unsigned int nId = pModel->TaskAt(row)->m_oTask.m_nTaskId;
        lst << (nId > kSynthetic ? nId - kSynthetic : nId);
    }
    return lst;
}

int RowOf(TaskWindow& window, unsigned int nTaskId)
{
    return RowIds(window).indexOf(nTaskId);
}

int StatusOf(TaskWindow& window, unsigned int nTaskId)
{
    const int row = RowOf(window, nTaskId);
    return row < 0 ? -1 : Model(window)->TaskAt(row)->m_oTask.m_nStatus;
}

// A press on a cell of the table, as the operator's click on a row button.
void Press(TaskWindow& window, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    RecDownloadTableView* pTable = Table(window);
    const QRect rc = pTable->visualRect(pTable->model()->index(row, column));
    QTest::mouseClick(pTable->viewport(), button, Qt::NoModifier, rc.center());
}

// Raises a download report as the library would, and waits until the window has handled it.
void Report(TaskWindow& window, const CDownloadTaskBean& task)
{
    QSignalSpy spy(&window, &TaskWindow::update_status);
    CEventBean event(EVENT_TASK_REPORT, task.m_nTaskId, task.m_nStatus, 1);
    event.m_pDownloadTask = std::make_shared<const CDownloadTaskBean>(task);
    SimControl::RaiseEvent(EVENT_GROUP_TASK, event);
    QVERIFY(spy.wait(kWaitMs));
}

CDownloadTaskBean Task(unsigned int nId, int nStatus, CHN_ID lChn = MakeChnId(1, 1))
{
    CDownloadTaskBean task;
    task.m_nTaskId = kSynthetic + nId;
    task.m_nStatus = nStatus;
    task.m_lChnId = lChn;
    task.m_lBeginTime = Now() - 3600;
    task.m_lEndTime = Now() - 1800;
    task.m_strFileName = "file.avi";
    return task;
}

// A row known to the window in the given status (entered through its Waiting report).
void AddRow(TaskWindow& window, const CDownloadTaskBean& task)
{
    CDownloadTaskBean waiting = task;
    waiting.m_nStatus = DOWNLOAD_STATUS_WAITING;
    Report(window, waiting);
    if (task.m_nStatus != DOWNLOAD_STATUS_WAITING)
        Report(window, task);
    // A late report of an earlier test's download also raises update_status: wait for this
    // row's own state, so that a click does not meet the row still Waiting.
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(window, task.m_nTaskId - kSynthetic), task.m_nStatus, kWaitMs);
}

// Catches the URLs the window opens.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> lstUrls;

public slots:
    void Open(const QUrl& url) { lstUrls << url; }
};

// Reports the batch events of a configuration as the library does, and waits for the window.
void RaiseBatch(TaskWindow& window, int nTaskId, const QList<CHN_ID>& lstChn)
{
    QSignalSpy spy(&window, &TaskWindow::update_status);
    CEventBean event(EVENT_TASK_REPORT, 0, nTaskId, 2);
    for (CHN_ID lChn : lstChn)
        event.m_listEntry.emplace_back(lChn);
    SimControl::RaiseEvent(EVENT_GROUP_TASK, event);
    QVERIFY(spy.wait(kWaitMs));
}

void RaiseResult(TaskWindow& window, int nTaskId, CHN_ID lChn, int nResult)
{
    QSignalSpy spy(&window, &TaskWindow::update_status);
    CEventBean event(EVENT_TASK_REPORT, 0, nTaskId, 3);
    auto pResult = std::make_shared<CNewSubRecplanBean>();
    pResult->m_nBatchTaskId = nTaskId;
    pResult->m_lChnId = lChn;
    pResult->m_nResult = nResult;
    event.m_pRecplanResult = pResult;
    SimControl::RaiseEvent(EVENT_GROUP_TASK, event);
    QVERIFY(spy.wait(kWaitMs));
}

} // namespace

class TestTaskWindow : public QObject
{
    Q_OBJECT

private slots:
    // One site for the program: each test stops what it started.
    void initTestCase()
    {
        m_pSite.reset(new LoggedInSite);
        QVERIFY(m_pSite->isLoggedIn());
    }
    void cleanupTestCase() { m_pSite.reset(); }
    void init()
    {
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        m_pMessages.reset(new Messages);
        SimControl::ResetCallCounts();
    }
    void cleanup()
    {
        SimControl::ClearFaults();
        m_pMessages.reset();
    }

    // Rows follow the reports: a task enters on Waiting, on top; a report of an unknown task in
    // any other state is dropped; every Finished or Stopped report is told.
    void rowStates_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QList<unsigned int>>("rows");
        QTest::addColumn<QStringList>("messages");
        const QString strCreated = QStringLiteral("A recording download task is created(Lobby Entrance).");
        const QString strDone = QStringLiteral("Recording download(Lobby Entrance) completed.");
        const QString strStopped = QStringLiteral("Recording download(Lobby Entrance) stopped.");
        QTest::newRow("unknown and downloading: ignored")
            << QList<int>{7} << QList<int>{DOWNLOAD_STATUS_DOWNLOADING} << QList<unsigned int>() << QStringList();
        QTest::newRow("unknown and finished: ignored")
            << QList<int>{7} << QList<int>{DOWNLOAD_STATUS_FINISHED} << QList<unsigned int>() << QStringList();
        QTest::newRow("waiting enters on top")
            << QList<int>{7, 8} << QList<int>{DOWNLOAD_STATUS_WAITING, DOWNLOAD_STATUS_WAITING}
            << QList<unsigned int>{8, 7} << QStringList{strCreated, strCreated};
        QTest::newRow("progress says nothing")
            << QList<int>{7, 7} << QList<int>{DOWNLOAD_STATUS_WAITING, DOWNLOAD_STATUS_DOWNLOADING}
            << QList<unsigned int>{7} << QStringList{strCreated};
        QTest::newRow("finished twice, told twice")
            << QList<int>{7, 7, 7}
            << QList<int>{DOWNLOAD_STATUS_WAITING, DOWNLOAD_STATUS_FINISHED, DOWNLOAD_STATUS_FINISHED}
            << QList<unsigned int>{7} << QStringList{strCreated, strDone, strDone};
        QTest::newRow("stopped") << QList<int>{7, 7} << QList<int>{DOWNLOAD_STATUS_WAITING, DOWNLOAD_STATUS_STOPPED}
                                 << QList<unsigned int>{7} << QStringList{strCreated, strStopped};
    }
    void rowStates()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QList<int>, statuses);
        QFETCH(QList<unsigned int>, rows);
        QFETCH(QStringList, messages);
        const CHN_ID lChn = testsupport::VideoChannelNamed(QStringLiteral("Lobby Entrance"));
        QVERIFY(lChn != 0);
        TaskWindow window;
        for (int i = 0; i < ids.size(); ++i)
            Report(window, Task(ids[i], statuses[i], lChn));
        QCOMPARE(RowIds(window), rows);
        QCOMPARE(m_pMessages->All(), messages);
        for (const PopMsg& msg : m_pMessages->Records()) {
            QCOMPARE(msg.nType, 3);
            QCOMPARE(msg.lTaskType, 1);
            QVERIFY(msg.strPath.empty());
        }
        if (!rows.isEmpty()) {
            QCOMPARE(StatusOf(window, ids.last()), statuses.last());
            QCOMPARE(QString::fromStdString(Model(window)->TaskAt(0)->m_strChnName), QStringLiteral("Lobby Entrance"));
        }
    }

    void runningTasksAndStopAll()
    {
        TaskWindow window;
        QVERIFY(!window.HasRunningTask());
        window.StopAllTasks(); // nothing to stop
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 0);

        // Long spans at normal speed stay in progress long enough to be stopped.
        const N_TIME_T tEnd = Now() - 7200;
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(
                m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, i), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                0);
        // Both rows first: stopping after the first report alone would leave the second running.
        QTRY_COMPARE_WITH_TIMEOUT(RowIds(window).size(), 2, kWaitMs);
        QVERIFY(window.HasRunningTask());
        window.StopAllTasks();
        // The window learns of the stop only from the library's reports.
        QTRY_VERIFY_WITH_TIMEOUT(!window.HasRunningTask(), kWaitMs);
        QCOMPARE(RowIds(window).size(), 2);
    }

    // Deleting a running row stops the task, then forgets it; nothing the library still had
    // on its way brings the row back.
    void deleteRunningRow_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::newRow("downloading") << false;
        QTest::newRow("waiting") << true;
    }
    void deleteRunningRow()
    {
        QFETCH(bool, waiting);
        TaskWindow window;
        window.show();
        const N_TIME_T tEnd = Now() - 7200;
        // Three run at once; the fourth waits its turn.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(
                m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, i), RECORD_SRC_CENTER, 18, tEnd - 6 * 3600, tEnd, 0),
                0);
        QTRY_COMPARE_WITH_TIMEOUT(RowIds(window).size(), 4, kWaitMs);
        // Newest on top: row 0 is the waiting one.
        QTRY_VERIFY_WITH_TIMEOUT(StatusOf(window, RowIds(window).last()) == DOWNLOAD_STATUS_DOWNLOADING, kWaitMs);
        const int row = waiting ? 0 : 3;
        const unsigned int nId = RowIds(window).at(row);
        QCOMPARE(StatusOf(window, nId), waiting ? int(DOWNLOAD_STATUS_WAITING) : int(DOWNLOAD_STATUS_DOWNLOADING));
        SimControl::ResetCallCounts();
        Press(window, row, 7);
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 1);
        QCOMPARE(SimControl::CallCount("AvRecordDownloadTaskClear"), 1);
        QVERIFY(!RowIds(window).contains(nId));
        QVERIFY(SimControl::WaitEventsDelivered());
        QTest::qWait(200);
        QVERIFY(SimControl::WaitEventsDelivered());
        QCoreApplication::processEvents();
        QVERIFY(!RowIds(window).contains(nId));
        QCOMPARE(RowIds(window).size(), 3);
        window.StopAllTasks();
    }

    void deleteFinishedRowOnlyForgets()
    {
        TaskWindow window;
        window.show();
        AddRow(window, Task(5, DOWNLOAD_STATUS_FINISHED));
        SimControl::ResetCallCounts();
        Press(window, 0, 7, Qt::RightButton);
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 0);
        QCOMPARE(SimControl::CallCount("AvRecordDownloadTaskClear"), 1);
        QVERIFY(RowIds(window).isEmpty());
    }

    // A stopped download resumes under its own id, from 0 and under a new file name, and runs
    // to its end.
    void resumeStartsOverUnderANewName()
    {
        TaskWindow window;
        window.show();
        const N_TIME_T tEnd = Now() - 7200;
        QCOMPARE(m_pSite->svc()->AvRecordStartDownload(MakeChnId(1, 1), RECORD_SRC_CENTER, 18, tEnd - 3600, tEnd, 0),
                 0);
        QTRY_COMPARE_WITH_TIMEOUT(RowIds(window).size(), 1, kWaitMs);
        const unsigned int nId = RowIds(window).first();
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(window, nId), int(DOWNLOAD_STATUS_DOWNLOADING), kWaitMs);
        Press(window, 0, 5); // stop
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(window, nId), int(DOWNLOAD_STATUS_STOPPED), kWaitMs);
        const std::string strOldName = Model(window)->TaskAt(0)->m_oTask.m_strFileName;

        testsupport::DownloadReports reports;
        Press(window, 0, 5); // resume
        QTRY_VERIFY_WITH_TIMEOUT(!reports.OfTask(nId).isEmpty(), kWaitMs);
        const CDownloadTaskBean first = reports.OfTask(nId).first();
        QCOMPARE(first.m_nStatus, int(DOWNLOAD_STATUS_WAITING));
        QCOMPARE(first.m_nProgress, 0);
        QVERIFY(first.m_strFileName != strOldName);
        QTRY_COMPARE_WITH_TIMEOUT(StatusOf(window, nId), int(DOWNLOAD_STATUS_FINISHED), 60000);
        QCOMPARE(RowIds(window), QList<unsigned int>{nId});
        const CDownloadTaskBean& done = Model(window)->TaskAt(0)->m_oTask;
        QCOMPARE(done.m_strFileName, first.m_strFileName);
        QVERIFY(QFileInfo(QFile::decodeName((done.m_strFolder + done.m_strFileName).c_str())).size() > 0);
        // The stopped file stays where it was.
        QVERIFY(QFileInfo::exists(QFile::decodeName((done.m_strFolder + strOldName).c_str())));
    }

    void clearFinishedKeepsRunningRowsInOrder()
    {
        TaskWindow window;
        // Listed newest first: 5 Downloading, 4 Finished, 3 Waiting, 2 Stopped, 1 No Recording.
        AddRow(window, Task(1, DOWNLOAD_STATUS_NO_RECORDING));
        AddRow(window, Task(2, DOWNLOAD_STATUS_STOPPED));
        AddRow(window, Task(3, DOWNLOAD_STATUS_WAITING));
        AddRow(window, Task(4, DOWNLOAD_STATUS_FINISHED));
        AddRow(window, Task(5, DOWNLOAD_STATUS_DOWNLOADING));
        Model(window)->CheckAll();
        SimControl::ResetCallCounts();
        QSignalSpy spyReset(Model(window), &QAbstractItemModel::modelReset);
        window.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"))->click();
        QCOMPARE(RowIds(window), (QList<unsigned int>{5, 3}));
        QCOMPARE(SimControl::CallCount("AvRecordDownloadTaskClear"), 3);
        QCOMPARE(spyReset.count(), 1);
        // The checks of the rows that went went with them.
        QCOMPARE(Model(window)->CheckedIds().size(), 2);
        // Nothing left to clear: nothing asked.
        SimControl::ResetCallCounts();
        window.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"))->click();
        QCOMPARE(SimControl::CallCount("AvRecordDownloadTaskClear"), 0);
        QCOMPARE(RowIds(window), (QList<unsigned int>{5, 3}));
    }

    void stopDownloadOnCheckedRows()
    {
        TaskWindow window;
        QPushButton* pStop = window.findChild<QPushButton*>(QStringLiteral("IconToolBtn"));
        QVERIFY(pStop);
        // Nothing checked: told, nothing sent.
        pStop->click();
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select at least one record.")});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{1});

        AddRow(window, Task(1, DOWNLOAD_STATUS_FINISHED));
        AddRow(window, Task(2, DOWNLOAD_STATUS_FINISHED));
        window.findChild<QPushButton*>(QStringLiteral("HeaderBtn"))->click(); // "√"
        QCOMPARE(Model(window)->CheckedIds().size(), 2);
        SimControl::ResetCallCounts();
        pStop->click();
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 0);
        QVERIFY(Model(window)->CheckedIds().isEmpty());

        // Checked running rows are stopped, unchecked ones are not.
        AddRow(window, Task(3, DOWNLOAD_STATUS_DOWNLOADING));
        AddRow(window, Task(4, DOWNLOAD_STATUS_WAITING));
        QVERIFY(Model(window)->setData(Model(window)->index(RowOf(window, 3), 0), Qt::Checked, Qt::CheckStateRole));
        pStop->click();
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 1);
    }

    // Select-all compares with the rows on show: rows that went take their checks with them,
    // so the next press never turns the wrong way.
    void checkAllAfterRowsGo()
    {
        TaskWindow window;
        window.show();
        AddRow(window, Task(1, DOWNLOAD_STATUS_FINISHED));
        AddRow(window, Task(2, DOWNLOAD_STATUS_FINISHED));
        AddRow(window, Task(3, DOWNLOAD_STATUS_DOWNLOADING));
        DownloadInfoModel* pModel = Model(window);
        QPushButton* pSelectAll = window.findChild<QPushButton*>(QStringLiteral("HeaderBtn"));
        QCOMPARE(pSelectAll->text(), QStringLiteral("√"));
        pSelectAll->click();
        QCOMPARE(pModel->CheckedIds().size(), 3);
        window.findChild<QPushButton*>(QStringLiteral("IconToolBtn_Del"))->click();
        QCOMPARE(pModel->CheckedIds(), QList<int>{int(kSynthetic + 3)});
        pSelectAll->click(); // every row on show is checked: all go unchecked
        QVERIFY(pModel->CheckedIds().isEmpty());
        pSelectAll->click();
        QCOMPARE(pModel->CheckedIds(), QList<int>{int(kSynthetic + 3)});
        QCOMPARE(pModel->data(pModel->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // A press on a button cell unchecks every row; a check box changes only its row.
        Press(window, 0, 4);
        QVERIFY(pModel->CheckedIds().isEmpty());
        AddRow(window, Task(4, DOWNLOAD_STATUS_FINISHED));
        QVERIFY(pModel->setData(pModel->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(pModel->CheckedIds(), QList<int>{int(kSynthetic + 3)});
        // A row added above keeps the check on its task.
        QCOMPARE(pModel->data(pModel->index(RowOf(window, 3), 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        window.StopAllTasks();
    }

    // Files open as local-file URLs, whatever characters their names hold; a partial file is
    // revealed while it grows; the folder opens when there is no file.
    void openFilesAndFolders()
    {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/dl %1 #x-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString strFolder = dir.path() + QLatin1Char('/');
        UrlCatcher urls;
        TaskWindow window;
        window.show();

        CDownloadTaskBean finished = Task(1, DOWNLOAD_STATUS_FINISHED);
        finished.m_strFolder = QFile::encodeName(strFolder).toStdString();
        finished.m_strFileName = QFile::encodeName(QStringLiteral("Gate #2 50%.avi")).toStdString();
        QFile file(strFolder + QStringLiteral("Gate #2 50%.avi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        AddRow(window, finished);
        Press(window, 0, 5); // play
        QCOMPARE(urls.lstUrls.size(), 1);
        QCOMPARE(urls.lstUrls.first().toLocalFile(), strFolder + QStringLiteral("Gate #2 50%.avi"));
        Press(window, 0, 4); // no play button on a finished row
        QCOMPARE(urls.lstUrls.size(), 1);

        // A growing download: its file without the extension is revealed, not opened.
        CDownloadTaskBean growing = Task(2, DOWNLOAD_STATUS_DOWNLOADING);
        growing.m_strFolder = finished.m_strFolder;
        growing.m_strFileName = "Door 1.avi";
        QFile partial(strFolder + QStringLiteral("Door 1"));
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.close();
        AddRow(window, growing);
        QCOMPARE(RowOf(window, 2), 0);
        Press(window, 0, 6);
        QCOMPARE(urls.lstUrls.size(), 1);
        QVERIFY(testsupport::ClientLog().contains(QStringLiteral("show in file manager: ") + strFolder +
                                                  QStringLiteral("Door 1")));
        // Neither the file nor its partial form: the folder opens.
        QVERIFY(partial.remove());
        Press(window, 0, 6);
        QCOMPARE(urls.lstUrls.size(), 2);
        QCOMPARE(QDir(urls.lstUrls.last().toLocalFile()), QDir(strFolder));

        // A waiting row opens its folder.
        CDownloadTaskBean waiting = Task(3, DOWNLOAD_STATUS_WAITING);
        waiting.m_strFolder = finished.m_strFolder;
        AddRow(window, waiting);
        Press(window, 0, 6);
        QCOMPARE(urls.lstUrls.size(), 3);
        QCOMPARE(QDir(urls.lstUrls.last().toLocalFile()), QDir(strFolder));
        QVERIFY(!m_pMessages->All().contains(QStringLiteral("Failed to open.")));
    }

    void failureToOpenIsTold()
    {
        // A handler that cannot be called: the system could not open the file.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "NoSuchSlot");
        TaskWindow window;
        window.show();
        CDownloadTaskBean stopped = Task(1, DOWNLOAD_STATUS_STOPPED);
        stopped.m_strFolder = QFile::encodeName(m_pSite->folder()).toStdString();
        AddRow(window, stopped);
        m_pMessages->Clear();
        Press(window, 0, 4);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Failed to open.")});
        QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    }

    // Play on a downloaded file that no program of the machine opens says so in a box the
    // operator acknowledges; a file that is gone is a failure to open, told in the message bar.
    void playWithoutPlayerIsTold_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QStringList>("barTexts");

        const QString strNoPlayer = QStringLiteral("No program is set to open this file.");
        QTest::newRow("finished, play") << int(DOWNLOAD_STATUS_FINISHED) << 5 << true << strNoPlayer << QStringList();
        QTest::newRow("stopped, play") << int(DOWNLOAD_STATUS_STOPPED) << 4 << true << strNoPlayer << QStringList();
        QTest::newRow("finished, file gone") << int(DOWNLOAD_STATUS_FINISHED) << 5 << false << QString()
                                             << QStringList{QStringLiteral("Failed to open.")};
    }
    void playWithoutPlayerIsTold()
    {
        QFETCH(int, status);
        QFETCH(int, column);
        QFETCH(bool, fileThere);
        QFETCH(QString, boxText);
        QFETCH(QStringList, barTexts);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CDownloadTaskBean task = Task(1, status);
        task.m_strFolder = QFile::encodeName(dir.path() + QLatin1Char('/')).toStdString();
        if (fileThere) {
            QFile file(dir.filePath(QStringLiteral("file.avi")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The system has no program for the file: opening it starts nothing.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "NoSuchSlot");
        TaskWindow window;
        window.show();
        AddRow(window, task);
        m_pMessages->Clear();
        QString strShown;
        bool bAsked = false;
        testsupport::WhenShown<MyMessagBox>([&strShown, &bAsked](MyMessagBox* pBox) {
            bAsked = true;
            strShown = pBox->findChild<QLabel*>(QStringLiteral("Poplabel"))->text();
            pBox->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Press(window, 0, column);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(bAsked, !boxText.isEmpty());
        QCOMPARE(strShown, boxText);
        QCOMPARE(m_pMessages->All(), barTexts);
    }

    // Whole start and end times under their header: the span and progress columns are as wide
    // as their texts, and the header buttons stand exactly over the columns they name.
    void headerAndSpanFitTheirTexts()
    {
        const ClientStyle style;
        QVERIFY(style.Loaded());
        TaskWindow window;
        window.resize(1020, 713);
        window.show();
        CDownloadTaskBean task = Task(1, DOWNLOAD_STATUS_NO_RECORDING);
        task.m_lBeginTime = static_cast<N_TIME_T>(QDateTime(QDate(2026, 12, 28), QTime(20, 58, 48)).toSecsSinceEpoch());
        task.m_lEndTime = task.m_lBeginTime + 3600;
        AddRow(window, task);

        RecDownloadTableView* pTable = Table(window);
        const QFontMetrics fm(pTable->font());
        const DownloadTaskItem& item = *Model(window)->TaskAt(0);
        QVERIFY(fm.horizontalAdvance(RecordDownloadDelegate::StartLine(item)) < pTable->columnWidth(2));
        QVERIFY(fm.horizontalAdvance(RecordDownloadDelegate::EndLine(item)) < pTable->columnWidth(2));
        QVERIFY(fm.horizontalAdvance(RecordDownloadDelegate::StatusText(DOWNLOAD_STATUS_NO_RECORDING)) <
                pTable->columnWidth(3));

        // The header row's buttons, left to right, over columns 0 to 3 and "Operation" over the rest.
        const QStringList lstHeaders{QStringLiteral("√"), QStringLiteral("File Name"),
                                     QStringLiteral("Start and End Time"), QStringLiteral("Download Progress"),
                                     QStringLiteral("Operation")};
        for (int i = 0; i < lstHeaders.size(); ++i) {
            QPushButton* pBtn = TabButton(window, lstHeaders.at(i));
            QVERIFY2(pBtn, qPrintable(lstHeaders.at(i)));
            const int nColumnX = pTable->viewport()->mapTo(&window, QPoint(pTable->columnViewportPosition(i), 0)).x();
            QCOMPARE(pBtn->mapTo(&window, QPoint()).x(), nColumnX);
            if (i < 4)
                QCOMPARE(pBtn->width(), pTable->columnWidth(i));
            QVERIFY2(pBtn->sizeHint().width() <= pBtn->width() || i == 0, qPrintable(lstHeaders.at(i)));
        }
    }

    void noRecordingRowSendsNothing()
    {
        UrlCatcher urls;
        TaskWindow window;
        window.show();
        AddRow(window, Task(1, DOWNLOAD_STATUS_NO_RECORDING));
        SimControl::ResetCallCounts();
        Press(window, 0, 4);
        Press(window, 0, 5);
        QCOMPARE(SimControl::CallCount("BatchTaskStop"), 0);
        QCOMPARE(SimControl::CallCount("AvRecordReDownload"), 0);
        QVERIFY(urls.lstUrls.isEmpty());
    }

    // A batch configuration run by the library: the tab's tree follows it to its summary.
    void batchConfigurationToItsSummary()
    {
        TaskWindow window;
        window.show();
        QAbstractItemModelTester tester(Tree(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const std::vector<CHN_ID> lstChn{MakeChnId(1, 1), MakeChnId(1, 2), MakeChnId(1, 3)};
        const unsigned int nId = SimControl::StartBatchConfig(lstChn, {MakeChnId(1, 3)});
        QTRY_COMPARE_WITH_TIMEOUT(Tree(window)->rowCount(), 1, kWaitMs);
        QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Started to configure recording schedules.")});
        QCOMPARE(m_pMessages->Records().first().lTaskType, 2);
        QCOMPARE(m_pMessages->Records().first().nType, 3);
        TaskTreeItem* pTask = Tree(window)->RootItem()->Child(0);
        QCOMPARE(pTask->nTaskId, static_cast<int>(nId));
        QCOMPARE(pTask->ChildCount(), 3);
        CDeviceBean dev;
        QCOMPARE(m_pSite->svc()->DevGetElement(1, dev), 0);
        QCOMPARE(pTask->Child(0)->strTitle, QString::fromStdString(dev.m_strModel + dev.m_strIp));
        QCOMPARE(pTask->Child(0)->strStatus, QStringLiteral("Waiting"));
        QVERIFY(pTask->bExpanded);

        QTRY_VERIFY_WITH_TIMEOUT(!UpgradeDelegate::LookOf(*pTask, false).bBar, kWaitMs);
        QCOMPARE(UpgradeDelegate::LookOf(*pTask, false).strSummary, QStringLiteral("2 succeeded, 1 failed."));
        QCOMPARE(pTask->Child(0)->strStatus, QStringLiteral("Succeeded."));
        QCOMPARE(pTask->Child(2)->nState, 2);
        QCOMPARE(pTask->Child(2)->nProgress, 100);
        QCOMPARE(pTask->Child(2)->strStatus, TxtErrCode::GetInstance()->GetErrorText(2020));
    }

    void channelTwiceInATaskAnswersOnce()
    {
        TaskWindow window;
        QAbstractItemModelTester tester(Tree(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const CHN_ID lChn = MakeChnId(1, 1);
        RaiseBatch(window, 50, {lChn, MakeChnId(1, 2), lChn});
        RaiseResult(window, 50, lChn, 0);
        TaskTreeItem* pTask = Tree(window)->RootItem()->Child(0);
        QCOMPARE(pTask->Child(0)->nState, 0);
        QCOMPARE(pTask->Child(2)->nState, 1);
        QCOMPARE(pTask->Child(2)->strStatus, QStringLiteral("Waiting"));
        // A result naming no task or no channel changes nothing.
        RaiseResult(window, 51, lChn, 0);
        RaiseResult(window, 50, MakeChnId(1, 9), 0);
        QCOMPARE(pTask->Child(1)->nState, 1);
    }

    void expansionKeptAcrossResults()
    {
        TaskWindow window;
        window.show();
        QAbstractItemModelTester tester(Tree(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        TaskTreeViewEx* pView = window.findChild<TaskTreeViewEx*>(QStringLiteral("treeView_device"));
        RaiseBatch(window, 60, {MakeChnId(1, 1), MakeChnId(1, 2)});
        RaiseBatch(window, 61, {MakeChnId(1, 3)});
        // Newest first; both came in expanded. The operator folds the older one.
        TaskTreeModel* pTree = Tree(window);
        QCOMPARE(pTree->RootItem()->Child(0)->nTaskId, 61);
        pView->collapse(pTree->index(1, 0));
        QVERIFY(!pTree->RootItem()->Child(1)->bExpanded);
        RaiseResult(window, 60, MakeChnId(1, 1), 0);
        RaiseResult(window, 61, MakeChnId(1, 3), 2019);
        QVERIFY(pView->isExpanded(pTree->index(0, 0)));
        QVERIFY(!pView->isExpanded(pTree->index(1, 0)));
        QVERIFY(pTree->RootItem()->Child(0)->bExpanded);
        // A later task leaves both as they are.
        RaiseBatch(window, 62, {MakeChnId(1, 4)});
        QVERIFY(pView->isExpanded(pTree->index(1, 0)));
        QVERIFY(!pView->isExpanded(pTree->index(2, 0)));
    }

    void taskWithoutChannelsIsNeverShown()
    {
        TaskWindow window;
        window.show();
        QAbstractItemModelTester tester(Tree(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        TaskTreeViewEx* pView = window.findChild<TaskTreeViewEx*>(QStringLiteral("treeView_device"));
        RaiseBatch(window, 70, {});
        QCOMPARE(Tree(window)->rowCount(), 1);
        QVERIFY(pView->isRowHidden(0, QModelIndex()));
        RaiseBatch(window, 71, {MakeChnId(1, 1)});
        RaiseResult(window, 71, MakeChnId(1, 1), 0);
        QVERIFY(!pView->isRowHidden(0, QModelIndex()));
        QVERIFY(pView->isRowHidden(1, QModelIndex()));
    }

    void detachesWhenDestroyed()
    {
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
        QTest::newRow("3 changes nothing") << QList<int>{int(kSynthetic + 3)} << true;
        QTest::newRow("-1 changes nothing") << QList<int>{2, -1} << false;
    }
    void showTabSelectsTheTab()
    {
        QFETCH(QList<int>, tabs);
        QFETCH(bool, downloadShown);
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

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

TORVEL_TEST_MAIN(TestTaskWindow)
#include "tst_task_window.moc"

// The alarm-to-wall task list: names and walls of the tasks, checks that belong to tasks through
// searching and sorting, Add and Edit through the editor, batches that partly fail, a failed
// reload that leaves nothing checked, and the task event that reloads the list.

#include "alarmconfig_form.h"
#include "alarmconfig_wall.h"
#include "alarmconfig_wall_model.h"
#include "alarmconfig_walldlg.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "SiteLookup.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using testsupport::AlarmTaskNamed;
using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// Looks the table up by object name, so every helper below depends on the list naming its view
// "oTableView".
QTableView* TaskTable(QWidget* pList)
{
    return pList->findChild<QTableView*>(QStringLiteral("oTableView"));
}

// The static_cast assumes the view's model is an AlarmConfigWallModel and not a proxy placed in
// front of it; m_lstCheckedId and sort are then read straight from that model.
AlarmConfigWallModel* TaskModel(QWidget* pList)
{
    return static_cast<AlarmConfigWallModel*>(TaskTable(pList)->model());
}

// Reads the display role in model row order, so the result follows any sort or filter the model
// applies. With the two tasks from init, column 1 gives {"Lobby Alarm", "Gate Alarm"}.
QStringList Column(QWidget* pList, int nColumn)
{
    AlarmConfigWallModel* pModel = TaskModel(pList);
    QStringList out;
    for (int nRow = 0; nRow < pModel->rowCount(); ++nRow)
        out << pModel->data(pModel->index(nRow, nColumn)).toString();
    return out;
}

// The names of the checked tasks, in the order they were checked.
QStringList CheckedNames(QWidget* pList)
{
    QStringList out;
    // Names are looked up in the service, not in the model, and the full task list is fetched once
    // per checked id. An id whose task no longer exists adds no name, and the order follows
    // m_lstCheckedId rather than the rows.
    for (int nId : TaskModel(pList)->m_lstCheckedId) {
        std::list<CVideoWallSceneInfo> lst;
        Svc()->AlarmGetAllTasks(lst);
        for (const CVideoWallSceneInfo& t : lst) {
            if (t.m_lSceneId == nId)
                out << QString::fromStdString(t.m_strName);
        }
    }
    return out;
}

void CheckRow(QWidget* pList, int nRow)
{
    AlarmConfigWallModel* pModel = TaskModel(pList);
    // The check is set through setData on the model index. After a sort, nRow therefore means the
    // model's row, not the row the task held before.
    pModel->setData(pModel->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
}

void PressHeader(QWidget* pList, int nSection)
{
    // Emits sectionPressed directly rather than clicking the header, so the list's handler runs
    // without mouse hit-testing. In these tests section 0 toggles the checks and section 1 leaves
    // them alone.
    emit TaskTable(pList)->horizontalHeader()->sectionPressed(nSection);
}

void Click(QWidget* pList, const char* pszButton)
{
    // Buttons are found by object name, so pszButton must match the name set on the list's widget.
    QTest::mouseClick(pList->findChild<QPushButton*>(QLatin1String(pszButton)), Qt::LeftButton);
}

} // namespace

// init runs before each slot and cleanup after it. Each test therefore starts from a fresh
// logged-in site that holds Lobby Alarm plus a newly added Gate Alarm on wall 2.
class TestAlarmPlanWallList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsAndDeletedWall();
    void headerToggleUnderFilter();
    void editAfterSortOpensCheckedTask();
    void addStoresAndReloads();
    void partialDelete();
    void failedReloadClearsChecks();
    void taskEventReloads();

private:
    // cleanup resets these by hand in a fixed order (list, messages, site) rather than relying on
    // reverse declaration order.
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<AlarmConfigWall> m_pList;
};

void TestAlarmPlanWallList::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    // The task has to exist before the list is built, because the list reads its rows on
    // construction. columnsAndDeletedWall then expects it second, with wall 2 shown as Control
    // Room.
    QVERIFY(testsupport::AddAlarmTask("Gate Alarm", 2) > 0);
    // Messages is created before the list, so every message the list raises is collected.
    m_pMessages.reset(new Messages());
    m_pList.reset(new AlarmConfigWall());
    m_pList->resize(900, 500);
    m_pList->show();
}

void TestAlarmPlanWallList::cleanup()
{
    // Pending WhenShown and AnswerQuestion handlers are stopped first, so none of them can fire
    // while the list is being torn down.
    testsupport::StopWatching();
    m_pList.reset();
    m_pMessages.reset();
    // Faults armed by a test with FailNext or FailBatchIds are cleared here so they cannot affect
    // the next test's init.
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanWallList::columnsAndDeletedWall()
{
    QCOMPARE(Column(m_pList.get(), 1), (QStringList{QStringLiteral("Lobby Alarm"), QStringLiteral("Gate Alarm")}));
    QCOMPARE(Column(m_pList.get(), 2), (QStringList{QStringLiteral("TV Wall 1"), QStringLiteral("Control Room")}));
    // the wall's name is asked on every paint: once the wall is gone the cell is empty
    std::list<CBatchTaskResult> lstWall{{2, -1}};
    QCOMPARE(Svc()->VideoWallDelWall(lstWall), 0);
    QCOMPARE(lstWall.front().m_nErrCode, 0);
    // No reload happens between the delete and this read, so the empty cell comes from the name
    // lookup alone.
    QCOMPARE(Column(m_pList.get(), 2), (QStringList{QStringLiteral("TV Wall 1"), QString()}));
}

void TestAlarmPlanWallList::headerToggleUnderFilter()
{
    // With the filter "Gate", only Gate Alarm is shown, and the header press checks only the shown
    // rows.
    m_pList->onFilter(QStringLiteral("Gate"));
    PressHeader(m_pList.get(), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Gate Alarm")});
    // not every task is checked, so the shown ones are checked again
    PressHeader(m_pList.get(), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Gate Alarm")});
    PressHeader(m_pList.get(), 1);
    QCOMPARE(TaskModel(m_pList.get())->m_lstCheckedId.size(), 1);
    // With the filter cleared, one of the two tasks is checked. The first press checks both, and
    // the second press, with all of them checked, clears them.
    m_pList->onFilter(QString());
    PressHeader(m_pList.get(), 0);
    QCOMPARE(TaskModel(m_pList.get())->m_lstCheckedId.size(), 2);
    PressHeader(m_pList.get(), 0);
    QVERIFY(TaskModel(m_pList.get())->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanWallList::editAfterSortOpensCheckedTask()
{
    // Sorting by name ascending puts Gate before Lobby. Row 1 is now Lobby Alarm, so the editor
    // has to open the checked task and not the one that held row 1 before the sort.
    TaskModel(m_pList.get())->sort(1, Qt::AscendingOrder);
    QCOMPARE(Column(m_pList.get(), 1), (QStringList{QStringLiteral("Gate Alarm"), QStringLiteral("Lobby Alarm")}));
    CheckRow(m_pList.get(), 1);
    QString strOpened;
    testsupport::WhenShown<AlarmConfigWallDlg>([&strOpened](AlarmConfigWallDlg* pDlg) {
        strOpened = pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->reject();
    });
    // Counts are reset here so that the zero checked below counts only calls made by Edit.
    SimControl::ResetCallCounts();
    Click(m_pList.get(), "btnEdit");
    QCOMPARE(strOpened, QStringLiteral("Lobby Alarm"));
    // a cancelled editor neither reloads nor clears the checks
    QCOMPARE(SimControl::CallCount("AlarmGetAllTasks"), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Lobby Alarm")});

    // two checked: no editor
    bool bOpened = false;
    testsupport::WhenShown<AlarmConfigWallDlg>([&bOpened](AlarmConfigWallDlg* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    CheckRow(m_pList.get(), 0);
    Click(m_pList.get(), "btnEdit");
    // Runs pending events so that a dialog shown late would already have set bOpened before the
    // check.
    QCoreApplication::processEvents();
    QVERIFY(!bOpened);
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Please select one item.")});
}

void TestAlarmPlanWallList::addStoresAndReloads()
{
    CheckRow(m_pList.get(), 0);
    testsupport::WhenShown<AlarmConfigWallDlg>([](AlarmConfigWallDlg* pDlg) {
        // no wall is chosen until the operator chooses one
        QComboBox* pBox = pDlg->findChild<QComboBox*>(QStringLiteral("cbxWall"));
        QCOMPARE(pBox->currentIndex(), -1);
        // Walls are matched by the id stored as item data. The new task with wall 3 later shows
        // Lobby Wall in column 2.
        const int nIndex = pBox->findData(qlonglong(3));
        pBox->setCurrentIndex(nIndex);
        // setCurrentIndex does not emit activated, because Qt sends that signal only on a user
        // choice. It is emitted by hand for whatever the dialog connects to it.
        emit pBox->activated(nIndex);
        pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Night Alarm"));
        QTest::mouseClick(pDlg->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    Click(m_pList.get(), "btnAdd");
    // After OK the list reloads, and the new task is appended as the third row. The check made
    // before Add is gone.
    QCOMPARE(Column(m_pList.get(), 1),
             (QStringList{QStringLiteral("Lobby Alarm"), QStringLiteral("Gate Alarm"), QStringLiteral("Night Alarm")}));
    QCOMPARE(Column(m_pList.get(), 2).last(), QStringLiteral("Lobby Wall"));
    QVERIFY(TaskModel(m_pList.get())->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanWallList::partialDelete()
{
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    // Only Gate Alarm's delete fails, so Lobby Alarm goes away, Gate Alarm stays, and the result
    // line counts one of each.
    SimControl::FailBatchIds("AlarmDelTask", {AlarmTaskNamed("Gate Alarm")}, SVC_ERR_NO_PERMISSION);
    QString strQuestion;
    testsupport::AnswerQuestion(true, &strQuestion);
    Click(m_pList.get(), "btnDel");
    QCOMPARE(strQuestion, QStringLiteral("Deleting the task(s) may affect existing services. Continue?"));
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Result: 1 succeeded, 1 failed.")});
    QCOMPARE(Column(m_pList.get(), 1), QStringList{QStringLiteral("Gate Alarm")});
    QVERIFY(TaskModel(m_pList.get())->m_lstCheckedId.isEmpty());

    // answered No, nothing is sent
    CheckRow(m_pList.get(), 0);
    SimControl::ResetCallCounts();
    testsupport::AnswerQuestion(false);
    Click(m_pList.get(), "btnDel");
    QCOMPARE(SimControl::CallCount("AlarmDelTask"), 0);

    // a batch where everything succeeds says nothing
    m_pMessages->Clear();
    // With the fault cleared, the same delete now succeeds for Gate Alarm and leaves the table
    // empty.
    SimControl::ClearFaults();
    testsupport::AnswerQuestion(true);
    Click(m_pList.get(), "btnDel");
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(TaskModel(m_pList.get())->rowCount(), 0);
}

void TestAlarmPlanWallList::failedReloadClearsChecks()
{
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    // Only the next task read fails. The list empties its rows and checks and shows the error text
    // for that code.
    SimControl::FailNext("AlarmGetAllTasks", 1, SVC_ERR_DB_OPERATION);
    m_pList->RefreshTasks();
    QCOMPARE(TaskModel(m_pList.get())->rowCount(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});

    // nothing the table does not show can be acted on
    m_pMessages->Clear();
    SimControl::ResetCallCounts();
    QString strQuestion;
    testsupport::AnswerQuestion(false, &strQuestion);
    // With nothing checked, Delete shows its message without asking the question, and Edit asks
    // for exactly one item. Neither reaches the service.
    Click(m_pList.get(), "btnDel");
    Click(m_pList.get(), "btnEdit");
    QCOMPARE(strQuestion, QString());
    QCOMPARE(SimControl::CallCount("AlarmDelTask") + SimControl::CallCount("AlarmGetTask"), 0);
    QCOMPARE(m_pMessages->All(), (QStringList{QStringLiteral("Please select at least one item."),
                                              QStringLiteral("Please select one item.")}));
}

void TestAlarmPlanWallList::taskEventReloads()
{
    // The standalone list is dropped, so the only AlarmConfigWall left is the one the form
    // creates, and findChild finds that one.
    m_pList.reset();
    AlarmConfigForm page;
    page.show();
    auto* pList = page.findChild<AlarmConfigWall*>();
    QVERIFY(pList);
    QCOMPARE(TaskModel(pList)->rowCount(), 2);
    CheckRow(pList, 0);
    // a task stored by another client reaches the list by its event
    QVERIFY(testsupport::AddAlarmTask("Remote Alarm", 1) > 0);
    QTRY_COMPARE(TaskModel(pList)->rowCount(), 3);
    QVERIFY(TaskModel(pList)->m_lstCheckedId.isEmpty());
}

TORVEL_TEST_MAIN(TestAlarmPlanWallList)
#include "tst_alarmplan_wall_list.moc"

// The monitoring task list against the demo site: loaded when the page initialises and again on
// every task-change event (and on nothing else), the check-all header, Delete from the toolbar
// and from a row with its question and batch report, the row toggle and the row Edit, and headers
// that read whole on a page of the size it opens at.

#include "CellsFit.h"
#include "TestMain.h"
#include "custom_edit.h"
#include "txt_err_code.h"
#include "vehicle_configdlg.h"
#include "vehicle_configform.h"
#include "vehicle_form.h"

#include "CommonUtil.h"
#include "RecognitionBeans.h"
#include "SimControl.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;
using testsupport::WhenShown;

namespace {

// Shown when Delete finds no checked row; deleteTasks also checks this message's kind.
const char* const kSelectOne = "Please select at least one monitoring task.";
// The question asked before a delete, whether it comes from the toolbar or a row.
const char* const kAsk = "Do you want to delete it?";

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

std::list<CVehicleTaskInfo> Tasks()
{
    std::list<CVehicleTaskInfo> lst;
    Svc()->VehicleGetTaskList(lst);
    return lst;
}

// Returns the first matching id, or -1 when no task has that name.
long long TaskNamed(const std::string& strName)
{
    for (const CVehicleTaskInfo& task : Tasks()) {
        if (task.taskName == strName)
            return task.taskId;
    }
    return -1;
}

// Empties the store by calling the batch delete directly on every listed task, without going
// through the page. Each entry starts with result 0.
void DeleteAll()
{
    std::list<CBatchTaskResult> lst;
    for (const CVehicleTaskInfo& task : Tasks())
        lst.push_back(CBatchTaskResult(task.taskId, 0));
    Svc()->VehicleDeleteTaskInfoList(lst);
}

// The page, shown, with its table read and driven as an operator does.
struct Page
{
    Page()
    {
        // Sized and shown before InitPage, so the table has a viewport when its rows are made.
        form.resize(1600, 800);
        form.show();
        pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    }
    // Loads and waits until the rows stand where the cell widgets are.
    void Init()
    {
        form.InitPage();
        QCoreApplication::processEvents();
    }
    QStringList Names() const
    {
        QStringList lst;
        // Rows come in the order VehicleGetTaskList returns, as loadsOnInitPage checks.
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            lst << pTable->item(nRow, VehicleConfigForm::ColName)->text();
        return lst;
    }
    // -1 when no row has that name.
    int Row(const QString& strName) const { return Names().indexOf(strName); }
    QCheckBox* Check(int nRow) const
    {
        // Null for a row whose check box has not been created, as for the rows out of view in
        // checkAllReachesRowsOutOfView.
        return qobject_cast<QCheckBox*>(pTable->cellWidget(nRow, VehicleConfigForm::ColCheck));
    }
    // "1" for a checked row, "0" for another, in row order.
    QString Checks() const
    {
        QString str;
        for (int nRow = 0; nRow < pTable->rowCount(); ++nRow)
            str += Check(nRow)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return str;
    }
    void SetChecks(const QString& strChecks)
    {
        // Only as many rows as there are characters are set, so an empty string changes nothing
        // and later rows keep their state.
        for (int nRow = 0; nRow < strChecks.size(); ++nRow)
            Check(nRow)->setChecked(strChecks.at(nRow) == QLatin1Char('1'));
    }
    void ClickHeader(int nColumn)
    {
        QHeaderView* pHeader = pTable->horizontalHeader();
        // Clicks 5 pixels right of the section's left edge at mid height, so the click lands in
        // the wanted section.
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(pHeader->sectionViewportPosition(nColumn) + 5, pHeader->height() / 2));
    }
    // 0 Edit, 1 Delete, 2 the toggle.
    QPushButton* RowButton(int nRow, int nButton) const
    {
        QWidget* pCell = pTable->cellWidget(nRow, VehicleConfigForm::ColOperation);
        // The buttons are told apart by the order findChildren returns them, and value gives null
        // past the end.
        return pCell->findChildren<QPushButton*>().value(nButton);
    }
    // The toolbar icon buttons share one object name: the first is Add and the second is Delete.
    void ClickDelete() { form.findChildren<QPushButton*>(QStringLiteral("btnIcon")).value(1)->click(); }
    void ClickAdd() { form.findChildren<QPushButton*>(QStringLiteral("btnIcon")).value(0)->click(); }

    VehicleConfigForm form;
    QTableWidget* pTable;
};

} // namespace

class TestVehicleTasksList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadsOnInitPage();
    void checkAllHeader_data();
    void checkAllHeader();
    void checkAllReachesRowsOutOfView();
    void deleteTasks_data();
    void deleteTasks();
    void toggle_data();
    void toggle();
    void reloadsOnTaskEventsOnly();
    void editRow();
    void editRowUnreadable();
    void headersReadWhole_data();
    void headersReadWhole();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestVehicleTasksList::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestVehicleTasksList::cleanup()
{
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestVehicleTasksList::loadsOnInitPage()
{
    Page page;
    QCOMPARE(page.pTable->columnCount(), int(VehicleConfigForm::ColCount));
    // Neither construction nor show loads anything; only InitPage fills the table.
    QCOMPARE(page.pTable->rowCount(), 0);
    page.Init();
    // The demo site's three tasks, in store order.
    QCOMPARE(page.Names(), (QStringList{QStringLiteral("Stolen Sedan"), QStringLiteral("Suspect Van"),
                                        QStringLiteral("Closed Case")}));

    const std::list<CVehicleTaskInfo> lstTask = Tasks();
    int nRow = 0;
    for (const CVehicleTaskInfo& task : lstTask) {
        auto text = [&](int nColumn) { return page.pTable->item(nRow, nColumn)->text(); };
        // The task id is kept on the name item under Qt::UserRole.
        QCOMPARE(page.pTable->item(nRow, VehicleConfigForm::ColName)->data(Qt::UserRole).toLongLong(), task.taskId);
        QCOMPARE(text(VehicleConfigForm::ColPlate), QString::fromStdString(task.plateNumber));
        // Times are formatted by CCommonUtil::GetLocalTimeString, so the expected text follows the
        // machine's zone.
        QCOMPARE(text(VehicleConfigForm::ColStart),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(task.startTime)));
        QCOMPARE(text(VehicleConfigForm::ColEnd),
                 QString::fromStdString(CCommonUtil::GetLocalTimeString(task.endTime)));
        QCOMPARE(text(VehicleConfigForm::ColCause), VehicleForm::VehicleCauseText(task.cause));
        QCOMPARE(text(VehicleConfigForm::ColDescription), QString::fromStdString(task.description));
        QCOMPARE(page.pTable->item(nRow, VehicleConfigForm::ColStatus)->textAlignment(),
                 int(Qt::AlignHCenter | Qt::AlignVCenter));
        // Each row is 36 pixels high, and each check box starts cleared.
        QCOMPARE(page.pTable->rowHeight(nRow), 36);
        QVERIFY(!page.Check(nRow)->isChecked());
        ++nRow;
    }

    // A failed load says why and leaves the table empty.
    SimControl::FailNext("VehicleGetTaskList", 1, 8);
    page.Init();
    QCOMPARE(page.pTable->rowCount(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
}

void TestVehicleTasksList::checkAllHeader_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("after");

    // Clicking the first header clears every row when all are checked, and otherwise checks every
    // row.
    QTest::newRow("all checked: cleared") << false << "111" << 0 << "000";
    QTest::newRow("some checked: all") << false << "010" << 0 << "111";
    QTest::newRow("none checked: all") << false << "000" << 0 << "111";
    // Other headers, up to the last at column 8, change no check.
    QTest::newRow("another header") << false << "010" << 1 << "010";
    QTest::newRow("the last header") << false << "111" << 8 << "111";
    // An empty table takes the click without change.
    QTest::newRow("empty table") << true << "" << 0 << "";
}

void TestVehicleTasksList::checkAllHeader()
{
    QFETCH(bool, empty);
    QFETCH(QString, before);
    QFETCH(int, column);
    QFETCH(QString, after);

    if (empty)
        DeleteAll();
    Page page;
    page.Init();
    page.SetChecks(before);
    QCOMPARE(page.Checks(), before);
    page.ClickHeader(column);
    QCOMPARE(page.Checks(), after);
    // A header click neither adds nor removes rows.
    QCOMPARE(page.pTable->rowCount(), after.size());
}

void TestVehicleTasksList::checkAllReachesRowsOutOfView()
{
    // Far more rows than the page shows: the rows below get their widgets only when seen.
    for (int i = 0; i < 60; ++i) {
        // 60 tasks plus the demo site's 3 give the 63 rows counted below.
        CVehicleTaskInfo task;
        task.taskName = "Far " + std::to_string(i);
        task.plateNumber = "京B" + std::to_string(10000 + i);
        task.startTime = 1900000000;
        // The end is 86400 seconds, one day, after the start.
        task.endTime = 1900086400;
        QVERIFY(SimControl::StoreRawVehicleTask(task) > 0);
    }
    Page page;
    page.Init();
    QCOMPARE(page.pTable->rowCount(), 63);
    // The last row has no check box yet, yet after the header click Delete must still remove all
    // 63 tasks.
    QVERIFY(page.pTable->cellWidget(62, VehicleConfigForm::ColCheck) == nullptr);
    page.ClickHeader(0);
    // The answer is armed before the click, so the question Delete asks is answered Yes.
    AnswerQuestion(true);
    page.ClickDelete();
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(Tasks().empty());
    QVERIFY(WaitFor([&]() { return page.pTable->rowCount() == 0; }));
}

void TestVehicleTasksList::deleteTasks_data()
{
    QTest::addColumn<bool>("fromRow");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<int>("answer"); // -1 no question expected, 0 No, 1 Yes
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("left");

    const QStringList lstAll = {QStringLiteral("Stolen Sedan"), QStringLiteral("Suspect Van"),
                                QStringLiteral("Closed Case")};
    const QString strBatch = QStringLiteral("Result: 1 succeeded, 1 failed.");
    // With an empty table the toolbar Delete asks nothing and says nothing.
    QTest::newRow("toolbar, empty table")
        << false << true << "" << -1 << QStringList() << QStringList() << QStringList();
    // With nothing checked there is no question, only the select-one message, and every row stays.
    QTest::newRow("toolbar, nothing checked")
        << false << false << "000" << -1 << QStringList() << QStringList{kSelectOne} << lstAll;
    QTest::newRow("toolbar, No") << false << false << "110" << 0 << QStringList() << QStringList() << lstAll;
    // Yes on "101" deletes the first and third rows.
    QTest::newRow("toolbar, Yes") << false << false << "101" << 1 << QStringList() << QStringList()
                                  << QStringList{QStringLiteral("Suspect Van")};
    // On "011" with Closed Case refused, Suspect Van goes, Closed Case stays, and one batch report
    // counts 1 succeeded and 1 failed.
    QTest::newRow("toolbar, one of two refused")
        << false << false << "011" << 1 << QStringList{QStringLiteral("Closed Case")} << QStringList{strBatch}
        << QStringList{QStringLiteral("Stolen Sedan"), QStringLiteral("Closed Case")};
    // A row's Delete acts on that row alone (row 0, Stolen Sedan), whatever is checked, and still
    // asks first.
    QTest::newRow("row, No") << true << false << "" << 0 << QStringList() << QStringList() << lstAll;
    QTest::newRow("row, Yes, others checked stay")
        << true << false << "011" << 1 << QStringList() << QStringList()
        << QStringList{QStringLiteral("Suspect Van"), QStringLiteral("Closed Case")};
    QTest::newRow("row, refused") << true << false << "" << 1 << QStringList{QStringLiteral("Stolen Sedan")}
                                  << QStringList{QStringLiteral("Result: 0 succeeded, 1 failed.")} << lstAll;
}

void TestVehicleTasksList::deleteTasks()
{
    QFETCH(bool, fromRow);
    QFETCH(bool, empty);
    QFETCH(QString, checks);
    QFETCH(int, answer);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, left);

    if (empty)
        DeleteAll();
    std::vector<long long> lstRefused;
    for (const QString& strName : refused)
        lstRefused.push_back(TaskNamed(strName.toStdString()));
    if (!lstRefused.empty())
        SimControl::FailBatchIds("VehicleDeleteTaskInfoList", lstRefused, 5023);
    Page page;
    page.Init();
    page.SetChecks(checks);

    QString strAsked;
    // A question is answered only where one is expected; strAsked records its text and stays empty
    // otherwise.
    if (answer >= 0)
        AnswerQuestion(answer == 1, &strAsked);
    SimControl::ResetCallCounts();
    if (fromRow)
        page.RowButton(0, 1)->click();
    else
        page.ClickDelete();
    QCOMPARE(strAsked, answer >= 0 ? VehicleConfigForm::tr(kAsk) : QString());
    // The batch delete runs once, and only after Yes.
    QCOMPARE(SimControl::CallCount("VehicleDeleteTaskInfoList"), answer == 1 ? 1 : 0);
    QCOMPARE(m_pMessages->All(), messages);
    if (messages.value(0) == QLatin1String(kSelectOne))
        QCOMPARE(m_pMessages->Kinds(), QList<int>{1});
    // After the rows match, all change events are delivered and handled and the names are compared
    // again, so a late reload cannot leave a different list.
    QVERIFY(WaitFor([&]() { return page.Names() == left; }));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(page.Names(), left);
}

void TestVehicleTasksList::toggle_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("written");

    // Status 1 shows Enable and toggles to 0, while any other value, 0 or 2, shows Disable and
    // toggles to 1.
    QTest::newRow("enabled") << 1 << "" << 0;
    QTest::newRow("disabled") << 0 << "" << 1;
    QTest::newRow("another disabled value") << 2 << "" << 1;
    // The toggle reads the task before writing it. A failed read writes nothing, and a failed
    // write leaves the stored status; both show the error text.
    QTest::newRow("read refused") << 0 << "VehicleGetTaskInfo" << 0;
    QTest::newRow("write refused") << 1 << "VehicleModifyTaskInfo" << 1;
}

void TestVehicleTasksList::toggle()
{
    QFETCH(int, status);
    QFETCH(QString, failing);
    QFETCH(int, written);

    CVehicleTaskInfo task;
    task.taskName = "Toggled";
    task.plateNumber = "苏E88888";
    task.cause = 4;
    task.status = status;
    task.startTime = 1900000000;
    task.endTime = 1900086400;
    const long long lId = SimControl::StoreRawVehicleTask(task);
    QVERIFY(lId > 0);
    Page page;
    page.Init();
    const int nRow = page.Row(QStringLiteral("Toggled"));
    QVERIFY(nRow >= 0);
    const bool bEnabled = status == 1;
    QCOMPARE(page.pTable->item(nRow, VehicleConfigForm::ColStatus)->text(),
             bEnabled ? VehicleConfigForm::tr("Enable") : VehicleConfigForm::tr("Disable"));
    QPushButton* pToggle = page.RowButton(nRow, 2);
    // The button offers the opposite of the current status: its tooltip and icon name the action a
    // click takes.
    QCOMPARE(pToggle->toolTip(), bEnabled ? VehicleConfigForm::tr("Disable") : VehicleConfigForm::tr("Enable"));
    QVERIFY(pToggle->styleSheet().contains(bEnabled ? QLatin1String(":/pic/button/disable_normal.png")
                                                    : QLatin1String(":/pic/button/enable_normal.png")));
    // Buttons come in the order Edit, Delete, toggle, as RowButton relies on.
    QCOMPARE(page.RowButton(nRow, 0)->objectName(), QStringLiteral("ScenebtnEdit"));
    QCOMPARE(page.RowButton(nRow, 1)->objectName(), QStringLiteral("ScenebtnDel"));

    if (!failing.isEmpty())
        SimControl::FailNext(failing.toStdString(), 1, 8);
    pToggle->click();
    CVehicleTaskInfo read;
    QCOMPARE(Svc()->VehicleGetTaskInfo(lId, read), 0);
    // The stored status changes only when neither call failed.
    QCOMPARE(read.status, failing.isEmpty() ? written : status);
    if (!failing.isEmpty()) {
        QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
        return;
    }
    QVERIFY(m_pMessages->All().isEmpty());
    // The row follows with the change event.
    const QString strNow = written == 1 ? VehicleConfigForm::tr("Enable") : VehicleConfigForm::tr("Disable");
    QVERIFY(WaitFor([&]() {
        const int n = page.Row(QStringLiteral("Toggled"));
        return n >= 0 && page.pTable->item(n, VehicleConfigForm::ColStatus)->text() == strNow;
    }));
}

void TestVehicleTasksList::reloadsOnTaskEventsOnly()
{
    Page page;
    page.Init();
    // A reload clears every check, so the check set here shows whether one happened.
    page.SetChecks(QStringLiteral("100"));
    SimControl::ResetCallCounts();

    // Another event of the group is no task change.
    SimControl::RaiseEvent(EVENT_GROUP_VEHICLE_TASK, CEventBean(85));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    // No list call was made and the check remains.
    QCOMPARE(SimControl::CallCount("VehicleGetTaskList"), 0);
    QCOMPARE(page.Checks(), QStringLiteral("100"));

    SimControl::RaiseEvent(EVENT_GROUP_VEHICLE_TASK, CEventBean(EVENT_VEHICLE_TASK));
    SimControl::RaiseEvent(EVENT_GROUP_VEHICLE_TASK, CEventBean(EVENT_VEHICLE_TASK));
    // Two task events give two list calls, and the reload cleared the check.
    QVERIFY(WaitFor([]() { return SimControl::CallCount("VehicleGetTaskList") == 2; }));
    QCOMPARE(page.Checks(), QStringLiteral("000"));

    // A task added elsewhere shows once its change event has come, not before.
    CVehicleTaskInfo task;
    task.taskName = "Added Elsewhere";
    task.plateNumber = "京A54321";
    task.startTime = 1900000000;
    task.endTime = 1900086400;
    // Added through the service, not the page, so the table keeps 3 rows until the change event
    // reloads it.
    QCOMPARE(Svc()->VehicleAddTaskInfo(task), 0);
    QCOMPARE(page.pTable->rowCount(), 3);
    QVERIFY(WaitFor([&]() { return page.Row(QStringLiteral("Added Elsewhere")) == 3; }));
    // The row holds the id the add left in task.taskId.
    QCOMPARE(page.pTable->item(3, VehicleConfigForm::ColName)->data(Qt::UserRole).toLongLong(), task.taskId);
}

void TestVehicleTasksList::editRow()
{
    Page page;
    page.Init();
    const int nRow = page.Row(QStringLiteral("Suspect Van"));
    QString strName;
    QString strTitle;
    // The handler runs when the dialog opens, records its title and name, and cancels it so the
    // click returns.
    WhenShown<VehicleConfigDlg>([&](VehicleConfigDlg* pDlg) {
        strTitle = pDlg->windowTitle();
        strName = pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    page.RowButton(nRow, 0)->click();
    QCOMPARE(strTitle, VehicleConfigDlg::tr("Edit Monitoring Task"));
    QCOMPARE(strName, QStringLiteral("Suspect Van"));

    // Add opens the empty editor.
    WhenShown<VehicleConfigDlg>([&](VehicleConfigDlg* pDlg) {
        strTitle = pDlg->windowTitle();
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    // The first toolbar icon opens the editor titled for adding.
    page.ClickAdd();
    QCOMPARE(strTitle, VehicleConfigDlg::tr("Add Monitoring Task"));
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestVehicleTasksList::editRowUnreadable()
{
    Page page;
    page.Init();
    const std::list<CVehicleTaskInfo> lstBefore = Tasks();
    bool bShown = false;
    WhenShown<VehicleConfigDlg>([&](VehicleConfigDlg* pDlg) {
        bShown = true;
        pDlg->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    // The task read that Edit makes fails once, so no dialog opens, the error text shows, and
    // nothing is written.
    SimControl::FailNext("VehicleGetTaskInfo", 1, 8);
    SimControl::ResetCallCounts();
    // A dialog that opens runs its own loop inside the click, where the watcher answers it.
    page.RowButton(0, 0)->click();
    QVERIFY(!bShown);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(8)});
    QCOMPARE(SimControl::CallCount("VehicleModifyTaskInfo"), 0);
    // Row 0 is the first listed task, so its photo and status are compared with what was read
    // before the click.
    const CVehicleTaskInfo& before = lstBefore.front();
    CVehicleTaskInfo after;
    QCOMPARE(Svc()->VehicleGetTaskInfo(before.taskId, after), 0);
    QCOMPARE(after.photo, before.photo);
    QCOMPARE(after.status, before.status);
}

void TestVehicleTasksList::headersReadWhole_data()
{
    QTest::addColumn<QString>("strLanguage");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral("Chs");
}

// At 1280 pixels the columns' given widths add up to more than the page has: every header, the
// last one ("Operation") too, still reads whole without scrolling.
void TestVehicleTasksList::headersReadWhole()
{
    QFETCH(QString, strLanguage);
    // ClientStyle loads the style for the language; an empty string gives English.
    ClientStyle style(strLanguage);
    QVERIFY(style.Loaded());
    VehicleConfigForm form;
    form.resize(1280, 800);
    form.InitPage();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* pTable = form.findChild<QTableWidget*>(QStringLiteral("tableWidget"));
    QTRY_COMPARE(pTable->rowCount(), 3);
    // The last header reads "Operation" exactly in English and something else in Chinese, which
    // shows the translation loaded.
    QCOMPARE(pTable->horizontalHeaderItem(VehicleConfigForm::ColOperation)->text() == QLatin1String("Operation"),
             strLanguage.isEmpty());
    // CutHeaders lists the headers whose text does not fit; QTRY retries until the layout settles
    // and the list is empty.
    QTRY_COMPARE(CutHeaders(pTable), QStringList());
}

TORVEL_TEST_MAIN(TestVehicleTasksList)
#include "tst_vehicle_tasks_list.moc"

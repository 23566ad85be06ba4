// The alarm-plan list and its page: checks that belong to plans through searching and
// sorting, Edit on the checked plan, batches that partly fail, a failed reload that leaves
// nothing checked, and the plan events that reload the list.

#include "alarmconfig_dialog.h"
#include "alarmconfig_form.h"
#include "alarmconfig_plan.h"
#include "alarmconfig_plan_model.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

long long ListPlanId(const std::string& strName)
{
    std::list<CAlarmPlanInfo> lst;
    CServiceManager::GetInstance()->AlarmGetAllPlans(lst);
    for (const CAlarmPlanInfo& p : lst) {
        if (p.m_strName == strName)
            return p.m_lPlanId;
    }
    return -1;
}

QTableView* PlanTable(QWidget* pList)
{
    return pList->findChild<QTableView*>(QStringLiteral("oTableView"));
}

AlarmConfigPlanModel* PlanModel(QWidget* pList)
{
    // static_cast assumes the table's model is always an AlarmConfigPlanModel.
    return static_cast<AlarmConfigPlanModel*>(PlanTable(pList)->model());
}

// The names of the checked plans, in the order they were checked.
QStringList CheckedNames(QWidget* pList)
{
    // The checked ids are the outer loop, so names come out in check order; each row's name is
    // mapped back to an id through ListPlanId.
    AlarmConfigPlanModel* pModel = PlanModel(pList);
    QStringList out;
    for (int nId : pModel->m_lstCheckedId) {
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
            const QString strName = pModel->data(pModel->index(nRow, 1)).toString();
            if (ListPlanId(strName.toStdString()) == nId)
                out << strName;
        }
    }
    return out;
}

QStringList Column(QWidget* pList, int nColumn)
{
    AlarmConfigPlanModel* pModel = PlanModel(pList);
    QStringList out;
    for (int nRow = 0; nRow < pModel->rowCount(); ++nRow)
        out << pModel->data(pModel->index(nRow, nColumn)).toString();
    return out;
}

void CheckRow(QWidget* pList, int nRow)
{
    AlarmConfigPlanModel* pModel = PlanModel(pList);
    // Checking goes through setData with CheckStateRole on column 0, which is what fills
    // m_lstCheckedId.
    pModel->setData(pModel->index(nRow, 0), Qt::Checked, Qt::CheckStateRole);
}

void PressHeader(QWidget* pList, int nSection)
{
    // The signal is emitted directly, so the header reacts as to a press at that section without a
    // mouse event.
    emit PlanTable(pList)->horizontalHeader()->sectionPressed(nSection);
}

void Click(QWidget* pList, const char* pszButton)
{
    QTest::mouseClick(pList->findChild<QPushButton*>(QLatin1String(pszButton)), Qt::LeftButton);
}

} // namespace

class TestAlarmPlanList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columns();
    void headerToggleUnderFilter();
    void editAfterSortOpensCheckedPlan();
    void editNeedsOneCheck();
    void partialBatch();
    void failedReloadClearsChecks();
    void deleteAnsweredNo();
    void eventsReloadOncePerEvent_data();
    void eventsReloadOncePerEvent();
    void detachesBeforeWidgetsGo();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
    std::unique_ptr<AlarmConfigPlan> m_pList;
};

void TestAlarmPlanList::init()
{
    // The list is shown at a fixed size and loaded once, so each case starts with the two seeded
    // plans and nothing checked.
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages());
    m_pList.reset(new AlarmConfigPlan());
    m_pList->resize(900, 500);
    m_pList->show();
    m_pList->RefreshPlans();
}

void TestAlarmPlanList::cleanup()
{
    // Faults are cleared before the site goes, so no injected failure leaks into the next case.
    testsupport::StopWatching();
    m_pList.reset();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanList::columns()
{
    // Seeded order: Lobby Motion first, then Door Alarms, both on All Day and enabled.
    QCOMPARE(Column(m_pList.get(), 1), (QStringList{QStringLiteral("Lobby Motion"), QStringLiteral("Door Alarms")}));
    QCOMPARE(Column(m_pList.get(), 2), (QStringList{QStringLiteral("All Day"), QStringLiteral("All Day")}));
    QCOMPARE(Column(m_pList.get(), 3), (QStringList{QStringLiteral("Enabled"), QStringLiteral("Enabled")}));
    // a template that is gone shows an empty cell, asked afresh on every paint
    QVERIFY(SimControl::DropTemplate(1));
    QCOMPARE(Column(m_pList.get(), 2), (QStringList{QString(), QString()}));
}

void TestAlarmPlanList::headerToggleUnderFilter()
{
    // The filter leaves only Lobby Motion visible, so the header checks only it.
    m_pList->onFilter(QStringLiteral("Lobby"));
    PressHeader(m_pList.get(), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Lobby Motion")});
    // not every plan is checked, so the shown ones are checked again
    PressHeader(m_pList.get(), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Lobby Motion")});
    // other columns do not touch the checks
    PressHeader(m_pList.get(), 1);
    QCOMPARE(PlanModel(m_pList.get())->m_lstCheckedId.size(), 1);
    // With the filter cleared one press checks both plans, and the next, with all checked, clears
    // every check.
    m_pList->onFilter(QString());
    PressHeader(m_pList.get(), 0);
    QCOMPARE(PlanModel(m_pList.get())->m_lstCheckedId.size(), 2);
    PressHeader(m_pList.get(), 0);
    QVERIFY(PlanModel(m_pList.get())->m_lstCheckedId.isEmpty());
}

void TestAlarmPlanList::editAfterSortOpensCheckedPlan()
{
    PlanModel(m_pList.get())->sort(1, Qt::AscendingOrder);
    QCOMPARE(Column(m_pList.get(), 1), (QStringList{QStringLiteral("Door Alarms"), QStringLiteral("Lobby Motion")}));
    // After the sort row 1 is Lobby Motion; Edit must open the checked plan, not the plan that was
    // in row 1 before sorting.
    CheckRow(m_pList.get(), 1);
    QString strOpened;
    testsupport::WhenShown<AlarmConfigDialog>([&strOpened](AlarmConfigDialog* pDlg) {
        strOpened = pDlg->findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->reject();
    });
    // Counts are reset here so only calls made by Edit and the cancelled dialog are counted.
    SimControl::ResetCallCounts();
    Click(m_pList.get(), "btnEdit");
    QCOMPARE(strOpened, QStringLiteral("Lobby Motion"));
    // a cancelled wizard neither reloads nor clears the checks
    QCOMPARE(SimControl::CallCount("AlarmGetAllPlans"), 0);
    QCOMPARE(CheckedNames(m_pList.get()), QStringList{QStringLiteral("Lobby Motion")});
}

void TestAlarmPlanList::editNeedsOneCheck()
{
    bool bOpened = false;
    testsupport::WhenShown<AlarmConfigDialog>([&bOpened](AlarmConfigDialog* pDlg) {
        bOpened = true;
        pDlg->reject();
    });
    // Edit runs once with nothing checked and once with two checked; both must give the same
    // message and open no dialog.
    Click(m_pList.get(), "btnEdit");
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    Click(m_pList.get(), "btnEdit");
    // Lets any queued dialog show before checking that none opened.
    QCoreApplication::processEvents();
    QVERIFY(!bOpened);
    QCOMPARE(m_pMessages->All(),
             (QStringList{QStringLiteral("Please select one item."), QStringLiteral("Please select one item.")}));
}

void TestAlarmPlanList::partialBatch()
{
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    // Only Door Alarms is refused, so Lobby Motion alone turns Disabled and the result message
    // counts 1 and 1.
    SimControl::FailBatchIds("AlarmEnablePlan", {ListPlanId("Door Alarms")}, SVC_ERR_NO_PERMISSION);
    Click(m_pList.get(), "btnDisable");
    QCOMPARE(m_pMessages->All(), QStringList{QStringLiteral("Result: 1 succeeded, 1 failed.")});
    QCOMPARE(Column(m_pList.get(), 3), (QStringList{QStringLiteral("Disabled"), QStringLiteral("Enabled")}));
    // After a batch the checks are cleared whatever the outcome.
    QVERIFY(PlanModel(m_pList.get())->m_lstCheckedId.isEmpty());

    // a batch where everything succeeds says nothing, also for plans already so
    m_pMessages->Clear();
    SimControl::ClearFaults();
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    Click(m_pList.get(), "btnDisable");
    QVERIFY(m_pMessages->All().isEmpty());
    QCOMPARE(Column(m_pList.get(), 3), (QStringList{QStringLiteral("Disabled"), QStringLiteral("Disabled")}));
}

void TestAlarmPlanList::failedReloadClearsChecks()
{
    CheckRow(m_pList.get(), 0);
    CheckRow(m_pList.get(), 1);
    // Only the next plan reload fails: the table empties and the error text for that code is
    // shown.
    SimControl::FailNext("AlarmGetAllPlans", 1, SVC_ERR_DB_OPERATION);
    m_pList->RefreshPlans();
    QCOMPARE(PlanModel(m_pList.get())->rowCount(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});

    // nothing the table does not show can be acted on
    m_pMessages->Clear();
    SimControl::ResetCallCounts();
    // a question about deleting would mean a plan is still checked
    QString strQuestion;
    testsupport::AnswerQuestion(false, &strQuestion);
    // With no rows shown, every action must refuse with the same message and reach no service
    // call.
    for (const char* pszButton : {"btnDel", "btnEnable", "btnDisable"})
        Click(m_pList.get(), pszButton);
    QCOMPARE(strQuestion, QString());
    QCOMPARE(SimControl::CallCount("AlarmDelPlan") + SimControl::CallCount("AlarmEnablePlan"), 0);
    const QString strNone = QStringLiteral("Please select at least one item.");
    QCOMPARE(m_pMessages->All(), (QStringList{strNone, strNone, strNone}));
}

void TestAlarmPlanList::deleteAnsweredNo()
{
    CheckRow(m_pList.get(), 1);
    QString strQuestion;
    testsupport::AnswerQuestion(false, &strQuestion);
    SimControl::ResetCallCounts();
    Click(m_pList.get(), "btnDel");
    QCOMPARE(strQuestion, QStringLiteral("Deleting the plan(s) may affect existing services. Continue?"));
    QCOMPARE(SimControl::CallCount("AlarmDelPlan"), 0);

    testsupport::AnswerQuestion(true);
    Click(m_pList.get(), "btnDel");
    QCOMPARE(Column(m_pList.get(), 1), QStringList{QStringLiteral("Lobby Motion")});
}

void TestAlarmPlanList::eventsReloadOncePerEvent_data()
{
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<int>("reloads");
    // 70 and 71 each cause one reload, three 70s cause three, and 69, 72 and 73 cause none.
    QTest::newRow("70") << QList<int>{70} << 1;
    QTest::newRow("71") << QList<int>{71} << 1;
    QTest::newRow("three 70 in a row") << QList<int>{70, 70, 70} << 3;
    QTest::newRow("69 and 73") << QList<int>{69, 73} << 0;
    QTest::newRow("72 is the tasks'") << QList<int>{72} << 0;
}

void TestAlarmPlanList::eventsReloadOncePerEvent()
{
    QFETCH(QList<int>, events);
    QFETCH(int, reloads);
    m_pList.reset();
    // The page, not the bare list, is the observer that receives plan events, so the fixture's
    // list is dropped first.
    AlarmConfigForm page;
    page.show();
    QVERIFY(SimControl::IsObserverAttached(static_cast<IObserver<CEventBean>*>(&page)));
    QCoreApplication::processEvents();
    SimControl::ResetCallCounts();
    for (int nEvent : events)
        SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(nEvent, 1));
    // a last 70 marks the moment every earlier event has been handled
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(70, 1));
    // After delivery, the count is awaited to reach reloads + 1 for the closing 70, then checked
    // once more after a final event pass so a late extra reload is caught.
    QVERIFY(SimControl::WaitEventsDelivered());
    QTRY_COMPARE(SimControl::CallCount("AlarmGetAllPlans"), reloads + 1);
    QCoreApplication::processEvents();
    QCOMPARE(SimControl::CallCount("AlarmGetAllPlans"), reloads + 1);
}

void TestAlarmPlanList::detachesBeforeWidgetsGo()
{
    m_pList.reset();
    auto* pPage = new AlarmConfigForm;
    IObserver<CEventBean>* pObserver = pPage;
    bool bAttachedWhileGoing = true;
    QWidget* pList = pPage->findChild<AlarmConfigPlan*>();
    QVERIFY(pList != nullptr);
    // When the list widget is destroyed, this records whether the page is still attached as an
    // observer; the case demands it is already detached by then.
    connect(pList, &QObject::destroyed, this,
            [&bAttachedWhileGoing, pObserver]() { bAttachedWhileGoing = SimControl::IsObserverAttached(pObserver); });
    // a copy still queued when the page goes dies with it
    SimControl::RaiseEvent(EVENT_GROUP_ALARM_PLAN, CEventBean(70, 1));
    QVERIFY(SimControl::WaitEventsDelivered());
    // Deleting the page with an event already delivered must neither crash nor leave the observer
    // attached.
    delete pPage;
    QVERIFY(!bAttachedWhileGoing);
    QCoreApplication::processEvents();
}

TORVEL_TEST_MAIN(TestAlarmPlanList)
#include "tst_alarmplan_list.moc"

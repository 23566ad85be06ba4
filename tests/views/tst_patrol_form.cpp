// The sequence page on the demo site: its rows, reloading on the change event only (checks
// cleared, scroll, filter and sort kept), checks that belong to ids, the toggle of all shown
// rows, and Edit, Delete, Enable and Disable with their messages and partial failures.

#include "TestMain.h"
#include "my_messag_box.h"
#include "patrol_dlg.h"
#include "patrol_form.h"
#include "patrol_model.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"

#include "custom_edit.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "ViewBeans.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using testsupport::AnswerQuestion;
using testsupport::LoggedInSite;
using testsupport::Messages;
using testsupport::WaitFor;
using testsupport::WhenShown;

namespace {

CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The id is returned, or -1 when the service refuses, which callers catch with "> 0". Each
// sequence gets the remark "remark of <name>" and an interval of 10.
COMMON_ID AddSequence(const QString& strName, bool bEnabled = true)
{
    CPatrolBean patrol;
    patrol.m_strName = strName.toStdString();
    patrol.m_strRemark = "remark of " + patrol.m_strName;
    patrol.m_nEnable = bEnabled ? 1 : 0;
    patrol.m_nInterval = 10;
    return Svc()->PatrolAddElement(patrol) == 0 ? patrol.m_lId : -1;
}

struct Page
{
    // form is declared before pTable, so it is built first and findChild can run on it in the
    // initializer list.
    Page() : form(), pTable(form.findChild<TableViewEx*>(QStringLiteral("oTableView")))
    {
        pModel = static_cast<PatrolModel*>(pTable->model());
    }
    // A filtered-out row stays in the model but is hidden in the table. bShownOnly skips such
    // rows, while the default reads every row in model order.
    QStringList Column(int nColumn, bool bShownOnly = false) const
    {
        QStringList lst;
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
            if (!bShownOnly || !pTable->isRowHidden(nRow))
                lst << pModel->index(nRow, nColumn).data().toString();
        }
        return lst;
    }
    // The result is -1 when the name is missing. Check with such a name passes an invalid index to
    // setData.
    int RowOf(const QString& strName) const { return Column(1).indexOf(strName); }
    void Check(const QString& strName, bool bCheck = true) const
    {
        pModel->setData(pModel->index(RowOf(strName), 0), bCheck ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    QStringList CheckedNames() const
    {
        QStringList lst;
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow) {
            if (pModel->index(nRow, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                lst << pModel->index(nRow, 1).data().toString();
        }
        // The names are sorted so that comparisons do not depend on row order or sorting.
        lst.sort();
        return lst;
    }
    void Click(const char* pszButton) { form.findChild<QPushButton*>(QLatin1String(pszButton))->click(); }
    // The signal is emitted directly, as a press on the "√" header of column 0 would.
    void PressCheckHeader() { emit pTable->horizontalHeader()->sectionPressed(0); }

    PatrolForm form;
    TableViewEx* pTable;
    PatrolModel* pModel;
};

QString Status(bool bEnabled)
{
    return bEnabled ? PatrolModel::tr("Enabled") : PatrolModel::tr("Disabled");
}

// Waits until the page shows a sequence's status as stored.
bool WaitStatus(Page& page, const QString& strName, bool bEnabled)
{
    // Reading the status column by the row's name lets the wait end only after a reload has shown
    // the stored state.
    return WaitFor([&]() {
        const int nRow = page.RowOf(strName);
        return nRow >= 0 && page.Column(3).at(nRow) == Status(bEnabled);
    });
}

} // namespace

class TestPatrolForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEverySequence();
    void reloadsOnChangeEventOnly();
    void reloadKeepsScrollFilterAndSort();
    void toggleAllChecksShownRows();
    void checksBelongToIds();
    void editNeedsOneCheck_data();
    void editNeedsOneCheck();
    void batchActions_data();
    void batchActions();
    void deleteAsksAndIncludesHiddenRows();
    void wholeCallFailure_data();
    void wholeCallFailure();
    void failedQueryEmptiesTable();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestPatrolForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

void TestPatrolForm::cleanup()
{
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestPatrolForm::listsEverySequence()
{
    Page page;
    // The demo site starts with two sequences: HQ Tour, which is enabled, and Warehouse Night,
    // which is disabled and has the remark "Aisles after closing".
    QCOMPARE(page.pModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("√"));
    QCOMPARE(page.Column(1), (QStringList{QStringLiteral("HQ Tour"), QStringLiteral("Warehouse Night")}));
    QCOMPARE(page.Column(2).at(1), QStringLiteral("Aisles after closing"));
    QCOMPARE(page.Column(3), (QStringList{Status(true), Status(false)}));
    QVERIFY(page.CheckedNames().isEmpty());
}

void TestPatrolForm::reloadsOnChangeEventOnly()
{
    Page page;
    page.Check(QStringLiteral("HQ Tour"));
    // Another code of the group is no reason to reload.
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(61));
    QVERIFY(SimControl::WaitEventsDelivered());
    QCoreApplication::processEvents();
    QCOMPARE(page.CheckedNames(), QStringList{QStringLiteral("HQ Tour")});

    // Adding a sequence makes the service send a change event. The reload it causes shows the new
    // row and clears the check.
    QVERIFY(AddSequence(QStringLiteral("Lobby")) > 0);
    QVERIFY(WaitFor([&]() { return page.RowOf(QStringLiteral("Lobby")) >= 0; }));
    QVERIFY(page.CheckedNames().isEmpty());
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolForm::reloadKeepsScrollFilterAndSort()
{
    // This gives "seq 00" to "seq 39". The width of 2 with zero fill keeps the names sorting in
    // numeric order.
    for (int i = 0; i < 40; ++i)
        QVERIFY(AddSequence(QStringLiteral("seq %1").arg(i, 2, 10, QLatin1Char('0'))) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    // The form is sized and shown so that the table has a scroll range. nScroll > 0 proves the
    // scroll position actually moved.
    page.form.resize(600, 300);
    page.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.form));
    page.pModel->sort(1, Qt::DescendingOrder);
    page.pTable->verticalScrollBar()->setValue(5);
    emit page.form.findChild<SearchEdit*>(QStringLiteral("oSearchEdit"))->input_changed(QStringLiteral("seq"));
    QCOMPARE(page.Column(1, true).size(), 40);
    const int nScroll = page.pTable->verticalScrollBar()->value();
    QVERIFY(nScroll > 0);

    // After the reload, "seq 99" sorts first in the kept descending order, the "seq" filter shows
    // 41 rows and the scroll value has not moved.
    QVERIFY(AddSequence(QStringLiteral("seq 99")) > 0);
    QVERIFY(WaitFor([&]() { return page.RowOf(QStringLiteral("seq 99")) >= 0; }));
    QCOMPARE(page.Column(1, true).first(), QStringLiteral("seq 99"));
    QCOMPARE(page.Column(1, true).size(), 41);
    QCOMPARE(page.pTable->verticalScrollBar()->value(), nScroll);
}

void TestPatrolForm::toggleAllChecksShownRows()
{
    QVERIFY(AddSequence(QStringLiteral("Lobby")) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    // With three sequences and no filter, the first press checks all three and the second clears
    // them.
    page.PressCheckHeader();
    QCOMPARE(page.CheckedNames().size(), 3);
    page.PressCheckHeader();
    QVERIFY(page.CheckedNames().isEmpty());

    // The first letters of "Enabled" keep the enabled rows; only they get checks, twice.
    page.pModel->Filter(Status(true).left(4).toUpper());
    QCOMPARE(page.Column(1, true), (QStringList{QStringLiteral("HQ Tour"), QStringLiteral("Lobby")}));
    page.PressCheckHeader();
    QCOMPARE(page.CheckedNames(), (QStringList{QStringLiteral("HQ Tour"), QStringLiteral("Lobby")}));
    page.PressCheckHeader();
    QCOMPARE(page.CheckedNames(), (QStringList{QStringLiteral("HQ Tour"), QStringLiteral("Lobby")}));
}

void TestPatrolForm::checksBelongToIds()
{
    QVERIFY(AddSequence(QStringLiteral("Alpha")) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    page.Check(QStringLiteral("Alpha"));
    // The check stays with Alpha's id through sorting: after the descending sort Alpha is the last
    // row and is still the only one checked.
    page.pModel->sort(1, Qt::DescendingOrder);
    QCOMPARE(page.CheckedNames(), QStringList{QStringLiteral("Alpha")});
    QCOMPARE(page.Column(1).last(), QStringLiteral("Alpha"));
    page.Check(QStringLiteral("Alpha"), false);
    QVERIFY(page.CheckedNames().isEmpty());
}

void TestPatrolForm::editNeedsOneCheck_data()
{
    QTest::addColumn<QStringList>("lstChecked");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("two") << QStringList{QStringLiteral("HQ Tour"), QStringLiteral("Warehouse Night")};
    QTest::newRow("one") << QStringList{QStringLiteral("Warehouse Night")};
}

void TestPatrolForm::editNeedsOneCheck()
{
    QFETCH(QStringList, lstChecked);
    Page page;
    for (const QString& strName : lstChecked)
        page.Check(strName);
    // The sentinel stays unchanged unless the editor opened. The callback records the name shown
    // in it and rejects, so the page's own code does not store anything.
    QString strEdited = QStringLiteral("(not opened)");
    WhenShown<PatrolDlg>([&](PatrolDlg* pDlg) {
        strEdited = pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->reject();
    });
    page.Click("btnEdit");
    if (lstChecked.size() == 1) {
        QCOMPARE(strEdited, lstChecked.first());
        QVERIFY(m_pMessages->All().isEmpty());
    } else {
        QCOMPARE(strEdited, QStringLiteral("(not opened)"));
        QCOMPARE(m_pMessages->All(), QStringList{PatrolForm::tr("Please select one item.")});
    }
}

void TestPatrolForm::batchActions_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<bool>("bChecksKept");
    // Enable and Disable both go through PatrolEnable. Delete clears the checked ids, while the
    // other two keep them until the next reload.
    QTest::newRow("delete") << "btnDel"
                            << "PatrolDelElements" << false;
    QTest::newRow("enable") << "btnEnable"
                            << "PatrolEnable" << true;
    QTest::newRow("disable") << "btnDisable"
                             << "PatrolEnable" << true;
}

void TestPatrolForm::batchActions()
{
    QFETCH(QString, strButton);
    QFETCH(QString, strOperation);
    QFETCH(bool, bChecksKept);
    const bool bEnable = strButton == QLatin1String("btnEnable");
    // The sequences start in the opposite state of the action, so a change of status can be seen.
    const COMMON_ID lA = AddSequence(QStringLiteral("A"), !bEnable);
    const COMMON_ID lB = AddSequence(QStringLiteral("B"), !bEnable);
    const COMMON_ID lC = AddSequence(QStringLiteral("C"), !bEnable);
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    // With nothing checked, each action refuses with a message instead of calling the service.
    page.Click(strButton.toLatin1().constData());
    QCOMPARE(m_pMessages->All(), QStringList{PatrolForm::tr("Please select at least one item.")});
    m_pMessages->Clear();

    for (const char* pszName : {"A", "B", "C"})
        page.Check(QLatin1String(pszName));
    // Only B fails, inside the batch, so two elements succeed and one fails.
    SimControl::FailBatchIds(strOperation.toStdString(), {lB}, SVC_ERR_DB_OPERATION);
    // Delete asks first, so the answer is queued before the click.
    if (strButton == QLatin1String("btnDel"))
        AnswerQuestion(true);
    page.Click(strButton.toLatin1().constData());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::tr("Result: %1 succeeded, %2 failed.").arg(2).arg(1)});
    QCOMPARE(m_pMessages->Kinds(), QList<int>{0});
    // This counts the ids that are checked, which is not the same as the check boxes on view.
    QCOMPARE(page.pModel->m_lstCheckedId.size(), bChecksKept ? 3 : 0);

    // The table follows the change events; the failed element stays as it was.
    if (strButton == QLatin1String("btnDel")) {
        QVERIFY(WaitFor([&]() { return page.RowOf(QStringLiteral("A")) < 0 && page.RowOf(QStringLiteral("C")) < 0; }));
        QVERIFY(page.RowOf(QStringLiteral("B")) >= 0);
    } else {
        QVERIFY(WaitStatus(page, QStringLiteral("A"), bEnable));
        QVERIFY(WaitStatus(page, QStringLiteral("C"), bEnable));
        QCOMPARE(page.Column(3).at(page.RowOf(QStringLiteral("B"))), Status(!bEnable));
        // The reload caused by the change events clears the kept checks.
        QVERIFY(page.CheckedNames().isEmpty());
    }
    Q_UNUSED(lA);
    Q_UNUSED(lC);

    // When every element succeeds, nothing is said.
    SimControl::ClearFaults();
    m_pMessages->Clear();
    // Only B is checked again, and with the faults cleared it succeeds alone.
    page.Check(QStringLiteral("B"));
    if (strButton == QLatin1String("btnDel"))
        AnswerQuestion(true);
    page.Click(strButton.toLatin1().constData());
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolForm::deleteAsksAndIncludesHiddenRows()
{
    const COMMON_ID lA = AddSequence(QStringLiteral("Alpha"));
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    page.Check(QStringLiteral("Alpha"));
    page.Check(QStringLiteral("HQ Tour"));
    // The filter hides HQ Tour, but its check stays.
    page.pModel->Filter(QStringLiteral("Alpha"));

    QString strAsked;
    // Answering No leaves both checked ids in place and deletes nothing.
    AnswerQuestion(false, &strAsked);
    page.Click("btnDel");
    QCOMPARE(strAsked, PatrolForm::tr("Deleting the item(s) may affect existing services. Continue?"));
    QCOMPARE(page.pModel->m_lstCheckedId.size(), 2);

    AnswerQuestion(true);
    page.Click("btnDel");
    CPatrolBean patrol;
    QVERIFY(Svc()->PatrolGetElement(lA, patrol) != 0);
    // Id 1 is taken to be the HQ Tour row here. Deleting it shows that a hidden checked row is
    // deleted as well.
    QVERIFY(Svc()->PatrolGetElement(1, patrol) != 0);
    QVERIFY(m_pMessages->All().isEmpty());
}

void TestPatrolForm::wholeCallFailure_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<QString>("strOperation");
    QTest::addColumn<int>("nChecksAfter");
    QTest::newRow("delete") << "btnDel"
                            << "PatrolDelElements" << 0;
    // When the whole call fails, the error text is shown once. Delete still clears the checks,
    // Enable keeps its one check, and both rows stay.
    QTest::newRow("enable") << "btnEnable"
                            << "PatrolEnable" << 1;
}

void TestPatrolForm::wholeCallFailure()
{
    QFETCH(QString, strButton);
    QFETCH(QString, strOperation);
    QFETCH(int, nChecksAfter);
    Page page;
    page.Check(QStringLiteral("Warehouse Night"));
    SimControl::FailNext(strOperation.toStdString(), 1, SVC_ERR_DB_OPERATION);
    if (strButton == QLatin1String("btnDel"))
        AnswerQuestion(true);
    page.Click(strButton.toLatin1().constData());
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QCOMPARE(page.pModel->m_lstCheckedId.size(), nChecksAfter);
    QCOMPARE(page.Column(1).size(), 2);
}

void TestPatrolForm::failedQueryEmptiesTable()
{
    Page page;
    page.Check(QStringLiteral("HQ Tour"));
    SimControl::FailNext("PatrolQueryElement", 1, SVC_ERR_DB_OPERATION);
    // Code 60 triggers a reload, unlike code 61. Here the query fails, so the table is emptied and
    // the error text is shown.
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(60));
    QVERIFY(WaitFor([&]() { return page.pModel->rowCount() == 0; }));
    QCOMPARE(page.pTable->model()->rowCount(), 0);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    // The checks wait for the next good reload, which clears them.
    QCOMPARE(page.pModel->m_lstCheckedId.size(), 1);
    SimControl::RaiseEvent(EVENT_GROUP_SEQUENCE, CEventBean(60));
    QVERIFY(WaitFor([&]() { return page.pModel->rowCount() == 2; }));
    QVERIFY(page.pModel->m_lstCheckedId.isEmpty());
}

TORVEL_TEST_MAIN(TestPatrolForm)
#include "tst_patrol_form.moc"

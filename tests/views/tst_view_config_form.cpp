// The views page on the demo site: custom views only, reloading on the change event, Edit with
// one check, and Delete with its question, hidden checked rows and partial failures.

#include "TestMain.h"
#include "custom_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "view_config_form.h"
#include "view_config_model.h"
#include "viewconfig_dlg.h"

#include "SimControl.h"
#include "SvcErrors.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "ViewBeans.h"

#include <QPushButton>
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

// Adds a view through the service and returns the id held in the bean after the call, or -1 when
// the add returns nonzero, so callers can check success with a simple greater-than-zero test.
COMMON_ID AddView(const QString& strName)
{
    CViewBean view;
    view.m_strName = strName.toStdString();
    view.m_strRemark = "about " + view.m_strName;
    return Svc()->ViewAddElement(view) == 0 ? view.m_lId : -1;
}

// Builds a fresh form and reaches its table by object name; the cast assumes the table's model is
// a ViewConfigModel, which every test below relies on.
struct Page
{
    Page() : pTable(form.findChild<TableViewEx*>(QStringLiteral("oTableView")))
    {
        pModel = static_cast<ViewConfigModel*>(pTable->model());
    }
    // Reads column 1 of each model row, so the list follows the model's current order and any
    // filter that is applied.
    QStringList Names() const
    {
        QStringList lst;
        for (int nRow = 0; nRow < pModel->rowCount(); ++nRow)
            lst << pModel->index(nRow, 1).data().toString();
        return lst;
    }
    // The row comes from Names(), so the name must be present in the model as it stands; column 0
    // holds the check box.
    void Check(const QString& strName) const
    {
        pModel->setData(pModel->index(Names().indexOf(strName), 0), Qt::Checked, Qt::CheckStateRole);
    }
    // The button is found by object name and must exist under the form.
    void Click(const char* pszButton) { form.findChild<QPushButton*>(QLatin1String(pszButton))->click(); }

    ViewConfigForm form;
    TableViewEx* pTable;
    ViewConfigModel* pModel;
};

} // namespace

class TestViewConfigForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsCustomViewsOnly();
    void reloadsOnViewEvent();
    void editOpensCheckedView();
    void deleteIncludesHiddenRows();
    void deletePartialFailure();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

// Each test gets a new logged-in site and a new message catcher, so messages and login state are
// rebuilt for every test.
void TestViewConfigForm::init()
{
    m_pSite.reset(new LoggedInSite);
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages);
}

// Injected service faults and UI watchers are cleared first, then the catcher and the site are
// dropped in the reverse order of init.
void TestViewConfigForm::cleanup()
{
    SimControl::ClearFaults();
    testsupport::StopWatching();
    m_pMessages.reset();
    m_pSite.reset();
}

void TestViewConfigForm::listsCustomViewsOnly()
{
    Page page;
    std::list<CViewBean> lst;
    QCOMPARE(Svc()->ViewQueryElement(lst, 1), 0);
    QStringList lstCustom;
    for (const CViewBean& v : lst) {
        if (v.m_nKind == 1)
            lstCustom << QString::fromStdString(v.m_strName);
    }
    // Proves the query also returned views of another kind, so the table really leaves some out
    // rather than matching by chance.
    QVERIFY(lst.size() > size_t(lstCustom.size()));
    QCOMPARE(page.Names(), lstCustom);
    QCOMPARE(page.pModel->columnCount(), 3);
}

void TestViewConfigForm::reloadsOnViewEvent()
{
    Page page;
    page.Check(QStringLiteral("Entrances"));
    // This event arrives while a row is checked; the checked list must still hold its one id
    // afterwards.
    SimControl::RaiseEvent(EVENT_GROUP_VIEW, CEventBean(58));
    QVERIFY(SimControl::WaitEventsDelivered());
    // Lets queued deliveries reach the form before the checked ids are read.
    QCoreApplication::processEvents();
    QCOMPARE(page.pModel->m_lstCheckedId.size(), 1);
    // Adding a view reloads the list, and that reload is expected to drop every checked id.
    QVERIFY(AddView(QStringLiteral("Lobby")) > 0);
    QVERIFY(WaitFor([&]() { return page.Names().contains(QStringLiteral("Lobby")); }));
    QVERIFY(page.pModel->m_lstCheckedId.isEmpty());
}

// With nothing checked, Edit only shows the single-selection message; with one row checked it
// opens the dialog, whose name field must show that row.
void TestViewConfigForm::editOpensCheckedView()
{
    Page page;
    page.Click("btnEdit");
    QCOMPARE(m_pMessages->All(), QStringList{ViewConfigForm::tr("Please select one item.")});
    page.Check(QStringLiteral("Entrances"));
    QString strName;
    // Registered before the click so it runs when the dialog appears; rejecting it lets the click
    // return.
    WhenShown<ViewConfigDlg>([&](ViewConfigDlg* pDlg) {
        strName = pDlg->findChild<CustomEdit*>(QStringLiteral("oNameEdit"))->text();
        pDlg->reject();
    });
    page.Click("btnEdit");
    QCOMPARE(strName, QStringLiteral("Entrances"));
}

// The filter leaves only Alpha visible, yet Delete must also remove the hidden checked Entrances
// row. Declining the question keeps both checked ids, and accepting removes both views with no
// message and leaves the list empty.
void TestViewConfigForm::deleteIncludesHiddenRows()
{
    const COMMON_ID lA = AddView(QStringLiteral("Alpha"));
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    page.Check(QStringLiteral("Alpha"));
    page.Check(QStringLiteral("Entrances"));
    page.pModel->Filter(QStringLiteral("Alpha"));
    AnswerQuestion(false);
    page.Click("btnDel");
    QCOMPARE(page.pModel->m_lstCheckedId.size(), 2);
    AnswerQuestion(true);
    page.Click("btnDel");
    QVERIFY(page.pModel->m_lstCheckedId.isEmpty());
    CViewBean view;
    QVERIFY(Svc()->ViewGetElement(lA, view) != 0);
    QVERIFY(Svc()->ViewGetElement(6, view) != 0);
    QVERIFY(m_pMessages->All().isEmpty());
    QVERIFY(WaitFor([&]() { return page.Names().isEmpty(); }));
}

// Only B fails inside the batch, giving one summary of 2 succeeded and 1 failed, with A gone and B
// still listed.
void TestViewConfigForm::deletePartialFailure()
{
    const COMMON_ID lA = AddView(QStringLiteral("A"));
    const COMMON_ID lB = AddView(QStringLiteral("B"));
    QVERIFY(AddView(QStringLiteral("C")) > 0);
    QVERIFY(SimControl::WaitEventsDelivered());
    Page page;
    for (const char* pszName : {"A", "B", "C"})
        page.Check(QLatin1String(pszName));
    SimControl::FailBatchIds("ViewDelElements", {lB}, SVC_ERR_DB_OPERATION);
    AnswerQuestion(true);
    page.Click("btnDel");
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::tr("Result: %1 succeeded, %2 failed.").arg(2).arg(1)});
    QVERIFY(WaitFor([&]() { return !page.Names().contains(QStringLiteral("A")); }));
    QVERIFY(page.Names().contains(QStringLiteral("B")));
    Q_UNUSED(lA);

    // The whole next call fails, so the plain error text is shown instead of a summary, and the
    // checked ids are still cleared.
    SimControl::FailNext("ViewDelElements", 1, SVC_ERR_DB_OPERATION);
    m_pMessages->Clear();
    page.Check(QStringLiteral("B"));
    AnswerQuestion(true);
    page.Click("btnDel");
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
    QVERIFY(page.pModel->m_lstCheckedId.isEmpty());
}

TORVEL_TEST_MAIN(TestViewConfigForm)
#include "tst_view_config_form.moc"

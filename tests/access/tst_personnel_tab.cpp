// The personnel tab: editing a person that cannot be read, batch deletion and its result,
// persons changed by another client arriving through events, card events, and the checks under
// a filter, the header toggle and sorting.

#include "accessctrl_peopleform.h"
#include "accessctrl_persondlg.h"
#include "custom_edit.h"
#include "dialogex.h"
#include "txt_err_code.h"

#include "PersonFixture.h"
#include "TestMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using persontest::AddPerson;
using persontest::Stored;

namespace {

// Shorthand for the service singleton used throughout the tab tests.
CServiceManager* Svc()
{
    return CServiceManager::GetInstance();
}

// The personnel tab shown on its own, with the demo's persons and three of the test's.
struct PersonTab
{
    // The form is shown, so that clicks and header presses land on visible widgets; view, model
    // and card table are found by object name.
    PersonTab()
    {
        form.resize(1400, 700);
        form.show();
        view = form.findChild<AcsPersonViewEx*>(QStringLiteral("tableViewPerson"));
        model = qobject_cast<AcsPersonModelEx*>(view->model());
        cards = form.findChild<QTableWidget*>(QStringLiteral("tableWidgetCard"));
    }
    // Scans the model's rows for the id kept under Qt::UserRole in column 0 and returns -1 when it
    // is absent; these are model rows, which a sort reorders.
    int rowOf(qint64 lId) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::UserRole).toLongLong() == lId)
                return row;
        }
        return -1;
    }
    QString text(qint64 lId, int column) const { return model->index(rowOf(lId), column).data().toString(); }
    // A filter hides rows in the view instead of removing them from the model, so visible rows are
    // counted through isRowHidden.
    int visibleRows() const
    {
        int n = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            n += view->isRowHidden(row) ? 0 : 1;
        return n;
    }
    // Checks a row through the model's check state alone, so other checks stay and the selection
    // does not move.
    void check(qint64 lId) { model->setData(model->index(rowOf(lId), 0), Qt::Checked, Qt::CheckStateRole); }
    // A click on the person's name: the row becomes the only checked one and its cards show.
    void click(qint64 lId)
    {
        const QModelIndex index = model->index(rowOf(lId), 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
    }
    // Presses the middle of a header section: section 0 toggles the checks and section 1 sorts by
    // name.
    void pressHeader(int nSection)
    {
        QHeaderView* pHeader = view->horizontalHeader();
        const QPoint pt(pHeader->sectionViewportPosition(nSection) + pHeader->sectionSize(nSection) / 2,
                        pHeader->height() / 2);
        QTest::mouseClick(pHeader->viewport(), Qt::LeftButton, Qt::NoModifier, pt);
    }
    void button(const char* pszName) { form.findChild<QPushButton*>(QLatin1String(pszName))->click(); }
    void search(const QString& strText)
    {
        // typed as the operator does: the hint goes when the box takes the focus
        auto* pEdit = form.findChild<QWidget*>(QStringLiteral("oSearchEdit"))->findChild<QLineEdit*>();
        // The focus event is sent directly instead of giving real focus, so the hint is cleared
        // even when the window is not active.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(pEdit, &focusIn);
        pEdit->setText(strText);
    }

    // added before the tab exists, so that their events reach no one: the tab reads them with
    // the list
    qint64 ann = AddPerson("Ann Able", 0);
    qint64 bob = AddPerson("Bob Baker");
    qint64 cid = AddPerson("Cid Cole");
    // Members are built in declaration order, so this wait also finishes before form exists;
    // moving form above these members would let the tab see the three add events.
    bool bSettled = SimControl::WaitEventsDelivered();
    AccessCtrlPersonForm form;
    AcsPersonViewEx* view = nullptr;
    AcsPersonModelEx* model = nullptr;
    QTableWidget* cards = nullptr;
};

} // namespace

class TestPersonnelTab : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_session.Start()); }
    void cleanup() { m_session.Stop(); }

    // The tab lists every stored person, shows gender 0 as "Female" and the default as "Male",
    // orders the three names alphabetically, and shows no cards before a click.
    void listedSortedByName()
    {
        PersonTab tab;
        std::list<CAcsPerson> lst;
        Svc()->GetACSPersonlist(lst);
        QCOMPARE(tab.model->rowCount(), int(lst.size()));
        QCOMPARE(tab.text(tab.ann, 2), QStringLiteral("Female"));
        QCOMPARE(tab.text(tab.bob, 2), QStringLiteral("Male"));
        QVERIFY(tab.rowOf(tab.ann) < tab.rowOf(tab.bob) && tab.rowOf(tab.bob) < tab.rowOf(tab.cid));
        QCOMPARE(tab.cards->rowCount(), 0);
    }

    void clickShowsCardsAndEditAfterSortOpensCheckedPerson()
    {
        PersonTab tab;
        for (const char* pszNo : {"C-1", "C-2"}) {
            CAcsPersonCard card;
            card.strCardNo = pszNo;
            QCOMPARE(Svc()->AddACSPersonCardInfo(tab.bob, card), 0);
        }
        // One press on the name header reverses the ascending order, putting Cid before Bob.
        tab.pressHeader(1); // by name, descending now
        QVERIFY(tab.rowOf(tab.cid) < tab.rowOf(tab.bob));
        // Ann is checked first so the click can be seen to clear her check.
        tab.check(tab.ann);
        tab.click(tab.bob);
        QCOMPARE(tab.model->m_lstCheckedId, QList<qint64>{tab.bob});
        QCOMPARE(tab.view->m_lSelectedId, tab.bob);
        QCOMPARE(tab.cards->rowCount(), 2);
        QCOMPARE(tab.cards->item(1, 1)->text(), QStringLiteral("C-2"));
        // Column 0 of the card table numbers the rows from 1 and column 1 holds the card number.
        QCOMPARE(tab.cards->item(1, 0)->text(), QStringLiteral("2"));

        QString strOpened;
        // The dialog is rejected at once; only the name it opened with is kept.
        testsupport::WhenShown<AccessCtrlPersonDlg>([&strOpened](AccessCtrlPersonDlg* pDlg) {
            strOpened = pDlg->findChild<CustomEdit*>("lineEditPersonName")->text();
            pDlg->reject();
        });
        // After the sort Bob's row number has changed, so the edit must open the checked person by
        // id, not by a row number taken before the sort.
        tab.button("btnModify");
        QCOMPARE(strOpened, QStringLiteral("Bob Baker"));
    }

    void cardButtonsDeleteAtOnce()
    {
        PersonTab tab;
        for (const char* pszNo : {"C-1", "C-2"}) {
            CAcsPersonCard card;
            card.strCardNo = pszNo;
            QCOMPARE(Svc()->AddACSPersonCardInfo(tab.bob, card), 0);
        }
        tab.click(tab.bob);
        QCOMPARE(tab.cards->rowCount(), 2);
        // Each card row carries its own delete button in column 2; one click removes that card at
        // once, with no question, both from the table and from the service.
        auto* pDelete = tab.cards->cellWidget(0, 2)->findChild<QPushButton*>(QStringLiteral("IconOperatorBtn_Del"));
        QVERIFY(pDelete);
        pDelete->click();
        QCOMPARE(tab.cards->rowCount(), 1);
        QCOMPARE(tab.cards->item(0, 1)->text(), QStringLiteral("C-2"));
        std::list<CAcsPersonCard> left;
        Svc()->GetACSPersonCardList(tab.bob, left);
        QCOMPARE(int(left.size()), 1);
    }

    void editOfAPersonThatCannotBeRead()
    {
        PersonTab tab;
        const CAcsPerson before = Stored(tab.bob);
        tab.click(tab.bob);
        // The test expects the edit's read of the person to fail with 1001 once; the callback
        // would press OK if a dialog opened anyway, so a save would show in Bob's stored data.
        SimControl::FailNext("ACSPersonCtrl", 1, 1001);
        bool bOffered = false;
        testsupport::WhenShown<AccessCtrlPersonDlg>([&bOffered](AccessCtrlPersonDlg* pDlg) {
            bOffered = true;
            pDlg->findChild<QPushButton*>("btnOk")->click();
            pDlg->reject();
        });
        SimControl::ResetCallCounts();
        tab.button("btnModify");
        // Gives a queued dialog time to appear before checking that none did.
        QTest::qWait(50);
        QVERIFY(!bOffered);
        QCOMPARE(m_session.Messages(), QStringList{TxtErrCode::GetInstance()->GetErrorText(1001)});
        QVERIFY(Stored(tab.bob) == before);
        // Exactly one list read is expected during the failed edit attempt.
        QCOMPARE(SimControl::CallCount("GetACSPersonlist"), 1);
    }

    void editAndDeleteNeedChecks_data()
    {
        QTest::addColumn<int>("nChecked");
        QTest::addColumn<QString>("strButton");
        QTest::addColumn<QString>("strMessage");
        QTest::newRow("edit with none") << 0 << "btnModify"
                                        << "Please select one item.";
        QTest::newRow("edit with two") << 2 << "btnModify"
                                       << "Please select one item.";
        QTest::newRow("delete with none") << 0 << "btnDelete"
                                          << "Please select at least one item.";
        // Assigning with two persons checked gets the same prompt as editing with two.
        QTest::newRow("assign without a selection") << 2 << "btnBind"
                                                    << "Please select one item.";
    }

    void editAndDeleteNeedChecks()
    {
        QFETCH(int, nChecked);
        QFETCH(QString, strButton);
        QFETCH(QString, strMessage);
        PersonTab tab;
        if (nChecked > 0)
            tab.check(tab.ann);
        if (nChecked > 1)
            tab.check(tab.bob);
        bool bAsked = false;
        // Any DialogEx shown would mean a question or dialog was opened despite the prompt.
        testsupport::WhenShown<DialogEx>([&bAsked](DialogEx* pDlg) {
            bAsked = true;
            pDlg->reject();
        });
        SimControl::ResetCallCounts();
        tab.button(qPrintable(strButton));
        QCOMPARE(m_session.Messages(), QStringList{strMessage});
        QTest::qWait(30);
        QVERIFY(!bAsked);
        // Neither a person read nor a batch delete may be sent when the checks are wrong.
        QCOMPARE(SimControl::CallCount("ACSPersonCtrl") + SimControl::CallCount("BatchDeleteACSPerson"), 0);
    }

    void deleteReportsOnlyFailures_data()
    {
        QTest::addColumn<bool>("bOneRefused");
        QTest::newRow("one of three refused") << true;
        QTest::newRow("all three deleted") << false;
    }

    void deleteReportsOnlyFailures()
    {
        QFETCH(bool, bOneRefused);
        PersonTab tab;
        const int nRows = tab.model->rowCount();
        // Bob's delete is made to fail with 5023, so the batch reports two successes and one
        // failure.
        if (bOneRefused)
            SimControl::FailBatchIds("BatchDeleteACSPerson", {tab.bob}, 5023);
        for (qint64 lId : {tab.ann, tab.bob, tab.cid})
            tab.check(lId);
        QString strAsked;
        // Answers the delete question with yes and keeps its text for the check below.
        testsupport::AnswerQuestion(true, &strAsked);
        tab.button("btnDelete");
        QCOMPARE(strAsked, QStringLiteral("Do you want to delete it?"));
        // A message is shown only when something failed: with Bob refused, "Result: 2 succeeded, 1
        // failed."; with all three deleted, none.
        QCOMPARE(m_session.Messages(), bOneRefused ? QStringList{"Result: 2 succeeded, 1 failed."} : QStringList());
        // Checks are cleared whether or not all deletes succeeded, while Bob's refused row stays
        // listed.
        QVERIFY(tab.model->m_lstCheckedId.isEmpty());
        QCOMPARE(tab.model->rowCount(), nRows - (bOneRefused ? 2 : 3));
        QCOMPARE(tab.rowOf(tab.bob) >= 0, bOneRefused);
        QCOMPARE(tab.rowOf(tab.ann), -1);
    }

    void deleteAnsweredNoKeepsAll()
    {
        PersonTab tab;
        tab.check(tab.ann);
        testsupport::AnswerQuestion(false);
        SimControl::ResetCallCounts();
        tab.button("btnDelete");
        QCOMPARE(SimControl::CallCount("BatchDeleteACSPerson"), 0);
        QCOMPARE(tab.model->m_lstCheckedId, QList<qint64>{tab.ann});
    }

    void eventsFromAnotherClient()
    {
        PersonTab tab;
        const int nRows = tab.model->rowCount();
        tab.check(tab.bob);
        tab.check(tab.cid);

        // an add appends one row
        const qint64 lNew = AddPerson("Dan Dorn");
        // QTRY waits for the add event to reach the form and append the row.
        QTRY_COMPARE(tab.model->rowCount(), nRows + 1);
        QVERIFY(tab.rowOf(lNew) >= 0);
        // After every event is delivered and a further wait, the count must still be one higher,
        // so the row is not appended twice.
        SimControl::WaitEventsDelivered();
        QTest::qWait(30);
        QCOMPARE(tab.model->rowCount(), nRows + 1); // the form's own read did not double it

        // a modify rewrites it
        CAcsPerson changed = Stored(lNew);
        changed.strTelephone = "13912345678";
        QCOMPARE(Svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, changed), 0);
        QTRY_COMPARE(tab.text(lNew, 4), QStringLiteral("13912345678"));
        // a new name takes the row to its place by name
        changed.strName = "Aaron Aab";
        QCOMPARE(Svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, changed), 0);
        // The test expects "Aaron Aab" to sort first among all listed names, so the renamed row
        // moves to row 0 and keeps the telephone set before.
        QTRY_COMPARE(tab.rowOf(lNew), 0);
        QCOMPARE(tab.text(lNew, 1), QStringLiteral("Aaron Aab"));
        QCOMPARE(tab.text(lNew, 4), QStringLiteral("13912345678"));

        // a delete removes the row and its check, without asking the library about it
        std::list<CBatchTaskResult> lst = {CBatchTaskResult(tab.bob, 0)};
        QCOMPARE(Svc()->BatchDeleteACSPerson(lst), 0);
        QTRY_COMPARE(tab.rowOf(tab.bob), -1);
        // Cid's check survives Bob's removal; only the deleted id leaves the checked list.
        QCOMPARE(tab.model->m_lstCheckedId, QList<qint64>{tab.cid});
        QCOMPARE(tab.model->rowCount(), nRows);

        // an event without entries changes nothing
        SimControl::ResetCallCounts();
        // The wait and the short pause after it give a late reaction time to show before rows and
        // reads are checked.
        SimControl::RaiseEvent(EVENT_GROUP_PERSON, CEventBean(EVENT_ACS_PERSON, 0, 1));
        SimControl::WaitEventsDelivered();
        QTest::qWait(30);
        QCOMPARE(tab.model->rowCount(), nRows);
        QCOMPARE(SimControl::CallCount("ACSPersonCtrl"), 0);
    }

    void addEventOfAPersonReadSinceKeepsOneRow()
    {
        PersonTab tab;
        // Added and read with the whole list before its event is handled, then changed by
        // another client: the late add event brings the row up to date instead of adding it twice.
        const qint64 lNew = AddPerson("Eve Early");
        // The full reload already lists Eve before her add event is handled; the later modify
        // changes her telephone.
        tab.form.refreshPage();
        CAcsPerson changed = Stored(lNew);
        changed.strTelephone = "13700000000";
        QCOMPARE(Svc()->ACSPersonCtrl(ACS_PERSON_MODIFY, changed), 0);
        SimControl::WaitEventsDelivered();
        QTRY_COMPARE(tab.text(lNew, 4), QStringLiteral("13700000000"));
        // Rows are counted by id, since a second row for Eve would leave the text check above
        // passing.
        int nRows = 0;
        for (int row = 0; row < tab.model->rowCount(); ++row)
            nRows += tab.model->index(row, 0).data(Qt::UserRole).toLongLong() == lNew ? 1 : 0;
        QCOMPARE(nRows, 1);
    }

    void failedReloadKeepsTheList()
    {
        PersonTab tab;
        const int nRows = tab.model->rowCount();
        // The reload's list read is expected to fail with 1001; the rows already shown must stay.
        SimControl::FailNext("GetACSPersonlist", 1, 1001);
        tab.form.refreshPage();
        QCOMPARE(m_session.Messages(), QStringList{TxtErrCode::GetInstance()->GetErrorText(1001)});
        QCOMPARE(tab.model->rowCount(), nRows);
        // the list behind the rows is still whole: a later event adds to it, not to nothing
        AddPerson("Fay Late");
        QTRY_COMPARE(tab.model->rowCount(), nRows + 1);
    }

    // The card table follows the selected person: a card event rereads that person's cards even
    // when the event is about someone else.
    void cardEventRereadsTheSelectedPerson()
    {
        PersonTab tab;
        tab.click(tab.cid);
        QCOMPARE(tab.cards->rowCount(), 0);
        CAcsPersonCard card;
        card.strCardNo = "E-1";
        QCOMPARE(Svc()->AddACSPersonCardInfo(tab.cid, card), 0);
        QTRY_COMPARE(tab.cards->rowCount(), 1);
        // another person's cards re-read the selected one's too
        CAcsPersonCard other;
        other.strCardNo = "E-2";
        SimControl::ResetCallCounts();
        QCOMPARE(Svc()->AddACSPersonCardInfo(tab.ann, other), 0);
        // Exactly one card-list read follows Ann's card, and the table still shows Cid's "E-1".
        QTRY_COMPARE(SimControl::CallCount("GetACSPersonCardList"), 1);
        QCOMPARE(tab.cards->item(0, 1)->text(), QStringLiteral("E-1"));
    }

    void filterUnchecksWhatItHides_data()
    {
        QTest::addColumn<QString>("strFilter");
        QTest::addColumn<bool>("bAllShown");
        // "male" also matches the "Female" text, so no row is hidden; "bob bak" is expected to
        // match "Bob Baker" despite the case and hide the rest.
        QTest::newRow("gender text: male keeps Female rows") << "male" << true;
        QTest::newRow("a name") << "bob bak" << false;
        QTest::newRow("empty shows all") << "" << true;
    }

    void filterUnchecksWhatItHides()
    {
        QFETCH(QString, strFilter);
        QFETCH(bool, bAllShown);
        PersonTab tab;
        CAcsPersonCard card;
        card.strCardNo = "F-1";
        QCOMPARE(Svc()->AddACSPersonCardInfo(tab.ann, card), 0);
        // The click selects Ann and makes her the only checked row; the two checks after it give
        // the list {ann, bob, cid}.
        tab.click(tab.ann);
        QCOMPARE(tab.cards->rowCount(), 1);
        tab.check(tab.bob);
        tab.check(tab.cid);
        tab.search(strFilter);
        // Any filter, even an empty one, must clear the selection and empty the card table.
        QCOMPARE(tab.visibleRows() == tab.model->rowCount(), bAllShown);
        QVERIFY(!tab.view->isRowHidden(tab.rowOf(tab.bob)));
        QVERIFY(!tab.view->isRowHidden(tab.rowOf(tab.ann)) || !bAllShown);
        const QList<qint64> want = bAllShown ? QList<qint64>{tab.ann, tab.bob, tab.cid} : QList<qint64>{tab.bob};
        // When all rows stay shown the three checks are kept in order; with "bob bak" only the
        // visible Bob keeps his check.
        QCOMPARE(tab.model->m_lstCheckedId, want);
        QCOMPARE(tab.cards->rowCount(), 0);
        QCOMPARE(tab.view->m_lSelectedId, qint64(-1));
    }

    void headerToggle_data()
    {
        QTest::addColumn<QString>("strFilter");
        QTest::addColumn<QList<bool>>("allCheckedAfterPress");
        QTest::newRow("no filter: all, then none") << "" << QList<bool>{true, false, true};
        // a filter hides persons, so the checks never equal the whole list: every press checks
        QTest::newRow("under a filter: always the shown rows") << "Baker" << QList<bool>{true, true, true};
    }

    void headerToggle()
    {
        QFETCH(QString, strFilter);
        QFETCH(QList<bool>, allCheckedAfterPress);
        PersonTab tab;
        // The shown count is taken after the filter, since each press checks only the rows the
        // view shows.
        tab.search(strFilter);
        const int nShown = tab.visibleRows();
        for (bool bAll : allCheckedAfterPress) {
            tab.pressHeader(0);
            QCOMPARE(tab.model->m_lstCheckedId.size(), bAll ? nShown : 0);
        }
        // In the end a row is checked only if the last press checked and the row is not hidden by
        // the filter.
        for (int row = 0; row < tab.model->rowCount(); ++row) {
            const bool bChecked = tab.model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            QCOMPARE(bChecked, allCheckedAfterPress.last() && !tab.view->isRowHidden(row));
        }
    }

private:
    persontest::Session m_session;
};

TORVEL_TEST_MAIN(TestPersonnelTab)
#include "tst_personnel_tab.moc"

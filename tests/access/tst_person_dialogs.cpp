// The person and card dialogs: what OK stores and refuses, the input limits, the gender as read
// and saved, a refused save that keeps the input, and the ways out that store nothing.

#include "accessctrl_carddlg.h"
#include "accessctrl_persondlg.h"
#include "custom_edit.h"
#include "mulit_line_edit.h"
#include "txt_err_code.h"

#include "PersonFixture.h"
#include "TestMain.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using persontest::AddPerson;
using persontest::Stored;

namespace {

// Reads the whole person list and returns its last entry, or a default-constructed CAcsPerson when
// the list is empty; the name test takes this as the person its OK just added.
CAcsPerson LastPerson()
{
    std::list<CAcsPerson> lst;
    CServiceManager::GetInstance()->GetACSPersonlist(lst);
    return lst.empty() ? CAcsPerson() : lst.back();
}

// Finds a push button by object name anywhere under the dialog, so the frame's close button is
// found the same way as OK and Cancel.
QPushButton* Button(QWidget* pDialog, const char* pszName)
{
    return pDialog->findChild<QPushButton*>(QLatin1String(pszName));
}

// The expected message for an error code comes from TxtErrCode, so the checks follow the table's
// wording instead of repeating it.
QString ErrorText(int nCode)
{
    return TxtErrCode::GetInstance()->GetErrorText(nCode);
}

} // namespace

// QtTest runs init before and cleanup after every test function, so each one gets a freshly
// started session whose Messages() holds only the texts shown during that test.
class TestPersonDialogs : public QObject
{
    Q_OBJECT

private slots:
    // A session that fails to start stops the test function here, before any dialog is built.
    void init() { QVERIFY(m_session.Start()); }
    void cleanup() { m_session.Stop(); }

    void newPersonOpensEmpty()
    {
        // An id of -1 opens the dialog for a new person: every CustomEdit starts empty, male is
        // preselected, and merely opening must not call ACSPersonCtrl.
        AccessCtrlPersonDlg dlg(-1);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Personal Info"));
        for (CustomEdit* pEdit : dlg.findChildren<CustomEdit*>())
            QVERIFY2(pEdit->text().isEmpty(), qPrintable(pEdit->objectName()));
        QVERIFY(dlg.findChild<QRadioButton*>("radioBtnMale")->isChecked());
        QCOMPARE(SimControl::CallCount("ACSPersonCtrl"), 0);
    }

    // A name of blanks alone is refused, but blanks around a real name are not trimmed: "  Ann  "
    // must be stored with its blanks.
    void nameOnSave_data()
    {
        QTest::addColumn<QString>("strTyped");
        QTest::addColumn<bool>("bStored");
        QTest::newRow("blanks only are refused") << "   " << false;
        QTest::newRow("blanks around a name are kept") << "  Ann  " << true;
        QTest::newRow("Chinese and Latin") << QStringLiteral("张伟 Zhang Wei") << true;
    }

    void nameOnSave()
    {
        QFETCH(QString, strTyped);
        QFETCH(bool, bStored);
        AccessCtrlPersonDlg dlg(-1);
        QSignalSpy finished(&dlg, &QDialog::finished);
        dlg.show();
        dlg.findChild<CustomEdit*>("lineEditPersonName")->setText(strTyped);
        // Female is chosen so the stored gender can be checked as 0; the male default would not
        // show that the radio buttons are read.
        dlg.findChild<QRadioButton*>("radioBtnFemale")->setChecked(true);
        Button(&dlg, "btnOk")->click();
        // A refusal shows the prompt, makes no ACSPersonCtrl call, keeps the dialog open and emits
        // no finished signal.
        if (!bStored) {
            QCOMPARE(m_session.Messages(), QStringList{"Please enter the name."});
            QCOMPARE(SimControl::CallCount("ACSPersonCtrl"), 0);
            QVERIFY(dlg.isVisible());
            QCOMPARE(finished.count(), 0);
            return;
        }
        // On success finished is emitted once with 1, the value of QDialog::Accepted.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 1);
        const CAcsPerson stored = LastPerson();
        QCOMPARE(QString::fromStdString(stored.strName), strTyped);
        QCOMPARE(stored.nGender, 0);
    }

    // The five single-line edits take at most 20 characters and the description 40; the object
    // names are used as they stand, as row names.
    void inputLimits_data()
    {
        QTest::addColumn<QString>("strControl");
        QTest::addColumn<int>("nMax");
        for (const char* pszEdit : {"lineEditPersonName", "lineEditIdentityNo", "lineEdittTelephone", "lineEditCompany",
                                    "lineEditDepartment"})
            QTest::newRow(pszEdit) << pszEdit << 20;
        QTest::newRow("textEditDescription") << "textEditDescription" << 40;
    }

    // Typing nMax 'a' and then "bc" must leave exactly nMax 'a': with 20, the 21st and 22nd keys
    // are dropped and none of the earlier 20 is replaced.
    void inputLimits()
    {
        QFETCH(QString, strControl);
        QFETCH(int, nMax);
        AccessCtrlPersonDlg dlg(-1);
        dlg.show();
        QWidget* pControl = dlg.findChild<QWidget*>(strControl);
        QVERIFY(pControl);
        // Focus goes to the control first, as it would for an operator typing into it.
        pControl->setFocus();
        QTest::keyClicks(pControl, QString(nMax, QLatin1Char('a')));
        QTest::keyClicks(pControl, QStringLiteral("bc"));
        // Any control that is not a CustomEdit is taken to be the MulitLineEdit, whose text is
        // read through GetText.
        auto* pEdit = qobject_cast<CustomEdit*>(pControl);
        const QString strText = pEdit ? pEdit->text() : static_cast<MulitLineEdit*>(pControl)->GetText();
        QCOMPARE(strText, QString(nMax, QLatin1Char('a')));
    }

    void editShowsAndSavesThePerson()
    {
        // The fixture's person has gender 5 and, as the checks below expect, company "Acme" and
        // the description "two\nlines".
        const qint64 lId = AddPerson("Old Name", 5);
        AccessCtrlPersonDlg dlg(lId);
        // The person must have been read before the dialog is shown, or the fields below would be
        // empty.
        QVERIFY(dlg.IsLoaded());
        dlg.show();
        QCOMPARE(dlg.findChild<CustomEdit*>("lineEditPersonName")->text(), QStringLiteral("Old Name"));
        QCOMPARE(dlg.findChild<CustomEdit*>("lineEditCompany")->text(), QStringLiteral("Acme"));
        // The line break in the description has to survive the multi-line edit.
        QCOMPARE(dlg.findChild<MulitLineEdit*>("textEditDescription")->GetText(), QStringLiteral("two\nlines"));
        // any non-zero gender reads as male, and is saved as 1
        QVERIFY(dlg.findChild<QRadioButton*>("radioBtnMale")->isChecked());
        // Only the telephone changes; the name and the two-line description must be written back
        // unchanged next to it.
        dlg.findChild<CustomEdit*>("lineEdittTelephone")->setText(QStringLiteral("13800000000"));
        Button(&dlg, "btnOk")->click();
        QCOMPARE(dlg.result(), 1);
        const CAcsPerson stored = Stored(lId);
        QCOMPARE(stored.nGender, 1);
        QCOMPARE(stored.strTelephone, std::string("13800000000"));
        QCOMPARE(stored.strName, std::string("Old Name"));
        QCOMPARE(stored.strDescription, std::string("two\nlines"));
    }

    // The dialog must react to both codes alike; only the message text differs.
    void refusedSaveKeepsTheInput_data()
    {
        QTest::addColumn<int>("nCode");
        QTest::newRow("store failed") << 1001;
        QTest::newRow("no right") << 2026;
    }

    void refusedSaveKeepsTheInput()
    {
        QFETCH(int, nCode);
        AccessCtrlPersonDlg dlg(-1);
        QSignalSpy finished(&dlg, &QDialog::finished);
        dlg.show();
        dlg.findChild<CustomEdit*>("lineEditPersonName")->setText(QStringLiteral("Ann"));
        dlg.findChild<CustomEdit*>("lineEditIdentityNo")->setText(QStringLiteral("X-1"));
        // The list size is taken before the failing OK, so the final count proves the refused
        // attempt added nothing.
        const size_t nBefore = [] {
            std::list<CAcsPerson> lst;
            CServiceManager::GetInstance()->GetACSPersonlist(lst);
            return lst.size();
        }();
        // The test expects the next ACSPersonCtrl call to answer nCode, once, so that the second
        // OK below goes through.
        SimControl::FailNext("ACSPersonCtrl", 1, nCode);
        Button(&dlg, "btnOk")->click();
        QCOMPARE(m_session.Messages(), QStringList{ErrorText(nCode)});
        QVERIFY(dlg.isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(dlg.findChild<CustomEdit*>("lineEditPersonName")->text(), QStringLiteral("Ann"));
        // a further OK sends the same input again
        Button(&dlg, "btnOk")->click();
        // The second OK closes the dialog and adds exactly one person, and that person still
        // carries the identity number typed before the refusal.
        QCOMPARE(finished.count(), 1);
        std::list<CAcsPerson> lst;
        CServiceManager::GetInstance()->GetACSPersonlist(lst);
        QCOMPARE(lst.size(), nBefore + 1);
        QCOMPARE(lst.back().strIdentityNo, std::string("X-1"));
    }

    // Six rows, each of add and edit crossed with Cancel, Escape and the frame's close button,
    // named like "edit, Escape".
    void waysOutStoreNothing_data()
    {
        QTest::addColumn<bool>("bEdit");
        QTest::addColumn<QString>("strWay");
        for (bool bEdit : {false, true}) {
            const char* pszMode = bEdit ? "edit, " : "add, ";
            for (const char* pszWay : {"Cancel", "Escape", "close button"})
                QTest::newRow(qPrintable(QString::fromLatin1(pszMode) + pszWay)) << bEdit << pszWay;
        }
    }

    void waysOutStoreNothing()
    {
        QFETCH(bool, bEdit);
        QFETCH(QString, strWay);
        // Edit mode needs a stored person to open; add mode uses -1.
        const qint64 lId = bEdit ? AddPerson("Ann", 1) : -1;
        const std::list<CAcsPerson> before = [] {
            std::list<CAcsPerson> lst;
            CServiceManager::GetInstance()->GetACSPersonlist(lst);
            return lst;
        }();
        AccessCtrlPersonDlg dlg(lId);
        // Counts are reset after the dialog is built, so any read done while constructing it is
        // not counted; only calls made during exec are.
        SimControl::ResetCallCounts();
        // exec blocks, so the way out is taken from the callback once the dialog shows; the name
        // is changed first, so a save would be visible in the list.
        testsupport::WhenShown<AccessCtrlPersonDlg>([strWay](AccessCtrlPersonDlg* pDlg) {
            pDlg->findChild<CustomEdit*>("lineEditPersonName")->setText(QStringLiteral("Changed"));
            if (strWay == QLatin1String("Cancel"))
                Button(pDlg, "btnCancel")->click();
            else if (strWay == QLatin1String("Escape"))
                QTest::keyClick(pDlg, Qt::Key_Escape);
            else
                Button(pDlg, "FrameClose")->click();
        });
        // Each of the three ways out must end exec with 0, the rejected result.
        QCOMPARE(dlg.exec(), 0);
        QCOMPARE(SimControl::CallCount("ACSPersonCtrl"), 0);
        std::list<CAcsPerson> after;
        CServiceManager::GetInstance()->GetACSPersonlist(after);
        // The whole list is compared, not only its size, so an edit saved in place would also fail
        // the check.
        QCOMPARE(after, before);
    }

    void cardDialog_data()
    {
        QTest::addColumn<QString>("strTyped");
        QTest::addColumn<QString>("strMessage"); // empty: the card was added
        QTest::newRow("empty") << ""
                               << "Please enter the card number.";
        QTest::newRow("blanks") << "   "
                                << "Please enter the card number.";
        // Blanks around a card number are not trimmed: " 10001 " is stored exactly as typed.
        QTest::newRow("blanks around a number are sent") << " 10001 "
                                                         << "";
        // "IN-USE" is given to another person below, so adding it again is expected to fail with
        // the text for 2086.
        QTest::newRow("a number in use") << "IN-USE" << ErrorText(2086);
    }

    void cardDialog()
    {
        QFETCH(QString, strTyped);
        QFETCH(QString, strMessage);
        CServiceManager* pSvc = CServiceManager::GetInstance();
        // The number in use belongs to a different person than the one the dialog adds to;
        // AddACSPersonCardInfo returns 0 on success.
        const qint64 lOther = AddPerson("Other", 1);
        CAcsPersonCard used;
        used.strCardNo = "IN-USE";
        QCOMPARE(pSvc->AddACSPersonCardInfo(lOther, used), 0);
        const qint64 lId = AddPerson("Ann", 1);
        // Reset after the setup's own card add, so only the dialog's add is counted below.
        SimControl::ResetCallCounts();

        // The person's name is passed in only for display and must appear in lblName.
        AccessCtrlCardDlg dlg(lId, QStringLiteral("Ann"));
        QSignalSpy finished(&dlg, &QDialog::finished);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Card"));
        QCOMPARE(dlg.findChild<QLabel*>("lblName")->text(), QStringLiteral("Ann"));
        auto* pEdit = dlg.findChild<CustomEdit*>("lineEditCardNo");
        pEdit->setText(strTyped);
        Button(&dlg, "btnOk")->click();
        std::list<CAcsPersonCard> cards;
        pSvc->GetACSPersonCardList(lId, cards);
        if (strMessage.isEmpty()) {
            QCOMPARE(finished.count(), 1);
            QCOMPARE(dlg.result(), 1);
            QCOMPARE(int(cards.size()), 1);
            QCOMPARE(QString::fromStdString(cards.front().strCardNo), strTyped);
            return;
        }
        // On refusal nothing is stored for Ann, the dialog stays open and the typed text is left
        // in the edit.
        QCOMPARE(m_session.Messages(), QStringList{strMessage});
        QVERIFY(cards.empty());
        QVERIFY(dlg.isVisible());
        QCOMPARE(finished.count(), 0);
        QCOMPARE(pEdit->text(), strTyped);
        // Empty or blank numbers are refused before the service is asked (0 calls); a number in
        // use reaches AddACSPersonCardInfo once and is refused there.
        const bool bAsked = strTyped.trimmed().isEmpty();
        QCOMPARE(SimControl::CallCount("AddACSPersonCardInfo"), bAsked ? 0 : 1);
    }

    void cardNumberLimitAndWaysOut()
    {
        const qint64 lId = AddPerson("Ann", 1);
        AccessCtrlCardDlg dlg(lId, QStringLiteral("Ann"));
        // exec blocks, so typing happens in the callback: of 21 sevens only 20 are kept, then
        // Escape closes the dialog.
        testsupport::WhenShown<AccessCtrlCardDlg>([](AccessCtrlCardDlg* pDlg) {
            auto* pEdit = pDlg->findChild<CustomEdit*>("lineEditCardNo");
            pEdit->setFocus();
            QTest::keyClicks(pEdit, QString(21, QLatin1Char('7')));
            QCOMPARE(pEdit->text().size(), 20);
            QTest::keyClick(pDlg, Qt::Key_Escape);
        });
        // Escape ends exec with 0 and no card is stored for the person.
        QCOMPARE(dlg.exec(), 0);
        std::list<CAcsPersonCard> cards;
        CServiceManager::GetInstance()->GetACSPersonCardList(lId, cards);
        QVERIFY(cards.empty());
    }

private:
    persontest::Session m_session;
};

TORVEL_TEST_MAIN(TestPersonDialogs)
#include "tst_person_dialogs.moc"

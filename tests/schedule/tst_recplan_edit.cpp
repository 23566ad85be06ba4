// The schedule editor against the stand-in's templates: the template menu and its failures,
// choosing a template over a camera's plan, dated holidays through the date dialog, and the
// template dialog's read-only built-ins, renaming, saving and the question before switching.

#include "add_holiday_dlg.h"
#include "rec_plan_delegate.h"
#include "rec_plan_table_view_ex.h"
#include "rec_plan_template_rename.h"
#include "rec_plan_time_section.h"
#include "recplan_edit.h"
#include "template_dlg.h"
#include "txt_err_code.h"

#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"
#include "schedule_test_kit.h"

#include "ScheduleBeans.h"
#include "SimControl.h"
#include "SvcErrors.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using schedtest::Period;
using testsupport::TestSite;

namespace {

// Name of the third menu entry, id 3 in the data below, which the template dialog lets the
// operator edit, unlike "All Day" and "Work Day".
const char* const kNight = "夜班 Night Shift";

// First push button anywhere below the widget whose text matches exactly; null when none does.
QPushButton* Button(QWidget* pEditor, const QString& strText)
{
    for (QPushButton* pButton : pEditor->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// The template button: the one the template menu hangs on, whatever it shows.
QPushButton* TemplateButton(QWidget* pEditor)
{
    // The caption changes with the chosen template ("Select" or a template name), so the button is
    // found by its minimum width of 150 instead; null if no button has it.
    for (QPushButton* pButton : pEditor->findChildren<QPushButton*>()) {
        if (pButton->minimumWidth() == 150)
            return pButton;
    }
    return nullptr;
}

QStringList MenuTexts(QWidget* pEditor)
{
    QStringList lst;
    // No menu, as after a failed listing, yields an empty list.
    if (QMenu* pMenu = TemplateButton(pEditor)->menu()) {
        for (QAction* pAction : pMenu->actions())
            lst << pAction->text();
    }
    return lst;
}

// Chooses a menu entry as a click on it does.
bool Choose(QWidget* pEditor, const QString& strText)
{
    QMenu* pMenu = TemplateButton(pEditor)->menu();
    if (pMenu == nullptr)
        return false;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == strText) {
            // trigger() runs the action's slots as a click would, without opening the menu.
            pAction->trigger();
            return true;
        }
    }
    // False when there is no menu or no entry with exactly that text.
    return false;
}

RecPlanTableViewEx* Table(QWidget* pEditor)
{
    return pEditor->findChild<RecPlanTableViewEx*>();
}

QStringList RowNames(QWidget* pEditor)
{
    QStringList lst;
    QAbstractItemModel* pModel = Table(pEditor)->model();
    // Column 0 of each row: the eight fixed rows come first, dated rows from row 8 on.
    for (int r = 0; r < pModel->rowCount(); ++r)
        lst << pModel->index(r, 0).data().toString();
    return lst;
}

CExPlanBean Holiday(const std::string& strDate)
{
    CExPlanBean holiday;
    // Only the date is set; the index keeps its default, so the editor is expected to number it.
    holiday.m_strDate = strDate;
    return holiday;
}

QStringList Dates(const CPlanBean& plan)
{
    QStringList lst;
    for (const CExPlanBean& h : plan.m_listHoliday)
        lst << QStringLiteral("%1:%2").arg(h.m_nIndex).arg(QString::fromStdString(h.m_strDate));
    return lst;
}

// A camera plan with Monday 08:00 to 12:00 and two dated holidays.
CPlanBean CameraPlan()
{
    CPlanBean plan;
    plan.m_day[1].m_period[0] = Period(QStringLiteral("08:00~12:00"));
    // Two dates with default indexes; with holidays offered they appear as rows 8 and 9.
    plan.m_listHoliday = {Holiday("2024-02-10"), Holiday("2024-06-01")};
    return plan;
}

// Answers the next date dialog with a date, as a click on the calendar and OK do.
void AnswerDate(const QDate& date)
{
    // Armed before the click that opens the dialog, so the handler answers the next AddHolidayDlg
    // when it appears.
    testsupport::WhenShown<AddHolidayDlg>([date](AddHolidayDlg* pDlg) {
        pDlg->findChild<QCalendarWidget*>()->setSelectedDate(date);
        pDlg->setDate_slot();
        Button(pDlg, QStringLiteral("OK"))->click();
    });
}

CPlanTemplateBean Stored(long long lId)
{
    CPlanTemplateBean tmpl;
    // The return value is ignored, so a missing id leaves a default bean; tests compare against
    // what is stored, not against their own copies.
    CServiceManager::GetInstance()->TempGetElement(lId, tmpl);
    return tmpl;
}

} // namespace

class TestRecPlanEdit : public QObject
{
    Q_OBJECT

private slots:
    // Stops any handler a failed test left armed, so it cannot answer a dialog or question in the
    // next test.
    void cleanup() { testsupport::StopWatching(); }

    void listsValidIdsOnly()
    {
        TestSite site;
        QVERIFY(site.isValid());
        CPlanTemplateBean tmpl;
        // Id 1 is overwritten with the name "X", yet the menu below still shows "All Day" first.
        tmpl.m_nId = 1;
        tmpl.m_strName = "X";
        QVERIFY(SimControl::StoreRawTemplate(tmpl));
        // Rows with empty names under ids 5, 20 and -1: the menu grows from the seeded four
        // entries to five, and 20 and -1 are each logged as invalid.
        for (long long lId : {5LL, 20LL, -1LL}) {
            tmpl.m_nId = lId;
            tmpl.m_strName.clear();
            QVERIFY(SimControl::StoreRawTemplate(tmpl));
        }
        // The stand-in hands such rows out but still takes none back.
        CPlanTemplateBean stray;
        // The service returns row 20 on a read but answers a modify of it with
        // SVC_ERR_INVALID_PARAM.
        QCOMPARE(site.svc()->TempGetElement(20, stray), 0);
        QCOMPARE(stray.m_nId, 20LL);
        QCOMPARE(site.svc()->TempModifyElement(stray), int(SVC_ERR_INVALID_PARAM));

        RecPlanEdit editor;
        QCOMPARE(MenuTexts(&editor),
                 (QStringList{QStringLiteral("All Day"), QStringLiteral("Work Day"), QString::fromUtf8(kNight),
                              QStringLiteral("Template 2"), QStringLiteral("Template 3")}));
        const QStringList lstLog = testsupport::ClientLog().split(QLatin1Char('\n'));
        for (const QString strId : {QStringLiteral("20"), QStringLiteral("-1")}) {
            // Each invalid id is logged exactly once while the menu is built.
            const QStringList lstHits = lstLog.filter(QStringLiteral("Invalid template id: %1").arg(strId));
            QCOMPARE(lstHits.size(), 1);
            // "date time level pid tid file:line text"
            QCOMPARE(lstHits.first().section(QLatin1Char(' '), 2, 2), QStringLiteral("3"));
            // The file position must point into UI/recplan_edit; the line itself is printed if it
            // does not.
            QVERIFY2(lstHits.first().contains(QStringLiteral("UI/recplan_edit")), qPrintable(lstHits.first()));
        }
        // Relisting replaces the menu rather than adding another one under the editor.
        editor.LoadTemplates();
        // Listing twice must leave exactly one menu directly under the editor, still with five
        // entries.
        editor.LoadTemplates();
        QCOMPARE(editor.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(MenuTexts(&editor).size(), 5);
    }

    void listingFailure_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("skip");
        // Skip 0 fails the very first id query; skip 1 lets the first template read pass and fails
        // the second, so a failure midway through the list is covered too.
        QTest::newRow("template ids") << QStringLiteral("TempQueryElement") << 0;
        QTest::newRow("second template") << QStringLiteral("TempGetElement") << 1;
    }

    void listingFailure()
    {
        QFETCH(QString, operation);
        QFETCH(int, skip);
        TestSite site;
        testsupport::Messages messages;
        RecPlanEdit editor;
        // The seeded site lists four templates.
        QCOMPARE(MenuTexts(&editor).size(), 4);
        // Drops anything reported while the editor was built.
        messages.Clear();

        // Lets the given number of calls pass, then fails one with SVC_ERR_DB_OPERATION.
        SimControl::FailAfter(operation.toStdString(), skip, 1, SVC_ERR_DB_OPERATION);
        editor.LoadTemplates();
        // Exactly one message, the error text for that code, of kind 0.
        QCOMPARE(messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        // After a failure no menu is attached and no QMenu remains anywhere under the editor, not
        // even a partly filled one.
        QVERIFY(TemplateButton(&editor)->menu() == nullptr);
        QVERIFY(editor.findChildren<QMenu*>().isEmpty());

        // The next listing that works offers the templates again.
        editor.LoadTemplates();
        // Only one call was set to fail, so this listing succeeds with all four entries.
        QCOMPARE(MenuTexts(&editor).size(), 4);
    }

    void choosingTemplateReplacesPlan()
    {
        TestSite site;
        // "Work Day" as a library may hold it, with a date of its own.
        CPlanTemplateBean workDay = Stored(2);
        // "Work Day", id 2, gets one date of its own with index 1 and a 09:00~10:00 period before
        // it is stored back.
        CExPlanBean mayDay = Holiday("2024-05-01");
        mayDay.m_nIndex = 1;
        mayDay.m_period[0] = Period(QStringLiteral("09:00~10:00"));
        workDay.m_plan.m_listHoliday = {mayDay};
        QVERIFY(SimControl::StoreRawTemplate(workDay));

        RecPlanEdit editor;
        editor.SetHolidayEnabled(true);
        editor.SetPlan(CameraPlan());
        // Ten rows: the eight fixed rows plus the camera plan's two dates.
        QCOMPARE(RowNames(&editor).size(), 10);
        QVERIFY(Choose(&editor, QStringLiteral("Work Day")));

        CPlanBean plan;
        editor.GetPlan(plan);
        // The whole plan equals the template's: the camera's Monday period and both its dates are
        // gone.
        QVERIFY(plan == workDay.m_plan);
        // Only the template's date follows the fixed rows.
        QCOMPARE(RowNames(&editor).mid(8), QStringList{QStringLiteral("2024-05-01")});
        // The page's editor keeps its button caption.
        QCOMPARE(TemplateButton(&editor)->text(), QStringLiteral("Select"));
    }

    void datesVanishWhenNotOffered_data()
    {
        QTest::addColumn<bool>("byTemplate");
        QTest::newRow("plan set") << false;
        QTest::newRow("template chosen") << true;
    }

    void datesVanishWhenNotOffered()
    {
        QFETCH(bool, byTemplate);
        TestSite site;
        CPlanTemplateBean tmpl = Stored(3);
        // Template 3 is given the camera plan's dates, so both paths bring dates to an editor that
        // does not offer them.
        tmpl.m_plan.m_listHoliday = CameraPlan().m_listHoliday;
        QVERIFY(SimControl::StoreRawTemplate(tmpl));

        RecPlanEdit editor;
        editor.SetHolidayEnabled(false);
        if (byTemplate)
            QVERIFY(Choose(&editor, QString::fromUtf8(kNight)));
        else
            editor.SetPlan(CameraPlan());
        CPlanBean plan;
        editor.GetPlan(plan);
        // Dates are dropped whether they arrive through SetPlan or through a chosen template.
        QVERIFY(plan.m_listHoliday.empty());
        // Only the eight fixed rows remain, the last of them named "Holiday", and the Holiday
        // button is hidden.
        QCOMPARE(RowNames(&editor).size(), 8);
        QCOMPARE(RowNames(&editor).at(7), QStringLiteral("Holiday"));
        QVERIFY(Button(&editor, QStringLiteral("Holiday"))->isHidden());
        // What the plan held apart from its dates stays.
        QCOMPARE(plan.m_day[1].m_period[0].m_strBegin, byTemplate ? std::string("00:00:00") : std::string("08:00:00"));
    }

    void clearWithDateRowSelected()
    {
        TestSite site;
        RecPlanEdit editor;
        editor.SetHolidayEnabled(true);
        editor.SetPlan(CameraPlan());
        // Shown, so the strip's visibility below means something.
        editor.resize(1000, 500);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        RecPlanTableViewEx* pTable = Table(&editor);
        // Row 9 is the second date: eight fixed rows, then dates from row 8.
        pTable->SelectRow(9);
        QVERIFY(pTable->m_pTimeSection->isVisible());

        // Clear removes the dates too; the selected row 9 no longer exists, so the strip is hidden
        // and the delegate's edit row is reset to -1.
        editor.findChild<QPushButton*>(QStringLiteral("ClearBtn"))->click();
        CPlanBean plan;
        editor.GetPlan(plan);
        QVERIFY(plan == CPlanBean());
        QCOMPARE(RowNames(&editor).size(), 8);
        QVERIFY(!pTable->m_pTimeSection->isVisible());
        QCOMPARE(pTable->m_pDelegate->m_nEditRow, -1);
        // 9 items: "All" plus the eight fixed rows, with no dates left.
        QCOMPARE(pTable->m_pTimeSection->findChild<QComboBox*>(QStringLiteral("comboBox"))->count(), 9);
    }

    void holidaysInDateOrder()
    {
        TestSite site;
        testsupport::Messages messages;
        RecPlanEdit editor;
        editor.SetHolidayEnabled(true);
        editor.SetPlan(CPlanBean());
        QPushButton* pHoliday = Button(&editor, QStringLiteral("Holiday"));
        // The later date is added first so that the sorting can be seen.
        AnswerDate(QDate(2024, 3, 1));
        pHoliday->click();
        AnswerDate(QDate(2024, 1, 15));
        pHoliday->click();

        CPlanBean plan;
        editor.GetPlan(plan);
        // Dates are kept in date order and renumbered from 1, whatever order they were added in.
        QCOMPARE(Dates(plan), (QStringList{QStringLiteral("1:2024-01-15"), QStringLiteral("2:2024-03-01")}));
        QCOMPARE(RowNames(&editor).mid(8), (QStringList{QStringLiteral("2024-01-15"), QStringLiteral("2024-03-01")}));
        // The strip's copy list names every row after "All".
        auto* pCopyTo = Table(&editor)->m_pTimeSection->findChild<QComboBox*>(QStringLiteral("comboBox"));
        // 11 items: "All", the eight fixed rows and two dates; the last, at index 10, is the later
        // date.
        QCOMPARE(pCopyTo->count(), 11);
        QCOMPARE(pCopyTo->itemText(10), QStringLiteral("2024-03-01"));
        QVERIFY(messages.All().isEmpty());

        // Adding a date already present reports one message of kind 1 and adds nothing.
        AnswerDate(QDate(2024, 3, 1));
        pHoliday->click();
        QCOMPARE(messages.All(), QStringList{QStringLiteral("The date already exists.")});
        QCOMPARE(messages.Kinds(), QList<int>{1});
        editor.GetPlan(plan);
        QCOMPARE(plan.m_listHoliday.size(), size_t(2));

        // A dismissed dialog adds nothing.
        testsupport::WhenShown<AddHolidayDlg>(
            [](AddHolidayDlg* pDlg) { Button(pDlg, QStringLiteral("Cancel"))->click(); });
        pHoliday->click();
        editor.GetPlan(plan);
        QCOMPARE(plan.m_listHoliday.size(), size_t(2));
    }

    void sixteenthDateDisablesHoliday()
    {
        TestSite site;
        RecPlanEdit editor;
        editor.SetHolidayEnabled(true);
        CPlanBean plan;
        // Fifteen dates, the days zero-padded to two digits.
        for (int i = 1; i <= 15; ++i)
            plan.m_listHoliday.push_back(
                Holiday(QStringLiteral("2024-02-%1").arg(i, 2, 10, QLatin1Char('0')).toStdString()));
        editor.SetPlan(plan);
        QPushButton* pHoliday = Button(&editor, QStringLiteral("Holiday"));
        // Fifteen dates still allow another.
        QVERIFY(pHoliday->isEnabled());

        AnswerDate(QDate(2024, 12, 31));
        pHoliday->click();
        editor.GetPlan(plan);
        // The sixteenth date gets index 16 and disables the button.
        QCOMPARE(plan.m_listHoliday.size(), size_t(16));
        QCOMPARE(plan.m_listHoliday.back().m_nIndex, 16);
        QVERIFY(!pHoliday->isEnabled());

        RecPlanTableViewEx* pTable = Table(&editor);
        // Row 8 is the first date; deleting it leaves fifteen.
        pTable->SelectRow(8);
        pTable->sendDeleteSignal();
        editor.GetPlan(plan);
        QCOMPARE(plan.m_listHoliday.size(), size_t(15));
        // The remaining dates are renumbered from 1, the old second now first; rows are 8 fixed
        // plus 15 dates, 23, and the button is enabled again.
        QCOMPARE(plan.m_listHoliday.front().m_strDate, std::string("2024-02-02"));
        QCOMPARE(plan.m_listHoliday.front().m_nIndex, 1);
        QCOMPARE(RowNames(&editor).size(), 23);
        QVERIFY(pHoliday->isEnabled());
    }

    void hostSwitches()
    {
        TestSite site;
        RecPlanEdit editor;
        editor.SetHolidayEnabled(true);
        editor.SetPlan(CameraPlan());
        RecPlanTableViewEx* pTable = Table(&editor);
        auto* pCopyTo = pTable->m_pTimeSection->findChild<QComboBox*>(QStringLiteral("comboBox"));
        // The controls SetEditable switches together, including the strip's Copy To combo.
        const QList<QWidget*> lstSwitched = {TemplateButton(&editor),
                                             editor.findChild<QPushButton*>(QStringLiteral("ClearBtn")),
                                             editor.findChild<QPushButton*>(QStringLiteral("CommandLinkBtn")),
                                             pTable,
                                             pCopyTo,
                                             Button(&editor, QStringLiteral("Holiday"))};
        // False first, then true, so each direction is checked and the editor ends editable.
        for (bool bEditable : {false, true}) {
            editor.SetEditable(bEditable);
            for (QWidget* pWidget : lstSwitched)
                QCOMPARE(pWidget->isEnabled(), bEditable);
            QCOMPARE(pTable->m_bEditable, bEditable);
        }

        // ResetPlan empties plan and dates and disables every switched control, although the
        // editor was last set editable.
        editor.ResetPlan();
        CPlanBean plan;
        editor.GetPlan(plan);
        QVERIFY(plan == CPlanBean());
        QCOMPARE(RowNames(&editor).size(), 8);
        for (QWidget* pWidget : lstSwitched)
            QVERIFY(!pWidget->isEnabled());
    }

    void planModeChecksResources()
    {
        TestSite site;
        testsupport::Messages messages;
        RecPlanEdit editor;
        // In the default mode an empty plan passes the check.
        QVERIFY(editor.CheckInput());
        // Mode 2 shows Save and the check box, hides Rename and puts the table in resource mode.
        editor.SetMode(2);
        QVERIFY(!Button(&editor, QStringLiteral("Save"))->isHidden());
        QVERIFY(!editor.findChild<QCheckBox*>()->isHidden());
        QVERIFY(Button(&editor, QStringLiteral("Rename"))->isHidden());
        QVERIFY(Table(&editor)->m_bResourceMode);
        editor.SetPlanEnabled(true);
        QVERIFY(editor.IsPlanEnabled());
        editor.SetPlanEnabled(false);
        QVERIFY(!editor.IsPlanEnabled());

        // The resource list reaches the strip's first resource combo.
        editor.SetResources({QStringLiteral("12[Gate]")});
        QCOMPARE(Table(&editor)->m_pTimeSection->GetResourceText(0), QStringLiteral("12[Gate]"));
        CPlanBean plan;
        // m_day[3] is Wednesday: a period without a resource fails the check, and the message
        // names that day.
        plan.m_day[3].m_period[0] = Period(QStringLiteral("08:00~09:00"));
        editor.SetPlan(plan);
        QVERIFY(!editor.CheckInput());
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Please select related patrol resource for Wednesday.")});
        // 12 matches the number in "12[Gate]", so the check passes.
        plan.m_day[3].m_period[0].m_nResId = 12;
        editor.SetPlan(plan);
        QVERIFY(editor.CheckInput());

        // Save asks the host to store, and only the host's answer counts.
        int nAsked = 0;
        // click_ok passes its result by reference; this receiver plays the host that answers, and
        // counts each ask.
        connect(&editor, &RecPlanEdit::click_ok, &editor, [&nAsked](bool& bResult) {
            ++nAsked;
            bResult = true;
        });
        Button(&editor, QStringLiteral("Save"))->click();
        QCOMPARE(nAsked, 1);
    }

    void builtInTemplatesReadOnly_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<long long>("id");
        QTest::addColumn<bool>("editable");
        QTest::newRow("All Day") << QStringLiteral("All Day") << 1LL << false;
        QTest::newRow("Work Day") << QStringLiteral("Work Day") << 2LL << false;
        QTest::newRow("own template") << QString::fromUtf8(kNight) << 3LL << true;
    }

    void builtInTemplatesReadOnly()
    {
        QFETCH(QString, entry);
        QFETCH(long long, id);
        QFETCH(bool, editable);
        TestSite site;
        TemplateDlg dlg;
        // The dialog's editor is its child named "widget".
        auto* pEditor = dlg.findChild<RecPlanEdit*>(QStringLiteral("widget"));
        // The dialog opens on "All Day"; come from another template so that each row loads.
        QCOMPARE(TemplateButton(pEditor)->text(), QStringLiteral("All Day"));
        QVERIFY(Choose(pEditor, QStringLiteral("Template 2")));
        QVERIFY(Choose(pEditor, entry));
        QCOMPARE(TemplateButton(pEditor)->text(), entry);
        RecPlanTableViewEx* pTable = Table(pEditor);
        // Clear, Save, Rename, the table, the Copy To combo and Holiday are enabled only for the
        // template that is not built in.
        QCOMPARE(pEditor->findChild<QPushButton*>(QStringLiteral("ClearBtn"))->isEnabled(), editable);
        QCOMPARE(Button(pEditor, QStringLiteral("Save"))->isEnabled(), editable);
        QCOMPARE(Button(pEditor, QStringLiteral("Rename"))->isEnabled(), editable);
        QCOMPARE(pTable->isEnabled(), editable);
        QCOMPARE(pTable->m_bEditable, editable);
        QCOMPARE(pTable->m_pTimeSection->findChild<QComboBox*>(QStringLiteral("comboBox"))->isEnabled(), editable);
        QCOMPARE(Button(pEditor, QStringLiteral("Holiday"))->isEnabled(), editable);
        CPlanBean plan;
        pEditor->GetPlan(plan);
        // The rows shown are the template exactly as stored.
        QVERIFY(plan == Stored(id).m_plan);
    }

    void renamedTemplateRelisted()
    {
        TestSite site;
        testsupport::Messages messages;
        RecPlanEdit editor;
        const QString strName = QStringLiteral("夜班 Night");
        // The dialog handler arms the rename handler before clicking Rename, since the rename
        // dialog opens from inside the template dialog.
        testsupport::WhenShown<TemplateDlg>([strName](TemplateDlg* pDlg) {
            auto* pEditor = pDlg->findChild<RecPlanEdit*>(QStringLiteral("widget"));
            Choose(pEditor, QString::fromUtf8(kNight));
            testsupport::WhenShown<RecPlanTemplateRename>([strName](RecPlanTemplateRename* pRename) {
                pRename->findChild<QLineEdit*>()->setText(strName);
                Button(pRename, QStringLiteral("OK"))->click();
            });
            Button(pEditor, QStringLiteral("Rename"))->click();
            Button(pEditor, QStringLiteral("Save"))->click();
            // Closing the dialog lets the click that opened it return.
            pDlg->OnCloseWindow();
        });
        // CommandLinkBtn opens the template dialog.
        editor.findChild<QPushButton*>(QStringLiteral("CommandLinkBtn"))->click();

        // Save reports success once; renaming alone reports nothing.
        QCOMPARE(messages.All(), QStringList{QStringLiteral("Configuration succeeded")});
        QCOMPARE(QString::fromUtf8(Stored(3).m_strName.c_str()), strName);
        // The outer editor relists its menu: entry 2 carries the new name, and still only one menu
        // hangs under it.
        QCOMPARE(MenuTexts(&editor).at(2), strName);
        QCOMPARE(editor.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        // The plan being edited is not touched by the dialog.
        QCOMPARE(TemplateButton(&editor)->text(), QStringLiteral("Select"));
    }

    void renameAnswers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        const QString strNight = QString::fromUtf8(kNight);
        QTest::newRow("OK") << QStringLiteral("Late") << QStringLiteral("ok") << QStringLiteral("Late");
        // OK with an empty edit is taken as it stands: the name becomes empty.
        QTest::newRow("OK with an empty edit") << QString() << QStringLiteral("ok") << QString();
        // Cancel and the title bar close both keep the old name.
        QTest::newRow("Cancel") << QStringLiteral("Late") << QStringLiteral("cancel") << strNight;
        QTest::newRow("title bar close") << QStringLiteral("Late") << QStringLiteral("close") << strNight;
    }

    void renameAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        TestSite site;
        TemplateDlg dlg;
        auto* pEditor = dlg.findChild<RecPlanEdit*>(QStringLiteral("widget"));
        QVERIFY(Choose(pEditor, QString::fromUtf8(kNight)));
        QString strShown;
        testsupport::WhenShown<RecPlanTemplateRename>([&](RecPlanTemplateRename* pRename) {
            auto* pEdit = pRename->findChild<QLineEdit*>();
            strShown = pEdit->text();
            pEdit->setText(typed);
            if (how == QLatin1String("ok"))
                Button(pRename, QStringLiteral("OK"))->click();
            else if (how == QLatin1String("cancel"))
                Button(pRename, QStringLiteral("Cancel"))->click();
            else
                pRename->OnCloseWindow();
        });
        Button(pEditor, QStringLiteral("Rename"))->click();
        // The rename dialog opens with the current name filled in.
        QCOMPARE(strShown, QString::fromUtf8(kNight));
        // Caption and menu entry 2 both show the answer.
        QCOMPARE(TemplateButton(pEditor)->text(), expected);
        QCOMPARE(MenuTexts(pEditor).at(2), expected);
        // Nothing is stored before Save.
        QCOMPARE(QString::fromUtf8(Stored(3).m_strName.c_str()), QString::fromUtf8(kNight));
    }

    void switchingWithEdits_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("storeFails");
        QTest::newRow("No drops the edits") << false << false;
        QTest::newRow("Yes stores them") << true << false;
        QTest::newRow("Yes with a refused store") << true << true;
    }

    void switchingWithEdits()
    {
        QFETCH(bool, yes);
        QFETCH(bool, storeFails);
        TestSite site;
        testsupport::Messages messages;
        // Kept to show that a declined or refused store leaves storage as it was.
        const CPlanTemplateBean original = Stored(3);
        TemplateDlg dlg;
        auto* pEditor = dlg.findChild<RecPlanEdit*>(QStringLiteral("widget"));
        QVERIFY(Choose(pEditor, QString::fromUtf8(kNight)));
        // Clearing makes the template differ from what is stored; the messages are dropped
        // afterwards.
        pEditor->findChild<QPushButton*>(QStringLiteral("ClearBtn"))->click();
        messages.Clear();

        if (storeFails)
            SimControl::FailNext("TempModifyElement", 1, SVC_ERR_DB_OPERATION);
        QString strQuestion;
        // Answers the next question with yes or no and records its text; armed before the switch
        // that asks it.
        testsupport::AnswerQuestion(yes, &strQuestion);
        QVERIFY(Choose(pEditor, QStringLiteral("Template 2")));
        QCOMPARE(strQuestion, QStringLiteral("The recording schedule has been changed. Save the settings?"));
        CPlanBean plan;
        pEditor->GetPlan(plan);

        if (!storeFails) {
            // Yes stores the cleared plan and reports success, No stores nothing; either way the
            // editor moves on to Template 2, stored as id 4.
            QCOMPARE(messages.All(), yes ? QStringList{QStringLiteral("Configuration succeeded")} : QStringList());
            QVERIFY(Stored(3).m_plan == (yes ? CPlanBean() : original.m_plan));
            QCOMPARE(TemplateButton(pEditor)->text(), QStringLiteral("Template 2"));
            QVERIFY(plan == Stored(4).m_plan);
            return;
        }
        // The refused store keeps the operator on the edited template, edits and all.
        QCOMPARE(messages.All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
        QCOMPARE(messages.Kinds(), QList<int>{0});
        QVERIFY(Stored(3) == original);
        QCOMPARE(TemplateButton(pEditor)->text(), QString::fromUtf8(kNight));
        QVERIFY(plan == CPlanBean());
        // Still unsaved: the next switch asks again, and No leaves for the chosen template.
        strQuestion.clear();
        testsupport::AnswerQuestion(false, &strQuestion);
        QVERIFY(Choose(pEditor, QStringLiteral("Template 2")));
        QCOMPARE(strQuestion, QStringLiteral("The recording schedule has been changed. Save the settings?"));
        QCOMPARE(TemplateButton(pEditor)->text(), QStringLiteral("Template 2"));
        QVERIFY(Stored(3) == original);
    }
};

TORVEL_TEST_MAIN(TestRecPlanEdit)
#include "tst_recplan_edit.moc"

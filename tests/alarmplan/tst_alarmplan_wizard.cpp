// The alarm-plan wizard: which step each button reaches and what stops it, a template deleted
// while the wizard is open, a failed store that keeps everything entered, and a plan that
// cannot be read.

#include "alarmconfig_dialog.h"
#include "alarmconfig_source.h"
#include "txt_err_code.h"

#include "SimControl.h"
#include "TestMain.h"
#include "TestSite.h"
#include "UiWatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using testsupport::LoggedInSite;
using testsupport::Messages;

namespace {

CServiceManager* WizardSvc()
{
    return CServiceManager::GetInstance();
}

// Linear search by exact name that returns the first match. It returns -1 when no plan has that
// name, and also when AlarmGetAllPlans fails, because its return value is ignored and the list
// stays empty. failedStoreKeepsInput relies on -1 to show that nothing was stored.
long long PlanId(const std::string& strName)
{
    std::list<CAlarmPlanInfo> lst;
    WizardSvc()->AlarmGetAllPlans(lst);
    for (const CAlarmPlanInfo& p : lst) {
        if (p.m_strName == strName)
            return p.m_lPlanId;
    }
    return -1;
}

// Compares the button's text exactly and returns the first match in findChildren order.
QPushButton* ButtonTexted(QWidget* pDialog, const QString& strText)
{
    for (QPushButton* pButton : pDialog->findChildren<QPushButton*>()) {
        if (pButton->text() == strText)
            return pButton;
    }
    return nullptr;
}

// Step 0 is the page holding the name and template. Step 1 is reached by Alarm Source and step 2
// by Trigger Actions, as the rows of steps_data show.
int StepOf(QWidget* pDialog)
{
    return pDialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex();
}

// Only the alarm type and source channel are set. The rule id keeps its default until a store
// assigns one, which failedStoreKeepsInput checks is above zero.
CAlarmLinkRule SourceRule(int nAlarmType)
{
    CAlarmLinkRule rule;
    rule.m_src.m_nAlarmType = nAlarmType;
    rule.m_src.m_lSrcId = testsupport::VideoChannelNamed(QStringLiteral("Parking Lot"));
    return rule;
}

} // namespace

// Each test builds its dialog on the stack, so the dialog is destroyed when the test returns,
// before cleanup resets the site.
class TestAlarmPlanWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void steps_data();
    void steps();
    void templateDeletedMeanwhile();
    void failedStoreKeepsInput_data();
    void failedStoreKeepsInput();
    void editStoresTheOpenedPlan();
    void unreadablePlanIsNotOffered();

private:
    std::unique_ptr<LoggedInSite> m_pSite;
    std::unique_ptr<Messages> m_pMessages;
};

void TestAlarmPlanWizard::init()
{
    m_pSite.reset(new LoggedInSite());
    QVERIFY(m_pSite->isLoggedIn());
    m_pMessages.reset(new Messages());
}

void TestAlarmPlanWizard::cleanup()
{
    testsupport::StopWatching();
    m_pMessages.reset();
    SimControl::ClearFaults();
    m_pSite.reset();
}

void TestAlarmPlanWizard::steps_data()
{
    QTest::addColumn<QString>("plan"); // "" a new plan
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("noTemplate");
    QTest::addColumn<bool>("withSource"); // a new plan given one source
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message"); // in the message bar
    QTest::addColumn<QString>("notice");  // in the notice box

    // strTaken is whatever text TxtErrCode gives for this code. The rows that use a name another
    // plan already holds expect it in the message bar while staying on step 0.
    const QString strTaken = TxtErrCode::GetInstance()->GetErrorText(2033);
    QTest::newRow("empty name, Alarm Source button")
        << ""
        << "" << false << false << "Alarm Source" << 0 << "Please enter alarm plan name."
        << "";
    QTest::newRow("empty name, Next") << ""
                                      << "" << false << false << "Next" << 0 << "Please enter alarm plan name."
                                      << "";
    QTest::newRow("a taken name") << ""
                                  << "Door Alarms" << false << false << "Next" << 0 << strTaken << "";
    QTest::newRow("another plan's name when editing")
        << "Lobby Motion"
        << "Door Alarms" << false << false << "Next" << 0 << strTaken << "";
    // Editing a plan under its own name passes the name check, so Next moves on to step 1.
    QTest::newRow("its own name when editing") << "Door Alarms"
                                               << "Door Alarms" << false << false << "Next" << 1 << ""
                                               << "";
    QTest::newRow("Trigger Actions without sources")
        << ""
        << "Garage" << false << false << "Trigger Actions" << 1 << "Please add at least one alarm source."
        << "";
    QTest::newRow("Trigger Actions with a source") << ""
                                                   << "Garage" << false << true << "Trigger Actions" << 2 << ""
                                                   << "";
    // Only Next checks the template. It stays on step 0 and raises the notice, while the Alarm
    // Source button below moves to step 1 without one.
    QTest::newRow("Next without a template") << ""
                                             << "Garage" << true << false << "Next" << 0 << ""
                                             << "Please select one time template.";
    QTest::newRow("step button without a template") << ""
                                                    << "Garage" << true << false << "Alarm Source" << 1 << ""
                                                    << "";
}

void TestAlarmPlanWizard::steps()
{
    QFETCH(QString, plan);
    QFETCH(QString, name);
    QFETCH(bool, noTemplate);
    QFETCH(bool, withSource);
    QFETCH(QString, button);
    QFETCH(int, step);
    QFETCH(QString, message);
    QFETCH(QString, notice);

    // An empty plan name opens a new plan with -1. Otherwise the long long id from PlanId is
    // narrowed to int for the constructor.
    AlarmConfigDialog dlg(plan.isEmpty() ? -1 : static_cast<int>(PlanId(plan.toStdString())));
    dlg.show();
    QCOMPARE(StepOf(&dlg), 0);
    QVERIFY(!ButtonTexted(&dlg, QStringLiteral("Previous"))->isVisible());
    QVERIFY(!ButtonTexted(&dlg, QStringLiteral("OK"))->isVisible());
    dlg.findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(name);
    if (noTemplate)
        dlg.findChild<QComboBox*>(QStringLiteral("cbxTemplate"))->setCurrentIndex(-1);
    if (withSource)
        dlg.findChild<AlarmConfigSource*>()->SetLinkRules({SourceRule(501)});
    // Cleared after setup, so only messages raised by the click are compared.
    m_pMessages->Clear();

    QString strNotice;
    // When no notice is expected, no answer is registered and strNotice stays empty.
    if (!notice.isEmpty())
        testsupport::AnswerQuestion(true, &strNotice);
    // Next is found by its text and the two step buttons by object name. Any other button value
    // falls through to btnLink.
    QWidget* pButton = button == QLatin1String("Next")           ? ButtonTexted(&dlg, QStringLiteral("Next"))
                       : button == QLatin1String("Alarm Source") ? dlg.findChild<QWidget*>(QStringLiteral("btnSrc"))
                                                                 : dlg.findChild<QWidget*>(QStringLiteral("btnLink"));
    QTest::mouseClick(pButton, Qt::LeftButton);
    QCOMPARE(strNotice, notice);
    QCOMPARE(StepOf(&dlg), step);
    QCOMPARE(m_pMessages->All(), message.isEmpty() ? QStringList() : QStringList{message});
    // Previous and OK show past step 0, and Next hides only on step 2. For example, step 1 shows
    // all three.
    QCOMPARE(ButtonTexted(&dlg, QStringLiteral("Previous"))->isVisible(), step > 0);
    QCOMPARE(ButtonTexted(&dlg, QStringLiteral("Next"))->isVisible(), step < 2);
    QCOMPARE(ButtonTexted(&dlg, QStringLiteral("OK"))->isVisible(), step > 0);
}

void TestAlarmPlanWizard::templateDeletedMeanwhile()
{
    const long long lMotion = PlanId("Lobby Motion");
    AlarmConfigDialog dlg(static_cast<int>(lMotion));
    dlg.show();
    auto* pTemplate = dlg.findChild<QComboBox*>(QStringLiteral("cbxTemplate"));
    QCOMPARE(pTemplate->currentText(), QStringLiteral("All Day"));
    dlg.findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->setText(QStringLiteral("Lobby Motion 2"));
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("Next")), Qt::LeftButton);
    QCOMPARE(StepOf(&dlg), 1);

    // Template 1 is dropped while the dialog sits on step 1; after OK it is missing from
    // cbxTemplate, where All Day stood. Call counts are reset so the zero for AlarmModifyPlan
    // covers only this OK.
    QVERIFY(SimControl::DropTemplate(1));
    SimControl::ResetCallCounts();
    QString strNotice;
    testsupport::AnswerQuestion(true, &strNotice);
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(strNotice, QStringLiteral("The time template has been deleted."));
    QCOMPARE(StepOf(&dlg), 0);
    QCOMPARE(pTemplate->currentIndex(), -1);
    QCOMPARE(pTemplate->findText(QStringLiteral("All Day")), -1);
    QCOMPARE(SimControl::CallCount("AlarmModifyPlan"), 0);
    QVERIFY(dlg.isVisible());
    // what was entered stays
    QCOMPARE(dlg.findChild<QLineEdit*>(QStringLiteral("oNameEdit"))->text(), QStringLiteral("Lobby Motion 2"));

    // another template, and the plan is stored with it
    pTemplate->setCurrentIndex(pTemplate->findText(QStringLiteral("Work Day")));
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("Next")), Qt::LeftButton);
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CAlarmPlanBean stored;
    QCOMPARE(WizardSvc()->AlarmGetPlan(lMotion, stored), 0);
    QCOMPARE(stored.m_lTemplateId, 2LL);
    QCOMPARE(stored.m_strName, std::string("Lobby Motion 2"));
}

void TestAlarmPlanWizard::failedStoreKeepsInput_data()
{
    QTest::addColumn<int>("nCode");
    QTest::newRow("store failed") << int(SVC_ERR_DB_OPERATION);
    QTest::newRow("no right") << int(SVC_ERR_NO_RIGHT);
}

void TestAlarmPlanWizard::failedStoreKeepsInput()
{
    QFETCH(int, nCode);
    AlarmConfigDialog dlg(-1);
    dlg.show();
    auto* pName = dlg.findChild<QLineEdit*>(QStringLiteral("oNameEdit"));
    auto* pTemplate = dlg.findChild<QComboBox*>(QStringLiteral("cbxTemplate"));
    auto* pContent = dlg.findChild<QLineEdit*>(QStringLiteral("oSoundTextEdit"));
    auto* pRemark = dlg.findChild<QTextEdit*>(QStringLiteral("oDescEdit"));
    // A name mixing Chinese and Latin text checks that it survives the failed store and is later
    // found again by PlanId.
    pName->setText(QStringLiteral("车库 Garage"));
    pTemplate->setCurrentIndex(pTemplate->findText(QStringLiteral("Work Day")));
    dlg.findChild<QRadioButton*>(QStringLiteral("btnEnableSound"))->setChecked(true);
    // The placeholder is entered by its label here, but it is stored in the form "${2}", as
    // checked after the second OK.
    pContent->setText(QStringLiteral("Car at ${Alarm Source}"));
    pRemark->setPlainText(QStringLiteral("night shift"));
    dlg.findChild<AlarmConfigSource*>()->SetLinkRules({SourceRule(501), SourceRule(503)});
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("Next")), Qt::LeftButton);
    QCOMPARE(StepOf(&dlg), 1);

    m_pMessages->Clear();
    // Only the next AlarmAddPlan fails, so the second OK stores without the fault having to be
    // cleared.
    SimControl::FailNext("AlarmAddPlan", 1, nCode);
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(nCode)});
    QVERIFY(dlg.isVisible());
    // The dialog was never accepted, so result() still holds QDialog::Rejected while it stays
    // open.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(PlanId("车库 Garage"), -1LL);
    QCOMPARE(pName->text(), QStringLiteral("车库 Garage"));
    QCOMPARE(pTemplate->currentText(), QStringLiteral("Work Day"));
    QCOMPARE(pContent->text(), QStringLiteral("Car at ${Alarm Source}"));
    QCOMPARE(pRemark->toPlainText(), QStringLiteral("night shift"));

    // OK again stores what was entered
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    CAlarmPlanBean stored;
    QCOMPARE(WizardSvc()->AlarmGetPlan(PlanId("车库 Garage"), stored), 0);
    QCOMPARE(stored.m_lTemplateId, 2LL);
    QCOMPARE(stored.m_bAlarmSound, 1);
    QCOMPARE(stored.m_strContent, std::string("Car at ${2}"));
    QCOMPARE(stored.m_strRemark, std::string("night shift"));
    QCOMPARE(stored.m_listRule.size(), size_t(2));
    // Both rules get their ids from the store, so every rule id read back is above zero.
    for (const CAlarmLinkRule& rule : stored.m_listRule)
        QVERIFY(rule.m_lRuleId > 0);
}

void TestAlarmPlanWizard::editStoresTheOpenedPlan()
{
    // The plan is stored unchanged through Next and OK. The plan count staying at 2 shows the edit
    // did not add a new plan.
    const long long lMotion = PlanId("Lobby Motion");
    CAlarmPlanBean before;
    QCOMPARE(WizardSvc()->AlarmGetPlan(lMotion, before), 0);
    AlarmConfigDialog dlg(static_cast<int>(lMotion));
    dlg.show();
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("Next")), Qt::LeftButton);
    QTest::mouseClick(ButtonTexted(&dlg, QStringLiteral("OK")), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    std::list<CAlarmPlanInfo> lst;
    QCOMPARE(WizardSvc()->AlarmGetAllPlans(lst), 0);
    QCOMPARE(lst.size(), size_t(2));
    // sources and actions pass through as they were read
    CAlarmPlanBean after;
    QCOMPARE(WizardSvc()->AlarmGetPlan(lMotion, after), 0);
    QCOMPARE(after.m_strContent, before.m_strContent);
    QCOMPARE(after.m_listRule.size(), before.m_listRule.size());
    auto itBefore = before.m_listRule.begin();
    for (const CAlarmLinkRule& rule : after.m_listRule) {
        QCOMPARE(rule.m_lRuleId, itBefore->m_lRuleId);
        QCOMPARE(rule.m_act.lstLive.size(), itBefore->m_act.lstLive.size());
        // front() relies on each stored rule of Lobby Motion having at least one live action.
        QCOMPARE(rule.m_act.lstLive.front().lChnId, itBefore->m_act.lstLive.front().lChnId);
        ++itBefore;
    }
}

void TestAlarmPlanWizard::unreadablePlanIsNotOffered()
{
    // The failure is armed before the dialog is built or run, so the plan read for this dialog
    // fails. exec then returns Rejected without the dialog ever being shown, and the error text
    // appears in the message bar.
    SimControl::FailNext("AlarmGetPlan", 1, SVC_ERR_DB_OPERATION);
    bool bShown = false;
    testsupport::WhenShown<AlarmConfigDialog>([&bShown](AlarmConfigDialog* pDlg) {
        bShown = true;
        pDlg->reject();
    });
    AlarmConfigDialog dlg(static_cast<int>(PlanId("Lobby Motion")));
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(!bShown);
    QCOMPARE(m_pMessages->All(), QStringList{TxtErrCode::GetInstance()->GetErrorText(SVC_ERR_DB_OPERATION)});
}

TORVEL_TEST_MAIN(TestAlarmPlanWizard)
#include "tst_alarmplan_wizard.moc"

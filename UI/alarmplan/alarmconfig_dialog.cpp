/*
 * Runs the three-step alarm-plan wizard over one CAlarmPlanBean. The constructor reads the plan
 * when editing, hands it to the basic-info, source and action pages in the stacked widget, and
 * opens on step 0. SetStep guards every move: leaving step 0 needs a valid, unused name, and
 * reaching step 2 needs at least one source, which it passes to the action page. OK rechecks the
 * sources, gathers the plan from the pages, confirms its time template still exists, and only then
 * adds or modifies the plan in the library.
 */
#include "alarmconfig_dialog.h"

#include "ui_alarmconfig_dialog.h"

#include "alarmconfig_linkaction.h"
#include "alarmconfig_linkinfo.h"
#include "alarmconfig_source.h"
#include "checked_id_model.h"
#include "my_messag_box.h"
#include "txt_err_code.h"

#include "ScheduleBeans.h"
#include "ServiceManager.h"

#include <algorithm>

namespace {

// The step buttons' pictures: the shown step's active, the others normal with the active one
// on hover.
QString StepSheet(const QString& strButton, int nNumber, bool bCurrent)
{
    // StepSheet("btnSrc", 2, false) yields 2_normal.png, switching to 2_active.png on hover. For
    // step 1 the current sheet names its button; for later steps, bare declarations apply to the
    // button they are set on.
    const QString strActive =
        QStringLiteral("background-image:url(:/pic/wizard/%1_active.png);border:none;").arg(nNumber);
    if (bCurrent)
        return nNumber == 1 ? QStringLiteral("QPushButton#%1{%2}").arg(strButton, strActive) : strActive;
    return QStringLiteral("QPushButton#%1{background-image:url(:/pic/wizard/%2_normal.png);border:none;} "
                          "#%1:hover{%3}")
        .arg(strButton)
        .arg(nNumber)
        .arg(strActive);
}

} // namespace

AlarmConfigDialog::AlarmConfigDialog(int nPlanId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AlarmConfigDialog), m_bAdd(nPlanId == -1), m_nPlanId(nPlanId), m_nReadResult(0),
      m_pLinkInfo(nullptr), m_pSource(nullptr), m_pLinkAction(nullptr)
{
    ui->setupUi(this);
    ui->btnPrev->setObjectName(QStringLiteral("btnStep"));
    ui->btnNext->setObjectName(QStringLiteral("btnStep"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->frameTitle->setObjectName(QStringLiteral("AlarmCfgFrameTitle"));
    setWindowTitle(tr("Alarm Plan"));

    // A read failure shows its error and leaves m_plan default; m_nReadResult keeps the code so
    // that exec() never opens the wizard.
    if (!m_bAdd) {
        CAlarmPlanBean read;
        m_nReadResult = CServiceManager::GetInstance()->AlarmGetPlan(static_cast<long long>(nPlanId), read);
        if (m_nReadResult != 0)
            CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(m_nReadResult));
        else
            m_plan = read;
    }

    // Each page gets the plan, or its rules, before it is inserted. Insert positions 0 to 2 are
    // the step numbers that SetStep and the Prev and Next buttons use.
    m_pLinkInfo = new AlarmConfigLinkInfo(this);
    m_pLinkInfo->SetPlanInfo(m_plan);
    ui->stackedWidget->insertWidget(0, m_pLinkInfo);
    m_pSource = new AlarmConfigSource(this);
    m_pSource->SetLinkRules(m_plan.m_listRule);
    ui->stackedWidget->insertWidget(1, m_pSource);
    m_pLinkAction = new AlarmConfigLinkAction(this);
    m_pLinkAction->SetLinkRules(m_plan.m_listRule);
    ui->stackedWidget->insertWidget(2, m_pLinkAction);
    SetStep(0);
}

AlarmConfigDialog::~AlarmConfigDialog()
{
    delete ui;
}

int AlarmConfigDialog::exec()
{
    if (m_nReadResult != 0)
        return QDialog::Rejected;
    return DialogEx::exec();
}

void AlarmConfigDialog::SetStep(int nStep)
{
    // Steps out of range, such as Prev from step 0 (-1), are ignored.
    if (nStep < 0 || nStep > 2)
        return;
    // Every move beyond step 0, even from step 2 back to 1, rechecks the name first; a failure
    // keeps the current step.
    if (nStep > 0 && (!m_pLinkInfo->CheckName() || m_pLinkInfo->IsNameExist(m_nPlanId)))
        return;
    // Without a source the wizard lands on the source step instead. That recursive call passes the
    // name check just made and does not check sources.
    if (nStep == 2 && !CheckAlarmSource()) {
        SetStep(1);
        return;
    }
    ui->btnPrev->setVisible(nStep > 0);
    ui->btnNext->setVisible(nStep < 2);
    // OK shows from step 1 onward, so a plan can be stored without visiting the actions step; OK
    // itself rechecks the sources.
    ui->btnOK->setVisible(nStep > 0);

    QPushButton* const buttons[] = {ui->btnGlobal, ui->btnSrc, ui->btnLink};
    QLabel* const labels[] = {ui->label, ui->label_2, ui->label_3};
    // Step i is drawn with picture number i+1, and only the current step's button and label are
    // highlighted.
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setStyleSheet(StepSheet(buttons[i]->objectName(), i + 1, i == nStep));
        labels[i]->setStyleSheet(i == nStep ? QStringLiteral("QLabel{color:#FF9933;}")
                                            : QStringLiteral("QLabel{color:#000000;}"));
    }
    ui->stackedWidget->setCurrentIndex(nStep);
}

bool AlarmConfigDialog::CheckAlarmSource()
{
    QList<CAlarmSrcBean> lstSrc;
    m_pSource->GetAlarmSources(lstSrc);
    if (lstSrc.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please add at least one alarm source."));
        return false;
    }
    m_pLinkAction->SetAlarmSources(lstSrc);
    return true;
}

void AlarmConfigDialog::on_btnGlobal_clicked()
{
    SetStep(0);
}

void AlarmConfigDialog::on_btnSrc_clicked()
{
    SetStep(1);
}

void AlarmConfigDialog::on_btnLink_clicked()
{
    SetStep(2);
}

void AlarmConfigDialog::on_btnPrev_clicked()
{
    SetStep(ui->stackedWidget->currentIndex() - 1);
}

void AlarmConfigDialog::on_btnNext_clicked()
{
    // Next from any step needs a chosen template; index -1 means none.
    if (m_pLinkInfo->GetTemplateIndex() == -1) {
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, tr("Please select one time template."));
        return;
    }
    SetStep(ui->stackedWidget->currentIndex() + 1);
}

void AlarmConfigDialog::on_btnOK_clicked()
{
    if (!CheckAlarmSource()) {
        SetStep(1);
        return;
    }
    m_pLinkInfo->GetPlanInfo(m_plan);
    m_pLinkAction->GetLinkRules(m_plan.m_listRule);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<CPlanTemplateInfo> lstTemplate;
    // The template list is read afresh at OK. A failed read shows its error and keeps the wizard
    // open.
    const int nTemplates = pSvc->TemplateGetAll(lstTemplate);
    if (nTemplates != 0) {
        CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nTemplates));
        return;
    }
    const long long lTemplateId = m_plan.m_lTemplateId;
    const bool bFound = std::any_of(lstTemplate.begin(), lstTemplate.end(), [lTemplateId](const CPlanTemplateInfo& t) {
        return t.m_lTemplateId == lTemplateId;
    });
    // A template no longer listed is cleared from the plan and the basic page, and the wizard
    // returns to step 0 for a new choice.
    if (!bFound) {
        m_plan.m_lTemplateId = -1;
        m_pLinkInfo->SetPlanInfo(m_plan);
        SetStep(0);
        m_pLinkInfo->ClearTemplate();
        MyMessagBox::ShowMsg(MyMessagBox::KindNotice, tr("The time template has been deleted."));
        return;
    }

    // m_bAdd was fixed by the id given to the constructor. A failure shows its error and leaves
    // the wizard open for another try.
    const int nRet =
        m_bAdd ? pSvc->AlarmAddPlan(m_plan) : pSvc->AlarmModifyPlan(static_cast<long long>(m_nPlanId), m_plan);
    if (nRet != 0) {
        CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        return;
    }
    accept();
}

void AlarmConfigDialog::on_btnCancel_clicked()
{
    reject();
}

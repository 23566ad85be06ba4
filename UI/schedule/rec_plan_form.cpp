/*
 * Drives the recording-schedule page. A selection in the camera tree reaches SelectCamera, which
 * first offers to save unsaved edits. It then loads the camera's plan into m_savedPlan and
 * m_workPlan and hands m_workPlan.m_plan to the plan widget. Edits live in the widget until
 * GetPlan copies them back before a compare, a save or a copy. The enable box either swaps in the
 * camera's default plan or clears the widget.
 */
#include "rec_plan_form.h"

#include "my_messag_box.h"
#include "pop_info.h"
#include "rec_plan_copy_to.h"
#include "svc_access.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "ui_rec_plan_form.h"

#include <list>

namespace {

void ShowFailure(int nCode)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nCode), "", -1, ""));
}

void ShowSaved()
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, RecPlanForm::tr("Configuration succeeded"), "", -1, ""));
}

} // namespace

// −1 stands for no camera selected, as SelectCamera(-1) sets it.
RecPlanForm::RecPlanForm(QWidget* parent) : PageForm(parent), ui(new Ui::RecPlanForm), m_chnId(-1), m_devId(-1)
{
    ui->setupUi(this);
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    // The slots are connected by the Designer names; the style sheet knows these.
    ui->frameRecPlanSptLeft->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->label_3->setObjectName(QStringLiteral("PanelCtrl"));
    ui->rpf_group1->setObjectName(QStringLiteral("PanelBackgroud1"));
    ui->localStorageBtn->setObjectName(QStringLiteral("CommandLinkBtn"));
    ui->oLocalSaveBtn->setObjectName(QStringLiteral("btnFirst"));
    ui->oLocalCopyBtn->setObjectName(QStringLiteral("btnFour"));
    ui->openCheckBox->setText(tr("Enable"));

    // Nothing can be edited or saved until a camera is loaded; SelectCamera enables what the
    // loaded plan allows.
    ui->oLocalCopyBtn->setEnabled(false);
    ui->oLocalSaveBtn->setEnabled(false);
    ui->openCheckBox->setEnabled(false);
    ui->localStorageBtn->hide();
    ui->oLocalPlan->SetEditable(false);
    ui->oLocalPlan->SetPlan(m_workPlan.m_plan);
    connect(ui->groupPanelWidget, &DevicePanel::sel_changed, this, &RecPlanForm::OnSelChanged);
}

RecPlanForm::~RecPlanForm()
{
    delete ui;
}

void RecPlanForm::InitPage()
{
    ui->groupPanelWidget->DelayRefresh();
    // Starting with −1 clears the page without reading any camera.
    SelectCamera(-1);
}

void RecPlanForm::OnSelChanged()
{
    SelectCamera(ui->groupPanelWidget->GetCurrentId(TREE_NODE_CAMERA));
}

void RecPlanForm::SetControlsEnabled(bool b)
{
    ui->oLocalCopyBtn->setEnabled(b);
    ui->oLocalSaveBtn->setEnabled(b);
    ui->localStorageBtn->setVisible(b);
    ui->openCheckBox->setEnabled(b);
    ui->oLocalPlan->SetEditable(b);
}

// With the plan off, the band cannot be edited and the storage button is hidden. Save, Copy and
// the enable box stay usable, so the off state itself can be saved or copied.
void RecPlanForm::EnterPlanOff()
{
    SetControlsEnabled(false);
    ui->oLocalSaveBtn->setEnabled(true);
    ui->openCheckBox->setEnabled(true);
    ui->oLocalCopyBtn->setEnabled(true);
}

void RecPlanForm::SelectCamera(CHN_ID chn)
{
    // The save question must come first: it reads the widget, which still holds the previous
    // camera's plan, while m_chnId still names that camera.
    AskSaveChanges();
    ui->openCheckBox->setChecked(false);
    SetControlsEnabled(false);
    ui->oLocalPlan->ResetPlan();

    m_chnId = chn;
    if (chn == -1)
        return;
    // The device id is the low 32 bits of the channel id read as a signed 32-bit value; the Copy
    // To tree derives it the same way.
    m_devId = static_cast<DEV_ID>(static_cast<qint32>(chn & 0xFFFFFFFF));
    CDeviceBean dev;
    if (const int nResult = Svc()->DevGetElement(m_devId, dev)) {
        ShowFailure(nResult);
        return;
    }
    // A device that does not answer has no plan to show: the page stays empty, without a word.
    if (!IsOnlineStatus(dev.m_nStatus))
        return;
    CLocalRecordPlanBean plan;
    const int nResult = Svc()->CameraGetLocalRecordPlan(m_chnId, plan);
    // Not-supported is not treated as a failure: the plan that was read is still shown, read-only.
    if (nResult != SVC_OK && nResult != SVC_ERR_NOT_SUPPORTED) {
        ShowFailure(nResult);
        return;
    }
    m_savedPlan = plan;
    m_workPlan = plan;
    if (nResult == SVC_ERR_NOT_SUPPORTED) {
        // A camera that keeps its plan to itself: shown, not changed.
        ui->oLocalPlan->SetPlan(m_workPlan.m_plan);
        SetControlsEnabled(false);
        return;
    }
    ui->oLocalPlan->SetHolidayEnabled(m_workPlan.m_bSupportHoliday != 0);
    ui->oLocalPlan->SetPlan(m_workPlan.m_plan);
    SetControlsEnabled(true);
    if (m_workPlan.m_bEnable != 0) {
        ui->openCheckBox->setChecked(true);
        ui->localStorageBtn->setVisible(m_workPlan.m_bSupportStorage != 0);
    } else {
        ui->openCheckBox->setChecked(false);
        EnterPlanOff();
    }
}

void RecPlanForm::AskSaveChanges()
{
    // An enabled Save button marks a loaded camera whose plan can be saved; otherwise there is
    // nothing to ask about.
    if (!ui->oLocalSaveBtn->isEnabled())
        return;
    ui->oLocalPlan->GetPlan(m_workPlan.m_plan);
    // The comparison runs after the widget is read back, so only a real difference asks. Declining
    // leaves the camera unchanged, and the caller then replaces the edits.
    if (m_workPlan == m_savedPlan)
        return;
    if (MyMessagBox::ShowMsg(1, tr("The recording schedule has been changed. Save the settings?")) != 1)
        return;
    if (const int nResult = Svc()->CameraSetLocalRecordPlan(m_chnId, m_workPlan))
        ShowFailure(nResult);
    else
        ShowSaved();
}

void RecPlanForm::on_openCheckBox_clicked()
{
    if (ui->openCheckBox->isChecked()) {
        SetControlsEnabled(true);
        // Switching a plan on starts from the camera's default plan, not from the one shown.
        if (const int nResult = Svc()->CameraGetDefaultLocalRecordPlan(m_chnId, m_workPlan)) {
            ShowFailure(nResult);
            return;
        }
        m_workPlan.m_storeSrc.m_nType = 0;
        m_workPlan.m_bEnable = 1;
        ui->localStorageBtn->setVisible(m_workPlan.m_bSupportStorage != 0);
        ui->oLocalPlan->SetHolidayEnabled(m_workPlan.m_bSupportHoliday != 0);
        ui->oLocalPlan->SetPlan(m_workPlan.m_plan);
    } else {
        m_workPlan.m_bEnable = 0;
        // Switching off clears the bars in the widget; m_workPlan.m_plan takes the cleared periods
        // only when GetPlan reads them back on save or copy.
        ui->oLocalPlan->ResetPlan();
        EnterPlanOff();
    }
}

void RecPlanForm::on_oLocalSaveBtn_clicked()
{
    ui->oLocalPlan->GetPlan(m_workPlan.m_plan);
    if (const int nResult = Svc()->CameraSetLocalRecordPlan(m_chnId, m_workPlan)) {
        ShowFailure(nResult);
        return;
    }
    ShowSaved();
    // The saved copy moves only after a successful write, so a later AskSaveChanges compares
    // against what the camera holds.
    m_savedPlan = m_workPlan;
}

void RecPlanForm::on_oLocalCopyBtn_clicked()
{
    // The source device gives the dialog's tree its parent filter. The plan copied is the one on
    // screen, read back after the dialog closes.
    QList<qint64> lstDev{m_devId};
    auto* pDlg = new RecPlanCopyTo(lstDev, this);
    if (pDlg->exec() == QDialog::Accepted) {
        QList<CHN_ID> lstChecked;
        pDlg->GetCheckedChannels(lstChecked);
        // The service takes a std::list of channel ids, so the Qt list is copied into one.
        const std::list<long long> lstChn(lstChecked.begin(), lstChecked.end());
        ui->oLocalPlan->GetPlan(m_workPlan.m_plan);
        // Success is told by the task window, which follows the copy; a refusal only here.
        if (const int nResult = Svc()->CopyRecplan(lstChn, m_workPlan, 0))
            ShowFailure(nResult);
    }
    // The dialog is deleted on both paths, after its checked channels have been read.
    delete pDlg;
}

void RecPlanForm::on_localStorageBtn_clicked()
{
    // The storage capacity of the camera's device (m_devId) has nothing to show in this client.
}

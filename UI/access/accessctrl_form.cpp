/*
 * The access-control page owns its three tab widgets for its whole life and rebuilds the tab bar
 * from three permission queries each time it opens. Tabs always come in the order manual control,
 * records, personnel, and any of them may be left out.
 */
#include "accessctrl_form.h"

#include "ui_accessctrl_form.h"

#include "accessctrl_chnform.h"
#include "accessctrl_peopleform.h"
#include "accessctrl_rcdform.h"

#include "ServiceManager.h"

namespace {

// The permissions of the three tabs.
const int kPermManualControl = 17;
const int kPermRecords = 16;
const int kPermPersonnel = 18;

} // namespace

AccessCtrlForm::AccessCtrlForm(QWidget* parent) : PageForm(parent), ui(new Ui::AccessCtrlForm)
{
    ui->setupUi(this);
    m_pRcdForm = new AccessCtrlRcdForm(ui->tabWidget);
    m_pChnForm = new AccessCtrlChnForm(ui->tabWidget);
    m_pPersonForm = new AccessCtrlPersonForm(ui->tabWidget);
}

AccessCtrlForm::~AccessCtrlForm()
{
    // Each tab is deleted before ui while its parent still exists; deleting a QObject removes it
    // from its parent, so the tab widget does not delete it a second time.
    delete m_pRcdForm;
    delete m_pChnForm;
    delete m_pPersonForm;
    delete ui;
}

void AccessCtrlForm::InitPage()
{
    // clear() removes pages without deleting them; a page left out stays a child widget, which is
    // why each one is shown or hidden below.
    ui->tabWidget->clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const bool bRecords = pSvc->SessionQueryUserPermission(kPermRecords) != 0;
    const bool bManual = pSvc->SessionQueryUserPermission(kPermManualControl) != 0;
    const bool bPersonnel = pSvc->SessionQueryUserPermission(kPermPersonnel) != 0;

    m_pChnForm->setVisible(bManual);
    if (bManual)
        ui->tabWidget->addTab(m_pChnForm, tr("Manual Control"));
    m_pRcdForm->setVisible(bRecords);
    if (bRecords) {
        ui->tabWidget->addTab(m_pRcdForm, tr("Entry/Exit Records"));
        m_pRcdForm->resetForm();
    }
    m_pPersonForm->setVisible(bPersonnel);
    if (bPersonnel) {
        ui->tabWidget->addTab(m_pPersonForm, tr("Personnel Management"));
        m_pPersonForm->resetForm();
    }
    // Index 0 is whichever tab came first; a user with none of the permissions gets no tabs at
    // all.
    ui->tabWidget->setCurrentIndex(0);
}

void AccessCtrlForm::OnOpenPage()
{
    InitPage();
}

/*
 * Builds the alarm-host page's two tabs once. Each InitPage re-adds a tab only when the session
 * user holds that tab's permission, with partitions before zones.
 */
#include "alarmhost_form.h"

#include "ui_alarmhost_form.h"

#include "alarmhost_chnform.h"
#include "alarmhost_groupform.h"

#include "ServiceManager.h"

namespace {

// The permissions of the two tabs.
const int kPermPartition = 14;
const int kPermZone = 15;

} // namespace

AlarmHostForm::AlarmHostForm(QWidget* parent) : PageForm(parent), ui(new Ui::AlarmHostForm)
{
    ui->setupUi(this);
    m_pGroupForm = new AlarmHostGroupForm(ui->tabWidget);
    m_pChnForm = new AlarmHostChnForm(ui->tabWidget);
}

AlarmHostForm::~AlarmHostForm()
{
    delete m_pGroupForm;
    delete m_pChnForm;
    delete ui;
}

void AlarmHostForm::InitPage()
{
    // clear() only takes the tabs off the widget; the forms stay owned by this page until its
    // destructor.
    ui->tabWidget->clear();
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const bool bPartition = pSvc->SessionQueryUserPermission(kPermPartition) != 0;
    const bool bZone = pSvc->SessionQueryUserPermission(kPermZone) != 0;

    m_pGroupForm->setVisible(bPartition);
    if (bPartition)
        ui->tabWidget->addTab(m_pGroupForm, tr("Partition"));
    m_pChnForm->setVisible(bZone);
    if (bZone)
        ui->tabWidget->addTab(m_pChnForm, tr("Zone"));
    // Index 0 is the first tab added. With neither permission the widget has no tabs at all.
    ui->tabWidget->setCurrentIndex(0);
}

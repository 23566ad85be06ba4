/*
 * Lets the user pick one device of a cloud account and log in to it, and run a NAT probe for the
 * account's service area. The list comes from the session into m_lstDev and is shown as a disabled
 * header row plus one CloudDevListItem per device. A click on a pickable item copies its bean into
 * m_selected. OK logs in to that device, saves it to the startup configuration on success and
 * finishes with the login result, which exec() returns; closing finishes with -1. At most one
 * GetNatTypeThread runs at a time, and it is deleted once its result arrives.
 */
#include "login_cloud_device.h"

#include "ui_login_cloud_device.h"

#include "get_nat_type_thread.h"
#include "login_dlg.h"
#include "my_messag_box.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QIcon>

namespace {

const char* const kProbeEnableIcon = ":/pic/button/probe_enable.png";
const char* const kProbeDisableIcon = ":/pic/button/probe_disable.png";

} // namespace

// Keeps a copy of the device bean and whether a click may pick it; the list passed in owns the
// item.
CloudDevListItem::CloudDevListItem(const CCloudDevBean& dev, bool bPickable, QListWidget* pList)
    : QListWidgetItem(pList), m_dev(dev), m_bPickable(bPickable)
{
}

CloudDevListItem::~CloudDevListItem() = default;

LoginCloudDevice::LoginCloudDevice(QWidget* parent)
    : DialogEx(parent), ui(new Ui::LoginCloudDevice), m_nArea(1), m_pProbe(nullptr), m_nOutcome(-1)
{
    ui->setupUi(this);
    // Names the style sheet knows.
    ui->refreshBtn->setObjectName(QStringLiteral("IconToolBtn_Refresh"));
    ui->CoudDevList->setObjectName(QStringLiteral("cloudDevList"));
    ui->okBtn->setObjectName(QStringLiteral("btnOk"));
    ui->label_mess->hide();

    setModal(true);
    connect(ui->CoudDevList, &QListWidget::itemClicked, this, &LoginCloudDevice::onItemClicked);
    connect(ui->CoudDevList, &QListWidget::itemDoubleClicked, this, &LoginCloudDevice::onItemDoubleClicked);
    connect(ui->okBtn, &QPushButton::clicked, this, &LoginCloudDevice::onBtnOkClicked);
    connect(ui->refreshBtn, &QPushButton::clicked, this, &LoginCloudDevice::onRefreshDevList);
    connect(ui->delect, &QPushButton::clicked, this, &LoginCloudDevice::OnGetNatType);
}

LoginCloudDevice::~LoginCloudDevice()
{
    // A probe still running is waited for; its result has nobody left to show it.
    delete m_pProbe;
    m_pProbe = nullptr;
    delete ui;
}

QString LoginCloudDevice::NatTypeText(int nType)
{
    switch (nType) {
    case 0:
        return tr("NAT Type: Unidentified");
    case 1:
        return tr("Failed");
    case 2:
        return tr("NAT Type: No NAT, public IP, no firewall");
    case 3:
        return tr("NAT Type: UDP blocked");
    case 4:
        return tr("NAT Type: Full cone NAT");
    case 5:
        return tr("NAT Type: Restricted cone NAT");
    case 6:
        return tr("NAT Type: Port restricted cone NAT");
    case 7:
        return tr("NAT Type: Symmetric NAT");
    case 8:
        return tr("NAT Type: No NAT, public IP, symmetric UDP firewall");
    default:
        // Covers -1 and any unknown code; the caller then leaves the label as it was.
        return QString();
    }
}

void LoginCloudDevice::SetCloudAccount(const QString& strAccount)
{
    m_strAccount = strAccount;
    LoadDevList();
    ShowDevList();
}

void LoginCloudDevice::LoadDevList()
{
    // A pick belongs to the list it was made in: after a reload (another account, or devices
    // that changed) OK must not log in to a device picked from the old list.
    m_selected = CCloudDevBean();
    m_lstDev.clear();
    const int nResult = CServiceManager::GetInstance()->SessiongGetCloudDeviceInfo(m_lstDev);
    // On failure the list stays empty and only the header row is shown.
    if (nResult != 0)
        MyMessagBox::ShowMsg(2, TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void LoginCloudDevice::ShowDevList()
{
    QListWidget* pList = ui->CoudDevList;
    pList->clear();
    SetTitle(tr("Select Device"));
    ui->label->setText(tr("Please select one VMS device."));
    ui->delect->setText(tr("Network Detect"));
    ui->okBtn->setText(tr("OK"));

    // The header carries an empty bean and can be neither picked nor selected.
    auto* pHeader = new CloudDevListItem(CCloudDevBean(), false, pList);
    pHeader->setText(tr("Cloud Account") + QStringLiteral("  ") + m_strAccount);
    pHeader->setFlags(Qt::NoItemFlags);
    pHeader->setSizeHint(QSize(100, 30));
    for (const CCloudDevBean& dev : m_lstDev) {
        // Devices whose m_nOnline is 1 get the online icon and are selectable; all others are
        // drawn disabled.
        auto* pItem = new CloudDevListItem(dev, dev.m_nOnline != 0, pList);
        if (dev.m_nOnline == 1) {
            pItem->setIcon(QIcon(QStringLiteral(":/pic/tree_node/vms_online.png")));
            pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        } else {
            pItem->setIcon(QIcon(QStringLiteral(":/pic/tree_node/vms_offline.png")));
            pItem->setFlags(Qt::NoItemFlags);
        }
        pItem->setText(QString::fromUtf8(dev.m_strDevName.c_str()));
        pItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

int LoginCloudDevice::exec()
{
    // An event loop ended from outside (the client quitting) leaves no device logged in, yet
    // the dialog's own result would read 0, the code of a successful login.
    m_nOutcome = -1;
    DialogEx::exec();
    return m_nOutcome;
}

void LoginCloudDevice::onItemClicked(QListWidgetItem* item)
{
    auto* pItem = dynamic_cast<CloudDevListItem*>(item);
    if (pItem != nullptr && pItem->m_bPickable)
        m_selected = pItem->m_dev;
}

void LoginCloudDevice::onItemDoubleClicked(QListWidgetItem* item)
{
    auto* pItem = dynamic_cast<CloudDevListItem*>(item);
    if (pItem == nullptr || !pItem->m_bPickable)
        return;
    m_selected = pItem->m_dev;
    // A double click picks and confirms in one step.
    onBtnOkClicked();
}

void LoginCloudDevice::onBtnOkClicked()
{
    // An empty device id means nothing has been picked since the last load or the last OK.
    if (m_selected.m_strDevId.empty()) {
        MyMessagBox::ShowMsg(2, tr("Please select one device."));
        return;
    }
    LoginDlg::GetInstance()->HideMainFrame(true);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const int nResult = pSvc->SessionLoginCloudDev(m_selected);
    if (nResult == 0) {
        // On success the device id and user are written into the startup configuration, whose
        // other fields are read first and kept.
        CStartupParam startup;
        pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
        startup.m_strCloudDevId = m_selected.m_strDevId;
        startup.m_strUser = m_selected.m_strUser;
        pSvc->SetSysConfig(SYS_CFG_STARTUP, startup);
    }
    // Cleared whatever the result, so a second OK needs a new pick; clearing the current row keeps
    // the list in step with it.
    m_selected.m_strDevId.clear();
    ui->CoudDevList->setCurrentRow(-1);
    Finish(nResult);
}

void LoginCloudDevice::onBtnCancelClicked()
{
    OnCloseWindow();
}

void LoginCloudDevice::onRefreshDevList()
{
    LoadDevList();
    ShowDevList();
}

void LoginCloudDevice::OnCloseWindow()
{
    // The probe is waited for here, so no probe outlives the opening that started it; its
    // result still arrives, into the hidden label.
    if (m_pProbe != nullptr)
        m_pProbe->wait();
    ui->label_mess->hide();
    Finish(-1);
}

void LoginCloudDevice::reject()
{
    OnCloseWindow();
}

void LoginCloudDevice::OnGetNatType()
{
    // Only one probe at a time; the button is also disabled while it runs.
    if (m_pProbe != nullptr)
        return;
    ui->label_mess->setText(tr("Detecting... Please wait."));
    ui->label_mess->show();
    SetProbeIdle(false);
    // m_nArea is set to 1 in the constructor and no code here changes it.
    m_pProbe = new GetNatTypeThread(m_nArea);
    // The signal comes from the probe thread, so OnSetNatType() runs queued on the dialog's
    // thread.
    connect(m_pProbe, &GetNatTypeThread::nat_type, this, &LoginCloudDevice::OnSetNatType);
    m_pProbe->start();
}

void LoginCloudDevice::OnSetNatType(int nType)
{
    const QString strText = NatTypeText(nType);
    if (!strText.isEmpty())
        ui->label_mess->setText(strText);
    SetProbeIdle(true);
    if (m_pProbe != nullptr) {
        // The result is emitted from inside run(): the thread may still be returning.
        m_pProbe->quit();
        m_pProbe->wait();
        delete m_pProbe;
        m_pProbe = nullptr;
    }
}

void LoginCloudDevice::SetProbeIdle(bool bIdle)
{
    ui->delect->setEnabled(bIdle);
    ui->delect->setIcon(QIcon(QLatin1String(bIdle ? kProbeEnableIcon : kProbeDisableIcon)));
}

void LoginCloudDevice::Finish(int nResult)
{
    m_nOutcome = nResult;
    // m_nOutcome is what exec() returns; setResult() keeps result() in agreement with it.
    setResult(nResult);
    hide();
}

void LoginCloudDevice::showEvent(QShowEvent* event)
{
    // Placed beside the login dialog; the caption was set with the list.
    QWidget::showEvent(event);
    // Offset 100 pixels to the right of the login dialog's top-left corner.
    move(LoginDlg::GetInstance()->pos() + QPoint(100, 0));
}

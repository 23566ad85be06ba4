#include "login_cloud_device.h"

#include "login_dlg.h"
#include "my_messag_box.h"
#include "txt_err_code.h"

#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CloudDevListItem::CloudDevListItem(const CCloudDevBean& dev, bool bPickable, QListWidget* pList)
    : QListWidgetItem(pList), m_dev(dev), m_bPickable(bPickable)
{
}

CloudDevListItem::~CloudDevListItem() = default;

LoginCloudDevice::LoginCloudDevice(QWidget* parent)
    : DialogEx(parent), m_pLabel(nullptr), m_pList(nullptr), m_pOkBtn(nullptr), m_nArea(1), m_nOutcome(-1)
{
    resize(338, 400);
    setWindowTitle(tr("Select Device"));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSpacing(20);
    pLayout->setContentsMargins(14, 0, 14, 10);
    // Keeps the rows clear of the title bar.
    pLayout->addSpacing(kTitleHeight);
    m_pLabel = new QLabel(tr("Please select one VMS device."), this);
    m_pLabel->setObjectName(QStringLiteral("label"));
    pLayout->addWidget(m_pLabel);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("cloudDevList"));
    m_pList->setIconSize(QSize(30, 19));
    pLayout->addWidget(m_pList);
    auto* pButtons = new QHBoxLayout();
    pButtons->addStretch();
    m_pOkBtn = new QPushButton(tr("OK"), this);
    m_pOkBtn->setObjectName(QStringLiteral("btnOk"));
    pButtons->addWidget(m_pOkBtn);
    pLayout->addLayout(pButtons);

    setModal(true);
    connect(m_pList, &QListWidget::itemClicked, this, &LoginCloudDevice::onItemClicked);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &LoginCloudDevice::onItemDoubleClicked);
    connect(m_pOkBtn, &QPushButton::clicked, this, &LoginCloudDevice::onBtnOkClicked);
}

LoginCloudDevice::~LoginCloudDevice() = default;

void LoginCloudDevice::SetCloudAccount(const QString& strAccount)
{
    m_strAccount = strAccount;
    LoadDevList();
    ShowDevList();
}

void LoginCloudDevice::LoadDevList()
{
    m_lstDev.clear();
    const int nResult = CServiceManager::GetInstance()->SessiongGetCloudDeviceInfo(m_lstDev);
    if (nResult != 0)
        MyMessagBox::ShowMsg(2, TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void LoginCloudDevice::ShowDevList()
{
    m_pList->clear();
    SetTitle(tr("Select Device"));
    m_pLabel->setText(tr("Please select one VMS device."));
    m_pOkBtn->setText(tr("OK"));

    auto* pHeader = new CloudDevListItem(CCloudDevBean(), false, m_pList);
    pHeader->setText(tr("Cloud Account") + QStringLiteral("  ") + m_strAccount);
    pHeader->setFlags(Qt::NoItemFlags);
    pHeader->setSizeHint(QSize(100, 30));
    for (const CCloudDevBean& dev : m_lstDev) {
        auto* pItem = new CloudDevListItem(dev, dev.m_nOnline != 0, m_pList);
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
    onBtnOkClicked();
}

void LoginCloudDevice::onBtnOkClicked()
{
    if (m_selected.m_strDevId.empty()) {
        MyMessagBox::ShowMsg(2, tr("Please select one device."));
        return;
    }
    LoginDlg::GetInstance()->HideMainFrame(true);
    CServiceManager* pSvc = CServiceManager::GetInstance();
    const int nResult = pSvc->SessionLoginCloudDev(m_selected);
    if (nResult == 0) {
        CStartupParam startup;
        pSvc->GetSysConfig(SYS_CFG_STARTUP, startup);
        startup.m_strCloudDevId = m_selected.m_strDevId;
        startup.m_strUser = m_selected.m_strUser;
        pSvc->SetSysConfig(SYS_CFG_STARTUP, startup);
    }
    m_selected.m_strDevId.clear();
    m_pList->setCurrentRow(-1);
    Finish(nResult);
}

void LoginCloudDevice::onBtnCancelClicked()
{
    OnCloseWindow();
}

void LoginCloudDevice::OnCloseWindow()
{
    Finish(-1);
}

void LoginCloudDevice::Finish(int nResult)
{
    m_nOutcome = nResult;
    setResult(nResult);
    hide();
}

void LoginCloudDevice::showEvent(QShowEvent* event)
{
    // Placed beside the login dialog; the caption was set with the list.
    QWidget::showEvent(event);
    move(LoginDlg::GetInstance()->pos() + QPoint(100, 0));
}

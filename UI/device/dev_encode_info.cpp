/*
 * Collects the entries of the add-encoder dialog, checks them and adds devices through the service
 * manager. The mode buttons set m_bSingle and show the matching rows. Both add buttons run
 * CheckInput, then AddDevices with the default group (-1) or a picked one, then save the
 * credentials. A single or domain device is added at once and the dialog closes right after. A
 * range is built into a list and handed to a DevAddThread, so the dialog closes only in
 * OnTaskDone. Both paths first count the present class-0 devices against kMaxEncoders.
 */
#include "dev_encode_info.h"

#include "dev_add_thread.h"
#include "dev_credentials.h"
#include "dev_select_group_dlg.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_dev_encode_info.h"

#include "ServiceManager.h"

#include <QKeyEvent>

#include <list>

namespace {

// Shows a message through the shared pop-up with kind 1, the kind this dialog uses for refused
// input.
void ShowInfo(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(1, strText, "", -1, ""));
}

} // namespace

DevEncodeInfo::DevEncodeInfo(QWidget* parent) : WaitTaskDialog(parent), ui(new Ui::DevEncodeInfo), m_bSingle(true)
{
    ui->setupUi(this);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->frame->setObjectName(QStringLiteral("EncodePanelTitle"));
    ui->addBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->btnAddToGroup->setObjectName(QStringLiteral("btnFour"));
    ui->oCancelBtn->setObjectName(QStringLiteral("btnFour"));
    ui->widgetTitle->SetTitle(tr("Device Info"));
    ui->widgetTitle->HideMaxButton();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    ui->oDevNameEdit->SetRule(1, 64, 1);
    ui->oUserEdit->SetRule(3, 32, 1);
    ui->oPasswordEdit->SetRule(4, 32, 0);
    ui->oPortEdit->SetNumRange(65535, 1);

    connect(ui->addBtn, &QPushButton::clicked, this, &DevEncodeInfo::OnAddToDefault);
    connect(ui->btnAddToGroup, &QPushButton::clicked, this, &DevEncodeInfo::OnAddToGroup);
    // The title bar's close does what Cancel does.
    QPushButton* pCancel = ui->oCancelBtn;
    // Emitting clicked runs on_oCancelBtn_clicked through the name connection, which closes the
    // dialog.
    connect(ui->widgetTitle, &WidgetTitle::closeWdtSig, pCancel, [pCancel]() { emit pCancel->clicked(); });

    ui->oSingle->setChecked(true);
    // setChecked emits no clicked signal, so the slot is called directly to set m_bSingle and the
    // single mode's rows.
    on_oSingle_clicked();
    // Fills user and password from the saved encoder credentials and resets the port to 80.
    LoadUserInfo();

    CCustomizedInfo custom;
    // The DDNS name becomes the domain option's text only when the read returns 0 and the name is
    // not empty; otherwise the form's text stays.
    if (CServiceManager::GetInstance()->GetSysConfig(900, custom) == 0 && !custom.m_strDdnsName.empty())
        ui->oDdns->setText(QString::fromLatin1(custom.m_strDdnsName.c_str()));
}

DevEncodeInfo::~DevEncodeInfo()
{
    delete ui;
}

// ---- modes ----

void DevEncodeInfo::ShowRows(bool bName, bool bRange, bool bPort)
{
    ui->oDevNameLabel->setVisible(bName);
    ui->oDevNameEdit->setVisible(bName);
    ui->lblAddr->setVisible(bName);
    ui->oDevAddr->setVisible(bName);
    ui->lblStartIP->setVisible(bRange);
    ui->oIpStart->setVisible(bRange);
    ui->lblEndIP->setVisible(bRange);
    ui->oIpEnd->setVisible(bRange);
    ui->label_2->setVisible(bPort);
    ui->oPortEdit->setVisible(bPort);
}

void DevEncodeInfo::on_oSingle_clicked()
{
    m_bSingle = true;
    ShowRows(true, false, true);
    ui->lblAddr->setText(tr("IP/Domain"));
}

void DevEncodeInfo::on_oMultiple_clicked()
{
    m_bSingle = false;
    ShowRows(false, true, true);
}

void DevEncodeInfo::on_oDdns_clicked()
{
    m_bSingle = true;
    // Domain mode hides the port row, the same as the edit dialog does for a device of address
    // type 2.
    ShowRows(true, false, false);
    ui->lblAddr->setText(tr("Domain"));
}

// ---- adding ----

bool DevEncodeInfo::CheckInput()
{
    QString strError;
    // The checks run in order and only the first failure is shown. Name and address count in
    // single and domain modes, the range in range mode, and the user name in every mode.
    if (m_bSingle && ui->oDevNameEdit->text().isEmpty())
        strError = tr("The device name cannot be empty.");
    else if (m_bSingle && ui->oDevAddr->text().isEmpty())
        strError = tr("The IP/domain cannot be empty.");
    else if (!m_bSingle && !ui->oIpStart->IsValidHostIp())
        strError = tr("Start IP is not a valid host address.");
    else if (!m_bSingle && !ui->oIpEnd->IsValidHostIp())
        strError = tr("End IP is not a valid host address.");
    else if (!m_bSingle && ui->oIpStart->GetIpValue() > ui->oIpEnd->GetIpValue())
        strError = tr("Start IP should be less than end IP.");
    else if (ui->oUserEdit->text().isEmpty())
        strError = tr("Please enter the username.");
    if (strError.isEmpty())
        return true;
    ShowInfo(strError);
    return false;
}

bool DevEncodeInfo::AddDevice(CDeviceBean& dev, ORG_ID lGroupId)
{
    // A nonzero result is an error code whose text is shown; only 0 counts as added.
    const int nResult = CServiceManager::GetInstance()->DevAddElement(dev, lGroupId);
    if (nResult != 0)
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
    return nResult == 0;
}

void DevEncodeInfo::AddDevices(ORG_ID lGroupId)
{
    if (!CheckInput())
        return;
    CDeviceBean dev;
    // dev is the template: every device of a range copies these fields and gets its own address
    // and name.
    dev.m_lDevId = -1;
    dev.m_strUser = ui->oUserEdit->text().toStdString();
    dev.m_strPassword = ui->oPasswordEdit->text().toStdString();
    dev.m_nPort = ui->oPortEdit->text().toInt();
    dev.m_nDevClass = 0;
    dev.m_nDevType = -1;

    std::list<DEV_ID> lstPresent;
    // Counts the devices of class 0, the class the new record gets, to check them against
    // kMaxEncoders.
    CServiceManager::GetInstance()->DevGetDeviceList(0, lstPresent);
    const int nCount = static_cast<int>(lstPresent.size());

    if (m_bSingle) {
        dev.m_strName = ui->oDevNameEdit->text().toStdString();
        dev.m_strIp = ui->oDevAddr->text().toStdString();
        // Type 2 is what the edit dialog reads as a dynamic-DNS domain device.
        dev.m_nAddrType = ui->oDdns->isChecked() ? 2 : 1;
        if (nCount >= kMaxEncoders) {
            ShowInfo(tr("The number of encoding devices reached the upper limit."));
            return;
        }
        AddDevice(dev, lGroupId);
        return;
    }

    const quint32 nStart = ui->oIpStart->GetIpValue();
    const quint32 nEnd = ui->oIpEnd->GetIpValue();
    const quint32 nWanted = nEnd - nStart + 1;
    // More devices present than the limit leave no room at all, not a negative one.
    const quint64 nRoom = static_cast<quint64>(static_cast<qint64>(kMaxEncoders - nCount));
    // With 60 devices present the room is 4, so 3 addresses pass; with 62 present the room is 2,
    // and the message reports 2 more.
    if (static_cast<quint64>(nWanted) > nRoom) {
        ShowInfo(tr("Up to %1 devices are allowed and %2 more can be added. Please set the IP segment again.")
                     .arg(kMaxEncoders)
                     .arg(kMaxEncoders - nCount));
        return;
    }
    // This test refuses a full list whatever the room test above decided.
    if (nCount >= kMaxEncoders) {
        ShowInfo(tr("The number of encoding devices reached the upper limit."));
        return;
    }
    QList<CDeviceBean> lstDevices;
    // nIp is 64-bit, so ++nIp past an end at the top of the 32-bit range cannot wrap to 0 and loop
    // on; the size bound stops at the room left.
    for (quint64 nIp = nStart; nIp <= nEnd && lstDevices.size() < kMaxEncoders - nCount; ++nIp) {
        CDeviceBean one = dev;
        one.m_strIp = IpAddress::IpToString(static_cast<quint32>(nIp));
        // Each device of a range is named after its address.
        one.m_strName = one.m_strIp;
        lstDevices.append(one);
    }
    // The task does the adding, and the dialog stays open until OnTaskDone accepts it.
    StartTask(new DevAddThread(lstDevices, lGroupId, kMaxEncoders - nCount));
}

void DevEncodeInfo::OnTaskDone(int nResult, TaskThread* pThread)
{
    Q_UNUSED(nResult);
    // The operator learns why addresses of the range are missing from the list.
    auto* pAdd = qobject_cast<DevAddThread*>(pThread);
    // Only the first refusal's text is shown, however many addresses were refused.
    if (pAdd && pAdd->GetRefusedCount() > 0)
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(pAdd->GetFirstRefusal()), "", -1, ""));
    accept();
}

void DevEncodeInfo::OnAddToDefault()
{
    if (!CheckInput())
        return;
    AddDevices(-1);
    // Credentials are saved once CheckInput passes, even when the limit or the service refused the
    // device.
    SaveUserInfo();
    // Single and domain modes close right after the attempt, whether or not it succeeded; a range
    // closes from OnTaskDone.
    if (m_bSingle)
        accept();
}

void DevEncodeInfo::OnAddToGroup()
{
    if (!CheckInput())
        return;
    DevSelectGroupDlg dlg(this);
    // Any result of exec other than 1, such as a cancelled group choice, adds nothing.
    if (dlg.exec() != 1)
        return;
    AddDevices(dlg.m_nGroupId);
    SaveUserInfo();
    if (m_bSingle)
        accept();
}

void DevEncodeInfo::on_oCancelBtn_clicked()
{
    close();
}

void DevEncodeInfo::keyPressEvent(QKeyEvent* event)
{
    // Only the keypad's Enter adds; Return and Escape in a field must not add or close.
    if (event->key() == Qt::Key_Enter)
        OnAddToDefault();
    // Every key is accepted and the base handler is never called, so the dialog's default Return
    // and Escape handling does not run.
    event->accept();
}

// ---- credentials ----

void DevEncodeInfo::LoadUserInfo()
{
    QString strUser;
    QString strPassword;
    DevCredentials::Load(QLatin1String(DevCredentials::kEncoderGroup), QStringLiteral("User"),
                         QStringLiteral("Password"), strUser, strPassword);
    ui->oUserEdit->setText(strUser);
    ui->oPasswordEdit->setText(strPassword);
    // The port is not remembered, so each opening starts at 80.
    ui->oPortEdit->setText(QStringLiteral("80"));
}

void DevEncodeInfo::SaveUserInfo()
{
    // Uses the group and keys that LoadUserInfo reads, so the next dialog starts with these
    // entries.
    DevCredentials::Save(QLatin1String(DevCredentials::kEncoderGroup), QStringLiteral("User"),
                         QStringLiteral("Password"), ui->oUserEdit->text(), ui->oPasswordEdit->text());
}

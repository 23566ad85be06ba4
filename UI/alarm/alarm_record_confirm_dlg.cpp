/*
 * Collects the records to acknowledge and the current user's name, then sends the remark and every
 * id in one call. On success it signals removal and addition, tells other lists through
 * AlarmAckNotice and closes as accepted. On failure it shows the error and stays open.
 */
#include "alarm_record_confirm_dlg.h"

#include "alarm_ack_notice.h"
#include "pop_info.h"
#include "txt_err_code.h"
#include "ui_alarm_record_confirm_dlg.h"

#include "ServiceManager.h"

AlarmRecordConfirmDlg::AlarmRecordConfirmDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::AlarmRecordConfirmDlg)
{
    ui->setupUi(this);
    ui->descriptionEdit->SetLengthRange(kMaxRemarkLength, 0);
    // The title bar carries no context help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->okBtn->setObjectName(QStringLiteral("btnOk"));
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
}

AlarmRecordConfirmDlg::~AlarmRecordConfirmDlg()
{
    delete ui;
}

void AlarmRecordConfirmDlg::SetAlarmIds(const QList<qint64>& lstId)
{
    CUserBean user;
    const int nResult = CServiceManager::GetInstance()->SessionQueryUserInfo(user);
    if (nResult != 0) {
        // On failure the error is shown and the ids are not taken.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
        return;
    }
    ui->userEdit->setText(QString::fromUtf8(user.m_strUserName.c_str()));
    m_lstAlarmId.assign(lstId.cbegin(), lstId.cend());
}

void AlarmRecordConfirmDlg::on_okBtn_clicked()
{
    // Without a user or without records there is nothing to acknowledge: an empty call would
    // report success for nothing done.
    if (m_lstAlarmId.empty())
        return;
    // The remark goes to the service as UTF-8.
    const std::string strRemark = ui->descriptionEdit->toPlainText().toUtf8().toStdString();
    const int nResult = CServiceManager::GetInstance()->AlarmCheck(m_lstAlarmId, strRemark.c_str());
    if (nResult != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetErrorText(nResult), "", -1, ""));
        return;
    }
    emit removeData_sig();
    emit addData_sig();
    // Every list that shows these alarms lets them go, wherever they were acknowledged.
    AlarmAckNotice::Tell(QList<qint64>(m_lstAlarmId.cbegin(), m_lstAlarmId.cend()));
    accept();
}

void AlarmRecordConfirmDlg::on_cancleBtn_clicked()
{
    // Ends the dialog without accepting it.
    close();
}

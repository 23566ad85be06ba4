/*
 * Shows a single alarm record in read-only fields, filled once from the record passed to the
 * constructor. The close button just closes the dialog.
 */
#include "alarm_record_history_detail_info_dlg.h"

#include "ui_alarm_record_history_detail_info_dlg.h"

#include "alarm_record_form.h"

ALarmRecordHistoryDetailInfoDlg::ALarmRecordHistoryDetailInfoDlg(const CAlarmBean& alarm, QWidget* parent)
    : DialogEx(parent), ui(new Ui::ALarmRecordHistoryDetailInfoDlg)
{
    ui->setupUi(this);
    ui->hCloseBtn->setObjectName(QStringLiteral("btnOk"));
    // The type is named without its sub-type, as the record's own kind.
    ui->alarmTypeEdit->setText(AlarmRecordForm::GetAlarmTypeName(alarm.m_nAlarmType, -1));
    ui->deviceNameEdit->setText(QString::fromUtf8(alarm.m_strAlarmSrc.c_str()));
    ui->alarmTimeEdit->setText(QString::fromUtf8(alarm.m_strAlarmTime.c_str()));
    // A nonzero m_bChecked is shown as acknowledged.
    ui->alarmStatusEdit->setText(AlarmRecordForm::GetAlarmStatusName(alarm.m_bChecked != 0));
    ui->confirmUserEdit->setText(QString::fromUtf8(alarm.m_strCheckUser.c_str()));
    ui->confirmTimeEdit->setText(QString::fromUtf8(alarm.m_strCheckTime.c_str()));
    ui->confirmDescTextEdit->setPlainText(QString::fromUtf8(alarm.m_strRemark.c_str()));
}

ALarmRecordHistoryDetailInfoDlg::~ALarmRecordHistoryDetailInfoDlg()
{
    delete ui;
}

// Connected by name by setupUi.
void ALarmRecordHistoryDetailInfoDlg::on_hCloseBtn_clicked()
{
    close();
}

/*
 * Shows one log entry's time, user and description. SetInfo keeps the three strings and fills the
 * form with them, and the single button closes the dialog.
 */
#include "log_detail_info_dlg.h"

#include "ui_log_detail_info_dlg.h"

LogDetailInfoDlg::LogDetailInfoDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::LogDetailInfoDlg)
{
    ui->setupUi(this);
    // These object names select the style sheet's shared button and edit looks. Both line edits
    // share one name.
    ui->pushButton->setObjectName(QStringLiteral("btnPublic"));
    ui->logTimeEdit->setObjectName(QStringLiteral("editPublic"));
    ui->userNameEdit->setObjectName(QStringLiteral("editPublic"));
    setWindowTitle(tr("Log Details"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

LogDetailInfoDlg::~LogDetailInfoDlg()
{
    delete ui;
}

void LogDetailInfoDlg::SetInfo(const QString& strTime, const QString& strUser, const QString& strDescription)
{
    m_strTime = strTime;
    m_strUser = strUser;
    m_strDescription = strDescription;
    ui->logTimeEdit->setText(m_strTime);
    ui->userNameEdit->setText(m_strUser);
    ui->detailEdit->setPlainText(m_strDescription);
}

void LogDetailInfoDlg::on_pushButton_clicked()
{
    close();
}

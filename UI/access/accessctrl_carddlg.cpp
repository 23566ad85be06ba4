#include "accessctrl_carddlg.h"

#include "ui_accessctrl_carddlg.h"

#include "access_messages.h"
#include "svc_access.h"

namespace {

const int kMaxCardChars = 20;

} // namespace

AccessCtrlCardDlg::AccessCtrlCardDlg(qint64 personId, const QString& personName, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AccessCtrlCardDlg), m_lPersonId(personId)
{
    ui->setupUi(this);
    // The minimum shows in the tooltip only; OK refuses an empty number itself.
    ui->lineEditCardNo->SetRule(1, kMaxCardChars, 1);
    ui->lblName->setText(personName);
}

AccessCtrlCardDlg::~AccessCtrlCardDlg()
{
    delete ui;
}

void AccessCtrlCardDlg::on_btnOk_clicked()
{
    if (ui->lineEditCardNo->text().trimmed().isEmpty()) {
        accessmsg::ShowFailure(tr("Please enter the card number."));
        return;
    }
    // The number goes as typed: the card carries exactly what the operator entered.
    CAcsPersonCard card;
    card.strCardNo = ui->lineEditCardNo->text().toStdString();
    if (!accessmsg::Failed(Svc()->AddACSPersonCardInfo(m_lPersonId, card)))
        accept();
}

void AccessCtrlCardDlg::on_btnCancel_clicked()
{
    reject();
}

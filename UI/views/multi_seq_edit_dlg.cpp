#include "multi_seq_edit_dlg.h"

#include "ui_multi_seq_edit_dlg.h"

#include <QtGlobal>

MultiSeqEditDlg::MultiSeqEditDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::MultiSeqEditDlg)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    ui->oInterval->SetNumRange(kMaxInterval, kMinInterval);
    ui->oInterval->setText(QString::number(kMinInterval));
}

MultiSeqEditDlg::~MultiSeqEditDlg()
{
    delete ui;
}

int MultiSeqEditDlg::GetInterval() const
{
    return qBound(kMinInterval, ui->oInterval->text().toInt(), kMaxInterval);
}

void MultiSeqEditDlg::on_btnOK_clicked()
{
    // The edit corrects a typed value only when it loses the focus, which a click on OK does not
    // guarantee (a window without focus, a key shortcut).
    ui->oInterval->OnEditEnd();
    // The receivers start timers of interval seconds: an empty field is no interval. It gets the
    // value the edit gives anything too small, and the operator confirms it.
    if (ui->oInterval->text().isEmpty()) {
        ui->oInterval->setText(QString::number(kMinInterval));
        ui->oInterval->setFocus();
        return;
    }
    accept();
}

void MultiSeqEditDlg::on_btnCancel_clicked()
{
    reject();
}

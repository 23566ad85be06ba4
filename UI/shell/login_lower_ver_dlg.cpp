/*
 * Asks the operator whether to download a new version, continue or cancel. Each button ends exec()
 * through Answer, which sets the result and then hides the dialog. Cancel, Escape and the close
 * button all pass through OnCloseWindow, which first calls OnMaxWindow when m_bMax is set, and
 * then answers Cancel.
 */
#include "login_lower_ver_dlg.h"

#include "ui_login_lower_ver_dlg.h"

#include "about_dlg.h"

LoginLowerVerDlg::LoginLowerVerDlg(QWidget* parent) : DialogEx(parent), ui(new Ui::LoginLowerVerDlg)
{
    ui->setupUi(this);
    ui->label->setText(
        tr("A new VMS version (%1) is available. Please upgrade.").arg(QLatin1String(AboutDlg::kDefaultClientVersion)));
    // Names the style sheet knows, given after the slots were connected by the form's names.
    ui->btnDownload->setObjectName(QStringLiteral("btnStep"));
    ui->btnContinue->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
}

LoginLowerVerDlg::~LoginLowerVerDlg()
{
    delete ui;
}

void LoginLowerVerDlg::Answer(int nAnswer)
{
    // The result is set before hide(), because hiding ends the event loop of exec() and exec()
    // returns the result stored at that moment.
    setResult(nAnswer);
    hide();
}

void LoginLowerVerDlg::on_btnDownload_clicked()
{
    Answer(AnswerDownload);
}

void LoginLowerVerDlg::on_btnContinue_clicked()
{
    Answer(AnswerContinue);
}

void LoginLowerVerDlg::on_btnCancel_clicked()
{
    OnCloseWindow();
}

void LoginLowerVerDlg::OnCloseWindow()
{
    if (m_bMax)
        OnMaxWindow();
    Answer(AnswerCancel);
}

void LoginLowerVerDlg::reject()
{
    OnCloseWindow();
}

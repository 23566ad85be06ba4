/*
 * Edits one access-control person in a dialog. The constructor reads the person from the access
 * service unless the id is -1. LoadPerson fills the form from that record or blanks it. OK writes
 * the form back into the same record and sends it as an add or a modify. A failed read leaves
 * m_bLoaded false, which disables OK and makes on_btnOk_clicked return at once, so the blank form
 * never reaches the service.
 */
#include "accessctrl_persondlg.h"

#include "ui_accessctrl_persondlg.h"

#include "access_messages.h"
#include "svc_access.h"

#include <QButtonGroup>

namespace {

const int kMaxFieldChars = 20;
const int kMaxRemarkChars = 40;

} // namespace

AccessCtrlPersonDlg::AccessCtrlPersonDlg(qint64 personId, QWidget* parent)
    : DialogEx(parent), ui(new Ui::AccessCtrlPersonDlg), m_pGenderGroup(new QButtonGroup(this)),
      m_bAddMode(personId == -1), m_bLoaded(true)
{
    ui->setupUi(this);
    m_pGenderGroup->setExclusive(true);
    m_pGenderGroup->addButton(ui->radioBtnMale);
    m_pGenderGroup->addButton(ui->radioBtnFemale);
    // The minimum shows in the tooltip only: every field but the name may stay empty.
    for (CustomEdit* pEdit : {ui->lineEditPersonName, ui->lineEditIdentityNo, ui->lineEdittTelephone,
                              ui->lineEditCompany, ui->lineEditDepartment})
        pEdit->SetRule(1, kMaxFieldChars, 1);
    ui->textEditDescription->SetLengthRange(kMaxRemarkChars, 0);
    ui->star->setObjectName(QStringLiteral("Star"));
    ui->star->setFocusPolicy(Qt::NoFocus);

    if (!m_bAddMode) {
        m_person.lPersonId = personId;
        // m_person takes the id into the query and, on success, holds the record that was read. OK
        // later overwrites the form's fields on this same object and sends it.
        if (accessmsg::Failed(Svc()->ACSPersonCtrl(ACS_PERSON_QUERY, m_person))) {
            m_bLoaded = false;
            ui->btnOk->setEnabled(false);
        }
    }
    LoadPerson();
}

AccessCtrlPersonDlg::~AccessCtrlPersonDlg()
{
    delete ui;
}

void AccessCtrlPersonDlg::LoadPerson()
{
    // A new person, or one that could not be read, starts blank with male selected.
    if (m_bAddMode || !m_bLoaded) {
        for (CustomEdit* pEdit : {ui->lineEditPersonName, ui->lineEditIdentityNo, ui->lineEdittTelephone,
                                  ui->lineEditCompany, ui->lineEditDepartment})
            pEdit->clear();
        ui->textEditDescription->clear();
        ui->radioBtnMale->setChecked(true);
        return;
    }
    ui->lineEditPersonName->setText(QString::fromStdString(m_person.strName));
    ui->lineEditIdentityNo->setText(QString::fromStdString(m_person.strIdentityNo));
    ui->lineEdittTelephone->setText(QString::fromStdString(m_person.strTelephone));
    ui->lineEditCompany->setText(QString::fromStdString(m_person.strCompany));
    ui->lineEditDepartment->setText(QString::fromStdString(m_person.strDepartment));
    ui->textEditDescription->setPlainText(QString::fromStdString(m_person.strDescription));
    // Any nonzero gender shows as male, and OK writes back 1 for male and 0 for female. A stored 2
    // therefore shows as male and is saved as 1.
    if (m_person.nGender != 0)
        ui->radioBtnMale->setChecked(true);
    else
        ui->radioBtnFemale->setChecked(true);
}

void AccessCtrlPersonDlg::on_btnOk_clicked()
{
    if (!m_bLoaded)
        return;
    // The check trims, so a name made only of spaces is refused.
    if (ui->lineEditPersonName->text().trimmed().isEmpty()) {
        accessmsg::ShowFailure(tr("Please enter the name."));
        return;
    }
    // The name is stored as typed: blanks around it are the operator's choice.
    m_person.strName = ui->lineEditPersonName->text().toStdString();
    m_person.nGender = ui->radioBtnMale->isChecked() ? 1 : 0;
    m_person.strIdentityNo = ui->lineEditIdentityNo->text().toStdString();
    m_person.strTelephone = ui->lineEdittTelephone->text().toStdString();
    m_person.strCompany = ui->lineEditCompany->text().toStdString();
    m_person.strDepartment = ui->lineEditDepartment->text().toStdString();
    m_person.strDescription = ui->textEditDescription->GetText().toStdString();
    // The dialog closes only when the service call succeeds; otherwise it stays open with the
    // entries kept.
    if (!accessmsg::Failed(Svc()->ACSPersonCtrl(m_bAddMode ? ACS_PERSON_ADD : ACS_PERSON_MODIFY, m_person)))
        accept();
}

void AccessCtrlPersonDlg::on_btnCancel_clicked()
{
    reject();
}

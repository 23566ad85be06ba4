/*
 * Shows one attribute's name for editing and on OK writes the edited copy back through
 * Svc()->FaceEditProperty, staying open on an empty name or a service error.
 */
#include "face_custompropertydlg.h"
#include "svc_access.h"

#include "face_messages.h"
#include "ui_face_custompropertydlg.h"

FaceCustomPropertyDlg::FaceCustomPropertyDlg(CCustomProperty& property, QWidget* parent)
    : DialogEx(parent), ui(new Ui::FaceCustomPropertyDlg)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    // Only id, flag and name are copied; the caller's attribute is only read.
    m_property.m_lId = property.m_lId;
    m_property.m_bEnable = property.m_bEnable;
    m_property.m_strName = property.m_strName;
    ui->lineEdit->setText(QString::fromStdString(m_property.m_strName));
}

FaceCustomPropertyDlg::~FaceCustomPropertyDlg()
{
    delete ui;
}

void FaceCustomPropertyDlg::on_btnOK_clicked()
{
    if (ui->lineEdit->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter a name."));
        return;
    }
    // Any nonempty text is taken, spaces included; the id and flag go back as copied.
    m_property.m_strName = ui->lineEdit->text().toStdString();
    const int nRet = Svc()->FaceEditProperty(m_property);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    accept();
}

void FaceCustomPropertyDlg::on_btnCancel_clicked()
{
    reject();
}

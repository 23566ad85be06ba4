#include "face_libdlg.h"
#include "svc_access.h"

#include "face_libform.h"
#include "face_messages.h"
#include "ui_face_libdlg.h"

FaceLibDlg::FaceLibDlg(CFaceLibInfo& info, QWidget* parent) : DialogEx(parent), ui(new Ui::FaceLibDlg), m_bNew(false)
{
    ui->setupUi(this);
    // The slots are connected by the form's names; the style sheet addresses these.
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));

    ui->lineEdit->SetRule(1, kMaxNameLength, 1);
    m_info.m_lLibId = info.m_lLibId;
    m_info.m_nLibType = info.m_nLibType;
    m_info.m_strName = info.m_strName;
    m_bNew = m_info.m_lLibId <= 0;
    ui->lblType->setText(FaceLibForm::GetLibTypeText(m_info.m_nLibType));
    ui->lineEdit->setText(QString::fromStdString(m_info.m_strName));
}

FaceLibDlg::~FaceLibDlg()
{
    delete ui;
}

void FaceLibDlg::on_btnOK_clicked()
{
    // Blanks make a name: only a field without any character is refused.
    if (ui->lineEdit->text().isEmpty()) {
        facemsg::ShowFailure(tr("Please enter a name."));
        return;
    }
    m_info.m_strName = ui->lineEdit->text().toStdString();
    const int nRet = m_bNew ? Svc()->FaceAddLib(m_info) : Svc()->FaceEditLib(m_info);
    if (nRet != 0) {
        facemsg::ShowError(nRet);
        return;
    }
    accept();
}

void FaceLibDlg::on_btnCancel_clicked()
{
    reject();
}

#include "keyboard_xwwall_mod_dlg.h"

#include "pop_info.h"
#include "ui_keyboard_xwwall_mod_dlg.h"
#include "xwwall_info_model_ex.h"

namespace {

const int kMaxWallNo = 254;

} // namespace

KeyboardXWWallModDlg::KeyboardXWWallModDlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::KeyboardXWWallModDlg), m_llWallId(-1), m_nInitNo(-1)
{
    ui->setupUi(this);
    ui->keyboardCode->SetNumRange(kMaxWallNo, 1);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Edit Item"));
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    ui->XWWallName->setObjectName(QStringLiteral("editPublic"));
}

KeyboardXWWallModDlg::~KeyboardXWWallModDlg()
{
    delete ui;
}

void KeyboardXWWallModDlg::SetWallInfo(const CNetKBXWWallInfo& info, const QList<int>& lstUsed)
{
    ui->keyboardCode->setText(QString::number(info.nKeyboardNo));
    ui->XWWallName->setText(XWWallInfoModelEx::WallText(info.llWallId));
    m_llWallId = info.llWallId;
    m_lstUsed = lstUsed;
    m_nInitNo = info.nKeyboardNo;
}

void KeyboardXWWallModDlg::on_btnOK_clicked()
{
    // OK takes the number as the end of editing leaves it, inside the range, whether or not
    // the field lost the focus first.
    ui->keyboardCode->OnEditEnd();
    const QString strNumber = ui->keyboardCode->text();
    if (strNumber.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please input a keyboard number."), "", -1, ""));
        return;
    }
    const int nNumber = strNumber.toInt();
    if (nNumber != m_nInitNo && m_lstUsed.contains(nNumber)) {
        PopInfo::GetInstance()->ShowMsg(
            PopMsg(1, tr("The keyboard number already exists. Please try again."), "", -1, ""));
        return;
    }
    CNetKBXWWallInfo info;
    info.llWallId = m_llWallId;
    info.nKeyboardNo = nNumber;
    emit sendCurrentWallInfo(info);
    accept();
}

void KeyboardXWWallModDlg::on_btnCancel_clicked()
{
    close();
}

/*
 * Lets the operator change one numbered wall's keyboard number. SetWallInfo must be called before
 * exec, since OK builds the result from the wall id, the initial number and the used numbers kept
 * there. On OK the entry is emitted through sendCurrentWallInfo and the dialog is accepted; a
 * refused number keeps the dialog open.
 */
#include "keyboard_xwwall_mod_dlg.h"

#include "keyboard_number_edit.h"
#include "ui_keyboard_xwwall_mod_dlg.h"
#include "xwwall_info_model_ex.h"

namespace {

const int kMaxWallNo = 254;

} // namespace

KeyboardXWWallModDlg::KeyboardXWWallModDlg(QWidget* parent)
    : DialogEx(parent), ui(new Ui::KeyboardXWWallModDlg), m_llWallId(-1), m_nInitNo(-1)
{
    ui->setupUi(this);
    // The number field is limited by kMaxWallNo and 1.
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
    const int nNumber =
        TakeKeyboardNumber(ui->keyboardCode, m_nInitNo, m_lstUsed, tr("Please input a keyboard number."),
                           tr("The keyboard number already exists. Please try again."));
    // A negative number means the input was refused; the dialog stays open for another try.
    if (nNumber < 0)
        return;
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

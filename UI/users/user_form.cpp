/*
 * Lists the users the logged-in user may manage and drives adding, editing and deleting them.
 * m_lstUsers is shared by pointer with UserModel, whose m_lstChecked holds the checked user ids
 * that Edit and Delete act on. Changes are saved through CServiceManager or the UserInfo dialog,
 * and then RefreshUserList reloads the list and clears the checks.
 */
#include "user_form.h"

#include "custom_icon_btn.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_user_form.h"
#include "user_info.h"
#include "user_model.h"

#include "ServiceManager.h"

#include <QHeaderView>

namespace {

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

} // namespace

UserForm::UserForm(QWidget* parent) : PageForm(parent), ui(new Ui::UserForm), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    ui->verticalFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->userF->setObjectName(QStringLiteral("ToolPanel"));

    m_pModel = new UserModel(ui->tableView, &m_lstUsers, nullptr);
    ui->tableView->setModel(m_pModel);
    ui->tableView->setColumnWidth(0, 25);
    ui->tableView->setColumnWidth(1, 200);
    ui->tableView->setColumnWidth(2, 100);
    connect(ui->tableView, &QAbstractItemView::entered, this, &UserForm::mouseEnterView);
    connect(ui->tableView->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserForm::onTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &UserForm::onFilter);
    RefreshUserList();
}

UserForm::~UserForm()
{
    delete m_pModel;
    delete ui;
}

void UserForm::InitPage()
{
    // Add and Delete get the right only when the session answers exactly 1 for permission 29; Edit
    // is not passed to SetRight.
    const bool bRight = CServiceManager::GetInstance()->SessionQueryUserPermission(29) == 1;
    TxtRc::SetRight(ui->btnAdd, bRight);
    TxtRc::SetRight(ui->btnDel, bRight);
    RefreshUserList();
}

void UserForm::RefreshUserList()
{
    m_lstUsers.clear();
    // Checked ids belong to the old list, so they are dropped before reloading, even when the
    // query then fails.
    m_pModel->m_lstChecked.clear();
    std::list<CUserBean> lstAll;
    const int nResult = CServiceManager::GetInstance()->UserQueryElement(lstAll);
    if (nResult != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
        m_pModel->Refresh();
        return;
    }
    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    for (const CUserBean& user : lstAll) {
        // Keeps higher level numbers and oneself by name. With me at level 1, level-2 users and my
        // own record are listed; other level-0 and level-1 users are not.
        if (user.m_nLevel > me.m_nLevel || user.m_strUserName == me.m_strUserName)
            m_lstUsers.append(user);
    }
    m_pModel->Refresh();
}

void UserForm::on_btnAdd_clicked()
{
    UserInfo dlg(nullptr, this);
    if (dlg.exec() == QDialog::Accepted)
        RefreshUserList();
}

void UserForm::on_btnEdit_clicked()
{
    // Zero checks and several checks both give this message.
    if (m_pModel->m_lstChecked.size() != 1) {
        ShowFailure(tr("Please select one user."));
        return;
    }
    for (const CUserBean& user : m_lstUsers) {
        if (m_pModel->m_lstChecked.contains(user.m_lUserId)) {
            // The dialog edits a copy, so m_lstUsers changes only through the refresh after an
            // accept.
            CUserBean copy = user;
            UserInfo dlg(&copy, this);
            if (dlg.exec() == QDialog::Accepted)
                RefreshUserList();
            return;
        }
    }
}

void UserForm::on_btnDel_clicked()
{
    // Copied so the own id can be taken out without touching the model's checks.
    std::list<long long> lstIds(m_pModel->m_lstChecked.begin(), m_pModel->m_lstChecked.end());
    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    if (lstIds.empty()) {
        ShowFailure(tr("Please select one or more users."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to delete it?")) != 1)
        return;
    // Oneself is recognised by id: a failed read of a record must not let it through.
    bool bSkipped = false;
    // Only the first match is removed. For example, me checked together with two others deletes
    // the two and then shows the notice.
    for (auto it = lstIds.begin(); it != lstIds.end(); ++it) {
        if (*it == me.m_lUserId) {
            lstIds.erase(it);
            bSkipped = true;
            break;
        }
    }
    const int nResult = CServiceManager::GetInstance()->UserDelElements(lstIds);
    // On failure nothing is reloaded, so the checks stay for another try.
    if (nResult != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    RefreshUserList();
    if (bSkipped)
        ShowFailure(tr("Skip deleting user(%1), cause: users cannot delete themselves.")
                        .arg(QString::fromStdString(me.m_strUserName)));
}

void UserForm::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void UserForm::onTableViewHeaderClicked(int column)
{
    // Only the check column's header toggles all checks.
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void UserForm::on_tableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // Double-click acts only while Edit is enabled and, like the button, needs exactly one checked
    // user.
    if (ui->btnEdit->isEnabled())
        on_btnEdit_clicked();
}

void UserForm::onFilter(QString str)
{
    m_pModel->Filter(str);
}

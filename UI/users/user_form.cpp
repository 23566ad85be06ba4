#include "user_form.h"

#include "custom_icon_btn.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "user_info.h"
#include "user_model.h"

#include "ServiceManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

} // namespace

UserForm::UserForm(QWidget* parent) : PageForm(parent), m_pModel(nullptr)
{
    BuildForm();
    m_pAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    m_pEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    m_pDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    m_pFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    m_pToolPanel->setObjectName(QStringLiteral("ToolPanel"));

    m_pModel = new UserModel(m_pTable, &m_lstUsers, nullptr);
    m_pTable->setModel(m_pModel);
    m_pTable->setColumnWidth(0, 25);
    m_pTable->setColumnWidth(1, 200);
    m_pTable->setColumnWidth(2, 100);
    connect(m_pTable, &QAbstractItemView::entered, this, &UserForm::mouseEnterView);
    connect(m_pTable->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserForm::onTableViewHeaderClicked);
    connect(m_pSearch, &SearchEdit::input_changed, this, &UserForm::onFilter);
    connect(m_pAdd, &QAbstractButton::clicked, this, &UserForm::on_btnAdd_clicked);
    connect(m_pEdit, &QAbstractButton::clicked, this, &UserForm::on_btnEdit_clicked);
    connect(m_pDel, &QAbstractButton::clicked, this, &UserForm::on_btnDel_clicked);
    connect(m_pTable, &QAbstractItemView::doubleClicked, this, &UserForm::on_tableView_doubleClicked);
    RefreshUserList();
}

UserForm::~UserForm()
{
    delete m_pModel;
}

void UserForm::BuildForm()
{
    setObjectName(QStringLiteral("UserForm"));
    resize(654, 469);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setObjectName(QStringLiteral("verticalLayout"));
    pLayout->setSpacing(4);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pFrame = new QFrame(this);
    pLayout->addWidget(m_pFrame);
    auto* pInner = new QVBoxLayout(m_pFrame);
    pInner->setSpacing(0);
    pInner->setContentsMargins(10, 0, 10, 0);

    m_pToolPanel = new QFrame(m_pFrame);
    auto* pTools = new QHBoxLayout(m_pToolPanel);
    pTools->setSpacing(6);
    pTools->setContentsMargins(0, 0, 0, 0);
    m_pAdd = new CustomIconBtn(m_pToolPanel);
    m_pAdd->setObjectName(QStringLiteral("btnAdd"));
    m_pAdd->setText(tr("Add"));
    m_pAdd->setMaximumHeight(31);
    m_pEdit = new CustomIconBtn(m_pToolPanel);
    m_pEdit->setObjectName(QStringLiteral("btnEdit"));
    m_pEdit->setText(tr("Edit"));
    m_pEdit->setFixedHeight(31);
    m_pDel = new CustomIconBtn(m_pToolPanel);
    m_pDel->setObjectName(QStringLiteral("btnDel"));
    m_pDel->setText(tr("Delete"));
    m_pDel->setFixedHeight(31);
    for (CustomIconBtn* pBtn : {m_pAdd, m_pEdit, m_pDel}) {
        pBtn->setIconSize(QSize(24, 24));
        pTools->addWidget(pBtn);
    }
    pTools->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pSearch = new SearchEdit(m_pToolPanel);
    m_pSearch->setObjectName(QStringLiteral("oSearchWidget"));
    m_pSearch->setFixedWidth(180);
    pTools->addWidget(m_pSearch);
    pInner->addWidget(m_pToolPanel);

    m_pTable = new TableViewEx(m_pFrame);
    m_pTable->setObjectName(QStringLiteral("tableView"));
    m_pTable->setFrameShape(QFrame::NoFrame);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    pInner->addWidget(m_pTable);
}

void UserForm::InitPage()
{
    const bool bRight = CServiceManager::GetInstance()->SessionQueryUserPermission(29) == 1;
    TxtRc::SetRight(m_pAdd, bRight);
    TxtRc::SetRight(m_pDel, bRight);
    RefreshUserList();
}

void UserForm::RefreshUserList()
{
    m_lstUsers.clear();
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
    if (m_pModel->m_lstChecked.size() != 1) {
        ShowFailure(tr("Please select one user."));
        return;
    }
    for (const CUserBean& user : m_lstUsers) {
        if (m_pModel->m_lstChecked.contains(user.m_lUserId)) {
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
    for (auto it = lstIds.begin(); it != lstIds.end(); ++it) {
        if (*it == me.m_lUserId) {
            lstIds.erase(it);
            bSkipped = true;
            break;
        }
    }
    const int nResult = CServiceManager::GetInstance()->UserDelElements(lstIds);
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
    if (column == 0)
        m_pModel->ToggleAllChecked();
}

void UserForm::on_tableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    if (m_pEdit->isEnabled())
        on_btnEdit_clicked();
}

void UserForm::onFilter(QString str)
{
    m_pModel->Filter(str);
}

#pragma once
// The user-management page: the users the logged-in user may manage (those of lower rank and
// himself), a keyword filter, and Add, Edit and Delete.

#include "page_form.h"

#include "SessionBeans.h"

#include <QList>
#include <QModelIndex>

class UserModel;

namespace Ui {
class UserForm;
}

class UserForm : public PageForm
{
    Q_OBJECT

public:
    explicit UserForm(QWidget* parent = nullptr);
    ~UserForm() override;

    void InitPage() override;

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void mouseEnterView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void on_tableView_doubleClicked(QModelIndex index);
    void onFilter(QString str);
    void RefreshUserList();

private:
    Ui::UserForm* ui;
    // the listed users and their table
    QList<CUserBean> m_lstUsers;
    UserModel* m_pModel;
};

#pragma once
// The sequence-resources page: every stored sequence with its status, a keyword filter, and the
// editor for adding and editing; Delete, Enable and Disable act on the checked sequences with
// one call each. The table changes only when the library reports that the sequences changed.

#include "checked_list_page.h"

#include <QList>

class CPatrolBean;
class PatrolModel;

namespace Ui {
class PatrolForm;
}

class PatrolForm : public CheckedListPage
{
    Q_OBJECT

public:
    explicit PatrolForm(QWidget* parent = nullptr);
    ~PatrolForm() override;

    // The page loads when it is built and on change events only, not at log-in.
    void InitPage() override;
    void RefreshPatrols();

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();

protected:
    void ReloadList() override;

private:
    void EnableChecked(int nEnable);

    // the form and the table
    Ui::PatrolForm* ui;
    QList<CPatrolBean>* m_lstPatrol;
    PatrolModel* m_pModel;
};

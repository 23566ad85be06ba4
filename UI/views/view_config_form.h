#pragma once
// The views page: the operator's own stored views, a keyword filter, the editor for adding and
// editing, and Delete of the checked views with one call. The table changes only when the
// library reports that the views changed.

#include "checked_list_page.h"

#include <QList>

class CViewBean;
class ViewConfigModel;

namespace Ui {
class ViewConfigForm;
}

class ViewConfigForm : public CheckedListPage
{
    Q_OBJECT

public:
    explicit ViewConfigForm(QWidget* parent = nullptr);
    ~ViewConfigForm() override;

    // The page loads when it is built and on change events only, not at log-in.
    void InitPage() override;
    void RefreshViews();

private slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

protected:
    void ReloadList() override;

private:
    // the form and the table
    Ui::ViewConfigForm* ui;
    QList<CViewBean>* m_lstView;
    ViewConfigModel* m_pModel;
};

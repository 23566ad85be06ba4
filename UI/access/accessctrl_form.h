#pragma once
// The access-control page: manual door control, entry/exit records and personnel, each a tab
// offered only to a user who holds its permission. The page shows no data of its own.

#include "page_form.h"

class AccessCtrlChnForm;
class AccessCtrlPersonForm;
class AccessCtrlRcdForm;

namespace Ui {
class AccessCtrlForm;
}

class AccessCtrlForm : public PageForm
{
    Q_OBJECT

public:
    explicit AccessCtrlForm(QWidget* parent = nullptr);
    ~AccessCtrlForm() override;

    // The tabs anew from the user's permissions, in fixed order; the records and personnel tabs
    // start over, the door tab keeps its table.
    void InitPage() override;
    void OnOpenPage() override;

private:
    // the form
    Ui::AccessCtrlForm* ui;
    // the tabs, alive while their tabs come and go
    AccessCtrlRcdForm* m_pRcdForm;
    AccessCtrlChnForm* m_pChnForm;
    AccessCtrlPersonForm* m_pPersonForm;
};

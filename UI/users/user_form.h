#pragma once
// The user-management page; its users, roles and rights come with the users work.

#include "page_form.h"

class QLabel;

class UserForm : public PageForm
{
    Q_OBJECT

public:
    explicit UserForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

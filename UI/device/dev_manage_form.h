#pragma once
// The device-management page; its device lists and editors come with the device work.

#include "page_form.h"

class QLabel;

class DevManageForm : public PageForm
{
    Q_OBJECT

public:
    explicit DevManageForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

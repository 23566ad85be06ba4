#pragma once
// The operation-log page; its query and log table come with the operation-log work.

#include "page_form.h"

class QLabel;

class LogForm : public PageForm
{
    Q_OBJECT

public:
    explicit LogForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

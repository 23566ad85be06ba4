#pragma once
// The recording-schedule page; its schedules and templates come with the recording-schedule work.

#include "page_form.h"

class QLabel;

class RecPlanForm : public PageForm
{
    Q_OBJECT

public:
    explicit RecPlanForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

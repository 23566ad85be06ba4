#pragma once
// The sequence-resources page; its sequence list and editor come with the sequences work.

#include "page_form.h"

class QLabel;

class PatrolForm : public PageForm
{
    Q_OBJECT

public:
    explicit PatrolForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

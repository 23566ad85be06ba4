#pragma once
// The people-counting page; its figures, charts and video come with the passenger-flow work.

#include "page_form.h"

class QLabel;

class PassengerForm : public PageForm
{
    Q_OBJECT

public:
    explicit PassengerForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

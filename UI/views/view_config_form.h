#pragma once
// The views page; its view list and editor come with the views work.

#include "page_form.h"

class QLabel;

class ViewConfigForm : public PageForm
{
    Q_OBJECT

public:
    explicit ViewConfigForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

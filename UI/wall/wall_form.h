#pragma once
// The TV-wall page; its wall canvas, scenes and windows come with the TV-wall work.

#include "page_form.h"

class QLabel;

class WallForm : public PageForm
{
    Q_OBJECT

public:
    explicit WallForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

#pragma once
// The alarm-configuration page; its linkage settings come with the alarm-linkage work.

#include "page_form.h"

class QLabel;

class VyAlarmConfigForm : public PageForm
{
    Q_OBJECT

public:
    explicit VyAlarmConfigForm(QWidget* parent = nullptr);

    void InitPage() override;

protected:
    // The caption follows the page number, which the main window sets after construction.
    void showEvent(QShowEvent* event) override;

private:
    // the page's caption, centred
    QLabel* m_pTitle;
};

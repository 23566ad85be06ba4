#pragma once
// The people-counting page: a real-time tab (live counting beside a live grid) and a report tab.
// Its full-screen requests go to the main window as the page's own.

#include "page_form.h"

namespace Ui {
class PassengerForm;
}
class PassengerReal;
class PassengerReport;

class PassengerForm : public PageForm
{
    Q_OBJECT

public:
    explicit PassengerForm(QWidget* parent = nullptr);
    ~PassengerForm() override;

    void InitPage() override;
    void OnClosePage() override;

    PassengerReal* GetRealTab() const { return m_pReal; }
    PassengerReport* GetReportTab() const { return m_pReport; }

private:
    // the form
    Ui::PassengerForm* ui;
    // the two tabs, children of the form's tab widget
    PassengerReal* m_pReal;
    PassengerReport* m_pReport;
};

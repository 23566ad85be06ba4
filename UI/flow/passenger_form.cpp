/*
 * Puts the real-time tab and the report tab into the form's tab widget. It passes page opening and
 * closing to both tabs, with the report tab first each time.
 */
#include "passenger_form.h"
#include "ui_passenger_form.h"

#include "passenger_real.h"
#include "passenger_report.h"

PassengerForm::PassengerForm(QWidget* parent)
    : PageForm(parent), ui(new Ui::PassengerForm), m_pReal(nullptr), m_pReport(nullptr)
{
    ui->setupUi(this);
    m_pReal = new PassengerReal(ui->tabWidget);
    m_pReport = new PassengerReport(ui->tabWidget);
    // Only the real-time tab can go full screen, and its signal goes straight on as the page's
    // sig_full_screen.
    connect(m_pReal, &PassengerReal::real_full_screen, this, &PageForm::sig_full_screen);
    ui->tabWidget->addTab(m_pReal, tr("Realtime Statistics"));
    ui->tabWidget->addTab(m_pReport, tr("Report Statistics"));
}

PassengerForm::~PassengerForm()
{
    delete ui;
}

void PassengerForm::InitPage()
{
    m_pReport->InitPage();
    m_pReal->InitPage();
}

void PassengerForm::OnClosePage()
{
    m_pReport->ClosePage();
    m_pReal->ClosePage();
}

/*
 * A modal date picker. The label starts at today's date. Each calendar click formats the clicked
 * date into m_strDate and sends the same text to the label through date_sig. OK and Cancel close
 * the dialog with accept or reject, and GetDate returns whichever date was formatted last.
 */
#include "add_holiday_dlg.h"
#include "ui_add_holiday_dlg.h"

AddHolidayDlg::AddHolidayDlg(QWidget* pParent) : DialogEx(pParent), ui(new Ui::AddHolidayDlg)
{
    ui->setupUi(this);
    // The slots are connected under the form's names; the style sheet addresses these.
    ui->okBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->timeLable->setText(FormatDate(QDate::currentDate()));
    connect(ui->calendarWidget, &QCalendarWidget::clicked, this, &AddHolidayDlg::setDate_slot);
    connect(this, &AddHolidayDlg::date_sig, ui->timeLable, &QLabel::setText);
}

AddHolidayDlg::~AddHolidayDlg()
{
    delete ui;
}

QString AddHolidayDlg::FormatDate(const QDate& date)
{
    // The month and day are padded to two digits, so year Y with month 3 and day 5 gives
    // "Y-03-05". The text is stored as the dialog's date as well as returned.
    m_strDate = QStringLiteral("%1-%2-%3")
                    .arg(date.year())
                    .arg(date.month(), 2, 10, QLatin1Char('0'))
                    .arg(date.day(), 2, 10, QLatin1Char('0'));
    return m_strDate;
}

void AddHolidayDlg::setDate_slot()
{
    emit date_sig(FormatDate(ui->calendarWidget->selectedDate()));
}

void AddHolidayDlg::on_okBtn_clicked()
{
    accept();
}

void AddHolidayDlg::on_cancleBtn_clicked()
{
    reject();
}

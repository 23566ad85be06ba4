#pragma once
// Picks the date of a new dated holiday. The date follows clicks on the calendar only: moving
// the calendar's selection with the keyboard does not change what the dialog returns.

#include "dialogex.h"

#include <QDate>
#include <QString>

namespace Ui {
class AddHolidayDlg;
}

class AddHolidayDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit AddHolidayDlg(QWidget* pParent = nullptr);
    ~AddHolidayDlg() override;

    QString GetDate() const { return m_strDate; }
    // "yyyy-MM-dd" (the year as a plain number); also becomes the returned date.
    QString FormatDate(const QDate& date);

signals:
    void date_sig(QString strDate);

public slots:
    void setDate_slot();

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();

private:
    // the form
    Ui::AddHolidayDlg* ui;
    // the date last formatted, today's until a date is clicked
    QString m_strDate;
};

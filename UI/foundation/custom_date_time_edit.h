#pragma once

#include <QDateTimeEdit>

class CustomCalendar;

// A date-time edit that opens the calendar pop-up on a click and takes the date or date-time
// chosen there. With the mouse it works as a button for the pop-up; the keyboard still edits.
class CustomDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit CustomDateTimeEdit(QWidget* parent = nullptr);

    void SetCalendarMode(int mode);
    void SetTimeFormat(int format);
    void SetPopupAbove(bool above);

public slots:
    void OnEditDateChanged(QDate date);
    void OnSelectedDateTime(QDateTime dateTime);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CustomCalendar* m_pCalendar = nullptr;
    bool m_bPopupAbove = true;
    int m_nCalendarMode = 0;
};

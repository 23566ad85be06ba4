/*
 * Pairs a QDateTimeEdit with a CustomCalendar pop-up that it owns. A mouse press toggles the
 * pop-up below or above the edit, filled with the current value, and the calendar's date or
 * date-time signals write the choice back.
 */
#include "custom_date_time_edit.h"

#include "custom_calendar.h"

#include <QMouseEvent>

CustomDateTimeEdit::CustomDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    m_pCalendar = new CustomCalendar;
    // The calendar has the edit as parent but is flagged as a frameless pop-up, so it floats as
    // its own window and is deleted with the edit.
    m_pCalendar->setParent(this, Qt::Popup | Qt::FramelessWindowHint);
    m_pCalendar->setFixedSize(285, 240);
    m_bPopupAbove = true;
    m_nCalendarMode = 0;
    connect(m_pCalendar, &CustomCalendar::calendar_clicked, this, &CustomDateTimeEdit::OnEditDateChanged);
    connect(m_pCalendar, &CustomCalendar::selected_datetime, this, &CustomDateTimeEdit::OnSelectedDateTime);
    setMaximumDateTime(QDateTime(QDate(2036, 12, 31), QTime(23, 59, 59), Qt::LocalTime));
    setMinimumDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0), Qt::LocalTime));
}

void CustomDateTimeEdit::SetCalendarMode(int mode)
{
    m_nCalendarMode = mode;
    m_pCalendar->SetCalendarMode(mode);
}

void CustomDateTimeEdit::SetTimeFormat(int format)
{
    m_pCalendar->SetTimeFormat(format);
}

void CustomDateTimeEdit::SetPopupAbove(bool above)
{
    m_bPopupAbove = above;
}

void CustomDateTimeEdit::OnEditDateChanged(QDate date)
{
    setDate(date);
}

void CustomDateTimeEdit::OnSelectedDateTime(QDateTime dateTime)
{
    setDateTime(dateTime);
}

void CustomDateTimeEdit::mousePressEvent(QMouseEvent* event)
{
    // The press is accepted and the base handler is not called, so a click never moves the cursor
    // or steps a section.
    event->accept();
    m_pCalendar->SetCalendarMode(m_nCalendarMode);
    if (m_pCalendar->isVisible()) {
        m_pCalendar->hide();
        return;
    }
    m_pCalendar->SetDateTimeOrToday(dateTime());

    const QPoint ptTopLeft = mapToGlobal(QPoint(0, 0));
    // Opening above, an edit whose top is at global y 500 puts the 240-pixel calendar at y 260.
    // Opening below, a 30-pixel edit puts it at y 530.
    const int nY = m_bPopupAbove ? ptTopLeft.y() - m_pCalendar->height() : ptTopLeft.y() + height();
    m_pCalendar->move(ptTopLeft.x(), nY);
    m_pCalendar->show();
    m_pCalendar->raise();
}

/*
 * Strips the base calendar of its navigation buttons and day-name row, bounds the dates, and
 * paints every cell itself: a background, a status colour taken from the stored month record, a
 * frame on the selected day, and the day number. SetRecMonthResult and ClearRecMonthResult replace
 * that record and repaint the cells.
 */
#include "calendar_playback.h"

#include "common_header.h"

#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>

CalendarPlayback::CalendarPlayback(QWidget* parent) : QCalendarWidget(parent)
{
    // The owner draws its own arrows, year and month.
    const char* const kNavButtons[] = {"qt_calendar_prevmonth", "qt_calendar_nextmonth", "qt_calendar_monthbutton",
                                       "qt_calendar_yearbutton"};
    // Buttons are looked up by the base's own object names; a name not found is skipped.
    for (const char* pszName : kNavButtons) {
        if (QToolButton* pBtn = findChild<QToolButton*>(QLatin1String(pszName)))
            pBtn->hide();
    }
    setMaximumDate(QDate(2036, 12, 31));
    setMinimumDate(QDate(2001, 1, 1));
    setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
}

void CalendarPlayback::SetRecMonthResult(const CRecMonthResult& oResult)
{
    m_oRecMonthResult = oResult;
    updateCells();
}

void CalendarPlayback::ClearRecMonthResult()
{
    m_oRecMonthResult = CRecMonthResult();
    updateCells();
}

void CalendarPlayback::paintCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    painter->fillRect(rect, g_clrCalCellBk);

    QColor clrMark = g_clrCalCellBk;
    // Only days of the record's month and year are marked; day 7 reads nDayStatus[6], and statuses
    // other than 1 and 2 keep the background.
    if (date.month() == m_oRecMonthResult.nMonth && date.year() == m_oRecMonthResult.nYear) {
        const int nStatus = m_oRecMonthResult.nDayStatus[date.day() - 1];
        if (nStatus == 1)
            clrMark = g_clrCalMarkStatus1;
        else if (nStatus == 2)
            clrMark = g_clrCalMarkStatus2;
    }
    // The mark is inset by one pixel, leaving a border of the background around each cell.
    const QRect rcInner = rect.adjusted(1, 1, -1, -1);
    painter->fillRect(rcInner, clrMark);

    if (date == selectedDate()) {
        painter->setPen(QPen(g_clrCalSelectedFrame, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rcInner);
    }

    QFont oFont;
    // Today is drawn bold; days outside the shown month get their own colour.
    oFont.setWeight(date == QDate::currentDate() ? QFont::Bold : QFont::Normal);
    painter->setFont(oFont);
    painter->setPen(date.month() == monthShown() ? g_clrCalMonthDay : g_clrCalOtherMonthDay);
    painter->drawText(QRectF(rect.left(), rect.top(), rect.width(), rect.height()), Qt::AlignCenter,
                      QString::number(date.day()));
}

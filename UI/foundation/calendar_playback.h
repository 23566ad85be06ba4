#pragma once

#include "AvBeans.h"

#include <QCalendarWidget>

// The month grid of the date picker: the base's own navigation bar and day-name row are taken
// away, and each day cell is painted here so that days with recordings carry a coloured mark.
class CalendarPlayback : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit CalendarPlayback(QWidget* parent = nullptr);

    // Copies the record, so the caller may release its own right after the call.
    void SetRecMonthResult(const CRecMonthResult& oResult);
    void ClearRecMonthResult();

protected:
    void paintCell(QPainter* painter, const QRect& rect, const QDate& date) const override;

private:
    CRecMonthResult m_oRecMonthResult;
};

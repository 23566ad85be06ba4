#pragma once

#include "AvBeans.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

namespace Ui {
class CustomCalendar;
}

// The date picker: a header with year and month between two arrows, a day page, a month page and
// a year page in one place, and an optional time row. The mode decides which page opens and how
// a choice ends (0 embedded, 1 day pop-up, 2 date-and-time pop-up, 3 month pop-up).
class CustomCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit CustomCalendar(QWidget* parent = nullptr);
    ~CustomCalendar() override;

    void SetCalendarMode(int mode);
    void SetTimeFormat(int format);
    void SetTimeVisible(bool bVisible);
    void SetDateTime(const QDateTime& dateTime);
    void SetDateTimeOrToday(QDateTime dateTime);
    QDate GetSelectedDate() const;
    void GetCurrentPage(int& year, int& month) const;
    void SetRecMonthResult(const CRecMonthResult& oResult);
    void ClearRecMonthResult();

signals:
    void selection_changed(QDate oDate);
    void calendar_clicked(QDate oDate);
    void selected_datetime(QDateTime dateTime);
    void currentpage_changed(int lYear, int lMonth);

private slots:
    void OnBtnPreClicked();
    void OnBtnNextClicked();
    void OnCurCalendarPageChanged(int year, int month);
    void OnCalendarSelectionChanged();
    void OnCalendarDateClicked(QDate date);
    void OnBtnYearClick();
    void OnBtnMonthClick();
    void OnBtnOkClick();
    void OnBtn1Click();
    void OnBtn2Click();
    void OnBtn3Click();
    void OnBtn4Click();
    void OnBtn5Click();
    void OnBtn6Click();
    void OnBtn7Click();
    void OnBtn8Click();
    void OnBtn9Click();
    void OnBtn10Click();
    void OnBtn11Click();
    void OnBtn12Click();

private:
    enum { PageDay = 0, PageMonth = 1, PageYear = 2 };

    void OnBtnClick(const QString& text);
    void ShowMonthNames();
    void ShowYearPage(int page);
    int GetYearPage(int year) const;
    int GetMonthByName(const QString& text) const;
    int HeaderYear() const;
    int HeaderMonth() const;
    bool CanShowPrevMonth() const;
    bool IsLastMonth() const;
    void ShowDayPage();

    Ui::CustomCalendar* m_pUi = nullptr;
    QStringList m_oMonthNames;
    int m_nMode = 0;
    int m_nPage = PageDay;
};

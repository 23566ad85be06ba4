/*
 * A date picker around a calendar grid, with a header of year and month buttons and twelve buttons
 * shared by a month page and a year page. The texts of the header buttons are its state:
 * HeaderYear and HeaderMonth read them back, the previous and next buttons and the twelve buttons
 * change them, and the grid follows them. The mode sets what a pick does: in mode 2 a time edit
 * shows and only "OK" confirms, in modes 1 and 3 a day click closes the picker, and mode 3 opens
 * on the months and emits the first day of the month chosen. Years run from 2001 to 2036.
 */
#include "custom_calendar.h"

#include "ServiceManager.h"
#include "ui_custom_calendar.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Three year pages of twelve cover exactly this range: 2001 + 3 × 12 − 1 = 2036.
const int kFirstYear = 2001;
const int kLastYear = 2036;
const int kYearsPerPage = 12;

// Hands the line to the service manager's system log with the process and thread ids and this
// source's tag.
void Log(int nLevel, int nLine, const QString& strText)
{
    CServiceManager::SysLog(QCoreApplication::applicationPid(), QThread::currentThreadId(), nLevel,
                            "UI/custom_calendar", nLine, strText);
}

} // namespace

CustomCalendar::CustomCalendar(QWidget* parent) : QWidget(parent), m_pUi(new Ui::CustomCalendar)
{
    m_pUi->setupUi(this);
    m_oMonthNames << tr("Jan") << tr("Feb") << tr("Mar") << tr("Apr") << tr("May") << tr("Jun") << tr("Jul")
                  << tr("Aug") << tr("Sep") << tr("Oct") << tr("Nov") << tr("Dec");
    // Mode 0: a day click emits calendar_clicked and the picker stays open.
    m_nMode = 0;
    m_nPage = PageDay;

    // Fills the year and month buttons before anything reads them; HeaderYear and HeaderMonth
    // would otherwise find no number and no month name.
    const QDate oSelected = m_pUi->calendarWidget->selectedDate();
    OnCurCalendarPageChanged(oSelected.year(), oSelected.month());

    connect(m_pUi->btnPre, &QPushButton::clicked, this, &CustomCalendar::OnBtnPreClicked);
    connect(m_pUi->btnNext, &QPushButton::clicked, this, &CustomCalendar::OnBtnNextClicked);
    connect(m_pUi->calendarWidget, &QCalendarWidget::currentPageChanged, this,
            &CustomCalendar::OnCurCalendarPageChanged);
    connect(m_pUi->calendarWidget, &QCalendarWidget::selectionChanged, this,
            &CustomCalendar::OnCalendarSelectionChanged);
    connect(m_pUi->calendarWidget, &QCalendarWidget::clicked, this, &CustomCalendar::OnCalendarDateClicked);
    connect(m_pUi->btnYear, &QPushButton::clicked, this, &CustomCalendar::OnBtnYearClick);
    connect(m_pUi->btnMonth, &QPushButton::clicked, this, &CustomCalendar::OnBtnMonthClick);
    connect(m_pUi->btnOk, &QPushButton::clicked, this, &CustomCalendar::OnBtnOkClick);

    // The style sheet looks these objects up by their second names.
    m_pUi->oFrameDateTitle->setObjectName(QStringLiteral("oFrameYearMonthInCalendar"));
    m_pUi->btnPre->setObjectName(QStringLiteral("btnMonthPrevious"));
    m_pUi->btnYear->setObjectName(QStringLiteral("btnYearInCalendar"));
    m_pUi->btnMonth->setObjectName(QStringLiteral("btnMonthInCalendar"));
    m_pUi->btnNext->setObjectName(QStringLiteral("btnMonthNext"));
    m_pUi->frameMonthYear->setObjectName(QStringLiteral("PanelBackgroud5"));
    m_pUi->oFrameWeek->setObjectName(QStringLiteral("oFrameWeekInCalendar"));
    m_pUi->frameTime->setObjectName(QStringLiteral("PanelBackground8"));

    // The row of day names starts with the grid's first day of the week.
    const QStringList lstDays = {tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat"), tr("Sun")};
    // The labels are only positions, from left to right. Qt numbers the days Monday 1 to Sunday 7,
    // so with Sunday first, k = 0 gives (7 − 1 + 0) % 7 = 6, "Sun", and k = 1 gives "Mon"; with
    // Monday first the leftmost label shows "Mon".
    QLabel* const aLabels[] = {m_pUi->label_sun, m_pUi->label_mon, m_pUi->label_tue, m_pUi->label_wed,
                               m_pUi->label_thu, m_pUi->label_fri, m_pUi->label_sat};
    const int nFirst = static_cast<int>(m_pUi->calendarWidget->firstDayOfWeek());
    for (int k = 0; k < 7; ++k) {
        aLabels[k]->setText(lstDays.at((nFirst - 1 + k) % 7));
        aLabels[k]->setStyleSheet(QStringLiteral("QLabel{color: #FFFFFF;}"));
    }

    m_pUi->frameTime->hide();
    m_pUi->frameMonthYear->hide();

    // The same twelve buttons show months or years; each slot passes its button's text to
    // OnBtnClick, which tells the two apart by the page.
    QPushButton* const aBtns[] = {m_pUi->btn_1, m_pUi->btn_2,  m_pUi->btn_3,  m_pUi->btn_4,
                                  m_pUi->btn_5, m_pUi->btn_6,  m_pUi->btn_7,  m_pUi->btn_8,
                                  m_pUi->btn_9, m_pUi->btn_10, m_pUi->btn_11, m_pUi->btn_12};
    void (CustomCalendar::*const aSlots[])() = {
        &CustomCalendar::OnBtn1Click,  &CustomCalendar::OnBtn2Click,  &CustomCalendar::OnBtn3Click,
        &CustomCalendar::OnBtn4Click,  &CustomCalendar::OnBtn5Click,  &CustomCalendar::OnBtn6Click,
        &CustomCalendar::OnBtn7Click,  &CustomCalendar::OnBtn8Click,  &CustomCalendar::OnBtn9Click,
        &CustomCalendar::OnBtn10Click, &CustomCalendar::OnBtn11Click, &CustomCalendar::OnBtn12Click};
    for (int i = 0; i < 12; ++i) {
        connect(aBtns[i], &QPushButton::clicked, this, aSlots[i]);
        aBtns[i]->setObjectName(QStringLiteral("BtnCustomDate"));
    }
}

CustomCalendar::~CustomCalendar()
{
    delete m_pUi;
}

void CustomCalendar::ShowDayPage()
{
    m_pUi->frameMonthYear->hide();
    m_pUi->frameMonth->show();
    m_nPage = PageDay;
}

// Returns to the day page without the time frame first, so nothing of the previous mode stays;
// mode 3 then opens on the month names and mode 2 shows the time edit.
void CustomCalendar::SetCalendarMode(int mode)
{
    m_nMode = mode;
    ShowDayPage();
    m_pUi->frameTime->hide();
    if (mode == 3) {
        m_nPage = PageMonth;
        m_pUi->frameMonth->hide();
        m_pUi->frameMonthYear->show();
        ShowMonthNames();
    } else if (mode == 2) {
        m_pUi->frameTime->show();
    }
}

void CustomCalendar::SetTimeFormat(int format)
{
    // 1 shows hours and minutes, 2 hours only, any other value hours, minutes and seconds.
    if (format == 1)
        m_pUi->timeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    else if (format == 2)
        m_pUi->timeEdit->setDisplayFormat(QStringLiteral("HH"));
    else
        m_pUi->timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

void CustomCalendar::SetTimeVisible(bool bVisible)
{
    m_pUi->frameTime->setVisible(bVisible);
}

void CustomCalendar::SetDateTime(const QDateTime& dateTime)
{
    const QDate oDate = dateTime.date();
    // The page change reaches OnCurCalendarPageChanged, which sets the header buttons to the new
    // year and month.
    m_pUi->calendarWidget->setCurrentPage(oDate.year(), oDate.month());
    m_pUi->calendarWidget->setSelectedDate(oDate);
    m_pUi->timeEdit->setTime(dateTime.time());
}

void CustomCalendar::SetDateTimeOrToday(QDateTime dateTime)
{
    const int nYear = dateTime.date().year();
    // A year outside 2001 to 2036 is replaced by today at midnight, because the previous and next
    // buttons stop at that range.
    if (nYear < kFirstYear || nYear > kLastYear)
        dateTime = QDateTime(QDate::currentDate(), QTime(0, 0, 0));
    SetDateTime(dateTime);
}

QDate CustomCalendar::GetSelectedDate() const
{
    return m_pUi->calendarWidget->selectedDate();
}

void CustomCalendar::GetCurrentPage(int& year, int& month) const
{
    // Read from the header, so on the month or year page this is what has been picked there, not
    // the grid's page.
    year = HeaderYear();
    month = HeaderMonth();
}

void CustomCalendar::SetRecMonthResult(const CRecMonthResult& oResult)
{
    m_pUi->calendarWidget->SetRecMonthResult(oResult);
}

void CustomCalendar::ClearRecMonthResult()
{
    m_pUi->calendarWidget->ClearRecMonthResult();
}

int CustomCalendar::HeaderYear() const
{
    // A text that is not a number gives 0.
    return m_pUi->btnYear->text().toInt();
}

int CustomCalendar::HeaderMonth() const
{
    return GetMonthByName(m_pUi->btnMonth->text());
}

bool CustomCalendar::CanShowPrevMonth() const
{
    // Only January 2001 cannot go back.
    return HeaderMonth() != 1 || HeaderYear() > kFirstYear;
}

bool CustomCalendar::IsLastMonth() const
{
    // True for December of 2036 or any later year, since the test is year > 2035.
    return HeaderMonth() == 12 && HeaderYear() > kLastYear - 1;
}

void CustomCalendar::OnBtnPreClicked()
{
    // On the day page the grid moves and the header follows through currentPageChanged. On the
    // month page only the year text changes. On the year page the twelve years before are shown;
    // from page 0 that asks for page −1, which ShowYearPage logs and ignores.
    if (m_nPage == PageDay) {
        if (CanShowPrevMonth())
            m_pUi->calendarWidget->showPreviousMonth();
    } else if (m_nPage == PageMonth) {
        const int nYear = HeaderYear();
        if (nYear > kFirstYear)
            m_pUi->btnYear->setText(QString::number(nYear - 1));
    } else {
        ShowYearPage(GetYearPage(m_pUi->btn_1->text().toInt()) - 1);
    }
}

void CustomCalendar::OnBtnNextClicked()
{
    if (m_nPage == PageDay) {
        if (!IsLastMonth())
            m_pUi->calendarWidget->showNextMonth();
    } else if (m_nPage == PageMonth) {
        const int nYear = HeaderYear();
        if (nYear < kLastYear)
            m_pUi->btnYear->setText(QString::number(nYear + 1));
    } else {
        // From page 2 this asks for page 3, which ShowYearPage logs and ignores.
        ShowYearPage(GetYearPage(m_pUi->btn_1->text().toInt()) + 1);
    }
}

void CustomCalendar::OnCurCalendarPageChanged(int year, int month)
{
    m_pUi->btnYear->setText(QString::number(year));
    // A month outside 1 to 12 leaves the month button as it was, while the year and the signal
    // still go out.
    if (month >= 1 && month <= m_oMonthNames.size())
        m_pUi->btnMonth->setText(m_oMonthNames.at(month - 1));
    emit currentpage_changed(year, month);
}

void CustomCalendar::OnCalendarSelectionChanged()
{
    emit selection_changed(m_pUi->calendarWidget->selectedDate());
}

void CustomCalendar::OnCalendarDateClicked(QDate date)
{
    // In the date-and-time mode the click only selects; "OK" confirms.
    if (m_nMode == 2)
        return;
    emit calendar_clicked(date);
    if (m_nMode == 1 || m_nMode == 3)
        hide();
}

void CustomCalendar::OnBtnYearClick()
{
    m_nPage = PageYear;
    const int nYear = HeaderYear();
    m_pUi->frameMonth->hide();
    m_pUi->frameMonthYear->show();
    // Opens on the page that holds the header's year: 2019 gives page 1, the years 2013 to 2024.
    ShowYearPage(GetYearPage(nYear));
}

void CustomCalendar::OnBtnMonthClick()
{
    m_nPage = PageMonth;
    m_pUi->frameMonth->hide();
    m_pUi->frameMonthYear->show();
    ShowMonthNames();
}

void CustomCalendar::OnBtnOkClick()
{
    emit selected_datetime(QDateTime(m_pUi->calendarWidget->selectedDate(), m_pUi->timeEdit->time(), Qt::LocalTime));
    hide();
}

void CustomCalendar::OnBtnClick(const QString& text)
{
    // An empty button text changes nothing.
    if (text.isEmpty())
        return;
    // On the month page the text is a month name, otherwise a year; a year click keeps the month
    // the header shows.
    if (m_nPage == PageMonth)
        m_pUi->btnMonth->setText(text);
    else
        m_pUi->btnYear->setText(text);
    ShowDayPage();

    const int nYear = HeaderYear();
    const int nMonth = HeaderMonth();
    // The grid moves to the year and month now in the header.
    m_pUi->calendarWidget->setCurrentPage(nYear, nMonth);

    // In mode 3 a year click also emits and closes, with the month the header shows.
    if (m_nMode == 3) {
        emit selected_datetime(QDateTime(QDate(nYear, nMonth, 1), QTime(0, 0, 0, 0), Qt::LocalTime));
        hide();
    }
}

void CustomCalendar::ShowMonthNames()
{
    QPushButton* const aBtns[] = {m_pUi->btn_1, m_pUi->btn_2,  m_pUi->btn_3,  m_pUi->btn_4,
                                  m_pUi->btn_5, m_pUi->btn_6,  m_pUi->btn_7,  m_pUi->btn_8,
                                  m_pUi->btn_9, m_pUi->btn_10, m_pUi->btn_11, m_pUi->btn_12};
    for (int i = 0; i < 12; ++i)
        aBtns[i]->setText(m_oMonthNames.at(i));
}

void CustomCalendar::ShowYearPage(int page)
{
    if (page < 0 || page > 2) {
        Log(3, __LINE__, QStringLiteral("Invalid year page [%1]").arg(page));
        return;
    }
    QPushButton* const aBtns[] = {m_pUi->btn_1, m_pUi->btn_2,  m_pUi->btn_3,  m_pUi->btn_4,
                                  m_pUi->btn_5, m_pUi->btn_6,  m_pUi->btn_7,  m_pUi->btn_8,
                                  m_pUi->btn_9, m_pUi->btn_10, m_pUi->btn_11, m_pUi->btn_12};
    // Page 2 gives 2025 to 2036.
    const int nFirst = kFirstYear + page * kYearsPerPage;
    for (int i = 0; i < 12; ++i)
        aBtns[i]->setText(QString::number(nFirst + i));
}

int CustomCalendar::GetYearPage(int year) const
{
    // 2001 to 2012 is page 0, 2013 to 2024 page 1, any later year page 2; a year of 2000 or below
    // is logged and given page 0.
    if (year > 2024)
        return 2;
    if (year > 2012)
        return 1;
    if (year > 2000)
        return 0;
    Log(4, __LINE__, QStringLiteral("Invalid year [%1]").arg(year));
    return 0;
}

int CustomCalendar::GetMonthByName(const QString& text) const
{
    const int nIndex = m_oMonthNames.indexOf(text);
    if (nIndex >= 0)
        return nIndex + 1;
    // An unknown name is logged and taken as January.
    Log(3, __LINE__, QStringLiteral("Invalid month [%1]").arg(text));
    return 1;
}

// Makes the twelve slots OnBtn1Click to OnBtn12Click, each passing its own button's text to
// OnBtnClick.
#define CUSTOM_CALENDAR_PAGE_SLOT(n)                                                                                   \
    void CustomCalendar::OnBtn##n##Click()                                                                             \
    {                                                                                                                  \
        OnBtnClick(m_pUi->btn_##n->text());                                                                            \
    }
CUSTOM_CALENDAR_PAGE_SLOT(1)
CUSTOM_CALENDAR_PAGE_SLOT(2)
CUSTOM_CALENDAR_PAGE_SLOT(3)
CUSTOM_CALENDAR_PAGE_SLOT(4)
CUSTOM_CALENDAR_PAGE_SLOT(5)
CUSTOM_CALENDAR_PAGE_SLOT(6)
CUSTOM_CALENDAR_PAGE_SLOT(7)
CUSTOM_CALENDAR_PAGE_SLOT(8)
CUSTOM_CALENDAR_PAGE_SLOT(9)
CUSTOM_CALENDAR_PAGE_SLOT(10)
CUSTOM_CALENDAR_PAGE_SLOT(11)
CUSTOM_CALENDAR_PAGE_SLOT(12)
#undef CUSTOM_CALENDAR_PAGE_SLOT

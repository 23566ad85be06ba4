#include "time_section.h"
#include "ui_time_section.h"

#include "ScheduleBeans.h"

#include <QIntValidator>
#include <QTime>

namespace {

const QString kHour24 = QStringLiteral("24");

// Refuses a number above the range as it is typed: left standing as an intermediate text, an
// hour 25 would finish no editing and reach the plan as a time that is none.
class FieldValidator : public QIntValidator
{
public:
    FieldValidator(int nTop, QObject* parent) : QIntValidator(0, nTop, parent) {}
    State validate(QString& strInput, int& nPos) const override
    {
        const State state = QIntValidator::validate(strInput, nPos);
        if (state == Intermediate && !strInput.isEmpty() && strInput.toInt() > top())
            return Invalid;
        return state;
    }
};

// The value of an edit; empty or unreadable text counts as 0.
int EditValue(const QLineEdit* pEdit)
{
    return pEdit->text().toInt();
}

// The stored form of one end of the period, always two digits a field, so that what is stored
// is exactly what GetTimeRange validated.
std::string PeriodText(const QLineEdit* pHour, const QLineEdit* pMinute)
{
    if (pHour->text() == kHour24)
        return "24:00:00";
    return QString::asprintf("%02d:%02d:00", EditValue(pHour), EditValue(pMinute)).toStdString();
}

QTime RangeTime(const QLineEdit* pHour, const QLineEdit* pMinute)
{
    if (pHour->text() == kHour24)
        return QTime(23, 59, 59);
    return QTime(EditValue(pHour), EditValue(pMinute), 0, 0);
}

// An edit given the text it shows already is left alone: the week table reloads the strip on
// every quarter hour of a drag, and a text set again still repaints its edit.
void SetEditText(QLineEdit* pEdit, const QString& strText)
{
    if (pEdit->text() != strText)
        pEdit->setText(strText);
}

void ShowText(const std::string& strTime, QLineEdit* pHour, QLineEdit* pMinute)
{
    const QString strText = QString::fromStdString(strTime);
    const QStringList lstParts = strText.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (lstParts.size() < 2) {
        SetEditText(pHour, QStringLiteral("00"));
        SetEditText(pMinute, QStringLiteral("00"));
    } else if (strText == QLatin1String("23:59:59")) {
        SetEditText(pHour, kHour24);
        SetEditText(pMinute, QStringLiteral("00"));
    } else {
        SetEditText(pHour, lstParts.at(0));
        SetEditText(pMinute, lstParts.at(1));
    }
}

} // namespace

TimeSection::TimeSection(QWidget* parent) : QWidget(parent), ui(new Ui::TimeSection)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("PanelBackgroud5"));
    for (QLineEdit* pEdit : {ui->oStartH, ui->oStartM, ui->oEndH, ui->oEndM}) {
        pEdit->setObjectName(QStringLiteral("TimeSectionEdit"));
        const bool bHour = pEdit == ui->oStartH || pEdit == ui->oEndH;
        pEdit->setValidator(new FieldValidator(bHour ? 24 : 59, pEdit));
        connect(pEdit, &QLineEdit::textChanged, this, &TimeSection::OnTimeChanged);
    }
    connect(ui->oStartH, &QLineEdit::editingFinished, this, &TimeSection::OnStartHEditFinished);
    connect(ui->oStartM, &QLineEdit::editingFinished, this, &TimeSection::OnStartMEditFinished);
    connect(ui->oEndH, &QLineEdit::editingFinished, this, &TimeSection::OnEndHEditFinished);
    connect(ui->oEndM, &QLineEdit::editingFinished, this, &TimeSection::OnEndMEditFinished);
}

TimeSection::~TimeSection()
{
    delete ui;
}

void TimeSection::SetTime(const tagPlanPeriod& period)
{
    ShowErrorFrame(false);
    ShowText(period.m_strBegin, ui->oStartH, ui->oStartM);
    ShowText(period.m_strEnd, ui->oEndH, ui->oEndM);
}

void TimeSection::GetTime(tagPlanPeriod& period) const
{
    period.m_strBegin = PeriodText(ui->oStartH, ui->oStartM);
    period.m_strEnd = PeriodText(ui->oEndH, ui->oEndM);
}

void TimeSection::GetTimeRange(QTime& start, QTime& end) const
{
    start = RangeTime(ui->oStartH, ui->oStartM);
    end = RangeTime(ui->oEndH, ui->oEndM);
}

void TimeSection::ShowErrorFrame(bool bShow)
{
    // Setting a style sheet repolishes the range and its edits, even with the same text; the week
    // table reloads the strip on every quarter hour of a drag.
    const QString strSheet = bShow ? QStringLiteral(".QFrame{color: #ff0000;}") : QString();
    if (styleSheet() != strSheet)
        setStyleSheet(strSheet);
}

void TimeSection::PadEdit(QLineEdit* pEdit)
{
    const int nValue = EditValue(pEdit);
    if (nValue <= 0)
        pEdit->setText(QStringLiteral("00"));
    else if (nValue < 10)
        pEdit->setText(QStringLiteral("0%1").arg(nValue));
}

void TimeSection::OnStartHEditFinished()
{
    PadEdit(ui->oStartH);
    emit editingFinished();
}

void TimeSection::OnStartMEditFinished()
{
    PadEdit(ui->oStartM);
    emit editingFinished();
}

void TimeSection::OnEndHEditFinished()
{
    PadEdit(ui->oEndH);
    emit editingFinished();
}

void TimeSection::OnEndMEditFinished()
{
    PadEdit(ui->oEndM);
    emit editingFinished();
}

void TimeSection::OnTimeChanged()
{
    // Hour 24 is the end of the day: it never stands with a minute.
    if (ui->oStartH->text() == kHour24 && ui->oStartM->text() != QLatin1String("00"))
        ui->oStartM->setText(QStringLiteral("00"));
    if (ui->oEndH->text() == kHour24 && ui->oEndM->text() != QLatin1String("00"))
        ui->oEndM->setText(QStringLiteral("00"));
}

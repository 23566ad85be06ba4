/*
 * Implements the strip shown under the open row: eight time fields, each with a resource combo,
 * reached by period index through Section and ResourceCombo. SetDay fills them from a day's
 * periods and GetDay writes the times back. Every finished time edit runs OnTimeEdited, which
 * checks all eight periods together and emits edit_timesection only when they pass, so the table
 * then copies them into the plan. The Copy To list, the resource combos and the Delete button only
 * emit signals carrying indexes; the table does the work.
 */
#include "rec_plan_time_section.h"
#include "ui_rec_plan_time_section.h"

#include "pop_info.h"
#include "time_section.h"

#include "ScheduleBeans.h"

#include <QCoreApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTime>

namespace {

// Section and ResourceCombo index fixed arrays of this size without a check, so only 0 … 7 may
// reach them.
const int kPeriods = 8;

// The resource id an item text starts with: the number before its first "[" (0 when none).
int ResourceIdOf(const QString& strItem)
{
    // Example: "7[…]" gives 7, while a text with nothing before the bracket or no leading number
    // gives 0.
    return strItem.section(QLatin1Char('['), 0, 0).toInt();
}

void ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

} // namespace

RecPlanTimeSection::RecPlanTimeSection(QWidget* parent) : QWidget(parent), ui(new Ui::RecPlanTimeSection)
{
    ui->setupUi(this);
    ui->oDeleteBtn->setObjectName(QStringLiteral("CloseBtn2"));
    // Plain list views, so that the style sheet reaches the drop-down lists.
    ui->comboBox->setView(new QListView(ui->comboBox));
    for (int i = 0; i < kPeriods; ++i) {
        ResourceCombo(i)->setView(new QListView(ResourceCombo(i)));
        // Finishing an edit in any one field rechecks all eight periods.
        connect(Section(i), &TimeSection::editingFinished, this, &RecPlanTimeSection::OnTimeEdited);
    }
    setMouseTracking(true);
}

RecPlanTimeSection::~RecPlanTimeSection()
{
    delete ui;
}

TimeSection* RecPlanTimeSection::Section(int nIndex) const
{
    TimeSection* const sections[kPeriods] = {ui->oTimeSection1, ui->oTimeSection2, ui->oTimeSection3,
                                             ui->oTimeSection4, ui->oTimeSection5, ui->oTimeSection6,
                                             ui->oTimeSection7, ui->oTimeSection8};
    return sections[nIndex];
}

QComboBox* RecPlanTimeSection::ResourceCombo(int nIndex) const
{
    QComboBox* const combos[kPeriods] = {ui->comboBox1, ui->comboBox2, ui->comboBox3, ui->comboBox4,
                                         ui->comboBox5, ui->comboBox6, ui->comboBox7, ui->comboBox8};
    return combos[nIndex];
}

// Expects eight periods at pPeriods. A period with resource −1 clears its combo's choice.
void RecPlanTimeSection::SetDay(const tagPlanPeriod* pPeriods)
{
    for (int k = 0; k < kPeriods; ++k) {
        const tagPlanPeriod& period = pPeriods[k];
        Section(k)->SetTime(period);
        QComboBox* pCombo = ResourceCombo(k);
        if (period.m_nResId == -1) {
            pCombo->setCurrentIndex(-1);
            continue;
        }
        // An id that no item carries leaves the choice as it was.
        for (int i = 0; i < pCombo->count(); ++i) {
            if (ResourceIdOf(pCombo->itemText(i)) == period.m_nResId) {
                pCombo->setCurrentIndex(i);
                break;
            }
        }
    }
}

void RecPlanTimeSection::GetDay(tagPlanPeriod* pPeriods) const
{
    for (int k = 0; k < kPeriods; ++k)
        Section(k)->GetTime(pPeriods[k]);
}

QString RecPlanTimeSection::GetResourceText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kPeriods)
        return QString();
    return ResourceCombo(nIndex)->currentText();
}

// Appends to each combo's items rather than replacing them.
void RecPlanTimeSection::AddResources(const QStringList& lstResources)
{
    for (int k = 0; k < kPeriods; ++k)
        ResourceCombo(k)->addItems(lstResources);
}

void RecPlanTimeSection::ShowResources(bool bShow)
{
    for (int k = 0; k < kPeriods; ++k)
        ResourceCombo(k)->setVisible(bShow);
}

// Replaces the whole Copy To list, unlike AddCopyToItem, which appends one entry.
void RecPlanTimeSection::SetCopyToItems(const QStringList& lstItems)
{
    ui->comboBox->clear();
    ui->comboBox->addItems(lstItems);
}

void RecPlanTimeSection::AddCopyToItem(const QString& strItem)
{
    ui->comboBox->addItem(strItem);
}

void RecPlanTimeSection::EnableCopyTo(bool bEnable)
{
    ui->comboBox->setEnabled(bEnable);
}

void RecPlanTimeSection::ShowDeleteBtn(bool bShow)
{
    ui->oDeleteBtn->setVisible(bShow);
}

void RecPlanTimeSection::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void RecPlanTimeSection::on_oDeleteBtn_clicked()
{
    emit del_row();
}

void RecPlanTimeSection::on_comboBox_activated(int index)
{
    emit copy_to(index);
}

// The combo's own index is dropped: the table reads the chosen text back through GetResourceText.
void RecPlanTimeSection::on_comboBox1_activated(int)
{
    emit sel_resource(0);
}

void RecPlanTimeSection::on_comboBox2_activated(int)
{
    emit sel_resource(1);
}

void RecPlanTimeSection::on_comboBox3_activated(int)
{
    emit sel_resource(2);
}

void RecPlanTimeSection::on_comboBox4_activated(int)
{
    emit sel_resource(3);
}

void RecPlanTimeSection::on_comboBox5_activated(int)
{
    emit sel_resource(4);
}

void RecPlanTimeSection::on_comboBox6_activated(int)
{
    emit sel_resource(5);
}

void RecPlanTimeSection::on_comboBox7_activated(int)
{
    emit sel_resource(6);
}

void RecPlanTimeSection::on_comboBox8_activated(int)
{
    emit sel_resource(7);
}

// A period whose start and end are both 00:00 is unused and skipped by every check. The first
// failing period gets an error frame and a message, and nothing is emitted.
void RecPlanTimeSection::OnTimeEdited()
{
    QTime starts[kPeriods];
    QTime ends[kPeriods];
    bool bUsed[kPeriods];
    const QTime midnight(0, 0);
    for (int k = 0; k < kPeriods; ++k) {
        Section(k)->GetTimeRange(starts[k], ends[k]);
        bUsed[k] = !(starts[k] == midnight && ends[k] == midnight);
    }
    for (int k = 0; k < kPeriods; ++k) {
        if (bUsed[k] && starts[k] >= ends[k]) {
            Section(k)->ShowErrorFrame(true);
            ShowFailure(QCoreApplication::translate(
                            "QWidget", "The start time of the %1 time period should be earlier than the end time.")
                            .arg(k + 1));
            return;
        }
    }
    // Bounds count on both sides: periods that touch overlap.
    for (int i = 0; i < kPeriods; ++i) {
        for (int j = 0; j < kPeriods; ++j) {
            if (i == j || !bUsed[i] || !bUsed[j])
                continue;
            const bool bStartInside = starts[j] <= starts[i] && starts[i] <= ends[j];
            const bool bEndInside = starts[j] <= ends[i] && ends[i] <= ends[j];
            if (bStartInside || bEndInside) {
                Section(i)->ShowErrorFrame(true);
                Section(j)->ShowErrorFrame(true);
                ShowFailure(QCoreApplication::translate("QWidget", "The %1 time period and the %2 time period overlap.")
                                .arg(i + 1)
                                .arg(j + 1));
                return;
            }
        }
    }
    // Error frames are cleared only once all eight periods pass.
    for (int k = 0; k < kPeriods; ++k)
        Section(k)->ShowErrorFrame(false);
    emit edit_timesection();
}

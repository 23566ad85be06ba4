/*
 * Builds one level filter item from its generated form. The box is named and the square is
 * coloured from AlarmRecordForm's level name and colour, and the inner check box's argument-less
 * clicked is passed on as the item's own clicked.
 */
#include "alarm_level_check.h"

#include "alarm_record_form.h"
#include "ui_alarm_level_check.h"

AlarmLevelCheck::AlarmLevelCheck(int nLevel, QWidget* parent)
    : QWidget(parent), ui(new Ui::AlarmLevelCheck), m_nLevel(nLevel)
{
    ui->setupUi(this);
    // qOverload<> picks the clicked() that takes no argument.
    connect(ui->oCheck, qOverload<>(&CustomCheck::clicked), this, &AlarmLevelCheck::clicked);
    ui->oCheck->setText(AlarmRecordForm::GetAlarmLevelName(nLevel));
    const QColor clr = AlarmRecordForm::GetAlarmLevelColor(nLevel);
    // The square is fixed at 12 pixels each way, with corners rounded by 2 pixels.
    ui->frame->setStyleSheet(QStringLiteral("QFrame {max-height:12px;min-height:12px;max-width:12px;min-width:12px;"
                                            "background-color: rgb(%1,%2,%3);border-radius:2px;}")
                                 .arg(clr.red())
                                 .arg(clr.green())
                                 .arg(clr.blue()));
}

AlarmLevelCheck::~AlarmLevelCheck()
{
    delete ui;
}

bool AlarmLevelCheck::isChecked() const
{
    return ui->oCheck->isChecked();
}

void AlarmLevelCheck::setChecked(bool bChecked)
{
    ui->oCheck->setChecked(bChecked);
}

#include "accessctrl_rcdform.h"

#include <QLabel>
#include <QVBoxLayout>

AccessCtrlRcdForm::AccessCtrlRcdForm(QWidget* parent) : QWidget(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(tr("Entry/Exit Records"), this), 0, Qt::AlignTop);
}

void AccessCtrlRcdForm::resetForm() {}

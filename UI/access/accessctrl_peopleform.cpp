#include "accessctrl_peopleform.h"

#include <QLabel>
#include <QVBoxLayout>

AccessCtrlPersonForm::AccessCtrlPersonForm(QWidget* parent) : QWidget(parent)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(tr("Personnel Management"), this), 0, Qt::AlignTop);
}

void AccessCtrlPersonForm::resetForm() {}

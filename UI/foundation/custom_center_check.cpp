/*
 * Wraps one QCheckBox in a margin-free horizontal layout that centres it. It passes state calls,
 * size hints and signals through to the box, so the wrapper can stand in for the box.
 */
#include "custom_center_check.h"

#include <QCheckBox>
#include <QHBoxLayout>

CustomCenterCheck::CustomCenterCheck(QWidget* parent) : QWidget(parent)
{
    m_pLayout = new QHBoxLayout(this);
    // Zero margins let the centring use the whole cell, so a small cell does not clip the box.
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pCheckBox = new QCheckBox(this);
    m_pCheckBox->setMinimumSize(20, 20);
    m_pLayout->addWidget(m_pCheckBox, 0, Qt::AlignCenter);
    // Each click fires both clicked overloads. A call to setChecked fires only toggled.
    connect(m_pCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        emit clicked();
        emit clicked(checked);
    });
    connect(m_pCheckBox, &QCheckBox::toggled, this, &CustomCenterCheck::toggled);
}

CustomCenterCheck::~CustomCenterCheck()
{
    delete m_pLayout;
    delete m_pCheckBox;
}

void CustomCenterCheck::setChecked(bool checked)
{
    m_pCheckBox->setChecked(checked);
}

bool CustomCenterCheck::isChecked() const
{
    return m_pCheckBox->isChecked();
}

void CustomCenterCheck::setTristate(bool bTristate)
{
    m_pCheckBox->setTristate(bTristate);
}

bool CustomCenterCheck::isTristate() const
{
    return m_pCheckBox->isTristate();
}

Qt::CheckState CustomCenterCheck::checkState() const
{
    return m_pCheckBox->checkState();
}

void CustomCenterCheck::setCheckState(Qt::CheckState state)
{
    m_pCheckBox->setCheckState(state);
}

void CustomCenterCheck::setMinimumSize(int w, int h)
{
    m_pCheckBox->setMinimumSize(w, h);
}

void CustomCenterCheck::setMaximumSize(int w, int h)
{
    m_pCheckBox->setMaximumSize(w, h);
}

// The table asks the box for its hint, so it sizes the cell to fit the box.
QSize CustomCenterCheck::sizeHint() const
{
    return m_pCheckBox->sizeHint();
}

QSize CustomCenterCheck::minimumSizeHint() const
{
    return m_pCheckBox->minimumSizeHint();
}

#include "user_form.h"

#include "module_btn.h"

#include <QLabel>
#include <QVBoxLayout>

UserForm::UserForm(QWidget* parent) : PageForm(parent), m_pTitle(new QLabel(this))
{
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void UserForm::InitPage() {}

void UserForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

#include "play_back_form.h"

#include "module_btn.h"

#include <QLabel>
#include <QVBoxLayout>

PlayBackForm::PlayBackForm(int nMode, QWidget* parent) : PageForm(parent), m_pTitle(new QLabel(this))
{
    // The mode decides the playback controls, which are not here yet.
    Q_UNUSED(nMode);
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void PlayBackForm::InitPage() {}

void PlayBackForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

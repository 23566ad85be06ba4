#include "map_form.h"

#include "module_btn.h"
#include "pop_info.h"

#include <QLabel>
#include <QVBoxLayout>

MapForm::MapForm(QWidget* parent) : PageForm(parent), m_pTitle(new QLabel(this))
{
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void MapForm::InitPage() {}

bool MapForm::LocateChnOnMap(CHN_ID lChnId)
{
    // No map is loaded on this page yet, so no channel has a point to select.
    Q_UNUSED(lChnId);
    PopInfo::GetInstance()->ShowMsg(
        PopMsg(0, tr("The channel is not added on any map."), std::string(), -1, std::string()));
    return false;
}

void MapForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

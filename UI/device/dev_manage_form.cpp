#include "dev_manage_form.h"

#include "group_show_dev.h"

#include <QTabWidget>
#include <QVBoxLayout>

DevManageForm::DevManageForm(QWidget* parent)
    : PageForm(parent), m_pTabs(new QTabWidget(this)), m_pGroupView(new GroupShowDev(nullptr))
{
    m_pGroupView->setObjectName(QStringLiteral("oGroupWidgetView"));
    m_pTabs->addTab(m_pGroupView, tr("Group"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pTabs);
}

void DevManageForm::InitPage()
{
    // Each log-in may bring another operator with other rights.
    m_pGroupView->UpdatePermission();
}

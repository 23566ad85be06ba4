#include "page_form.h"

PageForm::PageForm(QWidget* parent) : WaitTaskWidget(parent, true, false), m_ePage(TAB_PAGE_NONE), m_bOpen(false)
{
    // The page number also travels in queued connections.
    static const int s_nTypeId = qRegisterMetaType<TAB_PAGE_E>("TAB_PAGE_E");
    Q_UNUSED(s_nTypeId);
}

void PageForm::OnOpenPage() {}

void PageForm::OnClosePage() {}

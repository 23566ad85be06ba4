#include "live_form.h"

#include "module_btn.h"

#include "ViewBeans.h"

#include <QLabel>
#include <QVBoxLayout>

LiveForm::LiveForm(int nScreen, QWidget* parent)
    : PageForm(parent), m_pTitle(new QLabel(this)), m_lCurViewId(-1), m_nScreenId(nScreen)
{
    m_pTitle->setAlignment(Qt::AlignCenter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTitle);
}

void LiveForm::InitPage() {}

void LiveForm::GetScreenView(CViewBean& oView)
{
    // Until the grid exists the page shows nothing: the grid's starting layout, every window
    // empty.
    oView.m_enLayout = static_cast<VIDEO_LAYOUT_E>(kDefaultLayout);
    oView.m_mapRes.clear();
    for (int i = 0; i < kWindowCount; ++i)
        oView.m_mapRes[i] = CViewRes();
}

void LiveForm::RecoverHistory(std::list<CHN_ID>& lstChn)
{
    emit recover_history(lstChn);
}

void LiveForm::OnPlayView(CViewBean& oView)
{
    // Playing the windows waits for the grid; the view still counts as this page's current one.
    m_lCurViewId = oView.m_lId;
}

void LiveForm::showEvent(QShowEvent* event)
{
    if (m_ePage != TAB_PAGE_NONE)
        m_pTitle->setText(ModuleBtn::GetTabName(m_ePage));
    PageForm::showEvent(event);
}

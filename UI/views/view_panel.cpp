#include "view_panel.h"

ViewPanel::ViewPanel(QWidget* parent) : QWidget(parent) {}

ViewPanel::~ViewPanel() = default;

void ViewPanel::SetToolBarVisible(bool) {}

void ViewPanel::ResetFilter() {}

void ViewPanel::Update(CEventBean&) {}

void ViewPanel::setCurView(CViewBean oView)
{
    m_oCurView = oView;
}

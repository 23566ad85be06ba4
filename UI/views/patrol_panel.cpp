#include "patrol_panel.h"

PatrolPanel::PatrolPanel(QWidget* parent) : QWidget(parent) {}

PatrolPanel::~PatrolPanel() = default;

void PatrolPanel::SetToolBarVisible(bool) {}

void PatrolPanel::Update(CEventBean&) {}

void PatrolPanel::OnSetSelectPatrol(int) {}

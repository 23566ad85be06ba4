/*
 * Emits showPatrolList before the list opens, so a connected slot refills it first.
 */
#include "patrol_combo_box_in_ptz.h"

PatrolComboBoxInPtz::PatrolComboBoxInPtz(QWidget* parent) : QComboBox(parent) {}

void PatrolComboBoxInPtz::showPopup()
{
    emit showPatrolList();
    QComboBox::showPopup();
}

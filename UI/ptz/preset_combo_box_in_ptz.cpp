/*
 * Emits showPresetList before opening the list, so the connected slot refills it first.
 */
#include "preset_combo_box_in_ptz.h"

PresetComboBoxInPtz::PresetComboBoxInPtz(QWidget* parent) : QComboBox(parent) {}

void PresetComboBoxInPtz::showPopup()
{
    emit showPresetList();
    QComboBox::showPopup();
}

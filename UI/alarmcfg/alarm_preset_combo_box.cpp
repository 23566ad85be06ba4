#include "alarm_preset_combo_box.h"

#include "link_number_name.h"

#include "ServiceManager.h"

AlarmPresetComboBox::AlarmPresetComboBox(QWidget* parent) : QComboBox(parent), m_lId(-1) {}

void AlarmPresetComboBox::showPopup()
{
    // A failed read offers what the list holds, at least " "; the stored choice stays.
    std::list<CResourceBean> lstRes;
    CServiceManager::GetInstance()->PtzGetPresetList(m_lId, lstRes);
    FillResourceBox(this, lstRes);
    QComboBox::showPopup();
}

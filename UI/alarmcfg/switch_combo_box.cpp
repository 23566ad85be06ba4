#include "switch_combo_box.h"

#include "link_number_name.h"

#include "ServiceManager.h"

SwitchComboBox::SwitchComboBox(QWidget* parent) : QComboBox(parent), m_lId(-1) {}

void SwitchComboBox::showPopup()
{
    // A failed read offers what the list holds, at least " "; the stored choice stays.
    std::list<CResourceBean> lstRes;
    CServiceManager::GetInstance()->DevGetSwitchOutList(m_lId, lstRes);
    FillResourceBox(this, lstRes);
    QComboBox::showPopup();
}

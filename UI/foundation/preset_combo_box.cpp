#include "preset_combo_box.h"

#include "ServiceManager.h"

#include <list>

PresetComboBox::PresetComboBox(CHN_ID lChnId, QWidget* parent) : QComboBox(parent), m_lChnId(lChnId) {}

void PresetComboBox::showPopup()
{
    // Closing the list without a choice keeps the preset shown before it opened, while the
    // channel still has it; the reload alone is no choice.
    const QVariant vShown = currentData();
    clear();
    // A failing call or a channel without presets leaves only the blank entry; nothing is shown.
    std::list<CResourceBean> lstPreset;
    if (CServiceManager* pSvc = CServiceManager::GetInstance())
        pSvc->PtzGetPresetList(m_lChnId, lstPreset);
    addItem(QStringLiteral(" "), 0);
    for (const CResourceBean& preset : lstPreset) {
        const int nPreset = static_cast<int>(preset.m_lResId);
        addItem(QStringLiteral("%1[%2]").arg(QString::number(nPreset), QString::fromStdString(preset.m_strResName)),
                nPreset);
    }
    if (vShown.isValid()) {
        const int nIndex = findData(vShown);
        if (nIndex > 0)
            setCurrentIndex(nIndex);
    }
    QComboBox::showPopup();
}

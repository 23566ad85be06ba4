#include "alarmconfig_linkpreset.h"

#include "preset_combo_box.h"

#include <QTableWidget>

LinkPresetPanel::LinkPresetPanel(QWidget* parent) : LinkChnPanel(parent, CHN_TYPE_VIDEO, CHN_ABILITY_PTZ)
{
    SetTreeMode(true, false, false, false);
}

AlarmConfigLinkPreset::AlarmConfigLinkPreset(QWidget* parent)
    : AlarmConfigLinkChn(new LinkPresetPanel(), {QStringLiteral("√"), tr("Channel"), tr("Preset")}, 95, parent)
{
    resize(556, 300);
}

qint32 AlarmConfigLinkPreset::OtherSourceActions()
{
    qint32 nCount = 0;
    emit link_preset_changed(nCount);
    return nCount;
}

void AlarmConfigLinkPreset::FillValueCell(int nRow, CHN_ID lChn, int nValue)
{
    // The combo lists the channel's presets only when opened; until then it holds the row's own.
    const int nPreset = nValue < 0 ? 0 : nValue;
    auto* pCombo = new PresetComboBox(lChn, Table());
    pCombo->addItem(nPreset == 0 ? QStringLiteral(" ") : QString::number(nPreset), nPreset);
    pCombo->setCurrentIndex(0);
    Table()->setCellWidget(nRow, 2, pCombo);
}

void AlarmConfigLinkPreset::SetLinkPreset(const std::list<CLinkPresetBean>& lstLink)
{
    ClearRows();
    for (const CLinkPresetBean& link : lstLink)
        AppendRow(link.lChnId, link.nPresetNo);
}

void AlarmConfigLinkPreset::GetLinkPreset(std::list<CLinkPresetBean>& lstLink) const
{
    lstLink.clear();
    for (int nRow = 0; nRow < RowCount(); ++nRow) {
        CLinkPresetBean link;
        link.lChnId = RowChannel(nRow);
        const auto* pCombo = qobject_cast<PresetComboBox*>(Table()->cellWidget(nRow, 2));
        link.nPresetNo = pCombo && pCombo->currentIndex() >= 0 ? pCombo->currentData().toInt() : 0;
        lstLink.push_back(link);
    }
}

/*
 * Builds the goto-preset action table: a tree of video channels with PTZ ability, and a table of
 * check mark, channel and preset, with a PresetComboBox in column 2 of each row. SetLinkPreset
 * turns records into (channel, preset) pairs for SetRows. FillValueCell seeds each combo with only
 * the row's stored preset. GetLinkPreset reads the channel and the combo's current data back. As
 * with the live view, the count of other actions comes from a signal whose receivers fill in the
 * counter.
 */
#include "alarmconfig_linkpreset.h"

#include "preset_combo_box.h"

#include <QTableWidget>

LinkPresetPanel::LinkPresetPanel(QWidget* parent) : LinkChnPanel(parent, CHN_TYPE_VIDEO, CHN_ABILITY_PTZ)
{
    SetTreeMode(true, false, false, false);
}

AlarmConfigLinkPreset::AlarmConfigLinkPreset(QWidget* parent)
    : AlarmConfigLinkChn(new LinkPresetPanel(), {QStringLiteral("√"), tr("Channel"), tr("Preset")}, 150, parent)
{
    resize(556, 300);
}

qint32 AlarmConfigLinkPreset::OtherSourceActions()
{
    qint32 nCount = 0;
    emit link_preset_changed(nCount);
    return nCount;
}

void AlarmConfigLinkPreset::FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel)
{
    // The combo lists the channel's presets only when opened; until then it holds the row's own.
    const int nPreset = nValue < 0 ? 0 : nValue;
    auto* pCombo = qobject_cast<PresetComboBox*>(Table()->cellWidget(nRow, 2));
    // A combo reads the presets of the channel it was made for.
    if (pCombo == nullptr || !bSameChannel)
        pCombo = new PresetComboBox(lChn);
    pCombo->clear();
    // A negative or zero preset shows as a single space and is stored as 0; 5 shows as "5" with
    // data 5.
    pCombo->addItem(nPreset == 0 ? QStringLiteral(" ") : QString::number(nPreset), nPreset);
    // Selecting the one item lets GetLinkPreset read the preset even when the list was never
    // opened.
    pCombo->setCurrentIndex(0);
    if (Table()->cellWidget(nRow, 2) != pCombo)
        Table()->setCellWidget(nRow, 2, pCombo);
}

void AlarmConfigLinkPreset::SetLinkPreset(const std::list<CLinkPresetBean>& lstLink)
{
    QList<QPair<CHN_ID, int>> lstRow;
    for (const CLinkPresetBean& link : lstLink)
        lstRow.append({link.lChnId, link.nPresetNo});
    SetRows(lstRow);
}

void AlarmConfigLinkPreset::GetLinkPreset(std::list<CLinkPresetBean>& lstLink) const
{
    lstLink.clear();
    for (int nRow = 0; nRow < RowCount(); ++nRow) {
        CLinkPresetBean link;
        link.lChnId = RowChannel(nRow);
        const auto* pCombo = qobject_cast<PresetComboBox*>(Table()->cellWidget(nRow, 2));
        // A row without a combo or a selection gives 0.
        link.nPresetNo = pCombo && pCombo->currentIndex() >= 0 ? pCombo->currentData().toInt() : 0;
        lstLink.push_back(link);
    }
}

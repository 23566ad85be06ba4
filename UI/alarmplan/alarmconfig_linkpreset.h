#pragma once
// The "Goto Preset" actions of one alarm source: PTZ channels moved to a preset.

#include "alarmconfig_linkchn.h"

#include "AlarmBeans.h"

#include <list>

// PTZ-capable video channels of encoding devices.
class LinkPresetPanel : public LinkChnPanel
{
    Q_OBJECT

public:
    explicit LinkPresetPanel(QWidget* parent = nullptr);
};

class AlarmConfigLinkPreset : public AlarmConfigLinkChn
{
    Q_OBJECT

public:
    explicit AlarmConfigLinkPreset(QWidget* parent = nullptr);

    // Each row's preset shows as its number (blank for none) until its list is opened.
    void SetLinkPreset(const std::list<CLinkPresetBean>& lstLink);
    void GetLinkPreset(std::list<CLinkPresetBean>& lstLink) const;

signals:
    void link_preset_changed(qint32& lOtherActionCount);

protected:
    qint32 OtherSourceActions() override;
    void FillValueCell(int nRow, CHN_ID lChn, int nValue, bool bSameChannel) override;
};

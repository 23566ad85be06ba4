#pragma once
// A combo box of one channel's PTZ presets, read afresh from the service library each time its
// list opens; the preset shown before stays shown while the channel still has it. Item data: the
// preset number as int, 0 for the blank first entry.

#include "SvcTypes.h"

#include <QComboBox>

class PresetComboBox : public QComboBox
{
    Q_OBJECT

public:
    // The full 64-bit channel id: its high half is the channel number on the device.
    explicit PresetComboBox(CHN_ID lChnId, QWidget* parent = nullptr);

    void showPopup() override;

private:
    // the channel whose presets are listed
    CHN_ID m_lChnId;
};

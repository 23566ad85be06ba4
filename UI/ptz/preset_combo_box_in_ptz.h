#pragma once
// The PTZ panel's preset box: it asks its owner to reload the presets each time its list opens,
// so the operator always picks from what the camera holds now.

#include <QComboBox>

class PresetComboBoxInPtz : public QComboBox
{
    Q_OBJECT

public:
    explicit PresetComboBoxInPtz(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // Emitted (and handled, synchronously) before the list opens.
    void showPresetList();
};

#pragma once
// A row's PTZ preset box: the target's presets, read afresh each time the list opens.

#include <QComboBox>

class AlarmPresetComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit AlarmPresetComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    // the row's target, a device or channel id
    qint64 m_lId;
};

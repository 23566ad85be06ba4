#pragma once
// A row's alarm-output box: the target's alarm outputs, read afresh each time the list opens.

#include <QComboBox>

class SwitchComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SwitchComboBox(QWidget* parent = nullptr);

    void showPopup() override;

    // the row's target, a device or channel id
    qint64 m_lId;
};

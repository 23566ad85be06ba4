#pragma once
// The PTZ panel's patrol box: it asks its owner to reload the routes each time its list opens.

#include <QComboBox>

class PatrolComboBoxInPtz : public QComboBox
{
    Q_OBJECT

public:
    explicit PatrolComboBoxInPtz(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // Emitted (and handled, synchronously) before the list opens.
    void showPatrolList();
};

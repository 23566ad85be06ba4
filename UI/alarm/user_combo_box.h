#pragma once
// The "Acknowledged By" box of the alarm history: each opening lists anew the users the
// logged-in user may see, the user itself and every user of lower rank.

#include <QComboBox>

class UserComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit UserComboBox(QWidget* parent = nullptr);

    void showPopup() override;
};

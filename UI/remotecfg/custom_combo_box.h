#pragma once
// A choice inside a table row: reports every press (so that the row becomes current) and every
// opening of its list, and ignores the mouse wheel, which would otherwise change the choice or
// scroll the table beneath it.

#include <QComboBox>

class CustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomComboBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void pressed();
    // The list is about to open: what follows is a pick from it, not typing.
    void popup_opening();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

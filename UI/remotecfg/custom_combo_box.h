#pragma once
// A choice inside a table row: reports every press (so that the row becomes current) and ignores
// the mouse wheel, which would otherwise change the choice or scroll the table beneath it.

#include <QComboBox>

class CustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomComboBox(QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

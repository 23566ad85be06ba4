#pragma once
// The network-keyboard page of device management. Until the keyboard numbering work comes, it
// says so.

#include <QWidget>

class KeyboardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KeyboardWidget(QWidget* parent = nullptr);
};

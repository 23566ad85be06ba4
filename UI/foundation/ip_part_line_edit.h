#pragma once

#include <QLineEdit>

// One octet of an IPv4 address: up to three digits from 0 to 255. A dot moves on to the next part
// and Backspace in an empty part moves back to the previous one.
class IpPartLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit IpPartLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private slots:
    // Moves on once a part is full; kept unconnected, so typing never moves the focus by itself.
    void text_edited(QString text);
};

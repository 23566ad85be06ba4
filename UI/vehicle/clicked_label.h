#pragma once
// A label that reports clicks: the task editor shows the vehicle photo in one, and a click on
// the photo chooses another. A border marks it while the pointer is over it.

#include <QLabel>

class ClickedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickedLabel(QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

#pragma once
// The personnel tab of the access-control page: the persons allowed through the doors.

#include <QWidget>

class AccessCtrlPersonForm : public QWidget
{
    Q_OBJECT

public:
    explicit AccessCtrlPersonForm(QWidget* parent = nullptr);

    // Back to the state of a freshly opened tab; the page runs it each time it adds the tab.
    void resetForm();
};

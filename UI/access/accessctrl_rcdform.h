#pragma once
// The entry/exit records tab of the access-control page.

#include <QWidget>

class AccessCtrlRcdForm : public QWidget
{
    Q_OBJECT

public:
    explicit AccessCtrlRcdForm(QWidget* parent = nullptr);

    // Back to the state of a freshly opened tab; the page runs it each time it adds the tab.
    void resetForm();
};

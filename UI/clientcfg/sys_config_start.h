#pragma once
// The start-up page of the client configuration: automatic login, and the operating-system
// account login whose part of the page is kept hidden (record 100). Every field the login
// dialogs write travels through unchanged.

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigStart;
}

class SysConfigStart : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigStart(QWidget* parent = nullptr);
    ~SysConfigStart() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();
    // False when the dialog must not save; the reason has been shown.
    bool CheckInput();

private slots:
    void on_btnDefault_clicked();
    void changeSysInfoState();

private:
    void LoadConfig();
    // The operating-system part is offered to the operator.
    bool SysPartShown() const;

    // the form
    Ui::SysConfigStart* ui;
    // the record as last read or stored
    CStartupParam m_stParam;
};

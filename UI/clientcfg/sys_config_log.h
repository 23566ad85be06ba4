#pragma once
// The log page of the client configuration: how long operation and alarm logs are kept
// (record 102).

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigLog;
}

class SysConfigLog : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigLog(QWidget* parent = nullptr);
    ~SysConfigLog() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();

private:
    void LoadConfig();

    // the form
    Ui::SysConfigLog* ui;
    // the record as last read or stored
    CLogParam m_stParam;
};

#pragma once
// The service page of the client configuration: automatic time synchronisation of the devices
// and its interval (record 201).

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigService;
}

class SysConfigService : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigService(QWidget* parent = nullptr);
    ~SysConfigService() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void EnableSync_clicked();

private:
    void LoadConfig();

    // the form
    Ui::SysConfigService* ui;
    // the record as last read or stored
    CServiceParam m_stParam;
};

#pragma once
// The serial-port page of the client configuration: the keyboard's port, baud rate, data bits
// and protocol (record 101).

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigSerial;
}

class SysConfigSerial : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigSerial(QWidget* parent = nullptr);
    ~SysConfigSerial() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    // The line settings are a choice only while a port is chosen.
    void comNumChanged(int);

private:
    void LoadConfig();

    // the form
    Ui::SysConfigSerial* ui;
    // the record as last read or stored
    CCommParam m_stParam;
};

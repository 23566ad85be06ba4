#pragma once
// The audio page of the client configuration: audio compression and sampling rate (record 1).

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigAudio;
}

class SysConfigAudio : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigAudio(QWidget* parent = nullptr);
    ~SysConfigAudio() override;

    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    // The rate is a choice only for AAC-LC; every other compression runs at 8 kHz.
    void changeRateState(int);

private:
    void LoadConfig();

    // the form
    Ui::SysConfigAudio* ui;
    // the record as last read or stored
    CAudioParam m_stParam;
};

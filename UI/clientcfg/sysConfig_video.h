#pragma once
// The video page of the client configuration: processing and display mode, stream protocol,
// short PTZ control and GPU decoding (record 0).

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigVideo;
}

class SysConfigVideo : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigVideo(QWidget* parent = nullptr);
    ~SysConfigVideo() override;

    void LoadConfig();
    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_defaultBtn_clicked();
    void on_cbxGPU_clicked();

private:
    // Asks the service to switch GPU mode on and learn what the GPU decodes; logs a failure.
    int ProbeGpu();

    // the form
    Ui::SysConfigVideo* ui;
    // the record as last read or stored, and the GPU's last answer
    CVideoParam m_stParam;
    tagGpuAbleState m_stGpuState;
};

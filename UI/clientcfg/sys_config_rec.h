#pragma once
// The recording page of the client configuration: formats and folders of local and downloaded
// recordings (record 3); the download speed travels through unchanged.

#include "ConfigBeans.h"

#include <QWidget>

namespace Ui {
class SysConfigRec;
}

class SysConfigRec : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigRec(QWidget* parent = nullptr);
    ~SysConfigRec() override;

    void LoadConfig();
    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnLocalBrowse_clicked();
    void on_btnDownBrowse_clicked();
    void on_btnDefault_clicked();

private:
    // the form
    Ui::SysConfigRec* ui;
    // the record as last read or stored, source of the fields the page does not show
    CRecordParam m_stParam;
};

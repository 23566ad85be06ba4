#pragma once
// The snapshot page of the client configuration: format, mode, continuous snapshots and the
// folder snapshots are saved in (record 2).

#include "ConfigBeans.h"

#include <QWidget>

class QButtonGroup;

namespace Ui {
class SysConfigPic;
}

class SysConfigPic : public QWidget
{
    Q_OBJECT

public:
    explicit SysConfigPic(QWidget* parent = nullptr);
    ~SysConfigPic() override;

    void LoadConfig();
    // 0 when stored or unchanged, else the service's code.
    int SaveConfig();

private slots:
    void on_btnImgBrowse_clicked();
    void on_btnDefault_clicked();

private:
    // the form
    Ui::SysConfigPic* ui;
    // the record as last read or stored
    CSnapshotParam m_stParam;
    // the mode buttons (0 Auto, 1 Manual) and the format buttons (0 BMP, 1 JPEG) by value
    QButtonGroup* m_pModeGroup;
    QButtonGroup* m_pFormatGroup;
};

#pragma once
// "Copy To": the targets a linkage is copied to, every camera (or device) the operator may
// configure alarms of. Returns device ids, each once.

#include "dialogex.h"

#include <QList>

#include <list>

namespace Ui {
class CopyAlarmCfgDlg;
}

class CopyAlarmCfgDlg : public DialogEx
{
    Q_OBJECT

public:
    // lstIds is not used.
    explicit CopyAlarmCfgDlg(const std::list<long long>& lstIds, QWidget* parent = nullptr);
    ~CopyAlarmCfgDlg() override;

    // Devices (the device tree shown) or cameras (the camera tree shown); the type is not used.
    void SetMode(bool bDevice, int nDevType);
    void GetTargetIds(QList<qint64>& lstIds);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::CopyAlarmCfgDlg* ui;
    // the targets are devices rather than cameras
    bool m_bDevice;
};

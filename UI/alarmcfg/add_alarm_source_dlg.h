#pragma once
// "Select Camera/Device to Link": the cameras and devices whose rows the linkage editor adds.
// Offers online devices that are no IP cameras and are not in the editor's table yet; returns
// device ids, a ticked camera standing for its device.

#include "dialogex.h"

#include "DeviceBeans.h"

#include <QList>

namespace Ui {
class AddAlarmSourceDlg;
}

class QTabWidget;

// Keeps a device the picker offers: not an IP camera, online, not excluded.
bool AlarmSourceFilter(const CDeviceBean& dev);

class AddAlarmSourceDlg : public DialogEx
{
    Q_OBJECT

public:
    // lstExclude: the ids already in the editor's table.
    explicit AddAlarmSourceDlg(const QList<qint64>& lstExclude, QWidget* parent = nullptr);
    ~AddAlarmSourceDlg() override;

    // The chosen devices, each once, cameras' devices first.
    void GetSelectedIds(QList<qint64>& lstIds);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form, and the tabs the two trees are moved into
    Ui::AddAlarmSourceDlg* ui;
    QTabWidget* m_pTabWidget;
};

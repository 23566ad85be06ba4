#pragma once
// "Copy To" of the recording-schedule page: a check-box tree of the cameras a plan may be copied
// to, returning the checked ones. The dialog copies nothing itself.

#include "dialogex.h"

#include "SvcTypes.h"

#include <QList>

class DevicePanel;

namespace Ui {
class RecPlanCopyTo;
}

class RecPlanCopyTo : public DialogEx
{
    Q_OBJECT

public:
    // lstSourceDevice: the device of the camera whose plan is copied (only the first entry counts).
    RecPlanCopyTo(QList<qint64>& lstSourceDevice, QWidget* parent = nullptr);
    ~RecPlanCopyTo() override;

    // The checked cameras in the tree's order, each once; lstChn is replaced.
    void GetCheckedChannels(QList<CHN_ID>& lstChn);

    // The source devices of the dialog opened last, read by its tree; kept after it closes.
    static QList<qint64> s_lstSourceDevice;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::RecPlanCopyTo* ui;
    // the physical tree, kept hidden and never loaded
    DevicePanel* m_pDevicePanel;
};

#pragma once
// The model of the list of all devices shared with the account: whether each is under
// management ("Added"), its name, model and address, its owner, the end of its sharing and its
// online state. The check column, the colours and the state filter are those of the list of all
// own devices; no cell asks the service while painting.

#include "cloud_dev_manage_model_ex.h"
#include "cloud_share_dev.h"

class CloudShareDevManageModelEx : public CloudDevManageModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColAdded = 1,
        ColName = 2,
        ColModel = 3,
        ColAddress = 4,
        ColOwner = 5,
        ColValidUntil = 6,
        ColStatus = 7
    };

    CloudShareDevManageModelEx(QTableView* view, QList<CloudShareDev>* devices, QObject* parent = nullptr);

protected:
    QVariant CellText(int nRow, int nColumn) const override;
    int RecordCount() const override;
    const CDeviceBean& DeviceAt(int nRow) const override;
    void SwapRecords(int a, int b) override;

    // the page's entries (not owned)
    QList<CloudShareDev>* m_pEntries;
};

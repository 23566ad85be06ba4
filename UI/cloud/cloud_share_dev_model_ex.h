#pragma once
// The model of the shared devices under management: device name, model, configuration,
// address, status, owner and end of sharing, with the own list's check column.

#include "cloud_dev_model_ex.h"
#include "cloud_share_dev.h"

class CloudShareDevModelEx : public CloudDevModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColName = 1,
        ColModel = 2,
        ColConfig = 3,
        ColAddress = 4,
        ColStatus = 5,
        ColOwner = 6,
        ColValidUntil = 7,
        ColOperation = 8
    };

    CloudShareDevModelEx(QTableView* view, QList<CloudShareDev>* devices, QObject* parent = nullptr);

protected:
    QVariant CellText(int nRow, int nColumn) const override;
    int RecordCount() const override;
    const CDeviceBean& DeviceAt(int nRow) const override;
    void SwapRecords(int a, int b) override;

    // the page's entries (not owned)
    QList<CloudShareDev>* m_pEntries;
};

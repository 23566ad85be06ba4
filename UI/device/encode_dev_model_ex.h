#pragma once
// The model of the encoding-device table: eight columns over the page's own device list (read
// and reordered in place), the ids of the checked devices in the order they were checked, and
// the offline colour of devices that cannot be reached.

#include "device_list_model_ex.h"

class EncodeDevModelEx : public DeviceListModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColName = 1,
        ColAddress = 2,
        ColStatus = 3,
        ColModel = 4,
        ColConfig = 5,
        ColVersion = 6,
        ColOperation = 7,
        ColCount = 8
    };

    EncodeDevModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // The header of the check column: checks every visible row, or, when all are checked
    // already, none.
    void ToggleCheckAll();

    // The status text of a device ("Online", "Online(server mode)", ... "Offline(...)").
    static QString StatusText(int nStatus);

protected:
    QVariant ColumnText(const CDeviceBean& dev, int nColumn) const override;
};

#pragma once
// The model of the decoding-device table: six columns over the page's own device list (read and
// reordered in place), the ids of the checked devices in the order they were checked, and the
// offline colour of decoders that cannot be reached.

#include "device_list_model_ex.h"

class DecoderDevModelEx : public DeviceListModelEx
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColName = 1, ColAddress = 2, ColModel = 3, ColType = 4, ColStatus = 5, ColCount = 6 };

    DecoderDevModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    // The header of the check column: with every device checked, none; otherwise the rows the
    // filter shows.
    void ToggleCheckAll();
    // "ADU", "CDU" or nothing for a decoder's type code.
    static QString TypeText(const CDeviceBean& dev);

protected:
    QVariant ColumnText(const CDeviceBean& dev, int nColumn) const override;
};

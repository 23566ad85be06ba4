#pragma once
// The model of the list of all own cloud devices: whether each is under management ("Added"),
// its names, model, address and online state, with the own list's check column. Its filter
// looks at the state column alone, for the list's status box.

#include "cloud_dev_model_ex.h"

class CloudDevManageModelEx : public CloudDevModelEx
{
    Q_OBJECT

public:
    enum Column { ColAdded = 1, ColCloudName = 2, ColLocalName = 3, ColModel = 4, ColAddress = 5, ColStatus = 6 };

    CloudDevManageModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent = nullptr);

    // Shows the rows whose state ("Online", "Offline") contains the text; empty shows all.
    void Filter(const QString& text) override;

protected:
    // For the list of all shared devices, which has columns of its own.
    CloudDevManageModelEx(QTableView* view, QList<CDeviceBean>* devices, QObject* parent, bool bOwnHeaders);

    QVariant CellText(int nRow, int nColumn) const override;
    QColor RowColour(const CDeviceBean& dev) const override;
    static QString OnlineText(const CDeviceBean& dev);
};

#pragma once
// What the models of the device tables share: the page's own device list (read and reordered in
// place), the ids of the checked devices in the order they were checked, and the check column.

#include "modelex.h"

#include "DeviceBeans.h"

#include <QList>

class DeviceListModelEx : public ModelEx
{
    Q_OBJECT

public:
    DeviceListModelEx(QTableView* view, QList<CDeviceBean>* pDevices, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The check column, the name and the address (columns 0 to 2) and the offline colour are
    // alike in every device table; the other columns' texts are the table's own.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The checked devices, each once, in the order they were checked.
    const QList<qint64>& CheckedIds() const { return m_lstChecked; }
    void SetCheckedIds(const QList<qint64>& lstIds) { m_lstChecked = lstIds; }
    // The first listed device whose id is checked; null when none is listed.
    const CDeviceBean* FirstCheckedDevice() const;

public slots:
    void OnChangePos(int a, int b);

protected:
    // The shown text of a device's column from 3 on.
    virtual QVariant ColumnText(const CDeviceBean& dev, int nColumn) const = 0;
    // The check state of a row's device, for the subclasses' data.
    QVariant CheckState(const CDeviceBean& dev) const;

    // the page's devices (not owned) and the checked ids
    QList<CDeviceBean>* m_pDevices;
    QList<qint64> m_lstChecked;
};

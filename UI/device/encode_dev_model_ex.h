#pragma once
// The model of the encoding-device table: eight columns over the page's own device list (read
// and reordered in place), the ids of the checked devices in the order they were checked, and
// the offline colour of devices that cannot be reached.

#include "modelex.h"

#include "DeviceBeans.h"

#include <QList>

class EncodeDevModelEx : public ModelEx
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header of the check column: checks every visible row, or, when all are checked
    // already, none.
    void ToggleCheckAll();

    // The status text of a device ("Online", "Online(server mode)", ... "Offline(...)").
    static QString StatusText(int nStatus);

    // The checked devices, each once, in the order they were checked.
    const QList<qint64>& CheckedIds() const { return m_lstChecked; }
    void SetCheckedIds(const QList<qint64>& lstIds) { m_lstChecked = lstIds; }

public slots:
    void OnChangePos(int a, int b);

private:
    // the page's devices (not owned) and the checked ids
    QList<CDeviceBean>* m_pDevices;
    QList<qint64> m_lstChecked;
};

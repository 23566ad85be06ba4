#pragma once
// The table of devices answering on the local network, over the discovery panel's shown list
// (read and reordered in place, never copied).

#include "modelex.h"

#include "online_dev_item.h"

#include <QList>

class OnLineDevModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column {
        ColCheck = 0,
        ColIp = 1,
        ColModel = 2,
        ColConfig = 3,
        ColSerial = 4,
        ColVersion = 5,
        ColAdded = 6,
        ColCount = 7
    };

    OnLineDevModelEx(QTableView* view, QList<OnLineDevItem>* pItems, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The header of the check column: when a visible row is unchecked, checks every visible row
    // and unchecks the hidden ones; otherwise unchecks every row.
    void ToggleCheckAll();
    // Appends a device to the shown list as a new last row.
    void AppendItem(const OnLineDevItem& item);

public slots:
    void OnChangePos(int a, int b);

private:
    // the panel's shown list (not owned)
    QList<OnLineDevItem>* m_pItems;
};

#pragma once
// The disk table: one row per disk, where a drag along a disk's bar sets the amount to add to its
// allocation, within what the disk has free.

#include "disk_distribute_item.h"

#include <QList>
#include <QTableView>

class DiskDistributeDelegate;

class DevDiskTableView : public QTableView
{
    Q_OBJECT

public:
    explicit DevDiskTableView(QWidget* parent = nullptr);

    // The user's lists, row i of the model being disk i; kept alive by the user.
    void SetData(QList<DiskDistributeItem>* pDisks, QList<quint32>* pAmounts);

    // The amount a drag to x sets on a disk whose bar starts at nBarLeft and is nSpan pixels
    // long; -1 when x is at or before the end of what is in use or allocated (or the disk has
    // no capacity), which leaves the amount as it was.
    static qint64 AmountAt(const DiskDistributeItem& item, int x, int nBarLeft, int nSpan);

signals:
    void data_changed(QModelIndex index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // the painter (owned) and the user's lists
    DiskDistributeDelegate* m_pDelegate;
    QList<DiskDistributeItem>* m_pDisks;
    QList<quint32>* m_pAmounts;
};

#pragma once
// Paints the disk table: the disk's name, a bar of its capacity (in use, allocated, to be added)
// with the capacity above it and an arrow at the end of the added part, and the allocation that
// would result.

#include "disk_distribute_item.h"

#include <QList>
#include <QStyledItemDelegate>

class DiskDistributeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The pixel widths of the bar's parts in a bar nWidth pixels wide: in use (neither free nor
    // allocated), allocated, and to be added. A disk of no capacity has no parts.
    struct Bar
    {
        qint64 nUsed = 0;
        qint64 nAllocated = 0;
        qint64 nAdded = 0;
    };
    static Bar BarOf(const DiskDistributeItem& item, quint32 nAdded, int nWidth);

    explicit DiskDistributeDelegate(QObject* parent = nullptr);

    void SetData(QList<DiskDistributeItem>* pDisks, QList<quint32>* pAmounts);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // the user's lists (not owned)
    QList<DiskDistributeItem>* m_pDisks;
    QList<quint32>* m_pAmounts;
};

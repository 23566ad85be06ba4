/*
 * Paints disks through DiskDistributeDelegate, which shares the user's two lists with the view. A
 * drag along column 1 becomes an amount: mouseMoveEvent computes it with AmountAt, writes it into
 * the amounts list and emits data_changed.
 */
#include "dev_disk_table_view.h"

#include "disk_distribute_delegate.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

DevDiskTableView::DevDiskTableView(QWidget* parent)
    : QTableView(parent), m_pDelegate(new DiskDistributeDelegate(this)), m_pDisks(nullptr), m_pAmounts(nullptr)
{
    setItemDelegate(m_pDelegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
}

void DevDiskTableView::SetData(QList<DiskDistributeItem>* pDisks, QList<quint32>* pAmounts)
{
    m_pDisks = pDisks;
    m_pAmounts = pAmounts;
    m_pDelegate->SetData(pDisks, pAmounts);
}

qint64 DevDiskTableView::AmountAt(const DiskDistributeItem& item, int x, int nBarLeft, int nSpan)
{
    if (item.m_nCapacity == 0 || nSpan <= 0)
        return -1;
    // Widened to 64 bits so that capacity times pixels cannot overflow.
    const qint64 nCapacity = item.m_nCapacity;
    // What is in use or allocated cannot be given; a report of more free than capacity leaves
    // nothing before the free part.
    const qint64 nTaken = std::max<qint64>(0, nCapacity - item.m_nFree);
    // Take capacity 1000, free 400 and a bar from 100 over 200 pixels: taken is 600, so the start
    // is 100 + 600*200/1000 = 220. Then x 270 gives 1000*50/200 = 250, and x 320 gives 500, which
    // is held to the free 400.
    const qint64 nStart = nBarLeft + nTaken * nSpan / nCapacity;
    if (x <= nStart)
        return -1;
    const qint64 nAmount = nCapacity * (x - nStart) / nSpan;
    return std::min<qint64>(std::max<qint64>(0, nAmount), item.m_nFree);
}

void DevDiskTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    // Only drags set amounts; plain hovering gets the base handling, without the repaint below.
    if (event->buttons() == Qt::NoButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    if (index.column() == 1 && m_pDisks && m_pAmounts && index.row() < m_pDisks->size() &&
        index.row() < m_pAmounts->size()) {
        const qint64 nAmount =
            AmountAt(m_pDisks->at(index.row()), event->pos().x(), columnWidth(0), columnWidth(1) - 1);
        if (nAmount >= 0) {
            (*m_pAmounts)[index.row()] = static_cast<quint32>(nAmount);
            emit data_changed(index);
        }
    }
    viewport()->update();
}

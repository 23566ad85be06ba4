/*
 * Draws a disk allocation table from two lists the owner sets with SetData: the disks and, index
 * for index, the amount to be added to each. Column 0 shows the name. Column 1 shows a bar of the
 * parts in use, allocated and to be added, scaled to the cell width, with the capacity above it
 * and an arrow where the bar ends. Column 2 shows allocated plus added. The lists are not owned
 * and are read on every paint, so they must outlive the delegate's use or be reset.
 */
#include "disk_distribute_delegate.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

DiskDistributeDelegate::DiskDistributeDelegate(QObject* parent)
    : QStyledItemDelegate(parent), m_pDisks(nullptr), m_pAmounts(nullptr)
{
}

void DiskDistributeDelegate::SetData(QList<DiskDistributeItem>* pDisks, QList<quint32>* pAmounts)
{
    m_pDisks = pDisks;
    m_pAmounts = pAmounts;
}

DiskDistributeDelegate::Bar DiskDistributeDelegate::BarOf(const DiskDistributeItem& item, quint32 nAdded, int nWidth)
{
    Bar bar;
    // A zero capacity gives an all-zero bar instead of a division by zero.
    if (item.m_nCapacity == 0 || nWidth <= 0)
        return bar;
    // 64-bit throughout: width times an amount overflows 32 bits for large disks, and a disk
    // reporting more allocated and free than its capacity has no part in use, not a huge one.
    const qint64 nCapacity = item.m_nCapacity;
    const qint64 nUsed = std::max<qint64>(0, nCapacity - item.m_nAllocated - item.m_nFree);
    // With capacity 1000, allocated 300, free 500, an added amount of 100 and a width of 200, used
    // is 200, which gives 40 pixels used, 60 allocated and 20 added.
    bar.nUsed = nWidth * nUsed / nCapacity;
    bar.nAllocated = nWidth * static_cast<qint64>(item.m_nAllocated) / nCapacity;
    bar.nAdded = nWidth * static_cast<qint64>(nAdded) / nCapacity;
    return bar;
}

void DiskDistributeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    // The focus frame is dropped, and selected rows keep the model's text colour instead of the
    // style's highlight text.
    opt.state &= ~QStyle::State_HasFocus;
    const QColor textColour = index.data(Qt::ForegroundRole).value<QColor>();
    if (textColour.isValid())
        opt.palette.setColor(QPalette::HighlightedText, textColour);
    QStyledItemDelegate::paint(painter, opt, index);
    // Rows without an entry in both lists get only the standard painting.
    if (!m_pDisks || !m_pAmounts || index.row() >= m_pDisks->size() || index.row() >= m_pAmounts->size())
        return;
    const DiskDistributeItem& item = m_pDisks->at(index.row());
    const quint32 nAdded = m_pAmounts->at(index.row());
    const QRect rect = option.rect;
    painter->save();
    switch (index.column()) {
    case 0:
        painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, item.m_strName);
        break;
    case 1: {
        // The bar sits between 18-pixel margins: the capacity text goes in the top strip and the
        // arrow hangs below the bar.
        const int nTop = rect.top() + 18;
        const int nBottom = rect.bottom() - 18;
        const int nHeight = nBottom - nTop + 1;
        painter->fillRect(QRect(QPoint(rect.left(), nTop), QPoint(rect.right() - 3, nBottom)),
                          QColor(0xE1, 0xE1, 0xE1));
        const Bar bar = BarOf(item, nAdded, rect.width());
        qint64 nX = rect.left();
        painter->fillRect(QRect(static_cast<int>(nX), nTop, static_cast<int>(bar.nUsed), nHeight), QColor(0xFF, 0, 0));
        nX += bar.nUsed;
        // Empty segments are not filled; nX still moves by their width, which is zero.
        if (item.m_nAllocated > 0)
            painter->fillRect(QRect(static_cast<int>(nX), nTop, static_cast<int>(bar.nAllocated), nHeight),
                              QColor(0, 0, 0xFF));
        nX += bar.nAllocated;
        if (nAdded > 0)
            painter->fillRect(QRect(static_cast<int>(nX), nTop, static_cast<int>(bar.nAdded), nHeight),
                              QColor(0, 0xFF, 0));
        nX += bar.nAdded;
        painter->setPen(QColor(0xFF, 0xFF, 0xFF));
        painter->drawText(QRect(rect.left(), rect.top(), rect.width(), 18), Qt::AlignRight | Qt::TextSingleLine,
                          QString::number(item.m_nCapacity));
        const QPixmap arrow = QPixmap(QStringLiteral(":/png/arrow.png")).scaled(14, 14);
        // The 14-pixel arrow is shifted 7 pixels left so it centres on the bar's end.
        painter->drawPixmap(static_cast<int>(nX) - 7, nBottom, arrow);
        break;
    }
    case 2:
        painter->drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::number(static_cast<quint64>(item.m_nAllocated) + nAdded));
        break;
    default:
        break;
    }
    painter->restore();
}

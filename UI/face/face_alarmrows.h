#pragma once
// What the live alarm tables share: the row of a list by number, and the answer of a cell for
// the roles the table itself decides (alignment, the alarm id); other roles are the base
// model's.

#include <QVariant>

#include <iterator>
#include <list>

namespace facerows {

// The row at nRow, or null when the list is shorter.
template <class Row> const Row* RowAt(const std::list<Row>* pList, int nRow)
{
    if (pList == nullptr || nRow < 0 || nRow >= static_cast<int>(pList->size()))
        return nullptr;
    return &*std::next(pList->begin(), nRow);
}

// Centred texts, and the alarm id under the first user role; an invalid answer for the roles
// left to the caller.
template <class Row> QVariant RowRole(const Row& row, int role)
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::UserRole)
        return QVariant::fromValue<qlonglong>(row.m_lAlarmId);
    return QVariant();
}

} // namespace facerows

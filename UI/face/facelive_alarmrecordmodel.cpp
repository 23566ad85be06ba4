/*
 * Serves the shared table model interface from the three row hooks: a flat table with no children,
 * one column per header text, display texts from Cell, every cell centred, the alarm id under
 * Qt::UserRole, and any other role from ModelEx.
 */
#include "facelive_alarmrecordmodel.h"

FaceAlarmRecordModelEx::FaceAlarmRecordModelEx(QTableView* view, QObject* parent) : ModelEx(view, parent)
{
    // No slot for changePos: a header sort leaves the rows in arrival order.
}

int FaceAlarmRecordModelEx::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int FaceAlarmRecordModelEx::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lstHeader.size();
}

QVariant FaceAlarmRecordModelEx::data(const QModelIndex& index, int role) const
{
    // A row past the list, as when the list shrank before the refresh, gives an empty value, so
    // Cell is only asked for rows that exist.
    if (!index.isValid() || index.row() >= RowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < m_lstHeader.size() ? Cell(index.row(), index.column()) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::UserRole:
        return AlarmId(index.row());
    default:
        return ModelEx::data(index, role);
    }
}

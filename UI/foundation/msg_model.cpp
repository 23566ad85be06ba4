/*
 * Serves the owner's message list to a table view as three display columns (kind, time, text) and
 * reads the list through its pointer on every call, so rows exist only while that pointer is set.
 * The owner calls BeginInsertFront and EndInsertFront around each insertion at the front, and the
 * view then learns of one new top row.
 */
#include "msg_model.h"

MsgModel::MsgModel(QTableView* view, QList<PopMsg>* list, QObject* parent) : ModelEx(view, parent), m_pList(list)
{
    m_lstHeader << tr("Type") << tr("Time") << tr("Msg");
}

int MsgModel::rowCount(const QModelIndex& parent) const
{
    // A child index gets no rows, because the table is flat.
    if (parent.isValid() || m_pList == nullptr)
        return 0;
    return m_pList->size();
}

int MsgModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant MsgModel::data(const QModelIndex& index, int role) const
{
    // rowCount() here is the top-level count, so a row past the list's end, such as row 5 of a
    // 5-message list, yields an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    // Roles other than display, such as alignment or colour, go to ModelEx.
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);

    const PopMsg& msg = m_pList->at(index.row());
    switch (index.column()) {
    case 0:
        // Type 0 shows as an alarm and types 1 to 3 as a message; any other type leaves the cell
        // blank.
        if (msg.nType == 0)
            return tr("Alarm");
        if (msg.nType >= 1 && msg.nType <= 3)
            return tr("Message");
        return QString();
    case 1:
        return msg.strTime;
    case 2:
        return msg.strMsg;
    default:
        return QVariant();
    }
}

bool MsgModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(index);
    Q_UNUSED(value);
    Q_UNUSED(role);
    return true;
}

void MsgModel::sort(int column, Qt::SortOrder order)
{
    m_nSortColumn = column;
    m_nSortOrder = order;
}

void MsgModel::BeginInsertFront()
{
    beginInsertRows(QModelIndex(), 0, 0);
}

void MsgModel::EndInsertFront()
{
    endInsertRows();
}

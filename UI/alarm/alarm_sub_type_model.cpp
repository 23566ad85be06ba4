/*
 * Shows the dialog's chosen ids as tick, name and group columns. The name is asked of the service
 * on every display request, and the group comes from the id range. Ticks are stored by id in
 * m_lstChecked rather than by row, so they follow their ids when sorting swaps rows through
 * OnChangePos.
 */
#include "alarm_sub_type_model.h"

#include "ServiceManager.h"

AlarmSubTypeModel::AlarmSubTypeModel(QTableView* view, QList<qint64>* pSelected, QObject* parent)
    : ModelEx(view, parent), m_pTableView(view), m_pSelected(pSelected)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Type");
    // Direct, so the list is swapped before the emit returns.
    connect(this, &ModelEx::changePos, this, &AlarmSubTypeModel::OnChangePos, Qt::DirectConnection);
}

bool AlarmSubTypeModel::IsDoorSubType(qint64 lId)
{
    // Both ends count: 100400 and 100999 are door ids, while 100399 and 101000 are panel ids.
    return lId >= 100400 && lId <= 100999;
}

int AlarmSubTypeModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_pSelected == nullptr)
        return 0;
    return m_pSelected->size();
}

int AlarmSubTypeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant AlarmSubTypeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const qint64 lId = m_pSelected->at(index.row());
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        return m_lstChecked.contains(lId) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole)
        return ModelEx::data(index, role);
    switch (index.column()) {
    case 1: {
        std::string strName;
        // A failed lookup leaves the name cell empty.
        if (CServiceManager::GetInstance()->AlarmGetSubTypeName(lId, strName) != 0)
            return QString();
        return QString::fromUtf8(strName.c_str());
    }
    case 2:
        return IsDoorSubType(lId) ? tr("Door Access Control") : tr("Alarm Control Panel");
    default:
        return QString();
    }
}

bool AlarmSubTypeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const qint64 lId = m_pSelected->at(index.row());
        // Unchecked removes the id; any other state adds it once, never twice.
        if (value.toInt() == Qt::Unchecked)
            m_lstChecked.removeOne(lId);
        else if (!m_lstChecked.contains(lId))
            m_lstChecked.append(lId);
        emit dataChanged(index, index);
    }
    return true;
}

void AlarmSubTypeModel::OnChangePos(int a, int b)
{
    // Out-of-range positions are ignored and the list stays as it is.
    if (m_pSelected == nullptr || a < 0 || b < 0 || a >= m_pSelected->size() || b >= m_pSelected->size())
        return;
    m_pSelected->swapItemsAt(a, b);
}

#include "plan_model.h"

PlanModel::PlanModel(QTableView* pView, const PlanRows* pRows, QObject* pParent)
    : ModelEx(nullptr, pParent), m_pRows(pRows)
{
    // The base gets no view: the week table has neither a check column nor a hover row.
    Q_UNUSED(pView);
    m_lstHeader << QString() << QString();
}

int PlanModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_pRows == nullptr ? 0 : m_pRows->size();
}

int PlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PlanModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::DisplayRole) {
        const QPair<QString, QString>& row = m_pRows->at(index.row());
        if (index.column() == 0)
            return row.first;
        if (index.column() == 1)
            return row.second;
        return QVariant();
    }
    return ModelEx::data(index, role);
}

bool PlanModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Q_UNUSED(value);
    Q_UNUSED(role);
    // Edits go to the plan record, never through the model.
    return index.isValid();
}

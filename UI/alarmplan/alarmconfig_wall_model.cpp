/*
 * Serves the alarm-to-wall tasks as a three-column checkable table over a list that the owning
 * widget fills. Each row's check is keyed by its task id, and sorting swaps the list's records
 * through OnChangePos.
 */
#include "alarmconfig_wall_model.h"

#include "ServiceManager.h"

AlarmConfigWallModel::AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent)
    : CheckedIdModel(view, parent), m_pTasks(tasks)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Video Wall");
    connect(this, &ModelEx::changePos, this, &AlarmConfigWallModel::OnChangePos, Qt::DirectConnection);
}

int AlarmConfigWallModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no rows.
    return parent.isValid() ? 0 : m_pTasks->size();
}

int AlarmConfigWallModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

int AlarmConfigWallModel::RowId(int nRow) const
{
    // The id is narrowed to int, the form in which the checks hold it.
    return static_cast<int>(m_pTasks->at(nRow).m_lSceneId);
}

QVariant AlarmConfigWallModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pTasks->size() || index.column() > 2)
        return QVariant();
    if (role != Qt::DisplayRole)
        return CheckedIdModel::data(index, role);
    const CVideoWallSceneInfo& task = m_pTasks->at(index.row());
    switch (index.column()) {
    case 1:
        return QString::fromStdString(task.m_strName);
    case 2: {
        // Asked on every paint: a renamed or deleted wall shows at once.
        CVideoWallInfo wall;
        // If the service cannot return the wall, the cell is left empty.
        if (CServiceManager::GetInstance()->VideoWallGetWall(task.m_lWallId, wall) != 0)
            return QString();
        return QString::fromStdString(wall.m_strName);
    }
    default:
        return QString();
    }
}

void AlarmConfigWallModel::CheckAll()
{
    ToggleAllChecks();
}

void AlarmConfigWallModel::OnChangePos(int a, int b)
{
    // Out-of-range positions leave the list unchanged; the direct connection makes the swap
    // visible before the signal returns.
    if (a >= 0 && b >= 0 && a < m_pTasks->size() && b < m_pTasks->size())
        m_pTasks->swapItemsAt(a, b);
}

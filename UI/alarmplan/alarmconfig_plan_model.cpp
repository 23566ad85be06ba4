/*
 * Presents the page's plan list as a flat four-column table: check, name, time template and
 * status. Row n reads element n of the shared list. RowId gives the plan id that CheckedIdModel
 * keys its checks by. data answers only the display role itself and passes every other role to the
 * base. The changePos signal from ModelEx swaps list elements, so the list's order follows the
 * order shown.
 */
#include "alarmconfig_plan_model.h"

#include "AlarmBeans.h"
#include "ServiceManager.h"

AlarmConfigPlanModel::AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent)
    : CheckedIdModel(view, parent), m_pPlans(plans)
{
    m_lstHeader << QStringLiteral("√") << tr("Name") << tr("Time Template") << tr("Status");
    // A direct connection makes the swap happen inside the emit, before the emitter goes on.
    connect(this, &ModelEx::changePos, this, &AlarmConfigPlanModel::OnChangePos, Qt::DirectConnection);
}

int AlarmConfigPlanModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows, which keeps the model flat.
    return parent.isValid() ? 0 : m_pPlans->size();
}

int AlarmConfigPlanModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

int AlarmConfigPlanModel::RowId(int nRow) const
{
    // The plan id is cast to int; the page compares ids with the same cast.
    return static_cast<int>(m_pPlans->at(nRow).m_lPlanId);
}

QVariant AlarmConfigPlanModel::data(const QModelIndex& index, int role) const
{
    // Guards rows past the list's end and any column past 3.
    if (!index.isValid() || index.row() >= m_pPlans->size() || index.column() > 3)
        return QVariant();
    if (role != Qt::DisplayRole)
        return CheckedIdModel::data(index, role);
    const CAlarmPlanInfo& plan = m_pPlans->at(index.row());
    switch (index.column()) {
    case 1:
        return QString::fromStdString(plan.m_strName);
    case 2: {
        // Asked on every paint: a renamed template shows at once.
        CPlanTemplateInfo info;
        // A template that cannot be read leaves the cell empty instead of showing a stale name.
        if (CServiceManager::GetInstance()->TempGetInfo(plan.m_lTemplateId, info) != 0)
            return QString();
        return QString::fromStdString(info.m_strName);
    }
    case 3:
        // Any nonzero m_bEnable counts as enabled.
        return plan.m_bEnable != 0 ? tr("Enabled") : tr("Disabled");
    default:
        // Column 0 has no display text; its check state comes from the base.
        return QString();
    }
}

void AlarmConfigPlanModel::CheckAll()
{
    ToggleAllChecks();
}

void AlarmConfigPlanModel::OnChangePos(int a, int b)
{
    // Indices outside the list are ignored rather than swapped.
    if (a >= 0 && b >= 0 && a < m_pPlans->size() && b < m_pPlans->size())
        m_pPlans->swapItemsAt(a, b);
}

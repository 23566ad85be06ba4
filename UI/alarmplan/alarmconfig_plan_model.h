#pragma once
// The rows of the alarm-plan list: name, time template and status of every plan, over the
// list's own records (row n is element n), which sorting reorders in place. The checks belong
// to plan ids, so they survive searching and sorting.

#include "checked_id_model.h"

class CAlarmPlanInfo;

class AlarmConfigPlanModel : public CheckedIdModel
{
    Q_OBJECT

public:
    AlarmConfigPlanModel(QTableView* view, QList<CAlarmPlanInfo>* plans, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // With every plan checked, unchecks all; otherwise checks the rows the search shows.
    void CheckAll();

private slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    // the list's records (not owned)
    QList<CAlarmPlanInfo>* m_pPlans;
};

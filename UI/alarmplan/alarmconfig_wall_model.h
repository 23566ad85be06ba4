#pragma once
// The rows of the alarm-to-wall task list: name and wall of every task, over the list's own
// records (row n is element n), which sorting reorders in place. The checks belong to task ids,
// so they survive searching and sorting.

#include "checked_id_model.h"

class CVideoWallSceneInfo;

class AlarmConfigWallModel : public CheckedIdModel
{
    Q_OBJECT

public:
    AlarmConfigWallModel(QTableView* view, QList<CVideoWallSceneInfo>* tasks, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // With every task checked, unchecks all; otherwise checks the rows the search shows.
    void CheckAll();

private slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    // the list's records (not owned)
    QList<CVideoWallSceneInfo>* m_pTasks;
};

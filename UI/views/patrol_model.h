#pragma once
// The rows of the sequence page: name, remarks and status of every stored sequence, over the
// page's own list (row n is element n), which sorting reorders in place.

#include "checked_id_model.h"

class CPatrolBean;

class PatrolModel : public CheckedIdModel
{
    Q_OBJECT

public:
    PatrolModel(QTableView* view, QList<CPatrolBean>* pList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    // the page's records (not owned)
    QList<CPatrolBean>* m_pPatrolList;
};

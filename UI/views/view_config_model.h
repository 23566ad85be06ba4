#pragma once
// The rows of the views page: name and remarks of every custom view, over the page's own list
// (row n is element n), which sorting reorders in place.

#include "checked_id_model.h"

class CViewBean;

class ViewConfigModel : public CheckedIdModel
{
    Q_OBJECT

public:
    ViewConfigModel(QTableView* view, QList<CViewBean>* pList, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private slots:
    void OnChangePos(int a, int b);

protected:
    int RowId(int nRow) const override;

private:
    // the page's records (not owned)
    QList<CViewBean>* m_pViewList;
};

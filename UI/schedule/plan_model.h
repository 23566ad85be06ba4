#pragma once
// The rows of the week schedule table: a label per row and a second text that the table covers
// with the row's bars. The editor that owns the plan owns the row list and refreshes the model
// after changing it.

#include "modelex.h"

#include <QList>
#include <QPair>
#include <QString>

using PlanRows = QList<QPair<QString, QString>>;

class PlanModel : public ModelEx
{
    Q_OBJECT

public:
    PlanModel(QTableView* pView, const PlanRows* pRows, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    // the editor's row list (not owned)
    const PlanRows* m_pRows;
};

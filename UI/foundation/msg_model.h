#pragma once
// The read-only table model of the message history: kind, time and text of every
// message of its owner's list, newest first.

#include "modelex.h"
#include "pop_info.h"

#include <QList>

class MsgModel : public ModelEx
{
    Q_OBJECT

public:
    MsgModel(QTableView* view, QList<PopMsg>* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Accepts nothing: reports true and stores nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The history keeps its newest-first order: a header click only records column and order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The owner puts one message at the front of its list between these two calls: one row
    // inserted at the top instead of a reset of the whole model.
    void BeginInsertFront();
    void EndInsertFront();

private:
    QList<PopMsg>* m_pList;
};

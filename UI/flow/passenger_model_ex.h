#pragma once
// The table of the report tab: one row per channel and statistics point (channel name, time,
// people entered, people left, whether the channel's counts were retrieved). It reads the tab's
// row list in place; the tab rebuilds the list and calls Refresh, and decides the order itself,
// so sorting by a header does nothing here.

#include "modelex.h"

#include "FlowBeans.h"

#include <QList>

class CPassengerModelEx : public ModelEx
{
    Q_OBJECT

public:
    CPassengerModelEx(QTableView* view, const QList<CPassengerInfo>* pRows, QObject* parent = nullptr);
    ~CPassengerModelEx() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The display text of a row's cell, as the table shows it.
    static QString CellText(const CPassengerInfo& row, int nColumn);

private:
    // the tab's rows
    const QList<CPassengerInfo>* m_pRows;
};

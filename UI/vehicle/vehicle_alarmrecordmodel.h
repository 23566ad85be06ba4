#pragma once
// The rows of the live plate alarm table: the plate picture (drawn by the delegate) and nine
// facts of each alarm, read from the page's list (newest first) on every call. The page changes
// its list and then refreshes the model; a header click never moves a row.

#include "modelex.h"

#include <QList>

class CVehicleRecordLogInfo;

class VehicleAlarmRecordModel : public ModelEx
{
    Q_OBJECT

public:
    // records: the page's list; the page owns it and keeps it as long as the model.
    VehicleAlarmRecordModel(QTableView* view, QList<CVehicleRecordLogInfo>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: column 0 the plate picture's bytes, the others texts; user role the record id.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The rows never move, so nothing is reordered: the base's reordering would carry the view's
    // selection to the row the alarm would have sorted to, and so onto another alarm.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // the page's rows (not owned)
    QList<CVehicleRecordLogInfo>* m_pRecords;
};

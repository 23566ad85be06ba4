#include "vehicle_alarmrecordex.h"

VehicleAlarmRecordEX::VehicleAlarmRecordEX(QWidget* parent) : TableViewEx(parent)
{
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void VehicleAlarmRecordEX::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // A model reset clears the current index with the selection: nothing to report then.
    if (currentIndex().isValid())
        emit rowSelectChanged(currentIndex().row());
}

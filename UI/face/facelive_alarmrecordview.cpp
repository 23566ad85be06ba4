#include "facelive_alarmrecordview.h"

FaceAlarmRecordViewEx::FaceAlarmRecordViewEx(QWidget* parent) : TableViewEx(parent)
{
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FaceAlarmRecordViewEx::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // A model reset clears the selection along with the current index: nothing to report then.
    if (currentIndex().isValid())
        emit rowSelectChanged(currentIndex().row());
}

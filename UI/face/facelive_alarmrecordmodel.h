#pragma once
// What the two live alarm table models share: rows read from the page's list on every call
// (newest first), centred texts and the alarm id under the first user role; the subclasses
// give the columns. The page changes its list and then refreshes the model.

#include "modelex.h"

class FaceAlarmRecordModelEx : public ModelEx
{
    Q_OBJECT

public:
    FaceAlarmRecordModelEx(QTableView* view, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    // the rows of the page's list, the id and the display text of one
    virtual int RowCount() const = 0;
    virtual qlonglong AlarmId(int nRow) const = 0;
    virtual QVariant Cell(int nRow, int nColumn) const = 0;
};

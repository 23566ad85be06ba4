#pragma once
// What the alarm tables have in common: rows that are the entries of the owner's list of
// alarms, the operator's check marks kept by record id, the records known to have no linked
// picture, and the picture lookup of a row.

#include "modelex.h"

#include "AlarmBeans.h"
#include "SvcTypes.h"

#include <QList>

class AlarmModelBase : public ModelEx
{
    Q_OBJECT

public:
    // The records stay the owner's; row i is entry i of the list. Column 0 is the check column.
    AlarmModelBase(QTableView* view, QList<CAlarmBean>* records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The check column's state, on the picture column whether the record has no picture, and the
    // texts of time, source and type (columns 1 to 3), which every alarm table shows alike; the
    // texts of the other columns are the subclass's.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Checks every shown row, or clears the marks when every record was checked.
    void ToggleCheckAll();
    // Forgets the marks (and no-picture marks) of records no longer in the list, so that no
    // action reaches an alarm the operator can no longer see.
    void PruneMarks();
    void ClearChecked();
    // The ids of the checked records, in the order they were checked.
    const QList<qint64>& GetCheckedIds() const { return m_lstChecked; }
    void SetCheckedIds(const QList<qint64>& lstId) { m_lstChecked = lstId; }
    // The record of a row, or null.
    const CAlarmBean* RecordAt(int nRow) const;

signals:
    void openPictureSignal(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType);

public slots:
    void OnChangePos(int a, int b);
    void getAlarmInfoSlot(int nRow);
    void openPictureResultSlot(qint64 lSrcId, N_TIME_T tAlarmTime, ALARM_TYPE_E eType, bool bFound);

protected:
    // the column that shows whether a record has pictures
    virtual int PictureColumn() const = 0;
    // The shown text of a record's column from 4 on; none unless the subclass says.
    virtual QVariant RecordText(const CAlarmBean& alarm, int nColumn) const;

    // the owner's records (not owned)
    QList<CAlarmBean>* m_pRecords;
    // record ids of the checked rows, and of the alarms whose picture lookup found nothing
    QList<qint64> m_lstChecked;
    QList<qint64> m_lstNoPicture;
};

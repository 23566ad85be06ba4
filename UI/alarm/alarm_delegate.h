#pragma once
// Paints the rows of the latest alarms: selected rows keep their text colour, a line under
// every cell, the level as its name beside a coloured badge, and the Preview icon.

#include "AlarmBeans.h"

#include <QList>
#include <QStyledItemDelegate>

class AlarmRecordViewEx;

class AlarmDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Both stay the owner's; row i is entry i of the list.
    AlarmDelegate(AlarmRecordViewEx* view, QList<CAlarmBean>* records, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The level's name beside its coloured badge, centred in the cell; every alarm table
    // draws its level column so.
    static void PaintLevel(QPainter* painter, const QRect& rc, int nLevel);

private:
    // the view whose Preview cells are recorded, and the rows
    AlarmRecordViewEx* m_pView;
    QList<CAlarmBean>* m_pRecords;
};

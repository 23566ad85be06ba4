#pragma once
// Paints the alarm history's rows as every table does, the level as its name beside a
// coloured badge, and the picture icon of its (hidden) picture column.

#include "no_focus_delegate.h"

#include "AlarmBeans.h"

#include <QList>

class AlarmRecordHistoryViewEx;

class AlarmHistoryDelegate : public NoFocusDelegate
{
    Q_OBJECT

public:
    // Both stay the owner's; row i is entry i of the list.
    AlarmHistoryDelegate(AlarmRecordHistoryViewEx* view, QList<CAlarmBean>* records, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // the view whose picture cells are recorded, and the rows
    AlarmRecordHistoryViewEx* m_pView;
    QList<CAlarmBean>* m_pRecords;
};

#pragma once
// The alarms of the linkage view, newest first: source, type and time. Reads the view's own
// list; refreshed after the list changed.

#include "modelex.h"

#include "AlarmBeans.h"

#include <QList>

class AlarmSrcDevModelEx : public ModelEx
{
    Q_OBJECT

public:
    AlarmSrcDevModelEx(QTableView* view, const QList<CAlarmBean>* pAlarms, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // The list is never sorted: nothing to swap.
    void OnChangePos(int a, int b);

private:
    // the alarms shown (not owned)
    const QList<CAlarmBean>* m_pAlarms;
};

#pragma once
// The windows of the linkage view's grid and the channel each plays: window number and the
// channel's name. Reads the view's own list; refreshed after the list changed.

#include "modelex.h"

#include "SvcTypes.h"

#include <QList>

class AlarmLinkDevModelEx : public ModelEx
{
    Q_OBJECT

public:
    AlarmLinkDevModelEx(QTableView* view, const QList<CHN_ID>* pChannels, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // The list is never sorted: nothing to swap.
    void OnChangePos(int a, int b);

private:
    // the channel of each window, in window order (not owned)
    const QList<CHN_ID>* m_pChannels;
};

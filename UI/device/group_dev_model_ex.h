#pragma once
// The table model of the group device list: check, name, address and status of each member,
// over the panel's own row list (read and reordered in place, never copied), and the ids of
// the checked rows in the order they were checked.

#include "modelex.h"

#include "group_dev_item.h"

#include <QList>

class GroupDevModelEx : public ModelEx
{
    Q_OBJECT

public:
    enum Column { ColCheck = 0, ColName = 1, ColAddress = 2, ColStatus = 3, ColCount = 4 };

    GroupDevModelEx(QTableView* view, QList<GroupDevItem>* pRows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The checked device ids, each once, in the order they were checked.
    const QList<qint64>& CheckedIds() const { return m_lstChecked; }
    void SetCheckedIds(const QList<qint64>& lstIds) { m_lstChecked = lstIds; }
    void ClearChecked() { m_lstChecked.clear(); }

public slots:
    void OnChangePos(int a, int b);

private:
    // the panel's rows (not owned) and the checked ids
    QList<GroupDevItem>* m_pRows;
    QList<qint64> m_lstChecked;
};

#pragma once
// The table of chosen alarm sub types: tick, name and group of every id of the dialog's
// selection, which sorting the table reorders in place.

#include "modelex.h"

#include <QList>

class AlarmSubTypeModel : public ModelEx
{
    Q_OBJECT

public:
    // pSelected: the dialog's selection (not owned), one row per id.
    AlarmSubTypeModel(QTableView* view, QList<qint64>* pSelected, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The ids whose rows are ticked.
    const QList<qint64>& GetCheckedIds() const { return m_lstChecked; }
    void ClearChecked() { m_lstChecked.clear(); }
    void SetChecked(const QList<qint64>& lstId) { m_lstChecked = lstId; }

    // "Door Access Control" for 100400 to 100999, "Alarm Control Panel" for any other id.
    static bool IsDoorSubType(qint64 lId);

public slots:
    void OnChangePos(int a, int b);

private:
    // the ticked ids, the view and the selection shown
    QList<qint64> m_lstChecked;
    QTableView* m_pTableView;
    QList<qint64>* m_pSelected;
};

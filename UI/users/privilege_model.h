#pragma once
// The permission table of the user editor: a check column, a hidden spacer column and the
// permission names. The editor owns the rows and reads and writes the checked ids directly.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class QTableView;

// One row of the permission table: a capability id and the name the operator sees.
struct PrivilegeItem
{
    int nCapabilityId = 0;
    QString strName;
};

class PrivilegeModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    PrivilegeModel(QTableView* view, QList<PrivilegeItem>* pRows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Unchecks every row when all are checked, else checks every row the view shows.
    void ToggleAllChecked();
    void SetHoverRow(int row);

    // Open to the editor, which resets the model after changing the rows or the checks.
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endResetModel;

    // the rows (the editor's, not owned)
    QList<PrivilegeItem>* m_pRows;
    // check state
    bool m_bAllChecked;
    QList<int> m_lstChecked;
    // the view, for the current and hidden rows
    QTableView* m_pView;
    // hover and headers
    int m_nHoverRow;
    QStringList m_lstHeader;
};

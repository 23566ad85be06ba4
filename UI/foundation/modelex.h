#pragma once
// The base of every list table model: a check column in front, row colours for the current,
// hovered and other rows, header labels from a list, sorting by pinyin (or numerically for a
// column of IPv4 addresses), a case-insensitive filter that hides rows, and one refresh.
//
// What a subclass provides: rowCount, columnCount and one label per column in m_lstHeader;
// data for the display role of every cell and, when checkable, the check-state role of column
// 0 (Qt::Unchecked or Qt::Checked); setData for the check-state role of column 0, which changes
// the record's check state and reports it through NotifyCheckChanged (or emits dataChanged
// itself); and a slot OnChangePos(int, int), connected directly to its own changePos, that
// swaps the records of the two rows in its storage before returning.

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QTableView;

class ModelEx : public QAbstractTableModel
{
    Q_OBJECT

public:
    // With a view (a TableViewEx), makes its column 0 a check column and follows the cursor
    // leaving it. Models without a view of their own pass null.
    explicit ModelEx(QTableView* view, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Hides, in the view, every row none of whose cells contains the text (case-insensitive).
    virtual void Filter(const QString& text);

    void SetCheckable(bool bCheckable);
    void SetHoverRow(int row);
    void SetIpColumn(int column);
    // Re-applies filter and sort after the subclass replaced or changed its records.
    void Refresh();

    // Between these two calls the check changes that subclasses report through
    // NotifyCheckChanged are gathered and announced at the end, one dataChanged per run of
    // neighbouring rows. Calls may nest.
    void BeginCheckBatch();
    void EndCheckBatch();

signals:
    // Asks the subclass to swap the records of two rows (a < b; they need not be neighbours).
    void changePos(int a, int b);

public slots:
    void OnMouseLeaveView();

protected:
    // What a subclass's setData calls after it changed the check state of a row.
    void NotifyCheckChanged(const QModelIndex& index);

    // the view this model serves (not owned), when given a TableViewEx
    QPointer<QTableView> m_pView;
    // settings and state, as the subclasses and the view see them
    bool m_bCheckable;
    int m_nHoverRow;
    QStringList m_lstHeader;
    QString m_strFilter;
    int m_nSortColumn;
    int m_nSortOrder;
    int m_nIpColumn;

private:
    void ApplyOrder(const QVector<int>& vecOrder);

    // check changes gathered while a batch is open
    int m_nCheckBatch = 0;
    QVector<int> m_vecBatchRows;
};

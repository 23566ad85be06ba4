#pragma once
// The rows of the task window's download list as a table: a check column and seven columns the
// painter draws from the rows themselves. Checks are kept by task id, so a row stays checked
// when rows are added above it, and an id leaves the set with its row.

#include "modelex.h"

#include <QList>

class DownloadTaskItem;
class QTableView;
class RecordDownloadDelegate;

class DownloadInfoModel : public ModelEx
{
    Q_OBJECT

public:
    DownloadInfoModel(QTableView* view, QList<DownloadTaskItem*>* tasks);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Redraws the cells from..to (a row's progress and buttons after a report).
    void UpdateCells(const QModelIndex& from, const QModelIndex& to);
    // The row's task; null beyond the list.
    const DownloadTaskItem* TaskAt(int row) const;
    // The ids of the checked rows.
    const QList<int>& CheckedIds() const { return m_lstChecked; }
    bool IsChecked(unsigned int nTaskId) const;
    // Forgets every check (nothing is redrawn; the caller refreshes).
    void ClearChecked();
    // Forgets the check of a task whose row is going.
    void DropChecked(unsigned int nTaskId);

public slots:
    // Checks every visible row, or unchecks all when every visible row is checked already.
    void CheckAll();

private slots:
    void OnChangePos(int a, int b);

private:
    // the task window's rows (not owned) and the view showing them
    QList<DownloadTaskItem*>* m_pTasks;
    QTableView* m_pTableView;
    // the painter of every cell, a child of the model
    RecordDownloadDelegate* m_pDelegate;
    // task ids of the checked rows
    QList<int> m_lstChecked;
};

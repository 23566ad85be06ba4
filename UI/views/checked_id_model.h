#pragma once
// The table model of the views and sequence pages: a check column whose checks belong to record
// ids, not rows, so that they survive sorting and filtering; the toggle of all shown rows; the
// batch request built from the checked ids; and the reload that keeps the scroll position.

#include "modelex.h"

#include <QList>

#include <functional>
#include <list>

class CBatchTaskResult;

class CheckedIdModel : public ModelEx
{
    Q_OBJECT

public:
    explicit CheckedIdModel(QTableView* view, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // With every row checked, unchecks all; otherwise checks exactly the rows the filter shows.
    void ToggleAllChecks();
    // One element per checked id, in the order they were checked, hidden rows included.
    void BuildBatch(std::list<CBatchTaskResult>& lstBatch) const;
    // Runs the query, which refills the records; a failure is told with its text and leaves the
    // table empty, checks and scroll position as they were. After a success no row is checked,
    // and filter, sort and scroll position are those before.
    void Reload(const std::function<int()>& query);

    // The outcome of a batch call: the whole call's failure, or the count of failed elements.
    static void ShowBatchOutcome(int nRet, const std::list<CBatchTaskResult>& lstBatch);
    static void ShowFailure(const QString& strText);

    // the ids of the checked records (their low 32 bits), in the order they were checked
    QList<int> m_lstCheckedId;

protected:
    // The records' id of a row (its low 32 bits); rows are below rowCount().
    virtual int RowId(int nRow) const = 0;
};

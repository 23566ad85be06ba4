#pragma once
// The table model of the views and sequence pages: a check column whose checks belong to record
// ids, not rows, so that they survive sorting and filtering; the toggle of all shown rows; the
// batch request built from the checked ids; and the reload that keeps the scroll position.
// The list pages over it share through it their tool row's pictures, the checks that Edit,
// Delete, Enable and Disable ask for, and one reload for a burst of change events.

#include "modelex.h"

#include <QList>

#include <initializer_list>
#include <utility>

#include <functional>
#include <list>

class CBatchTaskResult;
class CustomIconBtn;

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
    // What a failed reload does with the checks.
    enum FailedReload { KeepChecks, ClearChecks };
    // Runs the query, which refills the records; a failure is told with its text and leaves the
    // table empty and the scroll position as it was, the checks as eFailed says. After a success
    // no row is checked, and filter, sort and scroll position are those before.
    void Reload(const std::function<int()>& query, FailedReload eFailed = KeepChecks);
    // Runs reload once from the event loop however often it is asked before then, so that the
    // change events of one batch, which arrive together, cost one reload.
    void QueueReload(const std::function<void()>& reload);

    // The one checked id for Edit; with none or several it tells the operator and is false.
    bool OneCheckedId(int& nId) const;
    // Delete, Enable and Disable: with nothing checked it tells the operator; otherwise, once
    // the operator confirmed (no question when strConfirm is empty), it passes one element per
    // checked id to call and tells its outcome. False when call did not run.
    bool RunOnChecked(const QString& strConfirm, const std::function<int(std::list<CBatchTaskResult>&)>& call) const;

    // The outcome of a batch call: the whole call's failure, or the count of failed elements.
    static void ShowBatchOutcome(int nRet, const std::list<CBatchTaskResult>& lstBatch);
    static void ShowFailure(const QString& strText);
    // The tool row's buttons by picture name: "add" shows add_normal.png, add_active.png on hover.
    static void SetToolIcons(std::initializer_list<std::pair<CustomIconBtn*, const char*>> buttons);

    // the ids of the checked records (their low 32 bits), in the order they were checked
    QList<int> m_lstCheckedId;

private:
    // a reload asked for and not yet run
    bool m_bReloadQueued = false;

protected:
    // The records' id of a row (its low 32 bits); rows are below rowCount().
    virtual int RowId(int nRow) const = 0;
};

/*
 * A table model that keeps the ids of checked rows in a list beside the base model's data, so
 * checks follow row ids rather than row positions. The check boxes in column 0 read and write that
 * list. The batch helpers turn the list into library batch records, run a caller's library call on
 * them and show the outcome. Reload runs a caller's query, clears the checks and restores the
 * scroll position. Failures are shown in the shared pop-up.
 */
#include "checked_id_model.h"

#include "custom_icon_btn.h"
#include "my_messag_box.h"
#include "pop_info.h"
#include "txt_err_code.h"

#include "ServiceManager.h"

#include <QScrollBar>
#include <QTableView>

CheckedIdModel::CheckedIdModel(QTableView* view, QObject* parent) : ModelEx(view, parent) {}

QVariant CheckedIdModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_lstCheckedId.contains(RowId(index.row())) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool CheckedIdModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0 && index.row() < rowCount()) {
        const int nId = RowId(index.row());
        // Any value other than unchecked counts as checked. Checking a row that is already checked
        // appends its id a second time, and removeOne then drops only one copy.
        if (value.toInt() == Qt::Unchecked)
            m_lstCheckedId.removeOne(nId);
        else
            m_lstCheckedId.append(nId);
        emit dataChanged(index, index);
    }
    // Returns true for any valid index, even for a role or column it ignores.
    return true;
}

void CheckedIdModel::ToggleAllChecks()
{
    const int nChecked = m_lstCheckedId.size();
    m_lstCheckedId.clear();
    const int nRows = rowCount();
    // A full list, with as many ids as rows, is cleared; otherwise every visible row becomes
    // checked. With 2 of 5 rows checked, all 5 visible ids are checked; with 5 of 5 checked, none
    // remain.
    if (nChecked != nRows) {
        for (int nRow = 0; nRow < nRows; ++nRow) {
            if (m_pView == nullptr || !m_pView->isRowHidden(nRow))
                m_lstCheckedId.append(RowId(nRow));
        }
    }
    Refresh();
}

void CheckedIdModel::BuildBatch(std::list<CBatchTaskResult>& lstBatch) const
{
    for (int nId : m_lstCheckedId) {
        CBatchTaskResult result;
        // Only the id is filled in; the same list goes to the call by reference and is then shown
        // by ShowBatchOutcome.
        result.m_lId = static_cast<long long>(nId);
        lstBatch.push_back(result);
    }
}

void CheckedIdModel::Reload(const std::function<int()>& query, FailedReload eFailed)
{
    QScrollBar* pScroll = m_pView != nullptr ? m_pView->verticalScrollBar() : nullptr;
    // The scroll position is taken before the query so it can be put back after the refresh.
    const int nScroll = pScroll != nullptr ? pScroll->value() : 0;
    const int nRet = query();
    if (nRet != 0) {
        // With any other FailedReload value, the checks survive a failed query.
        if (eFailed == ClearChecks)
            m_lstCheckedId.clear();
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        // The records are gone: the view must not keep rows that point past them.
        Refresh();
        return;
    }
    // A successful reload always drops every check.
    m_lstCheckedId.clear();
    Refresh();
    if (pScroll != nullptr)
        pScroll->setValue(nScroll);
}

void CheckedIdModel::QueueReload(const std::function<void()>& reload)
{
    // Several requests made before the event loop runs collapse into one reload, and only the
    // first request's function runs.
    if (m_bReloadQueued)
        return;
    m_bReloadQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, reload]() {
            // The flag is cleared before the reload runs, so a reload that queues another one is
            // not dropped.
            m_bReloadQueued = false;
            reload();
        },
        Qt::QueuedConnection);
}

bool CheckedIdModel::OneCheckedId(int& nId) const
{
    if (m_lstCheckedId.size() != 1) {
        ShowFailure(tr("Please select one item."));
        return false;
    }
    nId = m_lstCheckedId.first();
    return true;
}

bool CheckedIdModel::RunOnChecked(const QString& strConfirm,
                                  const std::function<int(std::list<CBatchTaskResult>&)>& call) const
{
    if (m_lstCheckedId.isEmpty()) {
        ShowFailure(tr("Please select at least one item."));
        return false;
    }
    // An empty text runs the call without asking; otherwise any dialog result other than 1 cancels
    // and returns false.
    if (!strConfirm.isEmpty() && MyMessagBox::ShowMsg(MyMessagBox::KindYesNo, strConfirm) != 1)
        return false;
    std::list<CBatchTaskResult> lstBatch;
    BuildBatch(lstBatch);
    const int nRet = call(lstBatch);
    ShowBatchOutcome(nRet, lstBatch);
    // True means the call was made, whatever its result.
    return true;
}

void CheckedIdModel::ShowBatchOutcome(int nRet, const std::list<CBatchTaskResult>& lstBatch)
{
    if (nRet != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
    else
        PopInfo::GetInstance()->ShowBatchResult(lstBatch, false);
}

void CheckedIdModel::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, std::string(), -1, std::string()));
}

void CheckedIdModel::SetToolIcons(std::initializer_list<std::pair<CustomIconBtn*, const char*>> buttons)
{
    for (const auto& button : buttons) {
        const QString strName = QString::fromLatin1(button.second);
        // Each name picks two resource images: a name such as "add" gives
        // :/pic/button/add_normal.png and :/pic/button/add_active.png, and the third icon is left
        // empty.
        button.first->SetIcons(QStringLiteral(":/pic/button/%1_normal.png").arg(strName),
                               QStringLiteral(":/pic/button/%1_active.png").arg(strName), QString());
    }
}

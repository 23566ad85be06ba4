#include "checked_id_model.h"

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
        if (value.toInt() == Qt::Unchecked)
            m_lstCheckedId.removeOne(nId);
        else
            m_lstCheckedId.append(nId);
        emit dataChanged(index, index);
    }
    return true;
}

void CheckedIdModel::ToggleAllChecks()
{
    const int nChecked = m_lstCheckedId.size();
    m_lstCheckedId.clear();
    const int nRows = rowCount();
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
        result.m_lId = static_cast<long long>(nId);
        lstBatch.push_back(result);
    }
}

void CheckedIdModel::Reload(const std::function<int()>& query)
{
    QScrollBar* pScroll = m_pView != nullptr ? m_pView->verticalScrollBar() : nullptr;
    const int nScroll = pScroll != nullptr ? pScroll->value() : 0;
    const int nRet = query();
    if (nRet != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nRet));
        // The records are gone: the view must not keep rows that point past them.
        Refresh();
        return;
    }
    m_lstCheckedId.clear();
    Refresh();
    if (pScroll != nullptr)
        pScroll->setValue(nScroll);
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

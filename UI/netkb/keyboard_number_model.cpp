/*
 * Keeps the checks as keyboard numbers in m_lstChecked and maps each row to its number through the
 * subclass, so a check follows its entry through sorting and filtering. Row swaps announced by the
 * base model's changePos reach the subclass's list through OnChangePos. The panel reads and clears
 * the checked numbers for Edit and Delete.
 */
#include "keyboard_number_model.h"

#include <QTableView>

KeyboardNumberModel::KeyboardNumberModel(QTableView* view, QObject* parent) : ModelEx(view, parent)
{
    // A direct connection, so the subclass's list is swapped inside the same call that emits
    // changePos.
    connect(this, &ModelEx::changePos, this, &KeyboardNumberModel::OnChangePos, Qt::DirectConnection);
}

int KeyboardNumberModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : EntryCount();
}

QVariant KeyboardNumberModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= EntryCount())
        return QVariant();
    if (role == Qt::CheckStateRole) {
        if (index.column() != 0)
            return QVariant();
        // A row is checked when its entry's number is among the checked numbers, so entries that
        // share a number share one check.
        return m_lstChecked.contains(NumberAt(index.row())) ? Qt::Checked : Qt::Unchecked;
    }
    return ModelEx::data(index, role);
}

bool KeyboardNumberModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= EntryCount())
        return false;
    // Other roles and columns report success but store nothing.
    if (role != Qt::CheckStateRole || index.column() != 0)
        return true;
    const int nNumber = NumberAt(index.row());
    const int nState = value.toInt();
    if (nState == Qt::Unchecked) {
        m_lstChecked.removeOne(nNumber);
        NotifyCheckChanged(index);
    } else if (nState == Qt::Checked) {
        // A number is held once, so that one ticked row never counts as two for Edit.
        if (!m_lstChecked.contains(nNumber))
            m_lstChecked.append(nNumber);
        NotifyCheckChanged(index);
    }
    return true;
}

void KeyboardNumberModel::ToggleCheckAll()
{
    const int nCount = EntryCount();
    // Only counts are compared. With 5 entries, 2 of them hidden by the filter and 3 checked, 3 is
    // not 5, so a press checks the 3 shown rows. The next press does the same again, since the
    // count is still 3.
    const bool bAllChecked = m_lstChecked.size() == nCount;
    m_lstChecked.clear();
    if (!bAllChecked) {
        for (int row = 0; row < nCount; ++row) {
            if (m_pView == nullptr || !m_pView->isRowHidden(row))
                m_lstChecked.append(NumberAt(row));
        }
    }
    Refresh();
}

int KeyboardNumberModel::FindEntry(int nNumber, QList<int>& lstUsed) const
{
    int nPos = -1;
    const int nCount = EntryCount();
    for (int i = 0; i < nCount; ++i) {
        // When numbers repeat, the last match wins. The loop still runs to the end so that lstUsed
        // gets every number.
        if (NumberAt(i) == nNumber)
            nPos = i;
        lstUsed.append(NumberAt(i));
    }
    return nPos;
}

int KeyboardNumberModel::RemoveChecked(const std::function<int(int)>& remove)
{
    // Gathered first: removing changes the list being searched.
    QList<int> lstGone;
    const int nCount = EntryCount();
    for (int nNumber : qAsConst(m_lstChecked)) {
        for (int i = 0; i < nCount; ++i) {
            // A checked number that is no longer in the list is never passed to remove.
            if (NumberAt(i) == nNumber)
                lstGone.append(nNumber);
        }
    }
    for (int nNumber : qAsConst(lstGone)) {
        const int rc = remove(nNumber);
        if (rc != 0)
            return rc;
        RemoveNumber(nNumber);
    }
    return 0;
}

void KeyboardNumberModel::OnChangePos(int a, int b)
{
    SwapEntries(a, b);
}

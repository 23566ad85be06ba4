/*
 * Shows a page-owned user list as a check, name and level table, and keeps the checks as user ids
 * rather than row numbers. data and setData read and write that id list in column 0.
 * ToggleAllChecked rebuilds the list from the rows the view shows. OnChangePos, tied to the base's
 * changePos signal, swaps entries in the page's list, so each check stays with its user.
 */
#include "user_model.h"

#include "user_info.h"

#include <QTableView>

UserModel::UserModel(QTableView* view, QList<CUserBean>* pUsers, QObject* parent)
    : ModelEx(view, parent), m_pUsers(pUsers)
{
    m_lstHeader << tr("√") << tr("Username") << tr("User Level");
    connect(this, &ModelEx::changePos, this, &UserModel::OnChangePos, Qt::DirectConnection);
}

int UserModel::rowCount(const QModelIndex& parent) const
{
    // A null list reads as empty.
    return parent.isValid() || !m_pUsers ? 0 : m_pUsers->size();
}

int UserModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant UserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CUserBean& user = m_pUsers->at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return QString();
        case 1:
            return QString::fromStdString(user.m_strUserName);
        case 2:
            return UserInfo::GetUserLevelName(user.m_nLevel);
        default:
            return QVariant();
        }
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_lstChecked.contains(user.m_lUserId) ? Qt::Checked : Qt::Unchecked;
    return ModelEx::data(index, role);
}

bool UserModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == 0 && index.row() < rowCount()) {
        const qint64 lId = m_pUsers->at(index.row()).m_lUserId;
        if (value.toInt() == Qt::Unchecked) {
            // removeAll drops every copy, so an id appended twice is still cleared by one uncheck.
            m_lstChecked.removeAll(lId);
        } else if (value.toInt() == Qt::Checked) {
            m_lstChecked.append(lId);
        } else {
            // A partly checked value, or any other value, changes nothing and emits nothing.
            return true;
        }
        emit dataChanged(index, index);
    }
    return true;
}

void UserModel::ToggleAllChecked()
{
    bool bAllShownChecked = true;
    for (int r = 0; r < rowCount(); ++r) {
        if (m_pView && m_pView->isRowHidden(r))
            continue;
        if (!m_lstChecked.contains(m_pUsers->at(r).m_lUserId)) {
            bAllShownChecked = false;
            break;
        }
    }
    // Example: four rows, row 2 hidden, and the ids of rows 0, 1 and 3 checked. Every shown row is
    // checked, so the list ends empty. If row 3 were unchecked instead, the list would end as rows
    // 0, 1 and 3, and a check on hidden row 2 is dropped either way.
    m_lstChecked.clear();
    if (!bAllShownChecked) {
        for (int r = 0; r < rowCount(); ++r) {
            if (!m_pView || !m_pView->isRowHidden(r))
                m_lstChecked.append(m_pUsers->at(r).m_lUserId);
        }
    }
    Refresh();
}

void UserModel::OnChangePos(int a, int b)
{
    if (a >= 0 && b >= 0 && a < m_pUsers->size() && b < m_pUsers->size())
        m_pUsers->swapItemsAt(a, b);
}

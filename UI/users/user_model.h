#pragma once
// The user list's table: check, name, level. Checks belong to user ids, so sorting keeps them.

#include "modelex.h"

#include "SessionBeans.h"

#include <QList>

class UserModel : public ModelEx
{
    Q_OBJECT

public:
    UserModel(QTableView* view, QList<CUserBean>* pUsers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Checks exactly the shown rows unless every shown row is checked; then unchecks all.
    void ToggleAllChecked();

    // the rows (the page's, not owned)
    QList<CUserBean>* m_pUsers;
    // the checked users' ids, in the order they were checked
    QList<qint64> m_lstChecked;

public slots:
    void OnChangePos(int a, int b);
};

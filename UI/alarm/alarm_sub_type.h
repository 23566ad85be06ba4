#pragma once
// The modal choice of alarm sub types that narrow the alarm history: a tree of the sub types not
// yet chosen, grouped by alarm control panel and door access control, and the table of the
// chosen ones (at most 16). The caller sets its list, runs the dialog and reads the list back
// only when the dialog was accepted.

#include "dialogex.h"

#include <QList>
#include <QString>

class AlarmSubTypeModel;
class TreeModel;

namespace Ui {
class AlarmSubType;
}

class AlarmSubType : public DialogEx
{
    Q_OBJECT

public:
    // At most this many sub types can be chosen.
    static const int kMaxSelected = 16;

    explicit AlarmSubType(QWidget* parent = nullptr);
    ~AlarmSubType() override;

    void SetSelected(const QList<qint64>& lstSelected);
    // The chosen ids in the order the table shows them.
    void GetSelected(QList<qint64>& lstSelected) const;

private slots:
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void on_FilterAlarm(QString str);
    void on_FilterList(QString str);
    void onTableViewHeaderClicked(int column);
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void LoadTree();
    // A rebuild after a change of the selection keeps the tree's filter.
    void ReloadTree();

    // the form
    Ui::AlarmSubType* ui;
    // the tree of sub types still to choose and its filter
    TreeModel* m_pTreeModel;
    QString m_strTreeFilter;
    // the chosen ids and their table
    QList<qint64> m_lstSelected;
    AlarmSubTypeModel* m_pTableModel;
};

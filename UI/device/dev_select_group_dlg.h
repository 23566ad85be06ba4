#pragma once
// The modal picker of one device group: every group in a filterable list, and a new group made
// on the spot. The caller reads m_nGroupId after an accepted dialog.

#include "dialogex.h"

#include "SvcTypes.h"

#include <QString>

class TreeModel;

namespace Ui {
class DevSelectGroupDlg;
}

class DevSelectGroupDlg : public DialogEx
{
    Q_OBJECT

public:
    explicit DevSelectGroupDlg(QWidget* parent = nullptr);
    ~DevSelectGroupDlg() override;

    // the chosen group, valid after the dialog was accepted; the default group until then
    ORG_ID m_nGroupId;

private slots:
    void on_okBtn_clicked();
    void on_cancleBtn_clicked();
    void on_addBtn_clicked();
    void onFilterGroup(QString strText);

private:
    void RefreshGroupTree();

    // the form and the model of its group list
    Ui::DevSelectGroupDlg* ui;
    TreeModel* m_pModel;
};

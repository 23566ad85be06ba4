#pragma once
// "Add Alarm Type": the sub-types the catalogue names for one group (alarm control panel or door
// access control) with check boxes, the group's chosen ones checked. OK hands the new choice of
// that group to the library; the other group's choice goes back as it was read.

#include "dialogex.h"

class TreeModel;

namespace Ui {
class AlarmConfigSubType;
}

class AlarmConfigSubType : public DialogEx
{
    Q_OBJECT

public:
    // nMode 1 the alarm-control-panel group, 0 the door-access-control group.
    AlarmConfigSubType(int nMode, QWidget* parent = nullptr);
    ~AlarmConfigSubType() override;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_FilterAlarm(QString text);

private:
    // the mode: true the alarm control panel, false door access control
    bool m_bPanelMode;
    // the form
    Ui::AlarmConfigSubType* ui;
    // the sub-type tree
    TreeModel* m_pTreeModel;
    // the result of reading the catalogue: without it OK cannot tell which ids it lists
    int m_nCatalogResult;
};

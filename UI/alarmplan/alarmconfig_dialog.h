#pragma once
// The alarm-plan wizard: "Basic Info", "Alarm Source" and "Trigger Actions" over one plan, read
// from the library when editing and stored by OK.

#include "dialogex.h"

#include "AlarmBeans.h"

class AlarmConfigLinkAction;
class AlarmConfigLinkInfo;
class AlarmConfigSource;

namespace Ui {
class AlarmConfigDialog;
}

class AlarmConfigDialog : public DialogEx
{
    Q_OBJECT

public:
    // -1 adds a plan; any other id edits that plan.
    AlarmConfigDialog(int nPlanId, QWidget* parent = nullptr);
    ~AlarmConfigDialog() override;

    // A plan that could not be read is not offered: its error has shown, and the wizard
    // returns Rejected without opening.
    int exec() override;

    // Steps 0 to 2; a step above 0 first needs a name the library takes, step 2 a source.
    void SetStep(int nStep);
    bool CheckAlarmSource();

public slots:
    void on_btnGlobal_clicked();
    void on_btnSrc_clicked();
    void on_btnLink_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // the form
    Ui::AlarmConfigDialog* ui;
    // adding a new plan, and the id the wizard was opened with
    bool m_bAdd;
    int m_nPlanId;
    // the result of reading the plan (0 when adding)
    int m_nReadResult;
    // the plan being edited
    CAlarmPlanBean m_plan;
    // the step pages
    AlarmConfigLinkInfo* m_pLinkInfo;
    AlarmConfigSource* m_pSource;
    AlarmConfigLinkAction* m_pLinkAction;
};

#pragma once
// The recording-schedule page: a tree of the cameras whose local recording plan can be set, and
// for the selected one its plan switch, the week editor, Save and Copy To. Every change reaches
// the camera through the library only; a changed plan is offered for saving before it is left.

#include "page_form.h"

#include "ScheduleBeans.h"
#include "SvcTypes.h"

namespace Ui {
class RecPlanForm;
}

class RecPlanForm : public PageForm
{
    Q_OBJECT

public:
    explicit RecPlanForm(QWidget* parent = nullptr);
    ~RecPlanForm() override;

    void InitPage() override;

private slots:
    void OnSelChanged();
    void on_openCheckBox_clicked();
    void on_oLocalSaveBtn_clicked();
    void on_oLocalCopyBtn_clicked();
    void on_localStorageBtn_clicked();

private:
    // Leaves the camera shown (asking to save its changes) and shows chn; -1 shows none.
    void SelectCamera(CHN_ID chn);
    void AskSaveChanges();
    void SetControlsEnabled(bool b);
    // The plan switched off: the switch, Save and Copy To stay usable, the rest does not.
    void EnterPlanOff();

    // the form
    Ui::RecPlanForm* ui;
    // the camera's plan as last read or stored by this page, and the one being edited
    CLocalRecordPlanBean m_savedPlan;
    CLocalRecordPlanBean m_workPlan;
    // the camera shown (-1 none) and its device
    CHN_ID m_chnId;
    DEV_ID m_devId;
};

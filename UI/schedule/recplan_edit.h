#pragma once
// The editor of one week plan: a template menu on top, the week table in the middle and the
// holiday, plan switch and save controls below. A page uses it to edit a camera's plan (mode 0),
// the template dialog to edit the stored templates (mode 1), and mode 2 adds the plan switch and
// linked resources. The editor never stores a camera plan itself: its host reads the plan out.

#include "plan_model.h"

#include "ScheduleBeans.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QActionGroup;

namespace Ui {
class RecPlanEdit;
}

class RecPlanEdit : public QWidget
{
    Q_OBJECT

public:
    explicit RecPlanEdit(QWidget* parent = nullptr);
    ~RecPlanEdit() override;

    void SetMode(int nMode);
    void SetPlan(const CPlanBean& plan);
    void GetPlan(CPlanBean& plan) const;
    void SetEditable(bool b);
    void ResetPlan();
    // Call before SetPlan: the rows follow at the next rebuild.
    void SetHolidayEnabled(bool b);
    void SetPlanEnabled(bool b);
    bool IsPlanEnabled() const;
    bool CheckInput();
    void SetResources(const QStringList& lstResources);
    void UpdateHolidayButton(bool b);
    void ResetRowHeights();

    void LoadTemplates();
    void LoadTemplate(int nIndex);
    void RefreshRows();
    void UpdateCopyToItems();

signals:
    // Asks the host to store m_workTemplate; the host sets bResult when it did.
    void click_ok(bool& bResult);

public slots:
    void OnActionTriggered(QAction* pAction);

private slots:
    void on_oAddHolidayBtn_clicked();
    void on_oRenameBtn_clicked();
    void on_oClearBtn_clicked();
    void OnDelRow();
    void on_oEditTemp_clicked();
    void on_oSaveBtn_clicked();

private:
    // The template dialog stores the working template of the editor it hosts.
    friend class TemplateDlg;

    // the form
    Ui::RecPlanEdit* ui;
    // the template as last loaded or saved, and the one being edited (the table shows its plan)
    CPlanTemplateBean m_savedTemplate;
    CPlanTemplateBean m_workTemplate;
    // 0 page, 1 template dialog, 2 plan with switch and resources
    int m_nMode;
    // the table's rows and their model
    PlanRows m_rows;
    PlanModel* m_pModel;
    // the template menu: its group and its entries by template id (null where none is listed)
    QActionGroup* m_pActionGroup;
    QAction* m_actions[20];
    int m_nCurTemplate;
    // dated holidays are offered
    bool m_bHolidayEnabled;
};

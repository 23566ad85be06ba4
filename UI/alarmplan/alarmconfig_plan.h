#pragma once
// The "Alarm Plan" tab: every alarm plan with its time template and status. Add and Edit open
// the plan wizard; Delete, Enable and Disable act on the checked plans in one batch call.

#include <QList>
#include <QModelIndex>
#include <QWidget>

class AlarmConfigPlanModel;
class CAlarmPlanInfo;

namespace Ui {
class AlarmConfigPlan;
}

class AlarmConfigPlan : public QWidget
{
    Q_OBJECT

public:
    explicit AlarmConfigPlan(QWidget* parent = nullptr);
    ~AlarmConfigPlan() override;

    void InitPage();
    // Loads every plan; afterwards no plan is checked, also when the load failed.
    void RefreshPlans();

public slots:
    void mouseEnterEncView(QModelIndex index);
    void onAlarmTableViewHeaderClicked(int nColumn);
    void onFilter(QString str);
    void showContextMenu(QPoint pos);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnEnable_clicked();
    void on_btnDisable_clicked();

private:
    void EnablePlans(int bEnable);
    // Runs the wizard; reloads when it stored the plan.
    void RunWizard(int nPlanId);

    // the plans shown, in the table's order
    QList<CAlarmPlanInfo>* m_pPlans;
    // the form and its model
    Ui::AlarmConfigPlan* ui;
    AlarmConfigPlanModel* m_pModel;
};

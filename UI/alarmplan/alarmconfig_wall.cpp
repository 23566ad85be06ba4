/*
 * Lists every alarm-to-wall task in a checkable table and runs add, edit and delete on them. The
 * widget owns the task list that the model reads. RefreshTasks refills that list from the service
 * through the model's Reload. Both an accepted editor and a completed delete end in that reload.
 */
#include "alarmconfig_wall.h"

#include "ui_alarmconfig_wall.h"

#include "alarmconfig_wall_model.h"
#include "alarmconfig_walldlg.h"
#include "my_messag_box.h"
#include "search_edit.h"

#include "ServiceManager.h"

#include <QHeaderView>

AlarmConfigWall::AlarmConfigWall(QWidget* parent)
    : QWidget(parent), m_pTasks(new QList<CVideoWallSceneInfo>), ui(new Ui::AlarmConfigWall), m_pModel(nullptr)
{
    ui->setupUi(this);
    ui->ToolPanel->setObjectName(QStringLiteral("frame_bkg_white"));
    CheckedIdModel::SetToolIcons({{ui->btnAdd, "add"}, {ui->btnEdit, "edit"}, {ui->btnDel, "del"}});

    // The model has no parent, so the destructor deletes it, before the task list it reads.
    m_pModel = new AlarmConfigWallModel(ui->oTableView, m_pTasks, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);
    ui->oTableView->setColumnWidth(2, 150);

    // The hover highlight follows the row the pointer enters.
    connect(ui->oTableView, &QTableView::entered, this, &AlarmConfigWall::mouseEnterEncView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigWall::onAlarmTableViewHeaderClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigWall::onFilter);
    // Loads at construction, so the table is already filled before InitPage, which does nothing.
    RefreshTasks();
}

AlarmConfigWall::~AlarmConfigWall()
{
    delete ui;
    delete m_pModel;
    delete m_pTasks;
}

void AlarmConfigWall::InitPage() {}

void AlarmConfigWall::RefreshTasks()
{
    m_pModel->Reload(
        [this]() {
            // The list is cleared first, so a failed load leaves an empty table rather than the
            // old tasks; the nonzero code is returned to Reload.
            m_pTasks->clear();
            std::list<CVideoWallSceneInfo> lstTask;
            const int nRet = CServiceManager::GetInstance()->AlarmGetAllTasks(lstTask);
            if (nRet != 0)
                return nRet;
            for (const CVideoWallSceneInfo& task : lstTask)
                m_pTasks->append(task);
            return 0;
        },
        // The table empties: checks kept now would make the tool row act on tasks nobody sees.
        CheckedIdModel::ClearChecks);
}

void AlarmConfigWall::mouseEnterEncView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void AlarmConfigWall::onAlarmTableViewHeaderClicked(int nColumn)
{
    if (nColumn == 0)
        m_pModel->CheckAll();
}

void AlarmConfigWall::onFilter(QString str)
{
    m_pModel->Filter(str);
}

void AlarmConfigWall::showContextMenu(QPoint pos)
{
    Q_UNUSED(pos);
    // No menu: the tool row holds every command.
    const QModelIndex index = ui->oTableView->currentIndex();
    Q_UNUSED(index);
}

void AlarmConfigWall::RunEditor(int nTaskId)
{
    // A task id of -1 makes the editor add a new task; a wall id of -1 opens it with no wall
    // chosen.
    AlarmConfigWallDlg dlg(nTaskId, -1, this);
    if (dlg.exec() == QDialog::Accepted)
        RefreshTasks();
}

void AlarmConfigWall::on_btnAdd_clicked()
{
    RunEditor(-1);
}

void AlarmConfigWall::on_btnEdit_clicked()
{
    int nChecked = 0;
    if (!m_pModel->OneCheckedId(nChecked))
        return;
    // The check must still name a loaded task. Checks are ids, compared through the same int cast
    // that RowId uses.
    for (const CVideoWallSceneInfo& task : *m_pTasks) {
        if (static_cast<int>(task.m_lSceneId) == nChecked) {
            RunEditor(nChecked);
            return;
        }
    }
}

void AlarmConfigWall::on_btnDel_clicked()
{
    // The checked tasks go to the service as one batch; the list reloads only when RunOnChecked
    // returns true.
    if (!m_pModel->RunOnChecked(tr("Deleting the task(s) may affect existing services. Continue?"),
                                [](std::list<CBatchTaskResult>& lstBatch) {
                                    return CServiceManager::GetInstance()->AlarmDelTask(lstBatch);
                                }))
        return;
    RefreshTasks();
}

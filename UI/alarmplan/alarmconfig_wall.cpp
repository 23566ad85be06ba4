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
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"),
                         QString());
    ui->btnEdit->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"),
                          QStringLiteral(":/pic/button/edit_active.png"), QString());
    ui->btnDel->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                         QString());

    m_pModel = new AlarmConfigWallModel(ui->oTableView, m_pTasks, nullptr);
    ui->oTableView->setModel(m_pModel);
    ui->oTableView->setColumnWidth(0, 20);
    ui->oTableView->setColumnWidth(1, 150);
    ui->oTableView->setColumnWidth(2, 150);

    connect(ui->oTableView, &QTableView::entered, this, &AlarmConfigWall::mouseEnterEncView);
    connect(ui->oTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmConfigWall::onAlarmTableViewHeaderClicked);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigWall::onFilter);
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
    m_pModel->Reload([this]() {
        m_pTasks->clear();
        std::list<CVideoWallSceneInfo> lstTask;
        const int nRet = CServiceManager::GetInstance()->AlarmGetAllTasks(lstTask);
        if (nRet != 0) {
            // The table empties: checks kept now would make Edit and Delete act on tasks nobody
            // sees.
            m_pModel->m_lstCheckedId.clear();
            return nRet;
        }
        for (const CVideoWallSceneInfo& task : lstTask)
            m_pTasks->append(task);
        return 0;
    });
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
    if (m_pModel->m_lstCheckedId.size() != 1) {
        CheckedIdModel::ShowFailure(tr("Please select one item."));
        return;
    }
    for (const CVideoWallSceneInfo& task : *m_pTasks) {
        const int nId = static_cast<int>(task.m_lSceneId);
        if (m_pModel->m_lstCheckedId.contains(nId)) {
            RunEditor(nId);
            return;
        }
    }
}

void AlarmConfigWall::on_btnDel_clicked()
{
    if (m_pModel->m_lstCheckedId.isEmpty()) {
        CheckedIdModel::ShowFailure(tr("Please select at least one item."));
        return;
    }
    if (MyMessagBox::ShowMsg(MyMessagBox::KindYesNo,
                             tr("Deleting the task(s) may affect existing services. Continue?")) != 1)
        return;
    std::list<CBatchTaskResult> lstBatch;
    m_pModel->BuildBatch(lstBatch);
    const int nRet = CServiceManager::GetInstance()->AlarmDelTask(lstBatch);
    CheckedIdModel::ShowBatchOutcome(nRet, lstBatch);
    RefreshTasks();
}

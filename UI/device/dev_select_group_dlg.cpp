/*
 * Builds the group picker. The constructor styles the form, sets a tree model on the group list,
 * fills it and wires the search box to the model's filter. RefreshGroupTree rebuilds the list from
 * the library's groups, both at construction and after a group is added here. OK copies the
 * current item's id into m_nGroupId before accepting. The destructor detaches the view from the
 * model before deleting it.
 */
#include "dev_select_group_dlg.h"

#include "device_group_util.h"
#include "dialog_title.h"
#include "pop_info.h"
#include "search_edit.h"
#include "treemodel.h"
#include "treeviewex.h"
#include "ui_dev_select_group_dlg.h"

#include "ServiceManager.h"

#include <QIcon>

#include <list>

// 1 is the id that DeviceGroupUtil::DisplayName shows under the default group's name.
DevSelectGroupDlg::DevSelectGroupDlg(QWidget* parent)
    : DialogEx(parent), m_nGroupId(1), ui(new Ui::DevSelectGroupDlg), m_pModel(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_pTitle->SetMaxBtnVisible(false);
    // Names for the style sheet; the slots stay connected by the form's names.
    ui->okBtn->setObjectName(QStringLiteral("btnPublic"));
    ui->cancleBtn->setObjectName(QStringLiteral("btnCancel"));
    ui->addBtn->setIcon(QIcon(QStringLiteral(":/pic/button/add_normal.png")));
    ui->frame->setFrameShape(QFrame::NoFrame);

    m_pModel = new TreeModel(ui->oGroupTree, false, false, false, false, 0, nullptr);
    ui->oGroupTree->setModel(m_pModel);
    RefreshGroupTree();
    connect(ui->oGroupFilter, &SearchEdit::input_changed, this, &DevSelectGroupDlg::onFilterGroup);
}

DevSelectGroupDlg::~DevSelectGroupDlg()
{
    // The search box reports its last text while it goes; the model must not be reached then.
    disconnect(ui->oGroupFilter, nullptr, this, nullptr);
    // The view is detached first so it never holds the model after the delete below.
    ui->oGroupTree->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void DevSelectGroupDlg::RefreshGroupTree()
{
    // A plain rebuild: a new group appears unselected.
    m_pModel->BeginUpdate(false);
    std::list<CGroupBean> lstGroup;
    // A result of 0 is success; on failure the list stays empty, and EndUpdate still runs so the
    // BeginUpdate above is always paired.
    if (CServiceManager::GetInstance()->GroupQueryElement(lstGroup, 1) == 0) {
        for (const CGroupBean& group : lstGroup) {
            TreeItem prototype;
            // The id is stored as an int and read back with toInt in on_okBtn_clicked; for
            // example, group 7 gives QVariant(7) and then m_nGroupId 7.
            prototype.m_bean.m_varData = static_cast<int>(group.m_lGroupId);
            prototype.m_bean.m_strText = DeviceGroupUtil::DisplayName(group.m_lGroupId, group.m_strGroupName);
            prototype.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
            m_pModel->AddItem(prototype, nullptr);
        }
    }
    m_pModel->EndUpdate(false, false);
    // Re-applying the current filter keeps a typed search in effect over the rebuilt rows, for
    // example after a group was added while text was in the box.
    m_pModel->SetFilter(m_pModel->GetFilter());
}

void DevSelectGroupDlg::onFilterGroup(QString strText)
{
    m_pModel->SetFilter(strText);
}

void DevSelectGroupDlg::on_okBtn_clicked()
{
    const TreeItem* item = ui->oGroupTree->GetCurrentItem();
    // With no current item the dialog stays open and m_nGroupId keeps its value.
    if (!item) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(1, tr("Please select a group."), "", -1, ""));
        return;
    }
    m_nGroupId = static_cast<ORG_ID>(item->m_bean.m_varData.toInt());
    accept();
}

void DevSelectGroupDlg::on_cancleBtn_clicked()
{
    close();
}

void DevSelectGroupDlg::on_addBtn_clicked()
{
    // The tree is rebuilt only when a group was added; a cancel or a refused name leaves it as it
    // is.
    if (DeviceGroupUtil::AddGroupByName(this))
        RefreshGroupTree();
}

/*
 * Lets the operator choose alarm sub types. The tree offers every sub type the service lists,
 * except those already chosen, under two group roots. The table shows m_lstSelected through
 * AlarmSubTypeModel, which reads that list by pointer. Add moves ticked tree items into the list
 * up to kMaxSelected, and Delete removes ticked table rows. After each change the table refreshes
 * first and then the tree is rebuilt, so a chosen id never shows in the tree. The tree filter is
 * kept here so rebuilds can reapply it, while the table filter lives in the model.
 */
#include "alarm_sub_type.h"

#include "alarm_sub_type_model.h"
#include "pop_info.h"
#include "treemodel.h"
#include "ui_alarm_sub_type.h"

#include "ServiceManager.h"

#include <QHeaderView>

namespace {

// the group nodes' data
const int kGroupPanel = 0;
const int kGroupDoor = 1;

// The kind goes straight through as PopMsg's first argument; the other fields stay empty or -1.
void ShowInfo(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, "", -1, ""));
}

} // namespace

AlarmSubType::AlarmSubType(QWidget* parent)
    : DialogEx(parent), ui(new Ui::AlarmSubType), m_pTreeModel(nullptr), m_pTableModel(nullptr)
{
    ui->setupUi(this);
    ui->btnAlarmType->setObjectName(QStringLiteral("PanelCtrl"));
    ui->btnAdd->setFixedWidth(60);
    ui->btnAdd->setIcon(QIcon(QStringLiteral(":/pic/widget/import_normal.png")));
    ui->btnAdd->setIconSize(QSize(60, 24));
    ui->btnAdd->setObjectName(QStringLiteral("btnStep1"));
    ui->btnDel->setObjectName(QStringLiteral("IconToolBtn_Del"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmSubType::on_FilterAlarm);
    connect(ui->oListSearch, &SearchEdit::input_changed, this, &AlarmSubType::on_FilterList);

    m_pTreeModel = new TreeModel(ui->oAlarmTypeTree, true, false, false, false, 0, this);
    ui->oAlarmTypeTree->setModel(m_pTreeModel);
    LoadTree();

    // The model reads m_lstSelected by pointer, so the table is empty until SetSelected, and each
    // later change shows only after Refresh.
    m_pTableModel = new AlarmSubTypeModel(ui->oAlarmList, &m_lstSelected, this);
    ui->oAlarmList->setModel(m_pTableModel);
    ui->oAlarmList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->oAlarmList->setColumnWidth(0, 20);
    ui->oAlarmList->setColumnWidth(1, 150);

    ui->label->setText(tr("Note: Up to %1 alarm sub types are allowed.").arg(kMaxSelected));
    // A press on the tick column's header ticks or unticks every shown row at once.
    connect(ui->oAlarmList->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AlarmSubType::onTableViewHeaderClicked);
}

AlarmSubType::~AlarmSubType()
{
    delete ui;
}

// Ticks of the old list are dropped before the table refreshes, and the tree is rebuilt so the
// newly chosen ids leave it.
void AlarmSubType::SetSelected(const QList<qint64>& lstSelected)
{
    m_lstSelected = lstSelected;
    m_pTableModel->ClearChecked();
    m_pTableModel->Refresh();
    ReloadTree();
}

void AlarmSubType::GetSelected(QList<qint64>& lstSelected) const
{
    lstSelected = m_lstSelected;
}

// Each id goes under the door root when IsDoorSubType holds (e.g. 100450) and under the panel root
// otherwise (e.g. 100300). Ids already chosen are left out, and so are ids whose name lookup
// returns non-zero.
void AlarmSubType::LoadTree()
{
    m_pTreeModel->BeginUpdate(false);
    TreeItem group;
    group.m_strIcon = QStringLiteral(":/pic/widget/folder_expand.png");
    group.m_bean.m_nNodeType = TREE_NODE_ALARM_GROUP;
    group.m_bean.m_varData = kGroupPanel;
    group.m_bean.m_strText = tr("Alarm Control Panel");
    TreeItem* pPanel = m_pTreeModel->AddItem(group, nullptr);
    group.m_bean.m_varData = kGroupDoor;
    group.m_bean.m_strText = tr("Door Access Control");
    TreeItem* pDoor = m_pTreeModel->AddItem(group, nullptr);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<long long> lstAll;
    pSvc->AlarmGetSubTypeList(lstAll);
    for (long long lId : lstAll) {
        if (m_lstSelected.contains(lId))
            continue;
        std::string strName;
        if (pSvc->AlarmGetSubTypeName(lId, strName) != 0)
            continue;
        TreeItem node;
        node.m_bean.m_nNodeType = TREE_NODE_ALARM_TYPE;
        node.m_bean.m_varData = static_cast<int>(lId);
        node.m_bean.m_strText = QString::fromUtf8(strName.c_str());
        m_pTreeModel->AddItem(node, AlarmSubTypeModel::IsDoorSubType(lId) ? pDoor : pPanel);
    }
    m_pTreeModel->EndUpdate(true, false);
}

void AlarmSubType::ReloadTree()
{
    LoadTree();
    if (!m_strTreeFilter.isEmpty())
        m_pTreeModel->SetFilter(m_strTreeFilter);
}

void AlarmSubType::on_btnAdd_clicked()
{
    const QString strLimit = tr("The number of selected alarm sub types reached the upper limit.");
    if (m_lstSelected.size() >= kMaxSelected) {
        ShowInfo(1, strLimit);
        return;
    }
    QList<qlonglong> lstChecked;
    m_pTreeModel->GetCheckedIds(lstChecked, TREE_NODE_ALARM_TYPE, true, true);
    if (lstChecked.isEmpty()) {
        ShowInfo(1, tr("Please select at least one item."));
        return;
    }
    // Ids are appended in the order the tree returns them until the limit. With 14 chosen and 5
    // ticked, two are added, the limit message shows, and the other three stay in the tree after
    // the rebuild.
    for (int i = 0; i < lstChecked.size(); ++i) {
        if (m_lstSelected.size() >= kMaxSelected) {
            ShowInfo(1, strLimit);
            break;
        }
        m_lstSelected.append(lstChecked.at(i));
    }
    m_pTableModel->Refresh();
    ReloadTree();
}

void AlarmSubType::on_btnDel_clicked()
{
    const QList<qint64> lstChecked = m_pTableModel->GetCheckedIds();
    if (lstChecked.isEmpty()) {
        ShowInfo(0, tr("Please select at least one item."));
        return;
    }
    // removeAll also drops an id held more than once. The ticks are cleared because their rows are
    // gone.
    for (qint64 lId : lstChecked)
        m_lstSelected.removeAll(lId);
    m_pTableModel->ClearChecked();
    m_pTableModel->Refresh();
    ReloadTree();
}

void AlarmSubType::on_FilterAlarm(QString str)
{
    m_pTreeModel->SetFilter(str);
    // Remembered so ReloadTree can reapply it after each rebuild.
    m_strTreeFilter = str;
}

void AlarmSubType::on_FilterList(QString str)
{
    m_pTableModel->Filter(str);
}

void AlarmSubType::onTableViewHeaderClicked(int column)
{
    if (column != 0)
        return;
    const int nRows = m_pTableModel->rowCount();
    // Rows map to m_lstSelected one to one, in list order. If every row is ticked, the press
    // clears all ticks. Otherwise only rows the filter leaves shown get ticked: 3 of 4 ticked with
    // none hidden gives all 4.
    const bool bAllChecked = nRows > 0 && m_pTableModel->GetCheckedIds().size() == nRows;
    m_pTableModel->ClearChecked();
    if (!bAllChecked) {
        QList<qint64> lstShown;
        for (int row = 0; row < nRows; ++row) {
            if (!ui->oAlarmList->isRowHidden(row))
                lstShown.append(m_lstSelected.at(row));
        }
        m_pTableModel->SetChecked(lstShown);
    }
    m_pTableModel->Refresh();
}

void AlarmSubType::on_btnOK_clicked()
{
    accept();
}

void AlarmSubType::on_btnCancel_clicked()
{
    reject();
}

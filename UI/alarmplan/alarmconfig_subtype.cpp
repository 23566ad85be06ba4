/*
 * Builds a checkable tree of the alarm sub-types that belong to one group. On OK it writes that
 * group's new choice back together with the other group's list. The constructor reads the
 * catalogue, keeps the ids of its own group that have a name, and checks those the service reports
 * as chosen. The result of reading the catalogue is kept so that OK can refuse to store an
 * incomplete list. OK reads both groups again, merges the tree's checks into its own group, and
 * hands both lists to the service in one call.
 */
#include "alarmconfig_subtype.h"

#include "ui_alarmconfig_subtype.h"

#include "alarm_sub_type_model.h"
#include "checked_id_model.h"
#include "search_edit.h"
#include "treemodel.h"
#include "txt_err_code.h"

#include "ServiceManager.h"
#include "SvcTypes.h"

#include <QSet>

#include <algorithm>

namespace {

void ShowError(int nCode)
{
    // Turns a service error code into its text and shows it as a failure message.
    CheckedIdModel::ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nCode));
}

} // namespace

AlarmConfigSubType::AlarmConfigSubType(int nMode, QWidget* parent)
    : DialogEx(parent), m_bPanelMode(nMode != 0), ui(new Ui::AlarmConfigSubType), m_pTreeModel(nullptr),
      m_nCatalogResult(0)
{
    ui->setupUi(this);
    setWindowTitle(tr("Add Alarm Type"));
    ui->btnOK->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pTreeModel = new TreeModel(ui->oAlarmTypeTree, true, false, false, false, 0, nullptr);
    ui->oAlarmTypeTree->setModel(m_pTreeModel);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AlarmConfigSubType::on_FilterAlarm);

    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<long long> lstCatalog;
    // The result is stored, not shown here; OK reports it and refuses to store.
    m_nCatalogResult = pSvc->AlarmGetSubTypeList(lstCatalog);

    m_pTreeModel->BeginUpdate(false);
    for (long long lId : lstCatalog) {
        // Keeps only its own group: panel mode drops door sub-types, and door mode drops all
        // others.
        if (AlarmSubTypeModel::IsDoorSubType(lId) == m_bPanelMode)
            continue;
        std::string strName;
        // An id without a name is not listed, so OK leaves its chosen state as it was.
        if (pSvc->AlarmGetSubTypeName(lId, strName) != 0)
            continue;
        TreeItem node;
        node.m_bean.m_varData = static_cast<int>(lId);
        node.m_bean.m_strText = QString::fromUtf8(strName.c_str());
        node.m_bean.m_nNodeType = TREE_NODE_ALARM_TYPE;
        m_pTreeModel->AddItem(node, nullptr);
    }
    m_pTreeModel->EndUpdate(true, false);

    std::list<long long> lstChosen;
    pSvc->GetAlarmType(m_bPanelMode ? ALARM_GROUP_PANEL : ALARM_GROUP_DOOR, lstChosen);
    m_pTreeModel->SetCheckedIds(QList<qlonglong>(lstChosen.begin(), lstChosen.end()), TREE_NODE_ALARM_TYPE, true);
}

AlarmConfigSubType::~AlarmConfigSubType()
{
    delete m_pTreeModel;
    delete ui;
}

void AlarmConfigSubType::on_btnOK_clicked()
{
    // Without the catalogue the dialog cannot tell a sub-type the operator unchecked from one it
    // never listed: storing now could drop chosen sub-types.
    if (m_nCatalogResult != 0) {
        ShowError(m_nCatalogResult);
        return;
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    std::list<long long> lstPanel;
    std::list<long long> lstDoor;
    // Both groups are read again at OK, so the other group goes back to the service as it stands
    // now, not as it stood when the dialog opened.
    int nRet = pSvc->GetAlarmType(ALARM_GROUP_PANEL, lstPanel);
    if (nRet == 0)
        nRet = pSvc->GetAlarmType(ALARM_GROUP_DOOR, lstDoor);
    if (nRet != 0) {
        ShowError(nRet);
        return;
    }

    QList<qlonglong> lstChecked;
    m_pTreeModel->GetCheckedIds(lstChecked, TREE_NODE_ALARM_TYPE, true, false);
    QList<TreeItem*> lstNodes;
    m_pTreeModel->GetAllItems(nullptr, lstNodes);
    QSet<qlonglong> setListed;
    // setListed holds every id that has a node in the tree, checked or not.
    for (const TreeItem* pNode : lstNodes)
        setListed.insert(pNode->m_bean.m_varData.toLongLong());

    // Only what the dialog lists changes: a chosen id without a name here stays chosen, a
    // listed one stays where it was while checked, and newly checked ones follow.
    std::list<long long>& lstOwn = m_bPanelMode ? lstPanel : lstDoor;
    std::list<long long> lstNew;
    // Example: chosen {5, 7, 9}, listed {5, 7}, checked {3, 7} gives {7, 9, 3}. 5 was unchecked, 9
    // is not listed, and 3 is newly checked.
    for (long long lId : lstOwn) {
        if (!setListed.contains(lId) || lstChecked.contains(lId))
            lstNew.push_back(lId);
    }
    for (qlonglong lId : lstChecked) {
        if (std::find(lstNew.begin(), lstNew.end(), lId) == lstNew.end())
            lstNew.push_back(lId);
    }
    // The swap puts the merged list into the group's own variable and leaves the other group's
    // list as it was read.
    lstOwn.swap(lstNew);

    // Both lists are sent in one call; on failure the dialog stays open.
    nRet = pSvc->InitAlarmSubType(lstPanel, lstDoor);
    if (nRet != 0) {
        ShowError(nRet);
        return;
    }
    accept();
}

void AlarmConfigSubType::on_btnCancel_clicked()
{
    reject();
}

void AlarmConfigSubType::on_FilterAlarm(QString text)
{
    m_pTreeModel->SetFilter(text);
}

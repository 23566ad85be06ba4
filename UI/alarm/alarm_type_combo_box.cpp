#include "alarm_type_combo_box.h"

#include "alarm_record_form.h"

#include "ServiceManager.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

AlarmTypeComboBox::AlarmTypeComboBox(QWidget* parent)
    : QComboBox(parent), m_pTree(new QTreeWidget(this)), m_bShowAll(false)
{
    setModel(m_pTree->model());
    setView(m_pTree);
    // A press on a type inside a group must choose it: the box alone only chooses top-level rows.
    m_pTree->viewport()->installEventFilter(this);
    LoadAlarmTypes();
}

AlarmTypeComboBox::~AlarmTypeComboBox() = default;

void AlarmTypeComboBox::SetShowAll(bool bShowAll)
{
    m_bShowAll = bShowAll;
    LoadAlarmTypes();
}

void AlarmTypeComboBox::LoadAlarmTypes()
{
    m_pTree->clear();
    m_pTree->setColumnCount(1);
    m_pTree->header()->hide();
    m_pTree->setRootIsDecorated(false);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_bShowAll) {
        auto* pAll = new QTreeWidgetItem(m_pTree, QStringList(tr("All")));
        pAll->setData(0, Qt::UserRole, kAllCode);
    }
    CServiceManager* pSvc = CServiceManager::GetInstance();
    for (int nGroup = ALARM_GROUP_DEVICE; nGroup <= ALARM_GROUP_EVENT; ++nGroup) {
        if (nGroup == ALARM_GROUP_EXTERNAL)
            continue;
        std::list<long long> lstType;
        pSvc->GetAlarmType(nGroup, lstType);
        if (lstType.empty())
            continue;
        auto* pGroup = new QTreeWidgetItem(m_pTree, QStringList(AlarmRecordForm::GetAlarmGroupName(nGroup)));
        pGroup->setData(0, Qt::UserRole, nGroup);
        for (long long lType : lstType) {
            // The panel and door groups list the chosen sub-types: each is named as an alarm of
            // type 701/801 of that sub-type, and carries the sub-type id as its code.
            QString strName;
            if (nGroup == ALARM_GROUP_PANEL)
                strName = AlarmRecordForm::GetAlarmTypeName(ALARM_TYPE_PANEL, lType);
            else if (nGroup == ALARM_GROUP_DOOR)
                strName = AlarmRecordForm::GetAlarmTypeName(ALARM_TYPE_DOOR, lType);
            else if (m_bShowAll && pSvc->IsRecoverAlarm(static_cast<int>(lType)) != 0)
                continue;
            else
                strName = AlarmRecordForm::GetAlarmTypeName(static_cast<int>(lType), -1);
            auto* pType = new QTreeWidgetItem(pGroup, QStringList(strName));
            pType->setData(0, Qt::UserRole, static_cast<int>(lType));
        }
    }
    m_pTree->expandAll();
    if (m_pTree->topLevelItemCount() > 0)
        SelectItem(m_pTree->topLevelItem(0));
}

bool AlarmTypeComboBox::SetCurrentCode(int nCode)
{
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == nCode) {
            SelectItem(*it);
            return true;
        }
    }
    return false;
}

void AlarmTypeComboBox::SelectItem(QTreeWidgetItem* pItem)
{
    // The tree has two levels: groups (and "All") and their types.
    QTreeWidgetItem* pParent = pItem->parent();
    const QModelIndex parent =
        pParent != nullptr ? m_pTree->model()->index(m_pTree->indexOfTopLevelItem(pParent), 0) : QModelIndex();
    const int nRow = pParent != nullptr ? pParent->indexOfChild(pItem) : m_pTree->indexOfTopLevelItem(pItem);
    // The box keeps its current item as a persistent index, so it stays on a child row after
    // the root returns to the top level.
    setRootModelIndex(parent);
    setCurrentIndex(nRow);
    setRootModelIndex(QModelIndex());
    m_pTree->setCurrentItem(pItem);
}

bool AlarmTypeComboBox::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pTree->viewport() && pEvent->type() == QEvent::MouseButtonRelease) {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (QTreeWidgetItem* pItem = m_pTree->itemAt(pMouse->pos())) {
            SelectItem(pItem);
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(pWatched, pEvent);
}

/*
 * Shows the members of one group as table rows built from the service's group and device records,
 * and keeps them current from service events. Events arrive on any thread and are copied and
 * passed on through a queued signal. An organisation change then schedules a single reload, and a
 * status change updates the matching row. Commands act on the model's checked device ids: restart
 * and remote configuration of one device, rename of one member, removal of any number, and import
 * through the GroupImport dialog. Group 1 is shown at construction.
 */
#include "device_page_util.h"
#include "group_show_dev.h"
#include "svc_access.h"

#include "group_dev_model_ex.h"
#include "group_import.h"
#include "group_info.h"
#include "my_messag_box.h"
#include "no_focus_delegate.h"
#include "pop_info.h"
#include "search_edit.h"
#include "tableviewex.h"
#include "txt_err_code.h"
#include "txt_rc.h"
#include "ui_group_show_dev.h"

#include "ServiceManager.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include <list>

GroupShowDev::GroupShowDev(QWidget* parent)
    : QWidget(parent), ui(new Ui::GroupShowDev), m_pModel(nullptr), m_pActConfig(nullptr), m_pActRestart(nullptr),
      m_lCurGroupId(1), m_bReloadPending(false)
{
    // Event copies cross threads through a queued signal.
    qRegisterMetaType<CEventBean*>("CEventBean*");

    ui->setupUi(this);
    ui->verticalFrame->setObjectName(QStringLiteral("PanelBackgroud"));
    ui->oGroupAddBtn->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QString(), QString());
    ui->oGroupModifyBtn->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QString(), QString());
    ui->oGroupDelBtn->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QString(), QString());
    ui->oGroupConfigBtn->SetIcons(QStringLiteral(":/pic/button/config.png"), QString(), QString());

    // The actions have no parent, so the destructor deletes them; the context menu only borrows
    // them.
    m_pActConfig = new QAction(tr("Configuration"), nullptr);
    connect(m_pActConfig, &QAction::triggered, this, &GroupShowDev::on_remoteCfg);
    m_pActRestart = new QAction(tr("Restart"), nullptr);
    connect(m_pActRestart, &QAction::triggered, this, &GroupShowDev::on_restart);
    ui->oGroupTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->oGroupTableView, &QWidget::customContextMenuRequested, this, &GroupShowDev::showGroupViewContextMenu);

    // The model reads m_lstRows in place, so every change to the list must be followed by Refresh
    // or dataChanged.
    m_pModel = new GroupDevModelEx(ui->oGroupTableView, &m_lstRows, nullptr);
    ui->oGroupTableView->setModel(m_pModel);
    ui->oGroupTableView->setItemDelegate(new NoFocusDelegate(ui->oGroupTableView));

    showCamera(1);

    ui->oGroupTableView->setColumnWidth(GroupDevModelEx::ColCheck, 20);
    ui->oGroupTableView->setColumnWidth(GroupDevModelEx::ColName, 220);
    ui->oGroupTableView->setColumnWidth(GroupDevModelEx::ColAddress, 180);
    ui->oGroupTableView->setColumnWidth(GroupDevModelEx::ColStatus, 200);

    connect(ui->oGroupTableView, &QAbstractItemView::entered, this, &GroupShowDev::mouseEnterGroupDevView);
    connect(ui->oGroupTableView->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &GroupShowDev::onGroupTableViewHeaderClicked);
    connect(ui->oSearchWidget, &SearchEdit::input_changed, this, &GroupShowDev::onFilter);
    // The queued connection makes OnEventReport run on the panel's thread, whichever thread calls
    // Update.
    connect(this, &GroupShowDev::report_event, this, &GroupShowDev::OnEventReport, Qt::QueuedConnection);

    // Registration comes last, after the model and connections exist.
    Svc()->AttachServiceEvent(this, EVENT_GROUP_DEVICE);
}

GroupShowDev::~GroupShowDev()
{
    // No callback may run once anything of the panel starts to go.
    Svc()->DetachServiceEvent(this, EVENT_GROUP_DEVICE);
    m_pendingEvents.Clear();
    delete m_pActConfig;
    delete m_pActRestart;
    // The search box reports its last text while it goes; the model must not be reached then.
    disconnect(ui->oSearchWidget, nullptr, this, nullptr);
    ui->oGroupTableView->setModel(nullptr);
    delete m_pModel;
    delete ui;
}

void GroupShowDev::UpdatePermission()
{
    const bool bAllowed = Svc()->SessionQueryUserPermission(kPermManageDevices) == 1;
    TxtRc::SetRight(ui->oGroupAddBtn, bAllowed);
    TxtRc::SetRight(ui->oGroupConfigBtn, bAllowed);
    TxtRc::SetRight(ui->oGroupDelBtn, bAllowed);
    TxtRc::SetRight(ui->oGroupModifyBtn, bAllowed);
}

// ---- loading and events ----

void GroupShowDev::showCamera(ORG_ID lGroupId)
{
    // Rows and checks are cleared first, so a failed group read leaves an empty table.
    m_lstRows.clear();
    m_pModel->ClearChecked();
    m_lCurGroupId = lGroupId;
    CGroupBean group;
    if (Svc()->GroupGetElement(lGroupId, group) != 0) {
        m_pModel->Refresh();
        return;
    }
    for (const CGroupMember& member : group.m_listMember) {
        CDeviceBean dev;
        // A member whose device cannot be read is left out; the members after it still show.
        if (Svc()->DevGetElement(DevIdOfChn(member.m_lMemberId), dev) != 0)
            continue;
        GroupDevItem row;
        row.strName = QString::fromStdString(member.m_strName);
        row.strAddress = QString::fromStdString(dev.m_strAltAddr.empty() ? dev.m_strIp : dev.m_strAltAddr);
        row.nStatus = dev.m_nStatus;
        // Device ids are narrowed to int here; FirstCheckedRow and the status update compare them
        // with 64-bit ids.
        row.nDevId = static_cast<int>(dev.m_lDevId);
        row.nGroupId = static_cast<int>(m_lCurGroupId);
        m_lstRows.append(row);
    }
    m_pModel->Refresh();
}

void GroupShowDev::Update(CEventBean& event)
{
    // Only organisation changes and device status changes pass; all others are dropped on the
    // calling thread.
    if (event.m_nEventType != EVENT_ORG_TREE && event.m_nEventType != EVENT_DEV_STATUS)
        return;
    // The copy crosses threads by pointer, and OnEventReport takes it back out of m_pendingEvents.
    emit report_event(m_pendingEvents.Copy(event));
}

void GroupShowDev::OnEventReport(CEventBean* pEvent)
{
    const std::unique_ptr<CEventBean> event = m_pendingEvents.Take(pEvent);
    // Nothing happens when Take gives back no event.
    if (!event)
        return;
    if (event->m_nEventType == EVENT_ORG_TREE) {
        // A burst of changes (an import, a restart, a rename) comes as a run of these events:
        // the ones already queued behind this one are answered by the same reload.
        if (!m_bReloadPending) {
            m_bReloadPending = true;
            QMetaObject::invokeMethod(
                this,
                [this]() {
                    // The flag is cleared before the reload, so an event that arrives later
                    // schedules a new one.
                    m_bReloadPending = false;
                    showCamera(m_lCurGroupId);
                },
                Qt::QueuedConnection);
        }
    } else if (event->m_nEventType == EVENT_DEV_STATUS) {
        for (int row = 0; row < m_lstRows.size(); ++row) {
            // Param1 is matched against the row's device id and param2 becomes its status. Only
            // the first matching row is updated.
            if (static_cast<long long>(m_lstRows[row].nDevId) != event->m_lParam1)
                continue;
            m_lstRows[row].nStatus = static_cast<int>(event->m_lParam2);
            // The whole row is announced, since both the status text and the row's colour depend
            // on the status.
            emit m_pModel->dataChanged(m_pModel->index(row, 0), m_pModel->index(row, GroupDevModelEx::ColCount - 1));
            ui->oGroupTableView->viewport()->update();
            break;
        }
    }
}

// ---- commands ----

void GroupShowDev::ShowFailure(const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, strText, "", -1, ""));
}

int GroupShowDev::FirstCheckedRow() const
{
    // Returns the lowest-numbered row whose device is checked, not the device checked first, or -1
    // when no checked id is in the list.
    const QList<qint64>& lstChecked = m_pModel->CheckedIds();
    for (int row = 0; row < m_lstRows.size(); ++row) {
        if (lstChecked.contains(m_lstRows.at(row).nDevId))
            return row;
    }
    return -1;
}

void GroupShowDev::on_oGroupConfigBtn_clicked()
{
    on_remoteCfg();
}

void GroupShowDev::on_remoteCfg()
{
    const QList<qint64>& lstChecked = m_pModel->CheckedIds();
    // Exactly one check is required; zero or several give the same prompt.
    if (lstChecked.size() != 1) {
        ShowFailure(tr("Please select a record."));
        return;
    }
    const int nResult = Svc()->DevGotoRemoteConfig(lstChecked.front(), 0);
    if (nResult != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void GroupShowDev::on_restart()
{
    if (m_pModel->CheckedIds().size() != 1) {
        ShowFailure(tr("Please select a record."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Do you want to restart the device now?")) != 1) {
        // Declining the restart also clears the checks.
        m_pModel->ClearChecked();
        m_pModel->Refresh();
        return;
    }
    std::list<DEV_ID> lstDev;
    for (qint64 lId : m_pModel->CheckedIds())
        lstDev.push_back(lId);
    const int nResult = Svc()->DevRebootSystem(lstDev);
    // The checks are cleared whatever the result.
    m_pModel->ClearChecked();
    m_pModel->Refresh();
    if (nResult != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void GroupShowDev::on_oGroupAddBtn_clicked()
{
    GroupImport dlg(this);
    dlg.SetCurrentGroup(static_cast<int>(m_lCurGroupId));
    // The list follows the library's group events, not the dialog.
    dlg.exec();
}

void GroupShowDev::on_oGroupModifyBtn_clicked()
{
    if (m_pModel->CheckedIds().size() != 1) {
        ShowFailure(tr("Please select a record."));
        return;
    }
    GroupInfo dlg(this);
    dlg.setWindowTitle(tr("Camera Info"));
    const int nRow = FirstCheckedRow();
    // When no row matches the checked id, the method ends without a message.
    if (nRow < 0)
        return;
    const int nDevId = m_lstRows.at(nRow).nDevId;
    dlg.SetGroupName(m_lstRows.at(nRow).strName);
    if (dlg.exec() != 1)
        return;
    CDeviceBean dev;
    // The new name goes into the device record; the list is not reloaded here.
    if (Svc()->DevGetElement(nDevId, dev) != 0)
        return;
    dev.m_strName = dlg.GetGroupName().toStdString();
    const int nResult = Svc()->GroupSetCamera(nDevId, dev);
    if (nResult != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
}

void GroupShowDev::on_oGroupDelBtn_clicked()
{
    if (m_pModel->CheckedIds().isEmpty()) {
        ShowFailure(tr("Please select one or more devices."));
        return;
    }
    if (MyMessagBox::ShowMsg(1, tr("Deleting a device may affect existing services. Continue?")) != 1)
        return;
    std::list<long long> lstMember;
    for (qint64 lDevId : m_pModel->CheckedIds())
        lstMember.push_back((static_cast<long long>(m_lCurGroupId) << 32) |
                            static_cast<long long>(static_cast<quint32>(lDevId)));
    const int nResult = Svc()->GroupDeleteCamera(lstMember);
    if (nResult != 0) {
        // The checks stay, so that the operator can try again.
        ShowFailure(TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    m_pModel->ClearChecked();
    showCamera(m_lCurGroupId);
}

void GroupShowDev::on_oGroupTableView_doubleClicked(QModelIndex index)
{
    Q_UNUSED(index);
    // A double-click renames only when the modify button is enabled, so the permission set by
    // UpdatePermission also applies here.
    if (ui->oGroupModifyBtn->isEnabled())
        on_oGroupModifyBtn_clicked();
}

void GroupShowDev::showGroupViewContextMenu()
{
    const QModelIndex index = ui->oGroupTableView->currentIndex();
    if (!index.isValid() || index.row() >= m_lstRows.size())
        return;
    QMenu* pMenu = new QMenu();
    // Configuration is offered only for an online row; for an offline row the menu opens empty.
    if (IsOnlineStatus(m_lstRows.at(index.row()).nStatus))
        pMenu->addAction(m_pActConfig);
    pMenu->exec(QCursor::pos());
    delete pMenu;
}

// ---- table ----

void GroupShowDev::onGroupTableViewHeaderClicked(int nSection)
{
    if (nSection != GroupDevModelEx::ColCheck)
        return;
    // The count is compared with all rows, hidden ones included. Short of that, the click checks
    // just the rows the view shows and drops checks on hidden rows; otherwise it clears every
    // check.
    if (m_pModel->CheckedIds().size() != m_lstRows.size()) {
        QList<qint64> lstIds;
        for (int row = 0; row < m_lstRows.size(); ++row) {
            if (!ui->oGroupTableView->isRowHidden(row))
                lstIds.append(m_lstRows.at(row).nDevId);
        }
        m_pModel->SetCheckedIds(lstIds);
    } else {
        m_pModel->ClearChecked();
    }
    m_pModel->Refresh();
}

void GroupShowDev::onFilter(QString strText)
{
    m_pModel->Filter(strText);
}

void GroupShowDev::mouseEnterGroupDevView(QModelIndex index)
{
    // The model is told which row the mouse entered.
    m_pModel->SetHoverRow(index.row());
}

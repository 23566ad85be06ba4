/*
 * Edits one user record, kept in m_user until OK saves it through CServiceManager. Menu rights are
 * numbers in m_listMenuPerm. Resource rights are entries of m_mapResPerm, one key per side (0
 * camera, 1 device) from CCommonUtil::ConvertPermToNormal, each with a list of resource ids. The
 * UserRights functions give the rows and a level's defaults. The slots keep m_user in step with
 * the model's m_lstChecked when a row is clicked, the header is pressed or a tree's selection
 * changes. For levels 0 and 1 an id list names what is withheld; for level 2 it names what is
 * granted.
 */
#include "user_info.h"

#include "custom_edit.h"
#include "no_focus_delegate.h"
#include "permission_camera_panel.h"
#include "permission_device_panel.h"
#include "pop_info.h"
#include "privilege_view.h"
#include "treemodel.h"
#include "txt_err_code.h"
#include "ui_user_info.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QSet>
#include <QTabWidget>

#include <algorithm>

namespace {

// These are the node types of the tree items that carry a device id and a camera channel id; other
// nodes are skipped when ids are gathered.
const int kNodeDevice = 4;
const int kNodeChannel = 8;

// These are the capabilities not offered to level 2 (Operator): by GetPermissionName, E-map
// editing, device management, recording schedule, user management and client configuration.
bool IsOperatorOnly(int nCapabilityId)
{
    return nCapabilityId == 300 || nCapabilityId == 605 || nCapabilityId == 900 || nCapabilityId == 1000 ||
           nCapabilityId == 1100;
}

bool InMenu(const CUserBean& user, int n)
{
    return std::find(user.m_listMenuPerm.begin(), user.m_listMenuPerm.end(), n) != user.m_listMenuPerm.end();
}

void ShowFailure(int nKind, const QString& strText)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(nKind, strText, std::string(), -1, std::string()));
}

} // namespace

// ---- the rights rules ----

QList<int> UserRights::Sides(int nCapabilityId)
{
    if (nCapabilityId == 500 || nCapabilityId == 800)
        return {0, 1};
    return {0};
}

QList<PrivilegeItem> UserRights::Offered(int nLevel)
{
    QList<PrivilegeItem> lstRows;
    // Rows are filtered in two steps: first, features switched off in the system config are
    // dropped (see IsPermissionAvailable), then, for level 2, the operator-only ids. For example,
    // with audio off, 500 and 501 never become rows.
    for (int i = 0; i < PERMISSION_CAPABILITY_COUNT; ++i) {
        const int nId = PERMISSION_CAPABILITY_SET[i];
        if (!UserInfo::IsPermissionAvailable(nId))
            continue;
        if (nLevel == 2 && IsOperatorOnly(nId))
            continue;
        PrivilegeItem item;
        item.nCapabilityId = nId;
        item.strName = UserInfo::GetPermissionName(nId);
        lstRows.append(item);
    }
    return lstRows;
}

void UserRights::GrantDefaults(int nLevel, CUserBean& user)
{
    // Both kinds are cleared first, so a level 2 user ends with no rights at all and earlier
    // choices never mix with the defaults.
    user.m_listMenuPerm.clear();
    user.m_mapResPerm.clear();
    if (nLevel == 2)
        return;
    for (int i = 0; i < PERMISSION_CAPABILITY_COUNT; ++i) {
        const int nId = PERMISSION_CAPABILITY_SET[i];
        if (!UserInfo::IsPermissionAvailable(nId))
            continue;
        // Broadcast is granted on both sides by default, although only its camera side is shown.
        const QList<int> lstSides = nId == 501 ? QList<int>{0, 1} : Sides(nId);
        for (int nSide : lstSides) {
            const int n = CCommonUtil::ConvertPermToNormal(nId, nSide);
            if (n == -1)
                continue;
            if (CCommonUtil::IsMenuPermissionType(nId)) {
                user.m_listMenuPerm.push_back(n);
            } else if (user.m_mapResPerm.find(n) == user.m_mapResPerm.end()) {
                // A resource default is an entry with an empty id list. For levels 0 and 1 that
                // list withholds nothing, so every camera or device is granted. The find check
                // keeps a key met twice from being reset.
                CUserPermissionParam param;
                param.m_nNumber = n;
                user.m_mapResPerm[n] = param;
            }
        }
    }
}

bool UserRights::IsHeld(int nCapabilityId, const CUserBean& user)
{
    // Side 0 must convert for any row to count as held, menu or resource. A menu permission is
    // held when its number is in m_listMenuPerm.
    const int n = CCommonUtil::ConvertPermToNormal(nCapabilityId, 0);
    if (n == -1)
        return false;
    if (CCommonUtil::IsMenuPermissionType(nCapabilityId))
        return InMenu(user, n);
    for (int nSide : Sides(nCapabilityId)) {
        // A side the library has no number for is skipped; the other side still counts.
        const int nKey = CCommonUtil::ConvertPermToNormal(nCapabilityId, nSide);
        // Holding means only that the key is present, whatever ids the entry lists. For 500,
        // either the camera entry or the device entry suffices.
        if (nKey != -1 && user.m_mapResPerm.count(nKey))
            return true;
    }
    return false;
}

// ---- catalogue ----

QString UserInfo::GetUserLevelName(int nLevel)
{
    switch (nLevel) {
    case 0:
        return tr("Super Administrator");
    case 1:
        return tr("Administrator");
    case 2:
        return tr("Operator");
    default:
        return QString();
    }
}

QString UserInfo::GetPermissionName(int nCapabilityId)
{
    switch (nCapabilityId) {
    case 100:
        return tr("Live View");
    case 101:
        return tr("PTZ Control");
    case 102:
        return tr("Snapshot");
    case 103:
        return tr("Local Recording");
    case 200:
        return tr("Play Local Recordings & Snapshots");
    case 201:
        return tr("Play Remote Recording");
    case 202:
        return tr("Download Remote Recording");
    case 300:
        return tr("Edit E-map");
    case 400:
        return tr("DX Video Wall");
    case 500:
        return tr("Two-way Audio");
    case 501:
        return tr("Broadcast");
    case 600:
        return tr("Group Management");
    case 601:
        return tr("Encoding Device Management");
    case 602:
        return tr("Decoding Device Management");
    case 603:
        return tr("Storage Device Management");
    case 604:
        return tr("Stream Media Server Management");
    case 605:
        return tr("Device Management");
    case 700:
        return tr("Device Configuration");
    case 701:
        return tr("Device Time Synchronization");
    case 800:
        return tr("Alarm Configuration");
    case 801:
        return tr("Alarm Acknowledgement");
    case 900:
        return tr("Recording Schedule");
    case 1000:
        return tr("User Management");
    case 1100:
        return tr("Client Configuration");
    case 1101: {
        CCustomizedInfo info;
        CServiceManager::GetInstance()->GetSysConfig(900, info);
        // The product name is UTF-8 like every other text of the library.
        return tr("Exit %1").arg(QString::fromStdString(info.m_strProductName));
    }
    case 1200:
        return tr("People Counting");
    default:
        return QString();
    }
}

bool UserInfo::IsPermissionAvailable(int nCapabilityId)
{
    CCustomizedInfo info;
    // The config is fetched on every call, even for ids that are always available. Offered and
    // GrantDefaults call this once per capability.
    CServiceManager::GetInstance()->GetSysConfig(900, info);
    switch (nCapabilityId) {
    case 1200:
        return info.m_bPeopleCount != 0;
    case 400:
        return info.m_bDxWall != 0;
    case 500:
    case 501:
        return info.m_bAudio != 0;
    default:
        return true;
    }
}

// ---- the dialog ----

UserInfo::UserInfo(CUserBean* user, QWidget* parent)
    : DialogEx(parent), ui(new Ui::UserInfo), m_pModel(nullptr), m_pTab(nullptr), m_bAdd(true), m_bAdminLevel(true), m_bSelf(false),
      m_bPasswordEdited(false), m_nCurCapability(-1)
{
    ui->setupUi(this);
    SetTitle(tr("User Info"));
    // The tab widget hosts the camera and device panels in turn; ShowRightsTabs moves them in and
    // out of it.
    m_pTab = new QTabWidget(ui->oConfig);
    ui->oConfig->layout()->addWidget(m_pTab);
    ui->editUsername->SetRule(3, 32, 1);
    ui->editPassword->SetRule(4, 32, 0);
    ui->editConfirm->SetRule(4, 32, 0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The model reads m_lstRows by pointer and has no Qt parent; the destructor deletes it.
    m_pModel = new PrivilegeModel(ui->oPrivilege, &m_lstRows, nullptr);
    ui->oPrivilege->setModel(m_pModel);
    auto* pDelegate = new NoFocusDelegate(ui->oPrivilege);
    ui->oPrivilege->setItemDelegate(pDelegate);
    ui->oPrivilege->setSelectionBehavior(QAbstractItemView::SelectRows);
    // 25 px unless the style needs more for the "√" header
    ui->oPrivilege->setColumnWidth(0, std::max(25, ui->oPrivilege->horizontalHeader()->sectionSizeHint(0)));
    // Width 0 hides the spacer column.
    ui->oPrivilege->setColumnWidth(1, 0);
    ui->oPrivilege->setColumnWidth(2, 100);
    // The style sheet knows the buttons by these names; the slots were connected by the old ones.
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->btnOK->setObjectName(QStringLiteral("btnPublic"));
    ui->cbUserLevel->setView(new QListView(ui->cbUserLevel));

    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    const int nMyLevel = me.m_nLevel;
    if (user) {
        m_bAdd = false;
        ui->btnOK->setText(tr("OK"));
        m_user = *user;
        // Oneself is recognised by id or by name. Level and name are then locked, and
        // InitPermissions offers no rows, so one's own rights cannot be changed here.
        if (m_user.m_lUserId == me.m_lUserId || m_user.m_strUserName == me.m_strUserName) {
            m_bSelf = true;
            ui->cbUserLevel->setEnabled(false);
            ui->editUsername->setEnabled(false);
        }
        for (int i = 0; i <= 2; ++i) {
            if (i > nMyLevel || (i == nMyLevel && m_bSelf))
                ui->cbUserLevel->addItem(GetUserLevelName(i), i);
        }
        // findData gives -1 when the record's level is not offered, which leaves no current item
        // and keeps OK disabled below.
        ui->cbUserLevel->setCurrentIndex(ui->cbUserLevel->findData(m_user.m_nLevel));
        ui->editUsername->setText(QString::fromStdString(m_user.m_strUserName));
        // The stored form never goes into the fields: they stay empty until typed in.
        InitPermissions(m_user.m_nLevel, false);
    } else {
        m_bAdd = true;
        ui->btnOK->setText(tr("Add"));
        for (int i = 0; i <= 2; ++i) {
            // A new user may only be of a lower rank than me, so an operator at level 2 gets an
            // empty combo.
            if (nMyLevel < i)
                ui->cbUserLevel->addItem(GetUserLevelName(i), i);
        }
        if (ui->cbUserLevel->count() > 0) {
            ui->cbUserLevel->setCurrentIndex(0);
            // Adding starts from the defaults of the first offered level.
            InitPermissions(ui->cbUserLevel->itemData(0).toInt(), true);
        }
    }
    // Without a level there is nothing to save: level 0 would be taken by default.
    ui->btnOK->setEnabled(ui->cbUserLevel->count() > 0 && ui->cbUserLevel->currentIndex() >= 0);

    // Connected after the combo is filled, so filling it does not run OnUserLevelChanged and reset
    // the rights.
    connect(ui->cbUserLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &UserInfo::OnUserLevelChanged);
    connect(ui->oPrivilege, &QAbstractItemView::entered, this, &UserInfo::mouseEnterView);
    connect(ui->oPrivilege->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserInfo::onTableViewHeaderClicked);
    connect(ui->oPrivilege, &PrivilegeView::switch_row, this, &UserInfo::OnSwitchRow);
    connect(ui->oPrivilege, &PrivilegeView::click_check, this, &UserInfo::OnClickCheck);
    connect(ui->oCamera, &DevicePanel::sel_changed, this, &UserInfo::OnSelCamera);
    connect(ui->oDevice, &DevicePanel::sel_changed, this, &UserInfo::OnSelDevice);
    connect(ui->editPassword, &QLineEdit::textEdited, this, &UserInfo::OnPasswordEdited);
    connect(ui->editConfirm, &QLineEdit::textEdited, this, &UserInfo::OnPasswordEdited);
    m_nCurCapability = -1;
    ui->oCamera->hide();
    ui->oDevice->hide();
    m_pTab->hide();
}

UserInfo::~UserInfo()
{
    delete m_pModel;
    delete ui;
}

void UserInfo::InitPermissions(int nLevel, bool bDefault)
{
    // Only level 2 counts as non-admin; this decides whether resource lists hold withheld or
    // granted ids.
    m_bAdminLevel = nLevel != 2;
    m_lstRows.clear();
    m_pModel->m_lstChecked.clear();
    // Editing oneself leaves the table empty and m_user's rights untouched.
    if (!m_bSelf) {
        m_lstRows = UserRights::Offered(nLevel);
        // Level 0 is reset to the defaults even when editing, so its stored rights never show;
        // other levels keep theirs unless bDefault is set.
        if (nLevel == 0 || bDefault)
            UserRights::GrantDefaults(nLevel, m_user);
        for (const PrivilegeItem& item : m_lstRows) {
            // The contains check keeps an id from being listed twice.
            if (UserRights::IsHeld(item.nCapabilityId, m_user) && !m_pModel->m_lstChecked.contains(item.nCapabilityId))
                m_pModel->m_lstChecked.append(item.nCapabilityId);
        }
    }
    // Resets the view after the rows and the checks changed together; the model exposes these two
    // calls for this.
    m_pModel->beginResetModel();
    m_pModel->endResetModel();
}

void UserInfo::ShowRightsTabs(bool bDevice, bool bCamera)
{
    while (m_pTab->count() > 0)
        m_pTab->removeTab(0);
    if (bDevice && bCamera) {
        ui->oCamera->show();
        ui->oDevice->show();
        m_pTab->addTab(ui->oCamera, tr("Camera"));
        m_pTab->addTab(ui->oDevice, tr("Device"));
    } else if (bCamera) {
        ui->oCamera->show();
        ui->oDevice->hide();
        m_pTab->addTab(ui->oCamera, tr("Camera"));
    } else if (bDevice) {
        ui->oCamera->hide();
        ui->oDevice->show();
        m_pTab->addTab(ui->oDevice, tr("Device"));
    } else {
        ui->oCamera->hide();
        ui->oDevice->hide();
        // With no tree needed, the tab widget itself is hidden and is not shown again below.
        m_pTab->hide();
        return;
    }
    m_pTab->show();
}

void UserInfo::GetTreeDeviceIds(PermissionDevicePanel* pTree, QList<qint64>& lstIds)
{
    QList<TreeItem*> lstItems;
    pTree->GetTreeModel()->GetAllItems(nullptr, lstItems);
    for (const TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == kNodeDevice) {
            bool bOk = false;
            const qlonglong lId = pItem->m_bean.m_varData.toLongLong(&bOk);
            // An id that does not convert is listed as 0 rather than dropped.
            lstIds.append(bOk ? lId : 0);
        }
    }
}

void UserInfo::GetTreeChannelIds(PermissionCameraPanel* pTree, QList<qint64>& lstIds)
{
    QList<TreeItem*> lstItems;
    pTree->GetTreeModel()->GetAllItems(nullptr, lstItems);
    for (const TreeItem* pItem : lstItems) {
        if (pItem->m_bean.m_nNodeType == kNodeChannel) {
            bool bOk = false;
            const qlonglong lId = pItem->m_bean.m_varData.toLongLong(&bOk);
            lstIds.append(bOk ? lId : 0);
        }
    }
}

QList<qint64> UserInfo::AllTreeIds(int nSide)
{
    QList<qint64> lstIds;
    if (nSide == 1)
        GetTreeDeviceIds(ui->oDevice, lstIds);
    else
        GetTreeChannelIds(ui->oCamera, lstIds);
    return lstIds;
}

void UserInfo::ShowSide(int nSide)
{
    DevicePanel* pTree = nSide == 1 ? static_cast<DevicePanel*>(ui->oDevice) : ui->oCamera;
    const int nNodeType = nSide == 1 ? kNodeDevice : kNodeChannel;
    // A side without a number leaves the tree as it was.
    const int nKey = CCommonUtil::ConvertPermToNormal(m_nCurCapability, nSide);
    if (nKey == -1)
        return;
    auto it = m_user.m_mapResPerm.find(nKey);
    // With no entry for this side, the tree is given an empty list of checked ids.
    if (it == m_user.m_mapResPerm.end()) {
        pTree->SetCheckedItems(QList<qint64>(), nNodeType, true);
        return;
    }
    // Example for an admin level: an entry {3} on a tree of 1, 2, 3 checks 1 and 2; for level 2
    // the same entry checks only 3.
    if (m_bAdminLevel) {
        // The list names what is withheld: everything else is checked.
        QList<qint64> lstWithheld;
        for (long long lId : it->second.m_listResId)
            lstWithheld.append(lId);
        pTree->SetCheckedAllExcept(lstWithheld, nNodeType);
        return;
    }
    QList<qint64> lstChecked;
    for (long long lId : it->second.m_listResId)
        lstChecked.append(lId);
    pTree->SetCheckedItems(lstChecked, nNodeType, true);
}

void UserInfo::StoreSide(int nSide)
{
    QList<qint64> lstChecked;
    if (nSide == 1) {
        QList<DEV_ID> lst;
        ui->oDevice->GetCheckedDevices(lst, false);
        for (DEV_ID l : lst)
            lstChecked.append(l);
    } else {
        QList<CHN_ID> lst;
        ui->oCamera->GetCheckedChannels(lst, false);
        for (CHN_ID l : lst)
            lstChecked.append(l);
    }
    std::list<long long> lstRes;
    // Turns checks into what is stored. For example, tree ids 1, 2, 3 with 2 checked store {1, 3}
    // for an admin level (withheld) and {2} for level 2 (granted).
    if (m_bAdminLevel) {
        const QSet<qint64> setChecked(lstChecked.begin(), lstChecked.end());
        for (qint64 lId : AllTreeIds(nSide)) {
            if (!setChecked.contains(lId))
                lstRes.push_back(lId);
        }
    } else {
        lstRes.assign(lstChecked.begin(), lstChecked.end());
    }
    const int nKey = CCommonUtil::ConvertPermToNormal(m_nCurCapability, nSide);
    if (nKey == -1)
        return;
    auto it = m_user.m_mapResPerm.find(nKey);
    if (it != m_user.m_mapResPerm.end()) {
        // An existing entry only gets its list replaced, so the row's check is left as it is.
        it->second.m_listResId = lstRes;
    } else {
        CUserPermissionParam param;
        param.m_nNumber = nKey;
        param.m_listResId = lstRes;
        m_user.m_mapResPerm[nKey] = param;
        // Choosing a resource also checks the permission.
        if (!m_pModel->m_lstChecked.contains(m_nCurCapability))
            m_pModel->m_lstChecked.append(m_nCurCapability);
        // Repaints so the new check shows without a model reset.
        ui->oPrivilege->viewport()->update();
    }
    // For 500 and 800 at an admin level, the other side is filled in when its getter returns
    // false, it has a number and it has no entry yet. Its entry then lists every id of its tree,
    // which for an admin level withholds them all.
    if (m_bAdminLevel && (m_nCurCapability == 500 || m_nCurCapability == 800)) {
        const int nOther = nSide == 1 ? 0 : 1;
        QList<qint64> lstOtherChecked;
        bool bOtherChecked = false;
        if (nOther == 1) {
            QList<DEV_ID> lst;
            bOtherChecked = ui->oDevice->GetCheckedDevices(lst, false);
        } else {
            QList<CHN_ID> lst;
            bOtherChecked = ui->oCamera->GetCheckedChannels(lst, false);
        }
        const int nOtherKey = CCommonUtil::ConvertPermToNormal(m_nCurCapability, nOther);
        if (!bOtherChecked && nOtherKey != -1 && !m_user.m_mapResPerm.count(nOtherKey)) {
            CUserPermissionParam param;
            param.m_nNumber = nOtherKey;
            for (qint64 lId : AllTreeIds(nOther))
                param.m_listResId.push_back(lId);
            m_user.m_mapResPerm[nOtherKey] = param;
        }
    }
}

// ---- slots ----

void UserInfo::OnUserLevelChanged(int index)
{
    // A cleared combo gives -1, which is ignored.
    if (index < 0)
        return;
    // Changing the level replaces the rights with the new level's defaults and rebuilds the rows.
    InitPermissions(ui->cbUserLevel->itemData(index).toInt(), true);
}

void UserInfo::mouseEnterView(QModelIndex index)
{
    m_pModel->SetHoverRow(index.row());
}

void UserInfo::OnSwitchRow(QModelIndex index)
{
    if (!index.isValid() || index.row() >= m_lstRows.size())
        return;
    m_nCurCapability = m_lstRows.at(index.row()).nCapabilityId;
    // Menu rights have no resources to pick.
    if (CCommonUtil::IsMenuPermissionType(m_nCurCapability)) {
        ShowRightsTabs(false, false);
        return;
    }
    switch (m_nCurCapability) {
    case 500:
    case 800:
        if (m_pTab->count() != 2)
            ShowRightsTabs(true, true);
        // A side without a number is skipped; the other side is still shown.
        ShowSide(1);
        ShowSide(0);
        break;
    case 700:
    case 701:
        // Device configuration and time synchronization are device-side only; every other resource
        // right is camera-side.
        ShowRightsTabs(true, false);
        ShowSide(1);
        break;
    default:
        ShowRightsTabs(false, true);
        ShowSide(0);
        break;
    }
}

void UserInfo::OnClickCheck(QModelIndex index)
{
    if (!index.isValid() || index.row() >= m_lstRows.size())
        return;
    const int nId = m_lstRows.at(index.row()).nCapabilityId;
    // The view emits click_check after the model took the click, so this is already the new state,
    // and m_user is brought in line with it.
    const bool bChecked = m_pModel->m_lstChecked.contains(nId);
    if (CCommonUtil::IsMenuPermissionType(nId)) {
        const int n = CCommonUtil::ConvertPermToNormal(nId, 0);
        if (n != -1) {
            if (bChecked && !InMenu(m_user, n))
                m_user.m_listMenuPerm.push_back(n);
            else if (!bChecked)
                m_user.m_listMenuPerm.remove(n);
        }
    } else {
        for (int nSide : UserRights::Sides(nId)) {
            const int n = CCommonUtil::ConvertPermToNormal(nId, nSide);
            if (n == -1)
                continue;
            const bool bPresent = m_user.m_mapResPerm.count(n) != 0;
            // Unchecking drops the side's entry with its ids. Checking adds an empty entry, which
            // for an admin level grants every resource and for level 2 grants none yet.
            if (bPresent && !bChecked) {
                m_user.m_mapResPerm.erase(n);
            } else if (!bPresent && bChecked) {
                CUserPermissionParam param;
                param.m_nNumber = n;
                m_user.m_mapResPerm[n] = param;
            }
        }
    }
    OnSwitchRow(index);
}

void UserInfo::onTableViewHeaderClicked(int column)
{
    if (column != 0 || m_bSelf)
        return;
    m_pModel->ToggleAllChecked();
    // m_bAllChecked is read after the toggle, so it tells which way the checks just went.
    if (m_pModel->m_bAllChecked) {
        for (const PrivilegeItem& item : m_lstRows) {
            const int nId = item.nCapabilityId;
            if (CCommonUtil::IsMenuPermissionType(nId)) {
                const int n = CCommonUtil::ConvertPermToNormal(nId, 0);
                if (n != -1 && !InMenu(m_user, n))
                    m_user.m_listMenuPerm.push_back(n);
                continue;
            }
            for (int nSide : UserRights::Sides(nId)) {
                const int n = CCommonUtil::ConvertPermToNormal(nId, nSide);
                // Only missing entries are added, so rights already held keep their resource
                // lists.
                if (n != -1 && !m_user.m_mapResPerm.count(n)) {
                    CUserPermissionParam param;
                    param.m_nNumber = n;
                    m_user.m_mapResPerm[n] = param;
                }
            }
        }
    } else {
        // Unchecking clears every right of m_user, including any not shown as a row.
        m_user.m_listMenuPerm.clear();
        m_user.m_mapResPerm.clear();
    }
    // The trees are hidden because the current row's entries may have changed.
    ShowRightsTabs(false, false);
}

void UserInfo::OnSelCamera()
{
    // Every selection change in the camera tree is stored at once as side 0 of the current row.
    StoreSide(0);
}

void UserInfo::OnSelDevice()
{
    StoreSide(1);
}

void UserInfo::OnPasswordEdited()
{
    // Either field counts. Once this is set, OK replaces the password even if both fields were
    // emptied again.
    m_bPasswordEdited = true;
}

void UserInfo::on_btnCancel_clicked()
{
    reject();
}

void UserInfo::on_btnOK_clicked()
{
    if (ui->cbUserLevel->currentIndex() < 0)
        return;
    if (ui->editUsername->text().isEmpty()) {
        ShowFailure(1, tr("Please enter a username."));
        return;
    }
    // Two empty fields match, which is accepted unless a new admin password is required below.
    if (ui->editPassword->text() != ui->editConfirm->text()) {
        ShowFailure(1, tr("The passwords entered are not the same. Please try again."));
        return;
    }
    const bool bNewPassword = m_bAdd || m_bPasswordEdited;
    // For example, editing an administrator without typing keeps the stored password, while typing
    // and then clearing the fields is refused as an empty admin password.
    if (m_bAdminLevel && bNewPassword && ui->editPassword->text().isEmpty()) {
        ShowFailure(1, tr("The admin password must be set."));
        return;
    }
    CUserBean user = m_user;
    user.m_nLevel = ui->cbUserLevel->currentData().toInt();
    user.m_strUserName = ui->editUsername->text().toUtf8().toStdString();
    if (bNewPassword) {
        std::string strStored;
        CCommonUtil::Encrypt(ui->editPassword->text().toUtf8().toStdString(), strStored);
        user.m_strPassword = strStored;
    }
    // Untouched: the record's own password goes back, which the library takes as unchanged.
    const int nResult = m_bAdd ? CServiceManager::GetInstance()->UserAddElement(user)
                               : CServiceManager::GetInstance()->UserModifyElement(user);
    if (nResult != 0) {
        ShowFailure(0, TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    // m_user takes the saved values only after success; on failure the dialog stays open with its
    // edits.
    m_user = user;
    accept();
}

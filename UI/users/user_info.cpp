#include "user_info.h"

#include "custom_edit.h"
#include "no_focus_delegate.h"
#include "permission_camera_panel.h"
#include "permission_device_panel.h"
#include "pop_info.h"
#include "privilege_view.h"
#include "treemodel.h"
#include "txt_err_code.h"

#include "CommonUtil.h"
#include "ConfigBeans.h"
#include "ServiceManager.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const int kNodeDevice = 4;
const int kNodeChannel = 8;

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
                CUserPermissionParam param;
                param.m_nNumber = n;
                user.m_mapResPerm[n] = param;
            }
        }
    }
}

bool UserRights::IsHeld(int nCapabilityId, const CUserBean& user)
{
    const int n = CCommonUtil::ConvertPermToNormal(nCapabilityId, 0);
    if (n == -1)
        return false;
    if (CCommonUtil::IsMenuPermissionType(nCapabilityId))
        return InMenu(user, n);
    for (int nSide : Sides(nCapabilityId)) {
        // A side the library has no number for is skipped; the other side still counts.
        const int nKey = CCommonUtil::ConvertPermToNormal(nCapabilityId, nSide);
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
    : DialogEx(parent), m_pModel(nullptr), m_pTab(nullptr), m_bAdd(true), m_bAdminLevel(true), m_bSelf(false),
      m_bPasswordEdited(false), m_nCurCapability(-1)
{
    BuildForm();
    m_pUsername->SetRule(3, 32, 1);
    m_pPassword->SetRule(4, 32, 0);
    m_pConfirm->SetRule(4, 32, 0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_pModel = new PrivilegeModel(m_pPrivilege, &m_lstRows, nullptr);
    m_pPrivilege->setModel(m_pModel);
    auto* pDelegate = new NoFocusDelegate(m_pPrivilege);
    m_pPrivilege->setItemDelegate(pDelegate);
    m_pPrivilege->setSelectionBehavior(QAbstractItemView::SelectRows);
    // 25 px unless the style needs more for the "√" header
    m_pPrivilege->setColumnWidth(0, std::max(25, m_pPrivilege->horizontalHeader()->sectionSizeHint(0)));
    m_pPrivilege->setColumnWidth(1, 0);
    m_pPrivilege->setColumnWidth(2, 100);
    m_pUserLevel->setView(new QListView(m_pUserLevel));

    CUserBean me;
    CServiceManager::GetInstance()->SessionQueryUserInfo(me);
    const int nMyLevel = me.m_nLevel;
    if (user) {
        m_bAdd = false;
        m_pOK->setText(tr("OK"));
        m_user = *user;
        if (m_user.m_lUserId == me.m_lUserId || m_user.m_strUserName == me.m_strUserName) {
            m_bSelf = true;
            m_pUserLevel->setEnabled(false);
            m_pUsername->setEnabled(false);
        }
        for (int i = 0; i <= 2; ++i) {
            if (i > nMyLevel || (i == nMyLevel && m_bSelf))
                m_pUserLevel->addItem(GetUserLevelName(i), i);
        }
        m_pUserLevel->setCurrentIndex(m_pUserLevel->findData(m_user.m_nLevel));
        m_pUsername->setText(QString::fromStdString(m_user.m_strUserName));
        // The stored form never goes into the fields: they stay empty until typed in.
        InitPermissions(m_user.m_nLevel, false);
    } else {
        m_bAdd = true;
        m_pOK->setText(tr("Add"));
        for (int i = 0; i <= 2; ++i) {
            if (nMyLevel < i)
                m_pUserLevel->addItem(GetUserLevelName(i), i);
        }
        if (m_pUserLevel->count() > 0) {
            m_pUserLevel->setCurrentIndex(0);
            InitPermissions(m_pUserLevel->itemData(0).toInt(), true);
        }
    }
    // Without a level there is nothing to save: level 0 would be taken by default.
    m_pOK->setEnabled(m_pUserLevel->count() > 0 && m_pUserLevel->currentIndex() >= 0);

    connect(m_pUserLevel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &UserInfo::OnUserLevelChanged);
    connect(m_pPrivilege, &QAbstractItemView::entered, this, &UserInfo::mouseEnterView);
    connect(m_pPrivilege->horizontalHeader(), &QHeaderView::sectionPressed, this, &UserInfo::onTableViewHeaderClicked);
    connect(m_pPrivilege, &PrivilegeView::switch_row, this, &UserInfo::OnSwitchRow);
    connect(m_pPrivilege, &PrivilegeView::click_check, this, &UserInfo::OnClickCheck);
    connect(m_pCamera, &DevicePanel::sel_changed, this, &UserInfo::OnSelCamera);
    connect(m_pDevice, &DevicePanel::sel_changed, this, &UserInfo::OnSelDevice);
    connect(m_pPassword, &QLineEdit::textEdited, this, &UserInfo::OnPasswordEdited);
    connect(m_pConfirm, &QLineEdit::textEdited, this, &UserInfo::OnPasswordEdited);
    m_nCurCapability = -1;
    m_pCamera->hide();
    m_pDevice->hide();
    m_pTab->hide();
}

UserInfo::~UserInfo()
{
    delete m_pModel;
}

void UserInfo::BuildForm()
{
    setObjectName(QStringLiteral("UserInfo"));
    setWindowTitle(tr("User Info"));
    SetTitle(tr("User Info"));
    resize(725, 563);
    auto* pGrid = new QGridLayout(this);
    pGrid->setContentsMargins(9, 9, 9, 9);
    pGrid->addItem(new QSpacerItem(40, 30, QSizePolicy::Expanding, QSizePolicy::Fixed), 0, 0, 1, 3);

    auto* pLeft = new QFormLayout();
    m_pUserLevel = new QComboBox(this);
    m_pUserLevel->setObjectName(QStringLiteral("cbUserLevel"));
    m_pUserLevel->setMinimumWidth(95);
    m_pUsername = new CustomEdit(this);
    m_pUsername->setObjectName(QStringLiteral("editUsername"));
    m_pUsername->setMaxLength(32);
    auto* pLabel = new QLabel(tr("User Level"), this);
    pLabel->setObjectName(QStringLiteral("label"));
    pLeft->addRow(pLabel, m_pUserLevel);
    pLabel = new QLabel(tr("Username"), this);
    pLabel->setObjectName(QStringLiteral("label_2"));
    pLeft->addRow(pLabel, m_pUsername);

    auto* pRight = new QFormLayout();
    m_pPassword = new CustomEdit(this);
    m_pPassword->setObjectName(QStringLiteral("editPassword"));
    m_pPassword->setMaxLength(32);
    m_pConfirm = new CustomEdit(this);
    m_pConfirm->setObjectName(QStringLiteral("editConfirm"));
    m_pConfirm->setMaxLength(32);
    pLabel = new QLabel(tr("Password"), this);
    pLabel->setObjectName(QStringLiteral("label_3"));
    pRight->addRow(pLabel, m_pPassword);
    pLabel = new QLabel(tr("Confirm Password"), this);
    pLabel->setObjectName(QStringLiteral("label_4"));
    pRight->addRow(pLabel, m_pConfirm);
    pGrid->addLayout(pLeft, 1, 0);
    pGrid->addLayout(pRight, 1, 1, 1, 2);

    m_pPrivilege = new PrivilegeView(this);
    m_pPrivilege->setObjectName(QStringLiteral("oPrivilege"));
    pGrid->addWidget(m_pPrivilege, 2, 0);

    m_pConfig = new QFrame(this);
    m_pConfig->setObjectName(QStringLiteral("oConfig"));
    m_pConfig->setFocusPolicy(Qt::ClickFocus);
    auto* pConfigLayout = new QVBoxLayout(m_pConfig);
    pConfigLayout->setContentsMargins(0, 0, 0, 0);
    // Built checkable from the start, so each tree is loaded once.
    m_pCamera = new PermissionCameraPanel(m_pConfig, true);
    m_pCamera->setObjectName(QStringLiteral("oCamera"));
    m_pDevice = new PermissionDevicePanel(m_pConfig, true);
    m_pDevice->setObjectName(QStringLiteral("oDevice"));
    pConfigLayout->addWidget(m_pCamera);
    pConfigLayout->addWidget(m_pDevice);
    m_pTab = new QTabWidget(m_pConfig);
    pConfigLayout->addWidget(m_pTab);
    pGrid->addWidget(m_pConfig, 2, 1, 1, 2);

    auto* pButtons = new QHBoxLayout();
    pButtons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pOK = new QPushButton(tr("OK"), this);
    m_pCancel = new QPushButton(tr("Cancel"), this);
    pButtons->addWidget(m_pOK);
    pButtons->addWidget(m_pCancel);
    pGrid->addLayout(pButtons, 3, 1, 1, 2);
    connect(m_pOK, &QPushButton::clicked, this, &UserInfo::on_btnOK_clicked);
    connect(m_pCancel, &QPushButton::clicked, this, &UserInfo::on_btnCancel_clicked);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    m_pOK->setObjectName(QStringLiteral("btnPublic"));

    setTabOrder(m_pUserLevel, m_pUsername);
    setTabOrder(m_pUsername, m_pPassword);
    setTabOrder(m_pPassword, m_pConfirm);
    setTabOrder(m_pConfirm, m_pPrivilege);
    setTabOrder(m_pPrivilege, m_pOK);
    setTabOrder(m_pOK, m_pCancel);
}

void UserInfo::InitPermissions(int nLevel, bool bDefault)
{
    m_bAdminLevel = nLevel != 2;
    m_lstRows.clear();
    m_pModel->m_lstChecked.clear();
    if (!m_bSelf) {
        m_lstRows = UserRights::Offered(nLevel);
        if (nLevel == 0 || bDefault)
            UserRights::GrantDefaults(nLevel, m_user);
        for (const PrivilegeItem& item : m_lstRows) {
            if (UserRights::IsHeld(item.nCapabilityId, m_user) && !m_pModel->m_lstChecked.contains(item.nCapabilityId))
                m_pModel->m_lstChecked.append(item.nCapabilityId);
        }
    }
    m_pModel->beginResetModel();
    m_pModel->endResetModel();
}

void UserInfo::ShowRightsTabs(bool bDevice, bool bCamera)
{
    while (m_pTab->count() > 0)
        m_pTab->removeTab(0);
    if (bDevice && bCamera) {
        m_pCamera->show();
        m_pDevice->show();
        m_pTab->addTab(m_pCamera, tr("Camera"));
        m_pTab->addTab(m_pDevice, tr("Device"));
    } else if (bCamera) {
        m_pCamera->show();
        m_pDevice->hide();
        m_pTab->addTab(m_pCamera, tr("Camera"));
    } else if (bDevice) {
        m_pCamera->hide();
        m_pDevice->show();
        m_pTab->addTab(m_pDevice, tr("Device"));
    } else {
        m_pCamera->hide();
        m_pDevice->hide();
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
        GetTreeDeviceIds(m_pDevice, lstIds);
    else
        GetTreeChannelIds(m_pCamera, lstIds);
    return lstIds;
}

void UserInfo::ShowSide(int nSide)
{
    DevicePanel* pTree = nSide == 1 ? static_cast<DevicePanel*>(m_pDevice) : m_pCamera;
    const int nNodeType = nSide == 1 ? kNodeDevice : kNodeChannel;
    const int nKey = CCommonUtil::ConvertPermToNormal(m_nCurCapability, nSide);
    if (nKey == -1)
        return;
    auto it = m_user.m_mapResPerm.find(nKey);
    if (it == m_user.m_mapResPerm.end()) {
        pTree->SetCheckedItems(QList<qint64>(), nNodeType, true);
        return;
    }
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
        m_pDevice->GetCheckedDevices(lst, false);
        for (DEV_ID l : lst)
            lstChecked.append(l);
    } else {
        QList<CHN_ID> lst;
        m_pCamera->GetCheckedChannels(lst, false);
        for (CHN_ID l : lst)
            lstChecked.append(l);
    }
    std::list<long long> lstRes;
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
        it->second.m_listResId = lstRes;
    } else {
        CUserPermissionParam param;
        param.m_nNumber = nKey;
        param.m_listResId = lstRes;
        m_user.m_mapResPerm[nKey] = param;
        // Choosing a resource also checks the permission.
        if (!m_pModel->m_lstChecked.contains(m_nCurCapability))
            m_pModel->m_lstChecked.append(m_nCurCapability);
        m_pPrivilege->viewport()->update();
    }
    if (m_bAdminLevel && (m_nCurCapability == 500 || m_nCurCapability == 800)) {
        const int nOther = nSide == 1 ? 0 : 1;
        QList<qint64> lstOtherChecked;
        bool bOtherChecked = false;
        if (nOther == 1) {
            QList<DEV_ID> lst;
            bOtherChecked = m_pDevice->GetCheckedDevices(lst, false);
        } else {
            QList<CHN_ID> lst;
            bOtherChecked = m_pCamera->GetCheckedChannels(lst, false);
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
    if (index < 0)
        return;
    InitPermissions(m_pUserLevel->itemData(index).toInt(), true);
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
                if (n != -1 && !m_user.m_mapResPerm.count(n)) {
                    CUserPermissionParam param;
                    param.m_nNumber = n;
                    m_user.m_mapResPerm[n] = param;
                }
            }
        }
    } else {
        m_user.m_listMenuPerm.clear();
        m_user.m_mapResPerm.clear();
    }
    ShowRightsTabs(false, false);
}

void UserInfo::OnSelCamera()
{
    StoreSide(0);
}

void UserInfo::OnSelDevice()
{
    StoreSide(1);
}

void UserInfo::OnPasswordEdited()
{
    m_bPasswordEdited = true;
}

void UserInfo::on_btnCancel_clicked()
{
    reject();
}

void UserInfo::on_btnOK_clicked()
{
    if (m_pUserLevel->currentIndex() < 0)
        return;
    if (m_pUsername->text().isEmpty()) {
        ShowFailure(1, tr("Please enter a username."));
        return;
    }
    if (m_pPassword->text() != m_pConfirm->text()) {
        ShowFailure(1, tr("The passwords entered are not the same. Please try again."));
        return;
    }
    const bool bNewPassword = m_bAdd || m_bPasswordEdited;
    if (m_bAdminLevel && bNewPassword && m_pPassword->text().isEmpty()) {
        ShowFailure(1, tr("The admin password must be set."));
        return;
    }
    CUserBean user = m_user;
    user.m_nLevel = m_pUserLevel->currentData().toInt();
    user.m_strUserName = m_pUsername->text().toUtf8().toStdString();
    if (bNewPassword) {
        std::string strStored;
        CCommonUtil::Encrypt(m_pPassword->text().toUtf8().toStdString(), strStored);
        user.m_strPassword = strStored;
    }
    // Untouched: the record's own password goes back, which the library takes as unchanged.
    const int nResult = m_bAdd ? CServiceManager::GetInstance()->UserAddElement(user)
                               : CServiceManager::GetInstance()->UserModifyElement(user);
    if (nResult != 0) {
        ShowFailure(0, TxtErrCode::GetInstance()->GetErrorText(nResult));
        return;
    }
    m_user = user;
    accept();
}
